// Text operations: GBK hexadecimal, percent bytes and occurrence counts.
#include "CountString.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {
// The GBK bytes of a text as the iconv command line writes them, in upper-case hexadecimal.
QByteArray iconvGbkHex(const QString& text)
{
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("GBK")});
    if (!p.waitForStarted(10000))
        return "?";
    p.write(text.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(10000);
    if (p.exitCode() != 0)
        return "!";
    return p.readAllStandardOutput().toHex().toUpper();
}
} // namespace

TEST(GbkHex, MatchesTheIconvCommandLine)
{
    const QStringList samples = {QStringLiteral("AB"), QStringLiteral("中文"), QStringLiteral("投资笔记：腾讯控股 700，目标价 ￥420.5"),
                                 QStringLiteral("繁體字與標點。"), QStringLiteral("€")};
    for (const QString& s : samples) {
        const QString hex = CountString::BinToHex(s);
        EXPECT_EQ(hex.toLatin1(), iconvGbkHex(s)) << s.toStdString();
        EXPECT_EQ(CountString::HexToBin(hex), s) << s.toStdString();
    }
    EXPECT_EQ(CountString::BinToHex(QStringLiteral("中")), QStringLiteral("D6D0"));
    EXPECT_EQ(CountString::encoding(), QByteArray("GBK"));
}

TEST(GbkHex, EdgeCases)
{
    EXPECT_EQ(CountString::BinToHex(QStringLiteral("AB")), QStringLiteral("4142"));
    EXPECT_EQ(CountString::HexToBin(QStringLiteral("4142")), QStringLiteral("AB"));
    EXPECT_EQ(CountString::HexToBin(QStringLiteral("d6d0")), QStringLiteral("中"));  // either case of digit
    EXPECT_EQ(CountString::HexToBin(QStringLiteral("414")), QLatin1String(""));
    EXPECT_EQ(CountString::HexToBin(QStringLiteral("4G")), QLatin1String(""));
    EXPECT_EQ(CountString::HexToBin(QString()), QLatin1String(""));
    EXPECT_EQ(CountString::HexToBin(QStringLiteral("41004200")), QStringLiteral("A"));  // up to the first zero byte
    EXPECT_TRUE(CountString::HexToBin(QStringLiteral("FF")).isNull());                 // not GBK
    // A text with no GBK form (an emoji) gives the empty text.
    const QString none = CountString::BinToHex(QStringLiteral("a😀"));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(CountString::BinToHex(QString()), QLatin1String(""));
    EXPECT_TRUE(CountString::BinToHex(QStringLiteral("¥")).isEmpty());  // the half-width yen sign has no GBK form
    EXPECT_EQ(iconvGbkHex(QStringLiteral("¥")), QByteArray("!"));
}

TEST(CountString, PercentBytesAndOccurrences)
{
    EXPECT_EQ(CountString::UTF8ToJava(QStringLiteral("a中")), QStringLiteral("%61%E4%B8%AD"));
    EXPECT_EQ(CountString::UTF8ToJava(QString()), QString());
    EXPECT_EQ(CountString::countOccurencesOfString(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(CountString::countOccurencesOfString(QStringLiteral("a,b,,c"), QStringLiteral(",")), 3);
    EXPECT_EQ(CountString::countOccurencesOfString(QStringLiteral("abc"), QString()), 0);
    EXPECT_EQ(CountString::countOccurencesOfString(QStringLiteral("中文中"), QStringLiteral("中")), 2);
}
