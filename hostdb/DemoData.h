#pragma once

#include "platform/db/Database.h"

#include <QColor>
#include <QDate>
#include <QString>

namespace korva::hostdb {

struct DemoSummary {
    int empresas = 0;
    int contas = 0;
    int extratos = 0;
    int itens = 0;
};

// Fills an empty schema with demo data in Portuguese: companies (one a branch of another),
// banks, agencies and accounts, movement kinds, bank histories, history mappings, commitments,
// cost objects, ledger accounts, customers, finance parameters, and statements in the three
// situations over the 60 days before `today`. `usuario` is the demo user: it may use some
// companies and not others. One transaction; the SQLite routines must be registered.
DemoSummary fillDemoData(db::Database& db, const QString& usuario, const QDate& today);

// A small PNG picture for a company's logo.
QByteArray demoLogo(const QColor& colour);

} // namespace korva::hostdb
