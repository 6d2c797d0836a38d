# Install rules and the two Debian packages (cpack -G DEB in the build folder):
#   zorla-digitacaoph  the module the ERP shell loads, its translations and the station's sounds
#   zorla-erp-shell    the ERP shell stand-in (with its desktop entry), the station's simulators,
#                      the scripted shift, zpl-render, evidence-check, and the ERP's SQL with
#                      zorla-erp-load, which loads it into any PostgreSQL server
# Paths are relative to the prefix (ZORLA_*_DIR, set in the top CMakeLists before the targets),
# so a package unpacked under another root (dpkg -x) still finds its own files.

set(_mod zorla-digitacaoph)
set(_shell zorla-erp-shell)

install(TARGETS digitacaoph LIBRARY DESTINATION ${ZORLA_MODULE_DIR} COMPONENT modulo)
# lrelease writes the catalogues into the build folder of the directory that adds them to zorla_ui.
get_target_property(_qm_dir zorla_ui BINARY_DIR)
install(FILES ${_qm_dir}/zorla_es.qm ${_qm_dir}/zorla_en.qm
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${_mod}/translations COMPONENT modulo)
install(FILES ${ZORLA_SOUNDS_DIR}/Ok.wav ${ZORLA_SOUNDS_DIR}/chimes.wav ${ZORLA_SOUNDS_DIR}/Erro.wav
        DESTINATION ${ZORLA_SOUNDS_INSTALL_DIR} COMPONENT modulo)
# Without a folder of the station's own ("work" in the user's home, or ZORLA_SOUND_DIR), the
# installed module plays the packaged sounds.
target_compile_definitions(zorla_ui PRIVATE
  ZORLA_SOUNDS_INSTALLED_DIR="${CMAKE_INSTALL_PREFIX}/${ZORLA_SOUNDS_INSTALL_DIR}")

# The shell and the simulators keep their build names in a folder of the package, under
# prefixed names in bin; the two tools go to bin as they are.
install(TARGETS host-shell station-sim station-panel walkthrough
        RUNTIME DESTINATION ${ZORLA_SHELL_LIBEXEC_DIR} COMPONENT shell)
install(TARGETS zpl-render evidence-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT shell)
file(RELATIVE_PATH _bin_to_libexec /${CMAKE_INSTALL_BINDIR} /${ZORLA_SHELL_LIBEXEC_DIR})
set(_links ${PROJECT_BINARY_DIR}/packaging/bin)
file(MAKE_DIRECTORY ${_links})
foreach(_prog host-shell station-sim station-panel walkthrough)
  file(CREATE_LINK ${_bin_to_libexec}/${_prog} ${_links}/zorla-${_prog} SYMBOLIC)
  install(FILES ${_links}/zorla-${_prog} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT shell)
endforeach()
install(PROGRAMS ${PROJECT_SOURCE_DIR}/erp/load DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME zorla-erp-load COMPONENT shell)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/erp/sql DESTINATION ${CMAKE_INSTALL_DATADIR}/${_shell}
        COMPONENT shell FILES_MATCHING PATTERN "*.sql")
install(FILES ${PROJECT_SOURCE_DIR}/erp/demo/generate.sql ${PROJECT_SOURCE_DIR}/erp/demo/operator_roles.sql
              ${PROJECT_SOURCE_DIR}/erp/demo/operators.sql ${PROJECT_SOURCE_DIR}/erp/demo/operators.env
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${_shell}/demo COMPONENT shell)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zorla-host-shell.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT shell)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zorla-host-shell.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT shell)

# Each package's copyright and (native) changelog, as Debian wants them.
foreach(_comp modulo shell)
  if(_comp STREQUAL modulo)
    set(ZORLA_PACKAGE ${_mod})
  else()
    set(ZORLA_PACKAGE ${_shell})
  endif()
  set(_doc ${PROJECT_BINARY_DIR}/packaging/doc/${ZORLA_PACKAGE})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${_doc}/changelog @ONLY)
  execute_process(COMMAND gzip -9nf ${_doc}/changelog RESULT_VARIABLE _gz)
  if(NOT _gz EQUAL 0)
    message(FATAL_ERROR "gzip of ${_doc}/changelog failed")
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_doc}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${ZORLA_PACKAGE} COMPONENT ${_comp})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME digitacaoph)
set(CPACK_PACKAGE_VENDOR "Zorla ERP")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zorla ERP <erp@zorla.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL modulo shell)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://erp.zorla.example/")
set(CPACK_DEBIAN_MODULO_PACKAGE_NAME ${_mod})
set(CPACK_DEBIAN_MODULO_DESCRIPTION "pH capture station module of the Zorla ERP
The module (libdigitacaoph.so) the ERP shell loads into its process:
the chamber closing list and the pH sheet of a meat-packing plant's chill
chambers, with the station's scale, barcode reader, pH meter, labels and
printed sheets. Carries its Spanish and English translations and the
station's sounds.")
# Qt's own texts (standard buttons) in the station's language.
set(CPACK_DEBIAN_MODULO_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_SHELL_PACKAGE_NAME ${_shell})
set(CPACK_DEBIAN_SHELL_DESCRIPTION "Zorla ERP shell stand-in, station simulators and ERP database
The ERP shell stand-in that opens the operator's session and runs the pH
capture module (desktop entry 'Digitação de PH'), the
station's device simulators and simulator panel, the scripted offscreen
shift, zpl-render and evidence-check, and the ERP database's SQL (schema,
routines, demo plant) with zorla-erp-load, which loads it into any
PostgreSQL server.")
# The shell opens windows through Qt's platform plugins and loads the module (never linked);
# zorla-erp-load runs psql.
set(CPACK_DEBIAN_SHELL_PACKAGE_DEPENDS
    "${_mod} (= ${PROJECT_VERSION}), qt6-qpa-plugins, postgresql-client")
include(CPack)
