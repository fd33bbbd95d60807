#!/bin/sh
# Runs a test program and passes its exit code on. When LeakSanitizer's own tracer crashed at the
# exit ("LeakSanitizer has encountered a fatal error") after every test had passed and before any
# leak was reported, the leak check did not happen at all: the program runs once more, and that
# run's code is the verdict. Any other failure is reported as it is. The output goes on as it
# comes (a test stopped for its time still shows where it was).
sortie=$(mktemp)
{ "$@" 2>&1; echo $? >"$sortie.code"; } | tee "$sortie"
code=$(cat "$sortie.code" 2>/dev/null || echo 1)
rm -f "$sortie.code"
if [ "$code" -ne 0 ] &&
   grep -q "LeakSanitizer has encountered a fatal error" "$sortie" &&
   grep -q "^\[  PASSED  \]" "$sortie" &&
   ! grep -q "^\[  FAILED  \]" "$sortie" &&
   ! grep -q "detected memory leaks" "$sortie"; then
    echo "--- le contrôle des fuites n'a pas pu se faire (son traceur s'est arrêté) : nouvelle exécution ---"
    rm -f "$sortie"
    exec "$@"
fi
rm -f "$sortie"
exit "$code"
