#!/usr/bin/env bash
# Figures of the race in a real window under Xvfb at 1280x720, stage 0, six
# cars, the autopilot driving: our time per frame until the swap (scripts,
# physics, the draw list and the GL calls; median), draw calls per frame,
# process start to the race's first frame, peak memory; the headless race
# beside it.
#   bench/window_frame.sh [frames]    (at least 1000 for the median)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-1200}
store=$(mktemp -u /tmp/window_frame_XXXX.db)
err=$(mktemp /tmp/window_frame_XXXX.err)
out=$(xvfb-run -a -s "-screen 0 1280x720x24" ./build/rallycross --stage 0 --car 13 --seed 7 --autopilot \
        --frames "$frames" --screen 1280x720 --store "$store" --report 2>"$err")
rm -f "$store"* "$err"
report=$(printf '%s\n' "$out" | grep '^{' | tail -1)
python3 - "$report" <<'PY'
import json, sys
r = json.loads(sys.argv[1])
print(f"window, stage 0, {r['frames']} frames: our time per frame {r['frame_ms_median']:.2f} ms (median; "
      f"drawing {r['render_ms_median']:.2f} ms of it; this thread's CPU time for the whole frame, swap included, "
      f"{r['frame_cpu_ms_median']:.2f} ms), "
      f"draw calls {r['draw_calls_median']:.0f} per frame (median, at most {r['draw_calls_max']}), "
      f"start to first race frame {r['start_seconds']*1000:.0f} ms, peak memory {r['peak_rss_mb']:.1f} MB")
PY
echo "headless, for comparison:"
bash bench/race_process.sh 0 1
