# Chamber closing list.
zorla_add_test(ph_chamberlist_regras SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chamberlist_regras.cpp LIBS zorla_core LABELS db)
zorla_add_test(ph_chamberlist_tela SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_chamberlist_tela.cpp LIBS zorla_ui LABELS db widgets)
include(${CMAKE_CURRENT_LIST_DIR}/planilhas.cmake OPTIONAL)
