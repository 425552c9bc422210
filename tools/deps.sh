#!/bin/sh
# Installs the Debian packages the build and tests need, and any named on its command line
# (make fuzz adds clang's). As root it installs what is missing; otherwise it prints the one
# apt-get line to run and fails.
set -e
PKGS="g++ lld cmake make pkg-config libsdl2-dev libbullet-dev libopenal-dev libepoxy-dev libglm-dev
libstb-dev libsqlite3-dev nlohmann-json3-dev libfast-float-dev fonts-dejavu-core fonts-dejavu-extra
libgl1-mesa-dri libegl1 libegl-mesa0 libegl-dev libgles-dev xvfb xauth
libgtest-dev libgmock-dev libbenchmark-dev python3 desktop-file-utils appstream groff-base librsvg2-bin $*"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages:$missing" >&2
  echo "Run: sudo apt-get install -y$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends $missing
