#!/usr/bin/env bash
# Plays a whole championship headless through the menus on a fresh store:
# privacy notice, language, name entry, then 18 stages chosen on the circuit
# selection screen, raced by the autopilot, each followed through the
# hand-over scene and the stage result; the standings and the trophies; the
# visit of the circuit selection that restarts the championship. Prints the
# store's championship keys and what the rules give, and fails when they differ.
#   tools/play_championship.sh [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-7}
binary=${RALLYCROSS:-build/rallycross}
[ -x "$binary" ] || { echo "play_championship: no $binary (build first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
set +e
"$binary" --headless --championship --seed "$seed" --store "$work/s.db" --report >"$work/out" 2>"$work/err"
code=$?
set -e
end=$(date +%s.%N)
python3 - "$work/out" "$work/s.db" "$start" "$end" <<'PY'
import json, sqlite3, sys
report = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
rows = dict(sqlite3.connect(f"file:{sys.argv[2]}?mode=ro", uri=True).execute("SELECT key, value FROM settings"))
print(f"championship of {len(report['races'])} races in {float(sys.argv[4]) - float(sys.argv[3]):.1f} s "
      f"({report['sim_seconds']:.0f} s of game, {report['scenes']} scene loads)")
print("race stage pos  EXP earned/rules")
for r in report["races"]:
    print(f"{r['race_number']:4} {r['stage']:5} {r['position']:3}  {r['exp_earned']:6} / {r['exp_expected']}")
print("points per pilot slot and race number (as stored before the restart):")
for slot, pts in report["points"].items():
    print(f"  {slot}: {' '.join(f'{p:2}' for p in pts)}  total {sum(pts)}")
print(f"championship {'won' if report['won'] else 'lost'} by the points: player {report['totals'][0]}, "
      f"best opponent {max(report['totals'][1:])}")
print(f"EXP {report['EXP']} (the stage results give {report['EXP_expected']}), "
      f"CampeonatosGanados {report['CampeonatosGanados']}, CarrerasDisputadas {report['CarrerasDisputadas']}, "
      f"NombrePiloto {report['NombrePiloto']!r}")
print(f"store now: NumeroCarreraActual {rows.get('NumeroCarreraActual')}, "
      f"disputed stages {sum(rows.get(f'CarreraCircuito_{c}_Disputada', 0) for c in range(18))}, "
      f"restarted {report['restarted']}, caught script failures {report['caught_failures']}")
for p in report["problems"]:
    print("PROBLEM:", p)
if report["error"]:
    print("ERROR:", report["error"])
PY
[ "$code" -eq 0 ] || { tail -5 "$work/err" >&2; echo "play_championship: the run failed with code $code" >&2; }
exit "$code"
