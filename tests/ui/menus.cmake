# The main window, the options window and its settings tree, driven in
# process with simulated toolkit events on an X server of their own. They
# link only the menus library: no game view, no application shell.
add_executable(menus_tests
    ${CMAKE_CURRENT_LIST_DIR}/setting_sync_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/option_widgets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/options_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls_branch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x_key_names_test.cpp)
target_link_libraries(menus_tests PRIVATE mossbrick_menus GTest::gtest_main)
mossbrick_add_xvfb_test(menus_tests)
