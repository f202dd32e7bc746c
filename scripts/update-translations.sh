#!/usr/bin/env bash
# Gathers the visible texts of the sources into translations/korva_{es,en}.ts (the source texts
# are Portuguese). Translate the new entries with Qt Linguist or by hand; the build turns the
# .ts files into the .qm files the language dispatcher loads.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate)
"$lupdate" -no-obsolete -locations none -source-language pt_BR \
    platform library framework statement import host cli hostdb \
    -ts translations/korva_es.ts translations/korva_en.ts
# This lupdate files the texts of classes in nested namespace definitions under their bare names.
python3 scripts/qualify-ts-contexts.py platform library framework statement import host cli hostdb \
    -- translations/korva_es.ts translations/korva_en.ts
