#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and starts the installed program
# without a screen, with an empty home folder, from an empty folder: it must reach the welcome that
# offers a new user to create his base, and write nothing before he answers.
set -euo pipefail
racine="$(cd "$(dirname "$0")/../.." && pwd)"
dossier="${1:?dossier de construction du paquet}"

echec() {
    echo "ÉCHEC : $*" >&2
    exit 1
}

paquet="$("$racine/scripts/paquet.sh" "$dossier" | tail -n 1)"
version="$(dpkg-deb -f "$paquet" Version)"
[[ "$(basename "$paquet")" == "tournoi-bolidor_${version}_amd64.deb" ]] || echec "nom du paquet : $paquet"
dependances="$(dpkg-deb -f "$paquet" Depends)"
for d in libqt6widgets6 libqt6sql6-sqlite libsqlite3-0 libzip4; do
    [[ "$dependances" == *"$d"* ]] || echec "dépendance $d absente : $dependances"
done

tmp="$(mktemp -d)"
programme=""
nettoyer() {
    [[ -n "$programme" ]] && kill "$programme" 2>/dev/null || true
    rm -rf "$tmp"
}
trap nettoyer EXIT
dpkg -x "$paquet" "$tmp/racine"
r="$tmp/racine/usr"
for f in bin/tournoi-bolidor share/applications/org.bolidor.TournoiBolidor.desktop \
    share/metainfo/org.bolidor.TournoiBolidor.metainfo.xml share/icons/hicolor/scalable/apps/tournoi-bolidor.svg \
    share/icons/hicolor/16x16/apps/tournoi-bolidor.png share/icons/hicolor/256x256/apps/tournoi-bolidor.png \
    share/tournoi-bolidor/maquettes/Classement.dotx share/tournoi-bolidor/traductions/qtbase_fr.qm; do
    [[ -f "$r/$f" ]] || echec "$f absent du paquet"
done
desktop-file-validate "$r/share/applications/org.bolidor.TournoiBolidor.desktop"
appstreamcli validate --no-net "$r/share/metainfo/org.bolidor.TournoiBolidor.metainfo.xml" >/dev/null

mkdir -p "$tmp/maison" "$tmp/ici" "$tmp/xdg"
chmod 700 "$tmp/xdg"
cd "$tmp/ici"
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$tmp/maison" XDG_RUNTIME_DIR="$tmp/xdg" QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES='bolidor.demarrage.info=true' "$r/bin/tournoi-bolidor" 2>"$tmp/journal" &
programme=$!
for _ in $(seq 60); do
    grep -q 'premier démarrage' "$tmp/journal" && break
    kill -0 "$programme" 2>/dev/null || break
    sleep 0.5
done
grep -q 'premier démarrage' "$tmp/journal" || { cat "$tmp/journal" >&2; echec "accueil du premier démarrage non atteint"; }
kill -0 "$programme" 2>/dev/null || echec "le programme s'est arrêté au lieu d'attendre la réponse"
[[ ! -e "$tmp/maison/.config/tournoi-bolidor/TournoiBolidor.ini" ]] || echec "paramètres écrits avant la réponse"
echo "Paquet $(basename "$paquet") : installé, premier démarrage atteint."
