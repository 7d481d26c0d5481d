# One frame of a fixed field per block style against an empty frame; needs
# an X display with GL (tests/gui/with_xvfb.sh).
add_executable(render_frame_bench ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp)
target_link_libraries(render_frame_bench PRIVATE mossbrick_showcase benchmark::benchmark)
