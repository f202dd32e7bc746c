#include "platform/xlsx/Workbook.h"

#include "platform/core/Error.h"
#include "platform/shell/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <xlsxwriter.h>

namespace korva::xlsx {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("korva::xlsx::Workbook", text);
}

lxw_datetime toExcel(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return lxw_datetime{d.year(), d.month(),  d.day(),
                        t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

void Sheet::check(int error) const {
    if (error != LXW_NO_ERROR)
        throw Error(tr("Erro ao gravar a planilha: %1")
                        .arg(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)))));
}

void Sheet::writeNumber(int row, int column, double value) {
    check(worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(column), value, nullptr));
}

void Sheet::writeInteger(int row, int column, qint64 value) {
    check(worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(column),
                                 static_cast<double>(value), nullptr));
}

void Sheet::writeDateTime(int row, int column, const QDateTime& value) {
    if (!value.isValid())
        return;
    lxw_datetime dt = toExcel(value);
    lxw_format* format = value.time() == QTime(0, 0) ? book_->dateFormat_ : book_->dateTimeFormat_;
    check(worksheet_write_datetime(sheet_, row, static_cast<lxw_col_t>(column), &dt, format));
}

void Sheet::writeDate(int row, int column, const QDate& value) {
    if (!value.isValid())
        return;
    lxw_datetime dt{value.year(), value.month(), value.day(), 0, 0, 0};
    check(worksheet_write_datetime(sheet_, row, static_cast<lxw_col_t>(column), &dt,
                                   book_->dateFormat_));
}

void Sheet::writeText(int row, int column, const QString& value) {
    if (value.isEmpty())
        return; // an empty cell, as a null field gives
    const QByteArray utf8 = value.toUtf8();
    check(worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(column), utf8.constData(),
                                 nullptr));
}

void Sheet::setColumnWidth(int column, double width) {
    check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(column),
                               static_cast<lxw_col_t>(column), width, nullptr));
}

Workbook::Workbook(const QString& path)
    : path_(path), file_(std::make_unique<shell::SafeFile>(path)) {
    // libxlsxwriter opens the file by its name.
    file_->releaseToNamedWriter();
    const QByteArray file = QFile::encodeName(file_->temporaryPath());
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    options.use_zip64 = LXW_TRUE;
    book_ = workbook_new_opt(file.constData(), &options);
    if (!book_) {
        file_.reset();
        throw Error(
            tr("Não foi possível criar a planilha \"%1\".").arg(QDir::toNativeSeparators(path)));
    }
    dateFormat_ = workbook_add_format(book_);
    format_set_num_format(dateFormat_, "dd/mm/yyyy");
    dateTimeFormat_ = workbook_add_format(book_);
    format_set_num_format(dateTimeFormat_, "dd/mm/yyyy hh:mm:ss");
}

Workbook::~Workbook() {
    discard();
}

Sheet& Workbook::addSheet(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet* sheet =
        workbook_add_worksheet(book_, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        throw Error(tr("Nome de planilha inválido: %1").arg(name));
    const QString shown = name.isEmpty() ? QStringLiteral("Sheet%1").arg(sheets_.size() + 1) : name;
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(this, sheet, shown)));
    return *sheets_.back();
}

void Workbook::save() {
    if (!book_ || !file_)
        throw Error(tr("A planilha já foi gravada."));
    errno = 0;
    const lxw_error error = workbook_close(book_);
    const int writeError = errno;
    book_ = nullptr;
    if (error != LXW_NO_ERROR) {
        // The library's own texts are in English; what the system said is the user's news.
        file_->setWriterError(writeError);
    }
    file_->commit(); // throws shell::FileError, with the temporary file removed
    file_.reset();
}

void Workbook::discard() {
    if (book_) {
        // Closing is the only way to free the workbook; what it writes is removed below.
        workbook_close(book_);
        book_ = nullptr;
    }
    file_.reset();
}

} // namespace korva::xlsx
