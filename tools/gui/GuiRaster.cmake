# The interface art rasteriser (a tool, built with the art test that checks the committed art).
set(RF_GUI_RASTER_DIR ${CMAKE_SOURCE_DIR}/tools/gui)
if(NOT TARGET rf_gui_art)
  add_library(rf_gui_art STATIC ${RF_GUI_RASTER_DIR}/ArtSet.cpp ${RF_GUI_RASTER_DIR}/Canvas.cpp
              ${RF_GUI_RASTER_DIR}/Paint.cpp ${RF_GUI_RASTER_DIR}/Recipe.cpp ${RF_GUI_RASTER_DIR}/Shape.cpp)
  target_include_directories(rf_gui_art PUBLIC ${RF_GUI_RASTER_DIR})
  target_link_libraries(rf_gui_art PUBLIC rf_gui glm::glm nlohmann_json::nlohmann_json PRIVATE PkgConfig::STB)
  add_executable(rf_gui_raster ${RF_GUI_RASTER_DIR}/GuiRaster.cpp)
  target_link_libraries(rf_gui_raster PRIVATE rf_gui_art rf_resources PkgConfig::STB)
  set_target_properties(rf_gui_raster PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
endif()
