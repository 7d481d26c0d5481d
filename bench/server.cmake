# Uploads per second and page costs of the score server, both engines
# (`score_server_bench >/dev/null`; the figures go to standard error).
add_executable(score_server_bench ${CMAKE_CURRENT_LIST_DIR}/score_server_bench.cpp
    ${CMAKE_SOURCE_DIR}/tests/server/running_server.cpp
    ${CMAKE_SOURCE_DIR}/tests/server/raw_connection.cpp)
# The bare HTTP server it measures beside ours is on the same library.
pkg_check_modules(BENCH_MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
target_link_libraries(score_server_bench PRIVATE mossbrick_server_test_support
    mossbrick_score_server PkgConfig::BENCH_MICROHTTPD)
