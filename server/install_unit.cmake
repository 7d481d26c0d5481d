# Run by `cmake --install`: writes the server's systemd unit, naming the
# installed program, where systemd reads it, or says why it does not.
# Set by the install rule: MOSSBRICK_UNIT_TEMPLATE, MOSSBRICK_UNIT_DIR (may be
# empty) and MOSSBRICK_SBINDIR.
string(REGEX REPLACE "(.)/+$" "\\1" prefix "${CMAKE_INSTALL_PREFIX}")
set(program "${prefix}/${MOSSBRICK_SBINDIR}/mossbrick-scored")
set(unit_dir "${MOSSBRICK_UNIT_DIR}")
if(NOT unit_dir AND prefix MATCHES "^/usr(/local)?$")
  set(unit_dir "${prefix}/lib/systemd/system")
endif()
if(unit_dir)
  file(READ "${MOSSBRICK_UNIT_TEMPLATE}" unit)
  string(REPLACE "@MOSSBRICK_SCORED@" "${program}" unit "${unit}")
  set(target "$ENV{DESTDIR}${unit_dir}/mossbrick-scored.service")
  message(STATUS "Installing: ${target}")
  file(WRITE "${target}" "${unit}")
else()
  message(STATUS "Not installing mossbrick-scored.service: systemd reads no units below "
                 "${prefix}. To run ${program} as a service, put a unit naming it into "
                 "/etc/systemd/system (${MOSSBRICK_UNIT_TEMPLATE} is one).")
endif()
