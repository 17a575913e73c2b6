// The big-trade settings window (stored choices, range messages, letters removed, confirm saving
// and notifying), the deal statistics table (short numbers, rate bars, price colours, selection,
// a sort kept for new rows) and the compact statistics' rows (order by share, shown precision,
// font sizes, no bars without shares), with pictures of the rate bars in both skins.
#include "tests/support/PaintedTexts.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"
#include "quote/ticks/QVDealsStatisticsTableVC.h"
#include "quote/ticks/QVPerDealSettingWindowVc.h"
#include "quote/ticks/QVSimpleDealsStatisticsVC.h"
#include "quote/ticks/QVStatisticsRateCell.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WidgetProbe.h"
#include "ui/table/QVTableView.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

QVStockItem dealStock(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

HqTradeStaticsVO statsRow(const char* price, const char* volume, const char* rate, const char* buy = "0.5",
                          const char* sell = "0.3", const char* mid = "0.2")
{
    HqTradeStaticsVO r;
    r.set_price(price);
    r.set_volume(volume);
    r.set_rate(rate);
    r.set_buysum(volume);
    r.set_sellsum("0");
    r.set_midsum("0");
    r.set_buyper(buy);
    r.set_sellper(sell);
    r.set_midper(mid);
    return r;
}

class PerDealSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000104"); });
        QVPreferenceManager::removePreferenceValueByKey(qv::ticks::kPerDealSettingKey);
    }
    static void type(QVPerDealSettingWindowVc& w, QLineEdit* field, const QString& text)
    {
        field->setText(text);
        w.controlTextDidChange(field);
    }
};

} // namespace

TEST_F(PerDealSettings, FirstOpeningAndAStoredVolumeRule)
{
    {
        QVPerDealSettingWindowVc w;
        EXPECT_EQ(w.currentSelectTag(), QVPerDealSettingWindowVc::MultipleTag);
        EXPECT_TRUE(w.radio(QVPerDealSettingWindowVc::MultipleTag)->isChecked());
        EXPECT_FALSE(w.volumeTextField()->isEnabled());
        EXPECT_FALSE(w.turnoverTextField()->isEnabled());
        w.volumeTextField()->setText(QStringLiteral("7"));
        w.selectBtnClick(QVPerDealSettingWindowVc::AmountTag);
        EXPECT_EQ(w.turnoverTextField()->text(), QStringLiteral("50000"));
        EXPECT_EQ(w.volumeTextField()->text(), QStringLiteral("7")); // as it was
        EXPECT_TRUE(w.volumeTextField()->isEnabled());
    }
    QVPreferenceManager::setPreferenceValue(QVariantMap{{"type", "2"}, {"count", "80000"}}, qv::ticks::kPerDealSettingKey);
    QVPerDealSettingWindowVc w;
    EXPECT_EQ(w.currentSelectTag(), QVPerDealSettingWindowVc::VolumeTag);
    EXPECT_EQ(w.turnoverTextField()->text(), QStringLiteral("80000"));
    EXPECT_TRUE(w.turnoverTextField()->isEnabled());
    w.selectBtnClick(QVPerDealSettingWindowVc::MultipleTag);
    EXPECT_EQ(w.volumeTextField()->text(), QStringLiteral("100"));
    EXPECT_EQ(w.turnoverTextField()->text(), QStringLiteral("80000"));
    // The multiple row's text by stock type.
    w.setItem(dealStock("00700.HK", "10000"));
    EXPECT_EQ(w.mutiTipLabel()->text(), QStringLiteral("成交高亮按成交量≥10倍近1个月的平均每笔成交量"));
    for (qint64 t : {2, 3}) {
        QVStockItem warrant = dealStock("12345.HK", "10000");
        warrant.setStockType(t);
        w.setItem(warrant);
        EXPECT_EQ(w.mutiTipLabel()->text(), QStringLiteral("成交高亮按成交量≥10倍近3个交易日的平均每笔成交量")) << t;
    }
}

// The amount is typed in 万: in English its unit reads as the multiplier ("×10K", so that "50"
// still means 500,000, not "50 10K"), whole beside its field and clear of the error tip.
TEST_F(PerDealSettings, EnglishAmountUnitIsAWholeMultiplier)
{
    qvtest::InterfaceLanguage english(QVLocalizer::English);
    QVPerDealSettingWindowVc w;
    QLabel* unit = nullptr;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("×10K"))
            unit = l;
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->geometry().top(), w.volumeTextField()->geometry().top());
    EXPECT_GE(unit->width(), QFontMetrics(unit->font()).horizontalAdvance(unit->text()));
    int tips = 0;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l != unit && l->geometry().top() == unit->geometry().top() + 3) { // the row's error tip
            ++tips;
            EXPECT_GT(l->geometry().left(), unit->geometry().right());
        }
    }
    EXPECT_EQ(tips, 1);
    EXPECT_LE(unit->geometry().right(), w.width());
}

TEST_F(PerDealSettings, RangeMessagesLettersAndConfirm)
{
    QVPerDealSettingWindowVc w;
    w.show();
    int notified = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, qv::ticks::kPerDealSettingChangedNoty,
                                                      [&](const QVNotification&) { ++notified; });
    w.selectBtnClick(QVPerDealSettingWindowVc::AmountTag);
    for (const char* bad : {"0", "1000001"}) {
        type(w, w.volumeTextField(), QString::fromLatin1(bad));
        EXPECT_TRUE(w.tipLabel()->isVisibleTo(&w)) << bad;
        EXPECT_EQ(w.tipLabel()->text(), QStringLiteral("请输入1-1000000之间的有效整数"));
        EXPECT_TRUE(w.volumeTipImageView()->isVisibleTo(&w));
        w.bottomBtnClick(QVPerDealSettingWindowVc::ConfirmTag);
        EXPECT_TRUE(w.isVisible()); // nothing saved, still open
    }
    // A letter after digits goes; the range test reads the text with it (12a reads 12).
    type(w, w.volumeTextField(), QStringLiteral("12a"));
    EXPECT_EQ(w.volumeTextField()->text(), QStringLiteral("12"));
    EXPECT_FALSE(w.tipLabel()->isVisibleTo(&w));
    w.selectBtnClick(QVPerDealSettingWindowVc::VolumeTag);
    type(w, w.turnoverTextField(), QStringLiteral("999"));
    EXPECT_EQ(w.tipLabel()->text(), QStringLiteral("请输入1000-10000000之间的有效整数"));
    EXPECT_TRUE(w.turnoverTipImageView()->isVisibleTo(&w));
    EXPECT_FALSE(w.volumeTipImageView()->isVisibleTo(&w));
    w.bottomBtnClick(QVPerDealSettingWindowVc::ConfirmTag);
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey).isValid());
    EXPECT_EQ(notified, 0);
    // The multiple row saves type 3 without a count, notifies and closes.
    w.selectBtnClick(QVPerDealSettingWindowVc::MultipleTag);
    EXPECT_FALSE(w.tipLabel()->isVisibleTo(&w));
    w.bottomBtnClick(QVPerDealSettingWindowVc::ConfirmTag);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey).toMap(),
              (QVariantMap{{QStringLiteral("type"), QStringLiteral("3")}}));
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(w.isVisible());
    // An amount inside its range is saved as typed.
    w.show();
    w.selectBtnClick(QVPerDealSettingWindowVc::AmountTag);
    type(w, w.volumeTextField(), QStringLiteral("250"));
    w.bottomBtnClick(QVPerDealSettingWindowVc::ConfirmTag);
    const QVariantMap saved = QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey).toMap();
    EXPECT_EQ(saved.value("type").toString(), QStringLiteral("1"));
    EXPECT_EQ(saved.value("count").toString(), QStringLiteral("250"));
    EXPECT_EQ(notified, 2);
}

TEST(DealsStatisticsTable, ShortNumbersColoursSelectionAndSortKept)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    QVDealsStatisticsTableVC table;
    table.resize(480, 300);
    table.setStockItem(dealStock("00700.HK", "10000"));
    EXPECT_EQ(QVDealsStatisticsTableVC::changeFormatWithString(QStringLiteral("999.9")), QStringLiteral("999.9"));
    EXPECT_EQ(QVDealsStatisticsTableVC::changeFormatWithString(QStringLiteral("2500000")), QStringLiteral("2.5M"));
    HqTradeStaticsV2Response r;
    r.set_precloseprice("10.000");
    r.set_avgprice("10.010");
    *r.add_data() = statsRow("10.020", "1000.5", "0.25");
    *r.add_data() = statsRow("10.000", "2500000", "0.5");
    *r.add_data() = statsRow("9.980", "300", "0.25");
    table.reloadDataWithResponse(r);
    ASSERT_EQ(table.dataArrM().size(), 3);
    EXPECT_EQ(table.dataArrM()[0].price(), "10.000"); // share, largest first
    EXPECT_DOUBLE_EQ(table.maxRate(), 0.5);
    EXPECT_FALSE(table.lblNoData()->isVisibleTo(&table));
    EXPECT_EQ(table.cellText(0, 4), QStringLiteral("2.5M"));
    EXPECT_EQ(table.cellText(1, 4), QStringLiteral("1.0K"));
    EXPECT_EQ(table.cellText(2, 4), QStringLiteral("300"));
    const QColor rise = qv::skinColor(QStringLiteral("kTheme_main_rise"));
    const QColor fall = qv::skinColor(QStringLiteral("kTheme_main_fall"));
    const QColor plain = qv::skinColor(QStringLiteral("kTheme_t_main"));
    EXPECT_EQ(table.cellColor(0, 0), plain); // at the previous close
    EXPECT_EQ(table.cellColor(1, 0), rise);
    EXPECT_EQ(table.cellColor(2, 0), fall);
    table.setIsTodayListingHKWarrant(true);
    EXPECT_EQ(table.cellColor(1, 0), plain);
    table.setIsTodayListingHKWarrant(false);

    // Selection reports the row's price once; reselecting or nothing selected reports nothing.
    QStringList reported;
    table.setDidSelectRowBlock([&](const QString& p) { reported << p; });
    table.selectionDidChange(1);
    table.selectionDidChange(1);
    table.selectionDidChange(-1);
    EXPECT_EQ(reported, QStringList{QStringLiteral("10.020")});

    // The first click on "主买" sorts largest first, the next reverses; new rows keep the order.
    table.didClickTableColumn(1);
    EXPECT_EQ(table.sortKey(), QStringLiteral("buySum"));
    EXPECT_FALSE(table.sortAscend());
    EXPECT_EQ(table.dataArrM()[0].buysum(), "2500000");
    *r.add_data() = statsRow("10.040", "9000000", "0.1");
    table.reloadDataWithResponse(r);
    EXPECT_EQ(table.dataArrM()[0].buysum(), "9000000");
    table.didClickTableColumn(1);
    EXPECT_TRUE(table.sortAscend());
    EXPECT_EQ(table.dataArrM()[0].buysum(), "300");
    // The first click on "占比" turns it to smallest first.
    table.didClickTableColumn(5);
    EXPECT_EQ(table.sortKey(), QStringLiteral("rate"));
    EXPECT_TRUE(table.sortAscend());
    // An answer without an average price changes nothing.
    HqTradeStaticsV2Response partial;
    *partial.add_data() = statsRow("1", "1", "1");
    table.reloadDataWithResponse(partial);
    EXPECT_EQ(table.dataArrM().size(), 4);
    table.clearDataAction();
    EXPECT_TRUE(table.dataArrM().isEmpty());
    EXPECT_TRUE(table.lblNoData()->isVisibleTo(&table));
}

TEST(DealsStatisticsTable, RateBarsInBothSkins)
{
    for (int s : {0, 1}) {
        SCOPED_TRACE(s ? "dark" : "white");
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(s);
        QVStatisticsRateCell full, half, thin, none;
        for (QVStatisticsRateCell* c : {&full, &half, &thin, &none})
            c->setPalette(QVStatisticsRateCell::skinPalette());
        full.configCellWithMaxRate(0.5, statsRow("1", "1", "0.5", "0.5", "0.3", "0.2"));
        half.configCellWithMaxRate(0.5, statsRow("1", "1", "0.25", "1", "", ""));
        thin.configCellWithMaxRate(0.5, statsRow("1", "1", "0.5", "0.004", "0.996", ""));
        none.configCellWithMaxRate(0, statsRow("1", "1", "0", "1", "", ""));
        EXPECT_NEAR(full.buyColorW() + full.sellColorW() + full.midColorW(), 72, 1e-4);
        EXPECT_DOUBLE_EQ(half.buyColorW(), 36);
        EXPECT_EQ(full.percentStr(), QStringLiteral("50.00%"));
        EXPECT_EQ(half.percentStr(), QStringLiteral("25.00%"));
        EXPECT_DOUBLE_EQ(thin.buyColorW(), 1);
        EXPECT_DOUBLE_EQ(none.buyColorW(), 0);
        EXPECT_EQ(none.percentStr(), QStringLiteral("0.00%"));

        QImage image(160, 24, QImage::Format_ARGB32);
        image.fill(qv::skinColor(QStringLiteral("kTheme_grid_item")));
        {
            QPainter p(&image);
            full.paint(p, QRect(0, 0, 160, 24));
        }
        image.save(qvtest::shotPath(QStringLiteral("rate_bar_%1.png").arg(s ? "dark" : "white")));
        // Buy 36 points from x 6, then sell 21.6, then neutral 14.4; read under the text's baseline.
        const QVStatisticsRateCell::Palette pal = QVStatisticsRateCell::skinPalette();
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(10, 16), pal.rise));
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(6 + 36 + 4, 16), pal.fall));
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(6 + 36 + 21 + 6, 16), pal.neutral));
        EXPECT_TRUE(qvtest::colorAt(image, QPoint(100, 12), qv::skinColor(QStringLiteral("kTheme_grid_item"))));
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

// The percentage stands over its bar, its right edge 72 points inside the cell and its line 15
// high from 5 above the cell's bottom, whatever the cell's width; the bar keeps its length.
TEST(DealsStatisticsTable, PercentageOverItsBarEndingAt72)
{
    QVStatisticsRateCell cell;
    cell.configCellWithMaxRate(0.1829, statsRow("1", "1", "0.1829", "0.5", "0.3", "0.2"));
    ASSERT_EQ(cell.percentStr(), QStringLiteral("18.29%"));
    const double textW = QFontMetricsF(QVStatisticsRateCell::textFont(QFont())).horizontalAdvance(cell.percentStr());
    for (const QRect& column : {QRect(300, 0, 100, 24), QRect(300, 24, 200, 24), QRect(0, 48, 84, 24)}) {
        SCOPED_TRACE(column.x() + column.width());
        const QVStatisticsRateCell::Layout l = cell.layoutIn(column);
        EXPECT_EQ(l.text.right() + 1, column.left() + 72);
        EXPECT_NEAR(l.text.width(), textW, 1);
        EXPECT_EQ(l.text.bottom() + 1, column.bottom() + 1 - 5);
        EXPECT_EQ(l.text.height(), 15);
        EXPECT_EQ(l.barX, column.left() + 6);
        EXPECT_LT(l.text.left(), l.barX + 72) << "over the bar";
    }
    EXPECT_NEAR(cell.buyColorW() + cell.sellColorW() + cell.midColorW(), 72, 1e-4);

    QVDealsStatisticsTableVC table;
    table.resize(400, 300);
    table.show();
    HqTradeStaticsV2Response r;
    r.set_avgprice("10");
    *r.add_data() = statsRow("368.200", "1500000", "0.1829", "0.5", "0.3", "0.2");
    table.reloadDataWithResponse(r);
    QTest::qWait(0);
    QHeaderView* header = table.tableView()->horizontalHeader();
    const int rate = header->sectionSize(5);
    QVStatisticsRateCell row;
    row.configCellWithMaxRate(table.maxRate(), table.dataArrM().first());
    const QVStatisticsRateCell::Layout l = row.layoutIn(QRect(header->sectionPosition(5), 0, rate, 24));
    EXPECT_GE(rate, 6 + 72) << "room for the full bar";
    EXPECT_GE(l.text.left(), header->sectionPosition(5)) << "the percentage over the volume column";
    EXPECT_LE(header->sectionPosition(5) + rate, table.tableView()->viewport()->width());
    // The share column is sorted at first: its arrow in the table's own grey, in either skin.
    const QImage head = header->grab().toImage();
    const QRect arrow(header->sectionViewportPosition(5) + rate - 14, 0, 14, header->height());
    EXPECT_TRUE(qvtest::hasColor(head, arrow, QColor(QStringLiteral("#9fa9b9")), 12)) << "the sort arrow";
    // The other columns keep room for their figures (11 points, 4 points each side).
    QFont cellFont = table.font();
    qv::setFontPixels(cellFont, 11);
    const QFontMetricsF cells(cellFont);
    for (int column = 0; column < 5; ++column) {
        const QString text = table.cellText(0, column);
        EXPECT_GE(header->sectionSize(column) - 8, cells.horizontalAdvance(text)) << column << " " << text.toStdString();
    }
}

TEST(SimpleDealsStatistics, RowsByShareShownPrecisionAndFonts)
{
    QVSimpleDealsStatisticsVC view;
    view.resize(200, 120);
    int requests = 0;
    QString lastId;
    view.feed().setSender([&](const HqRealTimeTradeStaticsV2Request&, const QString& id) {
        ++requests;
        lastId = id;
    });
    int doubleClicks = 0;
    view.setDoubleClickCallback([&] { ++doubleClicks; });
    view.reqTradeStatics(dealStock("00700.HK", "10000"), 5);
    ASSERT_EQ(requests, 1);
    HqTradeStaticsV2Response r;
    r.set_precloseprice("1.235");
    r.set_avgprice("1.24");
    *r.add_data() = statsRow("1.2349", "100", "0.1");
    *r.add_data() = statsRow("1.26", "2500000", "0.4", "0.5", "0.5", "");
    *r.add_data() = statsRow("1.20", "1000", "0.2");
    view.feed().takeAnswer(0, lastId, r);
    const auto first = view.cellForRow(0), last = view.cellForRow(2);
    ASSERT_TRUE(first && last);
    EXPECT_FALSE(view.cellForRow(3).has_value());
    EXPECT_EQ(first->volText(), QStringLiteral("2.5M"));
    EXPECT_EQ(first->rateText(), QStringLiteral("40.00%"));
    const double full = QVSimpleDealsStaticsCell::rateBgRect(QVSimpleDealsStatisticsVC::rowRect(0, 200)).width();
    EXPECT_NEAR(first->buyColorW() + first->sellColorW(), full, 1e-4);
    EXPECT_NEAR(last->buyColorW() + last->sellColorW() + last->midColorW(), full / 4, 1e-4);
    // 1.2349 shows as 1.235 and equals the previous close at that precision.
    EXPECT_EQ(last->priceText(), QStringLiteral("1.235"));
    EXPECT_EQ(last->priceColor(), qv::skinColor(QStringLiteral("kTheme_t_main")));
    // Font sizes by length; "均价" is not shortened.
    QVSimpleDealsStaticsCell cell;
    cell.configCellWithModel(statsRow("123456.891", "1", "0.1"), QStringLiteral("0.1"), false);
    EXPECT_EQ(cell.priceFontSize(), 11); // 10 characters
    cell.configCellWithModel(statsRow("1234567.891", "1", "0.1"), QStringLiteral("0.1"), false);
    EXPECT_EQ(cell.priceFontSize(), 10);
    EXPECT_EQ(QVSimpleDealsStaticsCell::changeFormatWithString(QStringLiteral("均价")), QStringLiteral("均价"));
    // All shares 0: no bar, every share 0.00%.
    cell.setRateBgWidth(80);
    cell.configCellWithModel(statsRow("1", "1", "0"), QStringLiteral("0"), false);
    EXPECT_DOUBLE_EQ(cell.buyColorW() + cell.sellColorW() + cell.midColorW(), 0);
    EXPECT_EQ(cell.rateText(), QStringLiteral("0.00%"));
    // A double click anywhere calls the host.
    view.show();
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(20, 70));
    EXPECT_EQ(doubleClicks, 1);
}

// The page keeps one settings window: made in one skin, it takes the next skin's colours.
TEST_F(PerDealSettings, AWindowMadeInOneSkinTakesTheNextSkinsColours)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(0);
    QVPerDealSettingWindowVc w;
    const QColor whiteBg = w.palette().color(QPalette::Window);
    skin.switchThemeStyleByID(1);
    const auto named = [&skin](const char* name) { return skin.colorForName(QString::fromLatin1(name)); };
    ASSERT_NE(named("kTheme_kmain_bg"), whiteBg);
    EXPECT_EQ(w.palette().color(QPalette::Window), named("kTheme_kmain_bg"));
    EXPECT_EQ(w.mutiTipLabel()->palette().color(QPalette::WindowText), named("kTheme_t_main"));
    EXPECT_EQ(w.radio(QVPerDealSettingWindowVc::AmountTag)->palette().color(QPalette::WindowText),
              named("kTheme_t_main"));
    EXPECT_EQ(w.tipLabel()->palette().color(QPalette::WindowText), named("kTheme_main_fall"));
    skin.switchThemeStyleByID(0);
}

// The row under the pointer takes the hover colour and gives it back when the pointer leaves;
// the chosen row keeps its own colour, in both skins.
TEST(DealsStatisticsTable, TheRowUnderThePointerIsDrawnInTheHoverColour)
{
    for (int s : {0, 1}) {
        SCOPED_TRACE(s ? "dark" : "white");
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(s);
        QVDealsStatisticsTableVC table;
        table.resize(480, 200);
        table.setStockItem(dealStock("00700.HK", "10000"));
        HqTradeStaticsV2Response r;
        r.set_precloseprice("10.000");
        r.set_avgprice("10.010");
        *r.add_data() = statsRow("10.020", "1000", "0.5");
        *r.add_data() = statsRow("10.000", "800", "0.3");
        *r.add_data() = statsRow("9.980", "300", "0.2");
        table.reloadDataWithResponse(r);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        QVTableView* view = table.tableView();
        QWidget* port = view->viewport();
        const QColor item = qv::skinColor(QStringLiteral("kTheme_grid_item"));
        const QColor over = qv::skinColor(QStringLiteral("kTheme_grid_over"));
        const QColor chosen = qv::skinColor(QStringLiteral("kTheme_grid_selected"));
        ASSERT_NE(item, over);
        // A point of row 1 clear of any text: the left edge of the price column.
        const QPoint inRow1(2, view->rowViewportPosition(1) + 2);
        // A plain move without buttons, whatever state earlier tests left the test mouse in.
        const auto hoverAt = [&](const QPoint& at) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), port->mapToGlobal(QPointF(at)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(port, &move);
        };
        const auto shade = [&] { return port->grab().toImage().pixelColor(inRow1 * port->devicePixelRatioF()); };
        // The pointer starts on row 2 wherever it was left.
        const QPoint inRow2(40, view->rowViewportPosition(2) + 10);
        hoverAt(inRow2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hoveredRow() == 2; }, qvtest::deadlineMs(2000)));
        EXPECT_EQ(shade(), item);
        hoverAt(inRow1 + QPoint(40, 8));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hoveredRow() == 1; }, qvtest::deadlineMs(2000)));
        EXPECT_EQ(shade(), over);
        hoverAt(inRow2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->hoveredRow() == 2; }, qvtest::deadlineMs(2000)));
        EXPECT_EQ(shade(), item);
        table.selectionDidChange(1);
        EXPECT_EQ(shade(), chosen);
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

// In the tick detail page's panel, a day's full rows (every volume column in thousands or
// millions, prices with three decimals) fit side by side: no column is pushed out of sight and
// the table does not scroll sideways.
TEST(DealsStatisticsTable, ADaysRowsFitThePanelWithoutScrollingSideways)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    constexpr int kPanelTableWidth = 398; // the 400-point panel less its 2-point margin
    QVDealsStatisticsTableVC table;
    table.resize(kPanelTableWidth, 400);
    table.setStockItem(dealStock("00700.HK", "10000"));
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    HqTradeStaticsV2Response r;
    r.set_precloseprice("368.200");
    r.set_avgprice("368.937");
    const char* rows[][6] = {{"368.200", "1487500", "0.1991", "706200", "632300", "148700"},
                             {"369.600", "1185600", "0.1585", "610400", "438200", "137300"},
                             {"368.800", "145500", "0.0194", "88300", "42700", "14600"},
                             {"369.000", "48500", "0.0065", "17800", "23900", "6800"}};
    for (const auto& row : rows) {
        HqTradeStaticsVO* vo = r.add_data();
        vo->set_price(row[0]);
        vo->set_volume(row[1]);
        vo->set_rate(row[2]);
        vo->set_buysum(row[3]);
        vo->set_sellsum(row[4]);
        vo->set_midsum(row[5]);
        vo->set_buyper("0.47");
        vo->set_sellper("0.43");
        vo->set_midper("0.10");
    }
    table.reloadDataWithResponse(r);
    QHeaderView* header = table.tableView()->horizontalHeader();
    const int viewport = table.tableView()->viewport()->width();
    EXPECT_LE(header->sectionPosition(5) + header->sectionSize(5), viewport);
    EXPECT_EQ(table.tableView()->horizontalScrollBar()->maximum(), 0);
    // Each figure and the percentage still read whole.
    QFont cellFont = table.font();
    qv::setFontPixels(cellFont, 11);
    const QFontMetricsF cells(cellFont);
    for (int row = 0; row < table.dataArrM().size(); ++row) {
        for (int column = 0; column < 5; ++column) {
            const QString text = table.cellText(row, column);
            EXPECT_GE(header->sectionSize(column) - 8, cells.horizontalAdvance(text)) << column << " " << text.toStdString();
        }
        QVStatisticsRateCell cell;
        cell.configCellWithMaxRate(table.maxRate(), table.dataArrM()[row]);
        const QVStatisticsRateCell::Layout l =
            cell.layoutIn(QRect(header->sectionPosition(5), 0, header->sectionSize(5), 24));
        EXPECT_GE(l.text.left(), header->sectionPosition(5));
        EXPECT_LE(l.text.right(), header->sectionPosition(5) + header->sectionSize(5));
    }
    // The sorted column's title keeps room beside it for the arrow, before and after a click.
    QFont titleFont = table.font();
    qv::setFontPixels(titleFont, 12);
    const QFontMetricsF titles(titleFont);
    const auto titleRoom = [&](int column) {
        return header->sectionSize(column)
            - titles.horizontalAdvance(table.tableView()->model()->headerData(column, Qt::Horizontal).toString());
    };
    EXPECT_GE(titleRoom(5), 18);
    // As painted: every title whole inside its column, the sorted one's left of its arrow (the
    // arrow stood over "占比"'s last character).
    const auto paintedTitlesEndLeftOfTheArrow = [&](int sorted) {
        const QList<qvtest::PaintedText> painted = qvtest::paintedTexts(*header);
        for (int column = 0; column < 6; ++column) {
            const QRectF section(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
            const qvtest::PaintedText title = qvtest::paintedTextIn(painted, section);
            EXPECT_EQ(title.text, table.tableView()->model()->headerData(column, Qt::Horizontal).toString()) << column;
            EXPECT_LE(title.rect.right(), section.right() - (column == sorted ? 10 : 2) + 0.5) << column;
            EXPECT_GE(title.rect.left(), section.left()) << column;
        }
    };
    paintedTitlesEndLeftOfTheArrow(5);
    table.didClickTableColumn(1);
    EXPECT_GE(titleRoom(1), 18);
    paintedTitlesEndLeftOfTheArrow(1);
    EXPECT_LE(header->sectionPosition(5) + header->sectionSize(5), viewport);
}
