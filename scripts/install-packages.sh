#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the test suite) needs, only when missing.
set -euo pipefail

paquets=(build-essential cmake pkg-config qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libzip-dev
         libpugixml-dev libxlsxwriter-dev zlib1g-dev libqrencode-dev libgtest-dev libbenchmark-dev qt6-translations-l10n
         fonts-dejavu-core qt6-charts-dev libqt6opengl6-dev libqt6sql6-psql libpq-dev)
if [[ "${1:-}" == "test" || "${1:-}" == "paquet" ]]; then
    # The Debian package: its dependencies found by dpkg-shlibdeps, its desktop files checked.
    paquets+=(dpkg-dev file desktop-file-utils appstream)
fi
if [[ "${1:-}" == "test" ]]; then
    paquets+=(clang-format xvfb xauth sqlite3 postgresql)
fi

manquants=()
for p in "${paquets[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        manquants+=("$p")
    fi
done
if ((${#manquants[@]} == 0)); then
    exit 0
fi

echo "Installation des paquets manquants : ${manquants[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
