#pragma once

#include "import/StagedMovement.h"

#include <QIODevice>
#include <QString>
#include <functional>

namespace korva::import {

// The fixed-width layouts: CNAB 240 read for bank 237, for bank 637 or for any other bank, and
// our own 200-column text layout ("TXT").
enum class FixedLayout { Cnab237, Cnab637, Cnab, Txt };

struct FixedLayoutInfo {
    int recordLength;
    int typePosition;
    int historyPosition, historyLength;
    bool historyUpper;
    int documentPosition, documentLength;
    bool documentTrimBlanks;     // trim() instead of removing leading zeros
    bool blankAgencyDigitIsNull; // the generic parser stores a blank digit as null
    int expectedBank;            // the bank the validation pass demands; 0 for none
};

const FixedLayoutInfo& layoutInfo(FixedLayout layout);

// Reads a file in one streaming pass. Every movement record of the file is converted (so a
// broken field is reported whatever the period); those inside the period go to the sink.
// Opening balance and totals are known only at the end and come back in the summary: a caller
// that needs them on each row reads twice or fills them in afterwards. A record of the wrong
// length or a field that does not convert throws StatementError; a caller must then drop what
// the sink already received.
class FixedWidthReader {
public:
    using Sink = std::function<void(const StagedMovement&)>;

    explicit FixedWidthReader(FixedLayout layout);

    FileSummary read(const QString& path, const Period& period, const Sink& sink);
    FileSummary read(QIODevice& device, const Period& period, const Sink& sink);

private:
    FileSummary run(class LineReader& lines, const Period& period, const Sink& sink);

    FixedLayout layout_;
    const FixedLayoutInfo& info_;
};

} // namespace korva::import
