#!/bin/sh
# Plays in a window when a display is there; otherwise runs the headless demo.
build=${1:-build}
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "$build/mirthwick"
fi
echo "No display found: running the headless demo instead."
exec "$build/mirthwick" --demo --screenshots out/demo --trace out/demo/trace.jsonl
