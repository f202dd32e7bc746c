#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace korva::shell {
class SafeFile;
}

namespace korva::xlsx {

class Workbook;

// One worksheet. Rows go in order, top to bottom: the workbook keeps only the row being written.
class Sheet {
public:
    void writeNumber(int row, int column, double value);
    // An amount, shown "#,##0.00".
    void writeAmount(int row, int column, double value);
    // A column title, in bold.
    void writeHeading(int row, int column, const QString& value);
    void writeInteger(int row, int column, qint64 value);
    void writeDateTime(int row, int column, const QDateTime& value);
    void writeDate(int row, int column, const QDate& value);
    // A text longer than a cell holds is cut, ending in cutMark.
    void writeText(int row, int column, const QString& value);
    // Width in the spreadsheet's character units.
    void setColumnWidth(int column, double width);
    QString name() const { return name_; }

    // What a cell holds at most, and the mark that ends a text cut to it.
    static constexpr qsizetype kMaxCellText = 32767;
    static const QString cutMark;
    static QString fitCell(const QString& value);

private:
    friend class Workbook;
    Sheet(Workbook* book, lxw_worksheet* sheet, QString name)
        : book_(book), sheet_(sheet), name_(std::move(name)) {}
    void check(int error) const;
    Workbook* book_;
    lxw_worksheet* sheet_;
    QString name_;
};

// An xlsx workbook written to `path`. The file appears only when save() finishes: it is written
// beside the target under a temporary name and renamed over it in one step, so a failure or a
// discarded workbook leaves nothing behind and an existing file untouched.
class Workbook {
public:
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Sheet& addSheet(const QString& name = {});
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    // Writes and renames; throws shell::FileError with what happened when the file cannot be
    // written, korva::Error when the workbook itself fails.
    void save();
    // Drops what was written.
    void discard();

private:
    friend class Sheet;
    QString path_;
    std::unique_ptr<shell::SafeFile> file_;
    lxw_workbook* book_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
    lxw_format* amountFormat_ = nullptr;
    lxw_format* headingFormat_ = nullptr;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

} // namespace korva::xlsx
