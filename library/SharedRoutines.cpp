/*
 * Looks up company data, settings, sequence values and the server's clock for the forms, and holds
 * helpers for their controls, records and key lists. The database functions reach their connection
 * through dataBase(), which finds it by name at the moment of the call, so it must be registered
 * before they are used. The logo lookups turn an exception into a null image; the other functions
 * let it reach the caller, in places reworded as an Error with a translated text. The remaining
 * helpers work only on the widget, query or values passed in.
 */
#include "library/SharedRoutines.h"

#include "library/ServerRoutines.h"
#include "platform/core/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <optional>

namespace korva::library {

namespace {
// The routines' texts reach users (messages, report headings): they follow the language.
QString text(const char* source) {
    // The context has to equal the one given to QT_TRANSLATE_NOOP at each use; with another one
    // the lookup finds nothing and the Portuguese source comes back untranslated.
    return QCoreApplication::translate("korva::library::SharedRoutines", source);
}
} // namespace

db::Database& dataBase() {
    // Looked up again on each call: no pointer is kept here that could outlive the database
    // object.
    db::Database* db = db::Database::find(QStringLiteral("Data_Base"));
    if (!db)
        throw db::DatabaseError(text(QT_TRANSLATE_NOOP(
            "korva::library::SharedRoutines", "O banco de dados \"Data_Base\" não existe.")));
    return *db;
}

QString NomeEmpresa(double CodigoEmpresa) {
    // Returns before dataBase() is called, so codes such as 0 or -1 work even with no database
    // registered.
    if (CodigoEmpresa <= 0)
        return text(QT_TRANSLATE_NOOP("korva::library::SharedRoutines", "<Todas>"));
    db::Query q(dataBase());
    q.sql().add(QStringLiteral(
        "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.param(QStringLiteral("empresa")).setFloat(CodigoEmpresa);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

namespace {
// The logo of the company the condition names; none when it has none or cannot be read: a report
// without a logo is better than no report.
QImage logoWhere(const QString& condition, const std::optional<qint64>& codigoEmpresa) {
    try {
        db::Query q(dataBase());
        q.sql().add(QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"));
        // The condition becomes SQL text: either the server call that yields the current company
        // or the placeholder :CODIGO_EMPRESA. The placeholder form needs `codigoEmpresa` set,
        // because the parameter is bound only then.
        q.sql().add(QStringLiteral(" WHERE CODIGO_EMPRESA = ") + condition);
        if (codigoEmpresa)
            q.param(QStringLiteral("CODIGO_EMPRESA")).setInteger(*codigoEmpresa);
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return {};
        // Bytes that Qt cannot decode also give a null image, so callers need a single isNull()
        // test for all cases.
        return QImage::fromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBlob());
    } catch (...) {
        return {};
    }
}
} // namespace

QImage LogotipoEmpresa() {
    // dataBase() and getEmpresaExpression() run while the arguments are built, before logoWhere()
    // enters its own try block; without this one their exceptions would reach the caller.
    try {
        return logoWhere(ServerRoutines(dataBase()).getEmpresaExpression(), std::nullopt);
    } catch (...) {
        return {};
    }
}

QImage LogotipoEmpresa(qint64 CodigoEmpresa) {
    return logoWhere(QStringLiteral(":CODIGO_EMPRESA"), CodigoEmpresa);
}

QString UsuarioAtual() {
    return ServerRoutines(dataBase()).usuarioAtual();
}

QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& ValorChave) {
    db::Query q(dataBase());
    q.sql().add(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela +
                QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside Condicao from widening the key test: without them, "A = 1
    // OR B = 2" would also return rows of other keys.
    if (!Condicao.isEmpty())
        q.sql().add(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    q.param(QStringLiteral("1")).setString(db::variantText(ValorChave));
    q.open();
    // Read by position, so Campo may also be an expression such as MAX(X), whose column name would
    // differ from the text passed in.
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

QVariant ValorConfiguracao(const QString& Campo) {
    db::Query q(dataBase());
    q.sql().add(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM KORVA.CONFIG_KORVA"));
    q.open();
    // Read back under the name that was selected, so Campo should be a plain column name here,
    // unlike in BuscaValor().
    return q.isEmpty() ? QVariant() : q.fieldByName(Campo).value();
}

QVariant EmpresaAtual() {
    const QVariant v = ServerRoutines(dataBase()).getEmpresa();
    bool ok = false;
    // A text "12" becomes the integer 12. An invalid variant or a text that is no number leaves
    // `ok` false and ends in the Error below, not in company 0.
    const qlonglong code = v.toLongLong(&ok);
    if (!ok)
        throw Error(text(QT_TRANSLATE_NOOP("korva::library::SharedRoutines",
                                           "'%1' não é um número inteiro válido."))
                        .arg(v.toString()));
    return QVariant(code);
}

double ProximoSequencial(const QString& NomeSequence) {
    const QString name = NomeSequence.trimmed();
    // Built before the try block because an empty result and a failed query both report this same
    // text.
    const QString failure =
        text(QT_TRANSLATE_NOOP("korva::library::SharedRoutines", "Sequence %1 não existe!"))
            .arg(name);
    try {
        db::Database& db = dataBase();
        db::Query q(db);
        // The dialect writes the statement, and its result column must be called SEQUENCIAL. Each
        // successful read uses up a number, so a value the caller drops leaves a gap.
        q.sql().setText(db.dialect().nextSequenceValueSql(name));
        q.open();
        if (q.isEmpty())
            throw Error(failure);
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw Error(failure);
    }
}

namespace {

// Controls that are whole in themselves: their inner widgets are not controls of the form.
bool isWhole(const QWidget* w) {
    // An editable combo box or a spin box contains a QLineEdit of its own; descending into it
    // would switch that part separately from the control.
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const ui::DbRadioGroup*>(w);
}

} // namespace

void HabilitaControles(QWidget* Container, bool Habilitar) {
    if (!Container)
        return;
    const auto children = Container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // Goes down into nested panels first. The child itself still passes through the tests
        // below, where a group box matches none and so stays enabled.
        if (!isWhole(child) &&
            !child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(child, Habilitar);
        if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            // Plain and data-aware text edits stay focusable.
            edit->setReadOnly(!Habilitar);
        } else if (qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
                   (qobject_cast<QAbstractSpinBox*>(child) &&
                    !qobject_cast<QDateTimeEdit*>(child))) {
            child->setEnabled(Habilitar); // other edit controls
        } else if (qobject_cast<QAbstractButton*>(child) ||
                   qobject_cast<ui::DbRadioGroup*>(child) || qobject_cast<QDateTimeEdit*>(child) ||
                   qobject_cast<ui::DbLookupCombo*>(child) || qobject_cast<ui::DataGrid*>(child)) {
            // Check boxes and radio buttons arrive here as QAbstractButton. Date edits are spin
            // boxes too, and are kept out of the branch above to be named here.
            child->setEnabled(Habilitar);
        }
        // Anything else (labels, panels, plain combo boxes, other views) keeps its state.
    }
}

QDateTime DataServidor() {
    db::Database& db = dataBase();
    db::Query q(db);
    // The quotes keep the alias in mixed case on engines that fold unquoted names, so that it
    // matches the field name read below.
    q.sql().add(QStringLiteral("SELECT ") + db.dialect().serverClockExpression() +
                QStringLiteral(" \"Data\""));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

QDateTime serverInstant() {
    db::Database& db = dataBase();
    db::Query q(db);
    q.sql().add(QStringLiteral("SELECT ") + db.dialect().serverEpochExpression() +
                QStringLiteral(" AS INSTANTE"));
    q.open();
    const double seconds = q.field(0).asFloat();
    // Seconds since 1970 become whole milliseconds: 1583107200.25 gives 1583107200250. The cast
    // cuts off any smaller fraction.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(seconds * 1000.0), Qt::UTC);
}

bool RegistroAlterado(db::Query* Query) {
    if (!Query || !Query->isActive() || Query->isEmpty())
        return false;
    const db::DataSetState state = Query->state();
    for (const auto& f : Query->fields()) {
        // Blobs are compared as raw values and in any state but Insert; the other fields are
        // compared as text and only in Edit.
        if (f->isBlob()) {
            if (f->value() != f->oldValue() && state != db::DataSetState::Insert)
                return true;
            if (state == db::DataSetState::Insert && !f->isNull())
                return true;
            continue;
        }
        if (state == db::DataSetState::Edit && f->asString() != db::variantText(f->oldValue()))
            return true;
        // A new record has no earlier values to compare with, so one filled field is enough, even
        // if a default filled it.
        if (state == db::DataSetState::Insert && !f->isNull())
            return true;
    }
    return false;
}

void InsereClausulaIn(int Chave, const QVariant& Valor) {
    QString column;
    db::FieldType type = db::FieldType::Unknown;
    // The variant's type picks both the column and the binding: 42 goes to NUMERO, a QDate to
    // DATA, "A" to CARACTER. A bool or an invalid variant falls to the default and is refused.
    switch (Valor.isValid() ? Valor.typeId() : QMetaType::UnknownType) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: // integer fields hand over 64-bit values here
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::UChar:
        column = QStringLiteral("NUMERO ) ");
        type = db::FieldType::Float;
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        type = db::FieldType::Date;
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        column = QStringLiteral("CARACTER ) ");
        type = db::FieldType::String;
        break;
    default:
        throw Error(
            text(QT_TRANSLATE_NOOP("korva::library::SharedRoutines", "Tipo de dado inválido!")));
    }
    // A typed null, such as a date variant without a value, is refused as well; only a null
    // QString may pass and is bound as text.
    if (Valor.isNull() && Valor.typeId() != QMetaType::QString)
        throw Error(
            text(QT_TRANSLATE_NOOP("korva::library::SharedRoutines", "Tipo de dado inválido!")));
    db::Query q(dataBase());
    q.sql().add(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ") + column);
    q.sql().add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.param(QStringLiteral("CHAVE")).setInteger(Chave);
    // The value travels typed, so that every engine stores what the column means.
    db::Param& dados = q.param(QStringLiteral("DADOS"));
    // A date with a time loses the time: 02/03/2020 14:30 is stored as 02/03/2020.
    if (type == db::FieldType::Float)
        dados.setFloat(Valor.toDouble());
    else if (type == db::FieldType::Date)
        dados.setDate(Valor.typeId() == QMetaType::QDate ? Valor.toDate()
                                                         : Valor.toDateTime().date());
    else
        dados.setString(Valor.toString());
    q.execSql();
}

void ExcluiClausulaIn(int Chave) {
    db::Query q(dataBase());
    // Clears the whole list under the key, whichever of the three columns its values went into.
    q.sql().add(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.param(QStringLiteral("Chave")).setInteger(Chave);
    q.execSql();
}

QVariant Iif(const QVariant& Condicao, const QVariant& ValorSe, const QVariant& ValorSenao) {
    // Both values are computed before the call, unlike with ?:, so neither may depend on the
    // condition to be valid. The texts "", "0" and "false" count as false.
    return Condicao.toBool() ? ValorSe : ValorSenao;
}

} // namespace korva::library
