#pragma once

#include "platform/core/Money.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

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

// A figure that a CNAB 240 trailer declares and the records before it do not bear out, or a
// trailer that is missing.
struct DeclaredFigure {
    enum class What {
        MissingLotTrailer,
        MissingFileTrailer,
        LotRecords, // the lot's records, its header and trailer included
        LotDebits,  // in cents
        LotCredits, // in cents
        FileLots,
        FileRecords, // every record of the file
    };
    What what;
    std::int64_t declared = 0; // what the file says
    std::int64_t read = 0;     // what its records hold
};

// The figures of one lot (or, with lot -1, of the file itself) that do not agree.
struct DamagedPart {
    int lot = -1; // the lot number of positions 4-7; -1 for the file
    std::uint64_t conta = 0;
    std::optional<QChar> digitoConta;
    QDate lastDay; // of the part's last movement; invalid when it has none
    std::vector<DeclaredFigure> figures;
};

// The per-file values every staged row of one run carries.
struct FileSummary {
    Money saldoInicial;
    Money totalDebito;
    Money totalCredito;
    std::int64_t lines = 0;
    std::int64_t movements = 0; // movement records in the file, whatever the period
    std::int64_t staged = 0;    // of those, the ones inside the period
    // Where the file's own counts and sums disagree with its records (CNAB 240 only).
    std::vector<DamagedPart> damage;
};

// The whole file is 01/01/1890 to 01/01/2300; "Somente período" narrows it. Both ends included.
struct Period {
    QDate from = QDate(1890, 1, 1);
    QDate to = QDate(2300, 1, 1);
    bool contains(QDate d) const { return d.isValid() && from <= d && d <= to; }
};

} // namespace korva::import
