# Debian packages: `cpack -G DEB` in the build folder makes one for each
# program built, the game (mossbrick) and the score server
# (mossbrick-scored); a build without the desktop makes the server's alone.
# The dependencies are computed from the binaries by dpkg-shlibdeps
# (Debian's dpkg-dev), so each package asks for exactly the libraries its
# program links.
set(CPACK_PACKAGE_NAME mossbrick)
set(CPACK_PACKAGE_VENDOR "The Mossbrick developers")
set(CPACK_PACKAGE_CONTACT "The Mossbrick developers <developers@mossbrick.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://mossbrick.example.org/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Each package's description starts with its own one-line summary.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL)
if(TARGET mossbrick)
  list(APPEND CPACK_COMPONENTS_ALL game)
endif()
if(TARGET mossbrick-scored)
  list(APPEND CPACK_COMPONENTS_ALL server)
endif()

set(CPACK_DEBIAN_GAME_PACKAGE_NAME mossbrick)
set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
# Mesa's drivers are loaded at run time, not linked; without them there is
# no OpenGL on a plain X server.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "falling-block puzzle game in 3D\nRigid tiles of up to nine blocks fall into the field; full rows and lines\nof equal colours are deleted; the broken tiles split and fall again in\nchains. A computer player demonstrates the game behind the menus.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME mossbrick-scored)
set(CPACK_DEBIAN_SERVER_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "score server for Mossbrick's online highscore lists\nReceives the scores that Mossbrick uploads, keeps them in SQLite or\nPostgreSQL and shows the online highscore lists as HTML and JSON.")
# The executable carries its data archive at its end: stripping it would cut
# the archive off.
set(CPACK_STRIP_FILES OFF)
include(CPack)
