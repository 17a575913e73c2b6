// The related column's height and section rules, and the texts of its boxes.
#include "data/security/QVStockModel.h"
#include "quote/model/RelatedInfoRules.h"

#include <gtest/gtest.h>

using namespace qv::RelatedInfoRules;

namespace {

// One row of the column-height table: the flags and fold state that go in, then the three numbers
// columnHeight must return. The total includes the fold bar and is the same folded or expanded;
// only the told height changes. A/H alone has total 55 and bar 11 both ways, but tells 33 folded
// and 55 expanded.
struct HeightCase {
    const char* name;
    Flags flags;
    bool expanded;
    double total;
    int foldBar;
    double told;
};

// Sets flags through pointers to the bool members, so a case names just the sections it wants and
// the rest keep their defaults. The counts are stored even when the matching flag is not set,
// which lets a case pass three warrants without hasUSWarrant and expect no height for them.
Flags flagsWith(std::initializer_list<bool Flags::*> set, int warrants = 0, int chain = 0)
{
    Flags f;
    for (bool Flags::*m : set)
        f.*m = true;
    f.warrantCount = warrants;
    f.chainCount = chain;
    return f;
}

} // namespace

TEST(RelatedInfoRules, ColumnHeightsFoldedAndExpanded)
{
    // Strip, events and VCM tip take 22 each: 66 plus the bar's 11 gives a total of 77, and folded
    // the column tells 33, the bar and 22 more. Three expanded warrants give 3 x 22 + 11 = 77. The
    // underlying alone has no bar, so folding leaves its 22 as it is.
    const HeightCase cases[] = {
        {"underlying alone, folded", flagsWith({&Flags::hasRelatedStock}), false, 22, 0, 22},
        {"underlying alone, expanded", flagsWith({&Flags::hasRelatedStock}), true, 22, 0, 22},
        {"strip, events and VCM folded",
         flagsWith({&Flags::hasUSBA, &Flags::hasCompany, &Flags::hasVcmTriggerSecurity}), false, 77, 11, 33},
        {"A/H alone folded", flagsWith({&Flags::hasAH}), false, 55, 11, 33},
        {"A/H alone expanded", flagsWith({&Flags::hasAH}), true, 55, 11, 55},
        {"three warrants expanded", flagsWith({&Flags::hasUSWarrant}, 3), true, 77, 11, 77},
        {"warrants counted only with their flag", flagsWith({}, 3), true, 0, 0, 0},
        {"chain of two and ADR", flagsWith({&Flags::hasMainChain, &Flags::hasADR}, 0, 2), true, 99, 11, 99},
        {"nothing", Flags{}, false, 0, 0, 0},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnHeight h = columnHeight(c.flags, c.expanded);
        // Exact comparison of doubles works here because the heights are whole numbers, which a
        // double holds without rounding.
        EXPECT_EQ(h.total, c.total);
        EXPECT_EQ(h.foldBar, c.foldBar);
        EXPECT_EQ(h.told, c.told);
    }
}

TEST(RelatedInfoRules, FoldedColumnHidesFoldableSectionsOnceRowsFillIt)
{
    // Strip 22, events 22 (22 < 33), then the VCM tip gives way.
    SectionLayout l =
        sectionLayout(flagsWith({&Flags::hasUSBA, &Flags::hasCompany, &Flags::hasVcmTriggerSecurity}), false);
    EXPECT_EQ(l.height[UsBfAf], 22);
    EXPECT_EQ(l.height[Company], 22);
    // The strip and the events together already make 44, past the 33. The hidden mark and the zero
    // height have to agree, or a sum of the heights would leave a gap for a section that is not
    // shown.
    EXPECT_TRUE(l.hidden[Vcm]);
    EXPECT_EQ(l.height[Vcm], 0);
    // Expanded, all three show.
    l = sectionLayout(flagsWith({&Flags::hasUSBA, &Flags::hasCompany, &Flags::hasVcmTriggerSecurity}), true);
    EXPECT_FALSE(l.hidden[Vcm]);
    EXPECT_EQ(l.height[Vcm], 22);
    // The first foldable section keeps its 44 points inside a folded column.
    l = sectionLayout(flagsWith({&Flags::hasAH}), false);
    // 44 is more than the 33 the whole folded column tells for the same flags, so a section's
    // height is not trimmed to the column.
    EXPECT_EQ(l.height[AH], 44);
    // Folding never hides the related boxes, the warrants or the chain.
    l = sectionLayout(flagsWith({&Flags::hasUSBA, &Flags::hasUSOverNight, &Flags::hasRelatedStock,
                                 &Flags::hasUSWarrant, &Flags::hasMainChain},
                                2, 3),
                      false);
    // These three sections alone make 22 + 44 + 22 = 88, far past 33, and still keep their rows.
    // The two warrants count 22 each, while the chain stays at 22 although its count is 3.
    EXPECT_EQ(l.height[RelatedStock], 22);
    EXPECT_EQ(l.height[UsWarrant], 44);
    EXPECT_EQ(l.height[MainChain], 22);
    EXPECT_FALSE(l.hidden[MainChain]);
}

TEST(RelatedInfoRules, RelatedBoxTexts)
{
    // Previous close 0 and no price: the zero forms.
    QVStockModel empty;
    empty.setSecurityCode(QStringLiteral("00700.HK"));
    RelatedStockTexts t = relatedStockTexts(empty, 0, 0, 0);
    // A zero change carries a plus sign here, unlike in warrantPriceLine, where a change of "0"
    // stays "0".
    EXPECT_EQ(t.priceLine, QStringLiteral("0.000 +0.000 +0.00%"));
    EXPECT_EQ(t.role, QStringLiteral("港股市场"));
    EXPECT_FALSE(t.showsPremium);

    // A rising stock: signed change and percent; no code shown gives "--".
    QVStockModel up;
    up.setLastPrice(QStringLiteral("368.2"));
    up.setPreClosePrice(QStringLiteral("360"));
    up.setHighAndLow(QStringLiteral("8.2"));
    up.setHighAndLowLimited(QStringLiteral("2.278"));
    t = relatedStockTexts(up, 0, 0, 0);
    EXPECT_EQ(t.name, QStringLiteral("--"));
    // Matches only the start of the change, so the number of decimals is left open; the percent is
    // pinned in full, 2.278 rounding to 2.28.
    EXPECT_TRUE(t.priceLine.contains(QStringLiteral(" +8.")));
    EXPECT_TRUE(t.priceLine.endsWith(QStringLiteral(" +2.28%")));

    // Futures: a discount below 0 reads 高水 in the rise colour, 0 reads 低水 in the fall colour.
    struct Premium {
        const char* value;
        const char* word;
        const QString& color;
    };
    const Premium premiums[] = {{"-1.234", "高水", kRise}, {"0", "低水", kFall}, {"3.5", "低水", kFall}};
    for (const Premium& p : premiums) {
        SCOPED_TRACE(p.value);
        QVStockModel f;
        f.setLastPrice(QStringLiteral("18000"));
        f.setPreClosePrice(QStringLiteral("17900"));
        f.setHighAndLow(QStringLiteral("100"));
        f.setPremiumOrDiscount(QString::fromLatin1(p.value));
        // A first argument of 1 makes the box a future and turns the premium on; with 0, as above,
        // it stays off.
        const RelatedStockTexts ft = relatedStockTexts(f, 1, 0, 1000);
        EXPECT_TRUE(ft.showsPremium);
        // The words are UTF-8 literals, so they need fromUtf8; fromLatin1 would turn each byte
        // into a character of its own.
        EXPECT_EQ(ft.premiumWord, QString::fromUtf8(p.word));
        EXPECT_EQ(ft.premiumColor, p.color);
        EXPECT_EQ(ft.role, QStringLiteral("期货"));
    }
    QVStockModel f;
    f.setPreClosePrice(QStringLiteral("1"));
    f.setPremiumOrDiscount(QStringLiteral("-1.234"));
    // The minus is dropped from the number because the word beside it already tells the direction.
    EXPECT_TRUE(relatedStockTexts(f, 1, 0, 1000).premiumValue.startsWith(QStringLiteral("1.23")));

    // The first number decides the role when it is 2 or 3. With 0 the second number picks the
    // market text, and 1 there has no text and gives an empty string.
    EXPECT_EQ(roleText(2, 0, 1000), QStringLiteral("结算指数"));
    EXPECT_EQ(roleText(3, 0, 0), QStringLiteral("供股权"));
    EXPECT_EQ(roleText(0, 2, 0), QStringLiteral("美股市场"));
    EXPECT_EQ(roleText(0, 1, 0), QString());
}

TEST(RelatedInfoRules, NameShrinksButNotBelowItsMinimum)
{
    // Fits: its own width at 12 points.
    NameFit fit = fitName(50, 100, 100, 300, false);
    EXPECT_EQ(fit.width, 100);
    EXPECT_EQ(fit.fontSize, 12);
    // Too wide by 60: shrinks to 140, still at 12 points.
    fit = fitName(50, 200, 100, 295, false);
    // The widths add up to 50 + 200 + 100 = 350, which is 55 over 295; the other 5 of the 60 is
    // room kept free. The name gives up the whole excess: 200 - 60 = 140.
    EXPECT_EQ(fit.width, 140);
    EXPECT_EQ(fit.fontSize, 12);
    // Room for less than 80: held at 80, the font drops to 11.
    fit = fitName(50, 200, 200, 300, false);
    // By the same sum the excess is 455 - 300 = 155, which would leave the name 45. The smaller
    // font comes with the minimum width, not with shrinking as such: the case before shrinks and
    // stays at 12.
    EXPECT_EQ(fit.width, kNameMinWidth);
    EXPECT_EQ(fit.fontSize, 11);
}

TEST(RelatedInfoRules, PremiumAndPriceLines)
{
    struct Case {
        const char* premium;
        const char* text;
        const QString& color;
    };
    // A plus is added to a positive premium but not to zero. An empty premium is coloured like
    // zero and leaves a bare "%", not "--".
    const Case cases[] = {
        {"0.00", "0.00%", kStop}, {"-3.21", "-3.21%", kFall}, {"4.5", "+4.5%", kRise}, {"", "%", kStop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.premium);
        const ColoredText t = premiumText(QString::fromLatin1(c.premium));
        EXPECT_EQ(t.text, QString::fromLatin1(c.text));
        EXPECT_EQ(t.color, c.color);
    }
    EXPECT_EQ(ahCounterpartLine(QStringLiteral("41.2"), QStringLiteral("0.5"), QStringLiteral("1.2")).text,
              QStringLiteral("41.2 +0.5 +1.2%"));
    EXPECT_EQ(ahCounterpartLine(QStringLiteral("41.2"), QStringLiteral("-0.5"), QStringLiteral("-1.2")).color, kFall);
    // Starting from the shown state, changing either the first argument to 0 or the last to true
    // is enough to hide the button.
    EXPECT_TRUE(ahRefreshButtonShown(1, 0, false));
    EXPECT_FALSE(ahRefreshButtonShown(1, 0, true));
    EXPECT_FALSE(ahRefreshButtonShown(0, 0, false));
}

TEST(RelatedInfoRules, WarrantRowsAndPhaseTags)
{
    struct Case {
        const char *last, *change, *ratio, *line;
        const QString& color;
    };
    // Each empty field becomes "--" separately and the percent sign is still added, hence "--%". A
    // minus is kept as it came, a plus is added to positive numbers, and zero gets no sign.
    const Case cases[] = {
        {"0.35", "0.02", "6.06", "0.35 +0.02 +6.06%", kRise},
        {"0.35", "-0.02", "-5.41", "0.35 -0.02 -5.41%", kFall},
        {"0.35", "0", "0", "0.35 0 0%", kStop},
        {"", "", "", "-- -- --%", kStop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ColoredText t = warrantPriceLine(QString::fromLatin1(c.last), QString::fromLatin1(c.change),
                                               QString::fromLatin1(c.ratio));
        EXPECT_EQ(t.text, QString::fromLatin1(c.line));
        EXPECT_EQ(t.color, c.color);
    }
    // -2 and -3 share one tag, and the positive phases tried here give an empty string, so no tag.
    EXPECT_EQ(warrantPhaseTag(-1), QStringLiteral("盘前"));
    EXPECT_EQ(warrantPhaseTag(-2), QStringLiteral("盘后"));
    EXPECT_EQ(warrantPhaseTag(-3), QStringLiteral("盘后"));
    EXPECT_EQ(warrantPhaseTag(1), QString());
    EXPECT_EQ(warrantPhaseTag(9), QString());
}

TEST(RelatedInfoRules, VcmLines)
{
    EXPECT_TRUE(vcmInForce(QStringLiteral("Y")));
    EXPECT_FALSE(vcmInForce(QStringLiteral("N")));
    EXPECT_FALSE(vcmInForce(QString()));
    auto lines = vcmLines(QStringLiteral("10:15:00"), QStringLiteral("95.00"), QStringLiteral("105.00"));
    EXPECT_EQ(lines[0], QStringLiteral("冷静期 10:15:00 结束"));
    EXPECT_EQ(lines[1], QStringLiteral("价格范围 95.00 - 105.00"));
    // Each missing value is replaced separately, so the range keeps its own dash between two
    // placeholders.
    lines = vcmLines(QString(), QString(), QString());
    EXPECT_EQ(lines[0], QStringLiteral("冷静期 -- 结束"));
    EXPECT_EQ(lines[1], QStringLiteral("价格范围 -- - --"));
}
