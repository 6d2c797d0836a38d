zorla_add_test(phsheet_codigo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_codigo.cpp LIBS zorla_core)
