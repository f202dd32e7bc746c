#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace korva::db {
class Database;
}
namespace korva::i18n {
class LanguageDispatcher;
class GridTexts;
} // namespace korva::i18n

namespace korva::library {

// The library's one data module: the database every query names ("Data_Base"), the language
// dispatcher, and the grid's translation texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // `hostFolder`: where the host's executable lives (the grid translation file sits there).
    // `database`: the "Data_Base" component when it had to exist before the module (the global
    // dialogs created ahead of the module hold queries on it); the module takes it over.
    explicit TDataModule_Library(const QString& hostFolder, db::Database* database = nullptr,
                                 QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::Database* Database1 = nullptr;
    i18n::LanguageDispatcher* siLangDispatcher_Main = nullptr;
    i18n::GridTexts& cxLocalizer;

    // Reads and deletes the host's "*BDE*" rows of the session table; one "name=value" line
    // each, in n_value order.
    QString LeParametrosSessao();
    // Makes a company the session's current company.
    void SetEmpresa(double CodigoEmpresa);

    // The number in a parameter line list, or `fallback` when missing or not numeric.
    static int integerParam(const QStringList& params, const QString& name, int fallback);

private:
    void DataModuleCreate(const QString& hostFolder);
    void Database1AfterConnect(db::Database& db);
};

} // namespace korva::library
