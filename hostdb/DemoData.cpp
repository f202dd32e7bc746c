/*
 * Fills an empty schema with a small set of related business data inside one transaction. Each
 * table gets its own Writer, which takes rows by position, and the blocks run in the order in
 * which rows refer to each other: companies and users first, then accounts, kinds, histories,
 * mappings and customers, and statements last. The keys are literals repeated from block to block,
 * so a changed key has to be followed through the later ones. Statements and their items are drawn
 * from a single Dice whose state runs on across all accounts. Before the commit, the key counters
 * of both statement tables are set to the last keys used.
 */
#include "hostdb/DemoData.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <initializer_list>
#include <utility>
#include <vector>

namespace korva::hostdb {

namespace {

using Values = std::initializer_list<QVariant>;

// One INSERT prepared once and run for each row; values in the order of its parameters.
class Writer {
public:
    // Each column name doubles as its parameter name: the columns A and B of a table T give
    // "INSERT INTO T (A, B) VALUES (:A, :B)". The names go into the text as they stand, so they
    // must be literals of this code and not input.
    Writer(db::Database& db, const QString& table, const QStringList& columns) : q_(db) {
        QStringList params;
        for (const QString& c : columns)
            params << QLatin1Char(':') + c;
        q_.sql().setText(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        columns_ = columns;
    }
    // Binds by position, so a row must list exactly one value per column, in the order given to
    // the constructor. The count is not checked here, and one value too many would index past the
    // end of columns_.
    void operator()(Values values) {
        int i = 0;
        for (const QVariant& v : values)
            q_.param(columns_.at(i++)).setValue(v);
        q_.execSql();
    }

private:
    db::Query q_;
    // Kept because values arrive without names: the position in a row is turned back into a
    // parameter name here.
    QStringList columns_;
};

// An empty QVariant for columns left without a value; it also lets the conditional expressions
// below mix "nothing" with a real QVariant.
const QVariant null;

// Names are not trimmed, so the list must have no blanks around its commas. Where a list is spread
// over several literals, each piece but the last must end in a comma, or two names would run
// together into one.
QStringList cols(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// A fixed sequence of numbers, so that every demo database looks the same for a given day.
class Dice {
public:
    // Steps a 64-bit linear congruential generator, relying on unsigned overflow to wrap. The
    // result comes from the upper 31 bits, because the low bits of such a generator repeat in
    // short cycles. Returns 0 to n - 1; n must be above zero since it is the divisor.
    int roll(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<quint64>(n));
    }

private:
    // The start value is fixed and each roll moves it on, so adding, dropping or reordering a roll
    // changes the demo values drawn after it.
    quint64 state_ = 20240521;
};

// A pattern for statement items: the history together with the kind, commitment and cost object
// that go with it, and the limits for the drawn amount.
struct HistoryUse {
    int historico;
    QString especie;
    QVariant empenho;
    QVariant objeto;
    // The lower limit is included and the upper one is not: 890 and 4590 give 890 to 4589 cents.
    // The upper one must be larger, because the difference is passed to Dice::roll.
    int minCents;
    int maxCents;
    // A "." is stored as it is; other texts are a prefix to which a four-digit number is added.
    QString documento;
};

} // namespace

// Draws on a white 160 x 60 picture and returns it as PNG bytes, ready to be bound as the LOGOTIPO
// value. The three shades all derive from the one colour passed in.
QByteArray demoLogo(const QColor& colour) {
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(8, 8, 44, 44));
        p.setBrush(colour.darker(140));
        QPainterPath k;
        k.moveTo(22, 16);
        k.lineTo(30, 16);
        k.lineTo(30, 28);
        k.lineTo(40, 16);
        k.lineTo(48, 16);
        k.lineTo(36, 30);
        k.lineTo(48, 44);
        k.lineTo(40, 44);
        k.lineTo(30, 32);
        k.lineTo(30, 44);
        k.lineTo(22, 44);
        k.closeSubpath();
        p.drawPath(k);
        p.setBrush(colour.lighter(120));
        // The bars grow upwards from a common base: the top falls by 8 as the height gains 8, so
        // top plus height stays 52, level with the bottom of the circle. The first bar is 12 high
        // from y = 40, the last 36 high from y = 16.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(64 + i * 22, 40 - i * 8, 16, 12 + i * 8));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, as a buffer has no file extension to derive it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// Keys are fixed numbers, so the tables must be empty: a second run would insert the same keys
// again. The counts returned cover the rows written here.
DemoSummary fillDemoData(db::Database& db, const QString& usuario, const QDate& today) {
    DemoSummary summary;
    // The name is stored in upper case, and the comparisons with CONSULTA below depend on that:
    // "consulta" and "CONSULTA" are the same user here.
    const QString demoUser = usuario.toUpper();
    // Opened before the first insert and committed after the last statement, so an error thrown in
    // between never reaches the commit.
    db::TransactionScope tx(db);

    // Companies: 1 is the head office, 2 its branch; the demo user may not use 3.
    {
        Writer w(db, QStringLiteral("KORVA_FIS.EMPRESA"),
                 cols("CODIGO_EMPRESA,RAZAO_SOCIAL,NOME_FANTASIA,CNPJ,CIDADE,UF,LOGOTIPO"));
        w({1, QStringLiteral("Distribuidora Korva de Alimentos Ltda"),
           QStringLiteral("Korva Alimentos"), QStringLiteral("12.345.678/0001-90"),
           QStringLiteral("São Paulo"), QStringLiteral("SP"), demoLogo(QColor(0, 70, 140))});
        w({2, QStringLiteral("Distribuidora Korva de Alimentos Ltda - Filial Campinas"),
           QStringLiteral("Korva Campinas"), QStringLiteral("12.345.678/0002-71"),
           QStringLiteral("Campinas"), QStringLiteral("SP"), demoLogo(QColor(0, 110, 80))});
        // Companies 3 and 4 have no logo, which gives readers of LOGOTIPO the empty case as well.
        w({3, QStringLiteral("Transportadora Serra Azul S.A."), QStringLiteral("Serra Azul"),
           QStringLiteral("98.765.432/0001-10"), QStringLiteral("Curitiba"), QStringLiteral("PR"),
           null});
        w({4, QStringLiteral("Agropecuária Vale Verde Ltda"), QStringLiteral("Vale Verde"),
           QStringLiteral("45.678.912/0001-33"), QStringLiteral("Uberlândia"), QStringLiteral("MG"),
           null});
        summary.empresas = 4;
        Writer filial(db, QStringLiteral("KORVA_FIS.FILIAL"),
                      cols("CODIGO_EMPRESA,CODIGO_EMPRESA_FILIAL"));
        // Head office first, branch second. The ledger accounts of company 1 serve company 2
        // through this row.
        filial({1, 2});
        Writer parametros(db, QStringLiteral("KORVA_FIN.PARAMETROS"),
                          cols("CODIGO_EMPRESA,BLOQUEAR_ALTERACAO_EXTRATO_IMP"));
        parametros({1, 0});
        parametros({2, 1}); // the branch locks the items of imported statements
        parametros({3, 0});
        // A null beside the 0 and 1 above, so that the unset parameter occurs too.
        parametros({4, null});
    }

    // Users and their rights: the demo user does everything in 1, 2 and 4; CONSULTA only reads.
    {
        Writer u(db, QStringLiteral("KORVA.USUARIO"),
                 cols("USUARIO,NOME,NO_INSERT,NO_UPDATE,NO_DELETE"));
        // The columns are prohibitions, so 1 takes a right away. The demo user has null in two of
        // them and 0 in the third, so both forms of "not forbidden" occur.
        u({demoUser, QStringLiteral("Usuário de demonstração"), null, null, 0});
        // When the demo user is itself called CONSULTA, its row is already written, and a second
        // one would duplicate the user and replace full rights by read-only ones in one of the two
        // rows. The company right further down is guarded for the same reason: the loop has
        // already given it company 1.
        if (demoUser != QLatin1String("CONSULTA"))
            u({QStringLiteral("CONSULTA"), QStringLiteral("Marina Consulta"), 1, 1, 1});
        Writer ue(db, QStringLiteral("KORVA.USUARIO_EMPRESA"), cols("USUARIO,CODIGO_EMPRESA"));
        for (int e : {1, 2, 4})
            ue({demoUser, e});
        if (demoUser != QLatin1String("CONSULTA"))
            ue({QStringLiteral("CONSULTA"), 1});
    }

    // Cost objects, ledger accounts (company 1, seen by its branch 2; company 4 has its own),
    // commitments named by the ledger account code.
    {
        Writer o(db, QStringLiteral("KORVA_GER.OBJETO_CUSTO"),
                 cols("CODIGO_OBJETO_CUSTO,DESCRICAO,ATIVO"));
        o({1, QStringLiteral("Administrativo"), 1});
        o({2, QStringLiteral("Comercial"), 1});
        o({3, QStringLiteral("Logística"), 1});
        // The only inactive cost object; ledger account 313 is still linked to it below, while
        // commitment 3103 is not.
        o({4, QStringLiteral("Projeto Expansão Nordeste (encerrado)"), 0});
        o({5, QStringLiteral("Financeiro"), 1});

        // The first column is the key that other rows refer to, the second the account code people
        // see. The code alone is not unique: 3101 is key 311 in company 1 and key 900 in company
        // 4. Parents come before their children, as in 100, 110, 111.
        Writer c(db, QStringLiteral("KORVA_FIS.CONTA_CONTABIL"),
                 cols("CODIGO_CONTA_CONTABIL,CONTA,DESCRICAO,CODIGO_EMPRESA,"
                      "CODIGO_CONTA_CONTABIL_PAI,POSSUI_CENTRO_CUSTO"));
        c({100, 1, QStringLiteral("ATIVO"), 1, null, 0});
        c({110, 11, QStringLiteral("ATIVO CIRCULANTE"), 1, 100, 0});
        c({111, 1101, QStringLiteral("Bancos Conta Movimento"), 1, 110, 0});
        c({112, 1102, QStringLiteral("Aplicações Financeiras"), 1, 110, 0});
        c({300, 3, QStringLiteral("DESPESAS"), 1, null, 0});
        c({310, 31, QStringLiteral("DESPESAS OPERACIONAIS"), 1, 300, 1});
        c({311, 3101, QStringLiteral("Tarifas Bancárias"), 1, 310, 1});
        c({312, 3102, QStringLiteral("Juros e Encargos Bancários"), 1, 310, 1});
        c({313, 3103, QStringLiteral("Fretes e Carretos"), 1, 310, 1});
        c({400, 4, QStringLiteral("RECEITAS"), 1, null, 0});
        c({410, 4101, QStringLiteral("Receitas Financeiras"), 1, 400, 0});
        c({411, 4102, QStringLiteral("Vendas de Mercadorias"), 1, 400, 1});
        c({900, 3101, QStringLiteral("Tarifas Bancárias"), 4, null, 0});

        Writer cco(db, QStringLiteral("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO"),
                   cols("CODIGO_CONTA_CONTABIL,CODIGO_OBJETO_CUSTO"));
        cco({311, 1});
        cco({311, 5});
        cco({312, 5});
        cco({313, 2});
        cco({313, 3});
        cco({313, 4});
        cco({411, 2});

        // The commitment code repeats the ledger account's code, while the last column holds its
        // key: commitment 3101 points to account 311. The rows after the ordinary ones each differ
        // in one respect, such as 1102, which does not permit bank movements, or 5001, which is
        // inactive.
        Writer e(db, QStringLiteral("KORVA_GER.EMPENHO"),
                 cols("CODIGO_EMPENHO,DESCRICAO,ATIVO,TIPO_EMPENHO_FINANCEIRO,"
                      "PERMITE_MOVIMENTO_BANCARIO,ID_CONTA_CONTABIL"));
        e({3101, QStringLiteral("Tarifas Bancárias"), 1, 1, 1, 311});
        e({3102, QStringLiteral("Juros e Encargos Bancários"), 1, 1, 1, 312});
        e({3103, QStringLiteral("Fretes e Carretos"), 1, 1, 1, 313});
        e({4101, QStringLiteral("Receitas Financeiras"), 1, 1, 1, 410});
        e({4102, QStringLiteral("Vendas de Mercadorias"), 1, 1, 1, 411});
        e({1102, QStringLiteral("Aplicações Financeiras"), 1, 1, 0, 112});
        // Points to account 310, which has child accounts 311 to 313 and is thus a summary
        // account.
        e({31, QStringLiteral("Despesas Operacionais (sintética)"), 1, 1, 1, 310});
        e({5001, QStringLiteral("Manutenção de Frota 2019 (desativado)"), 0, 1, 1, null});
        e({5002, QStringLiteral("Folha de Pagamento (uso do RH)"), 1, 0, 1, null});
        // Accounted at once but without a ledger account: storing it fails the online accounting.
        e({5003, QStringLiteral("Serviços de Terceiros (sem conta contábil)"), 1, 1, 1, null});

        // Cost objects per commitment. Commitment 3102 has a single one, 3101 and 3103 have two
        // each, and 4101 has none, matching its ledger account 410, which is marked as having no
        // cost centre.
        Writer ec(db, QStringLiteral("KORVA_GER.EMPENHO_CONTA"),
                  cols("CODIGO_EMPENHO,CODIGO_OBJETO_CUSTO"));
        ec({3101, 1});
        ec({3101, 5});
        ec({3102, 5});
        ec({3103, 2});
        ec({3103, 3});
        ec({4102, 2});
        ec({5003, 1});
    }

    // Banks, agencies and accounts. Account 55501 exists in two agencies of company 1.
    {
        Writer b(db, QStringLiteral("KORVA_FIN.BANCO"), cols("CODIGO_BANCO,NOME"));
        b({1, QStringLiteral("Banco do Brasil")});
        b({21, QStringLiteral("Banestes")});
        b({104, QStringLiteral("Caixa Econômica Federal")});
        b({237, QStringLiteral("Bradesco")});
        b({341, QStringLiteral("Itaú Unibanco")});
        b({637, QStringLiteral("Sofisa")});
        b({748, QStringLiteral("Sicredi")});

        // The first column is the key used by the accounts, not the agency number. The check digit
        // is text because it may be a letter, as in agency 2, and it may be missing.
        Writer a(db, QStringLiteral("KORVA_FIN.AGENCIA"),
                 cols("SEQUENCIAL_AGENCIA,CODIGO_AGENCIA,DIGITO,NOME,CODIGO_BANCO"));
        a({1, 3090, QStringLiteral("1"), QStringLiteral("Avenida Paulista"), 1});
        a({2, 1571, QStringLiteral("X"), QStringLiteral("Campinas Centro"), 1});
        a({3, 1234, QStringLiteral("5"), QStringLiteral("Praça da Sé"), 237});
        a({4, 501, null, QStringLiteral("Faria Lima"), 341});
        a({5, 2020, QStringLiteral("0"), QStringLiteral("Campinas Cambuí"), 104});
        a({6, 710, null, QStringLiteral("Curitiba Batel"), 748});
        a({7, 100, QStringLiteral("3"), QStringLiteral("Vitória Centro"), 21});
        a({8, 1, null, QStringLiteral("Matriz São Paulo"), 637});

        // Statements refer to the first column. The number and digit do not identify an account:
        // 55501-2 is both key 2 and key 3, and only the agency tells them apart. The two last
        // columns are filled in just for some accounts, so both the set and the unset case can be
        // tried.
        Writer c(db, QStringLiteral("KORVA_FIN.CONTA_CORRENTE"),
                 cols("SEQUENCIAL_CONTA_CORRENTE,NUMERO_CONTA,DIGITO,NOME,SEQUENCIAL_AGENCIA,"
                      "CODIGO_EMPRESA,ATIVA,FORMATO_CONTA_ARQUIVO_OFX,POSICAO_FINAL_TAG_MEMO_OFX"));
        const QString s = QStringLiteral("S");
        c({1, 12345, QStringLiteral("6"), QStringLiteral("Bradesco Movimento"), 3, 1, s, null,
           null});
        c({2, 55501, QStringLiteral("2"), QStringLiteral("BB Movimento Paulista"), 1, 1, s,
           QStringLiteral("00CCCCCD"), null});
        c({3, 55501, QStringLiteral("2"), QStringLiteral("BB Arrecadação Campinas"), 2, 1, s, null,
           null});
        // The only account not marked "S"; the statement block leaves its key 4 out.
        c({4, 98765, QStringLiteral("4"), QStringLiteral("Itaú Antiga (encerrada)"), 4, 1,
           QStringLiteral("N"), null, null});
        c({5, 30001, QStringLiteral("9"), QStringLiteral("Caixa Filial Campinas"), 5, 2, s, null,
           40});
        c({6, 45678, QStringLiteral("1"), QStringLiteral("Sicredi Cobrança"), 6, 2, s, null, null});
        c({7, 77001, QStringLiteral("0"), QStringLiteral("Banestes Vale Verde"), 7, 4, s,
           QStringLiteral("CCCCCD"), 60});
        // Belongs to company 3, which the demo user may not use, so its statements are data that
        // user has no right to.
        c({8, 10203, QStringLiteral("4"), QStringLiteral("Sofisa Serra Azul"), 8, 3, s, null,
           null});
        c({9, 20304, QStringLiteral("5"), QStringLiteral("Sofisa Investimentos"), 8, 1, s, null,
           null});
        // Counts the inactive account too.
        summary.contas = 9;
    }

    // Movement kinds; AJU has no type.
    {
        // TIPO gives the direction, D for debit and C for credit. Statement amounts are stored
        // without a sign, so the direction of an item can only be told from its kind or history.
        Writer k(db, QStringLiteral("KORVA_FIN.ESPECIE_MOVIMENTO"),
                 cols("CODIGO_ESPECIE_MOVIMENTO,DESCRICAO,TIPO,COMPENSACAO"));
        k({QStringLiteral("DEB"), QStringLiteral("Débito em Conta"), QStringLiteral("D"), 0});
        k({QStringLiteral("CRE"), QStringLiteral("Crédito em Conta"), QStringLiteral("C"), 0});
        k({QStringLiteral("CHE"), QStringLiteral("Cheque Emitido"), QStringLiteral("D"), 1});
        k({QStringLiteral("CH"), QStringLiteral("Cheque Depositado"), QStringLiteral("C"), 1});
        k({QStringLiteral("TAR"), QStringLiteral("Tarifa Bancária"), QStringLiteral("D"), 0});
        k({QStringLiteral("DEP"), QStringLiteral("Depósito"), QStringLiteral("C"), 0});
        k({QStringLiteral("TRE"), QStringLiteral("Transferência Enviada"), QStringLiteral("D"), 0});
        k({QStringLiteral("TRR"), QStringLiteral("Transferência Recebida"), QStringLiteral("C"),
           0});
        k({QStringLiteral("AJU"), QStringLiteral("Ajuste de Saldo"), null, 0});
    }

    // Bank histories. Flags: G gera movimento, I crédito indefinido, E/M/O the user may change
    // kind, commitment, cost object.
    {
        Writer h(db, QStringLiteral("KORVA_FIN.HISTORICO_BANCARIO"),
                 cols("CODIGO_HISTORICO_BANCARIO,DESCRICAO,GERAR_MOVIMENTO_BANCARIO,"
                      "GERA_CREDITO_INDEFINIDO,CODIGO_ESPECIE_MOVIMENTO,PERMITE_ALTERAR_ESPECIE,"
                      "CODIGO_EMPENHO,PERMITE_ALTERAR_EMPENHO,CODIGO_OBJETO_CUSTO,"
                      "PERMITE_ALTERAR_OBJETO_CUSTO"));
        // The literals hold accented letters in UTF-8, so they are decoded as such; the Latin-1
        // conversion used for column names would garble them.
        auto t = [](const char* s) {
            return QVariant(QString::fromUtf8(s));
        };
        // Reads as: generates a movement, no undefined credit, kind TAR fixed, commitment 3101
        // changeable, cost object 1 changeable. The kind, commitment and cost object of the
        // histories used in statements are repeated in debitos and creditos below and must stay in
        // step with them.
        h({1, t("Tarifa Bancária"), 1, 0, t("TAR"), 0, 3101, 1, 1, 1});
        h({2, t("Juros sobre Saldo Devedor"), 1, 0, t("DEB"), 0, 3102, 0, 5, 0});
        h({3, t("Depósito em Dinheiro"), 1, 1, t("DEP"), 0, null, 0, null, 0});
        h({4, t("Cheque Compensado"), 0, 0, t("CHE"), 1, null, 0, null, 0});
        h({5, t("Cheque Depositado"), 0, 0, t("CH"), 1, null, 0, null, 0});
        h({6, t("Transferência Recebida"), 1, 1, t("TRR"), 1, 4102, 1, null, 1});
        h({7, t("Transferência Enviada"), 1, 0, t("TRE"), 1, 3103, 1, 2, 1});
        h({8, t("Pagamento de Fornecedor"), 1, 0, t("DEB"), 1, 3103, 1, 3, 1});
        h({9, t("Recebimento de Cliente"), 0, 1, t("CRE"), 0, null, 0, null, 0});
        h({10, t("Rendimento de Aplicação"), 1, 0, t("CRE"), 0, 4101, 0, null, 0});
        // Commitment 1102 is the one that does not permit bank movements, although this history
        // generates one.
        h({11, t("Aplicação Financeira"), 1, 0, t("DEB"), 0, 1102, 1, null, 0});
        h({12, t("Serviços de Terceiros"), 1, 0, t("DEB"), 1, 5003, 1, 1, 1});
        h({13, t("Estorno de Lançamento"), 0, 0, t("AJU"), 1, null, 0, null, 0});
        // All flags are null here, where the other histories have 0 or 1.
        h({14, t("Crédito Diverso"), null, null, t("CRE"), null, null, null, null, null});
        // Every combination of the five flags once more, for trying the column rules.
        const char* names[] = {"gera movimento", "crédito indefinido", "altera espécie",
                               "altera empenho", "altera objeto"};
        // Each bit of mask is one flag, in the order of names. Mask 0 gives history 100, "Diversos
        // - sem opções"; mask 3 sets the first two bits and gives 103, "Diversos - gera movimento,
        // crédito indefinido". The codes 100 to 131 stay clear of the histories above.
        for (int mask = 0; mask < 32; ++mask) {
            QStringList on;
            for (int bit = 0; bit < 5; ++bit)
                if (mask & (1 << bit))
                    on << QString::fromUtf8(names[bit]);
            const QString desc = QStringLiteral("Diversos - %1")
                                     .arg(on.isEmpty() ? QStringLiteral("sem opções")
                                                       : on.join(QStringLiteral(", ")));
            // Bit 1 is the undefined credit flag, so it also decides the defaults: with it the
            // history is a credit with commitment 4101 and no cost object, without it a debit with
            // commitment 3101 and cost object 1.
            const bool credit = mask & 2;
            // The description is cut to 60 characters, so long combinations lose their end: mask
            // 31 stops at "altera espéci". Several such texts become equal, and only the code
            // tells those rows apart.
            h({100 + mask, desc.left(60), (mask & 1) ? 1 : 0, credit ? 1 : 0,
               credit ? QStringLiteral("CRE") : QStringLiteral("DEB"), (mask & 4) ? 1 : 0,
               credit ? QVariant(4101) : QVariant(3101), (mask & 8) ? 1 : 0,
               credit ? null : QVariant(1), (mask & 16) ? 1 : 0});
        }
    }

    // History mappings of the banks' texts: exact (0) and prefix (1), active (null or 1) and
    // ignored (other values), with and without the credit or debit history.
    {
        Writer m(db, QStringLiteral("KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
                 cols("ID_HISTORICO_CONCILIACAO_EXTRATO,CODIGO_BANCO,HISTORICO_CORRESPONDENTE,"
                      "FORMA_BUSCA_HIST_BANCARIO,CODIGO_HISTORICO_BANCARIO,"
                      "CODIGO_HISTORICO_BANCARIO_DEB,ATUALIZA_EXTRATO"));
        int id = 0;
        // Numbers the rows itself, so mappings can be added or moved without renumbering. The
        // credit history comes before the debit history, and a null means that the text has none
        // for that direction.
        auto map = [&](int banco, const char* texto, int forma, QVariant credito, QVariant debito,
                       QVariant ativo) {
            m({++id, banco, QString::fromUtf8(texto), forma, credito, debito, ativo});
        };
        // Gives each bank created above the same 14 mappings. Some overlap: "TARIFA BANCARIA" fits
        // both the exact row and the prefix "TARIFA", and a "TED RECEBIDA" fits its own row, with
        // a credit history only, and the prefix "TED", with both.
        for (int banco : {237, 637, 1, 341, 104, 748, 21}) {
            map(banco, "TARIFA BANCARIA", 0, null, 1, null);
            map(banco, "TARIFA", 1, null, 1, 1);
            map(banco, "TED RECEBIDA", 0, 6, null, null);
            map(banco, "TED", 1, 6, 7, null);
            map(banco, "DEP DINHEIRO", 0, 3, null, null);
            map(banco, "CHEQUE COMPENSADO", 0, null, 4, null);
            map(banco, "CHEQUE DEPOSITADO", 0, 5, null, null);
            // This prefix is switched off, while the exact text in the next row, which starts with
            // the same word, is active.
            map(banco, "RENDIMENTO", 1, 10, null, 0);
            map(banco, "RENDIMENTO APLIC", 0, 10, null, 1);
            map(banco, "JUROS", 1, null, 2, null);
            map(banco, "PAGTO FORNECEDOR", 0, null, 8, null);
            // The value 2 makes this row ignored just as 0 does, since only null and 1 count as
            // active.
            map(banco, "TRANSF ENTRE CONTAS", 0, 6, 7, 2);
            map(banco, "APLICACAO AUTOMATICA", 0, 10, 11, null);
            map(banco, "ESTORNO", 1, 13, 13, null);
        }
        // Texts used by one bank only, added after the common set.
        map(1, "BB RENDE FACIL", 0, 10, 11, null);
        map(237, "SERVICOS TERCEIROS", 0, null, 12, null);
        map(748, "LIQUIDACAO COBRANCA", 1, 9, null, null);
        map(104, "CRED PIX", 1, 9, null, null);
    }

    {
        // Codes must run from 1 to 5 without a gap, because the statement items draw a customer as
        // 1 plus a roll of 5.
        Writer c(db, QStringLiteral("KORVA_FIN.CLIENTE"),
                 cols("CODIGO_CLIENTE,RAZAO_SOCIAL,CNPJ_CPF"));
        c({1, QStringLiteral("Supermercado Bom Preço Ltda"), QStringLiteral("11.222.333/0001-44")});
        c({2, QStringLiteral("Padaria Pão Dourado ME"), QStringLiteral("22.333.444/0001-55")});
        c({3, QStringLiteral("Restaurante Sabor Mineiro Ltda"),
           QStringLiteral("33.444.555/0001-66")});
        c({4, QStringLiteral("Mercearia São Jorge"), QStringLiteral("44.555.666/0001-77")});
        c({5, QStringLiteral("João Carlos Pereira"), QStringLiteral("123.456.789-09")});
    }

    // Statements of the active accounts over the 60 days before today: reconciled long ago,
    // divergent in between, open in the last days; manual and imported in turn.
    {
        // Only histories listed here or in creditos appear in statements. Each row copies the
        // defaults of its history, so the items look as if the user had left them unchanged.
        const std::vector<HistoryUse> debitos = {
            {1, QStringLiteral("TAR"), 3101, 1, 890, 4590, QStringLiteral(".")},
            {2, QStringLiteral("DEB"), 3102, 5, 1250, 38900, QStringLiteral(".")},
            {4, QStringLiteral("CHE"), null, null, 15000, 480000, QStringLiteral("CH")},
            {7, QStringLiteral("TRE"), 3103, 2, 50000, 1500000, QStringLiteral("TED")},
            {8, QStringLiteral("DEB"), 3103, 3, 35000, 920000, QStringLiteral("NF")},
        };
        const std::vector<HistoryUse> creditos = {
            {3, QStringLiteral("DEP"), null, null, 20000, 350000, QStringLiteral("DEP")},
            {5, QStringLiteral("CH"), null, null, 12000, 260000, QStringLiteral("CH")},
            {6, QStringLiteral("TRR"), 4102, null, 80000, 2500000, QStringLiteral("TED")},
            {10, QStringLiteral("CRE"), 4101, null, 310, 9870, QStringLiteral(".")},
        };
        Writer header(db, QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO"),
                      cols("ID_EXTRATO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DATA_MOVIMENTO,SITUACAO,"
                           "ORIGEM,DATA_CONCILIACAO,USUARIO_CONCILIACAO,ARQUIVO_IMPORTADO"));
        Writer item(db, QStringLiteral("KORVA_FIN.EXTRATO_BANCARIO_ITEM"),
                    cols("ID_EXTRATO_BANCARIO_ITEM,ID_EXTRATO_BANCARIO,CODIGO_HISTORICO_BANCARIO,"
                         "DOCUMENTO,VALOR,CODIGO_ESPECIE_MOVIMENTO,CODIGO_EMPENHO,"
                         "CODIGO_OBJETO_CUSTO,CODIGO_CLIENTE,ORIGEM"));
        // The insert leaves creation date and user out; this update sets them by key afterwards,
        // so it has to run after the header row exists.
        db::Query stamp(db);
        stamp.sql().setText(
            QStringLiteral("UPDATE KORVA_FIN.EXTRATO_BANCARIO SET DATA_CRIACAO = :DATA_CRIACAO, "
                           "USUARIO_CRIACAO = :USUARIO_CRIACAO WHERE ID_EXTRATO_BANCARIO = :ID"));
        Dice dice;
        // Days on which account 1 already has a statement, needed to find a free day for the empty
        // statement at the end.
        QSet<QDate> usedByFirst;
        qint64 idExtrato = 0;
        qint64 idItem = 0;
        // Keys of the accounts marked active; 4 is missing because that account is closed.
        const int contas[] = {1, 2, 3, 5, 6, 7, 8, 9};
        for (int conta : contas) {
            int n = 0;
            // Runs from the oldest day to yesterday, so within an account higher keys mean later
            // days. Today gets no statement.
            for (int back = 60; back >= 1; --back) {
                const QDate day = today.addDays(-back);
                // Weekends are skipped before the dice is touched, and about a third of the
                // weekdays are then left out by chance. The order of the two tests matters: a roll
                // on weekends too would shift the values that follow.
                if (day.dayOfWeek() > 5 || dice.roll(3) == 0)
                    continue;
                // Counts the statements written for this account, not the days, so the alternation
                // below is not disturbed by skipped days.
                ++n;
                if (conta == 1)
                    usedByFirst.insert(day);
                // C is reconciled, D divergent, A open. Older than 25 days is C; from 25 down to
                // 16 days each third statement is D and the others C; the last 15 days are A. With
                // back = 20, the ninth statement is D and the tenth is C.
                const QString situacao = back > 25                 ? QStringLiteral("C")
                                         : back > 15 && n % 3 == 0 ? QStringLiteral("D")
                                         : back > 15               ? QStringLiteral("C")
                                                                   : QStringLiteral("A");
                // Even statements are imported, odd ones manual. In ORIGEM the letter A marks an
                // imported statement, which has nothing to do with the A for open in SITUACAO.
                const bool importado = n % 2 == 0;
                // Open statements have neither date nor user of reconciliation, and take no roll.
                // The others get a time from 10:15 to 10:54 two days after the movement, which is
                // still in the past because they are at least 16 days old.
                const QVariant conciliacao =
                    situacao == QLatin1String("A")
                        ? QVariant()
                        : QVariant(QDateTime(day.addDays(2), QTime(10, 15 + dice.roll(40))));
                const QVariant conciliador = situacao == QLatin1String("A")
                                                 ? QVariant()
                                                 : QVariant(QStringLiteral("FABIO.LIMA"));
                ++idExtrato;
                const int count = 1 + dice.roll(5);
                // Stays empty for manual statements, whose column is then written as null. The
                // text holds only the day and the account key; the items are drawn separately and
                // do not appear in it.
                QByteArray arquivo;
                if (importado)
                    arquivo = QStringLiteral("OFXHEADER:100\nDATA:OFXSGML\n<OFX>\n<!-- extrato de "
                                             "%1, conta %2 -->\n</OFX>\n")
                                  .arg(day.toString(QStringLiteral("dd/MM/yyyy")))
                                  .arg(conta)
                                  .toUtf8();
                header({idExtrato, conta, day, situacao,
                        importado ? QStringLiteral("A") : QStringLiteral("M"), conciliacao,
                        conciliador, importado ? QVariant(arquivo) : QVariant()});
                // Created the day after the movement, between 8:00 and 16:59, and so before the
                // reconciliation on the second day. For yesterday's statement this falls on today.
                stamp.param(QStringLiteral("DATA_CRIACAO"))
                    .setDateTime(QDateTime(day.addDays(1), QTime(8 + dice.roll(9), dice.roll(60))));
                stamp.param(QStringLiteral("USUARIO_CRIACAO"))
                    .setString(importado ? demoUser : QStringLiteral("ANA.SOUZA"));
                stamp.param(QStringLiteral("ID")).setInteger(idExtrato);
                stamp.execSql();
                // Writes one to five items. Each is a credit or a debit with even chance, then one
                // of the patterns of that side.
                for (int i = 0; i < count; ++i) {
                    const bool credito = dice.roll(2) == 0;
                    const HistoryUse& use = credito ? creditos[dice.roll(int(creditos.size()))]
                                                    : debitos[dice.roll(int(debitos.size()))];
                    // Amounts are drawn in whole cents and divided only when stored: a fee lies
                    // between 8.90 and 45.89.
                    const int cents = use.minCents + dice.roll(use.maxCents - use.minCents);
                    // The number drawn is 1000 to 9999, so "NF" may become "NF4711"; with "." no
                    // number is drawn.
                    const QString documento =
                        use.documento == QLatin1String(".")
                            ? use.documento
                            : QStringLiteral("%1%2").arg(use.documento).arg(1000 + dice.roll(9000));
                    // Undefined credits carry a customer on hand-entered statements.
                    const QVariant cliente =
                        (use.historico == 3 || use.historico == 6) && !importado
                            ? QVariant(1 + dice.roll(5))
                            : QVariant();
                    ++idItem;
                    item({idItem, idExtrato, use.historico, documento, cents / 100.0, use.especie,
                          use.empenho, use.objeto, cliente,
                          importado ? QVariant(QStringLiteral("A")) : QVariant()});
                }
                summary.itens += count;
            }
        }
        // A statement without items, open, on the latest business day the first account has free.
        QDate last = today.addDays(-1);
        // Steps back from yesterday over weekends and days already taken, so account 1 never gets
        // two statements on one day. It ends because the set of taken days is finite.
        while (last.dayOfWeek() > 5 || usedByFirst.contains(last))
            last = last.addDays(-1);
        ++idExtrato;
        header({idExtrato, 1, last, QStringLiteral("A"), QStringLiteral("M"), null, null, null});
        // Keys start at 1 and have no gaps, so the last one is also the number of statements, the
        // empty one included.
        summary.extratos = static_cast<int>(idExtrato);

        // The keys drawn from now on follow the demo's.
        if (db.engine() == db::Engine::SQLite) {
            // The stored value is the last key used, not the next one. The update only has an
            // effect if the row for this name already exists.
            db.execSql(QStringLiteral("UPDATE KORVA_FIN.SEQUENCIA SET VALOR = :V WHERE NOME = "
                                      "'SQ_EXTRATO_BANCARIO'"),
                       {{QStringLiteral("V"), idExtrato}});
            db.execSql(QStringLiteral("UPDATE KORVA_FIN.SEQUENCIA SET VALOR = :V WHERE NOME = "
                                      "'SQ_EXTRATO_BANCARIO_ITEM'"),
                       {{QStringLiteral("V"), idItem}});
        } else {
            db::Query q(db);
            // After setval with a value of 500, the next nextval gives 501. PostgreSQL does not
            // undo setval on a rollback, which is a reason to keep it at the end, when the inserts
            // have gone through.
            q.sql().setText(
                QStringLiteral("SELECT setval('korva_fin.sq_extrato_bancario', :A) AS A, "
                               "setval('korva_fin.sq_extrato_bancario_item', :B) AS B"));
            q.param(QStringLiteral("A")).setInteger(idExtrato);
            q.param(QStringLiteral("B")).setInteger(idItem);
            // setval is a function called from a SELECT, so the query is opened instead of
            // executed as a change.
            q.open();
        }
    }
    tx.commit();
    return summary;
}

} // namespace korva::hostdb
