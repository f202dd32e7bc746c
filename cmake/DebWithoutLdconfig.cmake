# Run by cpack after it made the package (CPACK_POST_BUILD_SCRIPTS). CPack gives every package
# with a shared object under /usr/lib maintainer scripts that only run ldconfig; the plug-in lives
# in a private folder that the dynamic linker never searches, so they are needless. This takes
# them out and builds the package again from the same tree.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    foreach(script postinst postrm)
        set(path ${tree}/DEBIAN/${script})
        if(EXISTS ${path})
            file(STRINGS ${path} lines)
            # Only a script whose whole work is ldconfig goes.
            list(FILTER lines EXCLUDE REGEX "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|\tldconfig|fi|)$")
            if(lines STREQUAL "")
                file(REMOVE ${path})
            endif()
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
