# Debian packages: `cpack -G DEB` in the build folder. The dependencies are
# computed from the binaries by dpkg-shlibdeps (Debian's dpkg-dev), so the
# package asks for exactly the libraries the game links.
set(CPACK_PACKAGE_NAME mossbrick)
set(CPACK_PACKAGE_VENDOR "The Mossbrick developers")
set(CPACK_PACKAGE_CONTACT "The Mossbrick developers <developers@mossbrick.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game in 3D")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://mossbrick.example.org/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mesa's drivers are loaded at run time, not linked; without them there is
# no OpenGL on a plain X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Rigid tiles of up to nine blocks fall into the field; full rows and lines\n of equal colours are deleted; the broken tiles split and fall again in\n chains. A computer player demonstrates the game behind the menus.")
# The executable carries its data archive at its end: stripping it would cut
# the archive off.
set(CPACK_STRIP_FILES OFF)
include(CPack)
