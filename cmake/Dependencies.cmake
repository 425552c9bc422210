find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(glm CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Bullet REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)

# Bullet's module mode gives variables, not a target.
add_library(rf_bullet INTERFACE)
target_include_directories(rf_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rf_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(rf_openal INTERFACE)
target_include_directories(rf_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_link_libraries(rf_openal INTERFACE ${OPENAL_LIBRARY})
