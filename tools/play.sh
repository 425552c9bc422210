#!/bin/sh
# Starts the game in a window, or explains how to run it headless when there is no display.
bin="$1"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open." >&2
  echo "Simulate a race without a window instead:" >&2
  echo "  $bin --headless --level 0-0 --autoplay --report json" >&2
  exit 1
fi
exec "$bin"
