#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) and checks it before anyone installs it: lintian, the
# files it holds, its version, the run-time dependencies it declares, its desktop entry and
# AppStream data, and a run of its programs extracted into a scratch root (a folder with a space
# in its name) against a temporary database. Not part of the test command.
#
#   bash scripts/package-deb.sh [BUILD_FOLDER]      (default: build, or $KORVA_BUILD_DIR)
#
# The package lands in the build folder, named korva-extrato_VERSION-1_ARCH.deb.
# scripts/package-root-check.sh then installs it into a clean Debian 12 root.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --package
build=${1:-${KORVA_BUILD_DIR:-build}}
# Configured again each time, so the version is that of the current commit.
if [ -f "$build/CMakeCache.txt" ]; then
    cmake "$build" >/dev/null
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)" --target korva-host korva-db extrato korva_extrato korva_man_pages
rm -f "$build"/korva-extrato_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/korva-extrato_*.deb)
echo "== $deb"

fail() {
    echo "package-deb: $*" >&2
    exit 1
}

# Debian's own checker: no error, no warning, and no information tag left unexplained.
tags=$(lintian --info --pedantic --tag-display-limit 0 "$deb" 2>/dev/null | grep -E '^[EWIPX]: ' || true)
[ -z "$tags" ] || fail "lintian reports:
$tags"
echo "lintian: clean"

# What it holds.
listing=$(dpkg-deb --contents "$deb")
echo "$listing"
for file in usr/bin/korva-host usr/bin/korva-db usr/bin/extrato \
    usr/share/doc/korva-extrato/copyright usr/share/doc/korva-extrato/changelog.Debian.gz \
    usr/share/man/man1/extrato.1.gz usr/share/man/man1/korva-db.1.gz \
    usr/share/man/man1/korva-host.1.gz usr/share/bash-completion/completions/extrato \
    usr/share/bash-completion/completions/korva-db usr/share/applications/org.korva.host.desktop \
    usr/share/icons/hicolor/scalable/apps/org.korva.host.svg \
    usr/share/metainfo/org.korva.host.metainfo.xml; do
    grep -q "\./$file\$" <<<"$listing" || fail "$file is missing from the package"
done
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
plugin=$(grep -o '\./usr/lib/.*korva/libkorva_extrato\.so$' <<<"$listing") ||
    fail "the plug-in is missing from the package"
echo "plug-in: ${plugin#.}"

# What it needs: the run-time libraries, and nothing that only building needs.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql \
    libsqlite3-0 libpq5 libxlsxwriter fonts-liberation fonts-dejavu-core; do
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

# The desktop entry and the AppStream data as the desktop's tools read them.
desktop-file-validate "$root/usr/share/applications/org.korva.host.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.korva.host.metainfo.xml" ||
    fail "the AppStream data does not validate"
database="$root/banco de teste"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LD_LIBRARY_PATH QT_PLUGIN_PATH KORVA_PG
export LC_ALL=C.UTF-8

# Every program says the package's version.
version=$(dpkg-deb --field "$deb" Version)
for program in korva-db extrato korva-host; do
    said=$("$bin/$program" --version | head -1)
    [ "$said" = "$program ${version%-*}" ] || fail "$program --version says \"$said\", not ${version%-*}"
done
echo "version: $version"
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
# A plug-in named on the command line that is not there: exit 3, whatever Qt makes of the option.
code=0
"$bin/korva-host" --check --sqlite "$database" --plugin "$root/nenhum.so" 2>/dev/null || code=$?
[ "$code" = 3 ] || fail "korva-host --plugin with a missing file exited $code, not 3"
echo "package-deb: $deb is complete and its programs run"
