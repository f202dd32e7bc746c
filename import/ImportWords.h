#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <vector>

namespace korva::import {

// The words of the import's outcomes and refusals, written once and translated: the import
// dialog, the review window and extrato all show these.
class ImportWords {
    Q_DECLARE_TR_FUNCTIONS(ImportWords)

public:
    // Runs that stop before the review.
    static QString noData();
    static QString invalidStructure();    // a fixed-width file
    static QString invalidOfxStructure(); // an OFX file with nothing staged in the period
    static QString kindNotRegistered(const QString& code);
    // Refusals of the posting (the first also stops an OFX run).
    static QString reconciledDays(const QString& dias);
    static QString existingStatement(const QDate& day);
    static QString nothingToPost();
    // Another session kept a lock past the bounded wait.
    static QString busy();
    // A posting that failed and was rolled back, with its reason.
    static QString postingCancelled(const QString& reason);
    // The end of a posting, naming the reconciled days it reopened.
    static QString posted(const std::vector<QDate>& reopenedReconciledDays);
};

} // namespace korva::import
