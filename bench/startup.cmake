vm_add_bench(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_compile_definitions(startup_bench PRIVATE
  VELLOMIR_RESOURCE_BUILD_DIR="${VELLOMIR_RESOURCE_BUILD_DIR}")
add_dependencies(startup_bench vm_resources)
