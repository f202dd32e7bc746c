#pragma once

#include "platform/core/Money.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace korva::import {

// One movement as the staging table will receive it. Texts follow the host database's rule
// that an empty text is stored as null: an empty QString here means null.
struct StagedMovement {
    std::uint64_t banco = 0;
    std::uint64_t agencia = 0;
    std::optional<QChar> digitoAgencia;
    std::uint64_t conta = 0;
    std::optional<QChar> digitoConta;
    QDate dataLancamento;
    Money valor;
    QChar tipo;
    QString historico;
    QString numeroDocumento;
};

// The per-file values every staged row of one run carries.
struct FileSummary {
    Money saldoInicial;
    Money totalDebito;
    Money totalCredito;
    std::int64_t lines = 0;
    std::int64_t movements = 0; // movement records in the file, whatever the period
    std::int64_t staged = 0;    // of those, the ones inside the period
};

// The whole file is 01/01/1890 to 01/01/2300; "Somente período" narrows it. Both ends included.
struct Period {
    QDate from = QDate(1890, 1, 1);
    QDate to = QDate(2300, 1, 1);
    bool contains(QDate d) const { return d.isValid() && from <= d && d <= to; }
};

} // namespace korva::import
