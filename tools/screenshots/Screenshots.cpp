// Renders every template and dialog with demo rows to PNG files, for people to look at.
// Usage: screenshots [folder]   (offscreen; default folder "screenshots")

#include "framework/TF_Consult_Form5.h"
#include "framework/TF_DetailGrid5.h"
#include "framework/TF_EntryGrid5.h"
#include "framework/TF_FiltroGlobal2.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "framework/TF_Preview.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_RelatorioExportar.h"
#include "framework/TF_Relatorio_Default5.h"
#include "framework/TF_Single_Form5.h"
#include "hostdb/DemoData.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "import/ImportSession.h"
#include "import/Staging.h"
#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "library/ErrorDialog.h"
#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/report/Document.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Modal.h"
#include "statement/ExtratoBancarioContext.h"
#include "statement/StatementReports.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/TF_ExtratoBancarioDetalhe.h"
#include "statement/TF_ExtratoBancarioRelatorio.h"
#include "statement/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <stdexcept>

using namespace korva;

namespace {

// Set once in main before the first picture; save and savePage both build their paths from it. A
// relative folder is resolved against the working directory.
QString outDir;

// Writes one widget as name.png in outDir and prints the path. A failed write throws, which main
// turns into exit code 1, so the run stops at the first picture that cannot be stored.
void save(QWidget& w, const QString& name) {
    // Lets pending layout, resize and paint events run first; otherwise the grab could show the
    // widget as it was before the caller's last changes.
    QApplication::processEvents();
    const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (!w.grab().save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    QTextStream(stdout) << path << '\n';
}

// Shows the next modal window, lets `fill` prepare it, grabs it and closes it.
void onNextModal(const QString& name, std::function<void(QDialog&)> fill = {}) {
    // The hook serves one window only and must be set before the call that opens it. While no
    // modal opens it stays armed, so callers set it directly before the opening call, and only
    // when that call will really be made.
    ui::setModalHook([name, fill](QDialog& d) {
        // Clearing the hook destroys this closure: keep what it holds first.
        const QString shot = name;
        const auto prepare = fill;
        // Disarmed before the window is shown and prepared, so a second modal opened from prepare
        // does not run through this same closure and overwrite the picture.
        ui::setModalHook({});
        d.show();
        QApplication::processEvents();
        // An empty std::function is allowed and means the window is grabbed as it opens; calling
        // it unchecked would throw std::bad_function_call.
        if (prepare)
            prepare(d);
        save(d, shot);
        d.hide();
        // Hands back a cancel as the result of the modal, so the code that opened the window goes
        // on as if the user had dismissed it.
        return int(QDialog::Rejected);
    });
}

// One page of a report as printed, at about 127 dots per inch.
void savePage(report::Report& report, const QString& name, int page = 0) {
    // The pages exist only after generate(), so it has to run before paintPage. Page numbers count
    // from 0, and the default is the first page.
    report::Document doc(report);
    doc.generate();
    // Dots per millimetre: 5 x 25.4 gives the 127 dots per inch. An A4 page of 210 x 297 mm
    // becomes an image of 1050 x 1485 pixels.
    const double dpm = 5.0;
    const QSizeF mm = doc.pageSize();
    QImage image(qRound(mm.width() * dpm), qRound(mm.height() * dpm), QImage::Format_RGB32);
    // 5000 dots per metre is the same 5 dots per millimetre as dpm. Change them together, or the
    // PNG will claim a physical size that differs from the page.
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(5000);
    // A new QImage holds uninitialised pixels, so the paper has to be painted white before the
    // report draws on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    doc.paintPage(page, painter, dpm);
    // Ends painting before the image is saved, so that everything drawn has reached it and no
    // painter is still active on it.
    painter.end();
    const QString path = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (!image.save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    QTextStream(stdout) << path << '\n';
}

// Handed to the entry grid one string per line, so the WHERE and ORDER BY marker comments each
// keep a line to themselves. Keep them whole and in this order when editing the query.
const QStringList statementSql = {
    QStringLiteral("SELECT E.ID_EXTRATO_BANCARIO AS ID, E.DATA_MOVIMENTO, C.NOME AS CONTA,"),
    QStringLiteral("       E.SITUACAO, E.ORIGEM"),
    QStringLiteral("FROM KORVA_FIN.EXTRATO_BANCARIO E"),
    QStringLiteral("JOIN KORVA_FIN.CONTA_CORRENTE C"),
    QStringLiteral("  ON C.SEQUENCIAL_CONTA_CORRENTE = E.SEQUENCIAL_CONTA_CORRENTE"),
    QStringLiteral("/* Clausula WHERE */"),
    QStringLiteral("/* Clausula ORDER BY */"),
    QStringLiteral("ORDER BY DATA_MOVIMENTO DESC")};

// One statement of the demo as the list would hand it to the entry form.
class OneStatement : public statement::ExtratoBancarioContext {
public:
    // Only prepares the SQL; nothing is read until openFirst binds :ID. The joins bring in
    // account, agency and bank, so one row carries the statement together with its account data.
    explicit OneStatement(db::Database& db) : main(db) {
        main.sql().setLines(
            {QStringLiteral("SELECT EX.ID_EXTRATO_BANCARIO, EX.SEQUENCIAL_CONTA_CORRENTE, "
                            "EX.DATA_MOVIMENTO, EX.SITUACAO, EX.ORIGEM, C.NUMERO_CONTA, C.NOME "
                            "AS NOME_CONTA, C.CODIGO_EMPRESA, A.CODIGO_AGENCIA, A.NOME AS "
                            "NOME_AGENCIA, B.CODIGO_BANCO, B.NOME AS NOME_BANCO"),
             QStringLiteral("FROM KORVA_FIN.EXTRATO_BANCARIO EX JOIN KORVA_FIN.CONTA_CORRENTE C "
                            "ON C.SEQUENCIAL_CONTA_CORRENTE = EX.SEQUENCIAL_CONTA_CORRENTE"),
             QStringLiteral("JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = "
                            "C.SEQUENCIAL_AGENCIA JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = "
                            "A.CODIGO_BANCO"),
             QStringLiteral("WHERE EX.ID_EXTRATO_BANCARIO = :ID")});
        main.setCachedUpdates(true);
    }
    // The first statement the condition finds that has items.
    bool openFirst(const QString& condition) {
        // The condition is pasted into the SQL as it stands, so it must be a complete boolean
        // expression and may use the aliases EX and C. The EXISTS part drops statements without
        // items, which would give an empty grid in the picture.
        db::Query q(main.database());
        q.sql().setText(QStringLiteral("SELECT MIN(EX.ID_EXTRATO_BANCARIO) FROM "
                                       "KORVA_FIN.EXTRATO_BANCARIO EX JOIN "
                                       "KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE "
                                       "= EX.SEQUENCIAL_CONTA_CORRENTE WHERE ") +
                        condition +
                        QStringLiteral(" AND EXISTS (SELECT 1 FROM "
                                       "KORVA_FIN.EXTRATO_BANCARIO_ITEM I WHERE "
                                       "I.ID_EXTRATO_BANCARIO = EX.ID_EXTRATO_BANCARIO)"));
        q.open();
        // MIN without GROUP BY returns one row even when nothing matches, with NULL in it. That is
        // why the field is tested and not whether the query is empty. On false, the previously
        // opened statement, empresa and bloquear stay untouched.
        if (q.field(0).isNull())
            return false;
        // The query may still be open from an earlier call, so it is closed before :ID changes and
        // then opened again for the new statement.
        main.close();
        main.param(QStringLiteral("ID")).setValue(q.field(0).asInteger());
        main.open();
        // Both values follow the opened row, so choice() describes the account of this statement.
        // A statement of company 2 gives bloquear 1, one of company 1 gives 0.
        empresa = main.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        bloquear = empresa.toInt() == 2 ? 1 : 0; // the demo's branch locks imported statements
        return true;
    }
    // Hands out the member itself by reference, so the form works on the very row that openFirst
    // positioned, and this object has to outlive the form.
    db::Query& mainTable() override { return main; }
    statement::AccountChoice choice() const override {
        statement::AccountChoice c;
        // Until openFirst has succeeded once, empresa is a null QVariant and the company keeps the
        // default of AccountChoice instead of turning into 0.
        if (!empresa.isNull())
            c.codigoEmpresa = empresa.toLongLong();
        c.bloquearAlteracaoExtratoImp = bloquear;
        return c;
    }

    db::Query main;
    // Null until the first successful openFirst; choice() relies on that to tell "no statement
    // yet" from a real company code.
    QVariant empresa;
    int bloquear = 0;
};

// The entry form with demo items: an open statement, a reconciled one and an imported one of
// the company that locks imported items, in the three languages.
void renderEntryForm(db::Database& db) {
    i18n::LanguageDispatcher languages;
    // Declared before the form that refers to it, so it is destroyed after the form.
    OneStatement context(db);
    statement::TF_ExtratoBancarioDetalhe form(db, context);
    form.resize(1080, 420);
    const std::pair<int, const char*> langs[] = {{i18n::LanguageDispatcher::Portuguese, "pt"},
                                                 {i18n::LanguageDispatcher::Spanish, "es"},
                                                 {i18n::LanguageDispatcher::English, "en"}};
    for (const auto& [language, suffix] : langs) {
        // One form serves all three languages: the switch happens while it exists, and the event
        // loop runs once before the next picture so that queued updates can arrive.
        languages.setActiveLanguage(language);
        QApplication::processEvents();
        const QString tail = QStringLiteral("_") + QLatin1String(suffix);
        // The hook is armed only after a statement was found. Armed without an opening call, it
        // would wait and catch the next unrelated window under the wrong name. With no matching
        // statement the picture is simply left out.
        if (context.openFirst(QStringLiteral("EX.SITUACAO = 'A' AND EX.ORIGEM = 'M'"))) {
            onNextModal(QStringLiteral("TF_ExtratoBancarioDetalhe_aberto") + tail);
            form.AlteraRegistro(context.main);
        }
        // Reconciled statements are opened through ConsultaRegistro, while the other two cases go
        // through AlteraRegistro.
        if (context.openFirst(QStringLiteral("EX.SITUACAO = 'C'"))) {
            onNextModal(QStringLiteral("TF_ExtratoBancarioDetalhe_conciliado") + tail);
            form.ConsultaRegistro(context.main);
        }
        // Company 2 is the one for which openFirst sets bloquear to 1, so this condition is what
        // brings up the locked state. With another company the picture would show an ordinary
        // imported statement.
        if (context.openFirst(
                QStringLiteral("EX.SITUACAO = 'A' AND EX.ORIGEM = 'A' AND C.CODIGO_EMPRESA = 2"))) {
            onNextModal(QStringLiteral("TF_ExtratoBancarioDetalhe_importado_bloqueado") + tail);
            form.AlteraRegistro(context.main);
        }
    }
    languages.setActiveLanguage(i18n::LanguageDispatcher::Portuguese);
}

// Declared here because render calls it, while its definition stands further down.
void renderStatementList(db::Database& db);

// A CNAB 240 file of account 12345-6 (agency 1234-5, bank 237): one line per movement of
// day, amount in cents, D or C, history and document.
struct CnabMove {
    // Written as ddMMyyyy, so it must be a valid date: an invalid one gives an empty text and
    // leaves the columns blank.
    QDate day;
    // Without a sign; dc alone tells the direction. Whole cents keep the totals of the trailer
    // exact.
    qint64 cents;
    char dc;
    // At most 25 characters. Padding does not cut longer text, which would run on into the
    // document columns.
    const char* history;
    // At most 10 characters, for the same reason; it is written twice, in columns 202 to 211 and
    // 212 to 221.
    const char* document;
};
// Builds the file in memory: file header (0), lot header (1), one detail line (3) per movement,
// lot trailer (5) and file trailer (9). The lines start as blanks and only the columns filled
// below carry data.
QByteArray cnab237(const std::vector<CnabMove>& moves) {
    auto line = [](char type) {
        // Every line starts as exactly 240 blanks with the bank in columns 1 to 3 and the record
        // type in column 8, which is index 7.
        QByteArray l(240, ' ');
        l.replace(0, 3, "237");
        l[7] = type;
        return l;
    };
    // Positions count from 1 as in a column layout, hence pos - 1. The text replaces as many
    // characters as it has, so the line keeps its 240 columns as long as the text ends within
    // them.
    auto put = [](QByteArray& l, int pos, const QByteArray& text) {
        l.replace(pos - 1, text.size(), text);
    };
    // Pads with zeros on the left: 1890 in 18 places becomes 000000000000001890. A number wider
    // than the field is not cut and would shift what follows it.
    auto num = [](qint64 v, int width) {
        return QByteArray::number(v).rightJustified(width, '0');
    };
    QByteArray out = line('0') + "\r\n";
    QByteArray lot = line('1');
    // The amount fills columns 151 to 168 and the C lands in 169, the same places the detail lines
    // use for amount and direction.
    put(lot, 151, num(1500000, 18) + "C");
    out += lot + "\r\n";
    qint64 debits = 0, credits = 0;
    for (const CnabMove& m : moves) {
        QByteArray d = line('3');
        // Agency, its digit, account and its digit make 5 + 1 + 12 + 1 = 19 characters, columns 53
        // to 71: 0123450000000123456.
        put(d, 53, num(1234, 5) + "5" + num(12345, 12) + "6");
        // Eight digits fill columns 143 to 150, right up to the amount that begins at 151.
        put(d, 143, m.day.toString(QStringLiteral("ddMMyyyy")).toLatin1());
        put(d, 151, num(m.cents, 18) + m.dc);
        put(d, 177, QByteArray(m.history).leftJustified(25, ' '));
        put(d, 202, QByteArray(m.document).leftJustified(10, ' '));
        put(d, 212, QByteArray(m.document).leftJustified(10, ' '));
        (m.dc == 'D' ? debits : credits) += m.cents;
        out += d + "\r\n";
    }
    QByteArray trailer = line('5');
    // Debits take columns 177 to 194 and credits 195 to 212. The five clean movements give 1890 +
    // 1200000 = 1201890 and 4500000 + 850000 + 3275 = 5353275.
    put(trailer, 177, num(debits, 18) + num(credits, 18));
    // With its CR and LF each line is 242 bytes. The damaged sample relies on this: cutting 2 *
    // 242 bytes removes exactly these two trailers and leaves the detail lines whole.
    return out + trailer + "\r\n" + line('9') + "\r\n";
}

// The import dialog with each layout chosen, and the review form of a file with and without
// inconsistencies, in each language.
void renderImportWindows(db::Database& db) {
    // Deleted with everything in it when this function ends, so the sample files exist only while
    // the dialogs below read them.
    QTemporaryDir files;
    const QDate first = QDate::currentDate().addDays(-95);
    const std::vector<CnabMove> clean = {
        {first, 1890, 'D', "TARIFA BANCARIA", "0000001201"},
        {first, 4500000, 'C', "DEP DINHEIRO", "0000001202"},
        {first.addDays(1), 1200000, 'D', "PAGTO FORNECEDOR", "0000001203"},
        {first.addDays(1), 850000, 'C', "TED RECEBIDA", "0000001204"},
        {first.addDays(2), 3275, 'C', "RENDIMENTO APLIC", "0000001205"},
    };
    std::vector<CnabMove> withProblems = clean;
    // Goes in second place, among the movements of the first day, so the dates in the file still
    // rise. Its 4990 cents raise the debits of the trailer to 1206880, as cnab237 adds up whatever
    // list it gets.
    withProblems.insert(withProblems.begin() + 1,
                        {first, 4990, 'D', "PACOTE SERVICOS XPTO", "0000001206"});
    // Returns the full path for the dialog's file box. The QFile closes when the lambda returns,
    // so the bytes are on disk before a dialog opens the file.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = QDir(files.path()).filePath(name);
        QFile f(path);
        // A short write counts as a failure too; otherwise a cut file could pass for the clean
        // sample.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + path.toStdString());
        return path;
    };
    const QString cleanFile = write(QStringLiteral("extrato_237.ret"), cnab237(clean));
    const QString problemFile =
        write(QStringLiteral("extrato_237_inconsistente.ret"), cnab237(withProblems));
    // Cut before its trailers, as a broken transfer leaves a file.
    const QString damagedFile =
        write(QStringLiteral("extrato_237_danificado.ret"), cnab237(clean).chopped(2 * 242));

    struct Layout {
        const char* name;
        // Index into the dialog's RadioGroup1. Three entries share index 0 and differ only in
        // their bank.
        int radio;
        const char* bank; // the list's bank label, from which the dialog picks the parser
        // Only shown in the file box. No import is started for these dialogs, so the path need not
        // exist.
        const char* file;
    } layouts[] = {{"cnab237", 0, "237", "/home/ana/extratos/bradesco_0312.ret"},
                   {"cnab637", 0, "637", "/home/ana/extratos/sofisa_0312.ret"},
                   {"cnab", 0, "104", "/home/ana/extratos/caixa_0312.ret"},
                   {"txt", 2, "237", "/home/ana/extratos/extrato_0312.txt"},
                   {"ofx", 1, "237", "/home/ana/extratos/extrato_0312.ofx"}};
    i18n::LanguageDispatcher languages;
    // Index 0 is a filler so that the language numbers 1 to 3 can be used directly as the index.
    const char* names[] = {"", "pt", "es", "en"};
    for (int language = 1; language <= 3; ++language) {
        languages.setActiveLanguage(language);
        const QString tail = QStringLiteral("_") + QString::fromLatin1(names[language]);
        // Made anew for each language, after the switch, and kept for all dialogs of that
        // language, which take their account from it.
        statement::TF_ExtratoBancario list(db);
        list.show();
        QApplication::processEvents();
        // Five days before the first movement of the sample files, so the list's period begins
        // ahead of them.
        list.DT_Inicial->setDate(first.addDays(-5));
        list.E_ContaCorrente->setText(QStringLiteral("12345"));
        // Text set from code does not move the focus, so the handler for leaving the field is
        // called by hand. It has to run before list.choice() is read below.
        list.E_ContaCorrenteExit();
        list.hide();
        for (const Layout& l : layouts) {
            // Works on a copy in which only the bank changes, so the rest of the chosen account
            // stays as it was. It must be set back on the list before the dialog is built from it.
            statement::AccountChoice bank = list.choice();
            bank.codigoBanco = QString::fromLatin1(l.bank);
            list.setChoice(bank);
            import::TF_ExtratoBancarioImportar dialog(list);
            dialog.show();
            // A click, unlike setting the checked state, also emits the clicked signal, so the
            // dialog reacts as it would to a user.
            dialog.RadioGroup1[l.radio]->click();
            dialog.edArquivo->setText(QString::fromLatin1(l.file));
            save(dialog, QStringLiteral("TF_ExtratoBancarioImportar_") +
                             QString::fromLatin1(l.name) + tail);
        }
        // Sets the bank again instead of counting on what the last layout left behind, so the
        // layouts above can be reordered or extended freely.
        statement::AccountChoice bank237 = list.choice();
        bank237.codigoBanco = QStringLiteral("237");
        list.setChoice(bank237);
        const std::pair<QString, const char*> reviews[] = {
            {problemFile, "TF_ExtratoBancarioImportacaoExtrato_inconsistente"},
            {damagedFile, "TF_ExtratoBancarioImportacaoExtrato_danificado"},
            {cleanFile, "TF_ExtratoBancarioImportacaoExtrato_sucesso"}};
        for (const auto& [path, shot] : reviews) {
            import::TF_ExtratoBancarioImportar dialog(list);
            dialog.show();
            dialog.edArquivo->setText(path);
            // Replaces the progress display with an empty Progress, so the import runs here
            // without one. This and reviewImport must be set before SpeedButton2Click.
            dialog.makeProgress = [](const QString&) -> import::Progress {
                return {};
            };
            // Called from within the import in place of the usual review, so the form is grabbed
            // while the import's data is still there. The copy shot = shot is needed because C++17
            // does not let a lambda capture a structured binding directly.
            dialog.reviewImport = [&, shot = shot](import::TF_ExtratoBancarioImportar& d) {
                import::TF_ExtratoBancarioImportacaoExtrato review(d);
                review.Lbl_Conta->setText(QStringLiteral("12345-6"));
                review.Lbl_Banco->setText(QStringLiteral("237"));
                review.Lbl_Agencia->setText(QStringLiteral("1234"));
                review.show();
                QApplication::processEvents();
                save(review, QString::fromLatin1(shot) + tail);
                review.hide();
                // Reports the review as not accepted to the import that called it.
                return false;
            };
            dialog.SpeedButton2Click();
            dialog.hide();
        }
    }
    languages.setActiveLanguage(1);
}

// Each block owns its windows, which are gone before the next block starts. The demo database is
// shared, so rows written in one block are seen by the later ones.
void render(db::Database& db) {
    {
        framework::TF_EntryGrid5 form(db);
        form.setWindowTitle(QStringLiteral("Lançamento de Extrato Bancário"));
        form.MainTable->sql().setLines(statementSql);
        // The form is the parent and deletes the grid, so there is no delete here and the grid
        // never outlives the form's query through this pointer.
        form.Grid = new ui::DataGrid(&form);
        form.Grid->setQuery(form.MainTable);
        form.Grid->setColumns({{QStringLiteral("ID"), QStringLiteral("Código"), 60},
                               {QStringLiteral("DATA_MOVIMENTO"), QStringLiteral("Data"), 90},
                               {QStringLiteral("CONTA"), QStringLiteral("Conta"), 200},
                               {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 70},
                               {QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 60}});
        // Colours only the SITUACAO cell, and only when its value is D. Any other cell returns
        // nullopt and gets no colours from here.
        form.Grid->cellColours = [&form](int row, const QString& field,
                                         bool) -> std::optional<ui::CellColours> {
            // The value is read by row and column index, so the query's current row does not have
            // to move while the grid paints.
            const int s = form.MainTable->fieldByName(QStringLiteral("SITUACAO")).index();
            if (field == QLatin1String("SITUACAO") &&
                form.MainTable->valueAt(row, s).toString() == QLatin1String("D"))
                return ui::CellColours{QColor(255, 235, 235), Qt::red};
            return std::nullopt;
        };
        form.clientLayout()->addWidget(form.Grid);
        form.resize(720, 420);
        form.show();
        // Does what a click on the date title would do, ahead of the picture, so the result is
        // part of it.
        form.CliqueTituloCxGrid(form.Grid, QStringLiteral("DATA_MOVIMENTO"));
        save(form, QStringLiteral("TF_EntryGrid5"));

        // The list's print button: the listing of its grid in the preview window.
        onNextModal(QStringLiteral("TF_Preview"), [](QDialog& d) {
            // The cast is unchecked. It holds only because B_PrintClick, the next call to open a
            // modal, opens a TF_Preview; put no other modal in between.
            auto& preview = static_cast<framework::TF_Preview&>(d);
            // Leaves a maximised or full screen state first, so that the fixed size below applies.
            preview.setWindowState(Qt::WindowNoState);
            preview.resize(1000, 760);
            preview.NumEdit1Enter();
            QApplication::processEvents();
        });
        // Returns only after the hook has taken the picture and closed the preview.
        form.B_PrintClick();
        {
            framework::TF_Listagem5 listing;
            // Builds the same listing directly from the grid, to get its page as printed rather
            // than the preview window around it.
            listing.CriaRelatorio(form.Grid);
            listing.setTitle(QStringLiteral("Listagem Lançamento de Extrato Bancário"));
            savePage(listing.report(), QStringLiteral("report_TF_Listagem5"));
        }
        {
            framework::TF_Print_Form5 print;
            print.show();
            save(print, QStringLiteral("TF_Print_Form5"));
            framework::TF_RelatorioExportar exportar;
            exportar.caminho->setText(QStringLiteral("/home/ana/relatorios/extratos.xlsx"));
            exportar.show();
            save(exportar, QStringLiteral("TF_RelatorioExportar"));
        }

        onNextModal(QStringLiteral("TF_FiltroGlobal2"), [](QDialog& d) {
            auto& f = static_cast<framework::TF_FiltroGlobal2&>(d);
            // Each row holds connector, field, operator and two values, in the order of the five
            // fields set below. Operators that need fewer values leave the rest empty, as NULO
            // does with both.
            const QStringList rows[] = {
                {"E", "DATA_MOVIMENTO", "ENTRE", "01/01/2024", "31/01/2024"},
                {"E", "CONTA", "CONTENDO", "Movimento", ""},
                {"OU", "SITUACAO", "NULO", "", ""}};
            for (const QStringList& r : rows) {
                // Each criterion is a record of its own: append starts it and post completes it,
                // so the next append begins with a fresh row.
                f.Q_Criterio->append();
                f.Q_Criterio->fieldByName(QStringLiteral("CONECTOR")).setString(r[0]);
                f.Q_Criterio->fieldByName(QStringLiteral("CAMPO")).setString(r[1]);
                f.Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).setString(r[2]);
                f.Q_Criterio->fieldByName(QStringLiteral("VALOR1")).setString(r[3]);
                f.Q_Criterio->fieldByName(QStringLiteral("VALOR2")).setString(r[4]);
                f.Q_Criterio->post();
            }
        });
        // Opens the filter window, so the hook above has to be in place by now.
        form.B_Filtro->click();

        // Stays in this block because its controls are bound to form.MainTable and show that
        // query's current row.
        framework::TF_DetailGrid5 detail(db);
        detail.setWindowTitle(QStringLiteral("Extrato Bancário"));
        auto* fields = new QWidget(&detail);
        auto* layout = new QFormLayout(fields);
        // Created without a parent: addRow below places the controls in the layout, which makes
        // the fields widget their owner.
        auto* conta = new ui::DbEdit;
        conta->bind(form.MainTable, QStringLiteral("CONTA"));
        auto* dia = new ui::DbDateEdit;
        dia->bind(form.MainTable, QStringLiteral("DATA_MOVIMENTO"));
        auto* situacao = new ui::DbRadioGroup;
        situacao->setTitle(QStringLiteral("Situação"));
        // Captions and stored values are paired by position, so a row with D selects Divergente.
        // Both lists need the same length and order.
        situacao->setItems(
            {QStringLiteral("Aberto"), QStringLiteral("Divergente"), QStringLiteral("Conciliado")},
            {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("C")});
        situacao->bind(form.MainTable, QStringLiteral("SITUACAO"));
        layout->addRow(QStringLiteral("Conta"), conta);
        layout->addRow(QStringLiteral("Data"), dia);
        layout->addRow(situacao);
        detail.clientLayout()->addWidget(fields);
        detail.resize(480, 260);
        detail.show();
        save(detail, QStringLiteral("TF_DetailGrid5"));
    }
    {
        framework::TF_Single_Form5 single;
        single.setWindowTitle(QStringLiteral("Formulário simples"));
        single.resize(420, 200);
        single.show();
        save(single, QStringLiteral("TF_Single_Form5"));

        framework::TF_Consult_Form5 consult;
        consult.setWindowTitle(QStringLiteral("Consulta de contas correntes"));
        db::Query q(db);
        q.sql().add(QStringLiteral("SELECT NUMERO_CONTA, DIGITO, NOME, ATIVA FROM "
                                   "KORVA_FIN.CONTA_CORRENTE ORDER BY NOME"));
        q.open();
        // Has no parent yet; adding it to the client layout hands it to the form, which then
        // deletes it.
        auto* grid = new ui::DataGrid;
        grid->setQuery(&q);
        consult.clientLayout()->addWidget(grid);
        consult.resize(560, 320);
        consult.show();
        save(consult, QStringLiteral("TF_Consult_Form5"));
    }
    // Shared by the two searches that follow. The quoted aliases, such as \"Nome\", become the
    // column names, and the first search refers to one of them by that text.
    const QString contas =
        QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE AS ROWID, C.NUMERO_CONTA AS \"Número "
                       "Conta\", C.NOME AS \"Nome\", B.NOME AS \"Banco\" FROM "
                       "KORVA_FIN.CONTA_CORRENTE C JOIN KORVA_FIN.AGENCIA A ON "
                       "A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA JOIN KORVA_FIN.BANCO B ON "
                       "B.CODIGO_BANCO = A.CODIGO_BANCO");
    {
        framework::TF_PesquisaGlobal5 p5(db);
        // The hook clears itself after each window, so every Open in this block needs its own.
        onNextModal(QStringLiteral("TF_PesquisaGlobal5"), [](QDialog& d) { d.resize(600, 380); });
        p5.Open(contas, 2, 3, 3, framework::pgStyle::pgWordSearch, QStringLiteral("Nome"));
        framework::TF_PesquisaGlobal2 p2(db);
        onNextModal(QStringLiteral("TF_PesquisaGlobal2"), [](QDialog& d) { d.resize(600, 380); });
        p2.Open(contas, 2, 3, 1, framework::pgStyle::pgWordSearch);

        framework::TF_PesquisaGlobal p(db);
        // Compares against UPPER(NOME), so the text bound to :WordSearch must be in capitals to
        // match.
        p.Query->sql().setText(QStringLiteral(
            "SELECT CODIGO_BANCO AS \"Código\", NOME AS \"Banco\" FROM KORVA_FIN.BANCO "
            "WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
        p.WordSearch = true;
        onNextModal(QStringLiteral("TF_PesquisaGlobal"), [](QDialog& d) { d.resize(520, 360); });
        p.Open();

        framework::TF_PesquisaGlobal5Report r(db);
        // SEL starts as 0 in each row, and ATIVO turns the S flag into 1 and anything else, NULL
        // included, into 0.
        r.parametrosPesquisa.Sql = QStringLiteral(
            "SELECT 0 AS SEL, SEQUENCIAL_CONTA_CORRENTE AS \"Código\", NUMERO_CONTA AS "
            "\"Conta\", NOME AS \"Nome\", CASE WHEN ATIVA = 'S' THEN 1 ELSE 0 END AS "
            "ATIVO FROM KORVA_FIN.CONTA_CORRENTE");
        r.parametrosPesquisa.utilizaMultiplasSelecao = true;
        // Works through r instead of the QDialog because the controls belong to that class.
        // Capturing it by reference is sound as the hook runs inside r.Open().
        onNextModal(QStringLiteral("TF_PesquisaGlobal5Report"), [&r](QDialog& d) {
            d.resize(620, 400);
            // The inactive accounts are switched on before everything is selected, so the
            // selection is made on the list as it will be shown.
            r.chkInativos()->click();
            r.b_SelecionarTodosClick();
            r.Query->moveTo(1);
        });
        r.Open();
    }
    {
        library::TF_Erro erro(db);
        onNextModal(QStringLiteral("TF_Erro"));
        // The error is made up instead of provoked: its text follows PostgreSQL's message for a
        // unique key violation, which the SQLite demo database would word differently.
        erro.Translate(
            nullptr,
            std::make_exception_ptr(std::runtime_error(
                "duplicate key value violates unique constraint \"extrato_bancario_pkey\"")));
    }
    {
        // Gives the window below a row to show. The row stays in the database, so the accounting
        // report in renderStatementReports, reached later through renderStatementList, has it too.
        db.execSql(
            QStringLiteral(
                "INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
                "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, :D, 4711, 'EXTRATO BANCARIO', "
                "'DOC 123', 'Empenho 5003 sem conta contábil: o lançamento 4711 do extrato 12 gera "
                "movimento bancário e não pôde ser contabilizado.')"),
            {{QStringLiteral("D"), QDate::currentDate()}});
        statement::TF_ProcessarContabilizacaoInconsistencia w(db);
        w.show();
        save(w, QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"));
    }
    renderStatementList(db);
    renderImportWindows(db);
}

// The report dialog and the first page of each statement report, in the active language.
void renderStatementReports(db::Database& db, statement::TF_ExtratoBancario& form,
                            const QString& language) {
    // Takes its data from the open list form, so the form must already show an account and has to
    // outlive this dialog.
    statement::TF_ExtratoBancarioRelatorio dialog(statement::listSource(form));
    dialog.SequencialContaCorrente = form.choice().sequencialContaCorrente;
    dialog.show();
    save(dialog, QStringLiteral("TF_ExtratoBancarioRelatorio_") + language);
    savePage(dialog.ppReport1().report(), QStringLiteral("report_listagem_") + language);
    // The listing has just read through this query. Reopening it makes the next report start again
    // from the first row.
    form.Q_ExtratoBancario->close();
    form.Q_ExtratoBancario->open();
    savePage(dialog.ppReportConferencia().report(),
             QStringLiteral("report_conferencia_") + language);

    statement::TF_ProcessarContabilizacaoInconsistencia window(db);
    savePage(window.Relatorio()->report(),
             QStringLiteral("report_inconsistencias_contabeis_") + language);

    import::ImportSession session(db);
    import::Staging& staging = session.staging();
    // The tables must exist before the DELETE, which in turn makes sure the report shows just the
    // three rows inserted below, although this function runs once per language.
    staging.ensureTables();
    db.execSql(QStringLiteral("DELETE FROM ") + staging.errorsTable());
    // Error, remedy and type, in the order in which they are bound to :E, :S and :T. The texts
    // contain accents, so they are read as UTF-8.
    const char* problems[][3] = {
        {"Histórico bancário não cadastrado para o histórico \"PIX RECEBIDO\" do banco 237.",
         "Cadastre o histórico no De-Para de históricos do extrato e importe de novo.", "H"},
        {"A conta 55501 do arquivo não é a conta escolhida.",
         "Escolha a conta do arquivo na tela de extratos.", "C"},
        {"O arquivo é do banco 001 e o layout escolhido espera o banco 237.",
         "Escolha o layout do banco do arquivo.", "B"}};
    for (const auto& p : problems)
        db.execSql(QStringLiteral("INSERT INTO %1 (ERRO, SOLUCAO, TIPO) VALUES (:E, :S, :T)")
                       .arg(staging.errorsTable()),
                   {{QStringLiteral("E"), QString::fromUtf8(p[0])},
                    {QStringLiteral("S"), QString::fromUtf8(p[1])},
                    {QStringLiteral("T"), QString::fromUtf8(p[2])}});
    db::Query q(db);
    q.sql().setText(staging.inconsistencyReportSql());
    // Opened after the inserts, so the result holds the three problems.
    q.open();
    statement::ImportInconsistencyReport import(q);
    import.usuarioAtual = [] { return QStringLiteral("ANA.SOUZA");
};
// The user name callback is set before this, so it is in place when the page is generated.
savePage(import.report(), QStringLiteral("report_inconsistencias_importacao_") + language);
} // namespace

// The statement list of an account with statements in the three situations, in each language.
void renderStatementList(db::Database& db) {
    // Picks the active account of company 1 whose statements cover the most different situations;
    // ties go to the lowest number, so repeated runs choose alike. The subquery keeps only numbers
    // that occur once in the company, so that typing the number alone identifies the account.
    db::Query pick(db);
    pick.sql().setText(QStringLiteral(
        "SELECT C.NUMERO_CONTA FROM KORVA_FIN.CONTA_CORRENTE C "
        "JOIN KORVA_FIN.EXTRATO_BANCARIO E ON E.SEQUENCIAL_CONTA_CORRENTE = "
        "C.SEQUENCIAL_CONTA_CORRENTE "
        "WHERE C.CODIGO_EMPRESA = 1 AND C.ATIVA = 'S' AND (SELECT COUNT(*) FROM "
        "KORVA_FIN.CONTA_CORRENTE D WHERE D.NUMERO_CONTA = C.NUMERO_CONTA AND "
        "D.CODIGO_EMPRESA = 1) = 1 "
        "GROUP BY C.NUMERO_CONTA ORDER BY COUNT(DISTINCT E.SITUACAO) DESC, C.NUMERO_CONTA"));
    pick.open();
    // Falls back to a fixed number when no account qualifies, so the windows are still rendered.
    const QString account = pick.isEmpty() ? QStringLiteral("12345") : pick.field(0).asString();
    i18n::LanguageDispatcher languages;
    const char* names[] = {"", "pt", "es", "en"};
    for (int language = 1; language <= 3; ++language) {
        languages.setActiveLanguage(language);
        // Built after the language switch, once per language, and kept open for the reports, which
        // read its query and its choice.
        statement::TF_ExtratoBancario form(db);
        form.resize(1000, 560);
        form.show();
        QApplication::processEvents();
        // The period is set before the account field is left by hand, so the handler already finds
        // the 30 days in place.
        form.DT_Inicial->setDate(QDate::currentDate().addDays(-30));
        form.E_ContaCorrente->setText(account);
        form.E_ContaCorrenteExit();
        // A divergent row, when there is one, shows the undo of the reconciliation.
        if (!form.MainTable->locate(QStringLiteral("SITUACAO"), QStringLiteral("D")))
            form.MainTable->last();
        save(form, QStringLiteral("TF_ExtratoBancario_") + QString::fromLatin1(names[language]));
        renderStatementReports(db, form, QString::fromLatin1(names[language]));
    }
    languages.setActiveLanguage(1);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which loads the platform plugin in its constructor. A value
    // already set by the user is kept, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // Creates parent folders as needed and accepts an existing one. The result is not looked at
    // here; an unusable folder shows up as an exception from the first save.
    QDir().mkpath(outDir);
    try {
        // Declared outside the inner block, so the folder with the database file is removed only
        // after the connection to it is gone.
        QTemporaryDir folder;
        {
            // This handle must be destroyed before removeDatabase below, since Qt warns about a
            // connection still in use. The inner block is there to end its life, and that of db,
            // in time.
            QSqlDatabase qt =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("screenshots"));
            qt.setDatabaseName(QDir(folder.path()).filePath(QStringLiteral("main.db")));
            if (!qt.open())
                throw std::runtime_error("cannot open the demo database");
            db::Database db(QStringLiteral("Data_Base"));
            db.attach(qt);
            // The order matters: the schema has to exist before the demo rows go in, and company 1
            // is made current last, before anything is drawn.
            hostdb::registerServerRoutines(db, QStringLiteral("ana.souza"));
            hostdb::upgradeSchema(db);
            hostdb::fillDemoData(db, QStringLiteral("ana.souza"), QDate::currentDate());
            library::ServerRoutines(db).setEmpresa(1);
            render(db);
            renderEntryForm(db);
            db.close();
        }
        // Takes the connection by the same name as addDatabase; the two texts must agree.
        QSqlDatabase::removeDatabase(QStringLiteral("screenshots"));
    } catch (const std::exception& e) {
        // Any failure ends the run here with exit code 1. Pictures written before it remain in the
        // folder.
        QTextStream(stderr) << "screenshots: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
