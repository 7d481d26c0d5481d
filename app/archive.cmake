# The data archive reader: PhysicsFS over the game's own executable, with
# the image, XML and texture loaders on top.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(tinyxml2 REQUIRED)
find_package(PhysFS REQUIRED)
find_package(OpenGL REQUIRED)
find_package(FLTK REQUIRED)

add_library(mossbrick_archive STATIC ${CMAKE_CURRENT_LIST_DIR}/resource_archive.cpp)
target_include_directories(mossbrick_archive PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(mossbrick_archive PRIVATE ${PHYSFS_INCLUDE_DIR} ${FLTK_INCLUDE_DIR})
target_link_libraries(mossbrick_archive
  PUBLIC mossbrick_options mossbrick_common
  PRIVATE ${PHYSFS_LIBRARY} SDL2_image::SDL2_image SDL2::SDL2 tinyxml2::tinyxml2
          ${FLTK_LIBRARIES} OpenGL::GL OpenGL::GLU)

# The build step that appends the data archive to an executable
# (mossbrick_append_data_archive), for the program and the tests.
include(${CMAKE_SOURCE_DIR}/cmake/data_archive.cmake)
