#!/usr/bin/env bash
# A PostgreSQL server of its own, to try several desks on one computer and for the tests: a cluster in a
# folder (.serveur-essai/ at the repository's root by default), listening on 127.0.0.1 only, on the first
# free port from 54320, with a user "bolidor" (random password, scram-sha-256) owning a base "tournoi".
#
#   scripts/serveur-essai.sh [--dossier DOSSIER] [--sans-pgpass] [--url] [--jetable]
#       starts it, or prints its settings when it already runs
#   scripts/serveur-essai.sh [--dossier DOSSIER] stop
#       stops it
#
# The password goes to the caller's ~/.pgpass (mode 600), where the program and psql find it; it is never
# printed with the settings to type. --sans-pgpass leaves ~/.pgpass alone; --url prints only
# postgresql://bolidor:PASSWORD@127.0.0.1:PORT/tournoi (for the tests) on the standard output.
# --jetable: commits are not waited for on disk (a server whose folder is deleted after the tests).
# PostgreSQL refuses to run as root: run as root, the server runs as the "postgres" user, which then owns
# the folder. Needs neither the Debian cluster tools, nor systemd, nor the network.
set -euo pipefail

racine="$(cd "$(dirname "$0")/.." && pwd)"
binaires=${PG_BIN:-/usr/lib/postgresql/15/bin}
hote=127.0.0.1
utilisateur=bolidor
base=tournoi
premier_port=54320

dossier="$racine/.serveur-essai"
pgpass=1
url_seule=0
reglages_demarrage=""
action=demarrer
while (($# > 0)); do
    case "$1" in
        --dossier)
            dossier=${2:?--dossier demande un dossier}
            shift
            ;;
        --sans-pgpass) pgpass=0 ;;
        --url) url_seule=1 ;;
        --jetable) reglages_demarrage=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off" ;;
        stop) action=arreter ;;
        -h | --help)
            sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        *)
            echo "Option inconnue : $1 (voir $0 --help)" >&2
            exit 2
            ;;
    esac
    shift
done

echec() {
    echo "serveur-essai : $*" >&2
    exit 1
}
# Messages for the user; quiet when only the URL is asked for.
dire() {
    if ((url_seule == 0)); then
        echo "$@"
    fi
}

[[ -x "$binaires/pg_ctl" ]] ||
    echec "PostgreSQL 15 est introuvable dans $binaires : installez-le (sudo apt install postgresql)."
if [[ "$action" == arreter && ! -d "$dossier" ]]; then
    echo "Aucun serveur d'essai dans $dossier."
    exit 0
fi
mkdir -p "$dossier"
dossier="$(cd "$dossier" && pwd)"
donnees="$dossier/donnees"
prise="$dossier/prise"
journal="$dossier/journal.log"
# Port and password, readable by the caller only.
reglages="$dossier/reglages"

# The server runs as the caller, or as "postgres" when the caller is root.
if [[ $(id -u) -eq 0 ]]; then
    id postgres >/dev/null 2>&1 || echec "l'utilisateur postgres n'existe pas : installez le paquet postgresql."
fi
# Runs a command as the server's user, from a folder that user can enter.
comme_serveur() {
    if [[ $(id -u) -eq 0 ]]; then
        (cd / && runuser -u postgres -- "$@")
    else
        "$@"
    fi
}
# A PostgreSQL program, as the server's user.
pg() {
    local programme=$1
    shift
    comme_serveur "$binaires/$programme" "$@"
}

en_marche() { [[ -f "$donnees/PG_VERSION" ]] && pg pg_ctl status -D "$donnees" >/dev/null 2>&1; }

if [[ "$action" == arreter ]]; then
    if en_marche; then
        # A fast stop ends the sessions; if one of them hangs, an immediate one ends the server.
        pg pg_ctl stop -D "$donnees" -m fast -w -t 30 >/dev/null 2>&1 ||
            pg pg_ctl stop -D "$donnees" -m immediate -w >/dev/null ||
            echec "le serveur de $dossier ne s'arrête pas, voir $journal"
        echo "Serveur d'essai arrêté ($dossier)."
    else
        echo "Aucun serveur d'essai ne tourne dans $dossier."
    fi
    exit 0
fi

# The folder belongs to the server's user; everything in it stays private to it (and to the caller).
if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$dossier"
    runuser -u postgres -- test -w "$dossier" ||
        echec "l'utilisateur postgres ne peut pas écrire dans $dossier (un dossier parent lui est fermé) :" \
            "choisissez un autre dossier avec --dossier."
fi
chmod 700 "$dossier"

port_libre() {
    ! (exec 3<>"/dev/tcp/$hote/$1") 2>/dev/null && ! ss -Hltn "sport = :$1" 2>/dev/null | grep -q .
}

# A new password for the user (set by creer_base), the port to be chosen.
nouveaux_reglages() {
    local mot_de_passe
    mot_de_passe=$(od -An -tx1 -N18 /dev/urandom | tr -d ' \n')
    (umask 077 && printf 'port=\nmot_de_passe=%s\n' "$mot_de_passe" >"$reglages")
}

# A new cluster: local connections for the server's own user only (peer), password on 127.0.0.1.
initialiser() {
    rm -rf "$donnees"
    pg initdb -D "$donnees" --encoding=UTF8 --locale=C.UTF-8 --locale-provider=icu --icu-locale=fr \
        --auth-local=peer --auth-host=scram-sha-256 >"$dossier/initdb.log" 2>&1 ||
        echec "initdb a échoué, voir $dossier/initdb.log"
    comme_serveur mkdir -p "$prise"
    cat <<EOF | comme_serveur tee -a "$donnees/postgresql.conf" >/dev/null
# Throwaway server for trying several desks and for the tests.
listen_addresses = '$hote'
unix_socket_directories = '$prise'
password_encryption = scram-sha-256
EOF
    cat <<EOF | comme_serveur tee "$donnees/pg_hba.conf" >/dev/null
# TYPE  DATABASE  USER  ADDRESS       METHOD
local   all       all                 peer
host    all       all   $hote/32  scram-sha-256
EOF
}

lire_reglage() { sed -n "s/^$1=//p" "$reglages"; }

# Starts the cluster on its last port if that one is still free, otherwise on the first free one.
demarrer() {
    local port deja essais=0
    port=$(lire_reglage port)
    if [[ -z "$port" ]] || ! port_libre "$port"; then
        port=$premier_port
    fi
    while :; do
        while ! port_libre "$port"; do
            port=$((port + 1))
        done
        deja=0
        if [[ -f "$journal" ]]; then
            deja=$(wc -l <"$journal")
        fi
        if pg pg_ctl start -D "$donnees" -l "$journal" -w -t 60 -o "-p $port$reglages_demarrage" >/dev/null 2>&1; then
            break
        fi
        essais=$((essais + 1))
        # Another program may have taken the port in the meantime: try the next one a few times.
        if ((essais >= 20)) || ! tail -n +$((deja + 1)) "$journal" 2>/dev/null | grep -q "could not bind"; then
            echec "le serveur n'a pas démarré, voir $journal"
        fi
        port=$((port + 1))
    done
    sed -i "s/^port=.*/port=$port/" "$reglages"
}

# The user and the base, made once; the user may create schemas in it (the tests take one each) and
# roles (the tests make a desks' role and a read-only role of their own).
creer_base() {
    local mot_de_passe
    mot_de_passe=$(lire_reglage mot_de_passe)
    local port
    port=$(lire_reglage port)
    # Through the standard input, so that the password never shows in the process list; the session
    # logs no statement, so that it never reaches the server's log either, even if the statement fails.
    pg psql -X -q -v ON_ERROR_STOP=1 -h "$prise" -p "$port" -d postgres >/dev/null <<EOF ||
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
SET log_min_duration_statement = -1;
SELECT 'CREATE ROLE $utilisateur LOGIN' WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '$utilisateur')
\gexec
ALTER ROLE $utilisateur CREATEROLE PASSWORD '$mot_de_passe';
SELECT 'CREATE DATABASE $base OWNER $utilisateur' WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = '$base')
\gexec
GRANT CREATE, CONNECT, TEMPORARY ON DATABASE $base TO $utilisateur;
EOF
        echec "le compte $utilisateur et la base $base n'ont pas pu être créés, voir $journal"
}

# Connects as the club's user would (TCP, password) and makes and drops a schema.
verifier() {
    local url=$1
    PGPASSWORD=$(lire_reglage mot_de_passe) "$binaires/psql" -X -q -v ON_ERROR_STOP=1 \
        "postgresql://$utilisateur@$hote:$(lire_reglage port)/$base" >/dev/null 2>&1 <<EOF ||
CREATE SCHEMA essai_serveur_essai;
DROP SCHEMA essai_serveur_essai;
EOF
        echec "la connexion à $url a échoué, voir $journal"
}

# One line per host:port in ~/.pgpass: an older line for the same host and port is replaced.
ecrire_pgpass() {
    local port mot_de_passe fichier=$HOME/.pgpass temporaire
    port=$(lire_reglage port)
    mot_de_passe=$(lire_reglage mot_de_passe)
    temporaire=$(umask 077 && mktemp "$HOME/.pgpass.XXXXXX")
    if [[ -f "$fichier" ]]; then
        grep -v "^$hote:$port:" "$fichier" >"$temporaire" || true
    fi
    echo "$hote:$port:$base:$utilisateur:$mot_de_passe" >>"$temporaire"
    chmod 600 "$temporaire"
    mv "$temporaire" "$fichier"
}

etat="en marche"
if ! en_marche; then
    etat="démarré"
    if [[ ! -f "$reglages" ]]; then
        nouveaux_reglages
    fi
    if [[ ! -f "$donnees/PG_VERSION" ]]; then
        dire "Création d'un serveur PostgreSQL d'essai dans $dossier…"
        initialiser
        etat="créé et démarré"
    fi
    demarrer
    creer_base
    verifier "$utilisateur@$hote:$(lire_reglage port)/$base"
fi
port=$(lire_reglage port)

if ((pgpass == 1)); then
    ecrire_pgpass
fi
if ((url_seule == 1)); then
    echo "postgresql://$utilisateur:$(lire_reglage mot_de_passe)@$hote:$port/$base"
    exit 0
fi

echo "Serveur d'essai $etat."
cat <<EOF

Dans « Options › Chemins », choisissez « Serveur (plusieurs postes) » et tapez :
  Hôte         : $hote
  Port         : $port
  Base         : $base
  Utilisateur  : $utilisateur
EOF
if ((pgpass == 1)); then
    echo "Le mot de passe est dans $HOME/.pgpass, où le programme le trouve : ne le tapez pas."
else
    echo "Le mot de passe est dans $reglages (lisible par vous seul)."
fi
cat <<EOF

Nouvelle base de tournois sur ce serveur (une seule fois) :
  tournoi-bolidor --create-database postgresql://$utilisateur@$hote:$port/$base
Arrêter le serveur :
  $0$([[ "$dossier" != "$racine/.serveur-essai" ]] && printf ' --dossier %q' "$dossier") stop
EOF
