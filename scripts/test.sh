#!/usr/bin/env bash
# The test command: installs what is missing, builds (Debug, sanitizers) and runs every test.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/setup.sh"
build="$racine/build/debug"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVANDIR_SANITIZERS=ON
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
