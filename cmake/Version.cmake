# The version every program prints and the package carries: the project's version, then "+N",
# N being the commits since that version was set (the tag vVERSION when there is one, else the
# commit that last changed the version in CMakeLists.txt). Each commit makes a higher version in
# dpkg's order ("0.1" < "0.1+3" < "0.1+12" < "0.1.1"), so a package rebuilt from a newer commit
# upgrades the installed one. Outside a git checkout (a source archive) N comes from
# -DKORVA_BUILD_NUMBER, or the plain project version is used.
set(KORVA_BUILD_NUMBER "" CACHE STRING "Commits since the version was set (empty: from git)")

set(_korva_build "${KORVA_BUILD_NUMBER}")
find_package(Git QUIET)
if("${_korva_build}" STREQUAL "" AND GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --long --match "v${PROJECT_VERSION}"
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _korva_describe
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _korva_rc)
    if(_korva_rc EQUAL 0 AND _korva_describe MATCHES "-([0-9]+)-g[0-9a-f]+$")
        set(_korva_build ${CMAKE_MATCH_1})
    else()
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%H
                                "-Gproject\\(korva_extrato VERSION" -- CMakeLists.txt
                        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _korva_base
                        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(_korva_base)
            execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count ${_korva_base}..HEAD
                            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _korva_build
                            ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        endif()
    endif()
    # A new commit or checkout configures again, so the version follows it.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE _korva_git_dir
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(_korva_git_dir AND EXISTS ${_korva_git_dir}/logs/HEAD)
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${_korva_git_dir}/logs/HEAD)
    endif()
endif()

if("${_korva_build}" MATCHES "^[0-9]+$")
    set(KORVA_VERSION "${PROJECT_VERSION}+${_korva_build}")
else()
    set(KORVA_VERSION "${PROJECT_VERSION}")
endif()
message(STATUS "Korva version ${KORVA_VERSION}")

# The date of this version: that of its commit, or today outside a git checkout.
set(KORVA_RELEASE_DATE "")
if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE KORVA_RELEASE_DATE
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT KORVA_RELEASE_DATE)
    string(TIMESTAMP KORVA_RELEASE_DATE "%Y-%m-%d" UTC)
endif()
