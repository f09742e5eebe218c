#!/usr/bin/env bash
# Two desks saving tables of one race on a throwaway server of their own, while the server is
# restarted and then one desk is frozen (SIGSTOP) in the middle of a save:
#  - both desks find the server again by themselves and listen again: a commit made after the restart
#    reaches the other desk's notices within 5 s;
#  - the frozen desk holds the race for a while only: the other desk is told which desk holds it, and
#    its saves pass again within 60 s of the freeze;
#  - no save that a desk reported as saved is missing from the base.
#
#   tests/postes_serveur.sh build-test/tests/bolidor_essai_postes
# Runs only where a throwaway server can be started (BOLIDOR_ESSAI_SERVEUR set, as scripts/test.sh
# does); that shared server is never restarted: this script starts its own. Return code 77: skipped.
set -euo pipefail

outil=${1:?usage: postes_serveur.sh CHEMIN/bolidor_essai_postes}
racine="$(cd "$(dirname "$0")/.." && pwd)"
if [[ -z "${BOLIDOR_ESSAI_SERVEUR:-}" ]]; then
    echo "Pas de serveur d'essai (BOLIDOR_ESSAI_SERVEUR) : postes sur serveur non essayés."
    exit 77
fi

travail=$(mktemp -d)
# A folder of its own, which the server's user may own.
serveur=$(mktemp -d)
pids=()
nettoyer() {
    for p in "${pids[@]}"; do
        kill -CONT "$p" 2>/dev/null || true
        kill -9 "$p" 2>/dev/null || true
    done
    "$racine/scripts/serveur-essai.sh" --dossier "$serveur" stop >/dev/null 2>&1 || true
    rm -rf "$travail" "$serveur"
}
trap nettoyer EXIT
if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$serveur"
fi

echec() {
    echo "ÉCHEC : $*" >&2
    for f in "$travail"/poste-*.txt; do
        [[ -f "$f" ]] || continue
        echo "--- $f" >&2
        tail -n 25 "$f" >&2 || true
    done
    exit 1
}
demarrer_serveur() {
    "$racine/scripts/serveur-essai.sh" --dossier "$serveur" --sans-pgpass --jetable --url
}
maintenant() { echo $(($(date +%s%N) / 1000000)); }
# The time of the first line of a desk's output matching a pattern after a moment, "" when none.
premiere() {
    awk -v apres="$3" -v motif="$2" '$2 > apres && $0 ~ motif { print $2; exit }' "$1"
}
attendre_ligne() {
    local fichier=$1 motif=$2 apres=$3 delai=$4 t=""
    local fin=$(($(maintenant) + delai * 1000))
    while (($(maintenant) < fin)); do
        t=$(premiere "$fichier" "$motif" "$apres")
        if [[ -n "$t" ]]; then
            echo "$t"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

url=$(demarrer_serveur) || echec "le serveur d'essai n'a pas démarré"
schema=public
"$outil" preparer "$url" "$schema" >/dev/null || echec "la base n'a pas été préparée"

arret="$travail/arret"
"$outil" poste "$url" "$schema" postea 1 "$arret" tenir >"$travail/poste-a.txt" 2>&1 &
pid_a=$!
pids+=("$pid_a")
"$outil" poste "$url" "$schema" posteb 2 "$arret" >"$travail/poste-b.txt" 2>&1 &
pid_b=$!
pids+=("$pid_b")
debut=$(maintenant)
attendre_ligne "$travail/poste-a.txt" '^enregistre ' "$debut" 20 >/dev/null || echec "A n'enregistre rien"
attendre_ligne "$travail/poste-b.txt" '^enregistre ' "$debut" 20 >/dev/null || echec "B n'enregistre rien"

# The server restarts under both desks.
"$racine/scripts/serveur-essai.sh" --dossier "$serveur" stop >/dev/null
coupure=$(maintenant)
sleep 2
demarrer_serveur >/dev/null || echec "le serveur n'a pas redémarré"
for p in a b; do
    attendre_ligne "$travail/poste-$p.txt" '^lien .*Reconnecté' "$coupure" 40 >/dev/null ||
        echec "le poste $p ne s'est pas reconnecté après le redémarrage"
done
retour=$(maintenant)
# A commit of B after both are back, heard by A within 5 s.
commit_b=$(attendre_ligne "$travail/poste-b.txt" '^enregistre ' "$retour" 20) || echec "B n'enregistre plus"
avis_a=$(attendre_ligne "$travail/poste-a.txt" '^avis .*posteb' "$commit_b" 10) ||
    echec "A n'entend plus B après le redémarrage"
((avis_a - commit_b <= 5000)) || echec "A a entendu B $((avis_a - commit_b)) ms après son enregistrement"

# A freezes in the middle of a save.
tient=$(attendre_ligne "$travail/poste-a.txt" '^tient' "$(maintenant)" 20) || echec "A ne tient plus de table"
kill -STOP "$pid_a"
gel=$(maintenant)
((gel - tient < 400)) || echec "A n'a pas été arrêté pendant un enregistrement"
attendre_ligne "$travail/poste-b.txt" "^message .*en cours d'enregistrement au poste « postea »" "$gel" 20 \
    >/dev/null || echec "B n'a pas été averti que A tient la course"
passe=$(attendre_ligne "$travail/poste-b.txt" '^enregistre ' "$((gel + 4000))" 60) ||
    echec "les enregistrements de B ne passent plus dans les 60 s qui suivent l'arrêt de A"
((passe - gel <= 60000)) || echec "B n'enregistre de nouveau que $((passe - gel)) ms après l'arrêt de A"
kill -CONT "$pid_a"
attendre_ligne "$travail/poste-a.txt" '^enregistre ' "$(maintenant)" 40 >/dev/null ||
    echec "A n'enregistre plus après avoir repris"

touch "$arret"
wait "$pid_a" "$pid_b" || echec "un poste s'est arrêté en erreur"
pids=()
# Every save a desk reported is in the base: each one raised its table's version by one.
etat=$("$outil" etat "$url" "$schema") || echec "état illisible"
for p in a b; do
    table=1
    [[ $p == b ]] && table=2
    faits=$(awk '$1 == "bilan" { print $3 }' "$travail/poste-$p.txt")
    version=$(awk -v t="$table" '$1 == "table" && $2 == t { print $3 }' <<<"$etat")
    [[ -n "$faits" && -n "$version" ]] || echec "bilan du poste $p absent"
    ((version - 1 >= faits)) || echec "poste $p : $faits enregistrements annoncés, $((version - 1)) dans la base"
    echo "Poste $p : $faits enregistrements annoncés, version $version de sa table."
done
echo "Redémarrage : avis reçu $((avis_a - commit_b)) ms après le commit ; poste arrêté : l'autre repasse après $((passe - gel)) ms."
