/*
 * Checks how importButtonState derives the import button's state, and when an AccountChoice counts
 * as having a bank code. The first test runs a table of cases: an account, the current row or
 * none, the moment and the button's earlier state go in, and the new enabled flag and caption are
 * compared. The earlier state is an input because some outcomes keep its caption.
 */
#include "statement/AccountChoice.h"

#include <gtest/gtest.h>

namespace korva::statement {
namespace {

// The account number is fixed, so choices made here differ only in bank code and visibility; the
// case without an account uses a default AccountChoice instead.
AccountChoice withBank(const QString& code, bool shown = true) {
    AccountChoice c;
    c.sequencialContaCorrente = 1;
    c.shown = shown;
    c.codigoBanco = code;
    return c;
}

struct ImportCase {
    const char* name;
    AccountChoice choice;
    std::optional<ImportRowFacts> row;
    ImportMoment moment;
    ImportButton before;
    ImportButton expected;
};

TEST(ImportButtonState, FollowsTheAccountAndTheCurrentRow) {
    const AccountChoice bank = withBank(QStringLiteral("237"));
    const AccountChoice hidden = withBank(QStringLiteral("237"), false); // search cancelled
    const AccountChoice inactive = withBank(QString());                  // row not found
    const AccountChoice blank = withBank(QStringLiteral("  "));
    // The first letter is the situation (A open, D divergent, C reconciled) and the second the
    // origin (M manual, A imported), so A has a different meaning in each place.
    const ImportRowFacts openManual{QStringLiteral("A"), QStringLiteral("M")};
    const ImportRowFacts divergentManual{QStringLiteral("D"), QStringLiteral("M")};
    const ImportRowFacts openImported{QStringLiteral("A"), QStringLiteral("A")};
    const ImportRowFacts divergentImported{QStringLiteral("D"), QStringLiteral("A")};
    const ImportRowFacts reconciledImported{QStringLiteral("C"), QStringLiteral("A")};
    const ImportRowFacts reconciledManual{QStringLiteral("C"), QStringLiteral("M")};
    const auto row = ImportMoment::RowChange;
    const auto search = ImportMoment::Search;
    const ImportButton off{false, false}, offUndo{false, true};
    const ImportButton import{true, false}, undo{true, true};

    // "open imported" starts at import (true, false) and must become undo (true, true).
    // "reconciled keeps the undo caption" starts at undo and must lose only the enabled flag,
    // giving (false, true).
    const ImportCase cases[] = {
        {"empty list", bank, std::nullopt, row, offUndo, import},
        {"open manual", bank, openManual, row, offUndo, import},
        {"divergent manual", bank, divergentManual, row, off, import},
        {"open imported", bank, openImported, row, import, undo},
        {"divergent imported", bank, divergentImported, row, off, undo},
        {"reconciled keeps the undo caption", bank, reconciledImported, row, undo, offUndo},
        {"reconciled keeps the import caption", bank, reconciledManual, row, import, off},
        {"details hidden", hidden, openImported, row, import, off},
        {"inactive account", inactive, openManual, row, undo, offUndo},
        {"blank bank code", blank, std::nullopt, row, off, off},
        {"no account", AccountChoice(), std::nullopt, row, off, off},
        {"search, nothing found", bank, std::nullopt, search, undo, import},
        {"search, rows found wait for a move", bank, openManual, search, import, off},
        {"search, imported row found", bank, openImported, search, undo, offUndo},
        {"search, details hidden", hidden, std::nullopt, search, off, off},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each failing case by its name.
    for (const ImportCase& c : cases) {
        const ImportButton got = importButtonState(c.choice, c.row, c.moment, c.before);
        EXPECT_EQ(got, c.expected) << c.name << ": enabled " << got.enabled << " undo " << got.undo;
    }
}

// Hiding the details leaves the stored code 237 in place, yet the label turns into a dash and the
// choice no longer counts as having a bank code.
TEST(AccountChoice, LabelsShowADashWhileTheDetailsAreHidden) {
    AccountChoice c = withBank(QStringLiteral("237"));
    EXPECT_EQ(c.label(c.codigoBanco), "237");
    EXPECT_TRUE(c.hasBankCode());
    c.shown = false;
    EXPECT_EQ(c.label(c.codigoBanco), "-");
    EXPECT_FALSE(c.hasBankCode());
    // A code that is the dash itself is no code.
    EXPECT_FALSE(withBank(QStringLiteral("-")).hasBankCode());
}

} // namespace
} // namespace korva::statement
