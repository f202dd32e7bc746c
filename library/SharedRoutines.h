#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

class QWidget;

namespace korva::db {
class Database;
class Query;
} // namespace korva::db

// Small routines the forms share. Each database routine runs one statement on a query of its
// own on the database "Data_Base" and keeps no state between calls.
namespace korva::library {

// The database the routines work on: the one registered as "Data_Base".
db::Database& dataBase();

// "<Todas>" for codes up to 0; otherwise the company's name in upper case ("" when unknown).
QString NomeEmpresa(double CodigoEmpresa);
// The logo of the session's current company; a null image when there is none. Never throws.
QImage LogotipoEmpresa();
// The logo of one company (a report of that company's statements); empty when it has none.
QImage LogotipoEmpresa(qint64 CodigoEmpresa);
QString UsuarioAtual();
// The first column of "SELECT Campo FROM Tabela WHERE CampoChave = :1 [AND (Condicao)]" with
// the key bound as text; null when no row comes back.
QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& ValorChave);
// One setting of the system configuration; null when the table is empty.
QVariant ValorConfiguracao(const QString& Campo);
// The session's current company, as an integer.
QVariant EmpresaAtual();
// The next value of a database sequence; "Sequence <name> não existe!" when it cannot be read.
double ProximoSequencial(const QString& NomeSequence);
// Enables or disables the data-entry controls inside a container: text edits become read-only
// (and stay focusable), buttons, check boxes, radio groups, date edits, combos and grids are
// disabled; containers keep their own state.
void HabilitaControles(QWidget* Container, bool Habilitar);
// The database server's clock.
QDateTime DataServidor();
// The database server's clock as an instant, whatever time zone the server's session is set to.
QDateTime serverInstant();
// Whether the current record of a query holds changes not yet saved.
bool RegistroAlterado(db::Query* Query);
// Adds a value to the key list `Chave`: numbers, dates and texts; anything else is refused
// with "Tipo de dado inválido!" before the database is touched.
void InsereClausulaIn(int Chave, const QVariant& Valor);
void ExcluiClausulaIn(int Chave);
// A copy of ValorSe when the condition holds, of ValorSenao otherwise.
QVariant Iif(const QVariant& Condicao, const QVariant& ValorSe, const QVariant& ValorSenao);

} // namespace korva::library
