# The main window and the options window with its settings tree. They reach
# the game through interfaces handed in, so they link only the core.
add_library(mossbrick_menus STATIC
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard_focus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x_key_names.cpp
    ${CMAKE_CURRENT_LIST_DIR}/options_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/options_tree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls_branch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/option_widgets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/range_slider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_renderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quick_start.cpp
    ${CMAKE_CURRENT_LIST_DIR}/label_fit.cpp)
target_include_directories(mossbrick_menus PUBLIC ${CMAKE_SOURCE_DIR} ${FLTK_INCLUDE_DIR})
# X11 for what the toolkit leaves to the window system: the keyboard focus
# without a window manager, and the key-symbol names.
find_package(X11 REQUIRED)
target_link_libraries(mossbrick_menus PUBLIC mossbrick_options mossbrick_game mossbrick_common
    ${FLTK_LIBRARIES} PRIVATE X11::X11)
