#pragma once

#include <QString>

namespace korva::bench {

// Writes a CNAB 240 statement of bank 237 with `movements` detail records (one lot per 1,000),
// streaming it to disk. Returns false when the file cannot be written.
bool writeCnab240(const QString& path, int movements);
// Writes an SGML OFX statement of bank 341 with `transactions` transactions.
bool writeOfx(const QString& path, int transactions);

} // namespace korva::bench
