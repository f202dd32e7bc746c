# A throw-away PostgreSQL cluster for the database tests. CTest starts it before the first test
# that needs it and stops it after the last, also when tests fail.
set(KORVA_PG_STATE ${CMAKE_BINARY_DIR}/pgcluster)

add_test(NAME pg_cluster_start
         COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pg-cluster.sh start ${KORVA_PG_STATE})
set_tests_properties(pg_cluster_start PROPERTIES FIXTURES_SETUP pg TIMEOUT 120)
add_test(NAME pg_cluster_stop
         COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pg-cluster.sh stop ${KORVA_PG_STATE})
set_tests_properties(pg_cluster_stop PROPERTIES FIXTURES_CLEANUP pg TIMEOUT 60)

# Registers a GoogleTest executable whose tests run on both engines. Only one variable passes
# through the discovered tests' properties: the cluster's state folder, whose presence also makes
# PostgreSQL required. Programs that make widgets choose the offscreen platform themselves.
function(korva_add_db_test target)
    gtest_discover_tests(${target}
        DISCOVERY_TIMEOUT 60
        TEST_PREFIX "${target}."
        NO_PRETTY_VALUES
        PROPERTIES FIXTURES_REQUIRED pg
                   ENVIRONMENT "KORVA_PG_STATE=${KORVA_PG_STATE}")
endfunction()

# Registers a GoogleTest executable that needs no server.
function(korva_add_test target)
    gtest_discover_tests(${target}
        DISCOVERY_TIMEOUT 60
        TEST_PREFIX "${target}."
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
