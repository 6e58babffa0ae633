vm_add_bench(sheets_bench ${CMAKE_CURRENT_LIST_DIR}/sheets_bench.cpp)
find_package(PNG REQUIRED)
target_link_libraries(sheets_bench PRIVATE PNG::PNG)
