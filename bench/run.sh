#!/usr/bin/env bash
# Builds HELIOTAB and the bench tools in build/bench and writes bench/RESULTS.md.
# Needs: cmake, ninja-build, g++, libncurses-dev, python3, python3-pyte, time, faketime.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHELIOTAB_BENCH=ON \
  -DHELIOTAB_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench >/dev/null
/usr/bin/python3 bench/measure.py build/bench/src/heliotab build/bench/bench/screen_bytes \
  "${1:-bench/RESULTS.md}"
