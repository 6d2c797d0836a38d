# The chamber's pH sheet printouts, read back from the PDF the printer receives.
zorla_add_test(ph_planilhas SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_planilhas_ph.cpp LIBS zorla_ui zorla_servidorimpressao
  LABELS db widgets print)
