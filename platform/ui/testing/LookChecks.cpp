/*
 * Inspects live widgets and reports what a user would see wrong, one line of text for each fault,
 * so an empty list means that nothing was found. Two checks grab pictures and judge colours
 * through inkOnPaper(); the caption check compares font widths and size hints with the room there
 * is. shownTexts() judges nothing and just collects the wording. Each line names its widget by the
 * path from where(), so object names make the reports useful.
 */
#include "platform/ui/testing/LookChecks.h"

#include "platform/ui/DataGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

namespace korva::ui::testing {

namespace {

// A doubled ampersand is a literal one, so it is parked as \x01 while the single ones are removed:
// "Save && &Close" becomes "Save & Close".
QString withoutMnemonic(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Walks up to the enclosing window and puts each name in front, so the path reads from the outside
// in. Widgets without an object name are left out of it.
QString where(const QWidget* w) {
    QStringList path;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            path.prepend(p->objectName());
        if (p->isWindow())
            break;
    }
    return path.join(QLatin1Char('/'));
}

// Contrast against black rises with brightness, so two colours can be ordered by it.
double lightness(const QColor& c) {
    return contrastRatio(c, Qt::black);
}

// The gap between the strongest and the weakest channel: a grey such as (128,128,128) gives 0,
// while (200,120,100) gives 100.
int chroma(const QColor& c) {
    const QColor rgb = c.toRgb();
    return qMax(rgb.red(), qMax(rgb.green(), rgb.blue())) -
           qMin(rgb.red(), qMin(rgb.green(), rgb.blue()));
}

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

// A null rectangle means the whole image, and any other is clipped to it. An area with no pixels
// in the image gives black for both colours.
InkOnPaper inkOnPaper(const QImage& source, const QRect& wanted) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect area = wanted.isNull() ? image.rect() : wanted.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb paper = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), paper = it.key();
    QRgb ink = paper;
    // 1.0 is the contrast of a colour with itself, so an area of one colour returns its paper as
    // ink too.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double c = contrastRatio(QColor(it.key()), QColor(paper));
        if (c > best)
            best = c, ink = it.key();
    }
    return {QColor(paper), QColor(ink)};
}

QStringList disabledLookFaults(QWidget* window) {
    QStringList faults;
    const auto buttons = window->findChildren<QToolButton*>();
    for (QToolButton* b : buttons) {
        // A button under a disabled parent stays disabled whatever setEnabled(true) says, so its
        // two pictures would be the same and prove nothing.
        if (!b->isVisible() || !b->autoRaise() || !hasLetters(b->text()) ||
            (b->parentWidget() && !b->parentWidget()->isEnabled()))
            continue;
        const bool was = b->isEnabled();
        b->setEnabled(true);
        const QColor on = inkOnPaper(b->grab().toImage()).ink;
        b->setEnabled(false);
        const QColor off = inkOnPaper(b->grab().toImage()).ink;
        b->setEnabled(was);
        // Three ways to fail: the disabled ink is tinted, is no lighter than the enabled one, or
        // is too close to it. Black turning to (160,160,160) passes; turning to (90,90,160) fails
        // on its chroma of 70.
        if (chroma(off) > 40 || lightness(off) <= lightness(on) || contrastRatio(on, off) < 1.5)
            faults << QStringLiteral("%1 \"%2\": enabled %3, disabled %4")
                          .arg(where(b), b->text(), on.name(), off.name());
    }
    return faults;
}

// Works on the widths of the current layout, so the window must be shown first; widgets that are
// not visible are passed over.
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    const auto report = [&cut](const QWidget* w, const QString& text, int needs, int has) {
        cut << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                   .arg(where(w), text)
                   .arg(needs)
                   .arg(has);
    };
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisible())
            continue;
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            const QString text = withoutMnemonic(b->text());
            // An icon-only button does not draw its text, so the text cannot be cut.
            if (!hasLetters(text) || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            // Allows 4 pixels beyond the bare text: a caption 60 pixels wide needs 64, so a button
            // of 62 is reported.
            const int needs = b->fontMetrics().horizontalAdvance(text) + 4;
            if (needs > b->width())
                report(b, text, needs, b->width());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString text = withoutMnemonic(b->text());
            const int needs = b->fontMetrics().horizontalAdvance(text) + 8;
            if (hasLetters(text) && needs > b->width())
                report(b, text, needs, b->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // The size hint is used here because the indicator and its gap take room beside the
            // text.
            auto* b = static_cast<QAbstractButton*>(w);
            if (hasLetters(b->text()) && b->sizeHint().width() > b->width())
                report(b, withoutMnemonic(b->text()), b->sizeHint().width(), b->width());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A wrapping label may rightly be narrower than its text on one line, and a label with
            // a picture is not sized by text.
            if (!l->wordWrap() && l->pixmap().isNull() && hasLetters(l->text()) &&
                l->sizeHint().width() > l->width())
                report(l, l->text(), l->sizeHint().width(), l->width());
        } else if (auto* t = qobject_cast<QTableView*>(w)) {
            QHeaderView* h = t->horizontalHeader();
            if (h->isHidden())
                continue;
            // Without a model the header has no sections, so the loop body, which uses model(),
            // does not run.
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c))
                    continue;
                const QString title =
                    t->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                int needs = h->fontMetrics().horizontalAdvance(title) + 8;
                // The sort arrow takes room from the title of its own column: a title of 50 pixels
                // needs 58, or 70 when sorted by.
                if (h->isSortIndicatorShown() && h->sortIndicatorSection() == c)
                    needs += 12;
                if (hasLetters(title) && needs > h->sectionSize(c))
                    report(t, title, needs, h->sectionSize(c));
            }
        }
    }
    return cut;
}

QStringList illegibleCurrentRow(QAbstractItemView* grid) {
    QStringList faults;
    const QModelIndex current = grid->currentIndex();
    // A missing current row is itself reported, so a check on an empty or unselected grid cannot
    // pass unnoticed.
    if (!current.isValid())
        return {QStringLiteral("%1: no current row").arg(where(grid))};
    // Lets pending scrolling and repainting finish before the picture is taken.
    QApplication::processEvents();
    const QImage image = grid->viewport()->grab().toImage();
    const double ratio = image.devicePixelRatio();
    auto* table = qobject_cast<QTableView*>(grid);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (table && table->isColumnHidden(c))
            continue;
        const QModelIndex cell = grid->model()->index(current.row(), c);
        // A blank cell has no ink to compare.
        if (grid->model()->data(cell, Qt::DisplayRole).toString().trimmed().isEmpty())
            continue;
        // Inside the cell's grid lines; a cell only partly scrolled into view is not judged,
        // since its text may sit in the part that is out of view.
        QRect r = grid->visualRect(cell).adjusted(2, 2, -3, -3);
        if (r.width() < 4 || r.height() < 4 || !grid->viewport()->rect().contains(r))
            continue;
        // visualRect() counts in logical pixels and the image in device pixels. At a ratio of 2, a
        // cell at (10,20) sized 50x16 is looked up at (20,40) sized 100x32.
        r = QRect(r.topLeft() * ratio, r.size() * ratio);
        const InkOnPaper look = inkOnPaper(image, r);
        const double contrast = contrastRatio(look.ink, look.paper);
        if (contrast < minimumContrast)
            faults << QStringLiteral("%1 row %2 column %3: %4 on %5 (%6)")
                          .arg(where(grid))
                          .arg(current.row())
                          .arg(c)
                          .arg(look.ink.name(), look.paper.name())
                          .arg(contrast, 0, 'f', 1);
    }
    return faults;
}

QList<ShownText> shownTexts(QWidget* window) {
    QList<ShownText> texts;
    // Texts without a letter, such as numbers or "...", are dropped here, so callers need not test
    // for them.
    const auto add = [&texts](const QWidget* w, const char* kind, const QString& text) {
        if (hasLetters(text))
            texts.append({where(w), QString::fromLatin1(kind), text});
    };
    add(window, "title", window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren() does not include the window itself, whose tool tip and actions count as well.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Asks whether the widget would show if the window did, so the window itself need not be
        // on screen.
        if (w != window && !w->isVisibleTo(window))
            continue;
        add(w, "tip", w->toolTip());
        for (QAction* a : w->actions()) {
            add(w, "action", withoutMnemonic(a->text()));
            // An action with no tool tip of its own answers with its text, which would list the
            // same words twice.
            add(w, "tip", a->toolTip() == withoutMnemonic(a->text()) ? QString() : a->toolTip());
        }
        if (auto* l = qobject_cast<QLabel*>(w))
            add(w, "label", l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(w, "button", withoutMnemonic(b->text()));
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(w, "group", g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(w, "tab", t->tabText(i));
        else if (auto* v = qobject_cast<QTableView*>(w)) {
            if (!v->model() || v->horizontalHeader()->isHidden())
                continue;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!v->isColumnHidden(c))
                    add(w, "column",
                        v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    }
    return texts;
}

} // namespace korva::ui::testing
