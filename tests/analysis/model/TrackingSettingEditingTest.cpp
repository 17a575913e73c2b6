// The condition settings rules without widgets: what typed thresholds become while typing and
// at the end of editing, and the check boxes of sections and conditions.
#include "analysis/model/tracking/QVTrackingSettingEditing.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<QVTrackingConditionModel> threshold(const char* subCode)
{
    auto m = std::make_shared<QVTrackingConditionModel>();
    m->setSubCode(QString::fromLatin1(subCode));
    return m;
}

// The first sub-code with a maximum bound and one with a minimum bound above 0.
std::shared_ptr<QVTrackingConditionModel> bounded(bool maximum)
{
    for (const char* code : {"11", "31", "51", "52", "61", "81", "91", "92", "93", "111", "112", "131", "132"}) {
        auto m = threshold(code);
        if (m->isMaxAbs == maximum && m->extremumAbsStr && m->extremumAbsStr->toDouble() > 0)
            return m;
    }
    return nullptr;
}

} // namespace

TEST(TrackingSettingEditing, TypingTable)
{
    // Sub-code 11: at least 10.
    struct Case {
        const char* typed;
        const char* shown;
        bool stored;
    } cases[] = {
        {"5", "5", false},            // below the bound: shown, not stored
        {"12", "12", true},           // within: stored at this keystroke
        {"123456789", "12345678", false}, // nine digits keep eight
        {"1234567.89", "1234567.8", false}, // with a point, nine characters
        {"12.5.", "12.5", false},     // a second point is removed
        {"1a5", "15", true},          // a letter is filtered out
        {"", "", false},              // empty counts as 0: below 10
    };
    for (const Case& c : cases) {
        auto m = threshold("11");
        m->valueStr = QStringLiteral("50");
        const auto r = QVTrackingSettingEditing::textDidChange(*m, QString::fromUtf8(c.typed));
        EXPECT_EQ(r.fieldText, QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(r.stored, c.stored) << c.typed;
        EXPECT_EQ(*m->valueStr, c.stored ? QString::fromUtf8(c.shown) : u"50"_qs) << c.typed;
    }
}

TEST(TrackingSettingEditing, EndOfEditingClampsToTheBound)
{
    auto minimum = threshold("11");
    EXPECT_EQ(QVTrackingSettingEditing::textDidEndEditing(*minimum, QStringLiteral("3")), u"10");
    EXPECT_EQ(*minimum->valueStr, u"10");
    EXPECT_EQ(QVTrackingSettingEditing::textDidEndEditing(*minimum, QStringLiteral("25")), u"25");
    EXPECT_EQ(QVTrackingSettingEditing::textDidEndEditing(*minimum, QStringLiteral("")), u"10");
    // A pasted text not yet filtered reads its leading number.
    EXPECT_EQ(QVTrackingSettingEditing::textDidEndEditing(*minimum, QStringLiteral("12abc345678")), u"12abc345678");

    auto maximum = bounded(true);
    ASSERT_TRUE(maximum) << "the catalogue has a maximum-bounded threshold";
    const QString bound = *maximum->extremumAbsStr;
    const auto above = QVTrackingSettingEditing::textDidChange(*maximum, QString::number(bound.toDouble() + 1));
    EXPECT_FALSE(above.stored) << "above the maximum: not stored while typing";
    EXPECT_EQ(QVTrackingSettingEditing::textDidEndEditing(*maximum, above.fieldText), bound);
    // Clearing a maximum-bounded field stores the empty text at once and keeps it.
    EXPECT_TRUE(QVTrackingSettingEditing::textDidChange(*maximum, QString()).stored);
    EXPECT_EQ(*maximum->valueStr, QString());
    EXPECT_EQ(QVTrackingSettingEditing::textDidEndEditing(*maximum, QString()), QString());
}

TEST(TrackingSettingEditing, RowTexts)
{
    auto signedRow = threshold("31");
    ASSERT_TRUE(signedRow->needShowSymbol);
    EXPECT_TRUE(QVTrackingSettingEditing::leftTitleOf(*signedRow).endsWith(signedRow->isMinus ? u" -" : u" +"));
    EXPECT_EQ(QVTrackingSettingEditing::fieldTextOf(*signedRow), *signedRow->extremumAbsStr) << "no value: the bound";
    signedRow->valueStr = QStringLiteral("3.5");
    EXPECT_EQ(QVTrackingSettingEditing::fieldTextOf(*signedRow), u"3.5");
    auto plain = threshold("11");
    EXPECT_EQ(QVTrackingSettingEditing::leftTitleOf(*plain), plain->leftTitle);
    for (const char* code : {"50", "60", "70"})
        EXPECT_TRUE(QVTrackingSettingEditing::isFixedComparison(*threshold(code))) << code;
    EXPECT_FALSE(QVTrackingSettingEditing::isFixedComparison(*plain));
}

TEST(TrackingSettingEditing, SectionAndConditionBoxes)
{
    QVSmarMaketTrackingSettings settings;
    settings.setupSettingData(QVariant());
    const QVTrackingSections sections = settings.locSettingConfigs();
    ASSERT_EQ(sections.size(), 2);
    auto& volume = *sections.at(0);
    ASSERT_TRUE(volume.isSelectAll);
    EXPECT_EQ(QVTrackingSettingEditing::headerBox(volume), QVTrackingSettingEditing::Box::Ticked);

    // A header click on a full section deselects everything; the box shows mixed, never empty.
    QVTrackingSettingEditing::clickHeader(volume);
    EXPECT_FALSE(volume.isSelectAll);
    for (const auto& c : volume.sectionArray)
        EXPECT_FALSE(c->isSelect);
    EXPECT_EQ(QVTrackingSettingEditing::headerBox(volume), QVTrackingSettingEditing::Box::Mixed);
    QVTrackingSettingEditing::clickHeader(volume);
    for (const auto& c : volume.sectionArray)
        EXPECT_TRUE(c->isSelect);

    // One condition off makes the header mixed; on again by hand makes it ticked.
    auto& price = *sections.at(1);
    QVTrackingSettingEditing::clickCondition(sections, *price.sectionArray.at(3));
    EXPECT_FALSE(price.isSelectAll);
    EXPECT_TRUE(volume.isSelectAll) << "the other section is untouched";
    QVTrackingSettingEditing::clickCondition(sections, *price.sectionArray.at(3));
    EXPECT_TRUE(price.isSelectAll);

    // Identity, not equality, finds the section.
    QVTrackingModel copy = *price.sectionArray.at(0);
    EXPECT_EQ(QVTrackingSettingEditing::searchSectionModelWithModel(sections, &copy), nullptr);
    EXPECT_EQ(QVTrackingSettingEditing::searchSectionModelWithModel(sections, price.sectionArray.at(0).get()),
              sections.at(1));
}
