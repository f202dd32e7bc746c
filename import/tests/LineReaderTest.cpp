#include "import/LineReader.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace korva::import;

namespace {

QStringList linesOf(const QByteArray& bytes, qsizetype maxLine = 1 << 20) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(maxLine);
    reader.attach(&buffer);
    QStringList lines;
    QByteArrayView line;
    while (reader.next(line))
        lines << QString::fromLatin1(line) + (reader.overlong() ? "+" : "");
    return lines;
}

struct EndingCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

class LineEnds : public testing::TestWithParam<EndingCase> {};

TEST_P(LineEnds, SplitLikeATextFile) {
    EXPECT_EQ(linesOf(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         testing::Values(EndingCase{"Lf", "a\nb\n", {"a", "b"}},
                                         EndingCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                                         EndingCase{"CrOnly", "a\rb\r", {"a", "b"}},
                                         EndingCase{"NoFinalBreak", "a\nb", {"a", "b"}},
                                         EndingCase{"EmptyLastLine", "a\r\n\r\n", {"a", ""}},
                                         EndingCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                                         EndingCase{"Empty", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineReader, CrLfSplitAcrossReadsIsOneBreak) {
    // The first read ends between CR and LF.
    QByteArray bytes(256 * 1024 - 1, 'x');
    bytes += "\r\ny";
    const QStringList lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "y");
}

TEST(LineReader, OverlongLineIsCutAndTheRestSkipped) {
    const QStringList lines = linesOf(QByteArray(5000, 'x') + "\r\nnext", 100);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString(100, 'x') + "+");
    EXPECT_EQ(lines[1], "next");
}

// Lines that end where the buffer ends: the last of a first read that fills it, one that makes
// it grow, an overlong one and the file's last. Every byte of every line's slack is read; under
// AddressSanitizer the reader poisons what lies past the slack, so a slack that left the buffer,
// or one poisoned by mistake, fails here.
TEST(LineReader, SlackAfterEveryLineIsReadable) {
    constexpr qsizetype Chunk = 256 * 1024;
    const QByteArray fills = QByteArray(Chunk - 1, 'a') + '\n';
    const QByteArray grows = QByteArray(Chunk * 2 + 5, 'b') + "\r\n";
    const QByteArray tail = QByteArray(Chunk - 3, 'c');
    for (const QByteArray& bytes : {fills + grows + tail, fills, grows, QByteArray("z")}) {
        for (const qsizetype maxLine : {qsizetype(1) << 20, Chunk}) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            LineReader reader(maxLine);
            reader.attach(&buffer);
            QByteArrayView line;
            qsizetype total = 0;
            unsigned sum = 0;
            while (reader.next(line)) {
                total += line.size();
                for (qsizetype i = 0; i < LineReader::ReadableAfterLine; ++i)
                    sum += static_cast<unsigned char>(line.data()[line.size() + i]);
            }
            EXPECT_GT(total, 0);
            EXPECT_LT(sum, 256u * LineReader::ReadableAfterLine);
        }
    }
}

TEST(LineReaderDeathTest, ReadingPastTheSlackIsCaught) {
    if (!LineReader::SlackGuarded)
        GTEST_SKIP() << "only an AddressSanitizer build guards the slack";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QBuffer buffer;
    buffer.setData("first\na second line longer than the slack\n");
    buffer.open(QIODevice::ReadOnly);
    LineReader reader;
    reader.attach(&buffer);
    QByteArrayView line;
    ASSERT_TRUE(reader.next(line));
    // The second line lies in the buffer, but beyond what the first one may read.
    const char* past = line.data() + line.size() + LineReader::ReadableAfterLine;
    EXPECT_DEATH(
        {
            volatile char c = *past;
            (void)c;
        },
        "use-after-poison");
}

} // namespace
