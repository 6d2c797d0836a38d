# Search dialogs and the filter criteria builder: query rewriting in the core, dialogs in the UI,
# and their registration with the module (the shared instances, the list template's filter).
target_sources(zorla_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobalSql.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobalSql.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_FiltroGlobal2Sql.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_FiltroGlobal2Sql.h)
target_sources(zorla_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal5.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal5.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal2.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal2.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal5Report.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobal5Report.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaMultiplaSelecao.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaMultiplaSelecao.h
  ${CMAKE_CURRENT_LIST_DIR}/TF_FiltroGlobal2.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_FiltroGlobal2.h)
target_sources(digitacaoph PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TF_PesquisaGlobalRegistro.cpp)
