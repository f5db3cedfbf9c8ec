#!/usr/bin/env bash
# Whole-process figures of one headless race: wall time from process start to
# the race's first frame, simulated seconds per wall second, and peak memory.
#   bench/race_process.sh [stage] [runs]
# Shared machines vary from run to run; with several runs the best and the
# median are printed too.
set -euo pipefail
cd "$(dirname "$0")/.."
stage=${1:-0}
runs=${2:-1}
results=$(mktemp /tmp/race_process_XXXX.txt)
for ((i = 0; i < runs; ++i)); do
  store=$(mktemp -u /tmp/race_process_XXXX.db)
  out=$( { /usr/bin/time -f 'peak_rss_kb=%M' ./build/rallycross --headless --stage "$stage" --car 0 --seed 7 \
            --autopilot --store "$store" --report 2>/tmp/race_process.err; } 2>&1 )
  rm -f "$store"*
  report=$(printf '%s\n' "$out" | grep '^{' | tail -1)
  python3 - "$report" "$(grep -o 'peak_rss_kb=[0-9]*' /tmp/race_process.err || true)" <<'PY' | tee -a "$results"
import json, sys
r = json.loads(sys.argv[1]); rss = sys.argv[2].split('=')[-1] if sys.argv[2] else '0'
print(f"stage scene {r['scene']}: start to race {r['start_seconds']*1000:.1f} ms, "
      f"{r['sim_seconds']/r['wall_seconds']:.0f} simulated s per wall s, peak memory {int(rss)/1024:.1f} MB")
PY
done
if ((runs > 1)); then
  python3 - "$results" <<'PY'
import re, statistics, sys
rates = [int(m) for m in re.findall(r'(\d+) simulated s per wall s', open(sys.argv[1]).read())]
mem = [float(m) for m in re.findall(r'peak memory ([\d.]+) MB', open(sys.argv[1]).read())]
print(f"{len(rates)} runs: best {max(rates)}, median {statistics.median(rates):.0f} simulated s per wall s; "
      f"peak memory at most {max(mem):.1f} MB")
PY
fi
rm -f "$results"
