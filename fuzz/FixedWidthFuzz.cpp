// libFuzzer target: every fixed-width layout over arbitrary bytes. A refused file is fine;
// a crash, a hang or a sanitizer report is not.
#include "import/FixedWidthReader.h"
#include "import/StatementError.h"

#include <QBuffer>

using namespace korva::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const FixedLayout layout :
         {FixedLayout::Cnab237, FixedLayout::Cnab637, FixedLayout::Cnab, FixedLayout::Txt}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        FixedWidthReader reader(layout);
        korva::Money sum;
        try {
            const FileSummary s = reader.read(buffer, Period{}, [&](const StagedMovement& m) {
                sum += m.valor;
                (void)m.historico.size();
                (void)m.numeroDocumento.size();
            });
            if (s.staged > s.movements)
                __builtin_trap();
        } catch (const StatementError&) {
        }
    }
    return 0;
}
