// The grid order summary (unset holdings, "%" steps, "(允许暗盘)" by the white list, the title
// width), the one-time notice ("知道了" once per account) and the attached legs' details window
// (both legs, fall only, leg 2 only, price type 3, volume 0, an option's "张", no record, US
// "允许"), in both skins.
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "trade/condorder/QVGridOrderInfoVC.h"
#include "trade/orders/actions/QVStopProLossAddOrderWC.h"
#include "ui/common/ThemeLookup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Decodes a UTF-8 literal, so the Chinese expectations compare with the QString texts the widgets
// return. An empty literal gives an empty string, which compares equal to a label without text.
QString gi(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds a grid order with fixed prices: range 280 to 320, base 300, 5 up and 3 down. What varies
// is the step type ("1" shows the steps with "%", "2" without), the entrust flag and the holding
// limits, where an empty string counts as not set. The maximum comes before the minimum in the
// parameters.
CondOrder gridRecord(const char* stepType, const char* flag, const char* amountMax, const char* amountMin)
{
    CondOrder c;
    c.set_entrustflag(flag);
    GridCondOrderFeatures* g = c.mutable_gridcondorderfeatures();
    g->set_gridminlimit("280");
    g->set_gridmaxlimit("320");
    g->set_baseprice("300");
    g->set_steptype(stepType);
    g->set_upstep("5");
    g->set_downstep("3");
    g->set_amountmax(amountMax);
    g->set_amountmin(amountMin);
    g->set_multientrust("1");
    return c;
}

// Builds an attached-legs record; an empty type and value leave that leg out. Leg 1's price is set
// to 12.6 and leg 2's price type to 3 even when the leg itself is absent, so a window that took
// the price from the wrong leg would show the wrong text.
CondOrder legs(const char* t1, const char* v1, const char* t2, const char* v2, int volume, const char* exchange = "K")
{
    CondOrder c;
    c.set_exchangetype(exchange);
    c.set_cond1type(t1);
    c.set_cond1value(v1);
    c.set_condprice("12.6");
    c.set_condpricetype(1);
    c.set_cond2type(t2);
    c.set_cond2value(v2);
    c.set_cond2pricetype(3);
    c.set_volume(volume);
    return c;
}

} // namespace

TEST(GridOrderInfo, SummaryRows)
{
    using Rows = QList<QPair<QString, QString>>;
    // Step type "2" gives plain figures. The flag is "2" here too, but the white list argument is
    // false, so the buy row carries no dark-trading suffix. The list runs from the bottom row of
    // the view to the top one.
    const Rows spread = QVGridOrderInfoVC::summaryRows(gridRecord("2", "2", "", ""), false);
    EXPECT_EQ(spread, (Rows{{gi("倍数委托"), gi("是")},
                            {gi("最小持仓"), gi("未设置")},
                            {gi("最大持仓"), gi("未设置")},
                            {gi("下跌超过"), gi("3 触发买入")},
                            {gi("上涨超过"), gi("5 触发卖出")},
                            {gi("基准价"), gi("300")},
                            {gi("价格区间"), gi("[280,320]内")}}));
    // Row 1 is the minimum holding, so it must show 100 and not the 1000 passed just before it.
    // With the white list on and flag "2" the suffix goes on the buy row; the sell row stays
    // without it.
    const Rows pct = QVGridOrderInfoVC::summaryRows(gridRecord("1", "2", "1000", "100"), true);
    EXPECT_EQ(pct.at(3).second, gi("3% 触发买入(允许暗盘)"));
    EXPECT_EQ(pct.at(4).second, gi("5% 触发卖出"));
    EXPECT_EQ(pct.at(1).second, gi("100"));
    // The white list alone is not enough: with flag "0" the suffix stays away.
    EXPECT_EQ(QVGridOrderInfoVC::summaryRows(gridRecord("1", "0", "", ""), true).at(3).second, gi("3% 触发买入"));
}

TEST(GridOrderInfo, SummaryViewAndTheNoticeInBothSkins)
{
    // The notice's acknowledgement is read back through the preference manager, so the test fixes
    // the account it belongs to. The reset at the end of the test removes it again.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVGridOrderInfoVC info;
    info.resize(250, 140);
    info.setWhiteListAllowsDark(true);
    info.setCondOrderModel(gridRecord("1", "2", "", ""));
    // Seven summary rows with a title and a value label each make 14. Even indexes hold titles and
    // odd ones values, so 0 and 1 are the first row and 12 is the title of the seventh, the price
    // range.
    ASSERT_EQ(info.txtArray().size(), 14);
    // A second record replaces the labels.
    info.setCondOrderModel(gridRecord("2", "0", "500", ""));
    // Labels left over from the first record would make this 28.
    ASSERT_EQ(info.txtArray().size(), 14);
    info.show();
    // The range is the top row, multiple entrust the bottom one; values 5 points after 60.
    EXPECT_LT(info.txtArray().at(12)->y(), info.txtArray().at(0)->y());
    // The value column starts after the left margin of 8, the title column and a gap of 5. Taking
    // the middle part from titleWidth() keeps the check tied to the width the view really uses.
    EXPECT_EQ(info.txtArray().at(1)->x(), 8 + info.titleWidth() + 5);
    const QImage summary = qvtest::saveShot(info, QStringLiteral("grid_summary.png"));
    EXPECT_TRUE(qvtest::colorAt(summary, QPoint(245, 2), QColor(0xf7, 0xf7, 0xf8)));

    // One window serves both skins, so the second pass also checks that an existing notice takes
    // on the new skin.
    QVGridPopWC pop;
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        ASSERT_TRUE(pop.showNoticeAt(QRect(400, 300, 80, 20), QRect(0, 0, 1920, 1080)));
        // The anchor's left edge 400 less 115 gives x = 285; its bottom edge at 300 + 20 plus a
        // gap of 10 gives y = 330.
        EXPECT_EQ(pop.pos(), QPoint(285, 330));
        EXPECT_EQ(pop.infoVC()->ensureBtn()->text(), gi("知道了"));
        EXPECT_FALSE(pop.showNoticeAt(QRect(400, 300, 80, 20), QRect(0, 0, 1920, 1080))) << "up already";
        const QImage shot = qvtest::saveShot(pop, QStringLiteral("grid_notice_%1.png").arg(id));
        const QRect button = pop.infoVC()->ensureBtn()->geometry();
        // The skin's accent orange (a shade of it), under which the white title reads (3:1 at
        // least) in both skins.
        const QColor accent = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_sysMaintain"));
        // Sampled 3 pixels inside the left edge at mid height, which is button ground rather than
        // title text.
        const QColor fill = shot.pixelColor(button.left() + 3, button.center().y());
        // Hue leaves lightness out, so a darker shade of the accent passes while another colour
        // fails.
        EXPECT_NEAR(fill.hslHue(), accent.hslHue(), 3) << id << " " << fill.name().toStdString();
        if (id == QVSkinThemeManager::kWhiteSkinID)
            EXPECT_TRUE(qvtest::hasColor(shot, button, accent, 10));
        EXPECT_GE(qvtest::contrastRatio(Qt::white, fill), 3.0) << id << " " << fill.name().toStdString();
        EXPECT_GE(qvtest::inkContrast(shot, button), 3.0) << id;
        // The notice's ground is the skin's pop-over colour, its text the skin's main colour.
        const QColor ground = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_pop_bg"));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 20), ground, 10)) << id << " " << shot.pixelColor(200, 20).name().toStdString();
        if (id == QVSkinThemeManager::kDarkSkinID)
            EXPECT_LT(qGray(shot.pixel(200, 20)), 100) << "dark in the dark skin";
        // value(0) yields a null pointer for an empty list, so a notice without labels fails the
        // next assertion instead of reading past the list.
        const QLabel* title = pop.infoVC()->findChildren<QLabel*>().value(0);
        ASSERT_NE(title, nullptr);
        EXPECT_GE(qvtest::inkContrast(shot, title->geometry()), 3.0) << id;
        // Closed some other way: the notice comes back.
        pop.close();
    }
    {
        // A dialog waiting for an answer where the notice would go (a reminder that opened by
        // itself a moment before): the notice waits, so the dialog's buttons stay in reach. A
        // dialog elsewhere on the screen, or a plain window over the place, does not hold it back.
        QWidget reminder(nullptr, Qt::Window | Qt::Dialog);
        // The notice would start at (285, 330), and the reminder covers x 350 to 650 and y 360 to
        // 560, so the two meet. The second dialog starts at x 1200, well clear of it.
        reminder.setGeometry(350, 360, 300, 200);
        reminder.show();
        QWidget other(nullptr, Qt::Window | Qt::Dialog);
        other.setGeometry(1200, 600, 300, 200);
        other.show();
        // A window without the dialog type, lying right over the notice's place. It and the far
        // dialog stay open when the reminder is hidden, so the successful call below shows that
        // neither of them blocks the notice.
        QWidget plain(nullptr, Qt::Window);
        plain.setGeometry(300, 300, 400, 300);
        plain.show();
        EXPECT_FALSE(pop.showNoticeAt(QRect(400, 300, 80, 20), QRect(0, 0, 1920, 1080))) << "over the reminder";
        EXPECT_FALSE(pop.isVisible());
        reminder.hide();
        ASSERT_TRUE(pop.showNoticeAt(QRect(400, 300, 80, 20), QRect(0, 0, 1920, 1080))) << "once the reminder went";
        pop.close();
    }
    // Unmoved, the notice would start at 1900 - 115 = 1785, with 135 points left before the
    // screen's edge at 1920. It is moved a further 250 to the left, to 1535.
    ASSERT_TRUE(pop.showNoticeAt(QRect(1900, 300, 80, 20), QRect(0, 0, 1920, 1080)));
    EXPECT_EQ(pop.pos().x(), 1900 - 115 - 250) << "moved left at the screen's edge";
    // The button's path hides the notice and stores the acknowledgement. The plain close() used
    // above stores nothing, which is why the notice could come back until now.
    pop.infoVC()->btnClickAction();
    EXPECT_FALSE(pop.isVisible());
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVGridPopWC::kPreferenceKey).toBool());
    EXPECT_FALSE(pop.showNoticeAt(QRect(400, 300, 80, 20), QRect(0, 0, 1920, 1080))) << "once per account";
    // The skin and the preferences are shared by the whole process, so both are put back for the
    // tests that follow.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVPreferenceManager::resetForTesting();
}

TEST(AttachedLegsDetails, WhatEachRecordShows)
{
    // One record and the texts expected for it. The first three texts are the title, trigger value
    // and price in the window's first block; secondShown says whether the second block appears and
    // remove whether the remove button is offered.
    struct Case {
        const char* what;
        std::optional<CondOrder> record;
        bool option;
        const char *info1, *cond1, *pri1;
        bool secondShown;
        const char *numInfo, *num;
        bool remove;
    };
    // A lone leg 2 moves up into the first block, with its own price type 3 shown as the bid 1
    // name. Volume 0 replaces the quantity title, empties the number and takes the remove button
    // away. An option's 5 becomes "5张".
    const Case cases[] = {
        {"both legs", legs("1", "12.5", "2", "9.5", 300), false, "上涨触发价", "12.5", "12.6", true, "数量", "300", true},
        {"fall only as leg 1", legs("2", "9.5", "", "", 300), false, "下跌触发价", "9.5", "12.6", false, "数量", "300", true},
        {"leg 2 only", legs("", "", "2", "9.5", 300), false, "下跌触发价", "9.5", "买一价", false, "数量", "300", true},
        {"all submitted", legs("1", "12.5", "2", "9.5", 0), false, "上涨触发价", "12.5", "12.6", true, "已全部提交", "", false},
        {"an option", legs("1", "1.5", "", "", 5), true, "上涨触发价", "1.5", "12.6", false, "数量", "5张", true},
    };
    // The same window goes through every case, so each fill must also undo the last one: the
    // second block has to disappear after "both legs", and the remove button has to return after
    // "all submitted".
    QVStopProLossAddOrderWC w;
    for (const Case& c : cases) {
        w.setIsOption(c.option);
        w.setStockItem(QVStockItem(QStringLiteral("00700.HK"), gi("N"), QString()));
        w.setStockCondModel(c.record);
        EXPECT_EQ(w.profitInfo()->text(), gi(c.info1)) << c.what;
        EXPECT_EQ(w.profitLabel()->text(), gi(c.cond1)) << c.what;
        EXPECT_EQ(w.profitPriTxt()->text(), gi(c.pri1)) << c.what;
        // The window is not shown yet, so isVisible() would be false for each child. isVisibleTo()
        // asks whether the label would show once the window does.
        EXPECT_EQ(w.lossInfo()->isVisibleTo(&w), c.secondShown) << c.what;
        EXPECT_EQ(w.dealNumInfo()->text(), gi(c.numInfo)) << c.what;
        EXPECT_EQ(w.numTxt()->text(), gi(c.num)) << c.what;
        EXPECT_EQ(w.removeButton()->isVisibleTo(&w), c.remove) << c.what;
        // A stock shows its code without the market suffix and then its name; an option shows its
        // name alone.
        EXPECT_EQ(w.stockLabel()->text(), c.option ? gi("N") : gi("00700 N")) << c.what << " (the displayed code)";
        EXPECT_EQ(w.condTitTopMargin(), 5) << c.what;
    }
    // Price type 3 maps to the bid 1 name, and a type the window does not know, such as 9, to an
    // empty text.
    EXPECT_EQ(QVStopProLossAddOrderWC::condType(gi("1"), 3), gi("买一价"));
    EXPECT_EQ(QVStopProLossAddOrderWC::condType(gi("1"), 9), gi(""));
    // No record: the one line alone.
    w.setStockCondModel(std::nullopt);
    // The message takes the place of the quantity title, so this label must stay visible while the
    // others go.
    EXPECT_EQ(w.dealNumInfo()->text(), gi("无止盈止损条件"));
    EXPECT_TRUE(w.dealNumInfo()->isVisibleTo(&w));
    EXPECT_FALSE(w.profitInfo()->isVisibleTo(&w));
    EXPECT_FALSE(w.numTxt()->isVisibleTo(&w));
    // US: the pre/post-market row and the larger top margin.
    for (auto [flag, text] : {std::pair{"4", "允许"}, std::pair{"0", "不允许"}}) {
        // Exchange "P" brings up the extra row, and the flag picks its text: "4" allowed, "0" not
        // allowed. The record of the last pass stays in the window for the renders and the removal
        // below.
        CondOrder us = legs("1", "190", "2", "180", 10, "P");
        us.set_entrustflag(flag);
        w.setStockCondModel(us);
        EXPECT_TRUE(w.afbfTit()->isVisibleTo(&w));
        EXPECT_EQ(w.afbfTit()->text(), gi("盘前盘后"));
        EXPECT_EQ(w.afbfTxt()->text(), gi(text));
        EXPECT_EQ(w.condTitTopMargin(), 25);
    }
    EXPECT_EQ(w.windowTitle(), gi("止盈止损信息"));
    EXPECT_EQ(w.closeButton()->text(), gi("确认"));
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        // Fills the window again with its own record after the switch. The loop further down
        // leaves this out on purpose, to check that the switch alone recolours the labels.
        w.setStockCondModel(w.stockCondModel());
        w.show();
        const QImage shot = qvtest::saveShot(w, QStringLiteral("legs_details_us_%1.png").arg(id));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 150), qv::themeColor(QStringLiteral("kTheme_kmain_bg"))));
        EXPECT_TRUE(qvtest::hasColor(shot, w.profitLabel()->geometry(), qv::themeColor(QStringLiteral("kTheme_t_main")), 40));
    }
    // A skin switch while the window is open recolours its figures without a refill.
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
        // Lets events queued by the skin switch be delivered before the palettes are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.profitLabel()->palette().color(QPalette::WindowText),
                  QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main")))
            << "skin " << id;
        EXPECT_EQ(w.profitInfo()->palette().color(QPalette::WindowText),
                  QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_secondary")))
            << "skin " << id;
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    // Starts at a value the click does not pass, so a callback that was not called cannot look
    // like a removal.
    int tag = -1;
    w.setAddOrderBlock([&tag](const CondOrder&, int t, qint64) { tag = t; });
    w.removeButton()->click();
    EXPECT_EQ(tag, 1);
}
