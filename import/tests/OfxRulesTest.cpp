/*
 * Pins how an OFX item's type, signed amount, account text and document text become the values the
 * import works with. Two parameterised suites feed table rows to the rule functions, and a plain
 * test covers the document number. No database or file is involved, so a failure points at the
 * rules themselves.
 */
#include "import/OfxRules.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::import;

namespace {

struct KindCase {
    const char* name;
    const char* type;
    std::int64_t cents;
    const char* totalsKind;
    const char* stagedKind;
    // Signed cents expected from both functions: OTHER and XFER at -1500 and -2000 come out
    // positive, while CHECK and DEBIT keep their minus.
    std::int64_t kindCents;
};

class Kinds : public testing::TestWithParam<KindCase> {};

TEST_P(Kinds, FromTypeAndSign) {
    const auto& c = GetParam();
    TOFXItem item;
    item.MovType = c.type;
    item.Value = Money::fromCents(c.cents);
    const OfxKind totals = ofxKind(item);
    const OfxKind staged = ofxStagingKind(item);
    EXPECT_EQ(totals.code, c.totalsKind);
    EXPECT_EQ(staged.code, c.stagedKind);
    EXPECT_EQ(totals.value, Money::fromCents(c.kindCents));
    EXPECT_EQ(staged.value, Money::fromCents(c.kindCents));
}

// The two codes differ only for a positive CHECK, CHE against CH. A zero OTHER counts as a debit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Kinds,
    testing::Values(KindCase{"OtherNegative", "OTHER", -1500, "DEB", "DEB", 1500},
                    KindCase{"OtherZero", "OTHER", 0, "DEB", "DEB", 0},
                    KindCase{"TransferIn", "XFER", 2000, "CRE", "CRE", 2000},
                    KindCase{"TransferOut", "XFER", -2000, "DEB", "DEB", 2000},
                    KindCase{"CheckPositive", "CHECK", 25000, "CHE", "CH", 25000},
                    KindCase{"CheckNegative", "CHECK", -25000, "CHE", "CHE", -25000},
                    KindCase{"DebitKeepsSign", "DEBIT", -1000, "DEB", "DEB", -1000},
                    KindCase{"MixedCaseType", "Credit", 500, "CRE", "CRE", 500}),
    [](const auto& info) { return std::string(info.param.name); });

struct AccountCase {
    const char* name;
    const char* accountId;
    int bank;
    // Empty when the text yields no number, which is distinct from account 0.
    std::optional<std::uint64_t> numero;
    const char* digito;
    const char* agenciaConta;
};

class AccountSplit : public testing::TestWithParam<AccountCase> {};

TEST_P(AccountSplit, GivesTheSearchKeys) {
    const auto& c = GetParam();
    const OfxAccountKey key = splitOfxAccount(c.accountId, c.bank);
    EXPECT_EQ(key.numero, c.numero);
    EXPECT_EQ(key.digito, c.digito);
    EXPECT_EQ(key.agenciaConta, c.agenciaConta);
}

// The bank changes the split: "12345678" gives 1234567 and digit 8 for bank 748, but stays whole
// for bank 1. Text that is not a number still comes back in agenciaConta.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountSplit,
    testing::Values(AccountCase{"NumberDashDigit", "12345- 6 ", 1, 12345, "6", ""},
                    AccountCase{"AgencySlashAccount", "2713/8862", 237, 8862, "", "2713"},
                    AccountCase{"Bank748EightChars", "12345678", 748, 1234567, "8", "0000"},
                    AccountCase{"Bank748Long", "8120000000821157", 748, 8120000000821157ull, "",
                                "8120000000821157"},
                    AccountCase{"OtherBankEightChars", "12345678", 1, 12345678, "", "12345678"},
                    AccountCase{"NotANumber", "1452687~7", 1, std::nullopt, "", "1452687~7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OfxRules, DocumentFallsBackToTheTransactionId) {
    TOFXItem item;
    item.ID = " F1 ";
    item.Document = "   ";
    EXPECT_EQ(ofxDocumentNumber(item), "F1");
    // The 80th character is the space, so cutting at 80 and then trimming leaves the 79 ones.
    item.Document = QString(79, QLatin1Char('1')) + " 2345";
    EXPECT_EQ(ofxDocumentNumber(item), QString(79, QLatin1Char('1')));
}

} // namespace
