#pragma once

#include <QString>

namespace korva::xlsx {

// Reads a written workbook back: every part of the archive inflates to its recorded size and
// checksum, and every XML part is well formed to its end. The writer keeps its parts in
// temporary files whose write errors it does not report, so a part cut short by a full disk or a
// file-size limit shows only here. False when the file is not whole.
bool isWholeWorkbook(const QString& path);

} // namespace korva::xlsx
