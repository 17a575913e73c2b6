// Text operations: GBK hexadecimal, percent bytes and occurrence counts.
#include "core/common/CountStringCodec.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {
// The GBK bytes of a text as the iconv command line writes them, in upper-case hexadecimal.
QByteArray iconvGbkHex(const QString& text)
{
    // A child process serves as an independent reference for the codec. Both failure marks, "?"
    // when iconv doesn't start and "!" when it exits with an error, contain no hexadecimal digits,
    // so neither can equal a converted text and pass a comparison by accident.
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("GBK")});
    if (!p.waitForStarted(qvtest::deadlineMs(10000)))
        return "?";
    p.write(text.toUtf8());
    // Closing the channel signals end of input. Without it iconv would go on waiting for more text
    // and the wait below would run to its deadline.
    p.closeWriteChannel();
    p.waitForFinished(qvtest::deadlineMs(10000));
    if (p.exitCode() != 0)
        return "!";
    return p.readAllStandardOutput().toHex().toUpper();
}
} // namespace

TEST(GbkHex, MatchesTheIconvCommandLine)
{
    // The yen sign in the third sample is the full-width one, which GBK has. The half-width sign
    // looks similar but can't be converted, see EdgeCases.
    const QStringList samples = {QStringLiteral("AB"), QStringLiteral("中文"), QStringLiteral("投资笔记：腾讯控股 700，目标价 ￥420.5"),
                                 QStringLiteral("繁體字與標點。"), QStringLiteral("€")};
    for (const QString& s : samples) {
        const QString hex = qv::CountStringCodec::BinToHex(s);
        // The helper returns upper-case digits, so this also fixes the case of the BinToHex
        // output: D6D0, not d6d0.
        EXPECT_EQ(hex.toLatin1(), iconvGbkHex(s)) << s.toStdString();
        EXPECT_EQ(qv::CountStringCodec::HexToBin(hex), s) << s.toStdString();
    }
    EXPECT_EQ(qv::CountStringCodec::BinToHex(QStringLiteral("中")), QStringLiteral("D6D0"));
    EXPECT_EQ(qv::CountStringCodec::encoding(), QByteArray("GBK"));
}

TEST(GbkHex, EdgeCases)
{
    EXPECT_EQ(qv::CountStringCodec::BinToHex(QStringLiteral("AB")), QStringLiteral("4142"));
    EXPECT_EQ(qv::CountStringCodec::HexToBin(QStringLiteral("4142")), QStringLiteral("AB"));
    EXPECT_EQ(qv::CountStringCodec::HexToBin(QStringLiteral("d6d0")), QStringLiteral("中"));  // either case of digit
    // Half a byte is left over after 41, and the whole input is refused instead of giving "A". The
    // next line does the same for a character that is not a hexadecimal digit.
    EXPECT_EQ(qv::CountStringCodec::HexToBin(QStringLiteral("414")), QLatin1String(""));
    EXPECT_EQ(qv::CountStringCodec::HexToBin(QStringLiteral("4G")), QLatin1String(""));
    EXPECT_EQ(qv::CountStringCodec::HexToBin(QString()), QLatin1String(""));
    EXPECT_EQ(qv::CountStringCodec::HexToBin(QStringLiteral("41004200")), QStringLiteral("A"));  // up to the first zero byte
    // QString compares a null text equal to an empty one, so the == checks above can't tell them
    // apart. isNull() is needed to show that undecodable bytes give null.
    EXPECT_TRUE(qv::CountStringCodec::HexToBin(QStringLiteral("FF")).isNull());                 // not GBK
    // A text with no GBK form (an emoji) gives the empty text.
    const QString none = qv::CountStringCodec::BinToHex(QStringLiteral("a😀"));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(qv::CountStringCodec::BinToHex(QString()), QLatin1String(""));
    EXPECT_TRUE(qv::CountStringCodec::BinToHex(QStringLiteral("¥")).isEmpty());  // the half-width yen sign has no GBK form
    // Confirms that the reference converter refuses the same character, so the empty result above
    // agrees with iconv.
    EXPECT_EQ(iconvGbkHex(QStringLiteral("¥")), QByteArray("!"));
}

TEST(CountStringCodec, PercentBytesAndOccurrences)
{
    // ASCII letters are escaped too, unlike in usual URL encoding: "a" becomes %61, and the three
    // UTF-8 bytes of 中 follow as E4, B8 and AD.
    EXPECT_EQ(qv::CountStringCodec::UTF8ToJava(QStringLiteral("a中")), QStringLiteral("%61%E4%B8%AD"));
    EXPECT_EQ(qv::CountStringCodec::UTF8ToJava(QString()), QString());
    // Matches don't overlap: they are found at positions 0 and 2. Counting overlaps would give 3.
    EXPECT_EQ(qv::CountStringCodec::countOccurencesOfString(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(qv::CountStringCodec::countOccurencesOfString(QStringLiteral("a,b,,c"), QStringLiteral(",")), 3);
    EXPECT_EQ(qv::CountStringCodec::countOccurencesOfString(QStringLiteral("abc"), QString()), 0);
    EXPECT_EQ(qv::CountStringCodec::countOccurencesOfString(QStringLiteral("中文中"), QStringLiteral("中")), 2);
}
