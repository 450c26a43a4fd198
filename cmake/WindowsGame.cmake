# The whole game cross-built for Windows with mingw-w64, included by the top CMakeLists.txt when
# KV_WIN_PREFIX names the libraries built by scripts/windows-libs.sh. KV_HOST_BUILD is a native
# build of the same sources: its media generators and asset embedder run on the build machine
# (cmake/HostMedia.cmake).
if(NOT EXISTS ${KV_WIN_PREFIX}/.complete)
  message(FATAL_ERROR "KV_WIN_PREFIX=${KV_WIN_PREFIX} is not a finished library prefix (scripts/windows-libs.sh)")
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH ${KV_WIN_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${KV_WIN_PREFIX})
# pkg-config finds the prefix's .pc files and nothing of the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${KV_WIN_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

add_compile_definitions(UNICODE _UNICODE NOMINMAX)
# The compiler's own runtime (libstdc++, libgcc, winpthreads) goes into each program, so the game
# folder holds only the libraries' DLLs. Windows gives the main thread 1 MB of stack, Linux 8 MB:
# the programs ask for Linux's.
add_link_options(-static -Wl,--stack,8388608)

# Where wine finds the libraries' DLLs when it runs our programs (tests, drivers, checks).
set(KV_WIN_DLL_DIR ${KV_WIN_PREFIX}/bin)

# ctest and the test discovery run our programs under wine64, with the DLLs found and wine's own
# chatter off; WINEPREFIX, when set, names the wine folder to use (else the build's own).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(_run ${CMAKE_BINARY_DIR}/wine-run)
  file(WRITE ${_run} "#!/bin/sh\n"
    "export WINEPATH=\"Z:${KV_WIN_DLL_DIR}\" WINEDEBUG=\${WINEDEBUG:--all}\n"
    "export WINEPREFIX=\${WINEPREFIX:-${CMAKE_BINARY_DIR}/wineprefix} WINEDLLOVERRIDES=\${WINEDLLOVERRIDES:-mscoree,mshtml=}\n"
    "exec /usr/lib/wine/wine64 \"\$@\"\n")
  file(CHMOD ${_run} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${_run})
endif()
