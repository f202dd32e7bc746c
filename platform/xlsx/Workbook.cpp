#include "platform/xlsx/Workbook.h"

#include "platform/core/Error.h"
#include "platform/shell/SafeFile.h"
#include "platform/xlsx/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstdio>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <xlsxwriter.h>

namespace korva::xlsx {

namespace {

lxw_datetime toExcel(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return lxw_datetime{d.year(), d.month(),  d.day(),
                        t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// What the writer refused, in the users' words; the writer's own texts are English.
QString refusal(int error) {
    switch (error) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QCoreApplication::translate("korva::xlsx::Workbook",
                                           "a planilha passa do limite de %1 linhas ou %2 colunas")
            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(LXW_ROW_MAX))
            .arg(LXW_COL_MAX);
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QCoreApplication::translate("korva::xlsx::Workbook", "falta memória");
    case LXW_ERROR_CREATING_TMPFILE:
        return QCoreApplication::translate(
            "korva::xlsx::Workbook", "não foi possível criar os arquivos temporários da planilha");
    default:
        return QCoreApplication::translate("korva::xlsx::Workbook",
                                           "erro %1 da biblioteca de planilhas")
            .arg(error);
    }
}

} // namespace

const QString Sheet::cutMark = QStringLiteral("…");

void Sheet::check(int error) const {
    if (error != LXW_NO_ERROR)
        throw Error(
            QCoreApplication::translate("korva::xlsx::Workbook", "Erro ao gravar a planilha: %1.")
                .arg(refusal(error)));
}

void Sheet::writeNumber(int row, int column, double value) {
    check(worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(column), value, nullptr));
}

void Sheet::writeAmount(int row, int column, double value) {
    check(worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(column), value,
                                 book_->amountFormat_));
}

void Sheet::writeHeading(int row, int column, const QString& value) {
    if (value.isEmpty())
        return;
    const QByteArray utf8 = fitCell(value).toUtf8();
    check(worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(column), utf8.constData(),
                                 book_->headingFormat_));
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

QString Sheet::fitCell(const QString& value) {
    if (value.size() <= kMaxCellText)
        return value;
    // Cut where a character ends, and say so at the end of the cell.
    qsizetype keep = kMaxCellText - cutMark.size();
    if (value.at(keep - 1).isHighSurrogate())
        --keep;
    return value.left(keep) + cutMark;
}

void Sheet::writeText(int row, int column, const QString& value) {
    if (value.isEmpty())
        return; // an empty cell, as a null field gives
    // A cell holds 32,767 characters; a longer text is cut with a mark instead of failing the
    // whole file.
    const QByteArray utf8 = fitCell(value).toUtf8();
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
    // The writer's own temporary files go beside the target, on the disk the file is for: a
    // full or limited system temporary folder does not cut the workbook short. They are removed
    // from the folder as soon as they are made.
    const QByteArray tmpdir = QFile::encodeName(QFileInfo(file_->target()).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    options.use_zip64 = LXW_TRUE;
    book_ = workbook_new_opt(file.constData(), &options);
    if (!book_) {
        file_.reset();
        throw Error(QCoreApplication::translate("korva::xlsx::Workbook",
                                                "Não foi possível criar a planilha \"%1\".")
                        .arg(QDir::toNativeSeparators(path)));
    }
    dateFormat_ = workbook_add_format(book_);
    format_set_num_format(dateFormat_, "dd/mm/yyyy");
    dateTimeFormat_ = workbook_add_format(book_);
    format_set_num_format(dateTimeFormat_, "dd/mm/yyyy hh:mm:ss");
    amountFormat_ = workbook_add_format(book_);
    format_set_num_format(amountFormat_, "#,##0.00");
    headingFormat_ = workbook_add_format(book_);
    format_set_bold(headingFormat_);
}

Workbook::~Workbook() {
    discard();
}

Sheet& Workbook::addSheet(const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    lxw_worksheet* sheet =
        workbook_add_worksheet(book_, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        throw Error(
            QCoreApplication::translate("korva::xlsx::Workbook", "Nome de planilha inválido: %1")
                .arg(name));
    const QString shown = name.isEmpty() ? QStringLiteral("Sheet%1").arg(sheets_.size() + 1) : name;
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(this, sheet, shown)));
    return *sheets_.back();
}

namespace {

// Why a write of the writer failed when it did not say: its folder's disk is full, or the
// process may not write files that large.
int likelyWriteError(const QString& folder) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && fs.f_bavail == 0)
        return ENOSPC;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return EFBIG;
    return EIO;
}

} // namespace

void Workbook::save() {
    if (!book_ || !file_)
        throw Error(
            QCoreApplication::translate("korva::xlsx::Workbook", "A planilha já foi gravada."));
    // The rows kept in the writer's temporary files: a write refused there is only seen here.
    int writeError = 0;
    for (const auto& sheet : sheets_) {
        FILE* rows = sheet->sheet_->optimize_tmpfile;
        errno = 0;
        if (rows && (std::fflush(rows) != 0 || std::ferror(rows)) && writeError == 0)
            writeError = errno != 0 ? errno : EIO;
    }
    errno = 0;
    const lxw_error error = workbook_close(book_);
    const int closeError = errno;
    book_ = nullptr;
    const bool writeFailure =
        closeError == ENOSPC || closeError == EDQUOT || closeError == EFBIG || closeError == EIO;
    if (writeError == 0 && writeFailure)
        writeError = closeError;
    if (error != LXW_NO_ERROR) {
        // The library's own texts are in English; what the system said is the user's news.
        file_->setWriterError(writeError != 0 ? writeError : closeError);
    } else if (writeError != 0 || !isWholeWorkbook(file_->temporaryPath())) {
        // The writer does not check the writes of its temporary files: the file is read back,
        // and one cut short is never put in place of the previous one.
        file_->setWriterError(writeError != 0
                                  ? writeError
                                  : likelyWriteError(QFileInfo(file_->target()).absolutePath()));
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
