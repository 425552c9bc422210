# The level solver (a tool, built with the tests that replay what it stores).
if(NOT TARGET rf_solver)
  set(RF_SOLVER_DIR ${CMAKE_SOURCE_DIR}/tools/solver)
  add_library(rf_solver_core STATIC
    ${RF_SOLVER_DIR}/ControlPlan.cpp ${RF_SOLVER_DIR}/ForkPool.cpp ${RF_SOLVER_DIR}/LevelSolver.cpp
    ${RF_SOLVER_DIR}/MissionTargets.cpp ${RF_SOLVER_DIR}/RolloutOutcome.cpp ${RF_SOLVER_DIR}/SolverPilot.cpp
    ${RF_SOLVER_DIR}/SolverRace.cpp)
  target_include_directories(rf_solver_core PUBLIC ${RF_SOLVER_DIR})
  target_link_libraries(rf_solver_core PUBLIC rf_replay rf_gamecore rf_runtime)
  add_executable(rf_solver ${RF_SOLVER_DIR}/main.cpp)
  target_link_libraries(rf_solver PRIVATE rf_solver_core)
  target_compile_definitions(rf_solver PRIVATE RF_SOURCE_DIR="${CMAKE_SOURCE_DIR}" RF_VERSION="${PROJECT_VERSION}")
  set_target_properties(rf_solver PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
endif()
