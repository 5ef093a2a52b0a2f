#!/usr/bin/env bash
# Builds HELIOTAB and the bench tools in build/bench and writes bench/RESULTS.md, or the file
# given. Needs: cmake, ninja-build, g++ and gcc, libncurses-dev, python3-pyte, faketime and
# util-linux (taskset); valgrind for the instructions per page turn (without it that section
# says "not measured"); and, for the year beside a peer, node and npm (astronomy-engine is
# installed into build/bench/reference; without them that line says "not measured").
# Exits non-zero only when something could not be built or measured.
set -euo pipefail
cd "$(dirname "$0")/.."
output="${1:-bench/RESULTS.md}"
mkdir -p "$(dirname "$output")"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELIOTAB_BENCH=ON \
  -DHELIOTAB_BUILD_TESTS=OFF >/dev/null
# Only what the figures below need; the table program where this tree has it.
targets=(heliotab screen_bytes fair_floor sun_accuracy year_rows model_accuracy)
if cmake --build build/bench --target help | grep -q '^heliotab-table:'; then
  targets+=(heliotab-table)
fi
if cmake --build build/bench --target help | grep -q '^zone_accuracy:'; then
  targets+=(zone_accuracy)
fi
cmake --build build/bench --target "${targets[@]}" >/dev/null
table="$(find build/bench -name heliotab-table -type f -perm -u+x -print -quit)"
/usr/bin/python3 bench/measure.py build/bench/src/heliotab build/bench/bench/screen_bytes \
  "$output" ${table:+"$table"}
# The table command's year beside the plain C loop that writes the same rows.
if [[ -n "$table" ]]; then
  { printf '\n'; /usr/bin/python3 bench/measure.py --table-loop "$table" build/bench/bench/year_rows; } \
    >>"$output"
fi
# The gazetteer's size and a lookup's time.
if [[ -n "$table" ]]; then
  { printf '\n'; /usr/bin/python3 bench/measure.py --places "$table"; } >>"$output"
fi
# How far the program's sun is from a published modern low-precision solar position.
{
  printf '\n## How exact is it?\n\n'
  build/bench/bench/accuracy/sun_accuracy
} >>"$output"
# Both models of the table against the independent reference the tests read and the bench's
# denser one, and a year of the modern sun timed beside astronomy-engine doing the same work.
{
  build/bench/bench/accuracy/model_accuracy tests/almanac/fixtures/reference_sun.tsv \
    bench/accuracy/reference_dense.tsv
  /usr/bin/python3 bench/reference/year_beside_peer.py "${table:--}" build/bench/reference
} >>"$output"
# The zone from the coordinates: the grid against geo-tz's boundary polygons on held-out points
# near GeoNames places (npm, installed into build/bench/zones once).
bench/zones/zone_bench.sh build/bench >>"$output"
