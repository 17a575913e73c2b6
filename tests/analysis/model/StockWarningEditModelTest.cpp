// The alert editor's decisions without its widgets: the kind menu per security, the value check
// and its hints, the decimals cut while typing, the Save state, the extra-session boxes and the
// record that Save hands over.
#include "analysis/model/alerts/QVStockWarningEditModel.h"

#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<QVStockModel> snapshot(const char* code, const char* dataType, const char* last = "10",
                                       const char* preClose = "10")
{
    auto s = std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(QString::fromUtf8(code), QStringLiteral("name"), QString::fromUtf8(dataType)));
    s->setLastPrice(QString::fromUtf8(last));
    s->setPreClosePrice(QString::fromUtf8(preClose));
    return s;
}

class StockWarningEditModelTest : public ::testing::Test {
protected:
    QVStockWarningEditModel editor;

    void SetUp() override { UserModel::currentUser().whiteList().supportStockWarningAskBid = true; }

    void open(std::shared_ptr<QVStockModel> stock, int kind)
    {
        editor.setOverNightOverride(false);
        editor.setStockEntity(std::move(stock));
        editor.resetContainUI();
        editor.chooseKind(kind);
        ASSERT_EQ(editor.currentKind(), kind);
    }
};

TEST_F(StockWarningEditModelTest, KindMenuSkipsEmptyGroupsAndStartsOnTheFirstKind)
{
    open(snapshot("00700.HK", "10000"), 1);
    ASSERT_EQ(editor.menuGroups().size(), 3);
    EXPECT_EQ(editor.menuGroups()[1].key, u"盘口提醒");
    EXPECT_EQ(editor.placeOfKind(5), (QVStockWarningEditModel::Place{2, 0}));

    // An HK index without the bid/ask feature: the order-book group is empty and not shown, so
    // the event group would be the second section (an index has none either).
    UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    editor.setStockEntity(snapshot("HSI.HK", "10006"));
    editor.resetContainUI();
    ASSERT_EQ(editor.menuGroups().size(), 1);
    EXPECT_EQ(editor.currentKind(), 1);
    EXPECT_FALSE(editor.placeOfKind(9));
    editor.chooseKind(9);
    EXPECT_EQ(editor.currentKind(), 1) << "a kind not offered is not chosen";
}

TEST_F(StockWarningEditModelTest, ValueChecksHintsAndSaveState)
{
    struct Case {
        const char* what;
        const char* code;
        const char* dataType;
        int kind;
        const char* typed;
        const char* stored;
        const char* hint;
        bool error;
    };
    const Case cases[] = {
        {"rise below the price", "00700.HK", "10000", 1, "9", "9", "较当前价涨-10.00%", false},
        {"fall above the price", "00700.HK", "10000", 2, "11", "11", "较当前价跌-10.00%", false},
        {"price zero", "00700.HK", "10000", 1, "0", "", "输入值必须大于0", true},
        {"daily rise", "00700.HK", "10000", 3, "5", "5", "股价大于10.500", false},
        {"daily fall with unit", "00700.HK", "10000", 4, "5", "5", "股价小于9.500港币", false},
        {"daily rise of zero", "00700.HK", "10000", 3, "0", "", "输入值需要大于0", true},
        {"leading point", "00700.HK", "10000", 3, ".5", "", "输入值必须大于0", true},
        {"trailing point", "00700.HK", "10000", 3, "5.", "", "输入值必须大于0", true},
        {"letters", "00700.HK", "10000", 6, "abc", "", "输入值必须大于0", true},
        {"volume accepts zero", "00700.HK", "10000", 9, "0", "0", "", false},
        {"turnover rate", "00700.HK", "10000", 8, "1.5", "1.5", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(snapshot(c.code, c.dataType), c.kind);
        editor.textDidChange(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor.remindModel().remindvalue(), c.stored);
        EXPECT_EQ(editor.hint(), QString::fromUtf8(c.hint));
        EXPECT_EQ(editor.hintIsError(), c.error);
        EXPECT_EQ(editor.hintColor(), c.error ? QStringLiteral("E6162D") : QStringLiteral("#181818"));
        EXPECT_EQ(editor.saveEnabled(), c.stored[0] != '\0');
    }

    // Clearing the field empties the hint and disables Save.
    open(snapshot("00700.HK", "10000"), 1);
    editor.textDidChange(QStringLiteral("12"));
    ASSERT_TRUE(editor.saveEnabled());
    editor.textDidChange(QString());
    EXPECT_TRUE(editor.hint().isEmpty());
    EXPECT_FALSE(editor.saveEnabled());
}

TEST_F(StockWarningEditModelTest, NoPriceYetKeepsSaveOffUntilOneArrives)
{
    open(snapshot("00700.HK", "10000", "0"), 1);
    editor.textDidChange(QStringLiteral("12"));
    EXPECT_FALSE(editor.saveEnabled());
    EXPECT_TRUE(editor.hint().isEmpty());
    editor.setStockEntity(snapshot("00700.HK", "10000", "10"));
    EXPECT_TRUE(editor.saveEnabled()) << "a later snapshot checks the typed value again";
    EXPECT_EQ(editor.hint(), u"较当前价涨20.00%");
}

TEST_F(StockWarningEditModelTest, TypingCutsDecimalsByKindAndMarket)
{
    struct Case {
        const char* code;
        const char* dataType;
        int kind;
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"00700.HK", "10000", 1, "12.3456", "12.345", "12.345"},
        {"AAPL", "20000", 1, "12.3456", "12.34", "12.34"},
        {"00700.HK", "10000", 3, "1.234", "1.23", "1.23"},
        {"AAPL", "20000", 9, "1.5", "1.5", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(snapshot(c.code, c.dataType), c.kind);
        EXPECT_EQ(editor.textDidChange(QString::fromUtf8(c.shown)), QString::fromUtf8(c.shown));
        EXPECT_EQ(editor.textDidChange(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown));
        EXPECT_EQ(editor.remindModel().remindvalue(), c.stored);
    }
    // Trading days are whole: the field keeps 5.5, the value is 5.
    open(snapshot("AAPL250117C00150000", "20010"), 1013);
    EXPECT_EQ(editor.textDidChange(QStringLiteral("5.5")), u"5.5");
    EXPECT_EQ(editor.remindModel().remindvalue(), "5");
}

TEST_F(StockWarningEditModelTest, AnnouncementKindAndFrequency)
{
    open(snapshot("00700.HK", "10000"), 1);
    editor.chooseFrequency(1);
    EXPECT_EQ(editor.remindModel().remindfreq(), 2);
    editor.chooseKind(5);
    EXPECT_EQ(editor.frequencyPosition(), 0) << "a kind change resets the frequency";
    EXPECT_EQ(editor.remindModel().remindfreq(), 1);
    EXPECT_FALSE(editor.valueFieldEnabled());
    EXPECT_FALSE(editor.frequencyMenuEnabled());
    EXPECT_TRUE(editor.saveEnabled());
    const StockRemindVo& saved = editor.save();
    EXPECT_EQ(saved.remindtype(), 5);
    EXPECT_EQ(saved.remindvalue(), "");
    EXPECT_EQ(saved.status(), 1);
}

TEST_F(StockWarningEditModelTest, OpeningARecord)
{
    open(snapshot("00700.HK", "10000"), 1);
    StockRemindVo r;
    r.set_id("1001");
    r.set_remindtype(15); // amount (kind 10)
    r.set_remindvalue("500");
    r.set_remindfreq(0);
    r.set_remindperiodflag(1);
    r.set_status(0);
    editor.setRemindModel(&r);
    EXPECT_EQ(editor.currentKind(), 10);
    EXPECT_EQ(editor.fieldText(), u"500");
    EXPECT_EQ(editor.frequencyPosition(), 0) << "an unreadable frequency opens as the first entry";
    EXPECT_FALSE(editor.sessionBoxOn()) << "the box is disabled for amounts and so off";
    const StockRemindVo& saved = editor.save();
    EXPECT_EQ(saved.id(), "1001");
    EXPECT_EQ(saved.remindtype(), 15);
    EXPECT_EQ(saved.remindfreq(), 1);
    EXPECT_EQ(saved.status(), 1) << "saving switches the alert on";
    EXPECT_EQ(saved.remindperiodflag(), 0);

    // An alert of a kind the security is not offered keeps its own kind: Save never turns it into
    // the menu's kind with the old value.
    UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    editor.resetContainUI(); // the bid-and-ask kinds withdrawn
    editor.chooseKind(3);
    r.set_remindtype(14); // a volume alert set while the feature was there
    r.set_remindvalue("500");
    editor.setRemindModel(&r);
    EXPECT_EQ(editor.currentKind(), 9);
    EXPECT_FALSE(editor.currentPlace());
    EXPECT_EQ(editor.unit(), u"万股");
    EXPECT_TRUE(editor.saveEnabled());
    EXPECT_EQ(editor.save().remindtype(), 14);
    EXPECT_EQ(editor.save().remindvalue(), "500");
    // Choosing a kind in the menu leaves it.
    editor.chooseKind(3);
    EXPECT_EQ(editor.save().remindtype(), 3);
    EXPECT_EQ(editor.save().remindvalue(), "");

    // nullptr opens a new alert.
    editor.setRemindModel(nullptr);
    EXPECT_EQ(editor.remindModel().id(), "");
    EXPECT_EQ(editor.remindModel().remindfreq(), 1);
}

TEST_F(StockWarningEditModelTest, ExtraSessionBoxes)
{
    // An A-share: the auction box shows for kind 1, hides for the five-minute kinds, and is
    // shown but disabled and off for volumes.
    open(snapshot("600519.SH", "30000"), 1);
    EXPECT_TRUE(editor.supportBidding());
    EXPECT_TRUE(editor.sessionBoxVisible());
    EXPECT_TRUE(editor.sessionBoxEnabled());
    EXPECT_EQ(editor.sessionBoxTitle(), u" 竞价时段提醒");
    editor.toggleSessionBox();
    EXPECT_EQ(editor.save().remindperiodflag(), 1);
    editor.chooseKind(6);
    EXPECT_FALSE(editor.sessionBoxVisible());
    EXPECT_EQ(editor.save().remindperiodflag(), 0) << "a hidden box never sets the flag";
    editor.chooseKind(9);
    EXPECT_TRUE(editor.sessionBoxVisible());
    EXPECT_FALSE(editor.sessionBoxEnabled());
    editor.toggleSessionBox();
    EXPECT_FALSE(editor.sessionBoxOn()) << "a disabled box does not toggle";

    // Without the feature the session box is hidden.
    UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    EXPECT_FALSE(editor.sessionBoxVisible());

    // A US share trading overnight: the announcement kind disables and clears both boxes.
    UserModel::currentUser().whiteList().supportStockWarningAskBid = true;
    editor.setOverNightOverride(true);
    editor.setStockEntity(snapshot("AAPL", "20000"));
    editor.resetContainUI();
    EXPECT_EQ(editor.sessionBoxTitle(), u" 盘前、盘后时段提醒");
    EXPECT_EQ(editor.overnightTopGap(), 70);
    editor.toggleSessionBox();
    editor.toggleOvernightBox();
    ASSERT_TRUE(editor.sessionBoxOn() && editor.overnightBoxOn());
    editor.chooseKind(5);
    EXPECT_FALSE(editor.sessionBoxEnabled() || editor.overnightBoxEnabled());
    const StockRemindVo& saved = editor.save();
    EXPECT_EQ(saved.remindperiodflag(), 0);
    EXPECT_EQ(saved.nighttradeflag(), 0);

    // Overnight alone: the overnight box moves up.
    UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    EXPECT_EQ(editor.overnightTopGap(), 16);
}

} // namespace
