#!/usr/bin/env bash
# The feature on a real desktop: korva-host on a scratch demo database under a virtual X server
# with a window manager, driven by keyboard and mouse through one import. A screenshot of each
# step goes to the output folder; the check fails at the first step that does not reach its
# window or its result.
#
# Usage: bash scripts/desktop-check.sh [OUTPUT-FOLDER]   (default: desktop-check)
# Environment: KORVA_BUILD_DIR (default build), KORVA_DISPLAY (default :93), KORVA_LANGUAGE
# (1 Portuguese, the default; 2 Spanish; 3 English), KORVA_ENGINE (sqlite, the default, or pg:
# a throw-away PostgreSQL cluster whose database belongs to a role that is not a superuser, the
# host logged in as an accountant registered for company 1).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh --desktop

build=${KORVA_BUILD_DIR:-build}
out=$(realpath -m "${1:-desktop-check}")
display=${KORVA_DISPLAY:-:93}
language=${KORVA_LANGUAGE:-1}
engine=${KORVA_ENGINE:-sqlite}
# Window titles and the mnemonics of the buttons used, in the session's language.
case $language in
2)
    t_list="Registro de Extracto Bancario" t_import="Informe el archivo del extracto"
    t_review="Importación de Extracto" t_preview="Vista Previa" t_print="Imprime Extracto Bancario"
    k_ok=alt+a k_save=alt+g k_print=alt+i
    ;;
3)
    t_list="Bank Statement Entry" t_import="Choose the statement file to import"
    t_review="Statement Import" t_preview="Preview" t_print="Print Bank Statement"
    k_ok=alt+o k_save=alt+s k_print=alt+p
    ;;
*)
    t_list="Lançamento de Extrato Bancário" t_import="Informe o arquivo do extrato"
    t_review="Importação de Extrato" t_preview="Visualização" t_print="Imprime Extrato Bancário"
    k_ok=alt+o k_save=alt+g k_print=alt+i
    ;;
esac
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.pdf

if [ ! -x "$build/host/korva-host" ] || [ ! -x "$build/hostdb/korva-db" ]; then
    [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" --target korva-host korva_extrato korva-db
fi
host=$(realpath "$build/host/korva-host")
korvadb=$(realpath "$build/hostdb/korva-db")

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    [ "$engine" = pg ] && bash "$root/scripts/pg-cluster.sh" stop "$work/pg" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

step=0
fail() {
    echo "desktop check FAILED at step $step: $*" >&2
    shot "failed" || true
    exit 1
}
shot() {
    import -display "$display" -window root "$out/$(printf '%02d' "$step")-$1.png"
}
# Waits for a window whose title matches, makes it the active one and prints its id.
window() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | tail -1) ||
        return 1
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
    sleep 0.5
    echo "$id"
}
# Clicks at a point of a window given in its own coordinates.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.4
}
keys() {
    xdotool key --clearmodifiers --delay 80 "$@"
    sleep 0.4
}
typetext() {
    xdotool type --clearmodifiers --delay 40 "$1"
    sleep 0.3
}
if [ "$engine" = pg ]; then
    bash "$root/scripts/pg-cluster.sh" start "$work/pg" >/dev/null
    sock=$(sed 's/.*host=\([^ ]*\).*/\1/' "$work/pg/conninfo")
    if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); else as_pg=(); fi
    "${as_pg[@]}" psql -X -q -h "$sock" -U postgres -d postgres -v ON_ERROR_STOP=1 \
        -c "CREATE DATABASE korva OWNER korva_admin" -c "CREATE ROLE contadora LOGIN"
    "$korvadb" create --pg "host=$sock dbname=korva user=korva_admin" --demo >/dev/null
    "$korvadb" user add contadora --company 1 --pg "host=$sock dbname=korva user=korva_admin" \
        >/dev/null
    database=(--pg "host=$sock dbname=korva user=contadora")
    sql() {
        "${as_pg[@]}" psql -X -q -At -h "$sock" -U postgres -d korva -c "SET search_path = korva_fin; $1"
    }
else
    "$korvadb" create --sqlite "$work/banco" --demo >/dev/null
    database=(--sqlite "$work/banco" --user DEMO)
    sql() {
        sqlite3 "$work/banco/korva_fin.db" "$1"
    }
fi

# A scratch demo database and a CNAB 240 statement of the demo account 12345-6 (agency 1234,
# bank 237): two days long ago, the first with a history that no mapping knows.
day1=$(date -d '-95 days' +%d%m%Y)
day2=$(date -d '-94 days' +%d%m%Y)
cnab_line() { # type, then "position text" pairs
    local line
    line=$(printf '237    %s%232s' "$1" '')
    shift
    while [ $# -gt 0 ]; do
        line="${line:0:$(($1 - 1))}$2${line:$(($1 - 1 + ${#2}))}"
        shift 2
    done
    printf '%s\r\n' "${line:0:240}"
}
movement() { # day, amount in cents, D or C, history, document
    cnab_line 3 53 "012345000000012345" 71 "6" 143 "$1" 151 "$(printf '%018d' "$2")$3" \
        177 "$(printf '%-25s' "$4")" 202 "$(printf '%-10s' "$5")" 212 "$(printf '%-10s' "$5")"
}
{
    cnab_line 0
    cnab_line 1 151 "$(printf '%018d' 1500000)C"
    movement "$day1" 4990 D "PACOTE SERVICOS XPTO" 0000001206
    movement "$day2" 850000 C "TED RECEBIDA" 0000001204
    cnab_line 5 177 "$(printf '%018d%018d' 4990 850000)"
    cnab_line 9
} >"$work/extrato.ret"

before=$(sql "SELECT COUNT(*) FROM EXTRATO_BANCARIO WHERE ORIGEM = 'A';")

# The desktop: a virtual screen, a window manager, the host with the feature opened.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
HOME="$work" XDG_CONFIG_HOME="$work/.config" QT_QPA_PLATFORM=xcb "$host" "${database[@]}" --language "$language" --company 1 \
    --non-modal --open >"$work/host.log" 2>&1 &
pids+=($!)

step=1 # the list form
list=$(window "$t_list") || fail "the statement list did not open"
xdotool windowsize --sync "$list" 1100 650 && sleep 0.5
shot "lista"

step=2 # the account and a period without statements, then the search
keys Tab
typetext "12345"
keys Tab
typetext "$day1"
keys Tab
typetext "$day2"
keys Tab
sleep 1
shot "conta_periodo"

step=3 # the import dialog
keys alt+m
dialog=$(window "$t_import") || fail "the import dialog did not open"
shot "importar"

step=4 # the file, then OK: the review
typetext "$work/extrato.ret"
keys $k_ok
review=$(window "$t_review") || fail "the review did not open"
sleep 1
shot "revisao"

step=5 # the inconsistency report in the preview
keys alt+i
preview=$(window "$t_preview") || fail "the inconsistency report did not open"
sleep 1
shot "inconsistencias"
keys Escape
review=$(window "$t_review") || fail "the review is not back"

step=6 # the history corrected and saved: no inconsistency is left
keys F2 ctrl+a
typetext "TARIFA BANCARIA"
keys Return
shot "correcao"
keys alt+i
sleep 1.5
shot "sem_inconsistencias"
keys Return
sleep 1

step=7 # posting
keys $k_save
sleep 2
shot "gravado"
keys Return
sleep 1
after=$(sql "SELECT COUNT(*) FROM EXTRATO_BANCARIO WHERE ORIGEM = 'A';")
[ "$after" -ge $((before + 2)) ] ||
    fail "the two days were not posted ($before imported statements before, $after after)"
if [ "$engine" = pg ]; then
    author=$(sql "SELECT string_agg(DISTINCT usuario_criacao, ',') FROM extrato_bancario WHERE data_movimento < current_date - 90;")
    [ "$author" = CONTADORA ] || fail "the posted statements name $author, not the accountant"
fi
list=$(window "$t_list") || fail "the list is not back"
sleep 1
shot "lista_atualizada"

step=8 # the listing printed to a PDF file through the print dialog
keys $k_print
window "$t_print" >/dev/null || fail "the report dialog did not open"
shot "relatorio"
keys $k_print
window "Print|Imprimir" >/dev/null || fail "the print dialog did not open"
sleep 1
shot "impressao"
keys Return
sleep 3
pdf=$(find "$work" "$root" -maxdepth 1 -newer "$work/extrato.ret" -name '*.pdf' 2>/dev/null | head -1)
[ -n "$pdf" ] && [ -s "$pdf" ] || fail "no PDF was printed"
mv "$pdf" "$out/listagem.pdf"
pdftotext "$out/listagem.pdf" - | grep -q "12345" || fail "the printed listing does not show the account"
shot "impresso"

echo "desktop check passed; screenshots in $out"
