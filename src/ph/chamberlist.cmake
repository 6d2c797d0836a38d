# Chamber closing list: its data and save rules in the core, the screen in the UI, and its
# registration with the module's entry point in the module itself.
target_sources(zorla_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TListaAberturaCamara.cpp ${CMAKE_CURRENT_LIST_DIR}/TListaAberturaCamara.h)
target_sources(zorla_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPH.cpp ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPH.h)
target_sources(digitacaoph PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TF_DigitacaoPHRegistro.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/planilhas.cmake OPTIONAL)
