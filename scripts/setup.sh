#!/usr/bin/env bash
# Installs the Debian packages the program needs; with --tests, also what the tests need.
set -euo pipefail
paquets=(build-essential cmake ninja-build pkg-config
         qt6-base-dev libsqlite3-dev libicu-dev libkainjow-mustache-dev
         libcli11-dev nlohmann-json3-dev libmimalloc-dev
         qt6-image-formats-plugins fonts-dejavu-core sqlite3)
if [ "${1:-}" = "--tests" ]; then
  # mold: a linker several times faster than ld on the sanitized test programs.
  paquets+=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils mold)
fi
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${manquants[@]}"
fi
