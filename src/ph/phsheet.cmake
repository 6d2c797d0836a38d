# pH sheet of one chamber opening: capture, confirmation and device input (core), the sheet and
# its scale choice dialog (UI).
target_sources(zorla_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TCodigoBarrasCarcaca.cpp ${CMAKE_CURRENT_LIST_DIR}/TCodigoBarrasCarcaca.h
  ${CMAKE_CURRENT_LIST_DIR}/TMedicaoPH.cpp ${CMAKE_CURRENT_LIST_DIR}/TMedicaoPH.h
)
