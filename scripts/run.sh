#!/usr/bin/env bash
# Builds the program and starts it on a ready first-run setup kept in ./run: an empty database, the
# shipped templates and a documents folder, all written into run/TournoiBolidor.ini.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"

scripts/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release

mkdir -p run/base run/documents
if [[ ! -f run/base/bdTournoiBolidor.db ]]; then
    build/tournoi-bolidor --create-database run/base
fi
ini="$racine/run/TournoiBolidor.ini"
if [[ ! -f "$ini" ]]; then
    printf '[Chemin]\r\nBase=%s\r\nMaquette=%s\r\nDocument=%s\r\n\r\n[Option]\r\nWord=w9.0\r\n' \
        "$racine/run/base" "$racine/build/maquettes" "$racine/run/documents" >"$ini"
fi
exec build/tournoi-bolidor --ini "$ini" "$@"
