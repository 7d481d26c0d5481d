# Checked builds. MOSSBRICK_SANITIZE builds everything with AddressSanitizer
# (leak checking included) and UndefinedBehaviorSanitizer; every finding
# stops the program. MOSSBRICK_FUZZ (clang only) adds libFuzzer's coverage
# instrumentation so that tests/fuzz builds the fuzz targets. Both keep
# the asserts on.
# scripts/sanitize.sh and scripts/fuzz.sh configure these builds.
option(MOSSBRICK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MOSSBRICK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(MOSSBRICK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MOSSBRICK_FUZZ needs clang (libFuzzer): CXX=clang++ CC=clang")
  endif()
  set(MOSSBRICK_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MOSSBRICK_SANITIZE)
  # float-cast-overflow is not part of g++'s "undefined": it catches damaged
  # floats from a file turned into counts or indices.
  set(mossbrick_sanitizer_flags -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${mossbrick_sanitizer_flags})
  add_link_options(${mossbrick_sanitizer_flags})
  # These builds are where faults are looked for, so their asserts stay in:
  # -UNDEBUG comes after the build type's -DNDEBUG and wins.
  add_compile_options(-UNDEBUG)
endif()
