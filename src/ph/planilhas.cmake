# The chamber's pH sheets on paper: their queries and data (core), the two reports and the print
# dialog (UI), and the dialog's registration with the chamber closing list (module).
target_sources(zorla_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DadosPlanilhaPH.h
  ${CMAKE_CURRENT_LIST_DIR}/TPlanilhasPH.cpp ${CMAKE_CURRENT_LIST_DIR}/TPlanilhasPH.h
)
target_sources(zorla_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RelatorioPlanilhaPH.cpp ${CMAKE_CURRENT_LIST_DIR}/RelatorioPlanilhaPH.h
  ${CMAKE_CURRENT_LIST_DIR}/RelatorioMapaRegistroPH.cpp ${CMAKE_CURRENT_LIST_DIR}/RelatorioMapaRegistroPH.h
  ${CMAKE_CURRENT_LIST_DIR}/RelatorioChecagemPH.cpp ${CMAKE_CURRENT_LIST_DIR}/RelatorioChecagemPH.h
)
target_sources(zorla_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHPlanilhaPreenchida.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHPlanilhaPreenchida.h
)
target_sources(digitacaoph PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHPlanilhaPreenchidaRegistro.cpp)
