# The renderer's screenshot tests: the real game in every block style.
add_executable(render_options_writer ${CMAKE_CURRENT_LIST_DIR}/render_options_writer.cpp)
target_link_libraries(render_options_writer PRIVATE mossbrick_options)
add_executable(render_shot_check ${CMAKE_CURRENT_LIST_DIR}/render_shot_check.cpp)

find_program(IMAGEMAGICK_IMPORT import REQUIRED)
add_test(NAME gui_render_styles
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_LIST_DIR}/render_styles_test.sh)
set_tests_properties(gui_render_styles PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;OPTIONS_WRITER=$<TARGET_FILE:render_options_writer>;SHOT_CHECK=$<TARGET_FILE:render_shot_check>"
  TIMEOUT 300
  LABELS gui)

add_test(NAME gui_effects
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_LIST_DIR}/effects_test.sh)
set_tests_properties(gui_effects PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;OPTIONS_WRITER=$<TARGET_FILE:render_options_writer>;SHOT_CHECK=$<TARGET_FILE:render_shot_check>"
  TIMEOUT 200
  LABELS gui)

add_test(NAME gui_showcase_shot
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_LIST_DIR}/showcase_shot_test.sh)
set_tests_properties(gui_showcase_shot PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;SHOT_CHECK=$<TARGET_FILE:render_shot_check>"
  TIMEOUT 200
  LABELS gui)

add_test(NAME gui_pacing
  COMMAND ${MOSSBRICK_WITH_XVFB} bash ${CMAKE_CURRENT_LIST_DIR}/pacing_test.sh)
set_tests_properties(gui_pacing PROPERTIES
  ENVIRONMENT "MOSSBRICK_EXE=$<TARGET_FILE:mossbrick>;OPTIONS_WRITER=$<TARGET_FILE:render_options_writer>"
  TIMEOUT 200
  LABELS gui)
