#include "library/SharedRoutines.h"

#include "library/ServerRoutines.h"
#include "platform/core/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace korva::library {

db::Database& dataBase() {
    db::Database* db = db::Database::find(QStringLiteral("Data_Base"));
    if (!db)
        throw db::DatabaseError(QStringLiteral("The database \"Data_Base\" does not exist"));
    return *db;
}

QString NomeEmpresa(double CodigoEmpresa) {
    if (CodigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q(dataBase());
    q.sql().add(QStringLiteral(
        "select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.param(QStringLiteral("empresa")).setFloat(CodigoEmpresa);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage LogotipoEmpresa() {
    try {
        ServerRoutines server(dataBase());
        db::Query q(dataBase());
        q.sql().add(QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"));
        q.sql().add(QStringLiteral(" WHERE CODIGO_EMPRESA = ") + server.getEmpresaExpression());
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return {};
        return QImage::fromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBlob());
    } catch (...) {
        // A report without a logo is better than no report.
        return {};
    }
}

QString UsuarioAtual() {
    return ServerRoutines(dataBase()).usuarioAtual();
}

QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& ValorChave) {
    db::Query q(dataBase());
    q.sql().add(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela +
                QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :1"));
    if (!Condicao.isEmpty())
        q.sql().add(QStringLiteral("AND (") + Condicao + QStringLiteral(")"));
    q.param(QStringLiteral("1")).setString(db::variantText(ValorChave));
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

QVariant ValorConfiguracao(const QString& Campo) {
    db::Query q(dataBase());
    q.sql().add(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM KORVA.CONFIG_KORVA"));
    q.open();
    return q.isEmpty() ? QVariant() : q.fieldByName(Campo).value();
}

QVariant EmpresaAtual() {
    const QVariant v = ServerRoutines(dataBase()).getEmpresa();
    bool ok = false;
    const qlonglong code = v.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return QVariant(code);
}

double ProximoSequencial(const QString& NomeSequence) {
    const QString name = NomeSequence.trimmed();
    const QString failure = QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!");
    try {
        db::Database& db = dataBase();
        db::Query q(db);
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

// Widgets whose inner children are their own business, not controls of the form.
bool isComposite(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QLineEdit*>(w);
}

// A group box that holds radio buttons stands for a radio group.
bool isRadioGroup(const QWidget* w) {
    return w->inherits("korva::ui::RadioGroup");
}

} // namespace

void HabilitaControles(QWidget* Container, bool Habilitar) {
    if (!Container)
        return;
    const auto children = Container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!isComposite(child) && !isRadioGroup(child) &&
            !child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(child, Habilitar);
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            edit->setReadOnly(!Habilitar);
        else if (qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child))
            child->setEnabled(Habilitar);
        else if (qobject_cast<QAbstractButton*>(child) || isRadioGroup(child) ||
                 qobject_cast<QDateTimeEdit*>(child) || qobject_cast<QComboBox*>(child) ||
                 qobject_cast<QAbstractItemView*>(child))
            child->setEnabled(Habilitar);
        else if (qobject_cast<QAbstractSpinBox*>(child))
            child->setEnabled(Habilitar); // other edit controls
    }
}

QDateTime DataServidor() {
    db::Database& db = dataBase();
    db::Query q(db);
    q.sql().add(QStringLiteral("SELECT ") + db.dialect().serverClockExpression() +
                QStringLiteral(" \"Data\""));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

bool RegistroAlterado(db::Query* Query) {
    if (!Query || !Query->isActive() || Query->isEmpty())
        return false;
    const db::DataSetState state = Query->state();
    for (const auto& f : Query->fields()) {
        if (f->isBlob()) {
            if (f->value() != f->oldValue() && state != db::DataSetState::Insert)
                return true;
            if (state == db::DataSetState::Insert && !f->isNull())
                return true;
            continue;
        }
        if (state == db::DataSetState::Edit && f->asString() != db::variantText(f->oldValue()))
            return true;
        if (state == db::DataSetState::Insert && !f->isNull())
            return true;
    }
    return false;
}

void InsereClausulaIn(int Chave, const QVariant& Valor) {
    QString column;
    db::FieldType type = db::FieldType::Unknown;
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
        throw Error(QStringLiteral("Tipo de dado inválido!"));
    }
    if (Valor.isNull() && Valor.typeId() != QMetaType::QString)
        throw Error(QStringLiteral("Tipo de dado inválido!"));
    db::Query q(dataBase());
    q.sql().add(QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN ( CHAVE , ") + column);
    q.sql().add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.param(QStringLiteral("CHAVE")).setInteger(Chave);
    // The value travels typed, so that every engine stores what the column means.
    db::Param& dados = q.param(QStringLiteral("DADOS"));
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
    q.sql().add(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.param(QStringLiteral("Chave")).setInteger(Chave);
    q.execSql();
}

QVariant Iif(const QVariant& Condicao, const QVariant& ValorSe, const QVariant& ValorSenao) {
    return Condicao.toBool() ? ValorSe : ValorSenao;
}

} // namespace korva::library
