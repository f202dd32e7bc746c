// libFuzzer target: the OFX reader and the rules the import applies to its items. The first
// byte picks the MEMO end position and the account mask, the rest is the file.
#include "import/BankOfxReader.h"
#include "import/OfxRules.h"
#include "import/StatementError.h"

#include <QBuffer>

using namespace korva::import;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const char* masks[] = {"", "00CCCD", "CCCCCCCCD", "D", "C", "DC"};
    const int memoEnd = data[0] & 0x3F;
    const QString mask = QString::fromLatin1(masks[(data[0] >> 6) % 4 + ((data[0] & 1) ? 2 : 0)]);
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    buffer.open(QIODevice::ReadOnly);
    TBankOfxReader reader;
    try {
        reader.Process(buffer, mask, memoEnd);
    } catch (const StatementError&) {
        return 0;
    }
    korva::Money sum;
    for (int i = 0; i < reader.Count(); ++i) {
        const TOFXItem* item = reader.Get(i);
        sum += item->Value;
        (void)ofxStagingKind(*item);
        (void)ofxDocumentNumber(*item);
        (void)TBankOfxReader::FormataString(reader.FormatLing(), item->Desc);
        (void)TBankOfxReader::StrPos(item->ID, item->Desc, 2);
    }
    (void)splitOfxAccount(reader.AccountID(), reader.BankID() == 0 ? 748 : reader.BankID());
    if (reader.InitialBalance() != reader.FinalBalance() - sum || reader.Get(reader.Count()))
        __builtin_trap();
    return 0;
}
