# kv_embed_assets(<target> <name1> <file1> [<name2> <file2> ...])
#
# Compiles the files into <target> from one generated source, each registered under its name
# (for example "Inc/Engine.ini") by kv::RegisterEmbeddedAssets(). Relative files are taken from
# the calling directory's source folder. The target may be defined later in the configure run.
include_guard(GLOBAL)

function(kv_embed_assets target)
  set(pairs ${ARGN})
  list(LENGTH pairs n)
  math(EXPR odd "${n} % 2")
  if(odd)
    message(FATAL_ERROR "kv_embed_assets(${target}): names and files must come in pairs")
  endif()
  set(args)
  set(files)
  set(i 0)
  while(i LESS n)
    list(GET pairs ${i} name)
    math(EXPR j "${i} + 1")
    list(GET pairs ${j} file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args "${name}" "${file}")
    list(APPEND files "${file}")
    math(EXPR i "${i} + 2")
  endwhile()

  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_assets.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND kv_embed "${out}" ${args}
    DEPENDS kv_embed ${files}
    COMMENT "Embedding the assets of ${target}"
    VERBATIM)
  # An object library in the caller's folder carries the generated source, so the target may
  # live in any folder.
  add_library(${target}_assets OBJECT "${out}")
  target_link_libraries(${target}_assets PRIVATE kv_platform)
  # Without debug information: it would hold a second copy of the blob (the constant's value),
  # name records and all, and the launcher would find every asset twice.
  target_compile_options(${target}_assets PRIVATE -g0)
  if(TARGET ${target})
    target_link_libraries(${target} PRIVATE ${target}_assets)
  else()
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}"
      CALL target_link_libraries ${target} PRIVATE ${target}_assets)
  endif()
endfunction()
