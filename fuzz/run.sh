#!/usr/bin/env bash
# Runs one fuzz target for a while:
#   fuzz/run.sh TARGET SECONDS [libFuzzer options...]
# TARGET is track_loader, touch_script or car_loader. Builds build-fuzz/ with
# clang, libFuzzer, AddressSanitizer and UBSan; grows a working corpus in
# build-fuzz/corpus/TARGET/ from the seeds in fuzz/corpus/TARGET/. Exits 0 when
# the run found nothing; non-zero when it found a crash, a sanitizer report, a
# leak, a hang or runaway memory, with the input saved under
# build-fuzz/artifacts/TARGET/ (replay: build-fuzz/fuzz/fuzz_TARGET FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: fuzz/run.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
case "$target" in
  track_loader | car_loader) dict=fuzz/json.dict ;;
  touch_script) dict=fuzz/touch_script.dict ;;
  *) echo "fuzz/run.sh: unknown target '$target' (track_loader, touch_script, car_loader)" >&2; exit 2 ;;
esac

dir=build-fuzz
mkdir -p "$dir"
# Several runs may start at once: one of them configures and builds at a time.
(
  flock 9
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRC_FUZZ=ON -DRC_SANITIZE=ON -DRC_BUILD_TESTS=OFF -DRC_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
  cmake --build "$dir" -j 6 --target "fuzz_$target"
) 9>"$dir/.build.lock"

corpus="$dir/corpus/$target"
artifacts="$dir/artifacts/$target/"
mkdir -p "$corpus" "$artifacts" "$dir/logs"
log="$dir/logs/$target.log"
echo "fuzz/run.sh: $target for $seconds s, log in $log"
status=0
"$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -dict="$dict" -artifact_prefix="$artifacts" -print_final_stats=1 "$@" \
  "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
grep -E '^(stat::|Done |==[0-9]+==|SUMMARY|artifact_prefix|INFO: a crash|.*Test unit written)' "$log" | tail -n 20 || true
if [ "$status" -ne 0 ]; then
  echo "fuzz/run.sh: $target FOUND A FAULT (exit $status); see $log and $artifacts" >&2
  tail -n 60 "$log" >&2
fi
exit "$status"
