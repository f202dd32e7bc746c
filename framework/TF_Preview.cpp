/*
 * Builds the preview window in code and drives the report viewer from it. Execute hands the report
 * to the viewer, prepares the document and opens the window modally; showEvent then sets the zoom
 * and gives the page edit the focus, and that first focus makes NumEdit1Enter generate the pages.
 * Executed keeps this to one generation per show. The page edit is the keyboard centre: an event
 * filter turns its keys into scrolling and page changes, and its exit into a page jump. In return,
 * the viewer's signals update the page number and the status text.
 */
#include "framework/TF_Preview.h"

#include "framework/TF_Global_Form5.h"
#include "framework/TNumEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace korva::framework {

namespace {

// NoFocus keeps the keyboard in the page edit when a button is clicked. If the button took the
// focus, the edit's FocusOut would run NumEdit1Exit and jump to the typed page before the button's
// own action.
QToolButton* bigButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setFixedHeight(50);
    TF_Global_Form5::setToolButtonWidth(b, 87);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(TF_Global_Form5::boldNavyStyleSheet());
    return b;
}

// The caption is read as UTF-8 because the arrows are not ASCII. These buttons take no focus
// either, so paging with the mouse leaves the scroll keys working.
QToolButton* pageButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setText(QString::fromUtf8(text));
    b->setFixedSize(24, 24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QFrame* loweredBox(QWidget* parent, const char* name, int width) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    f->setFixedWidth(width);
    return f;
}

} // namespace

// Widgets come first, then the connections, and retranslate last, because it writes to the
// buttons, labels, zoom box and menu actions and would meet unset pointers if it ran earlier.
TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(979, 692);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFixedHeight(55);
    toolBar->setFrameShape(QFrame::NoFrame);
    auto* tl = new QHBoxLayout(toolBar);
    tl->setContentsMargins(2, 2, 2, 2);
    B_Sair = bigButton(toolBar, "B_Sair");
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = bigButton(toolBar, "B_Imprime");
    B_Imprime->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto* divider = new QFrame(toolBar);
    divider->setObjectName(QStringLiteral("ToolButton7"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* panel4 = new QWidget(toolBar);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* p4 = new QHBoxLayout(panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    auto* panel2 = loweredBox(panel4, "Panel2", 155);
    auto* p2 = new QVBoxLayout(panel2);
    p2->setContentsMargins(2, 1, 2, 1);
    p2->setSpacing(1);
    pagingLabel_ = new QLabel(panel2);
    pagingLabel_->setAlignment(Qt::AlignCenter);
    p2->addWidget(pagingLabel_);
    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(0);
    SpeedButton3 = pageButton(panel2, "SpeedButton3", "|◀");
    SpeedButton4 = pageButton(panel2, "SpeedButton4", "◀");
    NumEdit1 = new TNumEdit(panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    bold.setPointSize(10);
    NumEdit1->setFont(bold);
    // Wide enough for a five-digit page number with its thousands separator, painted whole.
    const int widest = QFontMetrics(bold).horizontalAdvance(QStringLiteral("88.888"));
    // The edit grows with the font but is never narrower than 34, and the box grows by the same
    // amount. With a text width of 40, the edit is 54 and the box 155 - 34 + 54 = 175; with a
    // width of 15, the edit stays at 34 and the box at 155.
    const int editWidth = std::max(34, widest + 14);
    NumEdit1->setFixedSize(editWidth, 24);
    panel2->setFixedWidth(155 - 34 + editWidth);
    SpeedButton5 = pageButton(panel2, "SpeedButton5", "▶");
    SpeedButton6 = pageButton(panel2, "SpeedButton6", "▶|");
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1,
                                                      SpeedButton5, SpeedButton6})
        pageRow->addWidget(w);
    p2->addLayout(pageRow);

    auto* panel3 = loweredBox(panel4, "Panel3", 138);
    auto* p3 = new QVBoxLayout(panel3);
    p3->setContentsMargins(2, 1, 2, 1);
    p3->setSpacing(1);
    zoomLabel_ = new QLabel(panel3);
    zoomLabel_->setAlignment(Qt::AlignCenter);
    p3->addWidget(zoomLabel_);
    ZoomBox = new QComboBox(panel3);
    ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    ZoomBox->setEditable(false);
    p3->addWidget(ZoomBox);
    p4->addWidget(panel2);
    p4->addWidget(panel3);

    tl->addWidget(B_Sair);
    tl->addWidget(B_Imprime);
    tl->addWidget(divider);
    tl->addWidget(panel4);
    tl->addStretch();
    root->addWidget(toolBar);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    root->addWidget(rule);

    // The viewer takes no focus: scrolling by keyboard goes through the page edit's filter, so the
    // focus has to stay there. Its stretch factor of 1 gives it the height left over by the tool
    // bar and the status line.
    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    root->addWidget(ppViewer1, 1);

    auto* panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(15);
    auto* p1 = new QHBoxLayout(panel1);
    p1->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont statusFont = L_Status->font();
    statusFont.setBold(true);
    L_Status->setFont(statusFont);
    p1->addWidget(L_Status);
    root->addWidget(panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(QString());
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    IrPagina1 = PopupMenu1->addAction(QString());
    IrPagina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QString());
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QString());
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Adding the actions to the window as well as to the popup makes their shortcuts work while
    // the menu is closed. Escape therefore closes the window through Sair1 and B_Sair.
    for (QAction* a : {Imprime1, IrPagina1, Zoom1, Sair1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    using ui::bindEvent;
    bindEvent(SpeedButton3, &QToolButton::clicked, this, [this](bool) { ppViewer1->firstPage(); });
    bindEvent(SpeedButton4, &QToolButton::clicked, this, [this](bool) { ppViewer1->priorPage(); });
    bindEvent(SpeedButton5, &QToolButton::clicked, this, [this](bool) { ppViewer1->nextPage(); });
    bindEvent(SpeedButton6, &QToolButton::clicked, this, [this](bool) { ppViewer1->lastPage(); });
    bindEvent(B_Imprime, &QToolButton::clicked, this, [this](bool) { ppViewer1->print(); });
    bindEvent(B_Sair, &QToolButton::clicked, this, [this](bool) { close(); });
    // The menu entries for print and exit click the buttons instead of repeating their work, so
    // both ways run one handler, and a disabled button also stops its menu entry.
    bindEvent(Imprime1, &QAction::triggered, this, [this](bool) { B_Imprime->click(); });
    bindEvent(IrPagina1, &QAction::triggered, this, [this](bool) { NumEdit1->setFocus(); });
    bindEvent(Zoom1, &QAction::triggered, this, [this](bool) { ZoomBox->setFocus(); });
    bindEvent(Sair1, &QAction::triggered, this, [this](bool) { B_Sair->click(); });
    // This is connected before retranslate fills the box, which is why retranslate has to block
    // the box's signals.
    bindEvent(ZoomBox, &QComboBox::currentIndexChanged, this, [this](int) { ZoomBoxChange(); });
    // Only the displayed number changes here. The jump to a page is made in NumEdit1Exit, so a
    // page change reported by the viewer does not navigate again.
    connect(ppViewer1, &report::ReportViewer::pageChanged, this,
            [this](int page) { NumEdit1->setValue(page); });
    connect(ppViewer1, &report::ReportViewer::statusChanged, this,
            [this](const QString& text) { L_Status->setText(text); });
    NumEdit1->installEventFilter(this);
    retranslate();
}

TF_Preview::~TF_Preview() = default;

// Runs once at construction and again on each language change, so it must be repeatable: the zoom
// list is emptied and refilled, not appended to.
void TF_Preview::retranslate() {
    setWindowTitle(tr("Visualização"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    pagingLabel_->setText(tr("Paginação"));
    zoomLabel_->setText(tr("Zoom"));
    SpeedButton3->setToolTip(tr("Primeira página"));
    SpeedButton4->setToolTip(tr("Página anterior"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    SpeedButton5->setToolTip(tr("Próxima página"));
    SpeedButton6->setToolTip(tr("Última página"));
    ZoomBox->setToolTip(tr("Zoom"));
    // The choice is kept by position, since the texts change with the language: index 5 is still
    // 50% afterwards. On the first run the box is empty and the index is -1, which becomes 0.
    // Without the blocker, clear() would signal an empty choice and ZoomBoxChange would ask for a
    // zoom of 0 percent.
    const int current = ZoomBox->currentIndex();
    const QSignalBlocker block(ZoomBox);
    ZoomBox->clear();
    // The order is shared with ZoomBoxChange: the first three entries are recognised by index, and
    // the later ones must read as a whole number followed by a percent sign. A new worded entry
    // needs its own case there.
    ZoomBox->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
                       QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                       QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
    ZoomBox->setCurrentIndex(std::max(0, current));
    Imprime1->setText(tr("Imprime"));
    IrPagina1->setText(tr("Ir para página ..."));
    Zoom1->setText(tr("Zoom"));
    Sair1->setText(tr("Sair"));
}

void TF_Preview::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// The viewer gets the report's address and generate() later runs without a report argument, so the
// report must be set first and must stay alive until this call returns.
int TF_Preview::Execute(report::Report& report) {
    ppViewer1->setReport(&report);
    // What the headers and footers show is read now: a failure is a message before the window
    // opens, never one while a page is painted.
    ppViewer1->document()->prepare();
    // The maximised flag is added to the present state, so other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    return ui::execModal(*this);
}

// Each show starts afresh: clearing Executed lets the next entry into the page edit generate the
// pages again, and the zoom returns to page width.
void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Executed = false;
    {
        // The index may already be 0, and then no change signal would come. The box is therefore
        // set silently and the zoom is applied directly below. Blocking also keeps ZoomBoxChange
        // from moving the focus before the zoom is set.
        const QSignalBlocker block(ZoomBox);
        ZoomBox->setCurrentIndex(0);
    }
    ppViewer1->setZoomSetting(report::ReportViewer::ZoomSetting::PageWidth);
    // The page edit takes the focus first; its entry produces the pages.
    NumEdit1->setFocus();
    // While the window is not yet active, setFocus only records the wish and no FocusIn arrives
    // now. The zero timer then calls the entry once the event loop runs. If a FocusIn comes as
    // well, Executed makes the second call do nothing. The timer is tied to this window and is
    // dropped with it.
    if (!NumEdit1->hasFocus())
        QTimer::singleShot(0, this, [this] { ui::runGuarded(this, [this] { NumEdit1Enter(); }); });
}

void TF_Preview::NumEdit1Enter() {
    if (Executed)
        return;
    // The flag is set before generating, so a focus event that arrives during the work cannot
    // start a second generation. It also stays set when generate() throws; the next show clears
    // it.
    Executed = true;
    ppViewer1->generate();
}

void TF_Preview::NumEdit1Exit() {
    // The value is rounded to a whole number through its text: 12 gives page 12 and 2.6 gives page
    // 3. A value too large for an int, such as 3000000000, converts to 0. The viewer receives the
    // number without a range check here.
    const int page = QString::number(NumEdit1->value(), 'f', 0).toInt();
    ppViewer1->gotoPage(page);
}

bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // Only Shift, Ctrl and Alt are compared, so the keypad flag does not matter: Ctrl with the
    // keypad's Home counts as Ctrl alone, while Ctrl+Shift+Home does not.
    const bool ctrlAlone =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
        Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        // With the number selected, the next digits typed replace it.
        NumEdit1->selectAll();
        return true;
    case Qt::Key_PageUp:
        // Scrolls inside the page first, and changes page only from the very top, arriving at the
        // bottom of the previous one. The scroll bar limits the value itself: from 150 with a step
        // of 20, 150 - 200 gives the minimum. When the whole page fits, minimum and maximum are
        // equal and each press changes page.
        if (v->value() != v->minimum()) {
            v->setValue(v->value() - 10 * v->singleStep());
        } else {
            ppViewer1->priorPage();
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // The mirror of PageUp: from the bottom edge it moves on and starts at the top of the next
        // page.
        if (v->value() != v->maximum()) {
            v->setValue(v->value() + 10 * v->singleStep());
        } else {
            ppViewer1->nextPage();
            v->setValue(v->minimum());
        }
        return true;
    case Qt::Key_End:
        // Ctrl alone goes to the last page; other combinations, Shift+End included, scroll to the
        // end of the current page.
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            v->setValue(v->maximum());
        return true;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            v->setValue(v->minimum());
        return true;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        return true;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        return true;
    // Digits and editing keys end here and are left to the edit as ordinary typing.
    default:
        return false;
    }
}

void TF_Preview::ZoomBoxChange() {
    using Z = report::ReportViewer::ZoomSetting;
    const int index = ZoomBox->currentIndex();
    // The first three choices are told apart by index because their texts are translated. Normal
    // size is the same setting as the 100% entry.
    switch (index) {
    case 0:
        ppViewer1->setZoomSetting(Z::PageWidth);
        break;
    case 1:
        ppViewer1->setZoomSetting(Z::WholePage);
        break;
    case 2:
        ppViewer1->setZoomPercentage(100);
        break;
    default: {
        // The percentage comes from the text: "75%" becomes "75" and then 75.
        QString t = ZoomBox->currentText();
        t.remove(QLatin1Char('%'));
        ppViewer1->setZoomPercentage(t.toInt());
        break;
    }
    }
    // Back to the page edit, so the scroll keys work again right after a zoom choice.
    NumEdit1->setFocus();
}

// Sees the page edit's events before the edit does. The handlers run through runGuarded because Qt
// does not support exceptions leaving an event handler. Focus events are not consumed, so the edit
// still does its own focus handling.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            ui::runGuarded(this, [this] { NumEdit1Enter(); });
            break;
        case QEvent::FocusOut:
            ui::runGuarded(this, [this] { NumEdit1Exit(); });
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Stays false unless the handler completes with Enter, so a handler that fails does
            // not swallow the key.
            bool enter = false;
            ui::runGuarded(this, [&] {
                enter = NumEdit1KeyDown(key->key(), key->modifiers()) &&
                        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
            });
            // Enter stays in the edit; the other keys reach it too.
            if (enter)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korva::framework
