/*
 * Shows one page of a laid-out report in a scroll area and sends the same pages to a printer.
 * setReport builds the Document, generate lays it out and showPage picks the page; until generate
 * has run, pageCount is 0, so navigation has no effect and no page is drawn. The zoom setting and
 * the viewport size meet in dotsPerMm, from which relayout takes the scroll ranges and pageImage
 * the size of the picture. The painted page is cached by index and scale, so scrolling only moves
 * an image.
 */
#include "platform/report/ReportViewer.h"

#include "platform/ui/Modal.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

namespace korva::report {

namespace {
// An inch is 25.4 mm, so this is about 3.78 dots per mm: at 100 percent a page 210 mm wide takes
// 794 pixels.
constexpr double kScreenDotsPerMm = 96.0 / 25.4;
}

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Button);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(Report* report) {
    // The viewer keeps a plain pointer and never deletes it: the report must live until another
    // setReport call replaces it, as every resize asks it for its page size.
    report_ = report;
    document_ = report ? std::make_unique<Document>(*report) : nullptr;
    page_ = 0;
    // No page has index -1, so the next pageImage paints afresh even when page and scale equal
    // those of the old report.
    cachePage_ = -1;
    relayout();
}

void ReportViewer::setStatus(const QString& text) {
    status_ = text;
    emit statusChanged(text);
}

void ReportViewer::generate() {
    if (!document_)
        return;
    setStatus(tr("Gerando páginas..."));
    document_->generate([this](int page) {
        setStatus(tr("Gerando página %1").arg(page));
        return true;
    });
    // New content can have the same page index and scale as the cached image, which the cache's
    // key alone would not notice.
    cachePage_ = -1;
    page_ = 0;
    relayout();
    showPage(0);
}

int ReportViewer::pageCount() const {
    return document_ && document_->generated() ? document_->pageCount() : 0;
}

void ReportViewer::showPage(int index) {
    const int count = pageCount();
    if (count == 0)
        return;
    // The page buttons rely on this clamp: with 5 pages, nextPage on the last asks for 5 and stays
    // at 4, and priorPage on the first asks for -1 and stays at 0. The count is above zero here,
    // so the bounds are in order, as std::clamp requires.
    page_ = std::clamp(index, 0, count - 1);
    viewport()->update();
    // page_ counts from 0; the signal and the status text count from 1.
    emit pageChanged(page_ + 1);
    setStatus(tr("Página %1 de %2").arg(page_ + 1).arg(count));
}

void ReportViewer::firstPage() {
    showPage(0);
}
void ReportViewer::priorPage() {
    showPage(page_ - 1);
}
void ReportViewer::nextPage() {
    showPage(page_ + 1);
}
void ReportViewer::lastPage() {
    showPage(pageCount() - 1);
}
void ReportViewer::gotoPage(int pageNo) {
    showPage(pageNo - 1);
}

void ReportViewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    relayout();
}

void ReportViewer::setZoomPercentage(int percent) {
    zoomSetting_ = ZoomSetting::Percentage;
    // At least 1 percent, so that the scale stays above zero.
    zoomPercentage_ = std::max(1, percent);
    relayout();
}

double ReportViewer::effectiveZoom() const {
    // Also meaningful in the fitting modes: 840 usable pixels for a 210 mm page are 4 dots per mm,
    // or about 106 percent.
    return dotsPerMm() / kScreenDotsPerMm * 100.0;
}

double ReportViewer::dotsPerMm() const {
    // Without a report an A4 page stands in, so that the divisions below and the scroll ranges
    // have a size to work with.
    const QSizeF page = report_ ? report_->pageSize() : QSizeF(210, 297);
    const QSize area = viewport()->size() - QSize(2 * deadSpace(), 2 * deadSpace());
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        // A viewport narrower than the two 30-pixel margins makes the width negative; the floor of
        // 0.05 keeps the scale positive.
        return std::max(0.05, area.width() / page.width());
    case ZoomSetting::WholePage:
        return std::max(0.05, std::min(area.width() / page.width(), area.height() / page.height()));
    case ZoomSetting::Percentage:
        break;
    }
    return kScreenDotsPerMm * zoomPercentage_ / 100.0;
}

QSize ReportViewer::pagePixels() const {
    const QSizeF page = report_ ? report_->pageSize() : QSizeF(210, 297);
    const double dpm = dotsPerMm();
    return QSize(qRound(page.width() * dpm), qRound(page.height() * dpm));
}

void ReportViewer::relayout() {
    const QSize page = pagePixels();
    const QSize area = viewport()->size();
    const int fullW = page.width() + 2 * deadSpace();
    const int fullH = page.height() + 2 * deadSpace();
    // The range is what does not fit: a 794-pixel page with its margins is 854 wide, so a
    // 600-pixel viewport scrolls from 0 to 254. A page that fits gets a range of 0.
    horizontalScrollBar()->setRange(0, std::max(0, fullW - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, fullH - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    viewport()->update();
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The fitting modes take their scale from the viewport, so both the page size and the scroll
    // ranges can change here.
    relayout();
}

QImage ReportViewer::pageImage() const {
    if (pageCount() == 0)
        return {};
    const double dpm = dotsPerMm();
    // Comparing doubles exactly works because the same inputs give the same scale again.
    if (cachePage_ != page_ || cacheDpm_ != dpm) {
        const QSize size = pagePixels();
        cache_ = QImage(size, QImage::Format_RGB32);
        // Dots per metre, 3780 at 100 percent. It is set before the painter starts, since Qt sizes
        // fonts given in points by the resolution of the device.
        const int dpmInt = qRound(dpm * 1000);
        cache_.setDotsPerMeterX(dpmInt);
        cache_.setDotsPerMeterY(dpmInt);
        cache_.fill(Qt::white);
        QPainter p(&cache_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        document_->paintPage(page_, p, dpm);
        p.end();
        cachePage_ = page_;
        cacheDpm_ = dpm;
    }
    return cache_;
}

void ReportViewer::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QImage image = pageImage();
    if (image.isNull())
        return;
    const QSize area = viewport()->size();
    const int fullW = image.width() + 2 * deadSpace();
    int x = deadSpace() - horizontalScrollBar()->value();
    // A page narrower than the viewport is centred: 794 pixels in 1200 start at 203 instead of 30.
    // Vertically the page keeps its top margin.
    if (fullW < area.width())
        x = (area.width() - image.width()) / 2;
    const int y = deadSpace() - verticalScrollBar()->value();
    // The shadow goes first, as the page then covers all of it but a 4-pixel strip at the right
    // and bottom.
    p.fillRect(QRect(x + 4, y + 4, image.width(), image.height()), palette().shadow());
    p.drawImage(x, y, image);
}

namespace {

// Lays out the document first if that has not been done, because the page limits of the dialog
// come from its page count.
bool runPrintDialog(Document& document, QWidget* parent) {
    if (!document.generated())
        document.generate();
    Report& report = document.report();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.title);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    printer.setFromTo(1, document.pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // An empty document still gets the valid range 1 to 1.
    dialog.setMinMax(1, std::max(1, document.pageCount()));
    if (ui::execModal(dialog) != QDialog::Accepted)
        return false;
    // The pages are laid out for the report's paper: a printer whose default is another paper
    // would cut them.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    // Unless the user picks a page range, paintAll gets 1 and 0, not the range preset on the
    // printer above.
    int first = 1, last = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    document.paintAll(printer, {}, first, last);
    return true;
}

} // namespace

bool printWithDialog(Report& report, QWidget* parent) {
    // A document of its own, laid out in runPrintDialog and gone on return, so a viewer showing
    // the same report keeps its own Document.
    Document document(report);
    return runPrintDialog(document, parent);
}

void ReportViewer::print() {
    if (document_)
        runPrintDialog(*document_, this);
}

} // namespace korva::report
