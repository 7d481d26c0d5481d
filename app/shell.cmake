# The program: the game view (with the frame in game_view_draw.cpp), the
# start-up sequence, the main loop and the quit routine, and the executable.
find_package(FLTK REQUIRED)
find_package(OpenGL REQUIRED)
# The font configuration, which the toolkit's text uses, is read ahead.
find_package(Fontconfig REQUIRED)

add_library(mossbrick_view STATIC
    ${CMAKE_CURRENT_LIST_DIR}/game_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_view_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view_presentation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/player_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picking.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gamepads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pad_input.cpp)
target_include_directories(mossbrick_view PUBLIC ${CMAKE_SOURCE_DIR} ${FLTK_INCLUDE_DIR})
target_link_libraries(mossbrick_view PUBLIC mossbrick_trackball mossbrick_render mossbrick_audio
    mossbrick_game mossbrick_options mossbrick_common ${FLTK_LIBRARIES} OpenGL::GL
    OpenGL::GLU)

add_library(mossbrick_shell STATIC
    ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quit_game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_host_impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_actions_impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_renderer_impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controls_host_impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replay_watching.cpp)
target_compile_definitions(mossbrick_shell PRIVATE MOSSBRICK_VERSION="${PROJECT_VERSION}"
    MOSSBRICK_HOME_DATA=$<BOOL:${MOSSBRICK_HOME_DATA}>)
target_include_directories(mossbrick_shell PUBLIC ${CMAKE_SOURCE_DIR} ${FLTK_INCLUDE_DIR})
target_link_libraries(mossbrick_shell PRIVATE Fontconfig::Fontconfig)
target_link_libraries(mossbrick_shell PUBLIC mossbrick_view mossbrick_ui mossbrick_highscore_ui
    mossbrick_archive mossbrick_options mossbrick_common ${FLTK_LIBRARIES})

add_executable(mossbrick ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(mossbrick PRIVATE mossbrick_shell)
# scripts/run.sh and the GUI tests start build/mossbrick.
set_target_properties(mossbrick PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The data archive is appended to the executable after linking; it must be
# the last step, and installing copies the file as it is (no strip; the
# Debian package strips it and appends the archive again).
mossbrick_append_data_archive(mossbrick)
install(FILES $<TARGET_FILE:mossbrick> DESTINATION ${MOSSBRICK_GAME_BINDIR} COMPONENT game
    PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                WORLD_READ WORLD_EXECUTE)
