# Chamber closing list: its data and save rules in the core, the screen in the UI.
target_sources(zorla_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TListaAberturaCamara.cpp ${CMAKE_CURRENT_LIST_DIR}/TListaAberturaCamara.h)
