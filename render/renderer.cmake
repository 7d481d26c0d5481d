# The frame renderer. The geometry of the block styles, the palette and the
# floating-text rules need no OpenGL and live in their own library, so the
# tests can count and inspect triangles without a context.
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)

add_library(mossbrick_render_geometry STATIC
    ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/block_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_shape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_logic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/marching_cubes_tables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metaballs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billboard_system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/blur_texture.cpp)
target_include_directories(mossbrick_render_geometry PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(mossbrick_render_geometry PUBLIC mossbrick_game mossbrick_options
    mossbrick_common)

# The OpenGL half: font, block styles, the frame steps and the effects
# (particles, motion blur, metaballs). Textures come from the texture
# loader's table.
add_library(mossbrick_render STATIC
    ${CMAKE_CURRENT_LIST_DIR}/gl_font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/block_styles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/block_symbols.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_renderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/metaball_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billboard_drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/blur_texture_gl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/swap_control.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_lists.cpp)
target_include_directories(mossbrick_render PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(mossbrick_render PUBLIC mossbrick_render_geometry mossbrick_game
    mossbrick_textures OpenGL::GL OpenGL::GLU OpenGL::GLX GLEW::GLEW)
