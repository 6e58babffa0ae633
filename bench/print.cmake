vm_add_bench(print_bench ${CMAKE_CURRENT_LIST_DIR}/print_bench.cpp)
