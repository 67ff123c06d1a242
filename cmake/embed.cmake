# hl_embed_text(TARGET VAR FILE): compiles FILE into TARGET as
#   extern const char VAR[]; (NUL-terminated) and extern const unsigned VAR_size;
# so window definitions and other data ship inside the executable.
function(hl_embed_text target var file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${var}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DVAR=${var}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${out})
endfunction()
