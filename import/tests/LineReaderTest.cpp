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

} // namespace
