#pragma once

#include "platform/report/Report.h"

#include <QDateTime>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace korva::report {

// Told the number of the page being produced; returning false cancels the work.
using Progress = std::function<bool(int page)>;

// The pages of a report. Generating walks the data once and keeps only where each page starts
// (a few numbers per page), so a page is painted again from its start when it is shown; memory
// does not grow with the rows beyond the page being painted.
class Document {
public:
    explicit Document(Report& report);
    ~Document();

    Report& report() const { return report_; }
    // Runs the report's before-print step, once per document: what the headers and footers show
    // is read here, before any page is laid out or painted. Its failures reach the caller.
    void prepare();
    // Prepares (when not done yet) and lays out every page. False when cancelled.
    bool generate(const Progress& progress = {});
    bool generated() const { return generated_; }
    int pageCount() const { return static_cast<int>(starts_.size()); }
    QDateTime printTime() const { return printTime_; }
    QSizeF pageSize() const { return report_.pageSize(); }

    // Paints page `index` (0-based) with the paper's top left corner at the painter's origin;
    // nothing before the document was generated (painting never reads the database).
    void paintPage(int index, QPainter& painter, double dotsPerMm);
    // Paints pages first..last (1-based, 0 = to the end) onto a paged device in one walk of the
    // data. False when cancelled.
    bool paintAll(QPagedPaintDevice& device, const Progress& progress = {}, int first = 1,
                  int last = 0);

    // Where a page starts: enough to lay the page out again from there.
    struct State {
        int phase = 0;
        int row = 0;
        int step = 0;
        qint64 details = 0;
        int changed = 0; // first group level that changed at this row
        double cut = 0;  // millimetres of the band being placed already on earlier pages
        std::vector<QVariant> keys;
    };

private:
    friend class Walker;
    Report& report_;
    bool prepared_ = false;
    bool generated_ = false;
    QDateTime printTime_;
    std::vector<State> starts_;
};

// The report's paper and orientation without margins, as every device is set up for it.
QPageLayout pageLayout(const Report& report);

// Writes the report to a PDF file. The file appears only when complete: it is written beside
// the target and renamed over it in one step, so a failure or a cancel leaves the previous file
// as it was and no partial one. Throws shell::FileError with what happened when the file cannot
// be written; false when cancelled.
bool writePdf(Report& report, const QString& path, const Progress& progress = {});

// Lines of a text wrapped at words to a width in millimetres, as every device prints them.
QStringList wrapText(const QString& text, const QFont& font, double widthMm);
double lineHeight(const QFont& font); // millimetres
// The width of a text on one line, in millimetres, as every device prints it.
double textWidth(const QString& text, const QFont& font);

} // namespace korva::report
