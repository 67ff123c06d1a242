# Read by cpack before it packs: a Debian package without the libraries it
# needs in its Depends would install and then fail to start.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(HL_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT HL_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing, which lists the libraries the package depends on: "
                        "install dpkg-dev (scripts/setup program does)")
  endif()
endif()
