# The media of a Windows build, or of a native one given KV_HOST_BUILD (the sanitizer build of
# scripts/test.sh), come from the native build named by KV_HOST_BUILD: its generators (tools/)
# drew, synthesised and rasterised them, and its asset embedder compiles the "Inc/" assets into
# our programs. The files are the same bytes whichever build made them.
# The targets tools/ would define stand here for the copy, so media/ and src/drivers/ are the same.
if(NOT KV_HOST_BUILD OR NOT EXISTS ${KV_HOST_BUILD}/CMakeCache.txt)
  message(FATAL_ERROR "KV_HOST_BUILD must name a native build folder of these sources")
endif()
add_executable(kv_embed IMPORTED GLOBAL)
set_target_properties(kv_embed PROPERTIES IMPORTED_LOCATION ${KV_HOST_BUILD}/tools/embed/kv_embed)

set(_host_game ${KV_HOST_BUILD}/game)
set(_game ${CMAKE_BINARY_DIR}/game)
set(_music Intro Main Training_Loop1 Training_Loop2 Shopping_Loop1 Casino_Loop1)
set(KV_MUSIC_FILES)
foreach(m ${_music})
  list(APPEND KV_MUSIC_FILES ${_game}/Inc/Music/${m}.ogg)
endforeach()
set(_fonts ${CMAKE_BINARY_DIR}/generated/fonts/TCCEB.TTF ${CMAKE_BINARY_DIR}/generated/fonts/RUSSIAN.TTF)
set(_player ${_game}/EngineMedia/Match/Player/Player.png)
set(_stamp ${CMAKE_BINARY_DIR}/host-media.stamp)
foreach(f ${KV_MUSIC_FILES} ${_player})
  file(RELATIVE_PATH _rel ${_game} ${f})
  list(APPEND _host_files ${_host_game}/${_rel})
endforeach()
list(APPEND _host_files ${KV_HOST_BUILD}/generated/fonts/TCCEB.TTF ${KV_HOST_BUILD}/generated/fonts/RUSSIAN.TTF)

add_custom_command(OUTPUT ${_stamp} ${KV_MUSIC_FILES} ${_fonts} ${_player}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${_host_game}/GameMedia ${_game}/GameMedia
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${_host_game}/EngineMedia ${_game}/EngineMedia
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${_host_game}/Inc ${_game}/Inc
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KV_HOST_BUILD}/generated/fonts ${CMAKE_BINARY_DIR}/generated/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
  DEPENDS ${_host_files}
  COMMENT "Taking the media of the native build"
  VERBATIM)
add_custom_target(kv_host_media ALL DEPENDS ${_stamp})
foreach(t kv_fonts kv_sounds kv_sprite_sheets kv_match_fonts kv_ui_images kv_stadium_images kv_matchfx_images)
  add_custom_target(${t})
  add_dependencies(${t} kv_host_media)
endforeach()

set_property(GLOBAL PROPERTY KV_MUSIC_FILES ${KV_MUSIC_FILES})
set_property(GLOBAL APPEND PROPERTY KV_INC_ASSETS
  "Inc/TCCEB.TTF" "${CMAKE_BINARY_DIR}/generated/fonts/TCCEB.TTF"
  "Inc/RUSSIAN.TTF" "${CMAKE_BINARY_DIR}/generated/fonts/RUSSIAN.TTF")
set_property(GLOBAL APPEND PROPERTY KV_INC_ASSET_TARGETS kv_fonts)

if(NOT WIN32)
  # The release tool is the launcher's, not a generator: built here as in tools/.
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/release ${CMAKE_BINARY_DIR}/tools/release)
  return()
endif()

# The libraries' DLLs beside the game, so the runnable folder runs as it stands.
file(GLOB _dlls ${KV_WIN_DLL_DIR}/*.dll)
set(_dll_copies)
foreach(d ${_dlls})
  get_filename_component(_name ${d} NAME)
  add_custom_command(OUTPUT ${_game}/${_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${d} ${_game}/${_name}
    DEPENDS ${d}
    VERBATIM)
  list(APPEND _dll_copies ${_game}/${_name})
endforeach()
add_custom_target(kv_game_dlls ALL DEPENDS ${_dll_copies})
