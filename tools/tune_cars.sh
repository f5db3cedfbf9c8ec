#!/usr/bin/env bash
# Test-drives every car and prints the figures as a table (the tuning view).
# One car after the other: parallel runs interleaved their lines.
#   tools/tune_cars.sh [surface]
cd "$(dirname "$0")/.."
surface=${1:-Tierra}
printf "car  0-100 s  v15 km/h  gear  brake m  lat g  circle km/h\n"
for c in $(seq 0 13); do
  ./build/rallycross --headless --test-drive "$c" --surface "$surface" --report 2>/dev/null | tail -1 |
    python3 -c '
import json, sys
r = json.load(sys.stdin)
f = lambda v: "-" if v is None else "%.2f" % v
print("%3d  %7s  %8.0f  %4d  %7s  %5.2f  %6.0f" % (r["car"], f(r["zero_to_100_s"]), r["speed_after_15s_kmh"],
      r["top_gear"], f(r["braking_100_0_m"]), r["lateral_g"], r["circle_speed_kmh"]))'
done
