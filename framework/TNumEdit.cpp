/*
 * A line edit whose text is the sole store of its number: value() parses it and setValue() writes
 * it through fixedText(). Typed characters go from keyPressEvent to typeChar, which edits the text
 * or refuses. The limits are tested when the focus leaves, not while typing or in setValue().
 * Without the focus, paintEvent draws a formatted copy and leaves the text alone.
 */
#include "framework/TNumEdit.h"

#include "platform/core/FormatFloat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace korva::framework {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    QLineEdit::setAlignment(align_);
    setText(fixedText(0));
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    align_ = alignment;
    QLineEdit::setAlignment(alignment);
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // Read under the old setting, then written back under the new one. Going from 3 decimals to 2
    // turns 1,239 into 1,24, and the lost digit does not come back.
    const double v = value();
    decimals_ = std::max(0, decimals);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool on) {
    showSeparator_ = on;
    update();
}

QString TNumEdit::fixedText(double v) const {
    QString s = QString::number(v, 'f', decimals_);
    s.replace(QLatin1Char('.'), decimalSeparator());
    return s;
}

// "-1.234,5" is read as 01234.5 and negated to -1234.5; an empty text gives 0.
double TNumEdit::value() const {
    // "0" + the digits and the first separator; every other character is skipped.
    const QString t = text();
    QString digits = QStringLiteral("0");
    bool separator = false;
    for (QChar c : t) {
        if (c.isDigit())
            digits += c;
        else if (c == decimalSeparator() && !separator) {
            digits += QLatin1Char('.');
            separator = true;
        }
    }
    const double v = digits.toDouble();
    return t.startsWith(QLatin1Char('-')) ? -v : v;
}

void TNumEdit::setValue(double v) {
    setText(fixedText(v));
    update();
}

void TNumEdit::refuse() {
    QApplication::beep();
}

bool TNumEdit::typeChar(QChar c) {
    const QChar sep = decimalSeparator();
    // Comma and point both count as the decimal separator, whichever key the keyboard offers.
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = sep;
    if (!c.isDigit() && c != QLatin1Char('-') && c != sep)
        return false;
    if (c == sep && decimals_ == 0)
        return false;

    QString t = text();
    const bool allSelected = hasSelectedText() && selectedText().size() == t.size();
    const int caret = cursorPosition();
    // Nothing may be put in front of the minus sign of a negative number.
    if (value() < 0 && caret == 0 && !hasSelectedText() && c != QLatin1Char('-'))
        return false;

    if (c == QLatin1Char('-')) {
        if (allSelected) {
            insert(QStringLiteral("-"));
            return true;
        }
        // Minus toggles the sign wherever the caret is. Counting from the end keeps the caret by
        // the same digit: in "12,50" at 1 it is 4 from the end, so in "-12,50" it lands at 2.
        const int fromEnd = t.size() - caret;
        if (t.startsWith(QLatin1Char('-')))
            t.remove(0, 1);
        else
            t.prepend(QLatin1Char('-'));
        setText(t);
        setCursorPosition(std::max(0, static_cast<int>(t.size()) - fromEnd));
        return true;
    }

    const int sepAt = t.indexOf(sep);
    if (decimals_ > 0) {
        if (c == sep) {
            // A second separator is not inserted; the caret steps past the existing one.
            if (sepAt >= 0 && !allSelected) {
                setCursorPosition(sepAt + 1);
                return true;
            }
            // Digits that would exceed the decimals are cut first. With 2 decimals, a separator
            // typed after the 1 of "12345" leaves "123" and then gives "1,23".
            if (sepAt < 0 && t.size() - caret > decimals_) {
                t.truncate(caret + decimals_);
                setText(t);
                setCursorPosition(caret);
            }
            insert(QString(sep));
            return true;
        }
        // With the decimals full, a digit typed at the end is refused; further left it pushes the
        // last one out. In "1,23" a 9 typed right after the separator gives "1,92".
        if (sepAt >= 0 && caret > sepAt && !hasSelectedText() &&
            t.size() - sepAt - 1 >= decimals_) {
            if (caret == t.size())
                return false;
            t.chop(1);
            setText(t);
            setCursorPosition(caret);
        }
    }
    insert(QString(c));
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    // Pasted text does not pass through typeChar. value() skips characters it cannot use, and the
    // next focus-in rewrites the text in fixed form.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool printable = text.size() == 1 && text[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable || event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!typeChar(text[0]))
        refuse();
    // Accepted even when refused, so the character does not travel on to the parent widget.
    event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Must come before selectAll(), since setText() drops the selection.
    setText(fixedText(value()));
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const double v = value();
    // Both limits at 0 mean no check. Setting just a maximum of 100 leaves the minimum at 0, so -5
    // is then out of range.
    if ((minValue_ != 0 || maxValue_ != 0) && (v < minValue_ || v > maxValue_)) {
        if (receivers(SIGNAL(outOfRange())) > 0)
            emit outOfRange();
        else
            refuse();
        // The exit is refused: the focus comes back with the text selected.
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
    }
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    selectOnRelease_ = !hasFocus();
    QLineEdit::mousePressEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectOnRelease_)
        selectAll();
    selectOnRelease_ = false;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Without the focus the value is painted formatted, in place of the typed text.
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit's own painting is bypassed here, so the frame and background have to be drawn
    // first.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    QString shown;
    if (showSeparator_) {
        // Two decimals give "#,##0.00" and none give "#,##0"; the point belongs to the picture's
        // notation, not to decimalSeparator().
        QString picture = QStringLiteral("#,##0");
        if (decimals_ > 0)
            picture += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
        shown = formatFloat(picture, value());
    } else {
        shown = fixedText(value());
    }
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .adjusted(2, 0, -3, 0); // right: the margin less one pixel
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.drawText(area, static_cast<int>((align_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
               shown);
}

} // namespace korva::framework
