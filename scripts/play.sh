#!/usr/bin/env bash
# Builds the game and runs it. Extra arguments go to the game, e.g.
#   scripts/play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target rallycross
# Until the window exists: a whole race of stage 0, the harness at the wheel.
if [ $# -eq 0 ]; then set -- --headless --stage 0 --car 13 --seed 7 --autopilot --report; fi
exec ./build/rallycross "$@"
