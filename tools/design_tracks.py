#!/usr/bin/env python3
"""Lays out the circuits and writes content/tracks/*.json.

Each track is drawn as a turtle path of straights and arcs (turning right is
positive); the path is closed by spreading its small closing error along the
lap. Braking points go before every corner tighter than 55 m radius, and a
track-limit volume sits inside the tightest corner. Run it again after
changing a layout; the game reads only the JSON it writes.
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "tracks")

# (kind, value...) commands: ("S", length) straight, ("A", radius, degrees)
# arc (positive right), ("C", length, height) a straight with a crest.
TRACKS = {
    0: dict(name="valle", ground="BaseTierra", cmds=[
        ("S", 140), ("A", 40, 90), ("S", 90), ("A", 70, 60), ("A", 60, -50), ("C", 90, 2.0),
        ("A", 24, 140), ("S", 110), ("A", 45, 80), ("S", 60), ("A", 55, 80)],
        surfaces=[(0, 0.38, "Asfalto"), (0.38, 1.0, "Tierra")]),
    1: dict(name="cantera", ground="BaseTierra", scale=1.5, cmds=[
        ("S", 180), ("A", 30, 110), ("S", 70), ("A", 90, -40), ("S", 50), ("A", 28, 150),
        ("C", 120, 2.5), ("A", 80, 45), ("A", 35, 95)],
        surfaces=[(0, 0.25, "Asfalto"), (0.25, 0.7, "Tierra"), (0.7, 1.0, "Asfalto")]),
    2: dict(name="pinar", ground="BaseTierra", cmds=[
        ("S", 120), ("A", 60, 70), ("A", 60, -70), ("S", 80), ("A", 26, 160), ("S", 140),
        ("A", 100, 40), ("C", 70, 1.8), ("A", 32, 120), ("S", 60), ("A", 50, 40)],
        surfaces=[(0, 0.5, "Tierra"), (0.5, 0.8, "Asfalto"), (0.8, 1.0, "Tierra")]),
    3: dict(name="rio", ground="BaseTierra", cmds=[
        ("S", 200), ("A", 45, 100), ("S", 60), ("A", 120, 50), ("S", 90), ("A", 25, 170),
        ("S", 100), ("A", 70, -60), ("C", 80, 2.2), ("A", 40, 100)],
        surfaces=[(0, 0.3, "Asfalto"), (0.3, 1.0, "Tierra")]),
    4: dict(name="meseta", ground="BaseTierra", cmds=[
        ("S", 160), ("A", 80, 80), ("S", 120), ("A", 30, 100), ("A", 60, -45), ("S", 70),
        ("A", 35, 125), ("C", 150, 3.0), ("A", 50, 100)],
        surfaces=[(0, 0.45, "Tierra"), (0.45, 0.65, "Asfalto"), (0.65, 1.0, "Tierra")]),
    5: dict(name="puerto", ground="BaseTierra", cmds=[
        ("S", 220), ("A", 35, 90), ("S", 80), ("A", 90, 45), ("A", 50, -45), ("S", 90),
        ("A", 30, 135), ("S", 130), ("A", 70, 90), ("S", 40), ("A", 45, 45)],
        surfaces=[(0, 1.0, "Asfalto")]),
    6: dict(name="autodromo", ground="BaseTierra", scale=1.35, cmds=[
        ("S", 250), ("A", 60, 100), ("S", 100), ("A", 28, -70), ("A", 40, 130), ("S", 150),
        ("A", 90, 60), ("C", 120, 1.5), ("A", 45, 140)],
        surfaces=[(0, 1.0, "Asfalto")]),
    7: dict(name="glaciar", ground="BaseNieve", cmds=[
        ("S", 150), ("A", 55, 90), ("S", 100), ("A", 30, 120), ("S", 70), ("A", 80, -60),
        ("C", 100, 2.0), ("A", 45, 120), ("S", 50), ("A", 60, 90)],
        surfaces=[(0, 1.0, "Nieve")]),
    8: dict(name="fiordo", ground="BaseNieve", cmds=[
        ("S", 190), ("A", 40, 80), ("A", 100, 30), ("S", 90), ("A", 26, 150), ("S", 110),
        ("A", 65, -50), ("S", 60), ("A", 40, 150)],
        surfaces=[(0, 0.6, "Nieve"), (0.6, 0.75, "Asfalto"), (0.75, 1.0, "Nieve")]),
}

# Circuits raced in the rain (the snow ones are "nieve", the rest "seco").
RAINY = {"CIRCUITO_RALLYCROSS_2_1", "CIRCUITO_RALLYCROSS_3", "CIRCUITO_RALLYCROSS_5_1"}


def close_loop(cmds):
    """Turns the last arc so the lap turns 360 degrees, then stretches or
    shortens the straights (least change) so the lap ends where it began."""
    cmds = list(cmds)
    total_turn = sum(c[2] for c in cmds if c[0] == "A")
    last = [i for i, c in enumerate(cmds) if c[0] == "A"][-1]
    kind, r, deg = cmds[last]
    cmds[last] = (kind, r, deg + 360.0 - total_turn)
    _, _, _, err = turtle(cmds)
    heading, dirs, idx = 0.0, [], []
    for i, c in enumerate(cmds):
        if c[0] == "A":
            heading += c[2]
        else:
            dirs.append((math.sin(math.radians(heading)), math.cos(math.radians(heading))))
            idx.append(i)
    # dL = -D^T (D D^T)^-1 err, D the 2 x n matrix of straight directions.
    a = sum(d[0] * d[0] for d in dirs); b = sum(d[0] * d[1] for d in dirs); c = sum(d[1] * d[1] for d in dirs)
    det = a * c - b * b
    ix, iz = (c * err[0] - b * err[1]) / det, (-b * err[0] + a * err[1]) / det
    for d, i in zip(dirs, idx):
        dl = -(d[0] * ix + d[1] * iz)
        cmd = cmds[i]
        cmds[i] = (cmd[0], cmd[1] + dl) + tuple(cmd[2:])
    return cmds


def turtle(cmds):
    """Points every ~5 m, and the remaining closing error."""
    x = z = y = 0.0
    heading = 0.0  # degrees, 0 = +z, positive toward +x
    pts = [(x, z, 0.0)]
    corners = []  # (distance at entry, radius, degrees)
    dist = 0.0
    for c in cmds:
        if c[0] in ("S", "C"):
            length = c[1]
            n = max(1, int(length / 5))
            for k in range(n):
                step = length / n
                x += step * math.sin(math.radians(heading))
                z += step * math.cos(math.radians(heading))
                dist += step
                h = 0.0
                if c[0] == "C":
                    f = (k + 1) / n
                    h = c[2] * math.sin(math.pi * f)
                pts.append((x, z, h))
        else:
            _, r, deg = c
            corners.append((dist, r, deg))
            arc = abs(math.radians(deg)) * r
            n = max(2, int(arc / 5))
            for k in range(n):
                heading += deg / n
                step = arc / n
                x += step * math.sin(math.radians(heading))
                z += step * math.cos(math.radians(heading))
                dist += step
                pts.append((x, z, 0.0))
    # Spread the closing error along the lap.
    ex, ez = pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1]
    n = len(pts) - 1
    closed = [(p[0] - ex * i / n, p[1] - ez * i / n, p[2]) for i, p in enumerate(pts[:-1])]
    return closed, corners, dist, (ex, ez)


def reverse_distance(d, length):
    return (length - d) % length


def min_separation(pts):
    """Smallest distance between two parts of the lap more than 80 m apart
    along it: the track must not run into itself."""
    n = len(pts)
    best = 1e9
    for i in range(0, n, 2):
        for j in range(i + 16, n, 2):
            if n - (j - i) < 16:
                continue
            d = math.hypot(pts[i][0] - pts[j][0], pts[i][1] - pts[j][1])
            best = min(best, d)
    return best


def scaled(cmds, k):
    return [(c[0], c[1] * k) + tuple(c[2:]) for c in cmds]


def write(scene, data, reverse):
    cmds = close_loop(scaled(data["cmds"], data.get("scale", 1.3)))
    short = [round(c[1]) for c in cmds if c[0] in ("S", "C") and c[1] < 30]
    pts, corners, length, err = turtle(cmds)
    # Control points every ~20 m are plenty for the smooth centre line.
    stride = 4
    control = [[round(p[0], 2), round(p[1], 2)] + ([round(p[2], 2)] if p[2] else []) for p in pts[::stride]]
    surfaces = []
    for a, b, s in data["surfaces"]:
        fa, fb = a * length, b * length
        if reverse:
            fa, fb = length - b * length, length - a * length
        surfaces.append({"from": round(fa, 1), "to": round(fb, 1), "surface": s})
    surfaces.sort(key=lambda s: s["from"])
    braking, tightest = [], None
    for d, r, deg in corners:
        if abs(deg) < 25:
            continue
        entry = d if not reverse else reverse_distance(d + abs(math.radians(deg)) * r, length)
        if r < 110:
            braking.append(round((entry - 25) % length, 1))
        if tightest is None or r < tightest[1]:
            side = 1 if deg > 0 else -1
            if reverse:
                side = -side
            mid = entry + abs(math.radians(deg)) * r * 0.5
            tightest = (mid % length, r, side)
    limits = []
    if tightest:
        limits.append({"at": round(tightest[0], 1), "length": 16, "side": tightest[2]})
    doc = {
        "scene": scene,
        "ground": data["ground"],
        "width": 16,
        "reverse": reverse,
        "weather": "nieve" if data["ground"] == "BaseNieve" else "lluvia" if scene in RAINY else "seco",
        "points": control,
        "stretches": surfaces,
        "braking_points": sorted(braking),
        "limits": limits,
    }
    path = os.path.join(OUT, f"{scene.lower()}.json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(f"{scene}: {length:.0f} m, closing error {math.hypot(*err):.1f} m, {len(braking)} braking points, "
          f"closest approach {min_separation(pts):.0f} m, short straights {short}")


def main():
    for i, data in TRACKS.items():
        write(f"CIRCUITO_RALLYCROSS_{i}", data, reverse=False)
        write(f"CIRCUITO_RALLYCROSS_{i}_1", data, reverse=True)


if __name__ == "__main__":
    main()
