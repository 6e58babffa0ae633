# The picture import and the converters, in-process and as processes beside netpbm's tools.
vm_add_bench(pictures_bench ${CMAKE_CURRENT_LIST_DIR}/pictures_bench.cpp)
target_link_libraries(pictures_bench PRIVATE vm_convert)
target_compile_definitions(pictures_bench PRIVATE VELLOMIR_BINARY="$<TARGET_FILE:vellomir>")
add_dependencies(pictures_bench vellomir)
