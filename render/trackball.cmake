# The camera: the virtual trackball's quaternion maths (no toolkit, so the
# tests use it directly), the trackball window the game view derives from,
# and the playfield swing.
find_package(OpenGL REQUIRED)
find_package(FLTK REQUIRED)

add_library(mossbrick_trackball_math STATIC ${CMAKE_CURRENT_LIST_DIR}/trackball_math.cpp)
target_include_directories(mossbrick_trackball_math PUBLIC ${CMAKE_SOURCE_DIR})

add_library(mossbrick_trackball STATIC
    ${CMAKE_CURRENT_LIST_DIR}/trackball_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/camera_swing.cpp)
target_include_directories(mossbrick_trackball PUBLIC ${CMAKE_SOURCE_DIR} ${FLTK_INCLUDE_DIR})
target_link_libraries(mossbrick_trackball PUBLIC mossbrick_trackball_math mossbrick_game
    mossbrick_options ${FLTK_LIBRARIES} OpenGL::GL OpenGL::GLU)
