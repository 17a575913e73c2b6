// The condition model: its factories' defaults, the changed state by kind, copies, and the
// technical tab's working list.
#include "models/strategy/QVStrategyConditionModel.h"

#include <gtest/gtest.h>

TEST(StrategyConditionModel, FactoriesFillTheirDefaults)
{
    // The id forms never leave a null name or tip, and read the digits text (empty: 3).
    const auto nil = QVStrategyConditionModel::modelWithID(QStringLiteral("PE"), 3, QString(), QString(), false, QString());
    EXPECT_FALSE(nil->name().isNull());
    EXPECT_FALSE(nil->tipText().isNull());
    EXPECT_EQ(nil->decimalDigits(), 3);
    EXPECT_EQ(nil->cellHeight(), 30.0);
    EXPECT_TRUE(nil->checked());
    EXPECT_EQ(QVStrategyConditionModel::modelWithID(QStringLiteral("upnday"), 3, QStringLiteral("x"), QString(), false,
                                                    QStringLiteral("0"))->decimalDigits(), 0);
    // The digits text reads by its leading integer, as every number text of the terminal does.
    const std::pair<const char*, qint64> digits[] = {{"2", 2}, {" 4", 4}, {"2.5", 2}, {"1x", 1}, {"abc", 0}};
    for (const auto& [text, expected] : digits)
        EXPECT_EQ(QVStrategyConditionModel::modelWithID(QStringLiteral("PE"), 3, QString(), QString(), false,
                                                        QString::fromLatin1(text))->decimalDigits(), expected)
            << text;
    const auto items = QVStrategyConditionModel::modelWithID(QStringLiteral("ma"), 0, QString(), QString(), {});
    EXPECT_TRUE(items->name().isEmpty() && !items->name().isNull());

    // The name form: kind 0, no row height, three decimals, checked.
    const auto named = QVStrategyConditionModel::modelWithName(QStringLiteral("最新价"), false, QStringLiteral("lastPrice"),
                                                               QString(), QStringLiteral(""));
    EXPECT_EQ(named->conditionType(), 0u);
    EXPECT_EQ(named->cellHeight(), 0.0);
    EXPECT_EQ(named->decimalDigits(), 3);
    EXPECT_TRUE(named->checked());
    EXPECT_EQ(named->conditionId(), u"lastPrice");
}

TEST(StrategyConditionModel, ChangedFollowsBoundsForRangesAndTheFlagOtherwise)
{
    struct Case {
        uint type;
        bool flag;
        QString min, max;
        bool selected;
        bool changed;
    } cases[] = {
        {3, true, {}, {}, false, false},                 // a range without bounds, whatever the flag
        {3, false, {}, QStringLiteral("5"), false, true}, // one bound is enough
        {4, false, QStringLiteral("2024/03/15"), {}, false, true},
        {0, false, {}, {}, true, false},                 // a choice made but the flag cleared
        {0, true, {}, {}, true, true},
        {2, true, QStringLiteral("1"), {}, false, true}, // bounds do not matter to choices
    };
    for (const Case& c : cases) {
        QVStrategyConditionModel m(QStringLiteral("k"), c.type, QStringLiteral("n"), QString(), {});
        m.setHasChanged(c.flag);
        m.setMinStr(c.min);
        m.setMaxStr(c.max);
        if (c.selected)
            m.setSelectArr({QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("a"), QStringLiteral("1"))});
        EXPECT_EQ(m.hasChanged(), c.changed) << "type " << c.type << " flag " << c.flag;
    }
}

TEST(StrategyConditionModel, CopyKeepsTheConditionButNotTheCycleOrFlag)
{
    auto m = QVStrategyConditionModel::modelWithID(QStringLiteral("boll"), 1, QStringLiteral("BOLL"), QString(), {});
    m->setSelectArr({QVDropDownMenuItem::dropDownItemWithTitle(QStringLiteral("MA20"), QStringLiteral("20"))});
    m->setTempStr(QStringLiteral("3"));
    m->setHasChanged(true);
    m->setUnitString(QStringLiteral("10000"));
    const auto c = m->copy();
    EXPECT_TRUE(c->tempStr().isNull());
    EXPECT_EQ(c->cellHeight(), 0.0);
    EXPECT_FALSE(c->hasChanged());
    EXPECT_EQ(c->conditionId(), u"boll");
    EXPECT_EQ(c->unitString(), u"10000");
    // The selection is the source's own list, not a duplicate.
    EXPECT_EQ(c->selectArr().constData(), m->selectArr().constData());
}

TEST(StrategyConditionModel, TabWorkingListIsOneListFromTheStart)
{
    auto tab = QVStockPickerTechniqueTabModel::tabModelWithTitle(QStringLiteral("周K"), QStringLiteral("3"));
    EXPECT_TRUE(tab->changedModels().isEmpty());
    EXPECT_TRUE(tab->menuModels().isEmpty());
    tab->changedModels().append(QVStrategyConditionModel::modelWithID(QStringLiteral("ma"), 0, {}, {}, {}));
    EXPECT_EQ(tab->changedModels().size(), 1);
    EXPECT_EQ(tab->tabId(), u"3");
}
