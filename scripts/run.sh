#!/usr/bin/env bash
# Starts the program: installs what is missing, builds the program alone (Release, no tests nor
# benchmarks) and opens the main window. A second run only checks that nothing changed.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/setup.sh"
build="$racine/build/release"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVANDIR_TESTS=OFF
fi
cmake --build "$build" -j "$(nproc)" --target kelvandir
exec "$build/src/app/kelvandir" "$@"
