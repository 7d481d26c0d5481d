# One frame of a fixed field per block style against an empty frame; needs
# an X display with GL (tests/gui/with_xvfb.sh).
add_executable(render_frame_bench ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp)
target_link_libraries(render_frame_bench PRIVATE mossbrick_showcase benchmark::benchmark)
# BM_GameFrame loads the textures and the sky from the program's own archive.
mossbrick_append_data_archive(render_frame_bench)

# The start-up benchmark (startup_bench.sh): a bare FLTK GL window as the
# yardstick, and the preload that ends a GL program at its first swap.
find_package(FLTK REQUIRED)
find_package(OpenGL REQUIRED)
add_executable(bare_gl_window ${CMAKE_CURRENT_LIST_DIR}/bare_gl_window.cpp)
target_include_directories(bare_gl_window PRIVATE ${FLTK_INCLUDE_DIR})
target_link_libraries(bare_gl_window PRIVATE ${FLTK_LIBRARIES} OpenGL::GL)
add_library(first_frame_exit MODULE ${CMAKE_CURRENT_LIST_DIR}/first_frame_exit.c)
set_target_properties(first_frame_exit PROPERTIES PREFIX "")
target_link_libraries(first_frame_exit PRIVATE OpenGL::GLX ${CMAKE_DL_LIBS})

# The frame benchmark's pictures, to compare two builds pixel by pixel.
add_executable(frame_shots ${CMAKE_CURRENT_LIST_DIR}/frame_shots.cpp)
target_link_libraries(frame_shots PRIVATE mossbrick_showcase)
mossbrick_append_data_archive(frame_shots)
