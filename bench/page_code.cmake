vm_add_bench(page_code_bench ${CMAKE_CURRENT_LIST_DIR}/page_code_bench.cpp)
