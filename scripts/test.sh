#!/usr/bin/env bash
# The test command: installs what is missing, builds (Debug, sanitizers) and runs every test.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/setup.sh" --tests
build="$racine/build/debug"
cmake -S "$racine" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVANDIR_SANITIZERS=ON
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The tests' temporary folders in memory when the machine has room: a commit's fsync costs
# nothing there, and what the tests check does not depend on the disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
   [ "$(df -Pk /dev/shm | awk 'NR==2 {print $4}')" -gt 2000000 ]; then
  export TMPDIR=/dev/shm
fi
# Each test holds one processor while it runs (processeurs.json, written by CMake); the few that
# mostly wait for a lock hold none, so more tests than processors may run at once.
ctest --test-dir "$build" --output-on-failure -j "$(($(nproc) + 2))" \
      --resource-spec-file "$build/processeurs.json"
