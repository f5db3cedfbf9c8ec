#!/usr/bin/env bash
# Instructions one headless race executes, per simulated second, counted by
# valgrind (slow: about a minute a race). Unlike wall time this does not vary
# from run to run or with the load of a shared machine, so it is the figure
# to compare two builds by.
#   bench/race_instructions.sh [stage]
set -euo pipefail
cd "$(dirname "$0")/.."
stage=${1:-0}
command -v valgrind >/dev/null || { echo "race_instructions: needs valgrind (apt-get install valgrind)" >&2; exit 2; }
out=$(mktemp /tmp/race_instructions_XXXX.out)
store=$(mktemp -u /tmp/race_instructions_XXXX.db)
report=$(valgrind --tool=callgrind --callgrind-out-file="$out" ./build/rallycross --headless --stage "$stage" --car 0 \
           --seed 7 --autopilot --store "$store" --report 2>/dev/null | grep '^{' | tail -1)
total=$(callgrind_annotate "$out" 2>/dev/null | grep 'PROGRAM TOTALS' | awk '{gsub(",", "", $1); print $1}')
rm -f "$out" "$store"*
python3 - "$report" "$total" <<'PY'
import json, sys
r = json.loads(sys.argv[1]); total = int(sys.argv[2])
print(f"stage scene {r['scene']}: {total / 1e9:.3f} G instructions for {r['sim_seconds']:.1f} simulated s, "
      f"{total / r['sim_seconds'] / 1e6:.2f} M per simulated s, final positions {r['race']['final_positions']}")
PY
