# The renderer's screenshot tests: the real game in every block style.
add_executable(render_options_writer ${CMAKE_CURRENT_LIST_DIR}/render_options_writer.cpp)
target_link_libraries(render_options_writer PRIVATE mossbrick_options)
