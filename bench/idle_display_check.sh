#!/bin/sh
# The idle bench's variant on an X display, both ways (a ctest of bench/CMakeLists.txt):
#   idle_display_check.sh BENCH display     on a private virtual display (xvfb-run of the xvfb
#                                           package, with xauth: scripts/install-deps installs both)
#                                           the variant is listed, runs its child on the display and
#                                           reports its figures; skipped (77) where either is missing
#   idle_display_check.sh BENCH nodisplay   without a display the variant is left out and the
#                                           offscreen ones stay
set -u
bench=$1
mode=$2
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT

if [ "$mode" = nodisplay ]; then
  env -u DISPLAY QT_QPA_PLATFORM=offscreen "$bench" --benchmark_list_tests >"$out" || { cat "$out"; exit 1; }
  if grep -q '^BM_IdleDetailPageX11' "$out"; then echo "listed without a display:"; cat "$out"; exit 1; fi
  grep -q '^BM_IdleDetailPage/' "$out" || { echo "the offscreen variant is missing:"; cat "$out"; exit 1; }
  exit 0
fi

for tool in xvfb-run xauth; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
done
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" env QT_QPA_PLATFORM=offscreen "$bench" \
  --benchmark_filter='^BM_IdleDetailPageX11' --benchmark_format=json >"$out" || { cat "$out"; exit 1; }
grep -q '"name": "BM_IdleDetailPageX11' "$out" || { echo "the display variant did not run:"; cat "$out"; exit 1; }
if grep -q '"error_occurred": true' "$out"; then echo "the display variant failed:"; cat "$out"; exit 1; fi
grep -q '"resident_mb"' "$out" || { echo "no resident size from the display:"; cat "$out"; exit 1; }
exit 0
