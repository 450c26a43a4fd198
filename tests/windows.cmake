# The Windows build's test programs (cmake/WindowsGame.cmake), run under wine by ctest as the
# cross-compiling emulator, all labelled "windows" (ctest -L windows): the runtime core, the
# platform layer, and every reader and writer of our files (saves, replays, tactics, worlds,
# fonts, settings, texts, media, zip archives). Each program runs whole in one process: wine
# starts slowly, and one start per test would cost minutes.

# What scripts/windows.sh builds and checks: the game, the two drivers it compares with Linux's,
# the launcher and these test programs (the other drivers and the launcher's probes are built
# only on request).
add_custom_target(kv_windows_checks)
add_dependencies(kv_windows_checks kv_playable kv_game_dlls kv_host_media matchrun career_sim rod5-mod-loader)

# kv_win_test(<name> <library> <files...>): a test program of the given test sources.
function(kv_win_test name lib)
  set(_s)
  foreach(f ${ARGN})
    file(GLOB _g CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    list(APPEND _s ${_g})
  endforeach()
  add_executable(${name} ${_s})
  target_link_libraries(${name} PRIVATE kv_test_main ${lib})
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  # Several files to a unit, as the Linux test programs are built.
  kv_test_build_settings(${name})
  add_dependencies(kv_windows_checks ${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle --gtest_random_seed=${KV_SHUFFLE_SEED}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS windows ENVIRONMENT KV_TEST_RUN=${name} TIMEOUT 900)
endfunction()

# Job objects for the memory caps of tests/support/windows/TestSystem.h, the stand-in browser it
# copies, and whether this prefix has OpenAL32.dll for the tests to load.
target_sources(kv_test_main PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/windows/TestSystem.cpp)
target_link_libraries(kv_test_main PUBLIC psapi)
add_executable(kv_test_record_arguments ${CMAKE_CURRENT_SOURCE_DIR}/support/windows/RecordArguments.c)
target_link_options(kv_test_record_arguments PRIVATE -municode)
add_dependencies(kv_test_main kv_test_record_arguments)
target_compile_definitions(kv_test_main PRIVATE
  KV_TEST_ARGUMENT_RECORDER="$<TARGET_FILE:kv_test_record_arguments>")
if(EXISTS ${KV_WIN_DLL_DIR}/OpenAL32.dll)
  target_compile_definitions(kv_test_main PUBLIC KV_TEST_OPENAL=1)
else()
  target_compile_definitions(kv_test_main PUBLIC KV_TEST_OPENAL=0)
endif()

kv_win_test(test_core kv_core core/*.cpp)
kv_win_test(test_platform kv_platform platform/*.cpp platform/windows/*.cpp)
kv_win_test(test_career_files kv_app career/SaveGameTest.cpp career/ProfileTest.cpp)
kv_win_test(test_match_files kv_app match/ReplayTest.cpp match/TacticsFileTest.cpp match/MatchFontTest.cpp
  match/MatchMediaTest.cpp)
kv_win_test(test_world_files kv_app world/WorldTablesTest.cpp world/WorldGeneratorTest.cpp
  world/CompetitionTableTest.cpp)
kv_win_test(test_ui_files kv_app ui/SettingsTest.cpp ui/LocaleTest.cpp ui/MediaTest.cpp ui/OptionsTest.cpp)

include(${CMAKE_SOURCE_DIR}/tools/embed/EmbedAssets.cmake)

# The stand-in store shim, where the tests pretend the program lives.
add_library(kv_test_steamstub SHARED ${CMAKE_CURRENT_SOURCE_DIR}/platform/shim/steamstub.c)
set_target_properties(kv_test_steamstub PROPERTIES OUTPUT_NAME steamstub PREFIX ""
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/shim)
add_dependencies(test_platform kv_test_steamstub)
target_compile_definitions(test_platform PRIVATE KV_TEST_SHIM_DIR="${CMAKE_BINARY_DIR}/tests/shim")
kv_embed_assets(test_platform
  "Inc/Credits.txt" data/platform/embed/Credits.txt
  "Inc/Music/Blob.bin" data/platform/embed/Blob.bin)

foreach(t test_ui_files test_career_files test_match_files)
  add_dependencies(${t} kv_fonts)
  target_compile_definitions(${t} PRIVATE KV_INTERFACE_FONT="${CMAKE_BINARY_DIR}/generated/fonts/TCCEB.TTF")
endforeach()
