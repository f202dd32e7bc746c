#pragma once

#include "platform/report/Document.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

class QPrinter;

namespace korva::report {

// Shows a report's pages one at a time, painted on demand at the chosen zoom.
class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReport(Report* report);
    Report* report() const { return report_; }
    Document* document() const { return document_.get(); }

    // Lays out the pages and shows the first ("print to the screen device").
    void generate();
    int pageCount() const;
    int absolutePageNo() const { return page_ + 1; }

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Pages outside 1..count show the nearest one.
    void gotoPage(int pageNo);

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percent);
    // The scale in use, in percent of the page's real size on a 96-dpi screen.
    double effectiveZoom() const;

    QString statusText() const { return status_; }
    // Space around the page, in pixels.
    int deadSpace() const { return 30; }

    // Asks for a printer (through the modal seam) and prints the pages to it.
    void print();

    // The current page as shown (for tests and screenshots).
    QImage pageImage() const;

signals:
    void pageChanged(int pageNo);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStatus(const QString& text);
    void showPage(int index);
    void relayout();
    QSize pagePixels() const;
    double dotsPerMm() const;

    Report* report_ = nullptr;
    std::unique_ptr<Document> document_;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    mutable QImage cache_;
    mutable int cachePage_ = -1;
    mutable double cacheDpm_ = 0;
};

// Asks for a printer (through the modal seam) and prints the report; false when the user
// cancelled.
bool printWithDialog(Report& report, QWidget* parent);

} // namespace korva::report
