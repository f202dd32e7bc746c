# The Debian package: `cpack -G DEB` in the build folder (scripts/package-deb.sh builds and checks
# it). It installs under /usr, the programs in /usr/bin and the plug-in in its folder of the
# library folder.
set(CPACK_PACKAGE_NAME korva-extrato)
set(CPACK_PACKAGE_VENDOR "Korva")
set(CPACK_PACKAGE_CONTACT "Korva <korva@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Bank statement module of the Korva ERP: plug-in, host, korva-db and extrato")
set(CPACK_PACKAGE_DESCRIPTION
    "The bank statement feature of the Korva ERP host as a Qt plug-in, the host korva-host that\n"
    "loads it, korva-db, which creates and upgrades the host database on SQLite or PostgreSQL,\n"
    "and extrato, which imports statement files and writes the reports without windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link are found by dpkg-shlibdeps; what they open at run time
# is named here: Qt's SQL drivers (its platform plug-ins come with its GUI library), and the
# fonts the report layouts measure with (Arial is served by its metric twin).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, fonts-liberation")
# Qt's own texts (standard buttons and dialogs) in Portuguese and Spanish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
