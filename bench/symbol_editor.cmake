vm_add_bench(symbol_editor_bench ${CMAKE_CURRENT_LIST_DIR}/symbol_editor_bench.cpp)
