#!/usr/bin/env bash
# Builds the game and runs it. Extra arguments go to the game, e.g.
#   scripts/play.sh --headless --frames 600
#   scripts/play.sh --stage 4 --car 0 --autopilot
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target rallycross
# The whole game in a window, from its first scene; with no display, the
# whole championship headless through the menus, the harness at the wheel.
if [ $# -eq 0 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "play: no display; playing a whole championship headless through the menus, the autopilot racing" >&2
    set -- --headless --championship --seed 7
  fi
fi
exec ./build/rallycross "$@"
