# The game's font comes from Debian's DejaVu packages: copied into the build's font folder here
# and installed with the game's data, never committed.
set(RF_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the DejaVu Sans faces are installed")
set(RF_FONT_FILES DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSans-Oblique.ttf DejaVuSans-BoldOblique.ttf)
set(RF_FONT_DIR "${CMAKE_BINARY_DIR}/Font")
foreach(f ${RF_FONT_FILES})
  if(NOT EXISTS "${RF_SYSTEM_FONT_DIR}/${f}")
    message(FATAL_ERROR "${RF_SYSTEM_FONT_DIR}/${f} is missing: install fonts-dejavu-core and fonts-dejavu-extra (tools/deps.sh)")
  endif()
  configure_file("${RF_SYSTEM_FONT_DIR}/${f}" "${RF_FONT_DIR}/${f}" COPYONLY)
endforeach()
