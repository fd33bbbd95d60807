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
ASAN_OPTIONS=detect_leaks=0 "$prefixe/bin/kelvandir-outil" --dossier "$prefixe/donnees" \
  pnj --niveau 0 --graine 1 >/dev/null 2>&1
[ -s "$prefixe/donnees/kelvandir.db" ] || { echo "base non préparée"; exit 1; }
# The FR collation for the sqlite3 shell, installed beside the programs' libraries.
extension="$(find "$prefixe" -name kelvandir_fr.so -path '*/lib*/kelvandir/*')"
[ -n "$extension" ] || { echo "absent après installation : lib/kelvandir/kelvandir_fr.so"; exit 1; }
verification="$(printf '.load %s\npragma integrity_check;\nselect count(*) from persos order by nom;\n' \
  "${extension%.so}" | sqlite3 -batch "$prefixe/donnees/kelvandir.db")"
[ "$verification" = "$(printf 'ok\n1')" ] || { echo "extension : $verification"; exit 1; }
echo "installation vérifiée"
