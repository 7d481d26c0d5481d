# The data archive: the pictures painted by mossbrick_artgen and the sounds
# and music made by mossbrick_soundgen, together with the text files of
# data/ (list files, XML descriptions, help page), zipped and appended to
# an executable as the last step of its build, so that the built and the
# installed program carry their data.
#
# Pictures and sounds are remade only when their generator changes; the ZIP
# only when a picture, a sound or a text file changed; the executable is re-linked (and
# the ZIP appended again) when the ZIP changed.
include_guard(GLOBAL)

# Cache entries, so that the function below sees them from any folder.
set(MOSSBRICK_ARCHIVE_STAGING ${CMAKE_BINARY_DIR}/data_archive CACHE INTERNAL "")
set(MOSSBRICK_DATA_ZIP ${CMAKE_BINARY_DIR}/mossbrick_data.zip CACHE INTERNAL "")

file(GLOB_RECURSE mossbrick_data_text_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)

# The pictures go to pictures/, the ZIP is put together in contents/ from
# them and a fresh copy of data/, so nothing stale ends up in the archive.
add_custom_command(
  OUTPUT ${MOSSBRICK_ARCHIVE_STAGING}/pictures.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MOSSBRICK_ARCHIVE_STAGING}/pictures
  COMMAND mossbrick_artgen ${MOSSBRICK_ARCHIVE_STAGING}/pictures
  COMMAND ${CMAKE_COMMAND} -E touch ${MOSSBRICK_ARCHIVE_STAGING}/pictures.stamp
  DEPENDS mossbrick_artgen
  COMMENT "Painting the game's pictures"
  VERBATIM)

# The sounds go to sounds/: data/wav/... and music/. The voices are spoken
# by espeak-ng, which the generator runs.
find_program(MOSSBRICK_ESPEAK_NG espeak-ng REQUIRED)
add_custom_command(
  OUTPUT ${MOSSBRICK_ARCHIVE_STAGING}/sounds.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MOSSBRICK_ARCHIVE_STAGING}/sounds
  COMMAND mossbrick_soundgen ${MOSSBRICK_ARCHIVE_STAGING}/sounds ${MOSSBRICK_ESPEAK_NG}
  COMMAND ${CMAKE_COMMAND} -E touch ${MOSSBRICK_ARCHIVE_STAGING}/sounds.stamp
  DEPENDS mossbrick_soundgen
  COMMENT "Making the game's sounds and music"
  VERBATIM)

add_custom_command(
  OUTPUT ${MOSSBRICK_DATA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MOSSBRICK_ARCHIVE_STAGING}/contents
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MOSSBRICK_ARCHIVE_STAGING}/pictures
          ${MOSSBRICK_ARCHIVE_STAGING}/contents
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MOSSBRICK_ARCHIVE_STAGING}/sounds
          ${MOSSBRICK_ARCHIVE_STAGING}/contents
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data
          ${MOSSBRICK_ARCHIVE_STAGING}/contents/data
  COMMAND ${CMAKE_COMMAND} -E rm -f ${MOSSBRICK_DATA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${MOSSBRICK_ARCHIVE_STAGING}/contents
          ${CMAKE_COMMAND} -E tar cf ${MOSSBRICK_DATA_ZIP} --format=zip data music
  # The game shows the archive's help page unless the working folder has
  # one; the copy beside the built program is what a player started in the
  # build folder reads (and may edit).
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/help
          ${CMAKE_BINARY_DIR}/data/help
  WORKING_DIRECTORY ${MOSSBRICK_ARCHIVE_STAGING}
  DEPENDS ${MOSSBRICK_ARCHIVE_STAGING}/pictures.stamp ${MOSSBRICK_ARCHIVE_STAGING}/sounds.stamp
          ${mossbrick_data_text_files}
  COMMENT "Zipping the data archive"
  VERBATIM)

add_custom_target(mossbrick_data_archive ALL DEPENDS ${MOSSBRICK_DATA_ZIP})

# Appends the data archive to <target>'s file after every link. Nothing may
# strip the file afterwards: that would cut the archive off.
function(mossbrick_append_data_archive target)
  add_dependencies(${target} mossbrick_data_archive)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${MOSSBRICK_DATA_ZIP})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND sh -c "cat \"$1\" >> \"$2\"" append-data-archive ${MOSSBRICK_DATA_ZIP}
            $<TARGET_FILE:${target}>
    COMMENT "Appending the data archive to ${target}"
    VERBATIM)
endfunction()
