# The seven textures and the skybox, uploaded from the data archive's
# pictures; the caller hands in where the loading progress goes.
find_package(OpenGL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(tinyxml2 REQUIRED)

add_library(mossbrick_textures STATIC
    ${CMAKE_CURRENT_LIST_DIR}/texture_upload.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skybox.cpp)
target_include_directories(mossbrick_textures PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(mossbrick_textures
  PUBLIC mossbrick_archive mossbrick_options mossbrick_common
  PRIVATE tinyxml2::tinyxml2 SDL2::SDL2 OpenGL::GL OpenGL::GLU)
