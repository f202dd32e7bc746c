#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

class QAbstractItemView;
class QWidget;

namespace korva::ui::testing {

// Checks of how windows look as drawn, for faults that a test of states and values misses.

// The colour most pixels of the area have (the paper) and the one that stands out most from it
// (the ink: text, lines).
struct InkOnPaper {
    QColor paper;
    QColor ink;
};
InkOnPaper inkOnPaper(const QImage& image, const QRect& area = {});

// Flat tool-bar buttons with a caption whose disabled look is not a grey lighter than their
// enabled look. Each button is drawn in both states and left as it was.
QStringList disabledLookFaults(QWidget* window);

// Captions cut by their room: shown buttons and labels narrower than their caption, grid
// columns narrower than their title.
QStringList cutCaptions(QWidget* window);

// The cells of the grid's current row whose text does not stand out from its background, as
// the grid is drawn now (with or without the focus).
QStringList illegibleCurrentRow(QAbstractItemView* grid);

// The texts a window shows, each as "<where>: <text>": its title, captions of labels, buttons,
// group boxes and tabs, grid titles, tool tips and the texts of its actions.
struct ShownText {
    QString where;
    QString kind; // "title", "label", "button", "group", "tab", "column", "tip", "action"
    QString text;
};
QList<ShownText> shownTexts(QWidget* window);

} // namespace korva::ui::testing
