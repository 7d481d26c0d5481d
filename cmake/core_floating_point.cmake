# The game core steps the same on every x86-64 machine and in every build of
# one version, so a replay recorded by the game plays the same in the score
# server. That needs floating point exactly as written: no fused
# multiply-adds (-ffp-contract=off; gcc would fuse for a machine that has
# them) and no fast-math anywhere in the core.
foreach(flags IN ITEMS CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE})
  if("${${flags}}" MATCHES "-ffast-math|-Ofast|-funsafe-math-optimizations|-ffp-contract=fast")
    message(FATAL_ERROR "${flags} holds '${${flags}}': the game core must not be built with "
      "fast-math or contracted floating point (replays would step differently)")
  endif()
endforeach()

# mossbrick_core_floating_point(TARGET...): the core's floating-point flags.
function(mossbrick_core_floating_point)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
  endforeach()
endfunction()
