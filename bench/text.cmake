vm_add_bench(text_bench ${CMAKE_CURRENT_LIST_DIR}/text_bench.cpp)

find_package(Freetype REQUIRED)
vm_add_bench(font_import_bench ${CMAKE_CURRENT_LIST_DIR}/font_import_bench.cpp)
target_link_libraries(font_import_bench PRIVATE Freetype::Freetype)
