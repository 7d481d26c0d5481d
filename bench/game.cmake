add_executable(mossbrick_bench game_bench.cpp replay_bench.cpp)
target_link_libraries(mossbrick_bench PRIVATE mossbrick_game benchmark::benchmark)
