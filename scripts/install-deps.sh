#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the module needs
# (with --desktop, also what the desktop check needs; with --package, what checking the Debian
# package needs).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libsqlite3-dev libpq-dev libxlsxwriter-dev libgl-dev
    postgresql-15 postgresql-client-15
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth poppler-utils unzip sqlite3 fonts-liberation fonts-dejavu-core
)
# The desktop check (scripts/desktop-check.sh) also needs a window manager, a way to drive the
# windows and a way to photograph the screen.
for option in "$@"; do
    case $option in
    --desktop) packages+=(openbox xdotool x11-utils imagemagick) ;;
    # scripts/package-deb.sh: Debian's package checker, the desktop entry and AppStream
    # validators, the completion framework, and debootstrap for the clean-root check.
    --package) packages+=(lintian desktop-file-utils appstream bash-completion debootstrap) ;;
    esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
