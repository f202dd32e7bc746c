#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) and checks it before anyone installs it: the files it
# holds, the run-time dependencies it declares, and a run of its programs extracted into a
# scratch root (a folder with a space in its name) against a temporary database. Not part of the
# test command.
#
#   bash scripts/package-deb.sh [BUILD_FOLDER]      (default: build, or $KORVA_BUILD_DIR)
#
# The package lands in the build folder, named korva-extrato_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-${KORVA_BUILD_DIR:-build}}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)" --target korva-host korva-db extrato korva_extrato
rm -f "$build"/korva-extrato_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/korva-extrato_*.deb)
echo "== $deb"

fail() {
    echo "package-deb: $*" >&2
    exit 1
}

# What it holds.
listing=$(dpkg-deb --contents "$deb")
echo "$listing"
for file in usr/bin/korva-host usr/bin/korva-db usr/bin/extrato; do
    grep -q "\./$file\$" <<<"$listing" || fail "$file is missing from the package"
done
plugin=$(grep -o '\./usr/lib/.*korva/libkorva_extrato\.so$' <<<"$listing") ||
    fail "the plug-in is missing from the package"
echo "plug-in: ${plugin#.}"

# What it needs: the run-time libraries, and nothing that only building needs.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql \
    libsqlite3-0 libpq5 libxlsxwriter fonts-liberation; do
    grep -Eq "(^|, )$package[^,]*" <<<"$depends" || fail "Depends lacks $package"
done
if grep -Eq -- '-dev( |,|$)|cmake|ninja|googletest|gtest' <<<"$depends"; then
    fail "Depends names a build tool or a development package"
fi

# Every dependency resolves from this machine's package sources (a simulation; nothing is
# installed).
if command -v apt-get >/dev/null; then
    apt-get install --simulate --no-install-recommends "$(realpath "$deb")" >/dev/null ||
        fail "apt-get cannot resolve the package's dependencies"
fi

# The programs as installed, from a scratch root; the plug-in is found from the host's own folder.
root=$(mktemp -d "${TMPDIR:-/tmp}/korva deb root.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
database="$root/banco de teste"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LD_LIBRARY_PATH QT_PLUGIN_PATH KORVA_PG
export LC_ALL=C.UTF-8

"$bin/korva-db" --version
"$bin/korva-db" create --sqlite "$database" --demo

# A CNAB 240 file of bank 237 for the demo's account 1 (agency 1234-5, account 12345-6): a fee
# and a transfer received, on a day of its own.
line() { # type
    local l
    printf -v l '%-240s' "237"
    printf '%s' "${l:0:7}$1${l:8}"
}
put() { # line position text
    local l=$1 p=$(($2 - 1))
    printf '%s' "${l:0:p}$3${l:p+${#3}}"
}
detail() { # cents D|C history document
    local l
    l=$(line 3)
    l=$(put "$l" 53 "012345000000012345""6")
    l=$(put "$l" 143 "05032001")
    l=$(put "$l" 151 "$(printf '%018d' "$1")$2")
    l=$(put "$l" 177 "$(printf '%-25s' "$3")")
    l=$(put "$l" 202 "$4")
    l=$(put "$l" 212 "$4")
    printf '%s' "$l"
}
statement="$root/extrato de março.ret"
{
    printf '%s\r\n' "$(line 0)"
    printf '%s\r\n' "$(put "$(line 1)" 151 "000000000000100000C")"
    printf '%s\r\n' "$(detail 1250 D "TARIFA BANCARIA" 0000012345)"
    printf '%s\r\n' "$(detail 90000 C "TED RECEBIDA" 0000000077)"
    printf '%s\r\n' "$(put "$(line 5)" 177 "$(printf '%018d%018d' 1250 90000)")"
    printf '%s\r\n' "$(line 9)"
} >"$statement"

"$bin/extrato" --version
posted=$("$bin/extrato" import --sqlite "$database" --company 1 --account 1 --layout cnab237 \
    --post "$statement")
echo "$posted"
grep -q '"statements":1,"items":2' <<<"$posted" || fail "the import did not post the file"
"$bin/extrato" report statements --sqlite "$database" --company 1 --account 1 \
    --from 05/03/2001 --to 05/03/2001 --out "$root/relatório.pdf"
[ "$(head -c 5 "$root/relatório.pdf")" = "%PDF-" ] || fail "the report is not a PDF"
"$bin/korva-host" --check --sqlite "$database"
echo "package-deb: $deb is complete and its programs run"
