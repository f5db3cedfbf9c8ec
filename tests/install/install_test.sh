#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs a race from there, away
# from the source and build trees: the game must find its content and its
# runtime library from its own place.
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
icon=$prefix/share/icons/hicolor/128x128/apps/rallycross.png
for f in bin/rallycross lib/rallycross/librc_platform.so lib/rallycross/librallycross_video.so \
         share/rallycross/content/cars/cars.json share/rallycross/content/tracks/circuito_rallycross_0.json \
         share/applications/rallycross.desktop share/icons/hicolor/128x128/apps/rallycross.png; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
desktop=$prefix/share/applications/rallycross.desktop
for line in 'Exec=rallycross' 'Icon=rallycross' 'Categories=Game;'; do
  grep -qx "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done
grep -q '^Name=.' "$desktop" || fail "the desktop entry has no Name"
# A real PNG (its signature) of 128x128 (the header's width and height).
[ "$(od -An -N8 -tx1 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the icon is not a PNG"
[ "$(od -An -j16 -N8 -tx1 "$icon" | tr -d ' \n')" = 0000008000000080 ] || fail "the icon is not 128x128"
# Only the data read at run time goes in, no sources.
if find "$prefix/share/rallycross" -name '*.cpp' -o -name '*.h' | grep -q .; then fail "sources were installed"; fi

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
out=$(env -u RALLYCROSS_CONTENT -u RALLYCROSS_VIDEO_MODULE "$prefix/bin/rallycross" --headless --stage 0 --car 0 --seed 7 \
      --autopilot --store "$tmp/s.db" --report) || fail "the installed game exited with $?"
report=$(printf '%s\n' "$out" | tail -n 1)
printf '%s\n' "$report" | grep -q '"final_scene":"ESCENA_INTERMEDIA_INTERSTICIAL"' || fail "the race did not finish: $report"

# In a window it loads its video module from lib/rallycross (Xvfb when
# there is no screen; the window suite says so when there is none at all).
# In the sanitizer build the leak check would stop at the unloaded GL
# driver's leftovers, as in the window suite; its other checks stay on.
if command -v xvfb-run >/dev/null; then
  env -u RALLYCROSS_CONTENT -u RALLYCROSS_VIDEO_MODULE ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$prefix/bin/rallycross" --stage 0 --car 0 --store "$tmp/w.db" --screenshot-at 0.5 >"$tmp/window.log" 2>&1 \
    || fail "the installed game's window run failed: $(tail -n 5 "$tmp/window.log")"
  [ -s shot-0.5.png ] || fail "the installed game's window wrote no screenshot"
else
  echo "no xvfb-run: the installed game's window is not tried"
fi

# Without its content the installed game says where it looked and stops.
mv "$prefix/share/rallycross/content" "$prefix/share/rallycross/moved"
set +e
err=$(env -u RALLYCROSS_CONTENT "$prefix/bin/rallycross" --headless --stage 0 --store "$tmp/s2.db" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" = 1 ] || fail "without content the exit code was $code, not 1"
printf '%s\n' "$err" | grep -qF "$prefix/share/rallycross/content" || fail "the error does not name the install place: $err"
echo "installed game ran from $prefix"
