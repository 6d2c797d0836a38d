# Search dialogs and filter builder.
zorla_add_test(forms_search_sql SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_sql.cpp LIBS zorla_core LABELS db)
zorla_add_test(forms_filter_sql SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filter_sql.cpp LIBS zorla_core LABELS db)
zorla_add_test(forms_search_dialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_dialogs.cpp LIBS zorla_ui LABELS db widgets)
