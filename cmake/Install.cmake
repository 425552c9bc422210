# `cmake --install build --prefix P`: the binary in P/bin, its data in P/share/ridgeflip (found
# from the binary's location), and the desktop integration files.
include(GNUInstallDirs)
set(RF_APP_ID org.ridgeflip.Ridgeflip)
install(TARGETS ridgeflip RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ridgeflip)
# Each level's stored solution, for the start page's "show me how".
install(DIRECTORY content/solutions/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ridgeflip/Solutions
        FILES_MATCHING REGEX "/motor[0-9]+_[0-9]+\\.inputs$")
foreach(f ${RF_FONT_FILES})
  install(FILES "${RF_FONT_DIR}/${f}" DESTINATION ${CMAKE_INSTALL_DATADIR}/ridgeflip/Font)
endforeach()
foreach(px 48 64 128 256 512)
  install(FILES assets/GUI/Icon/ridgeflip${px}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
          RENAME ${RF_APP_ID}.png)
endforeach()
install(FILES assets/GUI/Icon/ridgeflip.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${RF_APP_ID}.svg)
install(FILES dist/linux/${RF_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(dist/linux/${RF_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/dist/${RF_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${RF_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(dist/linux/ridgeflip.6 ${CMAKE_BINARY_DIR}/dist/ridgeflip.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/ridgeflip.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
