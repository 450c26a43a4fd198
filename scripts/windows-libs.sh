#!/usr/bin/env bash
# Cross-builds the game's third-party libraries for Windows (x86_64, mingw-w64) from Debian's own
# source packages, fetched with apt's source facility, into a prefix keyed by the package versions:
#   ${KV_WIN_CACHE:-/var/cache/kickvale-win}/<key>/{bin,include,lib}
# A prefix that is already complete is reused as it stands. Prints the prefix on its last line.
# Needs: g++-mingw-w64-x86-64, cmake, ninja-build, dpkg-dev and deb-src entries (scripts/windows.sh).
# The libraries are built side by side in three chains (what needs zlib, what needs nothing, SDL2),
# each with Ninja and $JOBS jobs, so one library's configure overlaps another's compiles.
set -euo pipefail

CACHE=${KV_WIN_CACHE:-/var/cache/kickvale-win}
JOBS=${JOBS:-4}
HOST=x86_64-w64-mingw32
# Raise when the recipes below change, so an old prefix is not taken for a new one.
RECIPE=2
# Debian source packages (googletest for the test programs run under wine).
PACKAGES=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis libsdl2 openal-soft googletest)

log() { echo "windows-libs: $*" >&2; }

# The sources stay in the cache, so a prefix once built is found again without the network.
SOURCES="$CACHE/sources"
mkdir -p "$SOURCES"
# Every package's newest version whose source can be fetched (a mirror may lack a security
# update's files: the next version down is taken then). Prints name_version per package.
# A source package is here when its .dsc and every file it lists are.
whole() {
  [ -f "$SOURCES/$1.dsc" ] || return 1
  local f
  for f in $(awk '/^Files:/ {on = 1; next} /^[^ ]/ {on = 0} on {print $3}' "$SOURCES/$1.dsc"); do
    [ -f "$SOURCES/$f" ] || return 1
  done
}
fetch() {
  local p v file
  for p in "${PACKAGES[@]}"; do
    file=""
    while read -r v; do
      [ -n "$v" ] || continue
      if whole "${p}_${v#*:}"; then file="${p}_${v#*:}"; break; fi
      if out=$(cd "$SOURCES" && apt-get source -qq --download-only --only-source "$p=$v" 2>&1) \
        && whole "${p}_${v#*:}"; then
        file="${p}_${v#*:}"
        break
      fi
      # apt's own words (a mirror without the files answers "404  Not Found").
      log "cannot fetch $p $v: $(grep -m1 '^E:' <<<"${out:-}" || echo 'its files are incomplete'), trying an older version"
    done < <(apt-cache showsrc --only-source "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -u -V -r)
    if [ -z "$file" ] && [ "$p" = openal-soft ]; then
      # The game loads OpenAL32.dll at run time and plays through its own mixer without it, so
      # a mirror without this source costs the DLL, not the build: the headers come from the
      # host's Debian package then (libopenal-dev, the same version of the same source).
      log "no source of openal-soft can be fetched from this machine's Debian mirror: OpenAL32.dll is"
      log "left out (the game plays through its own mixer), headers from libopenal-dev"
      file="${p}_none"
    fi
    [ -n "$file" ] || { log "no source of $p (are the deb-src entries enabled and apt-get update run?)"; exit 1; }
    echo "$file"
  done
}

VERSIONS=$(fetch)
COMPILER=$($HOST-gcc-posix -dumpfullversion 2>/dev/null || $HOST-gcc-posix -dumpversion)
KEY=$(printf '%s\nrecipe %s\ngcc %s\n' "$VERSIONS" "$RECIPE" "$COMPILER" | sha256sum | cut -c1-16)
PREFIX="$CACHE/$KEY"
if [ -f "$PREFIX/.complete" ]; then
  log "reusing $PREFIX"
  echo "$PREFIX"
  exit 0
fi

log "building into $PREFIX:"
sed 's/^/  /' <<<"$VERSIONS" >&2
WORK="$CACHE/work-$KEY"
STAGE="$PREFIX.partial"
rm -rf "$WORK" "$STAGE"
mkdir -p "$WORK/src" "$STAGE"/{bin,include,lib/pkgconfig}

# Unpack every source package, Debian's patches applied.
while read -r f; do
  case "$f" in *_none) continue ;; esac
  # apt checked the files against the signed release already.
  dpkg-source -x "$SOURCES/$f.dsc" "$WORK/src/${f%%_*}-src" >"$WORK/unpack.log" 2>&1 || { cat "$WORK/unpack.log" >&2; exit 1; }
done <<<"$VERSIONS"
srcdir() { echo "$WORK/src/$1-src"; }

TOOLCHAIN="$WORK/toolchain.cmake"
cat >"$TOOLCHAIN" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $HOST-gcc-posix)
set(CMAKE_CXX_COMPILER $HOST-g++-posix)
set(CMAKE_RC_COMPILER $HOST-windres)
set(CMAKE_FIND_ROOT_PATH $STAGE /usr/$HOST)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
export PKG_CONFIG_LIBDIR="$STAGE/lib/pkgconfig" PKG_CONFIG_PATH=""

# One CMake project: configure, build, install into the stage. Optimised as the Debian packages
# are (-O2), not CMake's Release default (-O3).
cmake_build() {
  local name=$1 src=$2 start=$SECONDS
  shift 2
  log "$name"
  cmake -S "$src" -B "$WORK/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$STAGE" -DCMAKE_PREFIX_PATH="$STAGE" \
    -DBUILD_SHARED_LIBS=ON "$@" >"$WORK/$name.log" 2>&1 || { tail -n 40 "$WORK/$name.log" >&2; return 1; }
  cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 || { tail -n 40 "$WORK/$name.log" >&2; return 1; }
  cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 || { tail -n 40 "$WORK/$name.log" >&2; return 1; }
  log "$name done ($((SECONDS - start)) s)"
}

# zlib and what is built on it.
with_zlib() {
  # zlib: Debian's source leaves out the Windows build files, so its few sources are built here
  # (zlib1.dll with its import library libz.dll.a, and libz.a).
  ZSRC=$(srcdir zlib)
  log zlib
  mkdir -p "$WORK/build-zlib"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
    trees uncompr zutil; do
    $HOST-gcc-posix -O2 -D_LARGEFILE64_SOURCE=1 -c "$ZSRC/$f.c" -o "$WORK/build-zlib/$f.o"
  done
  $HOST-ar rcs "$STAGE/lib/libz.a" "$WORK"/build-zlib/*.o
  $HOST-gcc-posix -shared -o "$STAGE/bin/zlib1.dll" "$WORK"/build-zlib/*.o \
    -Wl,--out-implib,"$STAGE/lib/libz.dll.a"
  cp "$ZSRC"/{zlib.h,zconf.h} "$STAGE/include/"
  ZVER=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$ZSRC/zlib.h")
  cat >"$STAGE/lib/pkgconfig/zlib.pc" <<EOF
prefix=$STAGE
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: $ZVER
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF

  # minizip from zlib's contrib folder: a small static library, headers under include/minizip.
  log minizip
  MZ="$ZSRC/contrib/minizip"
  mkdir -p "$WORK/build-minizip" "$STAGE/include/minizip"
  for f in ioapi unzip zip iowin32 mztools; do
    $HOST-gcc-posix -O2 -I"$STAGE/include" -c "$MZ/$f.c" -o "$WORK/build-minizip/$f.o"
  done
  $HOST-ar rcs "$STAGE/lib/libminizip.a" "$WORK"/build-minizip/*.o
  cp "$MZ"/{ioapi,unzip,zip,iowin32,mztools,crypt}.h "$STAGE/include/minizip/"
  cat >"$STAGE/lib/pkgconfig/minizip.pc" <<EOF
prefix=$STAGE
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: minizip
Description: zip archives on zlib
Version: $ZVER
Libs: -L\${libdir} -lminizip -lz
Cflags: -I\${includedir}/minizip -I\${includedir}
EOF

  cmake_build libpng "$(srcdir libpng1.6)" -DPNG_TESTS=OFF -DPNG_STATIC=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$STAGE"
  cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$STAGE"
}

# The libraries that need nothing of the others.
standalone() {
  cmake_build libjpeg-turbo "$(srcdir libjpeg-turbo)" -DWITH_SIMD=OFF -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF
  cmake_build libogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
  # Its import library names the DLL as its .def file does.
  mv "$STAGE/bin/libogg.dll" "$STAGE/bin/ogg.dll"
  # Static: the .def files of its DLLs are refused by mingw-w64's linker (a LIBRARY line without a name).
  cmake_build libvorbis "$(srcdir libvorbis)" -DOGG_ROOT="$STAGE" -DBUILD_SHARED_LIBS=OFF
  # Static, like the Linux package's: the test programs carry it.
  cmake_build googletest "$(srcdir googletest)" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  if grep -q '^openal-soft_none$' <<<"$VERSIONS"; then
    cp -r /usr/include/AL "$STAGE/include/"
  else
    cmake_build openal-soft "$(srcdir openal-soft)" -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF \
    -DALSOFT_TESTS=OFF -DALSOFT_NO_CONFIG_UTIL=ON -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF \
    -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF -DALSOFT_BACKEND_WINMM=ON -DALSOFT_BACKEND_DSOUND=ON \
    -DALSOFT_BACKEND_WASAPI=ON
  fi

}

# SDL2 with the subsystems the game uses: video with the Direct3D, OpenGL and software renderers,
# events, audio (WASAPI, DirectSound, WinMM), joysticks (DirectInput, XInput, raw input), timers,
# threads. Left out: force feedback, the HID controller drivers, sensors, power, locale, the URL
# opener, Vulkan, OpenGL ES and the disk-writing audio driver.
sdl() {
  cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_TEST=OFF -DSDL_STATIC=OFF -DSDL_SHARED=ON \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF -DSDL_DISKAUDIO=OFF
}

# Each chain's failure is reported; the stage is completed only when all three succeeded.
pids=()
for chain in with_zlib standalone sdl; do
  ( set -e; $chain ) &
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[ "$failed" = 0 ] || { log "a library failed to build (logs in $WORK)"; exit 1; }

# Installed files name the stage; they must name the prefix they end up in.
grep -rlF "$STAGE" "$STAGE" 2>/dev/null | while read -r f; do
  case "$f" in *.pc|*.cmake|*-config|*.la) sed -i "s|$STAGE|$PREFIX|g" "$f" ;; esac
done
printf '%s\n' "$VERSIONS" >"$STAGE/VERSIONS"
touch "$STAGE/.complete"
rm -rf "$PREFIX"
mv "$STAGE" "$PREFIX"
rm -rf "$WORK"
log "done: $PREFIX"
echo "$PREFIX"
