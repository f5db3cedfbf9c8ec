#!/usr/bin/env bash
# Kills headless races with SIGKILL at random moments, on one settings store,
# and checks after each run that the store is intact and that no completed
# write was lost.
#   tools/kill_test.sh [kills] [seed]      (default 100 kills, seed 1)
#
# After every run, killed or not, the store is read read-only (python3's
# sqlite3, the files left as the kill left them) and checked:
#  - integrity: PRAGMA integrity_check is "ok", the file carries the game's
#    application_id, and the game never moved it aside (.unusable);
#  - no lost write: a run that printed its report had ended its race and closed
#    its store, so its stage choice (the race number moved on, the stage
#    flagged, the count of races up by one) and its race's points (the six
#    keys of its race number hold what the report read, the running total
#    grew by the player's points) must all be in the file;
#  - whole batches: a killed run leaves each batch all there or not at all:
#    the stage choice, the six points with the total, a championship reset.
#    The stage is chosen on the circuit selection screen and the race number
#    advanced by the pre-race screen after it: a kill between the two leaves
#    the stage chosen and its number not yet taken, as a player leaving then
#    would.
#
# Each run races a stage still open in the store. When a kill between the
# two screens has left no stage open (all chosen, the last race number not
# reached), the championship is reset in the file, as the data-reset alert
# would, and the runs go on.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
seed=${2:-1}
binary=${RALLYCROSS:-build/rallycross}
[ -x "$binary" ] || { echo "kill_test: no $binary (build first)" >&2; exit 2; }

python3 - "$kills" "$seed" "$binary" <<'PY'
import json, os, random, shutil, signal, sqlite3, subprocess, sys, tempfile, time

kills_wanted, seed, binary = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
rng = random.Random(seed)
work = tempfile.mkdtemp(prefix="rc_kill_")
store = os.path.join(work, "settings.db")
INT_MAX = 2**31 - 1
POINTS = [10, 6, 4, 2, 1, 0]

def read_store():
    """(problem or None, rows) of the store as the last run left it."""
    if not os.path.exists(store):
        return None, {}
    try:
        c = sqlite3.connect(f"file:{store}?mode=ro", uri=True)
        check = c.execute("PRAGMA integrity_check").fetchone()[0]
        app = c.execute("PRAGMA application_id").fetchone()[0]
        rows = dict(c.execute("SELECT key, value FROM settings"))
        c.close()
    except sqlite3.Error as e:
        return f"cannot read it: {e}", {}
    if check != "ok":
        return f"integrity_check: {check}", rows
    if app != 0x52435354:
        return f"application_id {app:#x}", rows
    return None, rows

def points(rows, race):
    return [rows.get(f"PUNTUACION_PLAYER_{p}_CIRCUITO_{race}") for p in range(6)]

def expected_race(before):
    n = before.get("NumeroCarreraActual", -1)
    return 0 if before.get("NumeroCarreraActual", 0) > 16 else n + 1

def check_completed(before, after, report, stage):
    """Why a completed run's writes are not all in the file, or None."""
    race = expected_race(before)
    want_count = min(before.get("CarrerasDisputadas", 0) + 1, INT_MAX)
    if after.get("NumeroCarreraActual") != race:
        return f"race number {after.get('NumeroCarreraActual')}, expected {race}"
    if after.get("CarrerasDisputadas") != want_count:
        return f"CarrerasDisputadas {after.get('CarrerasDisputadas')}, expected {want_count}"
    if after.get(f"CarreraCircuito_{stage}_Disputada") != 1:
        return f"stage {stage} not flagged"
    got = [-1 if v is None else v for v in points(after, race)]
    if got != report["race"]["points"]:
        return f"points {got}, report {report['race']['points']}"
    total = before.get("PuntosTotalesGlobales", 0) + max(got[0], 0)
    if got[0] >= 0 and after.get("PuntosTotalesGlobales") != min(total, INT_MAX):
        return f"PuntosTotalesGlobales {after.get('PuntosTotalesGlobales')}, expected {total}"
    return None

def check_killed(before, after, stage):
    """Why a killed run left a batch torn, or None."""
    dc = after.get("CarrerasDisputadas", 0) - before.get("CarrerasDisputadas", 0)
    n = after.get("NumeroCarreraActual", -1)
    reset = before.get("NumeroCarreraActual", 0) > 16
    if dc not in (0, 1):
        return f"CarrerasDisputadas moved by {dc}"
    if dc == 1 and after.get(f"CarreraCircuito_{stage}_Disputada") != 1:
        return "stage choice torn"
    not_yet = -1 if reset else before.get("NumeroCarreraActual", -1)
    if dc == 1 and n not in (expected_race(before), not_yet):
        return f"race number {n} after the stage choice"
    if dc == 0 and n != before.get("NumeroCarreraActual", -1) and not (reset and n == -1):
        return f"race number moved to {n} without the count"
    if reset and (n == -1 or dc == 1):
        left = [k for k, v in after.items() if v != 0 and (k.startswith("PUNTUACION_PLAYER_") and
                not k.endswith(f"_CIRCUITO_{n}") or k.startswith("CarreraCircuito_") and k != f"CarreraCircuito_{stage}_Disputada")]
        if left:
            return f"championship reset torn: {left[:3]}"
    old, new = points(before, n), points(after, n)
    if reset and 0 <= n <= 17 and n != before.get("NumeroCarreraActual"):
        old = [0] * 6  # the reset came first, whole (checked above)
    if old != new and sorted(v for v in new if v is not None) != sorted(POINTS):
        return f"points of race {n} torn: {new}"
    dt = after.get("PuntosTotalesGlobales", 0) - before.get("PuntosTotalesGlobales", 0)
    if dt != 0 and (old == new or dt != new[0]):
        return f"total moved by {dt} without its race's points"
    if dt == 0 and old != new and new[0] not in (0, None):
        return "points stored without the total"
    return None

def open_stages(rows):
    if rows.get("NumeroCarreraActual", 0) > 16:
        return list(range(18))  # the circuit selection restarts the championship first
    return [c for c in range(18) if rows.get(f"CarreraCircuito_{c}_Disputada", 0) != 1]

def reset_championship():
    """What the data-reset alert does: race number -1, stages open, points 0."""
    c = sqlite3.connect(store)
    with c:
        c.execute("UPDATE settings SET value = 0 WHERE key LIKE 'CarreraCircuito_%_Disputada' "
                  "OR key LIKE 'PUNTUACION_PLAYER_%'")
        c.execute("INSERT OR REPLACE INTO settings(key, type, value) VALUES ('NumeroCarreraActual', 0, -1)")
    c.close()

kills = completed = corrupt = lost = torn = failed = resets = 0
duration = None
started = time.time()
problem, rows = read_store()
while kills < kills_wanted:
    if not open_stages(rows):
        reset_championship()
        resets += 1
        problem, rows = read_store()
    stage, race_seed = rng.choice(open_stages(rows)), rng.randrange(1 << 30)
    cmd = [binary, "--headless", "--stage", str(stage), "--car", "0", "--seed", str(race_seed), "--autopilot",
           "--store", store, "--report"]
    before = rows
    t0 = time.time()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if duration is not None:
        time.sleep(rng.uniform(0, duration * 1.25))
    killed = False
    if duration is not None and p.poll() is None:
        p.send_signal(signal.SIGKILL)
        killed = True
    out, err = p.communicate()
    if not killed and p.returncode == 0:
        # How long a whole run takes here, lately (a loaded machine slows it).
        took = time.time() - t0
        duration = took if duration is None else 0.8 * duration + 0.2 * took
    problem, rows = read_store()
    moved = [f for f in os.listdir(work) if ".unusable" in f]
    if problem or moved:
        corrupt += 1
        print(f"corrupt store after {'a kill' if killed else 'a race'} (stage {stage}, seed {race_seed}): "
              f"{problem or moved}", file=sys.stderr)
        break
    lines = out.decode(errors="replace").strip().splitlines()
    report = None
    if lines:
        try:
            report = json.loads(lines[-1])
        except ValueError:
            report = None
    if report is not None:
        completed += 1
        why = check_completed(before, rows, report, stage)
        if why:
            lost += 1
            print(f"lost write (stage {stage}, seed {race_seed}): {why}", file=sys.stderr)
    elif killed:
        kills += 1
        why = check_killed(before, rows, stage)
        if why:
            torn += 1
            print(f"torn batch (stage {stage}, seed {race_seed}): {why}", file=sys.stderr)
        if kills % 100 == 0:
            print(f"kill test: {kills} kills, {completed} completed races so far", file=sys.stderr)
    else:
        failed += 1
        print(f"run failed with {p.returncode} (stage {stage}, seed {race_seed}): {err.decode()[-400:]}",
              file=sys.stderr)
        if failed > 3:
            break

print(f"kill test: {kills} kills, {completed} completed races, {corrupt} corrupt stores, {lost} lost writes, "
      f"{torn} torn batches, {failed} failed runs, {resets} championships reset by hand ({time.time() - started:.0f} s; races "
      f"{rows.get('CarrerasDisputadas', 0)} chosen)")
if corrupt or lost or torn or failed:
    print(f"kill test: the store is kept in {work}", file=sys.stderr)
    sys.exit(1)
shutil.rmtree(work)
PY
