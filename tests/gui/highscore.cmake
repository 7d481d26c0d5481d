# The highscore entry of a finished game, with score servers on 127.0.0.1.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME gui_highscore_entry
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_LIST_DIR}/highscore_entry_test.sh)
set_tests_properties(gui_highscore_entry PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;X_HELPER=$<TARGET_FILE:x_helper>;OPTIONS_WRITER=$<TARGET_FILE:render_options_writer>"
  TIMEOUT 600
  LABELS gui)

# An upload to a server that never answers, ended by a logout.
add_test(NAME gui_upload_hang
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_LIST_DIR}/upload_hang_test.sh)
set_tests_properties(gui_upload_hang PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;X_HELPER=$<TARGET_FILE:x_helper>;OPTIONS_WRITER=$<TARGET_FILE:render_options_writer>"
  TIMEOUT 300
  LABELS gui)

# A game played through the window, its entry's replay watched from the
# highscore page and from the command line, and played headless.
add_executable(replay_score replay_score.cpp)
target_link_libraries(replay_score PRIVATE mossbrick_game)
add_test(NAME gui_replay
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_LIST_DIR}/replay_test.sh)
set_tests_properties(gui_replay PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;X_HELPER=$<TARGET_FILE:x_helper>;OPTIONS_WRITER=$<TARGET_FILE:render_options_writer>;REPLAY_SCORE=$<TARGET_FILE:replay_score>"
  TIMEOUT 600
  LABELS gui)
