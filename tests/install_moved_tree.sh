#!/usr/bin/env bash
# Installs the build into a temporary prefix, renames the prefix, and checks
# that the moved tree holds what it should and that its mppdump converts a
# schedule with the filter of the moved tree, not with the build tree's.
#
#   install_moved_tree.sh CMAKE BUILD_DIR LIBDIR BINDIR MANDIR VERSION SAMPLE PYTHON WITH_MAN
#
# Exits 77 (skipped) when readelf is missing.
set -euo pipefail
cmake=$1 build=$2 libdir=$3 bindir=$4 mandir=$5 version=$6 sample=$7 python=$8 with_man=$9

command -v readelf >/dev/null || { echo "readelf is not installed (binutils)"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mppfilter-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/installed" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
mv "$work/installed" "$work/moved"
tree=$work/moved
mppdump=$tree/$bindir/mppdump

for file in "$bindir/mppdump" "$libdir/libmppfilter.so.$version" "$libdir/libmppfilter.so.0" \
            "$libdir/libmppfilter.so" "$libdir/libmpphost.so.$version" "$libdir/libmpphost.so.0" \
            include/mppfilter/mppfilter.h "$libdir/pkgconfig/mppfilter.pc" \
            "$libdir/cmake/mppfilter/mppfilterConfig.cmake" \
            "$libdir/cmake/mppfilter/mppfilterConfigVersion.cmake" share/doc/mppfilter/LICENSE; do
  [ -e "$tree/$file" ] || fail "$file is not installed"
done
[ "$(readlink "$tree/$libdir/libmppfilter.so.0")" = "libmppfilter.so.$version" ] ||
  fail "libmppfilter.so.0 does not point to libmppfilter.so.$version"
soname() { readelf -d "$1" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p'; }
[ "$(soname "$tree/$libdir/libmppfilter.so.$version")" = libmppfilter.so.0 ] ||
  fail "the filter's soname is not libmppfilter.so.0"
[ "$(soname "$tree/$libdir/libmpphost.so.$version")" = libmpphost.so.0 ] ||
  fail "the host's soname is not libmpphost.so.0"
runpath=$(readelf -d "$mppdump" | sed -n 's/.*Library \(run\|r\)path: \[\(.*\)\]/\2/p')
expected=$("$python" -c 'import os, sys; print("$ORIGIN/" + os.path.relpath(sys.argv[2], sys.argv[1]))' \
           "/p/$bindir" "/p/$libdir")
[ "$runpath" = "$expected" ] || fail "mppdump's run path is '$runpath', not '$expected'"

if [ "$with_man" = 1 ]; then
  page=$tree/$mandir/man1/mppdump.1
  [ -f "$page" ] || fail "the man page is not installed"
  grep -q '^\.TH MPPDUMP "1"' "$page" || fail "the man page has no MPPDUMP(1) title"
  grep -q "mppdump $version" "$page" || fail "the man page does not give version $version"
  grep -q -- '\\-\\-format' "$page" || fail "the man page does not list --format"
  grep -q 'MPPFILTER_LIBRARY' "$page" || fail "the man page does not tell of MPPFILTER_LIBRARY"
fi

[ "$("$mppdump" --version)" = "mppdump $version" ] || fail "mppdump --version is not mppdump $version"

# The moved converter reads the Project 2000 sample.
status=0
"$mppdump" --format json "$sample" >"$work/sample.json" 2>"$work/sample.err" || status=$?
[ "$status" -eq 0 ] || { cat "$work/sample.err"; fail "the moved mppdump exited $status"; }
"$python" - "$work/sample.json" <<'PY' || fail "the moved mppdump gave no JSON of the sample"
import json, sys
document = json.load(open(sys.argv[1]))
assert document["format"] == "Microsoft Project 2000", document["format"]
assert document["fileType"] == 1224, document["fileType"]
sections = {s["name"]: s for s in document["sections"]}
assert sections["Tasks"]["records"], "no tasks"
assert any(p["name"] == "title" and p["text"] for p in document["properties"]), "no title"
PY

# A copy of the tree without the filter must fail for want of the filter it
# holds itself: had the converter fallen back to the build tree's filter
# (or host), it would have succeeded.
cp -a "$tree" "$work/nofilter"
rm "$work/nofilter/$libdir"/libmppfilter.so*
status=0
"$work/nofilter/$bindir/mppdump" --format json "$sample" >/dev/null 2>"$work/nofilter.err" || status=$?
[ "$status" -eq 8 ] || fail "without its filter the moved mppdump exited $status, not 8"
grep -qF "$work/nofilter/" "$work/nofilter.err" && grep -qF "libmppfilter.so.0" "$work/nofilter.err" ||
  { cat "$work/nofilter.err"; fail "without its filter mppdump did not name the tree's own filter"; }

# MPPFILTER_LIBRARY names the filter to load instead: a missing one fails,
# the tree's own through another name works.
status=0
MPPFILTER_LIBRARY=$work/none/libmppfilter.so.0 "$mppdump" --format json "$sample" \
  >/dev/null 2>"$work/env.err" || status=$?
[ "$status" -eq 8 ] && grep -qF "$work/none/libmppfilter.so.0" "$work/env.err" ||
  { cat "$work/env.err"; fail "MPPFILTER_LIBRARY was not the filter loaded"; }
cp "$tree/$libdir/libmppfilter.so.$version" "$work/elsewhere.so"
MPPFILTER_LIBRARY=$work/elsewhere.so "$work/nofilter/$bindir/mppdump" --format json "$sample" \
  >"$work/env.json" || fail "mppdump with MPPFILTER_LIBRARY set to a filter failed"
cmp -s "$work/env.json" "$work/sample.json" || fail "the filter named by MPPFILTER_LIBRARY read otherwise"

echo "the moved tree converts $sample"
