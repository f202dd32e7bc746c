#pragma once

#include <QLineEdit>

namespace korva::framework {

// A numeric edit: digits, sign and one decimal separator typed in place; shows the value with
// thousands separators while it has no focus.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment alignment() const { return align_; }
    void setAlignment(Qt::Alignment alignment);
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    void setMinValue(double v) { minValue_ = v; }
    void setMaxValue(double v) { maxValue_ = v; }

    double value() const;
    void setValue(double value);

    // The decimal separator of the format settings in use.
    static QChar decimalSeparator() { return QLatin1Char(','); }
    // The value as fixed-point text with `decimals` decimals and no separators.
    QString fixedText(double value) const;

signals:
    // An exit with the value outside [MinValue, MaxValue]; without a receiver the edit beeps.
    void outOfRange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Applies the typing rules to one character; false when it is refused.
    bool typeChar(QChar c);
    void refuse();

    Qt::Alignment align_ = Qt::AlignRight;
    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool selectOnRelease_ = false;
};

} // namespace korva::framework
