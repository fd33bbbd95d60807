#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed programs find their
# shipped data there, with the desktop entry and the icon in their standard places.
set -euo pipefail
construction="$1"
prefixe="$(mktemp -d)"
trap 'rm -rf "$prefixe"' EXIT
cmake --install "$construction" --prefix "$prefixe" >/dev/null
for f in bin/kelvandir bin/kelvandir-outil share/kelvandir/kelvandir.db \
         share/kelvandir/kelvandir.rpt share/kelvandir/jeu.rpt share/kelvandir/listkelvandir.rpt \
         share/applications/kelvandir.desktop share/icons/hicolor/scalable/apps/kelvandir.svg; do
  [ -e "$prefixe/$f" ] || { echo "absent après installation : $f"; exit 1; }
done
grep -qx 'Exec=kelvandir' "$prefixe/share/applications/kelvandir.desktop"
grep -qx 'Icon=kelvandir' "$prefixe/share/applications/kelvandir.desktop"
# A fresh data folder is prepared from the installed database, not from the build tree.
mv "$construction/data/kelvandir.db" "$construction/data/kelvandir.db.cache"
trap 'mv "$construction/data/kelvandir.db.cache" "$construction/data/kelvandir.db"; rm -rf "$prefixe"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$prefixe/bin/kelvandir-outil" --dossier "$prefixe/donnees" liste
[ -s "$prefixe/donnees/kelvandir.db" ] || { echo "base non préparée"; exit 1; }
echo "installation vérifiée"
