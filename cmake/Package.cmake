# The Debian package: `cpack -G DEB` in the build folder (scripts/package-deb.sh builds and checks
# it). It installs under /usr, the programs in /usr/bin and the plug-in in its folder of the
# library folder.
set(KORVA_MAINTAINER "Korva developers <packaging@korva.invalid>"
    CACHE STRING "The package's maintainer, as \"Name <address>\"")

set(CPACK_PACKAGE_NAME korva-extrato)
set(CPACK_PACKAGE_VENDOR "Korva")
set(CPACK_PACKAGE_CONTACT "${KORVA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${KORVA_VERSION}")
# The package is built from this project's own tree: the revision counts the packaging of one
# version, the build number in the version counts the commits.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(KORVA_PACKAGE_VERSION "${KORVA_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bank statement module of the Korva ERP")
# The extended description, under the synopsis: one string, as dpkg wants it, in lines of at most
# 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The bank statement feature of the Korva ERP host: accountants list, enter
and correct the statements of a current account, import bank files (CNAB
240, OFX and a 200-column text layout), review and post the imported
movements, and print and export reports, in Portuguese, Spanish or English.
.
The package holds the feature as a Qt plug-in, the host korva-host that
loads it, korva-db, which creates and upgrades the host database on SQLite
or PostgreSQL, and extrato, which imports statement files and writes the
reports without windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link are found by dpkg-shlibdeps; what they open at run time
# is named here: Qt's SQL drivers (its platform plug-ins come with its GUI library), the fonts the
# report layouts measure with (Arial is served by its metric twin) and the sans-serif face of the
# windows, with every glyph they draw.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, fonts-liberation, fonts-dejavu-core")
# Qt's own texts (standard buttons and dialogs) in Portuguese and Spanish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# The package's documentation files: the licence in Debian's copyright format and the changelog,
# whose first entry is this build.
set(_korva_doc ${CMAKE_BINARY_DIR}/package-doc)
file(MAKE_DIRECTORY ${_korva_doc})
file(READ ${CMAKE_SOURCE_DIR}/LICENSE _korva_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${_korva_license}")
set(_korva_holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" _korva_terms "${_korva_license}")
string(STRIP "${_korva_terms}" _korva_terms)
string(REGEX REPLACE "\n\n" "\n.\n" _korva_terms "${_korva_terms}")
string(REGEX REPLACE "\n" "\n " _korva_terms "${_korva_terms}")
file(WRITE ${_korva_doc}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: korva-extrato\n"
     "Upstream-Contact: ${KORVA_MAINTAINER}\n\n"
     "Files: *\n"
     "Copyright: ${_korva_holder}\n"
     "License: Expat\n"
     " ${_korva_terms}\n")

file(READ ${CMAKE_SOURCE_DIR}/packaging/changelog _korva_changes)
if(NOT _korva_changes MATCHES "^korva-extrato \\(${KORVA_PACKAGE_VERSION}\\)")
    set(_korva_commit "")
    set(_korva_date "")
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 "--format=%h%n%aD"
                        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _korva_head
                        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        string(REPLACE "\n" ";" _korva_head "${_korva_head}")
        list(LENGTH _korva_head _korva_n)
        if(_korva_n EQUAL 2)
            list(GET _korva_head 0 _korva_commit)
            list(GET _korva_head 1 _korva_date)
        endif()
    endif()
    if(_korva_date STREQUAL "")
        string(TIMESTAMP _korva_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    endif()
    if(_korva_commit STREQUAL "")
        set(_korva_what "  * Build of ${KORVA_VERSION}.")
    else()
        set(_korva_what "  * Build of ${KORVA_VERSION}, from commit ${_korva_commit}.")
    endif()
    string(CONCAT _korva_changes
           "korva-extrato (${KORVA_PACKAGE_VERSION}) unstable; urgency=medium\n\n${_korva_what}\n\n"
           " -- ${KORVA_MAINTAINER}  ${_korva_date}\n\n${_korva_changes}")
endif()
file(WRITE ${_korva_doc}/changelog.Debian "${_korva_changes}")
# dpkg's rule: compressed at the highest level, without the name and time in the header.
execute_process(COMMAND gzip -9nf ${_korva_doc}/changelog.Debian)
install(FILES ${_korva_doc}/copyright ${_korva_doc}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/korva-extrato)

set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebWithoutLdconfig.cmake)
include(CPack)
