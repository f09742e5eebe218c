#!/bin/sh
# Merges every shipped template with the sample data of the tests, two stages as the program prints,
# and converts the final documents to PDF and PNG pages to look at.
#   templates/apercu.sh PROGRAMME SORTIE
# PROGRAMME is tournoi-bolidor (or any program taking the same --fusion command); needs LibreOffice
# and pdftoppm.
set -eu
programme=$1
sortie=$2
ici=$(cd "$(dirname "$0")" && pwd)
maquettes="$sortie/maquettes"
documents="$sortie/documents"
mkdir -p "$maquettes" "$documents"
cp "$ici"/dist/*.dotx "$ici"/../tests/data/documents/exemples/*.txt "$maquettes"/
fusion() { "$programme" --fusion "$1" "$2" --maquettes "$maquettes" --documents "$documents"; }
fusion EssaisFusion Fusion && fusion ResultatEssais ClassementEssais
for t in 1 2 3; do fusion TableEssaisFusion "TableEssaisFusion$t"; done
fusion TableEssais TableEssais
for t in 1 2; do fusion CourseFusion "CourseFusion$t"; done
fusion Tables TableCourse
fusion ClassementPiloteFusion Fusion && fusion Classement ClassementPilotes
fusion ClassementEcurieFusion Fusion && fusion ClassementEcurie ClassementEcuries
cd "$documents"
for d in ClassementEssais TableEssais TableCourse ClassementPilotes ClassementEcuries; do
    libreoffice --headless --convert-to pdf "$d.docx" >/dev/null
    pdftoppm -png -r 70 "$d.pdf" "$d"
done
ls "$documents"
