# The main window and the options window, clicked through as a player does.
add_test(NAME gui_main_window
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_SOURCE_DIR}/main_window_test.sh)
set_tests_properties(gui_main_window PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;X_HELPER=$<TARGET_FILE:x_helper>"
  TIMEOUT 180
  LABELS gui)
