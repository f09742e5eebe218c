#!/usr/bin/env bash
# Builds the test configuration (warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer),
# checks the formatting and runs every test, window tests included (offscreen).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"

scripts/install-packages.sh test

# A throwaway PostgreSQL server: the database tests run against it as well as against a file. It is
# stopped and its folder removed however the script ends (failure and Ctrl-C included).
essai_serveur=$(mktemp -d)
arreter_serveur() {
    scripts/serveur-essai.sh --dossier "$essai_serveur" stop >/dev/null 2>&1 || true
    rm -rf "$essai_serveur"
}
trap arreter_serveur EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$essai_serveur"
fi
if ! BOLIDOR_ESSAI_SERVEUR=$(scripts/serveur-essai.sh --dossier "$essai_serveur" --sans-pgpass --jetable --url); then
    cat "$essai_serveur/journal.log" >&2 2>/dev/null || true
    echo "ÉCHEC : le serveur PostgreSQL d'essai n'a pas démarré ; les tests sur serveur ne peuvent pas tourner." >&2
    exit 1
fi
export BOLIDOR_ESSAI_SERVEUR
git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' |
    xargs clang-format --dry-run --Werror
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test
