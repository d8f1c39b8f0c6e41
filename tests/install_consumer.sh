#!/usr/bin/env bash
# Installs the build into a temporary prefix, renames the prefix, builds
# tests/consumer against the moved tree (with pkg-config, or with CMake's
# find_package) and runs it: it must link the moved tree's filter and find
# the filter's answers as the header gives them.
#
#   install_consumer.sh pkg-config|find-package CMAKE BUILD_DIR LIBDIR SOURCE_DIR CC GENERATOR \
#                       PKG_CONFIG VERSION [C_FLAGS]
#
# C_FLAGS are those the installed libraries need of a program (the sanitizer
# flags of a sanitizer build). Exits 77 (skipped) when pkg-config is missing.
set -euo pipefail
how=$1 cmake=$2 build=$3 libdir=$4 source=$5 cc=$6 generator=$7 pkg_config=$8 version=$9
flags=${10:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/mppfilter-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/installed" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
mv "$work/installed" "$work/moved"
tree=$work/moved

case "$how" in
  pkg-config)
    if [ -z "$pkg_config" ] || ! command -v "$pkg_config" >/dev/null; then
      echo "pkg-config is not installed"; exit 77
    fi
    export PKG_CONFIG_PATH=$tree/$libdir/pkgconfig
    [ "$("$pkg_config" --modversion mppfilter)" = "$version" ] ||
      fail "pkg-config gives mppfilter $("$pkg_config" --modversion mppfilter), not $version"
    libs=$("$pkg_config" --variable=libdir mppfilter)
    # shellcheck disable=SC2046,SC2086
    "$cc" -std=c11 -Wall -Wextra -Wpedantic -Werror $flags "$source/consumer.c" \
      $("$pkg_config" --cflags mppfilter) $("$pkg_config" --libs mppfilter) -ldl \
      "-Wl,-rpath,$libs" -o "$work/consumer" || fail "the consumer did not build with pkg-config"
    ;;
  find-package)
    "$cmake" -S "$source" -B "$work/build" -G "$generator" -DCMAKE_C_COMPILER="$cc" \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$tree" >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log"; fail "find_package(mppfilter) failed"; }
    "$cmake" --build "$work/build" >"$work/build.log" 2>&1 ||
      { cat "$work/build.log"; fail "the consumer did not build with find_package"; }
    cp "$work/build/consumer" "$work/consumer"
    # A version of another major must not be taken for this one.
    mkdir "$work/major"
    printf 'cmake_minimum_required(VERSION 3.24)\nproject(p LANGUAGES NONE)\nfind_package(mppfilter 1 REQUIRED)\n' \
      >"$work/major/CMakeLists.txt"
    if "$cmake" -S "$work/major" -B "$work/major/build" -DCMAKE_PREFIX_PATH="$tree" \
         >"$work/major.log" 2>&1; then
      fail "find_package(mppfilter 1) took version $version"
    fi
    ;;
  *) fail "unknown way $how" ;;
esac

"$work/consumer" >"$work/consumer.out" || { cat "$work/consumer.out"; fail "the consumer failed"; }
cat "$work/consumer.out"
grep -qx "ok" "$work/consumer.out" || fail "the consumer did not finish"
loaded=$(sed -n 's/^library //p' "$work/consumer.out")
[ "$(realpath "$loaded")" = "$(realpath "$tree/$libdir/libmppfilter.so.$version")" ] ||
  fail "the consumer linked $loaded, not the moved tree's filter"
