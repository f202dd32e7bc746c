/*
 * Tests the free routines that the library's forms share: company name and logo, single-value
 * lookup, sequences, key lists, change detection, server time, user and configuration. Most of
 * them take no connection and look up the database registered as "Data_Base", which the fixture
 * attaches to the test connection. The last test needs no database: it builds a small form and
 * checks how HabilitaControles treats each kind of control, nested ones included.
 */
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h" // the host database's: registers the SQLite routines
#include "library/ServerRoutines.h"
#include "library/SharedRoutines.h"
#include "platform/core/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace korva;
using namespace korva::library;
using korva::testing::TestDatabase;

namespace {

// The host schema with two companies; "Data_Base" works on the test connection.
class SharedRoutinesTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<TestDatabase>(GetParam());
        hostdb::upgradeSchema(tdb->db());
        dataBase_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase_->attach(tdb->qt());
        // Registered on the "Data_Base" object, which shares the connection that the schema was
        // set up on.
        hostdb::registerServerRoutines(*dataBase_, QStringLiteral("ANA"));
        // A small red picture made in memory. PNG loses nothing, so a pixel read back from the
        // database can be compared for the exact colour.
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) "
             "VALUES (1, 'Transportes Serra Azul Ltda', :LOGO)",
             {{QStringLiteral("LOGO"), png}});
        // Company 2 has no logo, which gives the logo test its empty case.
        exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial "
             "Sul')");
    }
    // The database object goes before the connection it is attached to. A test may have reset it
    // already; resetting an empty pointer does nothing.
    void TearDown() override { dataBase_.reset(); }

    void exec(const char* sql, const std::vector<std::pair<QString, QVariant>>& params = {}) {
        dataBase_->execSql(QString::fromUtf8(sql), params);
    }

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<db::Database> dataBase_;
};

TEST_P(SharedRoutinesTest, CompanyNameAndLogo) {
    // Zero and negative codes mean all companies and give a fixed text, while an unknown code such
    // as 99 gives an empty string; a found name comes back in capitals.
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("TRANSPORTES SERRA AZUL LTDA"));
    EXPECT_EQ(NomeEmpresa(99), QString());

    ServerRoutines(*dataBase_).setEmpresa(1);
    EXPECT_EQ(EmpresaAtual().toLongLong(), 1);
    const QImage logo = LogotipoEmpresa();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.pixelColor(2, 2), QColor(Qt::red));
    ServerRoutines(*dataBase_).setEmpresa(2);
    // A null logo column gives a null image and no error.
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    dataBase_.reset(); // no "Data_Base" at all: still no exception
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_P(SharedRoutinesTest, BuscaValorFindsOrGivesNull) {
    // The arguments are table, wanted column, key column, extra condition and key value; an empty
    // condition adds nothing. Here the row with CODIGO_EMPRESA 2 gives its RAZAO_SOCIAL.
    EXPECT_EQ(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                         QStringLiteral("CODIGO_EMPRESA"), QString(), 2)
                  .toString(),
              QStringLiteral("Filial Sul"));
    // The extra condition applies together with the key: company 2 exists, but "Filial Sul" does
    // not begin with X, so nothing is found.
    const QVariant none =
        BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                   QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL LIKE 'X%'"), 2);
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.isValid() && none.typeId() == QMetaType::QString && !none.isNull());
    // The key value is compared as plain text. If its quote ended the literal, the OR part would
    // match every row and a company code would come back instead of null.
    EXPECT_TRUE(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("CODIGO_EMPRESA"),
                           QStringLiteral("RAZAO_SOCIAL"), QString(),
                           QStringLiteral("x' OR '1'='1"))
                    .isNull());
}

TEST_P(SharedRoutinesTest, SequencesAndTheirMessage) {
    // Blanks around the name are dropped, so this call and the next draw from the same sequence
    // and give neighbouring numbers.
    const double first = ProximoSequencial(QStringLiteral("  KORVA_FIN.SQ_EXTRATO_BANCARIO "));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO")), first + 1);
    try {
        // The message names the sequence without the blanks it was passed with.
        ProximoSequencial(QStringLiteral(" KORVA_FIN.SQ_NAO_HA "));
        FAIL() << "unknown sequence accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sequence KORVA_FIN.SQ_NAO_HA não existe!"));
    }
}

TEST_P(SharedRoutinesTest, KeyListsTakeNumbersDatesAndTexts) {
    // The type of the value picks the column: a number goes to NUMERO, a date to DATA and a text
    // to CARACTER, all under key 7.
    InsereClausulaIn(7, 12);
    InsereClausulaIn(7, QDate(2026, 3, 15));
    InsereClausulaIn(7, QStringLiteral("PIX RECEBIDO"));
    // A second key, to show later that deleting the list of key 7 leaves other lists alone.
    InsereClausulaIn(8, 1.5);
    // A boolean could be converted to a number, but it is refused like an empty value instead of
    // being stored as 1.
    for (const QVariant& bad : {QVariant(true), QVariant()}) {
        try {
            InsereClausulaIn(7, bad);
            FAIL() << "accepted " << bad.typeName();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    db::Query q(*dataBase_);
    q.sql().setText(QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM KORVA.CLAUSULA_IN "
                                   "WHERE CHAVE = 7 ORDER BY CARACTER, DATA, NUMERO"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    // Counted over all rows and not checked by position, because engines sort nulls differently:
    // PostgreSQL puts them last, SQLite first.
    int numbers = 0, dates = 0, texts = 0;
    for (q.first(); !q.eof(); q.next()) {
        numbers += q.fieldByName(QStringLiteral("NUMERO")).asInteger() == 12;
        dates += q.fieldByName(QStringLiteral("DATA")).asDate() == QDate(2026, 3, 15);
        texts +=
            q.fieldByName(QStringLiteral("CARACTER")).asString() == QLatin1String("PIX RECEBIDO");
    }
    EXPECT_EQ(numbers + dates + texts, 3);
    ExcluiClausulaIn(7);
    // The open query keeps the rows it has read, so it must be run again to see the deletion.
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
    q.close();
    q.sql().setText(QStringLiteral("SELECT COUNT(*) AS N FROM KORVA.CLAUSULA_IN WHERE CHAVE = 8"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

TEST_P(SharedRoutinesTest, RegistroAlteradoSeesOnlyRealChanges) {
    // Neither a null pointer nor a closed query is an error; both count as unchanged.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query q(*dataBase_);
    q.sql().setText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM KORVA_FIS.EMPRESA ORDER BY 1"));
    // With cached updates a posted change stays pending in the query, which the last check of this
    // test depends on.
    q.setCachedUpdates(true);
    EXPECT_FALSE(RegistroAlterado(&q)); // closed
    q.open();
    q.edit();
    q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setString(QStringLiteral("Outra"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.fieldByName(QStringLiteral("RAZAO_SOCIAL"))
        .setString(QStringLiteral("Transportes Serra Azul Ltda"));
    EXPECT_FALSE(RegistroAlterado(&q)); // typed over with the same value
    // Drops the pending edit, so the appended record is judged by its own fields alone.
    q.cancel();
    q.append();
    EXPECT_FALSE(RegistroAlterado(&q)); // all fields null
    // A new record counts as changed as soon as one field has a value.
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setInteger(3);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
    // Company 2 has no logo, so the blob goes from null to a value.
    q.locate(QStringLiteral("CODIGO_EMPRESA"), 2);
    q.edit();
    q.fieldByName(QStringLiteral("LOGOTIPO")).setValue(QByteArray("novo"));
    q.post();
    EXPECT_TRUE(RegistroAlterado(&q)); // a changed blob counts even in browse state
}

TEST_P(SharedRoutinesTest, ServerClockUserAndConfiguration) {
    // Two minutes allow for the time between the two readings; the check is there to catch a wrong
    // zone or a wrong date.
    EXPECT_LT(std::abs(DataServidor().secsTo(QDateTime::currentDateTime())), 120);
    const QString user = UsuarioAtual();
    // SQLite has no users of its own, so the name registered in SetUp is returned; PostgreSQL
    // answers with the connected role. Both sides are put in capitals because the case may differ.
    EXPECT_EQ(user.toUpper(), GetParam() == db::Engine::SQLite
                                  ? QStringLiteral("ANA")
                                  : korva::testing::postgresOwnerRole().toUpper());
    // Empties the table first, so that the answer without any configuration row, null, is seen
    // before the one with a row.
    exec("DELETE FROM KORVA.CONFIG_KORVA");
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).isNull());
    exec("INSERT INTO KORVA.CONFIG_KORVA (ID, PLANO_CONTAS_UNIFICADO) VALUES (1, 1)");
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt(), 1);
    EXPECT_EQ(Iif(true, 1, 2).toInt(), 1);
    // The condition need not be a boolean: 0 counts as false.
    EXPECT_EQ(Iif(0, 1, 2).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedRoutinesTest,
                         ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

TEST(HabilitaControles, TextEditsTurnReadOnlyOtherControlsOff) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 0;
    // Widgets need a QApplication. It is declared before the form, so the form and the controls it
    // owns are destroyed first.
    QApplication app(argc, nullptr);
    QWidget form;
    // The controls sit at different depths, on the form, in panel and in inner, so the routine has
    // to go down through nested containers.
    auto* panel = new QFrame(&form);
    auto* edit = new ui::DbEdit(panel);
    auto* inner = new QFrame(panel);
    auto* button = new QPushButton(inner);
    auto* radios = new ui::DbRadioGroup(inner);
    radios->setItems({"Débito", "Crédito"}, {"D", "C"});
    auto* lookup = new ui::DbLookupCombo(panel);
    auto* plainCombo = new QComboBox(panel);
    auto* date = new ui::DbDateEdit(&form);
    auto* memo = new ui::DbMemo(&form);
    auto* grid = new ui::DataGrid(&form);
    auto* label = new QLabel(&form);
    const QList<QRadioButton*> radioButtons = radios->findChildren<QRadioButton*>();
    // The size is checked first because first() needs a list that is not empty.
    ASSERT_EQ(radioButtons.size(), 2);

    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled()); // still focusable
    EXPECT_FALSE(button->isEnabled());
    // The radio group goes off as one control; its buttons keep their own state.
    EXPECT_FALSE(radios->isEnabled());
    // A child of a disabled widget also reports itself as disabled, so isEnabled would not tell
    // the cases apart. This attribute is set on a widget that was switched off directly.
    EXPECT_FALSE(radioButtons.first()->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(lookup->isEnabled());
    EXPECT_TRUE(plainCombo->isEnabled()); // not a control the routine knows
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    // Containers must stay on: disabling panel would take edit with it, and its text could no
    // longer be focused or copied.
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_TRUE(label->isEnabled());

    HabilitaControles(&form, true);
    for (QWidget* w : std::initializer_list<QWidget*>{button, radios, lookup, date, memo, grid})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(edit->isReadOnly());
    // The buttons were off just through their group, so switching the group on is enough to bring
    // them back.
    for (QRadioButton* r : radioButtons)
        EXPECT_TRUE(r->isEnabled());
}

} // namespace
