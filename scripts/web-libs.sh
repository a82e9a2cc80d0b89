#!/usr/bin/env bash
# Builds the libraries of the WebAssembly build from Debian's source packages
# with Emscripten, once, into a cache folder outside the clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/mirthwick/web-libs/<key>
# where <key> names the compiler, the source versions and this script (its
# flags), so a later `make web` reuses them and a change of any rebuilds.
#
#   scripts/web-libs.sh BUILD_DIR    prints the prefix (include/, lib/) on its last line
#
# Sources are fetched with a private apt configuration under BUILD_DIR (a
# deb-src copy of the system's entries): the system's apt sources stay as
# they are. When the newest source version of a package cannot be fetched
# (a security update whose source is gone), the next older one is used.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(mkdir -p "${1:?usage: web-libs.sh BUILD_DIR}" && cd "$1" && pwd)
jobs=${WEB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say() { echo "web-libs: $*" >&2; }

command -v emcmake >/dev/null || { say "emcmake not found (apt-get install emscripten)"; exit 1; }

# Debian source package -> what we build from it, in build order.
packages=(libsdl2 libsdl2-image libsdl2-mixer freetype libsdl2-ttf tinyxml2 libjsoncpp googletest fmtlib zlib)
# fast_float is headers only, the same for every target: the installed
# libfast-float-dev (the desktop build needs it too) is copied as it is.
fast_float_version=$(dpkg-query -W -f '${Version}' libfast-float-dev 2>/dev/null || true)
[ -n "$fast_float_version" ] || { say "libfast-float-dev is not installed"; exit 1; }

# --- private apt configuration --------------------------------------------
apt_dir=$build/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources"
: > "$apt_dir/sources/deb-src.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" >> "$apt_dir/sources/deb-src.sources"
  echo >> "$apt_dir/sources/deb-src.sources"
done
: > "$apt_dir/sources.list"
# The one-line list only where no deb822 file names the sources (apt would
# warn of every entry named twice).
if [ ! -s "$apt_dir/sources/deb-src.sources" ] && [ -f /etc/apt/sources.list ]; then
  sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::State::status=/var/lib/dpkg/status" -o "Debug::NoLocking=1")

# The source lists are refreshed once a day at most.
stamp=$apt_dir/lists/.updated
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  say "fetching the source package lists"
  apt-get "${apt_opts[@]}" -qq update >&2
  touch "$stamp"
fi

# Every source version apt knows for a package, newest first.
versions() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' |
    sort -u | sort -r -V
}

declare -A version
for p in "${packages[@]}"; do
  v=$(versions "$p" | head -n1)
  [ -n "$v" ] || { say "no source package $p in the lists"; exit 1; }
  version[$p]=$v
done

key_text="$(emcc --version | head -n1)"
for p in "${packages[@]}"; do key_text+=" $p=${version[$p]}"; done
key_text+=" libfast-float-dev=$fast_float_version"
# The build lines (libraries and their flags) name the build too; other
# edits of this script do not rebuild.
key_text+=" $(grep -E '^(build_one|  +"?-D)' "$0" | sha256sum | cut -c1-16)"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/mirthwick/web-libs/$key
if [ -f "$prefix/.complete" ]; then
  say "libraries already built in $prefix"
  echo "$prefix"
  exit 0
fi

# --- sources ----------------------------------------------------------------
src=$build/src
mkdir -p "$src"
fetch() {  # fetch PKG: unpacks the source into $src/PKG-VERSION, echoes that folder
  local p=$1 v tree
  for v in $(versions "$p"); do
    tree=$src/$p-${v#*:}
    if [ -d "$tree" ]; then echo "$tree"; return 0; fi
    rm -rf "$src/tmp" && mkdir -p "$src/tmp"
    if (cd "$src/tmp" && apt-get "${apt_opts[@]}" -qq source --download-only "$p=$v" >&2 &&
        dpkg-source --no-check -x ./*.dsc unpacked >/dev/null 2>&1); then
      mv "$src/tmp/unpacked" "$tree"
      rm -rf "$src/tmp"
      [ "$v" = "${version[$p]}" ] || say "$p: the newest source was not found; using $v"
      echo "$tree"
      return 0
    fi
    say "$p=$v could not be fetched; trying an older version"
  done
  say "no source of $p could be fetched"
  return 1
}

# --- build ------------------------------------------------------------------
# Built in place (the libraries' CMake files name their folder). Each
# library is marked when installed, so a run that broke off goes on from
# the first library not yet built; the whole is marked complete at the end.
staging=$prefix
mkdir -p "$staging"
common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$staging" "-DCMAKE_PREFIX_PATH=$staging"
        "-DCMAKE_FIND_ROOT_PATH=$staging" -DBUILD_SHARED_LIBS=OFF "-DSDL2_DIR=$staging/lib/cmake/SDL2"
        -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)

build_one() {  # build_one PKG CMAKE_ARGS...
  local p=$1 tree out
  shift
  [ -f "$staging/.built-$p" ] && return 0
  tree=$(fetch "$p")
  out=$build/lib-build/$p
  rm -rf "$out"
  say "building $p ${version[$p]}"
  local t0=$SECONDS
  emcmake cmake -S "$tree" -B "$out" "${common[@]}" "$@" > "$out.log" 2>&1 ||
    { say "configuring $p failed: see $out.log"; exit 1; }
  cmake --build "$out" -j"$jobs" >> "$out.log" 2>&1 || { say "building $p failed: see $out.log"; exit 1; }
  cmake --install "$out" >> "$out.log" 2>&1 || { say "installing $p failed: see $out.log"; exit 1; }
  touch "$staging/.built-$p"
  say "$p built in $((SECONDS - t0)) s"
}

# zlib (the store's CRC-32) with its own configure script: Debian's source
# leaves out the Windows resource file its CMake build names.
build_zlib() {
  local tree out
  [ -f "$staging/.built-zlib" ] && return 0
  tree=$(fetch zlib)
  out=$build/lib-build/zlib
  rm -rf "$out" && cp -a "$tree" "$out"
  say "building zlib ${version[zlib]}"
  (cd "$out" && CFLAGS=-O2 emconfigure ./configure --static "--prefix=$staging" &&
     emmake make -j"$jobs" libz.a && emmake make install) > "$out.log" 2>&1 ||
    { say "building zlib failed: see $out.log"; exit 1; }
  touch "$staging/.built-zlib"
}

mkdir -p "$build/lib-build"
build_one libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_one libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF
build_one libsdl2-mixer -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
# freetype reads gzip-packed fonts with our zlib: with its own copy of zlib
# the page would hold two and fail to link.
build_zlib
build_one freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON
build_one libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  "-DFREETYPE_LIBRARY=$staging/lib/libfreetype.a" "-DFREETYPE_INCLUDE_DIRS=$staging/include/freetype2"
build_one tinyxml2 -DBUILD_TESTING=OFF
build_one libjsoncpp -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DBUILD_OBJECT_LIBS=OFF \
  -DBUILD_STATIC_LIBS=ON -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF
build_one googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
build_one fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
mkdir -p "$staging/include" "$staging/lib/cmake"
cp -a /usr/include/fast_float "$staging/include/"
cp -a /usr/lib/cmake/FastFloat "$staging/lib/cmake/"

printf '%s\n' "$key_text" > "$staging/.sources"
touch "$staging/.complete"
# The build trees are of no further use once installed.
rm -rf "$build/lib-build"
say "libraries ready in $prefix"
echo "$prefix"
