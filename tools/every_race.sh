#!/usr/bin/env bash
# Races every stage with every car and several seeds, headless with the
# autopilot, and fails unless every race was finished (not disqualified,
# not abandoned, not out of time).
#   tools/every_race.sh            18 stages x 14 cars x seeds 1 7 42 (756 races)
#   tools/every_race.sh --short    18 stages x cars 0 and 13 x seed 7 (CI)
#   RC_SEEDS="2 3 5" tools/every_race.sh   other seeds
set -uo pipefail
cd "$(dirname "$0")/.."
cars=$(seq 0 13); seeds=${RC_SEEDS:-"1 7 42"}
if [ "${1:-}" = "--short" ]; then cars="0 13"; seeds="7"; fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for s in $(seq 0 17); do for c in $cars; do for n in $seeds; do echo "$s $c $n"; done; done; done |
  xargs -P "$(nproc)" -L 1 bash -c '
    ./build/rallycross --headless --stage "$0" --car "$1" --seed "$2" --autopilot --store "'"$dir"'/$0_$1_$2.db" \
      --report > "'"$dir"'/$0_$1_$2.json" 2>/dev/null; echo $? > "'"$dir"'/$0_$1_$2.rc"'
python3 - "$dir" <<'PY'
import glob, json, os, sys
d = sys.argv[1]
runs = bad = 0
for f in sorted(glob.glob(f"{d}/*.json")):
    runs += 1
    name = os.path.basename(f)[:-5]
    stage, car, seed = name.split("_")
    rc = open(f[:-5] + ".rc").read().strip()
    try:
        r = json.loads(open(f).read().strip().splitlines()[-1])
        x = r["race"]
        why = ("disqualified" if x["disqualified"] else "abandoned" if x["abandoned"]
               else "" if x["finished"] else "not finished in time")
    except Exception as e:  # no report: the run itself failed
        why = f"no report (exit {rc})"
    if why:
        bad += 1
        print(f"stage {stage} car {car} seed {seed}: {why}")
print(f"{runs - bad} finished, {bad} failed")
sys.exit(1 if bad or runs == 0 else 0)
PY
