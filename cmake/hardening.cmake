# Hardening in every build: the flags Debian's packages are built with
# (dpkg-buildflags with hardening=+all: fortified functions, the stack
# protector, format checks, RELRO and immediate binding; g++ makes
# position-independent executables by default). A package build gets them
# from dpkg-buildpackage in CFLAGS, CXXFLAGS and LDFLAGS already; the checked
# builds leave them out, as AddressSanitizer does the fortified functions'
# work and the two do not mix.
option(MOSSBRICK_HARDENING "Build with dpkg-buildflags' hardening flags" ON)

if(MOSSBRICK_HARDENING AND NOT MOSSBRICK_SANITIZE AND "$ENV{CXXFLAGS}$ENV{LDFLAGS}" STREQUAL "")
  find_program(MOSSBRICK_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT MOSSBRICK_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags (dpkg-dev) is needed for the hardening flags;"
                        " -DMOSSBRICK_HARDENING=OFF builds without them")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${MOSSBRICK_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debug information; the path
    # mapping only serves reproducible packages.
    list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*|-Wdate-time)$")
    if(kind STREQUAL LDFLAGS)
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
