#!/usr/bin/env bash
# Builds the Debian package tournoi-bolidor_<version>_amd64.deb (Release) in build-paquet/, or in the
# folder given as argument, and prints its path.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(realpath -m "${1:-$racine/build-paquet}")"

"$racine/scripts/install-packages.sh" paquet
cmake -S "$racine" -B "$dossier" -DCMAKE_BUILD_TYPE=Release -DBOLIDOR_TESTS=OFF >/dev/null
cmake --build "$dossier" -j2 --target tournoi-bolidor
rm -f "$dossier"/tournoi-bolidor_*.deb
(cd "$dossier" && cpack -G DEB >/dev/null)
ls "$dossier"/tournoi-bolidor_*_amd64.deb
