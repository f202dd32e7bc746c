#pragma once

#include "import/BankOfxReader.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace korva::import {

// How the reader takes a transaction's tags: in the standard's fixed order (a REFNUM wins over a
// CHECKNUM), or as the bank writes them (the later of the two wins; a MEMO in UTF-8 is read
// back as such).
enum class OfxTransactionForm { FixedOrder, TagDriven };

// The banks whose files choose the tag-driven form.
OfxTransactionForm ofxTransactionForm(int bank);

// Movement kind code and amount of an OFX transaction, as the import looks the kind up.
struct OfxKind {
    QString code; // "DEB", "CRE", "CHE", "CH", ...
    Money value;
};

// Kind for the totals pass: the first three letters of the type; OTHER and XFER become DEB or
// CRE by the sign, with the amount made positive. Other kinds keep the sign.
OfxKind ofxKind(const TOFXItem& item);
// Kind of the staged row: as above, and a check with a positive amount is "CH".
OfxKind ofxStagingKind(const TOFXItem& item);

// The staged document: the first 80 characters of the document, trimmed, or the trimmed FITID
// when that is empty.
QString ofxDocumentNumber(const TOFXItem& item);

// What the account search is given for an OFX account identifier.
struct OfxAccountKey {
    std::optional<std::uint64_t> numero; // nothing when the text is not a number
    QString digito;                      // empty for none
    QString agenciaConta;                // agency and account joined, empty for none
};

// Splits the account identifier: "number-digit", "agency/account", the 8 or 9 characters of
// bank 748 (agency, account and digit in 17 padded positions), or a plain number.
OfxAccountKey splitOfxAccount(const QString& accountId, int bank);

} // namespace korva::import
