#!/bin/sh
# install_test.sh BUILD_DIR [EMULATOR...]: installs into a temporary prefix, rides a level with
# the installed binary from another folder (under EMULATOR for a cross build), and validates the
# desktop integration files.
set -eu
build=$1
shift
run="$*"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
id=org.ridgeflip.Ridgeflip
for f in bin/ridgeflip share/ridgeflip/Mission/mission.txt share/ridgeflip/Font/DejaVuSans.ttf \
         share/ridgeflip/Font/DejaVuSans-Bold.ttf share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/ridgeflip.6; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for px in 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${px}x$px/apps/$id.png" ] || fail "no ${px}px icon"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# From an unrelated folder, with a home of its own: the installed data, not the source tree's.
mkdir "$prefix/home"
cd "$prefix/home"
out=$(HOME="$prefix/home" $run "$prefix/bin/ridgeflip" --headless --level 0-1 --autoplay --max-time 3 --report json) \
  || fail "installed binary: $out"
echo "$out" | grep -q '"level":"0-1"' || fail "no report: $out"
# The start page's "show me how": the level's stored solution, installed and riding this build.
solution="$prefix/share/ridgeflip/Solutions/motor0_1.inputs"
[ -f "$solution" ] || fail "the stored solutions were not installed"
if out=$(HOME="$prefix/home" $run "$prefix/bin/ridgeflip" --headless --level 0-1 --inputs "$solution" --report json 2>&1); then
  echo "$out" | grep -q '"finished":true' || fail "the installed solution does not finish: $out"
else
  # Tracks are recorded on x86-64: another CPU's build reads the installed one and refuses it by name.
  echo "$out" | grep -q "motor0_1.inputs: recorded on CPU x86_64" || fail "installed solution: $out"
fi
rm "$prefix/share/ridgeflip/Scene/DecomposeScene/txt/motor0_1.txt"
if HOME="$prefix/home" $run "$prefix/bin/ridgeflip" --headless --level 0-1 --autoplay --max-time 3 > /dev/null 2>&1; then
  fail "the installed binary still found a level removed from its installed data"
fi
[ ! -e "$prefix/home/.local/share/ridgeflip" ] || fail "a simulated race wrote into the default save"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop file"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo"
warnings=$(groff -man -ww -z "$prefix/share/man/man6/ridgeflip.6" 2>&1)
[ -z "$warnings" ] || fail "man page: $warnings"
echo "install ok"
