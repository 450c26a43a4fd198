# ---- Platform tests ----------------------------------------------------------------------------
# A stand-in store shim, built where the tests pretend the program lives.
add_library(kv_test_steamstub SHARED ${CMAKE_CURRENT_SOURCE_DIR}/platform/shim/steamstub.c)
set_target_properties(kv_test_steamstub PROPERTIES
  OUTPUT_NAME steamstub
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/shim)
if(TARGET test_platform)
  add_dependencies(test_platform kv_test_steamstub)
  target_compile_definitions(test_platform PRIVATE
    KV_TEST_SHIM_DIR="${CMAKE_BINARY_DIR}/tests/shim")
  # Two small assets compiled in the way the game compiles its "Inc/" assets.
  include(${CMAKE_SOURCE_DIR}/tools/embed/EmbedAssets.cmake)
  kv_embed_assets(test_platform
    "Inc/Credits.txt" data/platform/embed/Credits.txt
    "Inc/Music/Blob.bin" data/platform/embed/Blob.bin)
endif()

# ---- Toolkit, program, career and match tests ----------------------------------------------
# Screens, the achievements screen and the match's scoreboard are drawn in the interface font the
# program embeds; the front end runs on the runnable folder the build lays out.
foreach(t test_ui test_app test_career test_match)
  if(TARGET ${t} AND TARGET kv_fonts)
    add_dependencies(${t} kv_fonts)
    target_compile_definitions(${t} PRIVATE
      KV_INTERFACE_FONT="${CMAKE_BINARY_DIR}/generated/fonts/TCCEB.TTF")
  endif()
endforeach()

# ---- Launcher tests -----------------------------------------------------------------------------
# The end-to-end run needs the launcher, the release tool and our own game with its media.
if(TARGET test_launcher AND TARGET rod5_brasko)
  add_dependencies(test_launcher rod5-mod-loader kv_release rod5_brasko kv_game_media)
  target_compile_definitions(test_launcher PRIVATE
    KV_LAUNCHER_PROGRAM="$<TARGET_FILE:rod5-mod-loader>"
    KV_RELEASE_TOOL="$<TARGET_FILE:kv_release>"
    KV_GAME_PROGRAM="$<TARGET_FILE:rod5_brasko>"
    KV_GAME_DIR="${CMAKE_BINARY_DIR}/game"
    KV_TEST_LAUNCHER_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data/launcher")
  target_link_libraries(test_launcher PRIVATE PNG::PNG)
endif()

# ---- Career tests -------------------------------------------------------------------------------
# The achievements are mirrored to the stand-in store shim of the platform tests.
if(TARGET test_career)
  add_dependencies(test_career kv_test_steamstub)
  target_compile_definitions(test_career PRIVATE
    KV_TEST_SHIM_DIR="${CMAKE_BINARY_DIR}/tests/shim")
endif()

# ---- Driver tests -------------------------------------------------------------------------------
# matchrun is run as its own process (twice, to compare the digests).
if(TARGET test_drivers AND TARGET matchrun)
  add_dependencies(test_drivers matchrun)
  target_compile_definitions(test_drivers PRIVATE KV_MATCHRUN="$<TARGET_FILE:matchrun>")
endif()
# career_sim is run as its own process too (twice, and across a save).
if(TARGET test_drivers AND TARGET career_sim)
  add_dependencies(test_drivers career_sim)
  target_compile_definitions(test_drivers PRIVATE KV_CAREER_SIM="$<TARGET_FILE:career_sim>")
endif()
# The scripted run of the game loads a career that career_sim saved.
if(TARGET test_app AND TARGET career_sim)
  add_dependencies(test_app career_sim)
  target_compile_definitions(test_app PRIVATE KV_CAREER_SIM="$<TARGET_FILE:career_sim>")
endif()
