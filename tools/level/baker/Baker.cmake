# The light-map baker (a tool, built with the content tests that check its output).
set(RF_BAKER_DIR ${CMAKE_SOURCE_DIR}/tools/level/baker)
add_executable(rf_lightmap_baker ${RF_BAKER_DIR}/LightmapBaker.cpp ${RF_BAKER_DIR}/LevelBake.cpp ${RF_BAKER_DIR}/TriangleBvh.cpp)
target_include_directories(rf_lightmap_baker PRIVATE ${RF_BAKER_DIR})
target_link_libraries(rf_lightmap_baker PRIVATE rf_level rf_render rf_physics rf_anim rf_template PkgConfig::STB
                      rf_progress rf_gamecore rf_platform rf_host)
target_compile_definitions(rf_lightmap_baker PRIVATE RF_ASSET_DIR="${RF_ASSET_DIR}")
set_target_properties(rf_lightmap_baker PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
