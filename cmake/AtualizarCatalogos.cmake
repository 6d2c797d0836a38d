# Brings the translation catalogues up to date with the texts the sources mark (tr, translate,
# QT_TR_NOOP), at every build. lupdate rewrites its files even when nothing changed, so it works
# on copies in the build tree and a catalogue is copied back only when its contents changed:
# an unchanged catalogue keeps its time and nothing that depends on it is rebuilt.
#   -DLUPDATE=<lupdate> -DFONTES=<folder of the sources> -DCOPIAS=<build folder> -DCATALOGOS=<a.ts;b.ts>
file(MAKE_DIRECTORY "${COPIAS}")
set(copias)
foreach(catalogo IN LISTS CATALOGOS)
  get_filename_component(nome "${catalogo}" NAME)
  file(COPY_FILE "${catalogo}" "${COPIAS}/${nome}")
  list(APPEND copias "${COPIAS}/${nome}")
endforeach()
# The sources include each other from the sources' folder ("ph/sheet/widgets/…"): lupdate finds
# a class's namespace, and so the context its tr() looks up, only through the header it includes.
execute_process(
  COMMAND "${LUPDATE}" -silent -locations none -no-obsolete -I "${FONTES}" "${FONTES}" -ts ${copias}
  RESULT_VARIABLE resultado
  ERROR_VARIABLE avisos)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${resultado}):\n${avisos}")
endif()
foreach(catalogo IN LISTS CATALOGOS)
  get_filename_component(nome "${catalogo}" NAME)
  file(COPY_FILE "${COPIAS}/${nome}" "${catalogo}" ONLY_IF_DIFFERENT)
endforeach()
