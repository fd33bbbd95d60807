#!/bin/sh
# The rerun of a test program whose leak check could not run: only that failure gets a second
# run; a failed test, a leak or another crash keeps its verdict.
set -u
script="$(dirname "$0")/relancer_si_traceur.sh"
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echec=0

# A fake test program: prints $1, exits with $2 on its first run and $3 on the next ones.
faux() {
    cat >"$dossier/faux" <<FIN
#!/bin/sh
if [ -e "$dossier/deja" ]; then exit $3; fi
touch "$dossier/deja"
printf '%b' "$1"
exit $2
FIN
    chmod +x "$dossier/faux"
    rm -f "$dossier/deja"
}

verifier() {  # description, expected code, expected number of runs
    sh "$script" "$dossier/faux" >"$dossier/sortie" 2>&1
    code=$?
    runs=1
    grep -q "nouvelle exécution" "$dossier/sortie" && runs=2
    if [ "$code" -ne "$2" ] || [ "$runs" -ne "$3" ]; then
        echo "ÉCHEC : $1 (code $code, $runs exécution(s))"
        echec=1
    fi
}

traceur="==1==LeakSanitizer has encountered a fatal error.\n"
faux "[  PASSED  ] 3 tests.\nTracer caught signal 11\n$traceur" 1 0
verifier "traceur arrêté, puis tout passe" 0 2
faux "[  PASSED  ] 3 tests.\n$traceur" 1 1
verifier "traceur arrêté deux fois" 1 2
faux "[  FAILED  ] A.B\n$traceur" 1 0
verifier "un test échoue" 1 1
faux "[  PASSED  ] 3 tests.\nERROR: LeakSanitizer: detected memory leaks\n$traceur" 1 0
verifier "une fuite" 1 1
faux "[  PASSED  ] 3 tests.\nSegmentation fault\n" 139 0
verifier "un autre plantage" 139 1
faux "[  PASSED  ] 3 tests.\n" 0 1
verifier "tout passe" 0 1
exit $echec
