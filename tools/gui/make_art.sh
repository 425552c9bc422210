#!/bin/sh
# Regenerates the committed interface art (assets/GUI) from its recipes (content/gui), and the
# pictures of the terrain bases from the terrain bases themselves.
#   tools/gui/make_art.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target rf_gui_raster
"$build/rf_gui_raster" "$root/content/gui" "$root/assets"
# The terrain-base pictures need OpenGL (Mesa's software renderer will do).
cmake --build "$build" --target rf_map_pictures
"$build/rf_map_pictures" "$root/assets"
