#include "platform/report/Document.h"

#include "platform/core/Error.h"
#include "platform/core/FormatFloat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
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

enum Phase { Title = 0, Rows = 1, Closing = 2, Done = 3 };

QString tr(const char* text) {
    return QCoreApplication::translate("korva::report::Document", text);
}

} // namespace

double lineHeight(const QFont& font) {
    return QFontMetricsF(font, &referenceDevice()).lineSpacing() / kRefDotsPerMm;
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
        footerTop_ = page.height() - report_.margins.bottom() - bandHeight(report_.pageFooter);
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
        if (data_) {
            if (state_.phase == Rows && !data_->seek(state_.row)) {
                // A source that cannot seek is read again up to the row.
                data_->first();
                for (int i = 0; i < state_.row && !data_->eof(); ++i)
                    data_->next();
            } else if (state_.phase == Title) {
                data_->first();
            }
        }
        beginPage();
        while (state_.phase != Done && !stopped()) {
            step();
        }
        if (!stopped())
            endPage();
    }

private:
    bool stopped() const {
        return cancelled || (paintLast >= 0 && page_ > paintLast && !recordStarts);
    }
    bool painting() const {
        return painter_ && page_ >= paintFirst && (paintLast < 0 || page_ <= paintLast);
    }

    int groupCount() const { return static_cast<int>(report_.groups.size()); }
    bool atEnd() const { return !data_ || data_->eof(); }

    // One item of the band sequence; moves the state past it.
    void step() {
        const int g = groupCount();
        switch (state_.phase) {
        case Title:
            if (!place(report_.title_))
                break;
            if (prints(report_.columnHeader) && !place(report_.columnHeader))
                break;
            state_.phase = Rows;
            state_.row = 0;
            state_.step = 0;
            if (!atEnd())
                enterRow();
            else
                state_.phase = Closing;
            break;
        case Rows:
            if (state_.step < g) { // footers of groups that end before this row, innermost first
                const int level = g - 1 - state_.step;
                if (state_.changed <= level && state_.row > 0)
                    placeThen(report_.groups[level].footer, [&] { ++state_.step; });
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
                    data_->next();
                    ++state_.row;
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
                const int level = g - 1 - state_.step;
                if (state_.details > 0)
                    placeThen(report_.groups[level].footer, [&] { ++state_.step; });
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

    // Places a band at the current position, opening a new page first when it does not fit.
    // False when the walk stops before the band could be placed.
    bool place(Band& band) {
        if (!prints(band))
            return true;
        const double h = bandHeight(band);
        if (y_ + h > footerTop_ + 1e-6 && y_ > bodyTop_ + 1e-6) {
            endPage();
            ++page_;
            if (stopped())
                return false;
            if (progress && !progress(page_ + 1)) {
                cancelled = true;
                return false;
            }
            beginPage();
        }
        if (painting())
            paintBand(band, y_, h);
        y_ += h;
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
        if (prints(report_.pageHeader)) {
            const double h = bandHeight(report_.pageHeader);
            if (painting())
                paintBand(report_.pageHeader, y_, h);
            y_ += h;
        }
        if (prints(report_.columnHeader) && state_.phase != Title) {
            const double h = bandHeight(report_.columnHeader);
            if (painting())
                paintBand(report_.columnHeader, y_, h);
            y_ += h;
        }
        bodyTop_ = y_;
    }

    void endPage() {
        if (painting() && prints(report_.pageFooter))
            paintBand(report_.pageFooter, footerTop_, bandHeight(report_.pageFooter));
    }

    // Memos that stretch make their band as tall as their text needs.
    double bandHeight(const Band& band) {
        double h = band.height;
        if (h <= 0) // no height set: as tall as its elements
            for (const Element& e : band.elements)
                h = std::max(h, e.rect.bottom());
        for (const Element& e : band.elements) {
            if (e.kind != Element::Kind::Memo || !e.stretch || !e.visible)
                continue;
            const int lines =
                static_cast<int>(wrapText(memoText(e), e.font, e.rect.width()).size());
            h = std::max(h, e.rect.top() + lines * lineHeight(e.font));
        }
        return h;
    }

    QString memoText(const Element& e) const {
        if (e.compute)
            return e.compute();
        if (!e.field.isEmpty())
            return data_ && !data_->eof() ? data_->text(e.field, e.format) : QString();
        return e.text;
    }

    QString elementText(const Element& e) const {
        if (e.compute)
            return e.compute();
        switch (e.kind) {
        case Element::Kind::Label:
            return e.text;
        case Element::Kind::Field:
            return data_ && !data_->eof() ? data_->text(e.field, e.format) : QString();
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
        case SystemField::PageCount:
            return QString::number(doc_.pageCount());
        case SystemField::PageOfPages:
            return tr("Página %1 de %2").arg(page_ + 1).arg(doc_.pageCount());
        case SystemField::Date:
            return formatDateTime(e.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : e.format,
                                  now);
        case SystemField::Time:
            return formatDateTime(e.format.isEmpty() ? QStringLiteral("hh:nn:ss") : e.format, now);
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

    void paintBand(const Band& band, double top, double height) {
        QPainter& p = *painter_;
        const QPointF origin(left_, top);
        if (band.background.isValid())
            p.fillRect(device(QRectF(origin, QSizeF(report_.bodyWidth(), height))),
                       band.background);
        for (const Element& e : band.elements) {
            if (!e.visible)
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
            case Element::Kind::Image: {
                if (e.image.isNull())
                    break;
                QRectF target = r;
                if (e.keepAspect) {
                    QSizeF s = QSizeF(e.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
                }
                p.drawImage(target, e.image);
                break;
            }
            case Element::Kind::Memo:
                paintMemo(e, r);
                break;
            default: {
                const QString text = elementText(e);
                if (text.isEmpty())
                    break;
                useFont(e);
                usePen(e);
                int flags = static_cast<int>(e.alignment);
                if (e.autoSize)
                    flags |= Qt::TextDontClip;
                p.drawText(r, flags, text);
                break;
            }
            }
        }
    }

    void usePen(const Element& e) {
        if (lastPen_ == &e)
            return;
        painter_->setPen(e.color);
        lastPen_ = &e;
    }

    void paintMemo(const Element& e, const QRectF& r) {
        const QString text = memoText(e);
        if (text.isEmpty())
            return;
        useFont(e);
        usePen(e);
        const QStringList lines =
            e.stretch ? wrapText(text, e.font, e.rect.width()) : QStringList{text};
        const double lh = lineHeight(e.font) * dpm_;
        double y = r.top();
        const QFontMetricsF fm(painter_->font(), painter_->device());
        for (int i = 0; i < lines.size(); ++i, y += lh) {
            const QString& line = lines[i];
            const QRectF lr(r.left(), y, r.width(), lh);
            const bool lastOfParagraph =
                i + 1 == lines.size() || text.indexOf(line + QLatin1Char('\n')) >= 0;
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
    double y_ = 0, top_ = 0, bodyTop_ = 0, footerTop_ = 0, left_ = 0;
    std::unordered_map<const Element*, QFont> fonts_;
    const Element* lastFont_ = nullptr;
    const Element* lastPen_ = nullptr;
};

Document::Document(Report& report) : report_(report) {}
Document::~Document() = default;

bool Document::generate(const Progress& progress) {
    generated_ = false;
    starts_.clear();
    printTime_ = QDateTime::currentDateTime();
    if (report_.beforePrint)
        report_.beforePrint(report_);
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
    if (!generated_)
        generate();
    if (index < 0 || index >= pageCount())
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
        throw Error(tr("Não foi possível iniciar a impressão."));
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

bool writePdf(Report& report, const QString& path, const Progress& progress) {
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        throw Error(
            tr("A pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(target.absolutePath())));
    QTemporaryFile temp(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open())
        throw Error(tr("Não foi possível gravar na pasta \"%1\".")
                        .arg(QDir::toNativeSeparators(target.absolutePath())));
    // The writer gets the file by name, as a bare writer would; `temp` keeps the name reserved
    // and removes the file unless it is renamed into place.
    const QString tempPath = temp.fileName();
    temp.close();
    bool done = false;
    {
        QPdfWriter writer(tempPath);
        writer.setResolution(1200);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Korva"));
        const QSizeF paper = report.paperSize;
        writer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter),
                                         report.orientation, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        Document doc(report);
        done = doc.paintAll(writer, progress);
    }
    if (!done)
        return false; // the temporary file goes with `temp`
    if (QFile::exists(path) && !QFile::remove(path))
        throw Error(tr("O arquivo \"%1\" está em uso ou protegido e não pode ser substituído.")
                        .arg(QDir::toNativeSeparators(path)));
    if (!QFile::rename(tempPath, path))
        throw Error(
            tr("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path)));
    temp.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
    return true;
}

} // namespace korva::report
