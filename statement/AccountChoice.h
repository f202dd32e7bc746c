#pragma once

#include <QString>
#include <optional>

namespace korva::db {
class Query;
}

namespace korva::statement {

// The company and current account chosen on the statement list, as the list publishes them. The
// windows opened from the list (entry form, import dialog and review, report dialog) read this
// value, never the list's controls or queries; the list draws its header labels from it.
struct AccountChoice {
    // The company of the combo; none while the combo shows none.
    std::optional<qint64> codigoEmpresa;
    QString razaoSocial;                 // the company as the combo names it
    int bloquearAlteracaoExtratoImp = 0; // the company locks its imported statements when 1

    // The chosen account; none until one is chosen. A cancelled account search keeps it and only
    // hides its details.
    std::optional<qint64> sequencialContaCorrente;
    // The header shows the details below; when false its five labels show "-".
    bool shown = false;
    // The account's row; all empty for an account found by number that is inactive.
    qint64 sequencialAgencia = 0;
    QString numeroConta;
    QString contaDigito; // number, "-" and check digit
    QString nomeConta;
    QString codigoBanco;
    QString nomeBanco;
    QString codigoAgencia;
    QString nomeAgencia;

    // A header label as the list draws it: `detail` while the details are shown, "-" otherwise.
    QString label(const QString& detail) const;
    // The bank code label holds a code (neither empty nor "-"): the import needs one.
    bool hasBankCode() const;

    // The company fields from the current row of the company query; none when `row` is false.
    void readCompany(db::Query& empresa, bool row);
    // The account details from the account query (empty when it found no row); shown.
    void readAccount(db::Query& conta);
};

// The import button of the list: enabled, and captioned "Desfazer I&mportar" (undo) rather
// than "I&mportar".
struct ImportButton {
    bool enabled = false;
    bool undo = false;
    bool operator==(const ImportButton&) const = default;
};

// The current statement row as the import button reads it.
struct ImportRowFacts {
    QString situacao; // "A" open, "D" divergent, "C" reconciled
    QString origem;   // "A" imported, "M" manual
};

// When the button is worked out: after a row change of the list, or after a search (which
// overrules the row: rows found leave the import off until the user moves).
enum class ImportMoment { RowChange, Search };

// The import button for the chosen account and the list's current row (none: empty list).
// `before` is the button as it was: a disabled button keeps its caption.
ImportButton importButtonState(const AccountChoice& choice,
                               const std::optional<ImportRowFacts>& row, ImportMoment moment,
                               ImportButton before);

} // namespace korva::statement
