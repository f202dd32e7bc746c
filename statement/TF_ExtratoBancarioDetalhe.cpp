#include "statement/TF_ExtratoBancarioDetalhe.h"
#include "library/StatementCodes.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "library/SharedRoutines.h"
#include "platform/core/Abort.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "statement/ExtratoBancarioContext.h"
#include "statement/ExtratoItemSql.h"
#include "ui_TF_ExtratoBancarioDetalhe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>

namespace korva::statement {

using db::DataSetState;

// ItemGrid

namespace {

bool isItemKey(const QKeyEvent* key) {
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Insert && mods == Qt::NoModifier) ||
           (key->key() == Qt::Key_M && mods == Qt::ControlModifier) ||
           (key->key() == Qt::Key_Delete && mods == Qt::ControlModifier) ||
           (key->key() == Qt::Key_F3 && mods == Qt::NoModifier);
}

} // namespace

bool ItemGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opensEditor = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (opensEditor && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable)) {
        if (canEdit && !canEdit(index))
            return false;
        // The item goes into edit before its first cell changes, so that it is stored when the
        // row is left and not at every cell.
        if (query() && query()->state() == DataSetState::Browse) {
            ui::runGuarded(this, [this] { query()->edit(); });
            if (query()->state() == DataSetState::Browse)
                return false;
        }
    }
    return ui::DataGrid::edit(index, trigger, event);
}

bool ItemGrid::event(QEvent* e) {
    // The item keys belong to the grid while it has the focus, not to the form's own shortcuts.
    if (e->type() == QEvent::ShortcutOverride && isItemKey(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return ui::DataGrid::event(e);
}

void ItemGrid::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (isItemKey(event)) {
        if (event->key() == Qt::Key_F3)
            emit lookupKey();
        else if (event->key() == Qt::Key_Insert)
            emit itemKey(0);
        else if (event->key() == Qt::Key_M)
            emit itemKey(1);
        else
            emit itemKey(2);
        return;
    }
    // Escape with no cell open gives up the item being changed or appended, as it does in a
    // cell; it never reaches the form.
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier && query() &&
        (query()->state() == DataSetState::Edit || query()->state() == DataSetState::Insert)) {
        ui::runGuarded(this, [this] { query()->cancel(); });
        return;
    }
    // A read-only grid appends nothing.
    if (event->key() == Qt::Key_Down && mods == Qt::NoModifier && !isReadOnly() && query() &&
        query()->isActive() &&
        (query()->isEmpty() || query()->recNo() == query()->recordCount() - 1)) {
        emit appendRequested();
        return;
    }
    ui::DataGrid::keyPressEvent(event);
}

// Lookup columns: the value is drawn beside the lookup button, not under it; clicks go to the
// grid's own delegate, which reports the button.
class LookupCellDelegate : public QStyledItemDelegate {
public:
    LookupCellDelegate(QAbstractItemDelegate* base, QObject* parent)
        : QStyledItemDelegate(parent), base_(base) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int w = qMin(18, option.rect.width() / 2);
        QStyleOptionViewItem text(option);
        text.rect.setRight(option.rect.right() - w);
        QStyledItemDelegate::paint(painter, text, index);
        QStyleOptionButton button;
        button.rect = QRect(option.rect.right() - w + 1, option.rect.top() + 1, w - 1,
                            option.rect.height() - 2);
        button.text = QStringLiteral("…");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        return base_->editorEvent(event, model, option, index);
    }

private:
    QAbstractItemDelegate* base_;
};

// TF_ExtratoBancarioDetalhe

TF_ExtratoBancarioDetalhe::TF_ExtratoBancarioDetalhe(db::Database& db,
                                                     ExtratoBancarioContext& context,
                                                     QWidget* parent)
    : TF_DetailGrid5(db, parent), db_(db), context_(context),
      ui_(std::make_unique<Ui::TF_ExtratoBancarioDetalheClient>()) {
    setObjectName(QStringLiteral("F_ExtratoBancarioDetalhe"));
    auto* client = new QWidget(clientArea());
    client->setObjectName(QStringLiteral("Panel_Client"));
    ui_->setupUi(client);
    clientLayout()->addWidget(client);

    Lbl_NumeroConta = ui_->Lbl_NumeroConta;
    Lbl_NomeConta = ui_->Lbl_NomeConta;
    Lbl_CodigoBanco = ui_->Lbl_CodigoBanco;
    Lbl_NomeBanco = ui_->Lbl_NomeBanco;
    Lbl_CodigoAgencia = ui_->Lbl_CodigoAgencia;
    Lbl_NomeAgencia = ui_->Lbl_NomeAgencia;
    Lbl_Lancamentos = ui_->Lbl_Lancamentos;
    Lbl_TotalDebito = ui_->Lbl_TotalDebito;
    Lbl_TotalCredito = ui_->Lbl_TotalCredito;
    DBDateEdit1 = ui_->DBDateEdit1;
    DBRadioGroup1 = ui_->DBRadioGroup1;
    cxGrid1 = ui_->cxGrid1;
    b_Adiciona = ui_->b_Adiciona;
    b_Modifica = ui_->b_Modifica;
    b_Exclui = ui_->b_Exclui;
    FirstTabField = DBDateEdit1;

    // Three columns side by side.
    delete DBRadioGroup1->layout();
    new QHBoxLayout(DBRadioGroup1);
    DBRadioGroup1->setItems({tr("Aberto"), tr("Conciliado"), tr("Divergente")},
                            {library::code(library::Situacao::Aberto),
                             library::code(library::Situacao::Conciliado),
                             library::code(library::Situacao::Divergente)});
    DBRadioGroup1->setEnabled(false);
    for (QWidget* w : DBRadioGroup1->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);

    Q_Item = new db::Query(db, this);
    Q_Item->setObjectName(QStringLiteral("Q_Item"));
    Q_Item->sql().setLines(sql::itemRows());
    Q_Item->setCachedUpdates(true);
    Q_Item->setUpdateObject(sql::itemUpdates(db));
    rules_ = std::make_unique<ExtratoItemRules>(db, *Q_Item, context_);

    cxGrid1->setQuery(Q_Item);
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setAlternatingRowColors(true);
    QPalette p = cxGrid1->palette();
    p.setColor(QPalette::AlternateBase, QColor(244, 244, 244));
    cxGrid1->setPalette(p);
    cxGrid1->cellReadOnly = [this](int, const QString& name) {
        return columnReadOnly(name);
    };
    cxGrid1->canEdit = [this](const QModelIndex& index) {
        return !columnReadOnly(cxGrid1->fieldNameAt(index.column()));
    };
    // A cell value the column cannot take (letters in an amount or a code) is refused with a
    // message of ours; the cell keeps the focus for the correction.
    cxGrid1->queryModel()->errorHandler = [this](std::exception_ptr e) {
        ui::runGuarded(this, [&] {
            try {
                std::rethrow_exception(e);
            } catch (const db::DatabaseError& error) {
                // The engine's failures carry their statement; a refused conversion has none.
                if (!error.statement().isEmpty() || !error.code().isEmpty())
                    throw;
                ui::showError(tr("Valor inválido. !"));
            }
        });
    };
    cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(cxGrid1->viewport()->mapToGlobal(at)); });
    applyColumns();
    sizeToColumns();
    readOnly_.insert(item::DESC_ORIGEM, true);
    readOnly_.insert(item::DESCRICAO, true);

    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // Item query events.
    Q_Item->afterOpen = [](db::Query& q) {
        db::Field& valor = q.fieldByName(item::VALOR);
        valor.setDisplayFormat(QStringLiteral("###,###,##0.00"));
        // An amount the column cannot hold is refused in the cell, on every engine alike.
        valor.onValidate = [](const QVariant& v) {
            if (!ExtratoItemRules::valorNoLimite(v)) {
                ui::showError(ExtratoItemRules::valorAcimaDoLimite());
                throw Abort();
            }
        };
    };
    Q_Item->afterScroll = [this](db::Query&) {
        AjustaColunasItem();
    };
    // The last word on every path that reaches the item statements (grid, keys, buttons and
    // programs alike): a locked item is neither added, changed nor deleted.
    Q_Item->beforeInsert = [this](db::Query&) {
        if (!itemInsertAllowed() || !rules_->insertAllowed())
            throw Abort();
    };
    Q_Item->beforeEdit = [this](db::Query&) {
        if (itemsLocked())
            throw Abort();
    };
    Q_Item->beforeDelete = [this](db::Query&) {
        if (!itemDeleteAllowed())
            throw Abort();
    };
    Q_Item->onNewRecord = [this](db::Query&) {
        rules_->newItemDefaults();
        setColumnReadOnly(item::VALOR, false);
    };
    Q_Item->afterInsert = [this](db::Query&) {
        cxGrid1->setFocus();
        focusColumn(item::HISTORICO);
    };
    Q_Item->beforePost = [this](db::Query& q) {
        postingInsert_ = q.state() == DataSetState::Insert;
        if (auto r = rules_->beforePost()) {
            tell(*r);
            if (r->keepEditing) {
                // The header is stored and the item stays in edit for the correction.
                Grava();
                Altera();
            }
            if (!r->focusField.isEmpty())
                focusColumn(r->focusField);
            throw Abort();
        }
    };
    Q_Item->afterPost = [this](db::Query& q) {
        commitItem(postingInsert_ ? ItemChange::Inserted : ItemChange::Changed);
        if (!q.isEmpty())
            setDateEditable(false);
    };

    // The totals follow every change of the rows.
    for (auto signal : {&db::Query::resetDone, &db::Query::rowsInserted, &db::Query::rowsRemoved})
        connect(Q_Item, signal, this, [this] { totaisDoDia(); });
    connect(Q_Item, &db::Query::rowChanged, this, [this](int) { totaisDoDia(); });

    // Grid events.
    connect(cxGrid1, &ui::DataGrid::focusedColumnChanged, this,
            [this](int column) { focusedColumnChanged(column); });
    ui::bindEvent(cxGrid1, &ui::DataGrid::lookupButtonClicked, this,
                  [this](const QString& field) { lookup(field); });
    ui::bindEvent(cxGrid1, &ItemGrid::lookupKey, this, [this] { cxGrid1F3(); });
    ui::bindEvent(cxGrid1, &ItemGrid::appendRequested, this, [this] {
        if (Q_Item->isActive() && itemInsertAllowed())
            Q_Item->append();
    });
    ui::bindEvent(cxGrid1, &ItemGrid::itemKey, this, [this](int which) {
        QAction* a = which == 0 ? Adiciona1 : which == 1 ? Modifica1 : Exclui1;
        if (a->isEnabled())
            a->trigger();
    });

    // Item buttons and their popup entries.
    ui::bindEvent(b_Adiciona, &QToolButton::clicked, this, [this](bool) { b_AdicionaClick(); });
    ui::bindEvent(b_Modifica, &QToolButton::clicked, this, [this](bool) { b_ModificaClick(); });
    ui::bindEvent(b_Exclui, &QToolButton::clicked, this, [this](bool) { b_ExcluiClick(); });
    ui::bindEvent(Adiciona1, &QAction::triggered, this, [this](bool) { b_AdicionaClick(); });
    ui::bindEvent(Modifica1, &QAction::triggered, this, [this](bool) { b_ModificaClick(); });
    ui::bindEvent(Exclui1, &QAction::triggered, this, [this](bool) { b_ExcluiClick(); });

    setWindowTitle(tr("Detalhes Lançamento de Extrato Bancário"));
    reset();
}

TF_ExtratoBancarioDetalhe::~TF_ExtratoBancarioDetalhe() = default;

void TF_ExtratoBancarioDetalhe::placeLookupDelegates() {
    if (!lookupDelegate_)
        lookupDelegate_ = new LookupCellDelegate(cxGrid1->itemDelegate(), this);
    for (int c = 0; c < cxGrid1->model()->columnCount(); ++c) {
        const QString f = cxGrid1->fieldNameAt(c).toUpper();
        const bool lookup = f == item::HISTORICO || f == item::ESPECIE || f == item::EMPENHO ||
                            f == item::OBJETO_CUSTO || f == item::CLIENTE;
        cxGrid1->setItemDelegateForColumn(c, lookup ? lookupDelegate_ : nullptr);
    }
}

void TF_ExtratoBancarioDetalhe::applyColumns() {
    // This grid draws the lookup button in every row, not only in the cell being edited: the
    // lookup columns get the button's width on top, so that the code stays readable.
    constexpr int button = 18;
    // The amount column holds the largest amount whole.
    const int valorWidth = std::max(
        108, cxGrid1->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999.999,99")) + 16);
    // The commitment column takes its caption from the field (it follows the chart mode).
    cxGrid1->setColumns({
        {item::DESC_ORIGEM, tr("Origem"), 80},
        {item::HISTORICO, tr("Histórico"), 63 + button, false, {}, true},
        {item::DESCRICAO, tr("Descrição"), 242},
        {item::DOCUMENTO, tr("Documento"), 99},
        {item::ESPECIE, tr("Espécie"), 78 + button, false, {}, true},
        {item::VALOR, tr("Valor"), valorWidth, false, QStringLiteral(",0.00;-,0.00")},
        {item::EMPENHO, QString(), 93 + button, false, {}, true},
        {item::OBJETO_CUSTO, tr("Obj. Custo"), 67 + button, false, {}, true},
        {item::CLIENTE, tr("Cliente"), -1, false, {}, true},
    });
}

void TF_ExtratoBancarioDetalhe::retranslate() {
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Detalhes Lançamento de Extrato Bancário"));
    ui_->retranslateUi(ui_->Panel_Cabecalho->parentWidget());
    DBRadioGroup1->setItems({tr("Aberto"), tr("Conciliado"), tr("Divergente")},
                            {library::code(library::Situacao::Aberto),
                             library::code(library::Situacao::Conciliado),
                             library::code(library::Situacao::Divergente)});
    for (QWidget* w : DBRadioGroup1->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
    if (Q_Item) {
        applyColumns();
        AjustaColunasItem();
    }
}

bool TF_ExtratoBancarioDetalhe::columnReadOnly(const QString& fieldName) const {
    return readOnly_.value(fieldName.toUpper(), false);
}

void TF_ExtratoBancarioDetalhe::setColumnReadOnly(const QString& fieldName, bool readOnly) {
    readOnly_.insert(fieldName, readOnly);
}

QString TF_ExtratoBancarioDetalhe::columnCaption(const QString& fieldName) const {
    const int c = cxGrid1->columnOfField(fieldName);
    return c < 0 ? QString() : cxGrid1->model()->headerData(c, Qt::Horizontal).toString();
}

bool TF_ExtratoBancarioDetalhe::itemEditing() const {
    return Q_Item->state() == DataSetState::Edit || Q_Item->state() == DataSetState::Insert;
}

void TF_ExtratoBancarioDetalhe::focusColumn(const QString& fieldName) {
    const int c = cxGrid1->columnOfField(fieldName);
    if (c < 0)
        return;
    movingFocus_ = true;
    cxGrid1->setSelectedColumn(c);
    movingFocus_ = false;
    currentField_ = fieldName;
}

void TF_ExtratoBancarioDetalhe::tell(const ItemCheck& check) {
    ui::showMessage(check.kind, check.text);
}

void TF_ExtratoBancarioDetalhe::setItemButtons(bool adiciona, bool modifica, bool exclui) {
    b_Adiciona->setEnabled(adiciona);
    b_Modifica->setEnabled(modifica);
    b_Exclui->setEnabled(exclui);
    Adiciona1->setEnabled(adiciona);
    Modifica1->setEnabled(modifica);
    Exclui1->setEnabled(exclui);
}

void TF_ExtratoBancarioDetalhe::setDateEditable(bool editable) {
    DBDateEdit1->setReadOnly(!editable);
    QPalette p = DBDateEdit1->palette();
    p.setColor(QPalette::Base,
               editable ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    DBDateEdit1->setPalette(p);
}

void TF_ExtratoBancarioDetalhe::refreshHeader() {
    auto text = [this](const char* name) {
        db::Field* f = MainTable && MainTable->isActive()
                           ? MainTable->findField(QLatin1String(name))
                           : nullptr;
        return f ? f->asString() : QString();
    };
    Lbl_NumeroConta->setText(text("NUMERO_CONTA"));
    Lbl_NomeConta->setText(text("NOME_CONTA"));
    Lbl_CodigoBanco->setText(text("CODIGO_BANCO"));
    Lbl_NomeBanco->setText(text("NOME_BANCO"));
    Lbl_CodigoAgencia->setText(text("CODIGO_AGENCIA"));
    Lbl_NomeAgencia->setText(text("NOME_AGENCIA"));
}

void TF_ExtratoBancarioDetalhe::reset() {
    library::HabilitaControles(ui_->Panel_Cabecalho->parentWidget(), true);
    DBRadioGroup1->setEnabled(false);
    QPalette p = DBRadioGroup1->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Window));
    DBRadioGroup1->setPalette(p);
    Grava1->setEnabled(true);
    Adiciona1->setEnabled(true);
    Modifica1->setEnabled(true);
    Exclui1->setEnabled(true);
    setColumnReadOnly(item::HISTORICO, true);
    setColumnReadOnly(item::DOCUMENTO, true);
    setColumnReadOnly(item::VALOR, true);
}

void TF_ExtratoBancarioDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    if (!MainTable)
        MainTable = &context_.mainTable();
    rules_->lePlanoContas();
    DBDateEdit1->bind(MainTable, QStringLiteral("DATA_MOVIMENTO"));
    DBRadioGroup1->bind(MainTable, QStringLiteral("SITUACAO"));
    refreshHeader();

    tipoEspecie_.clear();
    {
        db::Query kinds(db_);
        kinds.sql().setText(QStringLiteral(
            "SELECT CODIGO_ESPECIE_MOVIMENTO, TIPO FROM KORVA_FIN.ESPECIE_MOVIMENTO"));
        kinds.open();
        for (; !kinds.eof(); kinds.next())
            tipoEspecie_.insert(kinds.field(0).asString(), kinds.field(1).asString());
    }
    Q_Item->close();
    const QVariant id = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).value();
    Q_Item->param(QStringLiteral("ID_EXTRATO_BANCARIO"))
        .setValue(ExtratoItemRules::empty(id) ? QVariant() : QVariant(id.toLongLong()));
    currentField_.clear();
    Q_Item->open();
    placeLookupDelegates();

    setDateEditable(MainTable->state() == DataSetState::Insert);
    // The first control that takes input gets the focus: the date of a new statement, the
    // items of a stored one (whose date is fixed).
    if (MainTable->state() != DataSetState::Insert)
        cxGrid1->setFocus();
    library::HabilitaControles(ui_->Panel_Cabecalho->parentWidget(), true);
    const bool conciliado =
        library::is(MainTable->fieldByName(QStringLiteral("SITUACAO")).asString(),
                    library::Situacao::Conciliado);
    setItemButtons(!conciliado, !conciliado, !conciliado);
    DBRadioGroup1->setEnabled(false);
    Grava1->setEnabled(true);

    const bool importado =
        !Q_Item->isEmpty() && library::is(Q_Item->fieldByName(QStringLiteral("ORIGEM")).asString(),
                                          library::Origem::Automatico);
    setColumnReadOnly(item::HISTORICO, false);
    for (const QString& f :
         {item::DOCUMENTO, item::ESPECIE, item::VALOR, item::EMPENHO, item::OBJETO_CUSTO})
        setColumnReadOnly(f, importado);
    BloqueiaItensImportados();
    // After the layout has placed the rows just read.
    QTimer::singleShot(0, this, [this] { growToColumns(); });
}

// As the list counts them: every item, and in the totals only the kinds of a debit or credit
// type, summed in whole cents.
void TF_ExtratoBancarioDetalhe::totaisDoDia() {
    Money debito, credito;
    int lancamentos = 0;
    if (Q_Item->isActive()) {
        const db::Field* valor = Q_Item->findField(item::VALOR);
        const db::Field* especie = Q_Item->findField(item::ESPECIE);
        lancamentos = Q_Item->recordCount();
        for (int row = 0; valor && especie && row < lancamentos; ++row) {
            const std::optional<Money> m =
                ExtratoItemRules::centavos(Q_Item->valueAt(row, valor->index()));
            if (!m)
                continue;
            const QString tipo =
                tipoEspecie_.value(db::variantText(Q_Item->valueAt(row, especie->index())));
            if (tipo == QLatin1String("D"))
                debito += *m;
            else if (tipo == QLatin1String("C"))
                credito += *m;
        }
    }
    const QString format = QStringLiteral("###,###,##0.00");
    Lbl_Lancamentos->setText(QString::number(lancamentos));
    Lbl_TotalDebito->setText(formatFloat(format, debito.toDouble()));
    Lbl_TotalCredito->setText(formatFloat(format, credito.toDouble()));
}

// Wide enough for every item column and the item buttons, within the screen.
void TF_ExtratoBancarioDetalhe::sizeToColumns() {
    int w = std::max(width(), cxGrid1->designedWidth() + 34 + 24);
    if (screen())
        w = std::min(w, screen()->availableGeometry().width());
    resize(w, height());
}

// Once the items are shown their columns may be wider than designed (codes with their lookup
// button, large amounts): the window grows to show them all, and stays on the screen.
void TF_ExtratoBancarioDetalhe::growToColumns() {
    if (!cxGrid1->model() || !isVisible())
        return;
    // The header's length: every column, the last one at least its least width.
    const int missing = cxGrid1->horizontalHeader()->length() - cxGrid1->viewport()->width();
    if (missing <= 0 || !screen())
        return;
    const QRect avail = screen()->availableGeometry();
    resize(std::min(width() + missing, avail.width() - (frameGeometry().width() - width())),
           height());
    if (frameGeometry().right() > avail.right())
        move(std::max(avail.left(), avail.right() - frameGeometry().width()), y());
}

void TF_ExtratoBancarioDetalhe::AjustaColunasItem() {
    if (db::Field* f = Q_Item->isActive() ? Q_Item->findField(item::EMPENHO) : nullptr) {
        f->setDisplayLabel(rules_->plano_contas_unificado != 0 ? tr("Conta Contábil")
                                                               : tr("Empenho"));
        if (cxGrid1->model() && cxGrid1->model()->columnCount() > 0)
            emit cxGrid1->model()->headerDataChanged(Qt::Horizontal, 0,
                                                     cxGrid1->model()->columnCount() - 1);
    }
    if (const auto rights = rules_->direitosColunas()) {
        setColumnReadOnly(item::ESPECIE, rights->especie);
        setColumnReadOnly(item::EMPENHO, rights->empenho);
        setColumnReadOnly(item::OBJETO_CUSTO, rights->objetoCusto);
        setColumnReadOnly(item::CLIENTE, rights->cliente);
        setColumnReadOnly(item::HISTORICO, false);
        setColumnReadOnly(item::DOCUMENTO, rights->documento);
        setColumnReadOnly(item::VALOR, rights->valor);
    }
    BloqueiaItensImportados();
}

bool TF_ExtratoBancarioDetalhe::reconciled() const {
    db::Query* main = MainTable ? MainTable : &context_.mainTable();
    const db::Field* f = main->isActive() && !main->isEmpty()
                             ? main->findField(QStringLiteral("SITUACAO"))
                             : nullptr;
    return f && library::is(f->asString(), library::Situacao::Conciliado);
}

bool TF_ExtratoBancarioDetalhe::itemsLocked() const {
    return reconciled() || opening() == Opening::View ||
           (opening() == Opening::Change && NO_Update);
}

void TF_ExtratoBancarioDetalhe::applyRights() {
    TF_DetailGrid5::applyRights();
    const bool locked = itemsLocked();
    setItemButtons(itemInsertAllowed(), !locked, itemDeleteAllowed());
    BloqueiaItensImportados();
    cxGrid1->setReadOnly(locked);
}

// Once the header is stored its date stays: the header's update statement does not write it.
void TF_ExtratoBancarioDetalhe::Grava() {
    try {
        TF_DetailGrid5::Grava();
    } catch (const db::StaleRecordError&) {
        extratoAlterado();
        throw Abort();
    }
    setDateEditable(false);
}

// Another session reconciled, changed or removed the statement since it was read: nothing of
// the change was stored. The statement is read again and shown as it is now (closed when it is
// gone), and the user is told.
void TF_ExtratoBancarioDetalhe::extratoAlterado() {
    const qint64 id = MainTable->fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
    Q_Item->disableControls();
    Q_Item->cancel();
    Q_Item->cancelUpdates();
    Q_Item->close();
    Q_Item->enableControls();
    MainTable->cancel();
    MainTable->cancelUpdates();
    const bool listed = context_.releExtrato(id);
    if (listed) {
        // Shown as it is now, under the message.
        FormShow();
        applyRights();
        if (!itemsLocked())
            Altera();
    }
    ui::showWarning(tr("O extrato foi alterado ou excluído por outro usuário. Nada desta "
                       "alteração foi gravado; o extrato foi lido novamente."));
    if (!listed)
        close();
}

void TF_ExtratoBancarioDetalhe::BloqueiaItensImportados() {
    if (!rules_->bloqueiaImportado())
        return;
    setColumnReadOnly(item::HISTORICO, true);
    setColumnReadOnly(item::DESCRICAO, true);
    b_Adiciona->setEnabled(false);
    b_Exclui->setEnabled(false);
    Adiciona1->setEnabled(false);
    Exclui1->setEnabled(false);
}

void TF_ExtratoBancarioDetalhe::focusedColumnChanged(int column) {
    const QString entered = cxGrid1->fieldNameAt(column).toUpper();
    const QString left = currentField_;
    currentField_ = entered;
    if (movingFocus_ || left == entered)
        return;
    bool stopped = false;
    if (!left.isEmpty() && itemEditing())
        stopped = !ui::runGuarded(this, [&] {
            AjustaColunasItem();
            if (const auto r = rules_->cellLeft(left, columnReadOnly(left), entered)) {
                tell(*r);
                if (!r->focusField.isEmpty())
                    focusColumn(r->focusField);
                throw Abort();
            }
        });
    // The description is shown, never focused.
    if (!stopped && currentField_ == item::DESCRICAO)
        focusColumn(left == item::DOCUMENTO ? item::HISTORICO : item::DOCUMENTO);
}

// Each item is committed as it is stored; inside a caller's transaction a failure undoes only
// the item.
void TF_ExtratoBancarioDetalhe::commitItem(ItemChange change) {
    try {
        db::TransactionScope tx(db_, db::TransactionScope::Nesting::Savepoint);
        Q_Item->applyUpdates();
        tx.commit();
    } catch (const db::StaleRecordError&) {
        extratoAlterado();
        throw Abort();
    } catch (...) {
        const std::exception_ptr refusal = std::current_exception();
        keepRefusedItem(change);
        std::rethrow_exception(refusal);
    }
    Q_Item->commitUpdates();
}

// The database refused the item: it is not stored, and it must not stay behind as a pending
// change that every later item would carry along. A deleted item comes back; a changed or new
// one goes back into edit with what the user typed, for the correction (Escape gives it up).
void TF_ExtratoBancarioDetalhe::keepRefusedItem(ItemChange change) {
    std::vector<std::pair<QString, QVariant>> typed;
    if (change != ItemChange::Deleted)
        for (const auto& f : Q_Item->fields())
            typed.emplace_back(f->fieldName(), f->value());
    removeItemRow([this] { Q_Item->cancelUpdates(); });
    if (change == ItemChange::Deleted)
        return;
    if (change == ItemChange::Inserted) {
        allowItemInserts(*Q_Item);
        Q_Item->append();
    } else {
        for (const auto& [name, value] : typed)
            if (name == QLatin1String("ID_EXTRATO_BANCARIO_ITEM"))
                Q_Item->locate(name, value);
        Q_Item->edit();
    }
    Q_Item->disableControls();
    for (const auto& [name, value] : typed)
        Q_Item->fieldByName(name).setValue(value);
    Q_Item->enableControls();
}

// Settles the item being edited: a row the user appended and left without a history is
// dropped; any other goes through the checks before storing. A stored item is never deleted
// here: one whose history was cleared is refused by those checks.
void TF_ExtratoBancarioDetalhe::postPendingItem() {
    if (!Q_Item->isActive() || !itemEditing())
        return;
    if (Q_Item->state() == DataSetState::Insert &&
        ExtratoItemRules::empty(Q_Item->fieldByName(item::HISTORICO).value())) {
        removeItemRow([this] { Q_Item->cancel(); });
        return;
    }
    Q_Item->post();
}

void TF_ExtratoBancarioDetalhe::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    // The items are settled before the form closes, so that an item refused by its checks keeps
    // the form open for the correction.
    postPendingItem();
    close();
}

void TF_ExtratoBancarioDetalhe::B_NovoClick() {
    ExecutaOnExit();
    postPendingItem();
    TF_DetailGrid5::B_NovoClick();
}

void TF_ExtratoBancarioDetalhe::B_SairClick() {
    if (Q_Item->state() == DataSetState::Insert)
        removeItemRow([this] { Q_Item->cancel(); });
    close();
}

// The grid would move its current row while the row goes and so store the item being removed;
// the views are told once the row has gone.
void TF_ExtratoBancarioDetalhe::removeItemRow(const std::function<void()>& remove) {
    Q_Item->disableControls();
    try {
        remove();
    } catch (...) {
        Q_Item->enableControls();
        throw;
    }
    Q_Item->enableControls();
}

void TF_ExtratoBancarioDetalhe::closeEvent(QCloseEvent* event) {
    TF_DetailGrid5::closeEvent(event);
    if (event->isAccepted())
        reset();
}

// An item being changed or added (with a history: a row appended and left blank is dropped) is
// as unsaved as the header.
bool TF_ExtratoBancarioDetalhe::itemPending() {
    if (!Q_Item->isActive() || itemsLocked())
        return false;
    if (Q_Item->updatesPending())
        return true;
    if (Q_Item->state() == DataSetState::Insert)
        return !ExtratoItemRules::empty(Q_Item->fieldByName(item::HISTORICO).value());
    return Q_Item->state() == DataSetState::Edit && library::RegistroAlterado(Q_Item);
}

bool TF_ExtratoBancarioDetalhe::changesPending() {
    return TF_DetailGrid5::changesPending() || itemPending();
}

// Yes stores the header and the item in hand; a refused item keeps the form open.
void TF_ExtratoBancarioDetalhe::saveOnClose() {
    Grava();
    postPendingItem();
}

void TF_ExtratoBancarioDetalhe::discardOnClose() {
    if (Q_Item->isActive() && (itemEditing() || Q_Item->updatesPending()))
        removeItemRow([this] {
            Q_Item->cancel();
            Q_Item->cancelUpdates();
        });
    TF_DetailGrid5::discardOnClose();
}

void TF_ExtratoBancarioDetalhe::b_AdicionaClick() {
    // The date or cell being typed hands over its text before the header is stored.
    ExecutaOnExit();
    allowItemInserts(*Q_Item);
    if (!b_Adiciona->isEnabled())
        return;
    Grava();
    Altera();
    allowItemInserts(*Q_Item);
    if (!Q_Item->isActive())
        Q_Item->open();
    Q_Item->append();
}

void TF_ExtratoBancarioDetalhe::b_ModificaClick() {
    // The date or cell being typed hands over its text before the header is stored.
    ExecutaOnExit();
    allowItemInserts(*Q_Item);
    if (!b_Modifica->isEnabled())
        return;
    const bool temItem = Q_Item->isActive() && !Q_Item->isEmpty();
    if (temItem &&
        library::is(Q_Item->fieldByName(QStringLiteral("ORIGEM")).asString(),
                    library::Origem::Automatico) &&
        rules_->EspecieDiferente(Q_Item->fieldByName(item::HISTORICO).value())) {
        ui::showError(tr("Quando a Origem foi Automático, Só é pemitido alterar o Histórico para "
                         "o mesmo tipo de Espécie do Histórico anterior. Verifique!"));
        throw Abort();
    }
    Grava();
    Altera();
    if (temItem)
        Q_Item->edit();
    cxGrid1->setFocus();
    focusColumn(item::HISTORICO);
    allowItemInserts(*Q_Item);
}

void TF_ExtratoBancarioDetalhe::b_ExcluiClick() {
    ExecutaOnExit();
    if (!Q_Item->isActive() || Q_Item->isEmpty()) {
        ui::showMessage(ui::MessageKind::Warning,
                        tr("Não existe nenhum registro para ser excluído!"), ui::MessageButtons::Ok,
                        tr(".:: Advertência ::."));
        throw Abort();
    }
    allowItemInserts(*Q_Item);
    if (!b_Exclui->isEnabled())
        return;
    Grava();
    Altera();
    removeItemRow([this] { Q_Item->deleteRecord(); });
    commitItem(ItemChange::Deleted);
    allowItemInserts(*Q_Item);
}

QVariant TF_ExtratoBancarioDetalhe::search(const QString& sql, int resultField, int defaultField,
                                           int defaultOperator) {
    if (!F_PesquisaGlobal5) {
        F_PesquisaGlobal5 = new framework::TF_PesquisaGlobal5(db_, this);
        F_PesquisaGlobal5->setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    }
    F_PesquisaGlobal5->WordSearch = true;
    return F_PesquisaGlobal5->Open(sql, resultField, defaultField, defaultOperator,
                                   framework::pgStyle::pgWordSearch, QString());
}

void TF_ExtratoBancarioDetalhe::cxGrid1F3() {
    if (!itemEditing())
        return;
    const QString f = cxGrid1->fieldNameAt(cxGrid1->selectedColumn()).toUpper();
    for (const QString& c :
         {item::HISTORICO, item::ESPECIE, item::EMPENHO, item::OBJETO_CUSTO, item::CLIENTE})
        if (f == c) {
            lookup(c);
            return;
        }
}

void TF_ExtratoBancarioDetalhe::lookup(const QString& fieldName) {
    const QString field = fieldName.toUpper();
    if (!itemEditing() || columnReadOnly(field))
        return;
    auto choose = [this](const QVariant& v, const QString& target) {
        cxGrid1->setFocus();
        if (!target.isEmpty()) {
            // Leaving the cell runs its checks, as when the user moves on.
            const int c = cxGrid1->columnOfField(target);
            if (c >= 0)
                cxGrid1->setSelectedColumn(c);
        }
        return v;
    };
    if (field == item::HISTORICO) {
        const QString s =
            MainTable ? MainTable->fieldByName(QStringLiteral("SITUACAO")).asString() : QString();
        if (!library::acceptsItems(s))
            return;
        const QVariant v = search(sql::pesquisaHistorico(), 1, 2, 3);
        if (ExtratoItemRules::empty(v))
            return;
        Q_Item->fieldByName(item::HISTORICO).setValue(QVariant(v.toLongLong()));
        Q_Item->fieldByName(item::DESCRICAO)
            .setValue(library::BuscaValor(
                QStringLiteral("KORVA_FIN.HISTORICO_BANCARIO"), QStringLiteral("DESCRICAO"),
                QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QString(), v));
        rules_->AplicaPadroesHistorico();
        choose(v, item::DOCUMENTO);
    } else if (field == item::ESPECIE) {
        const Historico h = rules_->leHistorico(Q_Item->fieldByName(item::HISTORICO).value());
        if (!h.found)
            return;
        if (h.alteraEspecie != 1) {
            setColumnReadOnly(item::ESPECIE, true);
            return;
        }
        if (library::is(Q_Item->fieldByName(QStringLiteral("ORIGEM")).asString(),
                        library::Origem::Automatico))
            return;
        setColumnReadOnly(item::ESPECIE, false);
        const QVariant v = search(sql::pesquisaEspecie(), 1, 1, 1);
        if (ExtratoItemRules::empty(v))
            return;
        Q_Item->fieldByName(item::ESPECIE).setValue(db::variantText(v));
        choose(v, item::VALOR);
    } else if (field == item::EMPENHO) {
        const QVariant empresa = context_.empresaSelecionada();
        const QVariant v = search(
            sql::pesquisaEmpenho(db_, rules_->plano_contas_unificado == 1, empresa.toLongLong()), 1,
            1, 1);
        if (ExtratoItemRules::empty(v))
            return;
        Q_Item->fieldByName(item::EMPENHO).setValue(v);
        choose(v, item::OBJETO_CUSTO);
    } else if (field == item::OBJETO_CUSTO) {
        const QVariant empenho = Q_Item->fieldByName(item::EMPENHO).value();
        QString text = sql::pesquisaObjetoCusto();
        if (!ExtratoItemRules::empty(empenho)) {
            bool ok = false;
            qint64 codigo = db::variantText(empenho).trimmed().toLongLong(&ok);
            if (!ok)
                codigo = 0;
            rules_->reabreContaContabil();
            if (rules_->plano_contas_unificado != 0) {
                if (rules_->possuiObjetoCusto() > 1)
                    text = sql::pesquisaObjetoCustoDaConta(
                        rules_->Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil"))
                            .asInteger(),
                        codigo);
            } else {
                text = sql::pesquisaObjetoCustoDoEmpenho(codigo);
            }
        }
        const QVariant v = search(text, 1, 1, 1);
        if (ExtratoItemRules::empty(v))
            return;
        Q_Item->fieldByName(item::OBJETO_CUSTO).setValue(v);
        choose(v, item::CLIENTE);
    } else if (field == item::CLIENTE) {
        const QVariant v = search(sql::pesquisaCliente(), 2, 1, 1);
        if (ExtratoItemRules::empty(v))
            return;
        Q_Item->fieldByName(item::CLIENTE).setValue(v);
        allowItemInserts(*Q_Item);
        choose(v, QString());
    }
}

} // namespace korva::statement
