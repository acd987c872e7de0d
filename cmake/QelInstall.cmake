# Install rules: `cmake --install <build> --prefix <prefix>` lays out
#   <prefix>/lib/vst3/QEL.vst3/                   the VST3 bundle (the folder the
#                                                 VST3 format names for Linux
#                                                 hosts under /usr and /usr/local)
#   <prefix>/bin/QEL                              the standalone application
#   <prefix>/share/applications/qel.desktop       its desktop menu entry
#   <prefix>/share/icons/hicolor/scalable/apps/qel.svg   and icon
# in two components, vst3 and standalone. tools/install.sh installs through
# these rules and places the VST3 bundle in ~/.vst3 for a per-user install.
include(GNUInstallDirs)

# The bundle is a folder JUCE assembles (Contents/<arch>-linux/QEL.so, plus
# whatever resources it adds), so it is installed whole.
install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:QEL_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
  DESTINATION lib/vst3
  USE_SOURCE_PERMISSIONS
  COMPONENT vst3)
# `cmake --install --strip` strips what install(TARGETS) places; the bundle's
# libraries came as part of a folder, so they are stripped here, likewise
# only when stripping was asked for.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE _qel_bundle_libraries
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/vst3/QEL.vst3/Contents/*.so\")
    foreach(_qel_library IN LISTS _qel_bundle_libraries)
      execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${_qel_library}\" RESULT_VARIABLE _qel_status)
      if(NOT _qel_status EQUAL 0)
        message(FATAL_ERROR \"cannot strip \${_qel_library}\")
      endif()
    endforeach()
  endif()"
  COMPONENT vst3)

install(TARGETS QEL_Standalone
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT standalone)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/qel.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT standalone)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/qel.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  COMPONENT standalone)
