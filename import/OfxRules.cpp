/*
 * Turns the type, document and account texts of an OFX file into the codes, amounts and keys the
 * import searches by. Each function works from its arguments alone and keeps no state. The staging
 * kind is built on the totals kind, so the two differ only for checks.
 */
#include "import/OfxRules.h"

namespace korva::import {

namespace {

std::optional<std::uint64_t> toNumber(const QString& text) {
    const QString t = text.trimmed();
    // Nineteen digits reach at most 9999999999999999999, which still fits 64 unsigned bits, so the
    // loop below cannot wrap. Leading zeros count towards the limit.
    if (t.isEmpty() || t.size() > 19)
        return std::nullopt;
    std::uint64_t v = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + std::uint64_t(c.unicode() - '0');
    }
    return v;
}

} // namespace

OfxTransactionForm ofxTransactionForm(int bank) {
    switch (bank) {
    case 21:
    case 707:
        return OfxTransactionForm::TagDriven;
    default:
        return OfxTransactionForm::FixedOrder;
    }
}

OfxKind ofxKind(const TOFXItem& item) {
    // Types are upper case by the standard; a bank writing "Credit" still means CREDIT.
    OfxKind k{item.MovType.trimmed().left(3).toUpper(), item.Value};
    if (k.code == QLatin1String("OTH") || k.code == QLatin1String("XFE")) {
        // Zero counts as DEB; an XFER of -50.00 becomes DEB with 50.00.
        k.code = k.value <= Money() ? QStringLiteral("DEB") : QStringLiteral("CRE");
        if (k.value < Money())
            k.value = -k.value;
    }
    return k;
}

OfxKind ofxStagingKind(const TOFXItem& item) {
    OfxKind k = ofxKind(item);
    // A negative check stays CHE and keeps its sign.
    if (k.code == QLatin1String("CHE") && k.value > Money())
        k.code = QStringLiteral("CH");
    return k;
}

QString ofxDocumentNumber(const TOFXItem& item) {
    const QString document = item.Document.left(80).trimmed();
    return document.isEmpty() ? item.ID.trimmed() : document;
}

OfxAccountKey splitOfxAccount(const QString& accountId, int bank) {
    OfxAccountKey key;
    const QString id = accountId.trimmed();
    if (const qsizetype dash = id.indexOf(QLatin1Char('-')); dash >= 0) {
        key.numero = toNumber(id.left(dash));
        key.digito = id.mid(dash + 1).trimmed();
    } else if (const qsizetype slash = id.indexOf(QLatin1Char('/')); slash >= 0) {
        key.agenciaConta = id.left(slash);
        key.numero = toNumber(id.mid(slash + 1));
    } else if (bank == 748 && (id.size() == 8 || id.size() == 9)) {
        // "123456789" becomes "00000000123456789": agenciaConta "0000", numero 12345678, digito
        // "9".
        const QString padded = id.rightJustified(17, QLatin1Char('0'));
        key.agenciaConta = padded.left(4);
        key.numero = toNumber(padded.mid(4, 12));
        key.digito = padded.mid(16, 1);
    } else {
        key.numero = toNumber(id);
        // Kept even when numero is empty, so a non-numeric identifier still reaches the search.
        key.agenciaConta = id;
    }
    return key;
}

} // namespace korva::import
