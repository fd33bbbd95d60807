#!/usr/bin/env bash
# Starts the program: installs what is missing, builds (Release) and opens the main window.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/setup.sh"
build="$racine/build/release"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"
exec "$build/src/app/kelvandir" "$@"
