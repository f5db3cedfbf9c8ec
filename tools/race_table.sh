#!/usr/bin/env bash
# Runs the race of every stage headless with the autopilot and prints how it
# went: finishing order, the player's and the opponents' times, speed.
#   tools/race_table.sh [car] [seed]
cd "$(dirname "$0")/.."
car=${1:-0}; seed=${2:-7}
dir=$(mktemp -d)
for s in $(seq 0 17); do
  ./build/rallycross --headless --stage "$s" --car "$car" --seed "$seed" --autopilot --store "$dir/$s.db" --report \
    > "$dir/$s.json" 2>/dev/null &
done
wait
python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
sim = wall = 0.0
for s in range(18):
    r = json.loads(open(f"{d}/{s}.json").read().strip().splitlines()[-1])
    x = r["race"]
    t = [round(c[-1]) if c else None for c in x["checkpoint_times"]]
    done = [t[i] for i in range(1, 6) if x["counters"][i] >= 9]
    sim += r["sim_seconds"]; wall += r["wall_seconds"]
    spread = f"{min(done)}..{max(done)}" if done else "-"
    print(f"{s:2d} {r['scene']:24s} finished={x['finished']!s:5} positions={x['final_positions']} "
          f"player={t[0]}s opponents={spread}s done={len(done)}/5 counters={x['counters']} "
          f"stop={r['longest_stop_s']:.1f}s")
print(f"simulated/wall (18 races in parallel, so per core lower): {sim / wall:.0f}")
PY
rm -rf "$dir"
