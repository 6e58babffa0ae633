vm_add_bench(services_bench ${CMAKE_CURRENT_LIST_DIR}/services_bench.cpp)
