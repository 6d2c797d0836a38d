zorla_add_test(phsheet_codigo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_codigo.cpp LIBS zorla_core)
zorla_add_test(phsheet_captura SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_captura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phsheet_estacao.h LIBS zorla_core)
zorla_add_test(phsheet_folha SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_folha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phsheet_estacao.h LIBS zorla_ui zorla_stationsim)
zorla_add_test(phsheet_confirmacao SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_confirmacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phsheet_bancada.h ${CMAKE_CURRENT_LIST_DIR}/phsheet_estacao.h LIBS zorla_ui zorla_stationsim)
zorla_add_test(phsheet_duas_aberturas SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_duas_aberturas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/phsheet_estacao.h LIBS zorla_core)
zorla_add_test(phsheet_estorno SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_estorno.cpp ${CMAKE_CURRENT_LIST_DIR}/phsheet_bancada.h ${CMAKE_CURRENT_LIST_DIR}/phsheet_estacao.h LIBS zorla_ui zorla_stationsim)
zorla_add_test(phsheet_anomalias SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_anomalias.cpp ${CMAKE_CURRENT_LIST_DIR}/phsheet_bancada.h LIBS zorla_ui zorla_stationsim)
zorla_add_test(phsheet_baixa SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_baixa.cpp ${CMAKE_CURRENT_LIST_DIR}/phsheet_bancada.h ${CMAKE_CURRENT_LIST_DIR}/phsheet_estacao.h LIBS zorla_ui zorla_stationsim)
zorla_add_test(phsheet_rfid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_rfid.cpp ${CMAKE_CURRENT_LIST_DIR}/phsheet_bancada.h LIBS zorla_ui zorla_stationsim)
zorla_add_test(phsheet_transacao SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_transacao.cpp LIBS zorla_core LABELS db)
zorla_add_test(phsheet_evidencia SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_evidencia.cpp ${CMAKE_CURRENT_LIST_DIR}/phsheet_bancada.h LIBS zorla_ui zorla_stationsim)
zorla_add_test(phsheet_segundavia SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_phsheet_segundavia.cpp ${CMAKE_CURRENT_LIST_DIR}/phsheet_bancada.h ${CMAKE_CURRENT_LIST_DIR}/phsheet_estacao.h LIBS zorla_ui zorla_stationsim)
