vm_add_bench(frame_bench ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp)
