#!/usr/bin/env bash
# Builds the test configuration (warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer),
# checks the formatting and runs every test, window tests included (offscreen).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"

scripts/install-packages.sh test
git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' |
    xargs clang-format --dry-run --Werror
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test
