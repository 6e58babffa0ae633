vm_add_bench(symbols_bench ${CMAKE_CURRENT_LIST_DIR}/symbols_bench.cpp)
