#!/usr/bin/env bash
# kill -9 during an import and during a backup, ten times each. After each one the database must be
# intact (PRAGMA integrity_check, read by the sqlite3 program) and hold all of the import or none of
# it; every backup left in the folder must be intact too. Then, with the results pages running,
# another program reads the base, a race sheet is saved and the program is killed: the sheet must be
# in the base.
#
#   tests/interruptions.sh build-test/tests/bolidor_essai_interruption
# ESSAIS (10) and LIGNES (5000) change the number of tries and the size of the import file.
# With BOLIDOR_ESSAI_SERVEUR (postgresql://user:password@host:port/base) the import is also killed on
# that server, each time in a schema of its own, ESSAIS_SERVEUR (5) times with LIGNES_SERVEUR (200) lines.
set -euo pipefail

outil=${1:?usage: interruptions.sh CHEMIN/bolidor_essai_interruption}
essais=${ESSAIS:-10}
lignes=${LIGNES:-5000}
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
base=bdTournoiBolidor.db

echec() {
    echo "ÉCHEC : $*" >&2
    exit 1
}
integre() {
    local resultat
    resultat=$(sqlite3 "$1" 'PRAGMA integrity_check' 2>&1) || true
    [ "$resultat" = ok ] || echec "$1 : $resultat"
}
millisecondes() { echo $(($(date +%s%N) / 1000000)); }
# A pause between 5 % and 95 % of a duration given in milliseconds.
pause() { awk -v d="$1" -v s="$RANDOM" 'BEGIN { srand(s); printf "%.3f", (0.05 + rand() * 0.9) * d / 1000 }'; }
tuer() {
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

"$outil" preparer "$travail/modele" "$lignes" "$travail/import.txt" >/dev/null

# One whole import tells how long the kills may wait, and gives the base the backups copy.
cp -r "$travail/modele" "$travail/complete"
debut=$(millisecondes)
"$outil" importer "$travail/complete" "$travail/import.txt" >/dev/null
duree=$(($(millisecondes) - debut))
[ "$(sqlite3 "$travail/complete/$base" 'SELECT count(*) FROM Inscription')" = "$lignes" ] ||
    echec "the whole import did not write $lignes registrations"

aucune=0
toutes=0
for i in $(seq 1 "$essais"); do
    rm -rf "$travail/essai"
    cp -r "$travail/modele" "$travail/essai"
    "$outil" importer "$travail/essai" "$travail/import.txt" >/dev/null 2>&1 &
    pid=$!
    sleep "$(pause "$duree")"
    tuer "$pid"
    integre "$travail/essai/$base"
    n=$(sqlite3 "$travail/essai/$base" 'SELECT count(*) FROM Inscription')
    case "$n" in
        0) aucune=$((aucune + 1)) ;;
        "$lignes") toutes=$((toutes + 1)) ;;
        *) echec "import $i killed: $n registrations out of $lignes" ;;
    esac
done
echo "Import tué $essais fois (import complet : $duree ms) : base intacte, $aucune fois rien, $toutes fois tout."

debut=$(millisecondes)
"$outil" sauvegarder "$travail/complete" 1
duree=$(($(millisecondes) - debut))
for i in $(seq 1 "$essais"); do
    "$outil" sauvegarder "$travail/complete" 1000 >/dev/null 2>&1 &
    pid=$!
    sleep "$(pause $((duree * 3)))"
    tuer "$pid"
    integre "$travail/complete/$base"
    [ "$(sqlite3 "$travail/complete/$base" 'SELECT count(*) FROM Inscription')" = "$lignes" ] ||
        echec "backup $i killed: the base changed"
    for copie in "$travail/complete/sauvegardes/"*.db; do
        integre "$copie"
    done
done
restes=$(find "$travail/complete/sauvegardes" -name '*.partiel*' | wc -l)
copies=$(find "$travail/complete/sauvegardes" -name '*.db' | wc -l)
echo "Sauvegarde tuée $essais fois (une sauvegarde : $duree ms) : base et $copies copies intactes," \
    "$restes copie(s) partielle(s) jamais listée(s)."

# The results pages' own connection must not drop the locks of the program's: otherwise the other
# program, closing, takes itself for the base's last user and deletes the write-ahead log we write in.
rm -rf "$travail/pages"
cp -r "$travail/modele" "$travail/pages"
coproc PAGES { "$outil" pages "$travail/pages" 2>&1; }
pid=$PAGES_PID
read -r etat _ <&"${PAGES[0]}" || echec "the results pages did not start"
[ "$etat" = pret ] || echec "the results pages did not start: $etat"
sqlite3 "$travail/pages/$base" 'SELECT count(*) FROM Inscription' >/dev/null
echo lu >&"${PAGES[1]}"
read -r etat <&"${PAGES[0]}" || echec "the sheet was not saved"
[ "$etat" = enregistre ] || echec "the sheet was not saved: $etat"
if ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$base.*(deleted)"; then
    tuer "$pid"
    echec "the program writes into a deleted file after another program read the base"
fi
tuer "$pid"
integre "$travail/pages/$base"
n=$(sqlite3 "$travail/pages/$base" 'SELECT count(*) FROM Course WHERE IDCourse = 1 AND TableCourse = 1')
[ "$n" = 4 ] || echec "pages running, base read by another program, sheet saved, kill -9: $n rows of 4"
echo "Pages démarrées, base lue par un autre programme, feuille enregistrée, kill -9 : la feuille est là."

# The same on a PostgreSQL server, when the tests have one (BOLIDOR_ESSAI_SERVEUR, set by
# scripts/test.sh): a desk killed during an import leaves the server's base with all of it or none, the
# server ends the dead desk's session by itself, and another desk then imports the whole file at once.
if [ -z "${BOLIDOR_ESSAI_SERVEUR:-}" ]; then
    echo "Pas de serveur d'essai (BOLIDOR_ESSAI_SERVEUR) : interruptions sur serveur non essayées."
    exit 0
fi
url=$BOLIDOR_ESSAI_SERVEUR
schema=interruption_$$
lignes=${LIGNES_SERVEUR:-200}
essais=${ESSAIS_SERVEUR:-5}
"$outil" preparer "$travail/modele-serveur" "$lignes" "$travail/import-serveur.txt" >/dev/null
sql() { psql "$url" -X -q -At -v ON_ERROR_STOP=1 -c "$1"; }
trap 'sql "DROP SCHEMA IF EXISTS $schema CASCADE" >/dev/null 2>&1 || true; rm -rf "$travail"' EXIT
nouveau_schema() {
    sql "DROP SCHEMA IF EXISTS $schema CASCADE" >/dev/null 2>&1
    sql "CREATE SCHEMA $schema" >/dev/null
    "$outil" serveur-preparer "$url" "$schema" >/dev/null || echec "the server's base was not prepared"
}
inscriptions() { sql "SELECT count(*) FROM $schema.inscription"; }
# Waits (10 s at most) until the server has ended the killed desk's session.
session_finie() {
    for _ in $(seq 1 100); do
        [ "$(sql "SELECT count(*) FROM pg_stat_activity WHERE application_name LIKE '%- $schema'")" = 0 ] &&
            return 0
        sleep 0.1
    done
    echec "the server still holds the session of the desk killed $1"
}

nouveau_schema
debut=$(millisecondes)
"$outil" serveur-importer "$url" "$schema" "$travail/import-serveur.txt" >/dev/null
duree=$(($(millisecondes) - debut))
[ "$(inscriptions)" = "$lignes" ] || echec "the whole import on the server did not write $lignes registrations"

aucune=0
toutes=0
for i in $(seq 1 "$essais"); do
    nouveau_schema
    "$outil" serveur-importer "$url" "$schema" "$travail/import-serveur.txt" >/dev/null 2>&1 &
    pid=$!
    sleep "$(pause "$duree")"
    tuer "$pid"
    session_finie "during import $i"
    n=$(inscriptions)
    case "$n" in
        0) aucune=$((aucune + 1)) ;;
        "$lignes")
            toutes=$((toutes + 1))
            continue
            ;;
        *) echec "import $i killed on the server: $n registrations out of $lignes" ;;
    esac
    timeout 300 "$outil" serveur-importer "$url" "$schema" "$travail/import-serveur.txt" >/dev/null ||
        echec "after import $i was killed, another desk could not import"
    [ "$(inscriptions)" = "$lignes" ] || echec "after import $i was killed, another desk's import is not whole"
done
echo "Import tué $essais fois sur le serveur (import complet : $duree ms) : $aucune fois rien, puis l'import" \
    "d'un autre poste complet ; $toutes fois tout."
