vm_add_bench(work_state_bench ${CMAKE_CURRENT_LIST_DIR}/work_state_bench.cpp)
