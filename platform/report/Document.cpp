#include "platform/report/Document.h"

#include "platform/core/Error.h"
#include "platform/core/FormatFloat.h"
#include "platform/shell/SafeFile.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <unordered_map>

namespace korva::report {

namespace {

// Text is measured on one reference device so that every device breaks lines alike.
constexpr double kReferenceDpi = 1200.0;
constexpr double kRefDotsPerMm = kReferenceDpi / 25.4;

QPaintDevice& referenceDevice() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kReferenceDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

enum Phase { Start = 0, Rows = 1, Closing = 2, Done = 3 };
constexpr double kEps = 1e-6;

} // namespace

double lineHeight(const QFont& font) {
    return QFontMetricsF(font, &referenceDevice()).lineSpacing() / kRefDotsPerMm;
}

double textWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font, &referenceDevice()).horizontalAdvance(text) / kRefDotsPerMm;
}

QStringList wrapText(const QString& text, const QFont& font, double widthMm) {
    QStringList lines;
    const double width = widthMm * kRefDotsPerMm;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString p = paragraph;
        p.remove(QLatin1Char('\r'));
        if (p.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(p, font, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << p.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// Walks the report's bands over its data. Without a painter it only lays out (recording where
// pages start); with one it paints the pages in [paintFirst, paintLast].
class Walker {
public:
    Walker(Document& doc, QPainter* painter, double dotsPerMm)
        : doc_(doc), report_(doc.report_), data_(report_.data()), painter_(painter),
          dpm_(dotsPerMm) {
        const QSizeF page = report_.pageSize();
        top_ = report_.margins.top();
        footerTop_ = page.height() - report_.margins.bottom() - layout(report_.pageFooter).height;
        left_ = report_.margins.left();
    }

    std::function<void()> newDevicePage; // between painted pages
    std::function<bool(int)> progress;
    int paintFirst = 0, paintLast = -1; // 0-based page indexes
    bool recordStarts = false;
    bool cancelled = false;

    // Runs from a page start to the end (or past paintLast).
    void run(const Document::State& start, int pageIndex) {
        state_ = start;
        page_ = pageIndex;
        moveTo(state_.row);
        beginPage();
        while (state_.phase != Done && !stopped())
            step();
        if (!stopped())
            endPage();
    }

private:
    // A band as tall as its stretching memos need, with their lines.
    struct MemoLines {
        const Element* element;
        QString text;
        QStringList lines;
        double lineHeight;
    };
    struct Layout {
        double height = 0;
        std::vector<MemoLines> memos;
    };

    bool stopped() const {
        return cancelled || (paintLast >= 0 && page_ > paintLast && !recordStarts);
    }
    bool painting() const {
        return painter_ && page_ >= paintFirst && (paintLast < 0 || page_ <= paintLast);
    }

    int groupCount() const { return static_cast<int>(report_.groups.size()); }
    bool atEnd() const { return !data_ || data_->eof(); }

    // The data row the bands read; the source is only ever moved here.
    void moveTo(int row) {
        if (data_ && at_ != row) {
            data_->seek(row);
            at_ = row;
        }
    }

    // One item of the band sequence; moves the state past it.
    void step() {
        const int g = groupCount();
        switch (state_.phase) {
        case Start:
            state_.phase = Rows;
            if (!atEnd())
                enterRow();
            else
                state_.phase = Closing;
            break;
        case Rows:
            if (state_.step < g) { // footers of groups that end before this row, innermost first
                const int level = g - 1 - state_.step;
                if (state_.changed <= level && state_.row > 0)
                    placeFooter(level);
                else
                    ++state_.step;
            } else if (state_.step < 2 * g) {
                const int level = state_.step - g;
                if (state_.changed <= level)
                    placeThen(report_.groups[level].header, [&] {
                        state_.keys[level] = data_->value(report_.groups[level].field);
                        ++state_.step;
                    });
                else
                    ++state_.step;
            } else {
                placeThen(report_.detail, [&] {
                    ++state_.details;
                    ++state_.row;
                    moveTo(state_.row);
                    state_.step = 0;
                    if (atEnd()) {
                        state_.phase = Closing;
                        state_.changed = 0;
                    } else {
                        enterRow();
                    }
                });
            }
            break;
        case Closing:
            if (state_.step < g) {
                if (state_.details > 0)
                    placeFooter(g - 1 - state_.step);
                else
                    ++state_.step;
            } else {
                placeThen(report_.summary, [&] { state_.phase = Done; });
            }
            break;
        default:
            break;
        }
    }

    // A group footer shows the last row of its own group, the row before the current one.
    void placeFooter(int level) {
        moveTo(state_.row - 1);
        const bool placed = place(report_.groups[level].footer);
        moveTo(state_.row);
        if (placed)
            ++state_.step;
    }

    // The first group level whose key differs from the previous row's.
    void enterRow() {
        const int g = groupCount();
        state_.keys.resize(g);
        state_.changed = g;
        for (int level = 0; level < g; ++level) {
            if (state_.row == 0 ||
                data_->value(report_.groups[level].field) != state_.keys[level]) {
                state_.changed = level;
                break;
            }
        }
    }

    template <typename After> void placeThen(Band& band, After after) {
        if (place(band))
            after();
    }

    // Places a band at the current position. A band that does not fit goes to a new page; one
    // taller than a page is cut between the lines of its memos and goes on over the next pages,
    // never over the footer. False when the walk stops before the band was placed whole.
    bool place(Band& band) {
        if (!prints(band))
            return true;
        const Layout l = layout(band);
        double from = state_.cut;
        for (;;) {
            const double rest = l.height - from;
            const double space = footerTop_ - y_;
            const bool fresh = y_ <= bodyTop_ + kEps;
            if (rest <= space + kEps) {
                paintPiece(band, l, from, l.height);
                y_ += rest;
                state_.cut = 0;
                return true;
            }
            // What fits here is printed here when the band would not fit on a page of its own.
            const double to = fresh || rest > footerTop_ - bodyTop_ + kEps
                                  ? cutAt(band, l, from, from + space)
                                  : from;
            if (to > from + kEps) {
                paintPiece(band, l, from, to);
                from = to;
            } else if (fresh) {
                // Nothing can be cut (no memo line fits): printed whole, as before.
                paintPiece(band, l, from, l.height);
                y_ += rest;
                state_.cut = 0;
                return true;
            }
            state_.cut = from;
            if (!newPage())
                return false;
        }
    }

    // Where a piece of the band that must end by `end` is cut: at the top of the first memo line
    // that does not fit. Other elements print with the first piece, which must hold them.
    double cutAt(const Band& band, const Layout& l, double from, double end) const {
        if (from <= kEps && end < band.height - kEps)
            return from;
        double cut = l.height;
        for (const MemoLines& m : l.memos) {
            for (int i = 0; i < m.lines.size(); ++i) {
                const double top = m.element->rect.top() + i * m.lineHeight;
                if (top + m.lineHeight > end + kEps) {
                    cut = std::min(cut, std::max(top, from));
                    break;
                }
            }
        }
        return cut;
    }

    bool newPage() {
        endPage();
        ++page_;
        if (stopped())
            return false;
        if (progress && !progress(page_ + 1)) {
            cancelled = true;
            return false;
        }
        beginPage();
        return true;
    }

    bool prints(const Band& band) const {
        return band.enabled && (band.height > 0 || !band.elements.empty());
    }

    void beginPage() {
        if (recordStarts)
            doc_.starts_.push_back(state_);
        if (painting() && page_ > paintFirst && newDevicePage)
            newDevicePage();
        y_ = top_;
        // Headers read the row the page starts at, however the walk got here.
        const int back = at_;
        moveTo(state_.row);
        if (prints(report_.pageHeader)) {
            const Layout l = layout(report_.pageHeader);
            paintPiece(report_.pageHeader, l, 0, l.height);
            y_ += l.height;
        }
        if (prints(report_.columnHeader)) {
            const Layout l = layout(report_.columnHeader);
            paintPiece(report_.columnHeader, l, 0, l.height);
            y_ += l.height;
        }
        moveTo(back);
        bodyTop_ = y_;
    }

    void endPage() {
        if (prints(report_.pageFooter)) {
            const Layout l = layout(report_.pageFooter);
            const double y = y_;
            y_ = footerTop_;
            paintPiece(report_.pageFooter, l, 0, l.height);
            y_ = y;
        }
    }

    Layout layout(const Band& band) const {
        Layout l;
        l.height = band.height;
        if (l.height <= 0) // no height set: as tall as its elements
            for (const Element& e : band.elements)
                l.height = std::max(l.height, e.rect.bottom());
        for (const Element& e : band.elements) {
            if (e.kind != Element::Kind::Memo || !e.visible)
                continue;
            MemoLines m{&e, memoText(e), {}, lineHeight(e.font)};
            m.lines = wrapText(m.text, e.font, e.rect.width());
            l.height = std::max(l.height, e.rect.top() + m.lines.size() * m.lineHeight);
            l.memos.push_back(std::move(m));
        }
        return l;
    }

    QString memoText(const Element& e) const {
        if (!e.field.isEmpty())
            return data_ && !data_->eof() ? data_->text(e.field, e.format) : QString();
        return e.text;
    }

    QString elementText(const Element& e) const {
        switch (e.kind) {
        case Element::Kind::Label:
            return e.text;
        case Element::Kind::Field: {
            if (!data_ || data_->eof())
                return {};
            const QString text = data_->text(e.field, e.format);
            return e.values.isEmpty() ? text : e.values.value(text, text);
        }
        case Element::Kind::System:
            return e.text + systemText(e); // a caption may lead the value
        default:
            return {};
        }
    }

    QString systemText(const Element& e) const {
        const QDateTime& now = doc_.printTime_;
        switch (e.system) {
        case SystemField::PageNumber:
            return QString::number(page_ + 1);
        case SystemField::PageOfPages:
            return QCoreApplication::translate("korva::report::Document", "Página %1 de %2")
                .arg(page_ + 1)
                .arg(doc_.pageCount());
        case SystemField::Date:
            return formatDateTime(e.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : e.format,
                                  now);
        case SystemField::DateTime:
            return formatDateTime(
                e.format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : e.format, now);
        case SystemField::DetailCount:
            return QString::number(state_.details);
        }
        return {};
    }

    QRectF device(const QRectF& mm) const {
        return QRectF(mm.left() * dpm_, mm.top() * dpm_, mm.width() * dpm_, mm.height() * dpm_);
    }

    void useFont(const Element& e) {
        if (lastFont_ == &e)
            return;
        auto it = fonts_.find(&e);
        if (it == fonts_.end()) {
            // Point sizes are scaled to the dots per millimetre asked for, whatever the device
            // says.
            QFont f = e.font;
            const double deviceDpi = painter_->device()->logicalDpiY();
            const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 10.0;
            f.setPointSizeF(pt * dpm_ * 25.4 / deviceDpi);
            it = fonts_.emplace(&e, f).first;
        }
        painter_->setFont(it->second);
        lastFont_ = &e;
    }

    // Paints the part [from, to) of a band (millimetres from its top) at the current position.
    // Memo lines print in the piece their top falls in; other elements with the first piece.
    void paintPiece(const Band& band, const Layout& l, double from, double to) {
        if (!painting())
            return;
        QPainter& p = *painter_;
        const QPointF origin(left_, y_ - from);
        if (band.background.isValid())
            p.fillRect(device(QRectF(QPointF(left_, y_), QSizeF(report_.bodyWidth(), to - from))),
                       band.background);
        for (const Element& e : band.elements) {
            if (!e.visible)
                continue;
            if (e.kind == Element::Kind::Memo) {
                for (const MemoLines& m : l.memos)
                    if (m.element == &e)
                        paintMemo(m, origin, from, to);
                continue;
            }
            if (from > kEps)
                continue;
            const QRectF r = device(e.rect.translated(origin));
            switch (e.kind) {
            case Element::Kind::Line: {
                QPen pen(e.pen.isValid() ? e.pen : QColor(Qt::black));
                pen.setWidthF(std::max(1.0, e.penWidth * dpm_));
                p.setPen(pen);
                p.drawLine(r.topLeft(), e.rect.height() > 0 && e.rect.width() == 0 ? r.bottomLeft()
                                                                                   : r.topRight());
                lastPen_ = nullptr;
                break;
            }
            case Element::Kind::Rect: {
                if (e.fill.isValid())
                    p.fillRect(r, e.fill);
                if (e.pen.isValid()) {
                    QPen pen(e.pen);
                    pen.setWidthF(std::max(1.0, e.penWidth * dpm_));
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                    lastPen_ = nullptr;
                }
                break;
            }
            case Element::Kind::Image:
                if (!e.image.isNull())
                    p.drawImage(r, e.image); // stretched to its box
                break;
            default: {
                const QString text = elementText(e);
                if (text.isEmpty())
                    break;
                useFont(e);
                usePen(e);
                int flags = static_cast<int>(e.alignment);
                if (e.autoSize || e.shrink || e.kind == Element::Kind::System ||
                    e.kind == Element::Kind::Label) {
                    // Texts whose length the layout cannot know (captions in any language,
                    // page counts, dates) are kept inside their box and the page body.
                    const Fit fit = fitText(e, text, e.rect.translated(origin));
                    flags |= Qt::TextDontClip;
                    if (fit.scale < 1.0) {
                        QFont smaller = p.font();
                        smaller.setPointSizeF(smaller.pointSizeF() * fit.scale);
                        p.setFont(smaller);
                        lastFont_ = nullptr;
                    }
                    p.drawText(device(fit.box), flags, text);
                    break;
                }
                p.drawText(r, flags, text);
                break;
            }
            }
        }
    }

    struct Fit {
        QRectF box; // millimetres on the page
        double scale = 1.0;
    };

    // Where a one-line text prints: a text wider than its element runs on the way the alignment
    // points, or prints smaller when the element shrinks its text; and no text leaves the body
    // (it moves inside, and prints smaller only when it is wider than the body).
    Fit fitText(const Element& e, const QString& text, const QRectF& rect) const {
        Fit fit{rect, 1.0};
        const double width = textWidth(text, e.font) * 1.001; // rounding of the devices
        QRectF& box = fit.box;
        if (width > box.width() && !e.shrink) {
            const double grow = width - box.width();
            if (e.alignment & Qt::AlignRight)
                box.setLeft(box.left() - grow);
            else if (e.alignment & Qt::AlignHCenter)
                box.adjust(-grow / 2, 0, grow / 2, 0);
            else
                box.setRight(box.right() + grow);
        }
        if (width > box.width() && e.shrink)
            fit.scale = box.width() / width;
        const double bodyLeft = left_;
        const double bodyRight = left_ + report_.bodyWidth();
        if (box.width() > bodyRight - bodyLeft) {
            fit.scale = std::min(fit.scale, (bodyRight - bodyLeft) / width);
            box.setLeft(bodyLeft);
            box.setRight(bodyRight);
        }
        if (box.right() > bodyRight)
            box.translate(bodyRight - box.right(), 0);
        if (box.left() < bodyLeft)
            box.translate(bodyLeft - box.left(), 0);
        return fit;
    }

    void usePen(const Element& e) {
        if (lastPen_ == &e)
            return;
        painter_->setPen(e.color);
        lastPen_ = &e;
    }

    void paintMemo(const MemoLines& m, const QPointF& origin, double from, double to) {
        const Element& e = *m.element;
        if (m.text.isEmpty())
            return;
        useFont(e);
        usePen(e);
        const QRectF r = device(e.rect.translated(origin));
        const double lh = m.lineHeight * dpm_;
        const QFontMetricsF fm(painter_->font(), painter_->device());
        for (int i = 0; i < m.lines.size(); ++i) {
            const double top = e.rect.top() + i * m.lineHeight;
            if (top < from - kEps || top >= to - kEps)
                continue;
            const double y = r.top() + i * lh;
            const QString& line = m.lines[i];
            const QRectF lr(r.left(), y, r.width(), lh);
            const bool lastOfParagraph =
                i + 1 == m.lines.size() || m.text.indexOf(line + QLatin1Char('\n')) >= 0;
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (e.justify && !lastOfParagraph && words.size() > 1) {
                double used = 0;
                for (const QString& w : words)
                    used += fm.horizontalAdvance(w);
                const double gap = (r.width() - used) / (words.size() - 1);
                double x = r.left();
                for (const QString& w : words) {
                    painter_->drawText(QRectF(x, y, r.width(), lh),
                                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, w);
                    x += fm.horizontalAdvance(w) + gap;
                }
            } else {
                painter_->drawText(lr,
                                   static_cast<int>((e.alignment & Qt::AlignHorizontal_Mask) |
                                                    Qt::AlignTop | Qt::TextDontClip),
                                   line);
            }
        }
    }

    Document& doc_;
    Report& report_;
    DataSource* data_;
    QPainter* painter_;
    double dpm_;
    Document::State state_;
    int page_ = 0;
    int at_ = -1; // the row the data source is at
    double y_ = 0, top_ = 0, bodyTop_ = 0, footerTop_ = 0, left_ = 0;
    std::unordered_map<const Element*, QFont> fonts_;
    const Element* lastFont_ = nullptr;
    const Element* lastPen_ = nullptr;
};

Document::Document(Report& report) : report_(report) {}
Document::~Document() = default;

void Document::prepare() {
    if (prepared_)
        return;
    if (report_.beforePrint)
        report_.beforePrint(report_);
    prepared_ = true;
}

bool Document::generate(const Progress& progress) {
    prepare();
    generated_ = false;
    starts_.clear();
    printTime_ = QDateTime::currentDateTime();
    Walker w(*this, nullptr, 1.0);
    w.recordStarts = true;
    w.progress = progress;
    w.run(State{}, 0);
    if (w.cancelled) {
        starts_.clear();
        return false;
    }
    generated_ = true;
    return true;
}

void Document::paintPage(int index, QPainter& painter, double dotsPerMm) {
    if (!generated_ || index < 0 || index >= pageCount())
        return;
    Walker w(*this, &painter, dotsPerMm);
    w.paintFirst = index;
    w.paintLast = index;
    w.run(starts_[index], index);
}

bool Document::paintAll(QPagedPaintDevice& device, const Progress& progress, int first, int last) {
    if (!generated_ && !generate(progress))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QCoreApplication::translate("korva::report::Document",
                                                "Não foi possível iniciar a impressão."));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double dpm = device.logicalDpiX() / 25.4;
    // A printer's page rectangle may start inside the paper; draw from the paper's corner.
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRectPixels(device.logicalDpiX());
    const QRectF paint = layout.paintRectPixels(device.logicalDpiX());
    painter.translate(paper.topLeft() - paint.topLeft());
    const int from = std::max(first, 1) - 1;
    const int to = last <= 0 ? pageCount() - 1 : std::min(last, pageCount()) - 1;
    Walker w(*this, &painter, dpm);
    w.paintFirst = from;
    w.paintLast = to;
    w.progress = progress;
    w.newDevicePage = [&] {
        device.newPage();
    };
    if (from <= to)
        w.run(starts_[from], from);
    painter.end();
    return !w.cancelled;
}

QPageLayout pageLayout(const Report& report) {
    return QPageLayout(QPageSize(report.paperSize, QPageSize::Millimeter), report.orientation,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool writePdf(Report& report, const QString& path, const Progress& progress) {
    shell::SafeFile file(path);
    bool done = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Korva"));
        writer.setPageLayout(pageLayout(report));
        Document doc(report);
        done = doc.paintAll(writer, progress);
    }
    if (!done)
        return false; // the temporary file goes with `file`
    file.commit();
    return true;
}

} // namespace korva::report
