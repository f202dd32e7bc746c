// The module's windows as a user sees them: every window of the feature is opened on the demo
// database in each language and its drawing and texts are checked.

#include "framework/TF_Preview.h"
#include "framework/TF_Relatorio_Default5.h"
#include "hostdb/DemoData.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "import/tests/ImportFixture.h"
#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "library/ErrorDialog.h"
#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/report/Report.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/testing/LookChecks.h"
#include "statement/ExtratoBancarioEntry.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/TF_ExtratoBancarioRelatorio.h"
#include "statement/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korva;
using korva::ui::testing::ShownText;

namespace {

// The demo database of the host tool, as a new user first sees it.
struct Demo {
    // The tables must exist before the demo rows are written, and the company is chosen last, once
    // its row is there. The data ends today, so the dates used by the walk are counted from the
    // current day too.
    Demo() : tdb(db::Engine::SQLite), dataBase(QStringLiteral("Data_Base")) {
        dataBase.attach(tdb.qt());
        hostdb::registerServerRoutines(dataBase, QStringLiteral("ana.souza"));
        hostdb::upgradeSchema(dataBase);
        hostdb::fillDemoData(dataBase, QStringLiteral("ana.souza"), QDate::currentDate());
        library::ServerRoutines(dataBase).setEmpresa(1);
        statement::installEntryForm(statement::statementFormHooks());
    }
    // Declared before dataBase, which is attached to its connection: members are destroyed in
    // reverse order, so the connection outlives the object that uses it.
    korva::testing::TestDatabase tdb;
    db::Database dataBase;
    QTemporaryDir files;
};

// A CNAB 240 file of the demo's account 12345-6 (agency 1234-5, bank 237) with one movement
// whose history has no mapping, so that the review shows an inconsistency.
QByteArray cnab237() {
    // 95 days back still lies inside the period that walkModule gives the list, which starts 100
    // days back.
    const QDate first = QDate::currentDate().addDays(-95);
    const auto day = [&](int n) {
        return first.addDays(n).toString(QStringLiteral("ddMMyyyy")).toStdString();
    };
    import::test::Cnab240 f;
    // The strings made by day() are temporaries that live until the end of this one chained
    // statement, so their c_str() pointers must not be used after it.
    f.move(day(0).c_str(), 1890, 'D', "TARIFA BANCARIA", "0000001201")
        .move(day(0).c_str(), 4990, 'D', "PACOTE SERVICOS XPTO", "0000001206")
        .move(day(1).c_str(), 850000, 'C', "TED RECEBIDA", "0000001204");
    return f.bytes();
}

using Visit = std::function<void(QWidget& window, const QString& name)>;
using VisitReport = std::function<void(report::Report& report, const QString& name)>;

// The next modal window is shown, visited and closed.
void visitNextModal(const QString& name, const Visit& visit) {
    // Must be called before the action that opens the window, because it only installs a hook.
    // Name and visitor are captured by value: the hook runs after this function has returned, when
    // its arguments may be gone.
    ui::setModalHook([name, visit](QDialog& d) {
        // The captures are copied to locals first, because clearing the hook below may destroy
        // this very lambda together with what it captured.
        const QString shot = name;
        const Visit v = visit;
        // Cleared before the visit, so that the hook serves one window only; each further modal
        // window needs a call of its own.
        ui::setModalHook({});
        // The dialog is shown without a modal loop of its own. Handling the pending events lets
        // layout and painting happen before the visitor measures anything.
        d.show();
        QApplication::processEvents();
        v(d, shot);
        d.hide();
        // The code that opened the dialog gets the answer of a user who cancelled.
        return int(QDialog::Rejected);
    });
}

// Every window of the feature in the active language, as a user goes through it: the list with
// rows in the three situations, the entry form, the filter, the report dialog and its reports,
// the preview, the import dialog, the review of a file with an inconsistency, the accounting
// inconsistency window, the error dialog and the account search.
void walkModule(Demo& demo, const Visit& visit, const VisitReport& visitReport = {}) {
    // The windows are built anew in each walk, so they take their texts from the language active
    // at the call. The names handed to the visitor are the same in every language, which lets a
    // test compare one walk with another. All walks of a suite share one demo database.
    db::Database& db = demo.dataBase;
    statement::TF_ExtratoBancario list(db);
    // A fixed size keeps the checks for cut texts independent of the size the desktop would give
    // the window.
    list.resize(1000, 560);
    list.show();
    QApplication::processEvents();
    list.DT_Inicial->setDate(QDate::currentDate().addDays(-100));
    list.E_ContaCorrente->setText(QStringLiteral("12345"));
    // Setting the text from code moves no focus, so the handler for leaving the field is called by
    // hand to make the list take the account.
    list.E_ContaCorrenteExit();
    list.MainTable->locate(QStringLiteral("SITUACAO"), QStringLiteral("D"));
    QApplication::processEvents();
    visit(list, QStringLiteral("lista"));
    // The visits of an imported and of a reconciled statement depend on a row being found; a walk
    // without such rows is shorter and does not fail here. The test that counts windows is what
    // notices their absence.
    if (list.MainTable->locate(QStringLiteral("ORIGEM"), QStringLiteral("A"))) {
        QApplication::processEvents();
        visit(list, QStringLiteral("lista_importado"));
    }
    if (list.MainTable->locate(QStringLiteral("SITUACAO"), QStringLiteral("C"))) {
        QApplication::processEvents();
        visit(list, QStringLiteral("lista_conciliado"));
        // The hook is armed before the click, as the click does not return until the dialog has
        // been answered.
        visitNextModal(QStringLiteral("detalhe_conciliado"), visit);
        list.B_Altera->click();
    }
    list.MainTable->locate(QStringLiteral("SITUACAO"), QStringLiteral("A"));
    visitNextModal(QStringLiteral("detalhe"), visit);
    list.B_Altera->click();
    visitNextModal(QStringLiteral("filtro"), visit);
    list.B_Filtro->click();

    {
        statement::TF_ExtratoBancarioRelatorio dialog(statement::listSource(list));
        dialog.SequencialContaCorrente = list.choice().sequencialContaCorrente;
        dialog.show();
        QApplication::processEvents();
        visit(dialog, QStringLiteral("relatorio"));
        // An empty std::function converts to false, so a walk that was given no report visitor
        // skips the reports.
        if (visitReport) {
            visitReport(dialog.ppReport1().report(), QStringLiteral("listagem"));
            visitReport(dialog.ppReportConferencia().report(), QStringLiteral("conferencia"));
        }
        visitNextModal(QStringLiteral("preview"), visit);
        framework::TF_Preview(&list).Execute(dialog.ppReport1().report());
    }

    {
        import::TF_ExtratoBancarioImportar dialog(list);
        dialog.show();
        QApplication::processEvents();
        visit(dialog, QStringLiteral("importar"));
        const QString path = QDir(demo.files.path()).filePath(QStringLiteral("extrato.ret"));
        QFile file(path);
        const QByteArray bytes = cnab237();
        // A failed ASSERT leaves walkModule only, not the test that called it: the remaining
        // windows are then not visited, although the test goes on with its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // The generated file is one of bank 237, so the bank code in the list's choice is changed
        // to match it while the rest of the chosen account stays as it was.
        statement::AccountChoice bank237 = list.choice();
        bank237.codigoBanco = QStringLiteral("237");
        list.setChoice(bank237);
        dialog.RadioGroup1[0]->click();
        dialog.edArquivo->setText(path);
        dialog.makeProgress = [](const QString&) -> import::Progress {
            return {};
        };
        // Set by the review callback. Without this flag, a file refused before the review would
        // only leave one window unvisited, with nothing said about it.
        bool reviewed = false;
        // The review window is built inside the callback on the import dialog it receives, visited
        // there and destroyed on return. The captures by reference hold because the import dialog
        // ends before this function does.
        dialog.reviewImport = [&](import::TF_ExtratoBancarioImportar& d) {
            import::TF_ExtratoBancarioImportacaoExtrato review(d);
            review.show();
            QApplication::processEvents();
            visit(review, QStringLiteral("revisao"));
            reviewed = true;
            review.hide();
            return false;
        };
        // The handler is called directly, and the flag is read right after it, so the file must be
        // read and reviewed within this call.
        dialog.SpeedButton2Click();
        EXPECT_TRUE(reviewed) << "the review of the generated file did not open";
        dialog.hide();
    }

    {
        statement::TF_ProcessarContabilizacaoInconsistencia window(db);
        window.show();
        QApplication::processEvents();
        visit(window, QStringLiteral("inconsistencias"));
        if (visitReport)
            visitReport(window.Relatorio()->report(), QStringLiteral("inconsistencias"));
    }
    {
        library::TF_Erro erro(db);
        visitNextModal(QStringLiteral("erro"), visit);
        // The exception is handed over as a pointer without having been thrown, so the error
        // window can be seen without making an operation fail.
        erro.Translate(nullptr, std::make_exception_ptr(std::runtime_error("falha de teste")));
    }
    visitNextModal(QStringLiteral("pesquisa_conta"), visit);
    list.PesquisaConta();
    list.hide();
}

class ModuleLook : public ::testing::Test {
protected:
    // The demo database is built once for the suite and shared by its tests, so a test that
    // changed its rows would change what the later ones see.
    static void SetUpTestSuite() { demo = new Demo; }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    // TearDown also runs after a failed assertion, so a test that stops in Spanish or English does
    // not leave that language to the next one.
    void TearDown() override { languages.setActiveLanguage(i18n::LanguageDispatcher::Portuguese); }

    static Demo* demo;
    i18n::LanguageDispatcher languages;
};
Demo* ModuleLook::demo = nullptr;

const std::pair<int, const char*> allLanguages[] = {{i18n::LanguageDispatcher::Portuguese, "pt"},
                                                    {i18n::LanguageDispatcher::Spanish, "es"},
                                                    {i18n::LanguageDispatcher::English, "en"}};

TEST_F(ModuleLook, DisabledToolBarButtonsLookDisabled) {
    // Faults are gathered over the whole walk and reported together at the end, each with its
    // window's name, so one run shows them all.
    QStringList faults, windows;
    walkModule(*demo, [&](QWidget& w, const QString& name) {
        windows << name;
        for (const QString& f : ui::testing::disabledLookFaults(&w))
            faults << name + QStringLiteral(": ") + f;
    });
    // A full walk makes 13 visits, three of which depend on the rows found. Without the imported
    // statement 12 remain and the test passes; without the reconciled one, which accounts for two,
    // 11 remain and it fails.
    EXPECT_GE(windows.size(), 12) << windows.join(' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(ModuleLook, CaptionsAndColumnTitlesFitInEveryLanguage) {
    QStringList cut;
    for (const auto& [language, suffix] : allLanguages) {
        languages.setActiveLanguage(language);
        walkModule(*demo, [&](QWidget& w, const QString& name) {
            for (const QString& c : ui::testing::cutCaptions(&w))
                cut << QString::fromLatin1(suffix) + QLatin1Char(' ') + name +
                           QStringLiteral(": ") + c;
        });
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

// The current row of every grid, with the focus on the grid and elsewhere.
TEST_F(ModuleLook, CurrentRowOfEveryGridIsLegible) {
    QStringList faults, grids;
    walkModule(*demo, [&](QWidget& w, const QString& name) {
        const auto views = w.findChildren<QTableView*>();
        for (QTableView* v : views) {
            // A hidden grid or one without rows has no current row to judge.
            if (!v->isVisible() || !v->model() || v->model()->rowCount() == 0)
                continue;
            // A grid that has no current row yet gets its first one, since there would be nothing
            // to check otherwise.
            if (!v->currentIndex().isValid())
                v->setCurrentIndex(v->model()->index(0, 0));
            grids << name + QLatin1Char('/') + v->objectName();
            // A widget can hold the keyboard focus only in the active window, so the window is
            // activated before its grid asks for the focus.
            QApplication::setActiveWindow(&w);
            v->setFocus();
            QApplication::processEvents();
            // Checked because a grid that did not take the focus would be judged twice in its
            // unfocused look, and the focused colours would go untested.
            if (!v->hasFocus())
                faults << name + QStringLiteral(": ") + v->objectName() + " took no focus";
            for (const QString& f : ui::testing::illegibleCurrentRow(v))
                faults << name + QStringLiteral(" focused: ") + f;
            // The second check covers the other colours of the same row, those shown while the
            // focus is elsewhere.
            v->clearFocus();
            QApplication::processEvents();
            for (const QString& f : ui::testing::illegibleCurrentRow(v))
                faults << name + QStringLiteral(" not focused: ") + f;
        }
    });
    // Proves that the loop reached at least the main list; with every grid skipped, the list of
    // faults would be empty as well.
    EXPECT_TRUE(grids.contains("lista/DBGrid1")) << grids.join(' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The translations of the source texts: language → source → the translations given to it.
using Catalogue = QHash<QString, QSet<QString>>;
// Reads the XML in document order, carrying the last context and source on to the translation that
// follows them. One source can occur in several contexts with different translations, hence a set
// for each source. A file that does not open is reported and gives an empty catalogue, since
// ASSERT cannot be used in a function that returns a value.
Catalogue readCatalogue(const char* language, QStringList* unfinished = nullptr) {
    QFile file(QStringLiteral(KORVA_SOURCE_DIR "/translations/korva_%1.ts")
                   .arg(QString::fromLatin1(language)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    Catalogue catalogue;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        // readNextStartElement() also returns false at an end tag, where the loop just goes on; so
        // elements at any depth are reached without a recursive reader.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            // Control characters are <byte> elements inside the text.
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            // A finished translation carries no type attribute; an unfinished one is marked there.
            const bool done = xml.attributes().value(QLatin1String("type")).isEmpty();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // An unfinished translation is stored as an empty string, whatever text it holds.
            // leftInPortuguese looks for that empty entry, so the marker must stay.
            catalogue[source].insert(done ? text : QString());
            if (unfinished && (!done || text.isEmpty()))
                *unfinished << context + QStringLiteral(": ") + source;
        }
    }
    // Reading on past the root's end reports a premature end, which is no fault of the file.
    EXPECT_TRUE(!xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    return catalogue;
}

// Makes "&Imprimir" and "Imprimir" compare equal: the ampersand marks a shortcut key in a caption
// and is not part of the text.
QString plain(QString text) {
    return text.remove(QLatin1Char('&')).trimmed();
}

// Whether a text shown alike in Portuguese and in another language was left in Portuguese: it
// has a translation of its own that is not shown, or it is a caption that no translation can
// reach (titles, buttons, frames, hints and actions are never data).
bool leftInPortuguese(const ShownText& shown, const Catalogue& catalogue) {
    // Codes and names of formats ("OFX", "CNAB 240") are the same in every language.
    if (shown.text == shown.text.toUpper())
        return false;
    // The search dialogs' titles are the column names of the search query they are given.
    if (shown.kind == QLatin1String("column") &&
        shown.where.startsWith(QLatin1String("TF_Pesquisa")))
        return false;
    QSet<QString> translations;
    bool known = false;
    // The whole catalogue is searched instead of looking the key up, because the source may hold
    // an ampersand or outer spaces that the shown text lacks. Several sources can match, and their
    // translations are joined.
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it)
        if (plain(it.key()) == plain(shown.text)) {
            known = true;
            for (const QString& t : it.value())
                translations.insert(plain(t));
        }
    // A word that is properly the same in both languages has itself among its translations and
    // passes. It still counts as left in Portuguese if one of the matching entries is unfinished,
    // which the empty string tells.
    if (known)
        return !translations.contains(plain(shown.text)) || translations.contains(QString());
    // A text unknown to the catalogue may be data from the database, so only the kinds that never
    // show data count as faults.
    static const QStringList captions = {"title", "button", "group", "tip", "action"};
    return captions.contains(shown.kind);
}

TEST_F(ModuleLook, NoTextLeftInPortugueseInSpanishOrEnglish) {
    // Returns the texts of one walk under keys built from window, place and kind. The key leaves
    // the text out, so the same spot can be found again in the walk of another language.
    const auto collect = [this](int language) {
        languages.setActiveLanguage(language);
        QStringList keys;
        QHash<QString, ShownText> texts;
        walkModule(
            *demo,
            [&](QWidget& w, const QString& name) {
                for (const ShownText& t : ui::testing::shownTexts(&w)) {
                    QString key = name + '|' + t.where + '|' + t.kind;
                    // Texts with the same place and kind are told apart by a running number: the
                    // first gets "|0", the second "|1". This matches between languages as long as
                    // the texts are listed in the same order.
                    int n = 0;
                    while (texts.contains(key + '|' + QString::number(n)))
                        ++n;
                    texts.insert(key + '|' + QString::number(n), t);
                }
            },
            [&](report::Report& r, const QString& name) {
                for (report::Band* band :
                     {&r.pageHeader, &r.columnHeader, &r.detail, &r.summary, &r.pageFooter})
                    for (const report::Element& e : band->elements)
                        if (e.kind == report::Element::Kind::Label && !e.text.trimmed().isEmpty())
                            texts.insert(QStringLiteral("report ") + name + '|' + e.name,
                                         {QStringLiteral("report ") + name + '/' + e.name,
                                          QStringLiteral("label"), e.text});
            });
        return texts;
    };
    const auto portuguese = collect(i18n::LanguageDispatcher::Portuguese);
    // Guards against a walk that collected next to nothing, in which case the comparisons below
    // would find no fault.
    ASSERT_GT(portuguese.size(), 100);
    for (const auto& [language, suffix] : {std::pair{i18n::LanguageDispatcher::Spanish, "es"},
                                           std::pair{i18n::LanguageDispatcher::English, "en"}}) {
        const Catalogue catalogue = readCatalogue(suffix);
        const auto shown = collect(language);
        QStringList left;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            // A spot that the Portuguese walk did not have is passed over, as there is nothing to
            // compare it with.
            const auto pt = portuguese.constFind(it.key());
            if (pt != portuguese.cend() && pt->text == it->text && leftInPortuguese(*it, catalogue))
                left << it->where + QStringLiteral(" (") + it->kind + QStringLiteral("): ") +
                            it->text;
        }
        // The hash gives its entries in no fixed order; sorting makes the message the same from
        // run to run.
        left.sort();
        EXPECT_TRUE(left.isEmpty()) << suffix << ":\n" << left.join('\n').toStdString();
    }
}

// Texts that only reach the user in some situations (messages, questions) are checked in the
// catalogues: each has a translation in both languages.
TEST(Translations, EveryTextHasASpanishAndAnEnglishTranslation) {
    for (const char* language : {"es", "en"}) {
        QStringList unfinished;
        const Catalogue catalogue = readCatalogue(language, &unfinished);
        // A catalogue that was not read has no unfinished entries either, so its size is checked
        // before that list.
        EXPECT_GT(catalogue.size(), 250);
        EXPECT_TRUE(unfinished.isEmpty()) << language << ":\n"
                                          << unfinished.join('\n').toStdString();
    }
}

} // namespace
