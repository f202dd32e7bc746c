/*
 * Lays out four printed reports and computes the totals that two of them show. Each constructor
 * sets up the page, binds the caller's query as the data source and places labels and fields at
 * fixed positions in bands; all but the import report also record their columns in columns_, with
 * a kind for each. Values known only at print time start as empty labels and are filled by a
 * beforePrint handler, which finds them by element name. Those handlers hold this and references
 * to queries, so the report must stay where it was built and the queries must outlive it. The
 * hooks such as usuarioAtual are read at printing and may be set after construction.
 */
#include "statement/StatementReports.h"

#include "platform/core/FormatFloat.h"
#include "platform/db/Query.h"

namespace korva::statement {

namespace {

QFont arial(double points, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A value of the current row of a query that is not the report's own data.
QString valueOf(db::Query& q, const QString& field) {
    // With no row to read, or no such field, the header text is simply empty. The query is read
    // where it stands; nothing here moves it to a row.
    if (!q.isActive() || q.eof())
        return QString();
    const db::Field* f = q.findField(field);
    return f ? f->displayText() : QString();
}

// The account's fields the listing's header shows.
const char* const kContaFields[] = {"CODIGO_BANCO", "NOME_BANCO",   "CODIGO_AGENCIA",
                                    "NOME_AGENCIA", "NUMERO_CONTA", "NOME_CONTA"};

// The part after the semicolon is for negative amounts, which keep their minus sign. Fields and
// totals share this format so that they print alike.
const QString kMoney = QStringLiteral("#,0.00;-#,0.00");

using Kind = framework::ExportColumn::Kind;

// The conversion to double happens only here, for display; the sums themselves are kept in Money.
QString money(Money m) {
    return formatFloat(kMoney, m.toDouble());
}

} // namespace

// The map is built anew at each call, so a report created after a language change gets the new
// texts. The keys must stay exactly as the query delivers them and are not translated.
QHash<QString, QString> situacoes() {
    // The texts the statement query gives the reconciliation states, in the session's language.
    return {{QStringLiteral("Aberto"), StatementListingReport::tr("Aberto")},
            {QStringLiteral("Divergente"), StatementListingReport::tr("Divergente")},
            {QStringLiteral("Conciliado"), StatementListingReport::tr("Conciliado")}};
}

namespace {

// Reads a parameter bound to the query, not a field of its rows, so the period is known even when
// the list is empty. A missing or null parameter gives an empty text, and so does a value that is
// not a date. This is Qt's date format, where MM is the month.
QString dayOf(db::Query& q, const char* param) {
    const db::Param* p = q.findParam(QString::fromLatin1(param));
    if (!p || p->isNull())
        return {};
    return p->value().toDate().toString(QStringLiteral("dd/MM/yyyy"));
}
// In the report's formats mm is the month and nn the minutes, unlike the Qt format in dayOf.
const QString kEmission = QStringLiteral("dd/mm/yyyy hh:nn");

} // namespace

StatementListingReport::StatementListingReport(db::Query& summary, db::Query& conta) {
    report::Report& r = report_;
    r.title = QStringLiteral("Report");
    // The paper is given upright and turned by the orientation. The usable width is therefore 297
    // - 2 × 6.35 = 284.3, the right edge that the lines and the last column below are measured
    // against.
    r.orientation = QPageLayout::Landscape;
    r.paperSize = QSizeF(210, 297);
    r.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.setQuery(&summary);

    report::Band& h = r.pageHeader;
    h.height = 30.4;
    h.addLabel("ppLabel1", tr("Listagem Lançamento de Extrato Bancário"),
               QRectF(179.1, 1.5, 105, 6), arial(14, true))
        .autoSize = true;
    h.addLine("ppLine1", 0, 7.9, 284.3);
    // One header line: a caption, then a code and a name separated by a dash. The captions are
    // only marked for translation in the table; tr in the loop translates them, in the language in
    // force when the report is built.
    struct Line {
        const char* caption;
        double top;
        const char* code;
        const char* name;
    };
    const Line lines[] = {{QT_TR_NOOP("Banco:"), 8.7, "CODIGO_BANCO", "NOME_BANCO"},
                          {QT_TR_NOOP("Agência:"), 14.3, "CODIGO_AGENCIA", "NOME_AGENCIA"},
                          {QT_TR_NOOP("Conta:"), 19.8, "NUMERO_CONTA", "NOME_CONTA"}};
    for (const Line& l : lines) {
        const QString code = QString::fromLatin1(l.code);
        h.addLabel(QStringLiteral("lbl") + code, tr(l.caption), QRectF(0, l.top, 16.7, 5),
                   arial(10, true), Qt::AlignRight);
        // Code and name labels are created empty and named after their account field, because the
        // print handler looks them up through kContaFields. A field added to this table needs its
        // entry there too.
        h.addLabel(code, {}, QRectF(18.3, l.top, 18.5, 5), arial(10), Qt::AlignRight);
        h.addLabel(QStringLiteral("sep") + code, QStringLiteral("-"), QRectF(37.8, l.top, 2, 5),
                   arial(10));
        h.addLabel(QString::fromLatin1(l.name), {}, QRectF(40.5, l.top, 120, 5), arial(10))
            .autoSize = true;
    }
    // The period the list shows, beside the account, where the header has room.
    h.addLabel("ppPeriodo", {}, QRectF(170.0, 19.8, 284.3 - 170.0, 5), arial(10, true),
               Qt::AlignRight);
    h.addRect("ppShape1", QRectF(0, 25.1, 285.0, 5.6), QColor(192, 192, 192));

    // Title and value have separate left edges, since a right-aligned value need not start where
    // its title does.
    struct Column {
        const char* title;
        double titleAt;
        const char* field;
        double at, width;
        Qt::Alignment align;
        bool money;
    };
    const Column columns[] = {
        {QT_TR_NOOP("Origem"), 3.4, "ORIGEM", 3.4, 12.4, Qt::AlignLeft, false},
        {QT_TR_NOOP("Data"), 22.2, "DATA_MOVIMENTO", 22.2, 16.7, Qt::AlignLeft, false},
        {QT_TR_NOOP("Lançamento"), 42.6, "LANCAMENTO", 46.0, 17.2, Qt::AlignRight, false},
        {QT_TR_NOOP("Total Débito"), 69.3, "VALOR_DEBITO", 72.8, 17.2, Qt::AlignRight, true},
        {QT_TR_NOOP("Total Crédito"), 95.0, "VALOR_CREDITO", 99.7, 17.2, Qt::AlignRight, true},
        {QT_TR_NOOP("Situação"), 124.4, "DESCRICAO_SITUACAO", 124.4, 17.2, Qt::AlignLeft, false},
        {QT_TR_NOOP("Data Criação"), 147.9, "DATA_CRIACAO", 147.9, 30.0, Qt::AlignLeft, false},
        {QT_TR_NOOP("Usuário Criação"), 178.6, "USUARIO_CRIACAO", 178.6, 27.0, Qt::AlignLeft,
         false},
        {QT_TR_NOOP("Dt."), 209.6, "DATA_CONCILIACAO", 209.6, 20.5, Qt::AlignLeft, false},
        {QT_TR_NOOP("Usuário"), 230.5, "USUARIO_CONCILIACAO", 230.5, 53.8, Qt::AlignLeft, false},
    };
    r.detail.height = 4.5;
    for (const Column& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        // A title has the room up to the next one; a longer one (in some language) prints
        // smaller rather than into its neighbour.
        const double next = &c == &columns[std::size(columns) - 1] ? 284.3 : (&c + 1)->titleAt;
        h.addLabel(QStringLiteral("titulo_") + field, tr(c.title),
                   QRectF(c.titleAt, 25.3, next - c.titleAt - 1.0, 5.2), arial(10, true))
            .shrink = true;
        QString format = c.money ? kMoney : QString();
        // The day of the statement; the creation and the reconciliation with their time, where
        // the field holds one (the reconciliation's narrower column prints it smaller).
        if (field == QLatin1String("DATA_MOVIMENTO"))
            format = QStringLiteral("dd/mm/yyyy");
        else if (field.startsWith(QLatin1String("DATA_")))
            format = QStringLiteral("dd/mm/yyyy hh:nn");
        report::Element& e = r.detail.addField(field, field, QRectF(c.at, 0, c.width, 4.5),
                                               arial(9), c.align, format);
        e.shrink = field.startsWith(QLatin1String("DATA_"));
        // The state is stored as the query's text and translated only for display. The same map
        // goes into the column list below, so that the two agree.
        if (field == QLatin1String("DESCRICAO_SITUACAO"))
            e.values = situacoes();
        // The kind tells an export what the value is, independently of the print format. A field
        // not named here is plain text.
        const Kind kind = c.money                                    ? Kind::Amount
                          : field == QLatin1String("DATA_MOVIMENTO") ? Kind::Date
                          : field.startsWith(QLatin1String("DATA_")) ? Kind::DateTime
                          : field == QLatin1String("LANCAMENTO")     ? Kind::Integer
                                                                     : Kind::Text;
        // Recorded in the same loop that places the printed fields, which keeps both lists in the
        // same order.
        columns_.push_back({tr(c.title), field, kind, e.values});
    }

    // At the end: the period's statements, items and debit and credit totals, under their
    // columns.
    report::Band& s = r.summary;
    s.height = 6.0;
    s.addLine("ppLineTotal", 0, 0.5, 284.3);
    s.addLabel("ppLabelTotal", tr("Total do período:"), QRectF(3.4, 1.2, 32.0, 4.5), arial(9, true))
        .shrink = true;
    // Each total ends where its column ends and may take the room back to the column before;
    // a larger one prints smaller.
    s.addLabel("ppTotalLancamento", {}, QRectF(36.0, 1.2, 63.2 - 36.0, 4.5), arial(9, true),
               Qt::AlignRight)
        .shrink = true;
    // The right edges come from the column table: 46.0 + 17.2 = 63.2 for the items, 72.8 + 17.2 =
    // 90.0 for the debit and 99.7 + 17.2 = 116.9 for the credit. They are written out as numbers,
    // so moving a column means changing them here as well.
    s.addLabel("ppTotalDebito", {}, QRectF(64.2, 1.2, 90.0 - 64.2, 4.5), arial(9, true),
               Qt::AlignRight)
        .shrink = true;
    s.addLabel("ppTotalCredito", {}, QRectF(91.0, 1.2, 116.9 - 91.0, 4.5), arial(9, true),
               Qt::AlignRight)
        .shrink = true;
    s.addLabel("ppTotalExtratos", {}, QRectF(124.4, 1.2, 50, 4.5), arial(9, true)).autoSize = true;

    report::Band& f = r.pageFooter;
    f.height = 4.8;
    f.addLine("ppLine2", 0, 0, 284.3);
    f.addLabel("ppLabelEmpresa", QStringLiteral("QUINDARA SOFTWARE"), QRectF(0.8, 0.3, 60, 4.5),
               arial(9));
    f.addLabel("ppNomeUsuario", {}, QRectF(133.6, 0.3, 78, 4.5), arial(9));
    f.addLabel("ppLabelEmissao", tr("Emissão:"), QRectF(213.0, 0.3, 13.5, 4.5), arial(9));
    f.addSystem("ppSystemVariable1", report::SystemField::DateTime, QRectF(226.7, 0.3, 30, 4.5),
                arial(9), Qt::AlignLeft, kEmission);
    // Right-aligned at the page's edge, as the conference has it: any page count stays on the
    // paper, printed smaller only where it would run into the emission time.
    f.addSystem("ppSystemVariable2", report::SystemField::PageOfPages,
                QRectF(257.0, 0.3, 284.3 - 257.0, 4.5), arial(9), Qt::AlignRight)
        .shrink = true;

    // The account's row and the user are read once, before the pages are laid out.
    r.beforePrint = [this, &conta, &summary](report::Report& rep) {
        // The account comes from the current row of conta, so the caller must have that query open
        // and on the right row when printing starts. The found elements are used without a check:
        // every name here must match one given in the constructor.
        for (const char* name : kContaFields) {
            const QString field = QString::fromLatin1(name);
            rep.findElement(field)->text = valueOf(conta, field);
        }
        rep.findElement(QStringLiteral("ppNomeUsuario"))->text =
            tr("Usuário: ") + (usuarioAtual ? usuarioAtual() : QString());
        const QString from = dayOf(summary, "DATA_INICIAL");
        const QString to = dayOf(summary, "DATA_FINAL");
        // The line is left out only when both days are missing. With just one of them, the text is
        // printed with the other place empty.
        rep.findElement(QStringLiteral("ppPeriodo"))->text =
            from.isEmpty() && to.isEmpty() ? QString() : tr("Período: %1 a %2").arg(from, to);
        // The totals are computed from the query's rows before printing and set as plain text, not
        // accumulated while the detail band prints.
        const ReportTotals t = listingTotals(summary);
        rep.findElement(QStringLiteral("ppTotalLancamento"))->text = QString::number(t.items);
        rep.findElement(QStringLiteral("ppTotalDebito"))->text = money(t.debit);
        rep.findElement(QStringLiteral("ppTotalCredito"))->text = money(t.credit);
        rep.findElement(QStringLiteral("ppTotalExtratos"))->text =
            tr("Extratos: %1").arg(t.statements);
    };
}

// Each row is one statement, and its LANCAMENTO value is the number of items it holds. Rows with 3
// and 5 items give statements = 2 and items = 8. A query that is not open gives zero totals.
ReportTotals listingTotals(db::Query& summary) {
    ReportTotals t;
    if (!summary.isActive())
        return t;
    report::QueryDataSource rows(summary);
    // Field positions are looked up once, ahead of the loop. A field the query lacks becomes -1,
    // which relies on the data source answering that index with an empty value.
    const auto index = [&](const char* name) {
        const db::Field* f = summary.findField(QString::fromLatin1(name));
        return f ? f->index() : -1;
    };
    const int items = index("LANCAMENTO"), debit = index("VALOR_DEBITO"),
              credit = index("VALOR_CREDITO");
    for (rows.seek(0); !rows.eof(); rows.next()) {
        ++t.statements;
        t.items += rows.value(items).toLongLong();
        // A null or unreadable amount counts as zero, so one such row does not spoil the total.
        t.debit += Money::fromVariant(rows.value(debit)).value_or(Money());
        t.credit += Money::fromVariant(rows.value(credit)).value_or(Money());
    }
    return t;
}

// Here each row is one item, and its amount goes to debit or credit by TIPO. Items of 100.00 D,
// 40.00 C and 25.00 with no type give items = 3, debit = 100.00 and credit = 40.00: the untyped
// item is counted but added to neither side.
ReportTotals conferenceTotals(db::Query& items) {
    ReportTotals t;
    if (!items.isActive())
        return t;
    report::QueryDataSource rows(items);
    const db::Field* valor = items.findField(QStringLiteral("VALOR"));
    const db::Field* tipo = items.findField(QStringLiteral("TIPO"));
    for (rows.seek(0); !rows.eof(); rows.next()) {
        ++t.items;
        const Money m =
            Money::fromVariant(rows.value(valor ? valor->index() : -1)).value_or(Money());
        // Trimmed because a fixed-width database column may deliver the letter padded with blanks.
        // The comparison is case-sensitive.
        const QString d = rows.value(tipo ? tipo->index() : -1).toString().trimmed();
        if (d == QLatin1String("D"))
            t.debit += m;
        else if (d == QLatin1String("C"))
            t.credit += m;
    }
    // The query holds the items of a single statement, so this is 1 even when it has no rows; only
    // a query that is not open returns 0.
    t.statements = 1;
    return t;
}

ConferenceReport::ConferenceReport(db::Query& items) {
    report::Report& r = report_;
    r.title = QStringLiteral("Report");
    r.orientation = QPageLayout::Landscape;
    r.paperSize = QSizeF(210, 297);
    r.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.setQuery(&items);

    report::Band& h = r.pageHeader;
    h.height = 55.6;
    h.addImage("ppImage1", QRectF(4.8, 1.6, 46.8, 17.7)); // stretched to the box
    h.addLabel("ppLabel1", tr("Conferência Extrato Bancário"), QRectF(150, 13.5, 134.2, 6.5),
               arial(14, true), Qt::AlignRight);
    h.addLine("ppLine1", 0, 20.6, 285.8);
    struct Line {
        const char* caption;
        const char* name;
        double top;
        QString ConferenceHeader::*value;
    };
    const Line lines[] = {
        {QT_TR_NOOP("Empresa:"), "ppTextEmpresa", 22.8, &ConferenceHeader::empresa},
        {QT_TR_NOOP("Data:"), "ppTextData", 27.0, &ConferenceHeader::data},
        {QT_TR_NOOP("Conta Corrente:"), "ppTextContaCorrente", 31.5,
         &ConferenceHeader::contaCorrente},
        {QT_TR_NOOP("Banco:"), "ppTextBanco", 36.0, &ConferenceHeader::banco},
        {QT_TR_NOOP("Agência:"), "ppTextAgencia", 40.5, &ConferenceHeader::agencia},
        {QT_TR_NOOP("Situação:"), "ppTextSituacao", 45.0, &ConferenceHeader::situacao}};
    // The value labels stay empty here and get their texts from the header hook at print time,
    // under the names in this table.
    for (const Line& l : lines) {
        h.addLabel(QStringLiteral("lbl") + QString::fromLatin1(l.name), tr(l.caption),
                   QRectF(14.5, l.top, 30, 4.2), arial(9, false, true), Qt::AlignRight);
        h.addLabel(QString::fromLatin1(l.name), {}, QRectF(48.7, l.top, 230, 4.2),
                   arial(9, false, true));
    }
    h.addLine("ppLine2", 0, 50.3, 285.8);
    h.addLine("ppLine3", 0, 55.3, 285.8);

    // Titles carry their own place, width and alignment because some differ from the values below
    // them. "Valor" spans 143.7 to 153.0 and its amounts 130.0 to 153.0: they share the right
    // edge, but the amounts have more room to the left.
    struct Column {
        const char* title;
        double titleAt, titleWidth;
        Qt::Alignment titleAlign;
        const char* field;
        double at, width;
        Qt::Alignment align;
        bool money;
    };
    const Column columns[] = {
        {QT_TR_NOOP("Histórico"), 0.0, 17.2, Qt::AlignRight, "CODIGO_HISTORICO_BANCARIO", 0.0, 17.2,
         Qt::AlignRight, false},
        {QT_TR_NOOP("Descrição"), 18.5, 62.7, Qt::AlignLeft, "DESCRICAO_HIST_BANCARIO", 18.5, 62.7,
         Qt::AlignLeft, false},
        {QT_TR_NOOP("Documento"), 82.3, 21.2, Qt::AlignLeft, "DOCUMENTO", 82.3, 21.2, Qt::AlignLeft,
         false},
        {QT_TR_NOOP("Espécie"), 104.5, 16.9, Qt::AlignLeft, "CODIGO_ESPECIE_MOVIMENTO", 104.5, 16.9,
         Qt::AlignLeft, false},
        // Each item's direction, in the room on the left of the amount.
        {QT_TR_NOOP("D/C"), 123.6, 6.0, Qt::AlignHCenter, "TIPO", 123.6, 6.0, Qt::AlignHCenter,
         false},
        {QT_TR_NOOP("Valor"), 143.7, 9.3, Qt::AlignRight, "VALOR", 130.0, 23.0, Qt::AlignRight,
         true},
        {QT_TR_NOOP("Conta Contábil"), 160.1, 22.8, Qt::AlignRight, "CODIGO_EMPENHO", 154.8, 28.0,
         Qt::AlignRight, false},
        {QT_TR_NOOP("Descrição"), 184.2, 44.7, Qt::AlignLeft, "DESCRICAO_EMPENHO", 184.2, 44.7,
         Qt::AlignLeft, false},
        {QT_TR_NOOP("Objeto"), 234.2, 11, Qt::AlignLeft, "CODIGO_OBJETO_CUSTO", 229.7, 14.6,
         Qt::AlignRight, false},
        {QT_TR_NOOP("Descrição"), 245.8, 38.4, Qt::AlignLeft, "DESCRICAO_OBJETOCUSTO", 245.8, 38.4,
         Qt::AlignLeft, false},
    };
    r.detail.height = 3.7;
    for (const Column& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        report::Element& t =
            h.addLabel(QStringLiteral("titulo_") + field, tr(c.title),
                       QRectF(c.titleAt, 51.0, c.titleWidth, 4.0), arial(8, true), c.titleAlign);
        t.autoSize = true;
        r.detail.addField(field, field, QRectF(c.at, 0, c.width, 3.7), arial(8), c.align,
                          c.money ? kMoney : QString());
        // Alignment does not decide the kind: CODIGO_EMPENHO is right-aligned like a number, yet
        // is recorded as text.
        const Kind kind = c.money ? Kind::Amount
                          : field == QLatin1String("CODIGO_HISTORICO_BANCARIO") ||
                                  field == QLatin1String("CODIGO_OBJETO_CUSTO")
                              ? Kind::Integer
                              : Kind::Text;
        // Three of these columns carry the title "Descrição", so only the field name tells them
        // apart.
        columns_.push_back({tr(c.title), field, kind});
    }

    // At the end: the statement's item count and its debit and credit totals, the amounts under
    // the amount column.
    report::Band& s = r.summary;
    s.height = 9.6;
    s.addLine("ppLineTotal", 0, 0.5, 285.8);
    s.addLabel("ppTotalItens", {}, QRectF(0, 1.2, 80, 3.7), arial(8, true)).autoSize = true;
    s.addLabel("ppLabelTotalDebito", tr("Total Débito:"), QRectF(82.3, 1.2, 39.1, 3.7),
               arial(8, true), Qt::AlignRight);
    // Both totals end at 122.0 + 31.0 = 153.0, the right edge of the amount column, and must move
    // with it.
    s.addLabel("ppTotalDebito", {}, QRectF(122.0, 1.2, 31.0, 3.7), arial(8, true), Qt::AlignRight)
        .shrink = true;
    s.addLabel("ppLabelTotalCredito", tr("Total Crédito:"), QRectF(82.3, 5.2, 39.1, 3.7),
               arial(8, true), Qt::AlignRight);
    s.addLabel("ppTotalCredito", {}, QRectF(122.0, 5.2, 31.0, 3.7), arial(8, true), Qt::AlignRight)
        .shrink = true;

    report::Band& f = r.pageFooter;
    f.height = 4.0;
    f.addLine("ppLine4", 0, 0, 285.8);
    f.addLabel("ppLabelEmpresa", QStringLiteral("QUINDARA SOFTWARE"), QRectF(0.8, 0.2, 60, 3.8),
               arial(8));
    f.addLabel("ppLabelUsuario", tr("Usuário:"), QRectF(76, 0.2, 20, 3.8), arial(8),
               Qt::AlignRight);
    f.addLabel("ppUsuarioNome", {}, QRectF(97.4, 0.2, 70, 3.8), arial(8));
    f.addLabel("ppLabelEmissao", tr("Emissão:"), QRectF(176.9, 0.2, 20, 3.8), arial(8),
               Qt::AlignRight);
    f.addSystem("ppSystemVariable1", report::SystemField::DateTime, QRectF(197.6, 0.2, 30, 3.8),
                arial(8), Qt::AlignLeft, kEmission);
    f.addSystem("ppSystemVariable2", report::SystemField::PageOfPages, QRectF(244.2, 0.2, 40, 3.8),
                arial(8), Qt::AlignRight)
        .shrink = true;

    r.beforePrint = [this, &items](report::Report& rep) {
        report::Element* image = rep.findElement(QStringLiteral("ppImage1"));
        // The logo is fetched at most once per report object, and not at all while the image is
        // hidden. The tag is set before the attempt, so a failed load is not repeated at the next
        // printing.
        if (image->visible && image->tag == 0) {
            image->tag = 1;
            try {
                // A missing hook or any exception from it leaves an empty image: the report still
                // prints, just without a logo.
                image->image = logotipo ? logotipo() : QImage();
            } catch (...) {
                image->image = QImage();
            }
        }
        // The hook is called once per printing and all six texts are taken from that one answer.
        // Without a hook they come from a default header.
        const ConferenceHeader values = header ? header() : ConferenceHeader{};
        rep.findElement(QStringLiteral("ppTextEmpresa"))->text = values.empresa;
        rep.findElement(QStringLiteral("ppTextData"))->text = values.data;
        rep.findElement(QStringLiteral("ppTextContaCorrente"))->text = values.contaCorrente;
        rep.findElement(QStringLiteral("ppTextBanco"))->text = values.banco;
        rep.findElement(QStringLiteral("ppTextAgencia"))->text = values.agencia;
        rep.findElement(QStringLiteral("ppTextSituacao"))->text = values.situacao;
        rep.findElement(QStringLiteral("ppUsuarioNome"))->text =
            usuarioAtual ? usuarioAtual() : QString();
        const ReportTotals t = conferenceTotals(items);
        rep.findElement(QStringLiteral("ppTotalItens"))->text = tr("Itens: %1").arg(t.items);
        rep.findElement(QStringLiteral("ppTotalDebito"))->text = money(t.debit);
        rep.findElement(QStringLiteral("ppTotalCredito"))->text = money(t.credit);
    };
}

// Company and period are passed in as finished texts and placed at once, so this report needs no
// beforePrint handler. Later changes to the caller's strings do not reach it.
AccountingInconsistencyReport::AccountingInconsistencyReport(db::Query& inconsistencies,
                                                             const QString& empresa,
                                                             const QString& periodo) {
    report::Report& r = report_;
    r.title = QStringLiteral("Report");
    r.orientation = QPageLayout::Portrait;
    // The usable width is 210.1 - 2 × 6.35 = 197.4, the length of the lines below. The bottom
    // margin is larger than the others.
    r.paperSize = QSizeF(210.1, 296.9);
    r.margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    r.setQuery(&inconsistencies);

    report::Band& h = r.pageHeader;
    h.height = 38.1;
    h.addLabel("ppLabel1", tr("Relação Inconsistências Contabilização"),
               QRectF(96.9, 10.5, 100, 6.5), arial(14, true), Qt::AlignRight);
    h.addLine("ppLine1", 0, 18.3, 197.4);
    h.addLabel("ppLabelEmpresa", tr("Empresa:"), QRectF(0, 20.6, 15.4, 4.2), arial(9, false, true));
    h.addLabel("pplbEmpresa", empresa, QRectF(15.6, 20.6, 113.2, 4.2), arial(9, false, true));
    h.addLabel("ppLabelPeriodo", tr("Período:"), QRectF(0, 25.4, 15.4, 4.2), arial(9, false, true));
    h.addLabel("pplbPeriodo", periodo, QRectF(15.6, 25.4, 67.7, 4.2), arial(9, false, true));
    h.addLine("ppLine2", 0, 32.8, 197.4);
    h.addLine("ppLine3", 0, 37.3, 197.4);
    const std::pair<const char*, double> titles[] = {
        {QT_TR_NOOP("Empresa"), 0.8},    {QT_TR_NOOP("Data"), 13.2},
        {QT_TR_NOOP("Chave"), 40.2},     {QT_TR_NOOP("Espécie"), 49.5},
        {QT_TR_NOOP("Documento"), 86.5}, {QT_TR_NOOP("Descrição"), 108.0}};
    int n = 0;
    // The titles have no field name to borrow, so they are numbered titulo1 to titulo6 in table
    // order.
    for (const auto& [title, at] : titles)
        h.addLabel(QStringLiteral("titulo%1").arg(++n), tr(title), QRectF(at, 33.2, 30, 3.8),
                   arial(8))
            .autoSize = true;

    report::Band& d = r.detail;
    d.height = 3.7;
    d.addField("CODIGO_EMPRESA", "CODIGO_EMPRESA", QRectF(0.5, 0, 11.1, 3.7), arial(8),
               Qt::AlignRight);
    d.addField("DATA", "DATA", QRectF(13.2, 0, 16.9, 3.7), arial(8), Qt::AlignLeft,
               QStringLiteral("dd/mm/yyyy"));
    d.addField("CHAVE", "CHAVE", QRectF(31.0, 0, 17.5, 3.7), arial(8), Qt::AlignRight);
    d.addField("ESPECIE", "ESPECIE", QRectF(49.2, 0, 36.0, 3.7), arial(8));
    d.addField("DOCUMENTO", "DOCUMENTO", QRectF(86.5, 0, 20.6, 3.7), arial(8));
    d.addMemo("DESCRICAO_ERRO", "DESCRICAO_ERRO", QRectF(108.0, 0, 85.5, 3.7), arial(8));
    // This list is written separately from the fields placed above, unlike in the two reports with
    // a column table. A field added, removed or reordered there has to be changed here too.
    columns_ = {{tr("Empresa"), QStringLiteral("CODIGO_EMPRESA"), Kind::Integer},
                {tr("Data"), QStringLiteral("DATA"), Kind::Date},
                {tr("Chave"), QStringLiteral("CHAVE"), Kind::Integer},
                {tr("Espécie"), QStringLiteral("ESPECIE"), Kind::Text},
                {tr("Documento"), QStringLiteral("DOCUMENTO"), Kind::Text},
                {tr("Descrição"), QStringLiteral("DESCRICAO_ERRO"), Kind::Text}};

    report::Band& f = r.pageFooter;
    f.height = 5.0;
    f.addLine("ppLine4", 0, 0, 197.4);
    f.addLabel("ppLabelRodape", QStringLiteral("Korva - Sistemas Corporativos - RB"),
               QRectF(0, 0.5, 80, 4.2), arial(9));
    f.addLabel("ppLabelEmissao", tr("Emissão:"), QRectF(138.4, 0.5, 15, 4.2), arial(9));
    f.addSystem("ppSystemVariable1", report::SystemField::Date, QRectF(153.7, 0.5, 24, 4.2),
                arial(9));
    f.addLabel("ppLabelPagina", tr("Pag.:"), QRectF(178.9, 0.5, 9, 4.2), arial(9));
    f.addSystem("ppSystemVariable2", report::SystemField::PageNumber, QRectF(185.0, 0.5, 10, 4.2),
                arial(9), Qt::AlignRight);
}

ImportInconsistencyReport::ImportInconsistencyReport(db::Query& inconsistencies) {
    report::Report& r = report_;
    r.title = QStringLiteral("Report");
    r.orientation = QPageLayout::Portrait;
    r.paperSize = QSizeF(210, 297);
    r.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.setQuery(&inconsistencies);
    // Taken only after paper, orientation and margins are set, since the body width depends on
    // them. With these values it is 210 - 2 × 6.35 = 197.3, so half is 98.65: the error text runs
    // from 0 to 96.65 and the solution from 99.65 to 197.3, with a gap of 3 between them.
    const double width = r.bodyWidth();
    const double half = width / 2;

    report::Band& h = r.pageHeader;
    h.height = 16;
    h.addLabel("ppLabel1", tr("Relatório de Inconsistências"), QRectF(0, 1, width, 6),
               arial(12, true), Qt::AlignLeft);
    h.addLabel("ppLabelErro", tr("Erro"), QRectF(0, 9, half - 2, 4.5), arial(8, true));
    h.addLabel("ppLabelSolucao", tr("Solução"), QRectF(half + 1, 9, half - 1, 4.5), arial(8, true));
    h.addLine("ppLine1", 0, 14.5, width);

    r.groups.emplace_back();
    report::Group& g = r.groups.back();
    // Rows are grouped under their TIPO. Nothing here sorts them, so the query has to deliver rows
    // of the same type together for each type to appear as one group.
    g.field = QStringLiteral("TIPO");
    g.header.height = 5;
    g.header.background = QColor(212, 212, 212);
    g.header.addLabel("ppLabelTipo", tr("Tipo:"), QRectF(1, 0.3, 10, 4.4), arial(8, true));
    g.header.addField("ppDBTextTipo", "TIPO", QRectF(11.5, 0.3, 100, 4.4), arial(8, true));

    report::Band& d = r.detail;
    d.height = 3.5;
    report::Element& erro =
        d.addMemo("ppDBMemoErro", "ERRO", QRectF(0, 0.5, half - 2, 3), arial(6));
    erro.justify = true;
    report::Element& solucao =
        d.addMemo("ppDBMemoSolucao", "SOLUCAO", QRectF(half + 1, 0.5, half - 1, 3), arial(6));
    solucao.justify = true;

    report::Band& s = r.summary;
    s.height = 6;
    s.addLine("ppLine2", 0, 0.5, width);
    // The caption is set as the text of the counting element itself, not as a label beside it, so
    // the two are laid out as one piece. The trailing blank separates it from the number.
    s.addSystem("ppTotal", report::SystemField::DetailCount, QRectF(0, 1.2, width, 4.5),
                arial(8, true))
        .text = tr("Número de inconsistências encontradas: ");

    report::Band& f = r.pageFooter;
    f.height = 4.5;
    f.addLine("ppLine3", 0, 0, width);
    f.addLabel("ppLabelEmpresa", QStringLiteral("QUINDARA SOFTWARE"), QRectF(0.8, 0.3, 50, 4),
               arial(8));
    f.addLabel("ppLabelUsuario", tr("Usuário:"), QRectF(60, 0.3, 14, 4), arial(8));
    f.addLabel("ppNomeUsuario", {}, QRectF(74.5, 0.3, 50, 4), arial(8));
    f.addLabel("ppLabelEmissao", tr("Emissão:"), QRectF(135, 0.3, 14, 4), arial(8));
    f.addSystem("ppSystemVariable1", report::SystemField::DateTime, QRectF(149.5, 0.3, 30, 4),
                arial(8), Qt::AlignLeft, kEmission);

    // Only the user name has to wait for printing. The count comes from the report's own detail
    // counter, so the handler needs no access to the query.
    r.beforePrint = [this](report::Report& rep) {
        rep.findElement(QStringLiteral("ppNomeUsuario"))->text =
            usuarioAtual ? usuarioAtual() : QString();
    };
}

} // namespace korva::statement
