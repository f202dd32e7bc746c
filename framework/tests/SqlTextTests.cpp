/*
 * Compares the text that the sort and filter helpers build from a query kept as a list of lines;
 * no statement is run. The marker lines for WHERE and ORDER BY tell the helpers where to cut and
 * where to insert. The sort tests call the helpers directly, while the FilterBuild tests hand
 * criteria, a field lookup and a dialect to buildFilterSql, then read its lines, its sort block
 * and the two statements put together from them. Expected texts are exact, so a change of spacing
 * in a helper shows up here.
 */
#include "framework/FilterSql.h"
#include "framework/SqlMarkers.h"
#include "platform/db/Dialect.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::framework;

namespace {

// The sort tests rely on the order clause standing alone on the line after its marker, because
// that line is what a new sort replaces.
const QStringList base = {"SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                          "ORDER BY \"ID\""};

TEST(TitleSort, ListTemplateReplacesTheSortBlockAndKeepsOneWhereMarker) {
    QStringList once = sortedByList(base, "\"NOME\"");
    EXPECT_EQ(once, (QStringList{"SELECT * FROM T", "/* Clausula WHERE */",
                                 "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // The same title twice: no growth.
    EXPECT_EQ(sortedByList(once, "\"NOME\""), once);
    // No marker at all: all three lines at the end.
    EXPECT_EQ(sortedByList({"SELECT * FROM T"}, quotedName("Nú\"m")),
              (QStringList{"SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                           "ORDER BY \"Nú\"\"m\""}));
    EXPECT_EQ(sortedByList(base, "\"NOME\"", "DESC").last(), "ORDER BY \"NOME\" DESC");
}

TEST(TitleSort, IdentifiersFollowTheEngine) {
    EXPECT_EQ(fieldIdentifier("NOME", db::Engine::SQLite), "\"NOME\"");
    // PostgreSQL folds unquoted names to lower case, so a plain NOME is lowered before quoting or
    // it would not match a column created without quotes. The name with a space and an accent
    // keeps its case.
    EXPECT_EQ(fieldIdentifier("NOME", db::Engine::PostgreSQL), "\"nome\"");
    EXPECT_EQ(fieldIdentifier("NÚMERO CONTA", db::Engine::PostgreSQL), "\"NÚMERO CONTA\"");
    EXPECT_EQ(fieldIdentifier("A\"B", db::Engine::SQLite), "\"A\"\"B\"");
}

TEST(TitleSort, DetailTemplateAppendsWhereMarkerOnlyWithoutSortBlock) {
    EXPECT_EQ(sortedByDetail(base, "\"NOME\"").count("/* Clausula WHERE */"), 1);
    // Without a sort block the detail variant appends its three lines even though a WHERE marker
    // is already there: two lines become five, with that marker twice.
    const QStringList noSort = {"SELECT * FROM T", "/* Clausula WHERE */"};
    EXPECT_EQ(sortedByDetail(noSort, "\"NOME\""),
              (QStringList{"SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // A marker on the first line does not count as a sort block.
    EXPECT_EQ(sortedByDetail({"/* Clausula ORDER BY */ SELECT 1"}, "\"X\"").size(), 4);
}

class FilterBuild : public ::testing::Test {
protected:
    std::unique_ptr<db::Dialect> dialect = db::Dialect::forEngine(db::Engine::SQLite);
    // Field lookup handed to buildFilterSql, giving the quoted name and the type that decides how
    // a value is written. An empty result is how a name outside these three gets refused.
    static std::optional<FieldInfo> types(const QString& name) {
        if (name == "ID")
            return FieldInfo{quotedName(name), db::FieldType::Integer};
        if (name == "NOME")
            return FieldInfo{quotedName(name), db::FieldType::String};
        if (name == "DIA")
            return FieldInfo{quotedName(name), db::FieldType::Date};
        return std::nullopt;
    }
    FilterSql build(const std::vector<Criterion>& c, const QStringList& lines = base) {
        return buildFilterSql(lines, c, types, *dialect);
    }
};

TEST_F(FilterBuild, CriteriaBecomeLinesAfterTheWhereMarker) {
    // The first criterion loses its connective and gets two spaces instead; the second one's OU is
    // written as OR.
    const FilterSql sql =
        build({{"E", "ID", "IGUAL", "5", ""}, {"OU", "NOME", "CONTENDO", "ab", ""}});
    EXPECT_EQ(sql.lines, (QStringList{"SELECT * FROM T", "/* Clausula WHERE */", "WHERE ",
                                      "  \"ID\" = 5", "OR  \"NOME\" LIKE '%ab%' ESCAPE '!'"}));
    // The sort block is taken out of lines and kept apart, so that mainLines can put it last and
    // testLines can end in a condition that is false for every row.
    EXPECT_EQ(sql.orderBy, (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"ID\""}));
    EXPECT_EQ(sql.mainLines().last(), "ORDER BY \"ID\"");
    EXPECT_EQ(sql.testLines().last(), "AND 1 = 0");
}

TEST_F(FilterBuild, OperatorsAndTypes) {
    struct Case {
        const char* name;
        Criterion c;
        QString line;
    };
    // In a single number the thousands dots are dropped and the comma becomes the point, so
    // 1.234,56 gives 1234.56. In a list the comma separates values, so "1, 2,3" gives three
    // numbers.
    const Case cases[] = {
        {"between dates",
         {"E", "DIA", "ENTRE", "01/01/2024", "31/1/2024"},
         "  \"DIA\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', "
         "'DD-MM-YYYY')"},
        {"two-digit year, as typed dates are read everywhere",
         {"E", "DIA", "MENOR", "5/1/24", ""},
         "  \"DIA\" < TO_DATE('05/01/2024', 'DD-MM-YYYY')"},
        {"null", {"E", "NOME", "NULO", "x", ""}, "  \"NOME\" IS NULL"},
        {"quote", {"E", "NOME", "IGUAL", " d'Ávila ", ""}, "  \"NOME\" = 'd''Ávila'"},
        {"starts", {"E", "NOME", "INICIADO", "Ab", ""}, "  \"NOME\" LIKE 'Ab%' ESCAPE '!'"},
        {"ends", {"E", "NOME", "FINALIZADO", "la", ""}, "  \"NOME\" LIKE '%la' ESCAPE '!'"},
        {"backslash and the escape character are ordinary",
         {"E", "NOME", "CONTENDO", "a\\u!", ""},
         "  \"NOME\" LIKE '%a\\u!!%' ESCAPE '!'"},
        {"thousands dots and a decimal comma",
         {"E", "ID", "IGUAL", "1.234,56", ""},
         "  \"ID\" = 1234.56"},
        {"thousands dots alone", {"E", "ID", "MAIOR", "10.000", ""}, "  \"ID\" > 10000"},
        {"in days, quoted or not",
         {"E", "DIA", "DENTRO", "'19/10/2026', 20/10/26", ""},
         "  \"DIA\" IN (TO_DATE('19/10/2026', 'DD-MM-YYYY'), TO_DATE('20/10/2026', "
         "'DD-MM-YYYY'))"},
        {"decimal comma", {"E", "ID", "MAIOR IGUAL", "-3,5", ""}, "  \"ID\" >= -3.5"},
        {"in numbers", {"E", "ID", "DENTRO", "1, 2,3", ""}, "  \"ID\" IN (1, 2, 3)"},
        {"in texts",
         {"E", "NOME", "DENTRO", "'Ana', 'O''Neil'", ""},
         "  \"NOME\" IN ('Ana', 'O''Neil')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build({c.c}).lines.last(), c.line) << c.name;
}

TEST_F(FilterBuild, RefusesWhatCannotBeSafeSql) {
    struct Case {
        const char* name;
        Criterion c;
    };
    const Case invalid[] = {
        {"text in number", {"E", "ID", "IGUAL", "1 OR 1=1", ""}},
        {"comment in number", {"E", "ID", "IGUAL", "1 --", ""}},
        {"statement in list", {"E", "ID", "DENTRO", "1); DROP TABLE T; --", ""}},
        {"open quote in list", {"E", "NOME", "DENTRO", "'a", ""}},
        {"unknown field", {"E", "SENHA\" FROM X --", "IGUAL", "1", ""}},
        {"unknown operator", {"E", "ID", "OR 1=1", "1", ""}},
        {"empty list", {"E", "ID", "DENTRO", "", ""}},
    };
    for (const Case& c : invalid)
        EXPECT_THROW(build({c.c}), InvalidCriteria) << c.name;
    // On a date field the refusal has its own exception type, also when the operator is what does
    // not fit, as with CONTENDO.
    EXPECT_THROW(build({{"E", "DIA", "IGUAL", "31/02/2024", ""}}), InvalidDate);
    EXPECT_THROW(build({{"E", "DIA", "CONTENDO", "01/01/2024", ""}}), InvalidDate);
    EXPECT_THROW(build({{"E", "DIA", "DENTRO", "'01/01/2024') OR (1=1", ""}}), InvalidDate);
}

TEST_F(FilterBuild, NoCriteriaDropsThePreviousFilter) {
    const QStringList filtered = {"SELECT * FROM T", "/* Clausula WHERE */",    "WHERE ",
                                  "  \"ID\" = 1",    "/* Clausula ORDER BY */", "ORDER BY \"ID\""};
    const FilterSql sql = build({}, filtered);
    EXPECT_EQ(sql.lines, QStringList{"SELECT * FROM T"});
    // With the old WHERE gone the false condition has to open the clause itself, hence WHERE here
    // and AND when criteria exist.
    EXPECT_EQ(sql.testLines().last(), "WHERE 1 = 0");
    EXPECT_EQ(sql.mainLines().last(), "ORDER BY \"ID\"");
}

} // namespace
