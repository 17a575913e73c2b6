/*
 * Checks the colour texts that a theme object hands out and the conversion between such texts and
 * QColor. QVColorConfiger holds its colours per object, and one flag exchanges the rising and
 * falling colours. colorWithHexString reads texts of several lengths with an optional alpha, and
 * colorToHexString writes them back in upper case without alpha.
 */
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"

#include <gtest/gtest.h>

TEST(ColorConfiger, ANewObjectHoldsTheFixedColours)
{
    const QVColorConfiger c;
    // The comparison is exact, including case: some defaults are written in lower case, others in
    // upper case.
    const std::pair<QString, const char*> cases[] = {
        {c.ascendColor(), "#e24850"},       {c.descendColor(), "#34b980"},      {c.sameColor(), "#eeeeee"},
        {c.txtMainColor(), "#bcc8db"},      {c.highlightColor(), "#ffffff"},    {c.linkColor(), "#2196f3"},
        {c.buyColor(), "#64b5f6"},          {c.sellColor(), "#e24850"},         {c.yellowColor(), "#fcb934"},
        {c.fiveTagColor(), "#111111"},      {c.tableBgColor(), "#151a24"},      {c.tableAlterColor(), "#1b222e"},
        {c.gridLineColor(), "#232936"},     {c.titleBgColor(), "#242e3d"},      {c.menuBgColor(), "#242e3d"},
        {c.menuSelBgColor(), "#283345"},    {c.menuOddColor(), "#202937"},      {c.menuEventColor(), "#242e3d"},
        {c.techIndexYellowColor(), "#F5A623"}, {c.techIndexBlueColor(), "#4781FF"}, {c.techIndexPinkColor(), "#FD55C5"},
        {c.turquoiseColor(), "#38C2C3"},    {c.techIndexCyanColor(), "#81CE6D"}, {c.techIndexPurpleColor(), "#8165FF"},
        {c.techIndexOrangeColor(), "#FF733C"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value, QString::fromLatin1(expected));
    EXPECT_FALSE(c.upDownColorIdentify());
}

TEST(ColorConfiger, TheUpDownFlagSwapsOnlyAscendAndDescend)
{
    QVColorConfiger c;
    // The sell colour has the same text as the unswapped ascend colour. It must stay as it is,
    // which shows that it is not derived from ascendColor().
    c.setUpDownColorIdentify(true);
    EXPECT_TRUE(c.upDownColorIdentify());
    EXPECT_EQ(c.ascendColor(), QStringLiteral("#34b980"));
    EXPECT_EQ(c.descendColor(), QStringLiteral("#e24850"));
    EXPECT_EQ(c.sellColor(), QStringLiteral("#e24850"));
    c.setUpDownColorIdentify(false);
    EXPECT_EQ(c.ascendColor(), QStringLiteral("#e24850"));
    EXPECT_EQ(c.descendColor(), QStringLiteral("#34b980"));

    c.setTechIndexYellowColor(QStringLiteral("#000001"));
    EXPECT_EQ(c.techIndexYellowColor(), QStringLiteral("#000001"));
    EXPECT_EQ(QVColorConfiger().techIndexYellowColor(), QStringLiteral("#F5A623")) << "a new object has the defaults again";
}

// The number of digits selects the layout: three are RGB, four ARGB, six RRGGBB, eight AARRGGBB;
// other lengths give transparent black. Short forms double each digit, so "#8F0A" becomes 88 FF 00
// AA. A bad digit ends its pair: "1G" reads as 1, "GG" as 0.
TEST(HexColor, TextLayoutsAndMalformedText)
{
    struct Case {
        const char* text;
        QRgb argb;
    } cases[] = {
        {"#FF8200", 0xFFFF8200},   {"ff8200", 0xFFFF8200},   {"#7FFF8200", 0x7FFF8200}, {"#19FF3A30", 0x19FF3A30},
        {"#F0A", 0xFFFF00AA},      {"#8F0A", 0x88FF00AA},    {"##1a2B3c", 0xFF1A2B3C},  {"#b7424e", 0xFFB7424E},
        {"#12345", 0x00000000},    {"", 0x00000000},          {"#123456789", 0x00000000}, {"#GG0000", 0xFF000000},
        {"#1G0000", 0xFF010000},   {"8F00", 0x88FF0000},     {"##0A0B0C", 0xFF0A0B0C},  {"#", 0x00000000},
        {"fff", 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        const QColor color = qv::colorWithHexString(QString::fromLatin1(c.text));
        EXPECT_EQ(color.rgba(), c.argb) << c.text;
    }
    // 0.5 of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(qv::colorWithHexString(QStringLiteral("#FF8200"), 0.5).alpha(), 128);
    EXPECT_EQ(qv::colorWithHexString(QStringLiteral("#80FF8200"), 0.1).alpha(), 128) << "text alpha wins";
    // The alpha of 10 is dropped, and "ab" comes out as "AB".
    EXPECT_EQ(qv::colorToHexString(QColor(0x12, 0xab, 0x0f, 10)), QStringLiteral("#12AB0F"));
    EXPECT_EQ(qv::colorToHexString(qv::colorWithHexString(QStringLiteral("#e24850"))), QStringLiteral("#E24850"));
    EXPECT_EQ(qv::colorWithHexString(QStringLiteral("#FFF"), 0.5).rgba(), qRgba(255, 255, 255, 128));
    EXPECT_EQ(qv::colorWithHexString(QStringLiteral("80FF0000"), 0.2).rgba(), 0x80FF0000u) << "text alpha wins";
    // Grey 0.5 is 127.5 per channel, cut to 127; alpha never shows.
    EXPECT_EQ(qv::colorToHexString(QColor::fromRgbF(0.5f, 0.5f, 0.5f)), QStringLiteral("#7F7F7F"));
    EXPECT_EQ(qv::colorToHexString(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.3f)), QStringLiteral("#7F7F7F"));
    EXPECT_EQ(qv::colorToHexString(QColor(Qt::black)), QStringLiteral("#000000"));
    // An invalid QColor has black components, so it cannot be told from real black in the text.
    EXPECT_EQ(qv::colorToHexString(QColor()), QStringLiteral("#000000")) << "no colour";
}
