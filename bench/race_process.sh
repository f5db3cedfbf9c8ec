#!/usr/bin/env bash
# Whole-process figures of one headless race: wall time from process start to
# the race's first frame, simulated seconds per wall second, and peak memory.
#   bench/race_process.sh [stage]
set -euo pipefail
cd "$(dirname "$0")/.."
stage=${1:-0}
store=$(mktemp -u /tmp/race_process_XXXX.db)
out=$( { /usr/bin/time -f 'peak_rss_kb=%M' ./build/rallycross --headless --stage "$stage" --car 0 --seed 7 \
          --autopilot --store "$store" --report 2>/tmp/race_process.err; } 2>&1 )
rm -f "$store"*
report=$(printf '%s\n' "$out" | grep '^{' | tail -1)
python3 - "$report" "$(grep -o 'peak_rss_kb=[0-9]*' /tmp/race_process.err || true)" <<'PY'
import json, sys
r = json.loads(sys.argv[1]); rss = sys.argv[2].split('=')[-1] if sys.argv[2] else '?'
print(f"stage scene {r['scene']}: start to race {r['start_seconds']*1000:.1f} ms, "
      f"{r['sim_seconds']/r['wall_seconds']:.0f} simulated s per wall s, peak memory {int(rss)/1024:.1f} MB")
PY
