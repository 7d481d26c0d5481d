# The game's picture decoders against SDL2_image, on the first frame's
# pictures of the game's own archive.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(tinyxml2 REQUIRED)
add_executable(picture_decode_bench ${CMAKE_CURRENT_LIST_DIR}/picture_decode_bench.cpp)
target_link_libraries(picture_decode_bench PRIVATE mossbrick_archive SDL2_image::SDL2_image
    SDL2::SDL2 tinyxml2::tinyxml2 benchmark::benchmark)
mossbrick_append_data_archive(picture_decode_bench)
