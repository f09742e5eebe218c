#!/usr/bin/env bash
# Runs the merge readers under libFuzzer for a while (default 60 s), seeded with the shipped templates
# and the sample data files. The first byte of an input chooses the reader (its value modulo 4): 0 = data file,
# 1 = template, 2 = the main part of a template, put in a sound package, 3 = a field instruction, a TAB and the
# value it shows.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
secondes="${1:-60}"
corpus="$racine/build-fuzz/corpus"
mkdir -p "$corpus"
for f in "$racine"/tests/data/documents/exemples/*.txt; do
    { printf '\x00'; cat "$f"; } >"$corpus/donnees-$(basename "$f")"
done
for f in "$racine"/templates/dist/*.dotx; do
    { printf '\x01'; cat "$f"; } >"$corpus/maquette-$(basename "$f")"
done
for f in "$racine"/templates/dist/*.dotx; do
    { printf '\x02'; unzip -p "$f" word/document.xml; } >"$corpus/texte-$(basename "$f" .dotx).xml"
done
# Inputs that once brought the merge down stay in the corpus, so that every run tries them again.
for f in "$racine"/tests/data/documents/hostiles/*.bin; do
    cp "$f" "$corpus/"
done
i=0
while IFS= read -r ligne; do
    i=$((i + 1))
    { printf '\x03'; printf '%s' "$ligne"; } >"$corpus/champ-$i"
done <<'CHAMPS'
MERGEFIELD Points \# "# ##0,00;(0,00);'nul'"	-1234.5
MERGEFIELD Date \@ "dddd d MMMM yyyy 'à' HH:mm"	14/07/2003 09:05
MERGEFIELD Points \#x##0	123456
IF "Alpha" = "A?p*" "oui" "non"	
IF 10 >= 9,5 "oui" "non" \* Upper	
CHAMPS
cd "$racine/build-fuzz"
ASAN_OPTIONS=detect_leaks=0 ./fuzz/fuzz_fusion -max_total_time="$secondes" -rss_limit_mb=4096 -max_len=262144 "$corpus"
