vm_add_bench(tools_bench ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp)
