#!/usr/bin/env bash
# Installs the package made by scripts/package-deb.sh into a clean, minimal Debian 12 root
# (debootstrap --variant=minbase) with apt-get, as a user of Debian would, and runs it there as a
# plain user in English: korva-db create, extrato import --post, extrato report, korva-host
# --check and the host's window on a virtual X server, photographed. Then it purges the package
# and checks that none of its files is left. Needs root (chroot, mounts) and Debian's mirror.
#
#   sudo bash scripts/package-root-check.sh [BUILD_FOLDER] [SCREENSHOT.png]
#
# The bare root is made once and kept as a tar file (KORVA_ROOT_CACHE, default
# ~/.cache/korva/debian-12-minbase.tar); every run unpacks a fresh copy and removes it afterwards.
# KORVA_DEBIAN_MIRROR names another mirror.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-${KORVA_BUILD_DIR:-build}}
shot=${2:-$build/package-root-host.png}
mirror=${KORVA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${KORVA_ROOT_CACHE:-$HOME/.cache/korva/debian-12-minbase.tar}

fail() {
    echo "package-root-check: $*" >&2
    exit 1
}
[ "$(id -u)" = 0 ] || fail "run it as root (it makes a chroot)"
deb=$(ls "$build"/korva-extrato_*.deb 2>/dev/null | tail -1) ||
    fail "no package in $build: run scripts/package-deb.sh first"
[ -n "$deb" ] || fail "no package in $build: run scripts/package-deb.sh first"
command -v debootstrap >/dev/null || bash scripts/install-deps.sh --package

if [ ! -f "$cache" ]; then
    echo "== debootstrap of Debian 12 from $mirror (once)"
    mkdir -p "$(dirname "$cache")"
    bare=$(mktemp -d)
    debootstrap --variant=minbase bookworm "$bare" "$mirror" >/dev/null ||
        fail "debootstrap failed (is $mirror reachable?)"
    tar -C "$bare" -cf "$cache.part" . && mv "$cache.part" "$cache"
    rm -rf "$bare"
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/korva-debian12.XXXXXX")
mounts=()
cleanup() {
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$cache"
for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounts+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
# What the check itself uses beside the package: English messages, a virtual X server and a way
# to photograph it.
in_root apt-get install -y -qq --no-install-recommends locales xvfb xauth x11-apps >/dev/null
echo "en_US.UTF-8 UTF-8" >"$root/etc/locale.gen"
in_root locale-gen >/dev/null
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)
in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" |
    grep -E '^(Setting up|Unpacking) korva|newly installed' || fail "apt-get could not install it"
files=$(in_root dpkg-query -L korva-extrato)

echo "== the programs as a plain user, in English"
in_root useradd --create-home --shell /bin/bash ana
as_ana() { chroot --userspec=ana:ana "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/ana \
    USER=ana LANG=en_US.UTF-8 "$@"; }
as_ana korva-db --version
as_ana korva-db create --sqlite /home/ana/banco --demo
# A CNAB 240 file of bank 237 for the demo's account 1: a fee and a transfer received.
line() { local l; printf -v l '%-240s' "237"; printf '%s' "${l:0:7}$1${l:8}"; }
put() { local l=$1 p=$(($2 - 1)); printf '%s' "${l:0:p}$3${l:p+${#3}}"; }
detail() {
    local l
    l=$(line 3)
    l=$(put "$l" 53 "0123450000000123456")
    l=$(put "$l" 143 "05032001")
    l=$(put "$l" 151 "$(printf '%018d' "$1")$2")
    l=$(put "$l" 177 "$(printf '%-25s' "$3")")
    l=$(put "$l" 202 "$4")
    l=$(put "$l" 212 "$4")
    printf '%s' "$l"
}
{
    printf '%s\r\n' "$(line 0)"
    printf '%s\r\n' "$(put "$(line 1)" 151 "000000000000100000C")"
    printf '%s\r\n' "$(detail 1250 D "TARIFA BANCARIA" 0000012345)"
    printf '%s\r\n' "$(detail 90000 C "TED RECEBIDA" 0000000077)"
    printf '%s\r\n' "$(put "$(line 5)" 177 "$(printf '%018d%018d' 1250 90000)")"
    printf '%s\r\n' "$(line 9)"
} >"$root/home/ana/extrato.ret"
in_root chown ana:ana /home/ana/extrato.ret
args=(--sqlite /home/ana/banco --company 1 --account 1 --layout cnab237)
summary=$(as_ana extrato import "${args[@]}" /home/ana/extrato.ret)
echo "$summary"
grep -q '"to_post":{"statements":1,"items":2' <<<"$summary" || fail "the summary is wrong"
posted=$(as_ana extrato import "${args[@]}" --post /home/ana/extrato.ret)
echo "$posted"
grep -q '"posted":{"statements":1,"items":2' <<<"$posted" || fail "the import did not post"
code=0
as_ana extrato import "${args[@]}" /home/ana/extrato.ret >/dev/null || code=$?
[ "$code" = 3 ] || fail "importing the day again exited $code, not 3"
as_ana extrato report statements --sqlite /home/ana/banco --company 1 --account 1 \
    --from 05/03/2001 --to 05/03/2001 --out /home/ana/report.pdf
[ "$(head -c 5 "$root/home/ana/report.pdf")" = "%PDF-" ] || fail "the report is not a PDF"
as_ana korva-host --check --sqlite /home/ana/banco
help=$(as_ana extrato --help)
grep -q '^usage: extrato' <<<"$help" || fail "the help is not in English"

echo "== the host's window on a virtual X server"
as_ana sh -c 'Xvfb :5 -screen 0 1024x700x24 -nolisten tcp >/dev/null 2>&1 & x=$!
    sleep 2
    DISPLAY=:5 korva-host --sqlite /home/ana/banco --non-modal --open >/dev/null 2>&1 & h=$!
    sleep 8
    DISPLAY=:5 xwd -root -silent >/home/ana/host.xwd
    kill $h $x; wait $h $x 2>/dev/null; true'
[ -s "$root/home/ana/host.xwd" ] || fail "no screenshot"
if command -v convert >/dev/null; then
    convert "xwd:$root/home/ana/host.xwd" "$shot"
else
    cp "$root/home/ana/host.xwd" "${shot%.png}.xwd"
    shot=${shot%.png}.xwd
fi
echo "screenshot: $shot"
# The fonts the windows draw with come from the package's dependencies.
[ -f "$root/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" ] || fail "no DejaVu Sans in the root"

echo "== apt-get purge"
in_root apt-get purge -y -qq korva-extrato >/dev/null
# What the package pulled in goes too; a dependency that another package only recommends is
# apt's to keep otherwise.
in_root apt-get autoremove --purge -y -qq -o APT::AutoRemove::RecommendsImportant=false \
    -o APT::AutoRemove::SuggestsImportant=false >/dev/null
left=()
while IFS= read -r f; do
    [ -n "$f" ] && [ ! -d "$root$f" ] && [ -e "$root$f" ] && left+=("$f")
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "files left after the purge: ${left[*]}"
after=$(in_root dpkg-query -W -f='${Package}\n' | sort)
# A dependency that another installed package also names (an alternative of its own dependency,
# say) is apt's to keep; any other one left over is the package's fault.
for package in $(comm -13 <(echo "$before") <(echo "$after")); do
    users=$(in_root apt-cache rdepends --installed "$package" | tail -n +3 | sort -u | tr -d ' |' |
        grep -vx korva-extrato | tr '\n' ' ')
    [ -n "$users" ] || fail "$package was left after the purge, and nothing installed needs it"
    echo "kept by apt: $package (named by: $users)"
done
echo "package-root-check: $(basename "$deb") installs, runs as a plain user and purges cleanly"
