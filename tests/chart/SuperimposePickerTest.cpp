// The superimposed-stock picker, its list row and the legend tip, offscreen: admission of picked
// search entries (limit, market mixing and its texts, the own security and duplicates), deletion,
// the hint and counter, the highlight, the keys; the tip's label, colour and its layout inside a
// crowded host; pictures in both skins of the picker with two securities, two legends in their
// colours and the chart's context menu.
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/KlineToolBarVC.h"
#include "chart/overlays/QVStockSuperImposeWC.h"
#include "ui/chart/QVStockSuperimposeTipsVC.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/chart/ChartSkin.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/search/QVStockSearchResultVc.h"
#include "tests/support/WidgetProbe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace superimposepickertest {

using qvtest::skinColor;
using qvtest::useSkin;

// Builds the model the picker gets from the search box. The default search type of -1 is what the
// admitted cases use; one test passes 3 for an indicator entry, which must be refused.
std::shared_ptr<QVStockModel> entry(const char* code, const char* name, const char* dataType, qint64 searchType = -1)
{
    auto e = std::make_shared<QVStockModel>();
    e->initWithCode(QString::fromUtf8(code), QString::fromUtf8(name), QString::fromLatin1(dataType));
    e->setSearchType(searchType);
    return e;
}

class SuperimposePicker : public ::testing::Test {
protected:
    // Texts handed to presentAlert, in order. Comparing the whole list also catches a second
    // alert, and an empty list proves that a refusal was silent.
    QStringList alerts;
    // Runs of the changed block. Tests set it to zero right before the step they measure, so calls
    // made while setting up do not count.
    int changes = 0;
    std::unique_ptr<QVStockSuperImposeWC> wc;

    void SetUp() override
    {
        // The data centre is reset before the picker is built, so that the picker never starts on
        // state left by an earlier test.
        QVDataCenter::resetForTesting();
        wc = std::make_unique<QVStockSuperImposeWC>();
        // The hook replaces the picker's own alert, so a refusal is recorded and the title is
        // checked at each alert. It captures the fixture, which outlives the picker because
        // TearDown destroys the picker first.
        wc->presentAlert = [this](const QString& title, const QString& text) {
            EXPECT_EQ(title, QVLocalizedString("品种叠加"));
            alerts << text;
        };
        wc->setStocksChangedBlock([this] { ++changes; });
    }
    void TearDown() override
    {
        // The picker goes first, while the data centre it was built on still holds its state; the
        // reset then leaves nothing for the next test.
        wc.reset();
        QVDataCenter::resetForTesting();
    }
    // Puts the picker on a chart. Markets are 0 Hong Kong, 1 A-shares and 2 US; chart types
    // include 0 time-sharing, 1 five-day, 2 day K, 6 five-minute K and 11 quarter K. The own code
    // stays 00700.HK even for markets 1 and 2, so the expected mixing verdicts follow the market
    // number, not the code's suffix.
    void chart(qint64 market, qint64 type, const char* own = "00700.HK")
    {
        wc->setMarketType(market);
        wc->setChartType(type);
        wc->setCurrentStockCode(QString::fromLatin1(own));
        wc->reloadData();
    }
    // The codes in list order, so a comparison with a QStringList checks order as well as content.
    QStringList picked() const
    {
        QStringList out;
        for (const QVStockItem& s : wc->arrStocks())
            out << s.securityCode();
        return out;
    }
};

TEST_F(SuperimposePicker, AdmissionByLimitMarketAndIdentity)
{
    struct Case {
        const char* what;
        qint64 market;
        qint64 chart;
        // Codes already in the list when the pick is made. Three of them fill it.
        QStringList before;
        const char* code;
        const char* dataType;
        // Drives two checks: the list grows by one and the changed block runs once, or neither
        // happens.
        bool added;
        // Empty means that no alert may appear. The own security, a duplicate and an empty code
        // are dropped in this silent way.
        QString alert;
    };
    // The chart's own market is named first: a Hong Kong chart gives this text, while the US case
    // below expects the two markets swapped.
    const QString hkUsFs = QStringLiteral("分时图港股与美股不能相互叠加");
    // The rows pin the order of the checks as well as their results. With three stocks held, AAPL
    // on a Hong Kong time-sharing chart breaks both the limit and the market rule, and the
    // expected text is the limit's, so the limit has to be tested first.
    const QList<Case> cases = {
        {"Hong Kong day K admits a US stock", 0, 2, {}, "AAPL", "20000", true, {}},
        {"its 5-minute K-line refuses it", 0, 6, {}, "AAPL", "20000", false,
         QStringLiteral("日K级别以下的K线，港股与美股不能相互叠加")},
        {"the five-day chart's text starts with the time-sharing chart", 0, 1, {}, "AAPL", "20000", false, hkUsFs},
        {"a US chart refuses Hong Kong on time-sharing", 2, 0, {}, "00005.HK", "10000", false,
         QStringLiteral("分时图美股与港股不能相互叠加")},
        {"a Singapore security on an A-share time-sharing chart", 1, 0, {}, "S68.SG", "40001", true, {}},
        {"A-shares and Hong Kong mix on minute K-lines", 1, 7, {}, "00005.HK", "10000", true, {}},
        {"a quarter K-line mixes US and Hong Kong", 0, 11, {}, "AAPL", "20000", true, {}},
        {"a fourth security", 0, 2, {"HSI.HK", "00005.HK", "00388.HK"}, "00001.HK", "10000", false,
         QStringLiteral("已超过最大叠加数")},
        {"a fourth that would also conflict", 0, 0, {"HSI.HK", "00005.HK", "00388.HK"}, "AAPL", "20000", false,
         QStringLiteral("已超过最大叠加数")},
        {"the own security", 0, 0, {}, "00700.HK", "10000", false, {}},
        {"a duplicate", 0, 0, {"00005.HK"}, "00005.HK", "10000", false, {}},
        {"an empty code", 0, 0, {}, "", "10000", false, {}},
    };
    // One picker serves all cases, so each pass replaces the whole list and the chart before it
    // picks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QVStockItem> before;
        for (const QString& code : c.before)
            before << QVStockItem(code, code, QStringLiteral("10000"));
        wc->setArrStocks(before);
        chart(c.market, c.chart);
        // Cleared after the list and chart are set, so that only the pick below can add an alert
        // or a change.
        alerts.clear();
        changes = 0;
        wc->stockItemChangedWithSearchItem(entry(c.code, "名称", c.dataType));
        // With three held and a refusal the size stays 3 + 0 = 3; an admission to an empty list
        // gives 0 + 1 = 1.
        EXPECT_EQ(picked().size(), c.before.size() + (c.added ? 1 : 0));
        EXPECT_EQ(changes, c.added ? 1 : 0);
        EXPECT_EQ(alerts, c.alert.isEmpty() ? QStringList{} : QStringList{c.alert});
        EXPECT_EQ(wc->lblCount()->text(), QStringLiteral("%1/3").arg(picked().size()));
    }
    // Indicator and function entries are not securities.
    wc->setArrStocks({});
    // An empty list on a Hong Kong day chart, with an entry typed 10000: neither the limit nor the
    // market rule applies, which leaves the search type 3 as the reason for the refusal.
    chart(0, 2);
    changes = 0;
    wc->stockItemChangedWithSearchItem(entry("MACD", "MACD", "10000", 3));
    EXPECT_TRUE(picked().isEmpty());
    EXPECT_EQ(changes, 0);
}

TEST_F(SuperimposePicker, DeletionTheHintAndTheHighlight)
{
    chart(0, 2);
    // The window is not shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() tells whether the child would show along with the window.
    EXPECT_TRUE(wc->lblPlaceHolder()->isVisibleTo(wc.get()));
    EXPECT_FALSE(wc->tableView()->isVisibleTo(wc.get()));
    EXPECT_EQ(wc->lblCount()->text(), u"0/3");
    wc->stockItemChangedWithSearchItem(entry("HSI.HK", "恒生指数", "10006"));
    wc->stockItemChangedWithSearchItem(entry("00005.HK", "汇丰控股", "10000"));
    ASSERT_EQ(wc->rows().size(), 2);
    EXPECT_FALSE(wc->lblPlaceHolder()->isVisibleTo(wc.get()));
    // The row drops the market suffix: HSI.HK is shown as HSI.
    EXPECT_EQ(wc->rows()[0]->lblCode()->text(), u"HSI");
    EXPECT_EQ(wc->rows()[1]->lblName()->text(), u"汇丰控股");

    // A click on the second row highlights it; a click below the last row clears it.
    wc->tableViewDidMouseClick(QPoint(20, QVStockSuperImposeWC::kRowHeight + 5));
    // The click lies 5 pixels below the first row's height, hence in the second row, whose index
    // is 1.
    EXPECT_EQ(wc->selectedRow(), 1);
    EXPECT_EQ(wc->rows()[1]->textColor(), skinColor("kTheme_t_white"));
    EXPECT_EQ(wc->rows()[0]->textColor(), skinColor("kTheme_t_main"));
    // Two rows end at 2 * kRowHeight, so this point is 5 pixels past the last one.
    wc->tableViewDidMouseClick(QPoint(20, 2 * QVStockSuperImposeWC::kRowHeight + 5));
    EXPECT_EQ(wc->selectedRow(), -1);
    EXPECT_EQ(wc->rows()[1]->textColor(), skinColor("kTheme_t_main"));
    // A new chart type clears the highlight too.
    wc->tableViewDidMouseClick(QPoint(20, 5));
    // Confirms that a highlight exists, without which the -1 after the chart type changes would
    // prove nothing.
    EXPECT_EQ(wc->selectedRow(), 0);
    wc->setChartType(3);
    EXPECT_EQ(wc->selectedRow(), -1);

    // Deleting through the rows' buttons (outside the list: nothing), the last one shows the hint.
    changes = 0;
    wc->deleteStockAtRow(5);
    EXPECT_EQ(changes, 0);
    wc->rows()[0]->btnDel()->click();
    EXPECT_EQ(picked(), QStringList{QStringLiteral("00005.HK")});
    // The rows are fetched anew after each deletion: index 0 now stands for 00005.HK. A row
    // pointer kept from before the first click should not be relied on.
    wc->rows()[0]->btnDel()->click();
    EXPECT_TRUE(picked().isEmpty());
    // One for each button click; the call for row 5 added none.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(wc->lblPlaceHolder()->isVisibleTo(wc.get()));
    EXPECT_FALSE(wc->tableView()->isVisibleTo(wc.get()));
    EXPECT_EQ(wc->lblCount()->text(), u"0/3");
}

TEST_F(SuperimposePicker, KeysTypingAtOnceAndEscapeCloses)
{
    chart(0, 2);
    wc->show();
    wc->activateWindow();
    // Keyboard focus needs an active window, and activation arrives through the event loop, so the
    // test has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    QLineEdit* field = wc->stockSearchVc()->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    QTRY_VERIFY(field->hasFocus());
    // The keys go to whichever widget holds the application's focus, not straight to the field, so
    // the text check below shows that a user can type without clicking first.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("007"));
    EXPECT_EQ(field->text(), u"007");
    // Closing leaves the list and empties the field.
    wc->setArrStocks({QVStockItem(QStringLiteral("HSI.HK"), QString(), QStringLiteral("10006"))});
    wc->reloadData();
    changes = 0;
    field->clear();
    QTest::keyClick(field, Qt::Key_Escape);
    // Polled, since the window may close only after the event loop has run.
    QTRY_VERIFY(!wc->isVisible());
    EXPECT_EQ(picked(), QStringList{QStringLiteral("HSI.HK")});
    // Closing is not an edit: the list stays as it was and the changed block must not run.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(field->text().isEmpty());
}

// ---------------------------------------------------------------- tip and row

TEST(SuperimposeTip, LabelColourAndRow)
{
    QVStockSuperimposeTipsVC tip;
    tip.updateWithStock(std::make_shared<QVStockItem>(QStringLiteral("HSI.HK"), QString(), QStringLiteral("10006")),
                        QColor());
    EXPECT_EQ(tip.lblName()->text(), QString()) << "no name: no brackets";
    // An invalid colour falls back to black.
    EXPECT_EQ(tip.txtColor(), QColor(Qt::black));
    // txtColor() keeps the colour as given, while the label is painted in a shade of it adjusted
    // to the row's background. The two may differ, so they are checked apart.
    EXPECT_EQ(tip.lblName()->palette().color(QPalette::WindowText),
              qv::readableShade(QColor(Qt::black), skinColor("kTheme_kline_subtitle_bg")));
    tip.updateWithStock(std::make_shared<QVStockItem>(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"),
                                                      QStringLiteral("10006")),
                        QColor(0xD9, 0x79, 0xB7));
    EXPECT_EQ(tip.lblName()->text(), u"[恒生指数]");
    EXPECT_EQ(tip.lblName()->palette().color(QPalette::WindowText),
              qv::readableShade(QColor(0xD9, 0x79, 0xB7), skinColor("kTheme_kline_subtitle_bg")))
        << "the line's colour, as far as it reads on the row";
    // Checks the contrast itself, so the test does not rest on readableShade() alone, which also
    // supplies the expected value above.
    EXPECT_GE(qv::contrastRatio(tip.lblName()->palette().color(QPalette::WindowText), skinColor("kTheme_kline_subtitle_bg")), 3.0);
    std::shared_ptr<QVStockItem> closed;
    tip.closeBlock = [&](const std::shared_ptr<QVStockItem>& s) { closed = s; };
    tip.btnClose()->click();
    // Comparing shared pointers compares addresses: the block must receive the very object the tip
    // holds, not an equal copy.
    EXPECT_EQ(closed, tip.stockItem());

    // Row 3's delete button passes 2.
    QWidget list;
    // The rows are children of the list widget, which deletes them; this list only points to them.
    QList<QVStockSuperimposeCell*> rows;
    qint64 passed = -1;
    for (int i = 0; i < 3; ++i) {
        auto* row = new QVStockSuperimposeCell(&list);
        row->rowIndex = i;
        // All three rows write to the same variable, so the value shows which row's index was
        // passed. Indexes count from zero.
        row->DeleteBlock = [&](qint64 r) { passed = r; };
        rows << row;
    }
    rows[2]->btnDel()->click();
    EXPECT_EQ(passed, 2);
    EXPECT_EQ(rows[0]->textColor(), skinColor("kTheme_t_main"));
}

TEST(SuperimposeTip, LayoutInsideACrowdedHost)
{
    QWidget host;
    host.resize(300, 20); // the visible part ends at 270
    struct Case {
        const char* what;
        int x;
        int w;
        bool shown;
        bool crowded;
        // Uncrowded, the button sits at the tip's width less 16: 80 - 16 = 64. Crowded, it moves
        // to 14 pixels before the visible edge: for x = 230 that is 270 - 230 - 14 = 26, so it
        // spans 256 to 268 in the host.
        int closeX; // in the tip
    };
    // The cases sit on the limits. A tip from 200 to exactly 270 already counts as crowded, and 16
    // visible pixels keep the tip shown while 15 hide it.
    const QList<Case> cases = {
        {"inside", 10, 80, true, false, 64},
        {"reaching the visible edge", 200, 70, true, true, 270 - 200 - 14},
        {"cut off on the right", 230, 80, true, true, 270 - 230 - 14},
        {"16 points visible", 254, 80, true, true, 2},
        {"15 points visible", 255, 80, false, false, -1},
        {"past the visible part", 280, 60, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* tip = new QVStockSuperimposeTipsVC(&host);
        tip->updateWithStock(std::make_shared<QVStockItem>(QStringLiteral("AAPL"), QStringLiteral("苹果"),
                                                           QStringLiteral("20000")),
                             QColor(0xF2, 0x4B, 0xEF));
        tip->setGeometry(c.x, 0, c.w, 20);
        // Called directly because the host is never shown, and Qt holds back resize events for
        // hidden widgets.
        tip->_layoutUI();
        EXPECT_EQ(tip->lblName()->isVisibleTo(tip), c.shown);
        EXPECT_EQ(tip->btnClose()->isVisibleTo(tip), c.shown);
        EXPECT_EQ(tip->isCrowded(), c.crowded);
        // The label keeps its full width, the tip's less 16, even when the tip is cut off or its
        // parts are hidden.
        EXPECT_EQ(tip->lblName()->geometry(), QRect(0, 2, c.w - 16, 16));
        // A closeX of -1 only marks hidden tips, where the button's place does not matter.
        if (c.shown)
            EXPECT_EQ(tip->btnClose()->geometry(), QRect(c.closeX, 3, 12, 12));
        delete tip;
    }
}

// ---------------------------------------------------------------- pictures

TEST(SuperimposePictures, PickerLegendsAndMenuInBothSkins)
{
    QVDataCenter::resetForTesting();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is set before the widgets are built, and each pass builds new ones. Switching
        // the skin under a living window is left to the last test.
        useSkin(skin);
        const QString tone = skin == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
        SCOPED_TRACE(tone.toStdString());

        // The picker with two securities, the second highlighted.
        QVStockSuperImposeWC wc;
        wc.setMarketType(0);
        // On a Hong Kong day K chart both picks are admitted; a five-minute chart would refuse
        // AAPL.
        wc.setChartType(2);
        wc.setCurrentStockCode(QStringLiteral("00700.HK"));
        wc.stockItemChangedWithSearchItem(entry("HSI.HK", "恒生指数", "10006"));
        wc.stockItemChangedWithSearchItem(entry("AAPL", "苹果", "20000"));
        wc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));
        wc.tableViewDidMouseClick(QPoint(20, QVStockSuperImposeWC::kRowHeight + 5));
        QTest::qWait(50);
        const QImage picker = qvtest::saveShot(wc, QStringLiteral("superimpose_picker_%1.png").arg(tone));
        // The probes work in window coordinates, because the picture covers the whole window; the
        // list and the button are mapped to it first.
        const QRect list(wc.tableView()->mapTo(&wc, QPoint(0, 0)), wc.tableView()->size());
        const QRect row0(list.topLeft(), QSize(list.width(), QVStockSuperImposeWC::kRowHeight));
        const QRect row1 = row0.translated(0, QVStockSuperImposeWC::kRowHeight);
        EXPECT_TRUE(qvtest::hasColor(picker, row1, skinColor("kTheme_calender_SelBg"))) << "highlighted row";
        EXPECT_TRUE(qvtest::hasColor(picker, row1, skinColor("kTheme_t_white"), 40)) << "white text on it";
        // Without this check, a highlight painted over the whole list would pass.
        EXPECT_FALSE(qvtest::hasColor(picker, row0, skinColor("kTheme_calender_SelBg"))) << "the other row";
        EXPECT_TRUE(qvtest::hasColor(picker, row0, skinColor("kTheme_t_main"), 40)) << "main text";
        EXPECT_TRUE(qvtest::hasColor(picker, QRect(0, 30, wc.width(), 30), skinColor("kTheme_pop_bg"))) << "background";
        EXPECT_EQ(wc.lblCount()->text(), u"2/3");
        // Each row's delete button shows its image.
        const QWidget* del = wc.rows()[0]->btnDel();
        const QRect delRect(del->mapTo(&wc, QPoint(0, 0)), del->size());
        // The background is sampled 4 pixels left of the button in the same row, so the count
        // below does not depend on the skin's colours.
        const QColor rowBg = picker.pixelColor(delRect.left() - 4, delRect.center().y());
        int delInk = 0;
        for (int y = delRect.top(); y <= delRect.bottom(); ++y)
            for (int x = delRect.left(); x <= delRect.right(); ++x)
                delInk += qvtest::colorDistance(picker.pixelColor(x, y), rowBg) > 40;
        EXPECT_GT(delInk, 20) << "the delete image";
        wc.close();

        // Two legends of the time-sharing tool bar in their colours.
        KlineToolBarVC bar(QStringLiteral("KlineToolBarVC"), 0);
        bar.setBgColor(QStringLiteral("kTheme_kline_subtitle_bg"));
        QWidget* face = bar.currentView();
        face->resize(600, 20);
        // Colours go by position: the checks below expect the first legend in 0xF24BEF and the
        // second in 0xADADAD.
        bar.setArrSuperimposeItems(
            {std::make_shared<QVStockItem>(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10006")),
             std::make_shared<QVStockItem>(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"))});
        face->show();
        QTest::qWait(30);
        const QImage legends = qvtest::saveShot(*face, QStringLiteral("superimpose_legends_%1.png").arg(tone));
        // Fatal on failure, since both elements are indexed right after.
        ASSERT_EQ(bar.arrSuperimposeTipsViews().size(), 2);
        const QRect first = bar.arrSuperimposeTipsViews()[0]->geometry();
        const QRect second = bar.arrSuperimposeTipsViews()[1]->geometry();
        EXPECT_TRUE(qvtest::hasColor(legends, first, QColor(0xF2, 0x4B, 0xEF), 60)) << "first legend";
        EXPECT_TRUE(qvtest::hasColor(legends, second, QColor(0xAD, 0xAD, 0xAD), 40)) << "second legend";
        EXPECT_FALSE(qvtest::hasColor(legends, second, QColor(0xF2, 0x4B, 0xEF), 60));
        face->hide();

        // The context menu of a day chart.
        KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                               QStringLiteral("10000")),
                                   2, true, true, 0);
        // A fixed answer, so the menu does not depend on any stored watchlist.
        m.isInWatchlist = [](const QString&) { return false; };
        m.resize(800, 500);
        m.showRightMenu(false);
        QMenu* menu = m.rightMenu();
        // popup() returns at once, whereas exec() would block the test until the menu closed.
        menu->popup(QPoint(50, 50));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QImage shot = qvtest::saveShot(*menu, QStringLiteral("chart_context_menu_%1.png").arg(tone));
        EXPECT_GT(menu->height(), 12 * 18) << "all items";
        const QRect firstItem = menu->actionGeometry(menu->actions().first());
        // Sampled 2 pixels inside the item's right edge, away from where the text starts, to serve
        // as the background for the ink count.
        const QColor itemBg = shot.pixelColor(firstItem.right() - 2, firstItem.center().y());
        int ink = 0;
        for (int y = firstItem.top(); y <= firstItem.bottom(); ++y)
            for (int x = firstItem.left(); x <= firstItem.right(); ++x)
                ink += qvtest::colorDistance(shot.pixelColor(x, y), itemBg) > 100;
        EXPECT_GT(ink, 5) << "the first item's text";
        menu->close();
    }
}

// The picker is made once and kept: its suggestion list takes the skin's colours like the rest of
// the window, and a skin switch after it was made reaches the window, its labels and its rows.
TEST(SuperimposePictures, TheSuggestionListAndTheKeptWindowFollowTheSkin)
{
    QVDataCenter::resetForTesting();
    useSkin(QVSkinThemeManager::kWhiteSkinID);
    // Built once, outside the loop, so both passes check the same window after a switch and not a
    // newly made one.
    QVStockSuperImposeWC wc;
    wc.setMarketType(0);
    wc.setChartType(2);
    wc.setCurrentStockCode(QStringLiteral("00700.HK"));
    wc.stockItemChangedWithSearchItem(entry("HSI.HK", "恒生指数", "10006"));
    // The suggestion list has been shown once, in the white skin.
    wc.stockSearchVc()->resultVc()->loadViewIfNeeded();
    // Dark comes first because the window was made in the white skin, so both passes are real
    // changes.
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        useSkin(skin);
        SCOPED_TRACE(skin == QVSkinThemeManager::kDarkSkinID ? "dark" : "white");
        QVStockSearchResultVc* list = wc.stockSearchVc()->resultVc();
        // The list is checked before the window is shown again, so the switch itself must have
        // updated its colours.
        EXPECT_EQ(list->backgroundColor(), skinColor("kTheme_kmain_bg")) << "suggestion list";
        EXPECT_EQ(list->textColor(), skinColor("kTheme_t_main")) << "suggestion text";
        EXPECT_EQ(list->chosenColor(), skinColor("kTheme_grid_selected")) << "chosen suggestion";
        EXPECT_EQ(list->palette().color(QPalette::Window), skinColor("kTheme_kmain_bg")) << "the list's own background";
        EXPECT_EQ(list->tableView()->palette().color(QPalette::Base), skinColor("kTheme_kmain_bg"));
        wc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));
        const QImage shot = wc.grab().toImage();
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 30, wc.width(), 30), skinColor("kTheme_pop_bg"))) << "background";
        EXPECT_EQ(wc.lblCount()->palette().color(QPalette::WindowText), skinColor("kTheme_t_secondary"));
        EXPECT_EQ(wc.rows()[0]->textColor(), skinColor("kTheme_t_main")) << "row text";
        // Hidden again, so the next switch reaches a window that is not on screen.
        wc.hide();
    }
}

} // namespace superimposepickertest
