# hl_wayland_protocol(TARGET NAME XML): generates NAME_client.h and
# NAME_protocol.c from a Wayland protocol description with wayland-scanner
# at build time, into the target's build folder, and adds them to TARGET.
function(hl_wayland_protocol target name xml)
  pkg_get_variable(scanner wayland-scanner wayland_scanner)
  if(NOT scanner)
    message(FATAL_ERROR "wayland-scanner is needed (scripts/setup installs it)")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/protocols)
  set(header ${dir}/${name}_client.h)
  set(code ${dir}/${name}_protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${scanner} client-header ${xml} ${header}
    COMMAND ${scanner} private-code ${xml} ${code}
    DEPENDS ${xml}
    COMMENT "wayland-scanner ${name}")
  target_sources(${target} PRIVATE ${header} ${code})
  target_include_directories(${target} PUBLIC ${dir})
endfunction()
