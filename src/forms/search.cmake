# Search dialogs and the filter criteria builder: query rewriting in the core, dialogs in the UI.
target_sources(zorla_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobalSql.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobalSql.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_FiltroGlobal2Sql.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_FiltroGlobal2Sql.h)
