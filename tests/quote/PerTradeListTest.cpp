// The tick list as a widget, fed pages and pushes by hand (no back end): the redraw throttle on
// an injected clock, the grid's capacity, the cells of both styles with big-trade colours and
// the newest-row flash, repaints limited to the rows that changed, the US period menu and the
// auto-switch, the zoom button, and a picture of each skin.
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"
#include "models/quote/StockDetailServices.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/ticks/QVSimpleDealsStatisticsVC.h"
#include "tests/support/WidgetProbe.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

QVStockItem tickStock(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

HqTradeDataVO perTick(int n, const char* type = "A", const char* quantity = "100", const char* price = "10.00")
{
    HqTradeDataVO vo;
    // US ticks carry a timestamp; the list shows its HHmmss part.
    vo.set_time(QStringLiteral("2026121610%1%2000").arg(n / 60 % 60, 2, 10, QChar(u'0')).arg(n % 60, 2, 10, QChar(u'0')).toStdString());
    vo.set_price(price);
    vo.set_quantity(quantity);
    vo.set_type(type);
    vo.set_tp("");
    vo.set_tradenumber(std::to_string(n));
    return vo;
}

HqTradeDataResponse tickPage(int count, const char* critical = "", const char* preClose = "9.50")
{
    HqTradeDataResponse r;
    r.set_precloseprice(preClose);
    r.set_criticalvalue(critical);
    for (int i = 0; i < count; ++i)
        *r.add_data() = perTick(i);
    return r;
}

class PerTradeList : public ::testing::Test {
protected:
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1765850400000, QTimeZone::utc());

    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000103"); });
        QVPreferenceManager::removePreferenceValueByKey(qv::ticks::kPerDealSettingKey);
        QVPreferenceManager::removePreferenceValueByKey(QStringLiteral("QVUSFsBfAftAutoSwitchState"));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
        auto& p = UserModel::currentUser().marketPermission();
        p.displayUSMarket = true;
        p.usHqPermission = 100; // the US lists show no statistics: two tick columns
        p.hkPermission = QStringLiteral("LV2");
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0.2);
        qv::StockDetailServices::resetForTesting();
    }
    void TearDown() override
    {
        QVClientConfig::shareClientConfig().setPushFrequencyNum(0);
        qv::StockDetailServices::resetForTesting();
    }

    // A two-column US list 2 x 12 (24 + 12 x 20 high), its throttle on the test's clock.
    std::unique_ptr<PerTradeVC> usList(bool letters = false)
    {
        auto list = std::unique_ptr<PerTradeVC>(
            PerTradeVC::initWithMarketType(2, false, letters, tickStock("AAPL", "20000")));
        list->delayModel().setClock([this] { return now; });
        list->resize(420, 24 + 12 * 20);
        list->show();
        return list;
    }
    void givePage(PerTradeVC& list, const HqTradeDataResponse& r)
    {
        list.refreshPerTradeDataBlockWithData(r, 73, list.markType(), list.currentBfAftType());
    }
};

} // namespace

TEST_F(PerTradeList, RedrawsAtMostOncePerIntervalWhileDataUpdateAtOnce)
{
    auto list = usList();
    givePage(*list, tickPage(4));
    const QVStockItem who = tickStock("AAPL", "20000");
    list->recvPushBlockWithData({perTick(100)}, who, 1); // far from the last redraw: drawn at once
    const int drawn = list->reloadCount();
    EXPECT_EQ(list->delayModel().date(), now);
    now = now.addMSecs(100);
    list->recvPushBlockWithData({perTick(101)}, who, 1);
    list->recvPushBlockWithData({perTick(102)}, who, 1);
    EXPECT_EQ(list->dataArray().size(), 7); // the data at once
    EXPECT_EQ(list->reloadCount(), drawn);  // the table not yet
    ASSERT_TRUE(list->delayModel().isDelaying());
    EXPECT_EQ(list->delayModel().fireDate(), now.addMSecs(250)); // 0.35 s after the redraw
    list->delayModel().delaySelector();
    EXPECT_EQ(list->reloadCount(), drawn + 1); // both drawn together
    EXPECT_EQ(list->cellAt(0, 6)->content().time, QStringLiteral("10:01:42"));
    // Pushes of another period or security are dropped.
    list->recvPushBlockWithData({perTick(103)}, who, -1);
    list->recvPushBlockWithData({perTick(104)}, tickStock("MSFT", "20000"), 1);
    EXPECT_EQ(list->dataArray().size(), 7);
    // A slower quote frequency stretches the interval.
    QVClientConfig::shareClientConfig().setPushFrequencyNum(1.0);
    now = now.addMSecs(500);
    list->recvPushBlockWithData({perTick(105)}, who, 1);
    EXPECT_EQ(list->delayModel().fireDate(), now.addMSecs(500));
}

TEST_F(PerTradeList, GridKeepsTheNewestTicksThatFit)
{
    auto list = usList();
    EXPECT_EQ(list->columnNum(), 2);
    EXPECT_EQ(list->rowNum(), 12);
    givePage(*list, tickPage(100));
    ASSERT_EQ(list->dataArray().size(), 24);
    EXPECT_EQ(list->dataArray().first().tradenumber(), "76");
    // Down the first column, then the second: the newest is the last cell.
    EXPECT_EQ(list->cellAt(0, 0)->content().time, QStringLiteral("10:01:16"));
    EXPECT_EQ(list->cellAt(1, 11)->content().time, QStringLiteral("10:01:39"));
    list->recvPushBlockWithData({perTick(200), perTick(201), perTick(202)}, tickStock("AAPL", "20000"), 1);
    ASSERT_EQ(list->dataArray().size(), 24);
    EXPECT_EQ(list->dataArray().first().tradenumber(), "79");
    // A view no taller than the title bar keeps every tick of a page.
    auto low = usList();
    low->resize(420, 23);
    givePage(*low, tickPage(100));
    EXPECT_EQ(low->rowNum(), 0);
    EXPECT_EQ(low->dataArray().size(), 100);
    // A page without ticks empties the list.
    givePage(*list, tickPage(0));
    EXPECT_TRUE(list->dataArray().isEmpty());
}

TEST_F(PerTradeList, CellsOfBothStylesWithBigTradesAndFlash)
{
    QVPreferenceManager::setPreferenceValue(QVariantMap{{"type", "2"}, {"count", "5000"}}, qv::ticks::kPerDealSettingKey);
    auto arrows = usList();
    HqTradeDataResponse r = tickPage(0, "", "10.00");
    *r.add_data() = perTick(1, "A", "5000", "10.50");
    *r.add_data() = perTick(2, "V", "6000", "9.50");
    *r.add_data() = perTick(3, "O", "9000", "10.00");
    *r.add_data() = perTick(4, "A", "4999", "10.50");
    *r.add_data() = perTick(5, "B", "9000", "10.50");
    givePage(*arrows, r);
    const auto& c = arrows->colors();
    auto cell = [&](PerTradeVC& l, int row) { return l.cellAt(0, row)->content(); };
    EXPECT_EQ(cell(*arrows, 0).arrow, PerTradeCell::Arrow::Up);
    EXPECT_EQ(cell(*arrows, 0).quantityColor, c.outNo);
    EXPECT_EQ(cell(*arrows, 0).priceColor, c.rise);
    EXPECT_EQ(cell(*arrows, 1).arrow, PerTradeCell::Arrow::Down);
    EXPECT_EQ(cell(*arrows, 1).quantityColor, c.inNo);
    EXPECT_EQ(cell(*arrows, 1).priceColor, c.fall);
    EXPECT_EQ(cell(*arrows, 2).arrow, PerTradeCell::Arrow::Neutral);
    EXPECT_EQ(cell(*arrows, 2).quantityColor, c.main); // neutral trades are never big
    EXPECT_EQ(cell(*arrows, 2).priceColor, c.stop);
    EXPECT_EQ(cell(*arrows, 3).quantityColor, c.main); // 4999 < 5000
    EXPECT_EQ(cell(*arrows, 4).arrow, PerTradeCell::Arrow::None); // "B" carries no direction
    // The newest row flashes in its direction's colour and returns to the table colour.
    EXPECT_TRUE(arrows->cellAt(0, 4)->isFlashing());
    EXPECT_EQ(arrows->cellAt(0, 4)->currentBackground(), c.bg);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !arrows->cellAt(0, 4)->isFlashing(); }, qvtest::deadlineMs(5000)));
    arrows->recvPushBlockWithData({perTick(6, "A", "100", "10.50")}, tickStock("AAPL", "20000"), 1);
    EXPECT_EQ(arrows->cellAt(0, 5)->currentBackground(), c.riseFlash);
    // A reused cell that showed an arrow loses it for a tick without direction.
    r = tickPage(0);
    *r.add_data() = perTick(9, "", "100");
    givePage(*arrows, r);
    EXPECT_EQ(cell(*arrows, 0).arrow, PerTradeCell::Arrow::None);

    auto letters = usList(true);
    givePage(*letters, tickPage(0, "", "10.00"));
    r = tickPage(0, "", "10.00");
    *r.add_data() = perTick(1, "V", "9000");
    *r.add_data() = perTick(2, "O", "9000");
    *r.add_data() = perTick(3, "A", "9000");
    givePage(*letters, r);
    EXPECT_EQ(cell(*letters, 0).letter, QStringLiteral("B"));
    EXPECT_EQ(cell(*letters, 0).quantityColor, c.sellText);
    EXPECT_EQ(cell(*letters, 0).arrowWidth, 0);
    EXPECT_EQ(cell(*letters, 1).letter, QString());
    EXPECT_EQ(cell(*letters, 1).quantityColor, c.stop);
    EXPECT_EQ(cell(*letters, 2).letter, QStringLiteral("A"));
    EXPECT_EQ(cell(*letters, 2).quantityColor, c.buyText); // no big-trade colour in letters
    // Whole rows in the direction colours read on the list in both skins.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        auto list = usList(true);
        givePage(*list, r);
        for (int row : {0, 2})
            EXPECT_GE(qvtest::contrastRatio(cell(*list, row).priceColor, list->colors().bg), 3.0) << row;
    }
}

TEST_F(PerTradeList, APushRepaintsOnlyTheRowsItChanged)
{
    auto list = usList();
    givePage(*list, tickPage(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->cellAt(0, 4)->isFlashing(); }, qvtest::deadlineMs(5000)));
    QCoreApplication::processEvents();
    QList<int> before;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 12; ++r)
            before << list->cellAt(c, r)->paintCount();
    now = now.addSecs(5);
    list->recvPushBlockWithData({perTick(50), perTick(51)}, tickStock("AAPL", "20000"), 1);
    QTest::qWait(10); // let the paint events be delivered
    QCoreApplication::processEvents();
    int repainted = 0;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 12; ++r)
            if (list->cellAt(c, r)->paintCount() != before[c * 12 + r])
                ++repainted;
    // The two new rows (one of them flashing); the other 22 stay as painted.
    EXPECT_EQ(repainted, 2);
    EXPECT_GT(list->cellAt(0, 5)->paintCount(), before[5]);
    EXPECT_GT(list->cellAt(0, 6)->paintCount(), before[6]);
}

// A row paints its whole rectangle: on an opaque background the list under it is not painted again
// with it, on a see-through flash it is.
TEST_F(PerTradeList, ARowOnAnOpaqueBackgroundRepaintsWithoutTheListUnderIt)
{
    auto list = usList();
    givePage(*list, tickPage(5));
    PerTradeCell* cell = list->cellAt(0, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cell->isFlashing(); }, qvtest::deadlineMs(5000)));
    struct Counter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } under;
    list->tableArea()->installEventFilter(&under);
    const auto repaintOn = [&](const QColor& background) {
        QCoreApplication::processEvents();
        under.paints = 0;
        const int before = cell->paintCount();
        cell->flash(background, 60000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cell->paintCount() > before; }, qvtest::deadlineMs(5000)));
        return under.paints;
    };
    ASSERT_EQ(list->colors().bg.alpha(), 255);
    EXPECT_EQ(repaintOn(QColor(10, 200, 10)), 0);
    EXPECT_GT(repaintOn(QColor(10, 200, 10, 80)), 0);
    list->tableArea()->removeEventFilter(&under);
}

TEST_F(PerTradeList, PeriodMenuAndAutoSwitch)
{
    auto list = usList();
    ASSERT_TRUE(list->periodButtonShown());
    EXPECT_EQ(list->titleText(), QStringLiteral("盘中逐笔"));
    givePage(*list, tickPage(10));
    QMenu* menu = list->bfAftSelMenu();
    ASSERT_EQ(menu->actions().size(), 4);
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->actions()[2]->isChecked());
    EXPECT_FALSE(menu->actions()[0]->isVisible()); // no overnight trading for this security
    menu->actions()[1]->trigger(); // "盘前逐笔"
    EXPECT_EQ(list->currentBfAftType(), -1);
    EXPECT_EQ(list->titleText(), QStringLiteral("盘前逐笔"));
    EXPECT_TRUE(list->dataArray().isEmpty());
    EXPECT_FALSE(list->dealsStaticsShown());
    // Auto-switch on: a change of the market's period drops the choice and follows the market.
    QVClientConfig::shareClientConfig().setBefAfterMarketType(-2);
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
    EXPECT_EQ(list->currentBfAftType(), -2);
    EXPECT_EQ(list->titleText(), QStringLiteral("盘后逐笔"));
    // Auto-switch off: the choice stays.
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVUSFsBfAftAutoSwitchState"));
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockUSFsBfAftAutoSwitchNoty"));
    list->swithToBfAftType(-1);
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
    EXPECT_EQ(list->currentBfAftType(), -1);
    // A Hong Kong list has no period menu.
    auto hk = std::unique_ptr<PerTradeVC>(PerTradeVC::initWithMarketType(0, false, false, tickStock("00700.HK", "10000")));
    EXPECT_FALSE(hk->periodButtonShown());
    EXPECT_EQ(hk->titleText(), QStringLiteral("逐笔交易"));
    EXPECT_TRUE(hk->needShowDealsStatics());
}

TEST_F(PerTradeList, ZoomOpensTheTickPageOnlyWithASecurity)
{
    QList<std::pair<QString, qint64>> opened;
    qv::StockDetailServices::current().showPerDealDetail = [&](const QVStockItem& s, qint64 period) {
        opened << std::make_pair(s.securityCode(), period);
    };
    int recorded = 0;
    auto empty = std::unique_ptr<PerTradeVC>(PerTradeVC::initWithMarketType(0, false, false, QVStockItem()));
    empty->setDataCollectBlock([&](PerTradeVC*) { ++recorded; });
    empty->zoomInOnAction();
    EXPECT_EQ(recorded, 1);
    EXPECT_TRUE(opened.isEmpty());
    auto list = usList();
    list->swithToBfAftType(-1);
    list->zoomInOnAction();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, QStringLiteral("AAPL"));
    EXPECT_EQ(opened[0].second, -1);
}

TEST_F(PerTradeList, SavedRuleIsAppliedByEveryList)
{
    auto list = usList();
    HqTradeDataResponse r = tickPage(0, "300", "10.00");
    *r.add_data() = perTick(1, "A", "3000");
    givePage(*list, r);
    EXPECT_EQ(list->cellAt(0, 0)->content().quantityColor, list->colors().outNo); // ten times 300
    QVPreferenceManager::setPreferenceValue(QVariantMap{{"type", "2"}, {"count", "50000"}}, qv::ticks::kPerDealSettingKey);
    QVNotificationCenter::defaultCenter().postNotification(qv::ticks::kPerDealSettingChangedNoty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->settingInfo().toMap().value("count").toString() == u"50000"; }, qvtest::deadlineMs(5000)));
    givePage(*list, r); // the page the list asked for
    EXPECT_EQ(list->cellAt(0, 0)->content().quantityColor, list->colors().main);
}

TEST_F(PerTradeList, PicturesOfBothSkins)
{
    for (int s : {0, 1}) {
        SCOPED_TRACE(s ? "dark" : "white");
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(s);
        QVPreferenceManager::removePreferenceValueByKey(qv::ticks::kPerDealSettingKey);
        auto list = usList();
        HqTradeDataResponse r = tickPage(0, "300", "10.00");
        for (int i = 0; i < 10; ++i)
            *r.add_data() = perTick(i, i % 3 == 0 ? "A" : i % 3 == 1 ? "V" : "O", i == 3 ? "3000" : "200", "10.02");
        *r.add_data() = perTick(10, "A", "100", "10.05");
        givePage(*list, r);
        const QImage image = qvtest::saveShot(*list, QStringLiteral("tick_list_%1.png").arg(s ? "dark" : "white"));
        const auto& c = list->colors();
        // The newest row (column 0, row 10) flashes in the rise highlight.
        const QRect newest(0, 24 + 10 * 20, 200, 20);
        EXPECT_TRUE(qvtest::hasColor(image, newest.adjusted(2, 2, -200 + 6, -2), c.riseFlash, 6));
        // The big trade's quantity in its colour (row 3), none of it in a plain row (row 6).
        EXPECT_TRUE(qvtest::hasColor(image, QRect(140, 24 + 3 * 20 + 3, 50, 14), c.outNo, 40));
        EXPECT_FALSE(qvtest::hasColor(image, QRect(140, 24 + 6 * 20 + 3, 50, 14), c.outNo, 4));
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

// A row's texts never overlap, and are not cut in a row of 205 points or more (the narrowest
// column of a two-column list on a small window): the price keeps its place 85 points in on a wide row, and moves left, before the
// texts shrink, where the quantity would not fit after it.
TEST(PerTradeCellLayout, TextsFitSideBySideAtEveryWidth)
{
    struct Case {
        const char* code;
        const char* price;
        const char* quantity;
        const char* letter;
        int arrowWidth;
    };
    const Case cases[] = {
        {"", "112.600", "14600", "", 10},
        {"", "113.000", "632.5万", "", 10},
        {"U", "1234.500", "12.34万", "", 10},
        {"", "0.012", "1.25亿", "B", 0},
    };
    QFont base;
    qv::setFontPixels(base, 12);
    for (const Case& c : cases) {
        PerTradeCell::Content content;
        content.time = QStringLiteral("15:57:48");
        content.code = QString::fromUtf8(c.code);
        content.price = QString::fromUtf8(c.price);
        content.quantity = QString::fromUtf8(c.quantity);
        content.letter = QString::fromUtf8(c.letter);
        content.arrowWidth = c.arrowWidth;
        content.priceFontSize = qv::ticks::tickPriceFontSize(content.price.size());
        for (int width : {170, 190, 205, 230, 260, 400}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 at %3").arg(content.price, content.quantity).arg(width).toStdString());
            const PerTradeCell::Layout l = PerTradeCell::layoutFor(content, base, width, 22);
            const QFontMetrics fm(l.font), pm(l.priceFont);
            if (width >= 205) {
                EXPECT_GE(l.time.width(), fm.horizontalAdvance(content.time));
                EXPECT_GE(l.price.width(), pm.horizontalAdvance(content.price));
                EXPECT_GE(l.quantity.width(), fm.horizontalAdvance(content.quantity));
            }
            EXPECT_LE(l.time.right(), l.price.left());
            if (!content.code.isEmpty())
                EXPECT_LE(l.code.right(), l.price.left());
            EXPECT_LE(l.price.right(), l.quantity.left());
            EXPECT_LE(l.quantity.right(), l.arrowLeft);
            if (width >= 260 && content.code.isEmpty())
                EXPECT_EQ(l.price.left(), PerTradeCell::kPriceLeading);
            if (width >= 400)
                EXPECT_EQ(qv::fontPixels(l.font), 12);
        }
    }
}

namespace {

double luminance(const QColor& c)
{
    auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(PerTradeList, TheTitlesTakeTheNewSkinsColoursAndStayReadable)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    auto list = usList();
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(skin);
        skins.switchThemeStyleByID(skin);
        QApplication::sendPostedEvents();
        const QColor text = skins.colorForName(QStringLiteral("kTheme_t_main"));
        const QColor title = skins.colorForName(QStringLiteral("kTheme_tit"));
        for (const char* name : {"leftLabel", "dealsStaticsLabel"}) {
            auto* label = list->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_TRUE(label) << name;
            EXPECT_EQ(label->palette().color(QPalette::WindowText), text) << name;
        }
        // Inside a scrolling column (the stock page's) the titles still draw in that colour.
        // The stock page's column: its Base background role is what the document inherits,
        // its Text colour left at the application's default, black.
        QWidget area;
        area.setBackgroundRole(QPalette::Base);
        QPalette page = area.palette();
        page.setColor(QPalette::Text, Qt::black);
        area.setPalette(page);
        auto* inner = PerTradeVC::initWithMarketType(2, false, false, tickStock("AAPL", "20000"));
        inner->resize(300, 200);
        inner->setParent(&area);
        for (const char* name : {"leftLabel", "dealsStaticsLabel"}) {
            auto* label = inner->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_TRUE(label) << name;
            EXPECT_EQ(label->palette().color(label->foregroundRole()), text) << name;
        }
        auto* bar = list->findChild<QWidget*>(QStringLiteral("titleView"));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->palette().color(QPalette::Window), title);
        EXPECT_GE(contrast(text, title), 3.0);
    }
}

// The period arrow stands right after the title, not over it, and a click on the title opens
// the period menu as the arrow does.
TEST_F(PerTradeList, ThePeriodArrowFollowsTheTitleAndTheTitleClicksIt)
{
    auto list = usList();
    auto* title = list->findChild<QLabel*>(QStringLiteral("leftLabel"));
    auto* arrow = list->findChild<QPushButton*>(QStringLiteral("btnBfAftArrow"));
    ASSERT_TRUE(title && arrow);
    arrow->show();
    list->resize(421, list->height()); // laid out again
    EXPECT_GE(arrow->geometry().left(), title->geometry().right() + 1) << "the arrow lies over the title";
    EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
    int clicks = 0;
    QObject::connect(arrow, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    EXPECT_EQ(clicks, 1);
    // The menu it opened is closed again.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    arrow->hide();
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    EXPECT_EQ(clicks, 1) << "no period menu without the arrow";
}

// The texts of the rows repeat redraw after redraw (the time pattern, prices, quantities): each is
// measured once per font and size, at any width; another font measures afresh and lays out by it.
TEST(PerTradeCellLayout, RepeatedTextsAreMeasuredOncePerFont)
{
    PerTradeCell::Content content;
    content.time = QStringLiteral("15:57:48");
    content.code = QStringLiteral("U");
    content.price = QStringLiteral("412.600");
    content.quantity = QStringLiteral("14600");
    content.priceFontSize = qv::ticks::tickPriceFontSize(content.price.size());
    QFont base;
    qv::setFontPixels(base, 12);
    const PerTradeCell::Layout first = PerTradeCell::layoutFor(content, base, 230, 20);
    const qint64 measured = PerTradeCell::textMeasureCount();
    for (int width : {230, 150, 400}) {
        SCOPED_TRACE(width);
        const PerTradeCell::Layout l = PerTradeCell::layoutFor(content, base, width, 20);
        if (width == 230) {
            EXPECT_EQ(l.time, first.time);
            EXPECT_EQ(l.code, first.code);
            EXPECT_EQ(l.price, first.price);
            EXPECT_EQ(l.quantity, first.quantity);
        }
        const QFontMetrics fm(l.font), pm(l.priceFont);
        EXPECT_EQ(l.price.width(), pm.horizontalAdvance(content.price) + 2);
        EXPECT_EQ(l.code.width(), fm.horizontalAdvance(content.code) + 2);
    }
    // 150 shrinks the fonts: its smaller sizes are new, measured once.
    const qint64 afterWidths = PerTradeCell::textMeasureCount();
    PerTradeCell::layoutFor(content, base, 150, 20);
    PerTradeCell::layoutFor(content, base, 230, 20);
    EXPECT_EQ(PerTradeCell::textMeasureCount(), afterWidths);
    EXPECT_GE(afterWidths, measured);

    QFont wide = base;
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    const PerTradeCell::Layout spaced = PerTradeCell::layoutFor(content, wide, 400, 20);
    EXPECT_GT(PerTradeCell::textMeasureCount(), afterWidths);
    EXPECT_EQ(spaced.price.width(), QFontMetrics(spaced.priceFont).horizontalAdvance(content.price) + 2);
    EXPECT_GT(spaced.price.width(), first.price.width());
}

// A row's texts are drawn from layouts it keeps: pixel for pixel where the painter's own text
// drawing puts them, at every size a row takes, in every alignment, in a room wider or narrower
// than the text (a text wider than its room is cut at its edge).
TEST(PerTradeCellLayout, KeptLayoutsDrawLikeThePainter)
{
    QFont base;
    qv::setFontPixels(base, 12);
    const char* texts[] = {"15:57:48", "412.600", "632.5万", "B", "1.25亿", "U"};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    int compared = 0;
    for (const char* raw : texts) {
        const QString text = QString::fromUtf8(raw);
        for (double points = 9; points <= 12; points += 0.5) {
            QFont font = base;
            qv::setFontPixels(font, points);
            const int natural = QFontMetrics(font).horizontalAdvance(text);
            for (Qt::Alignment alignment : alignments)
                for (const QRect& rect : {QRect(7, 0, natural + 9, 20), QRect(30, 3, natural - 4, 17)}) {
                    SCOPED_TRACE(QStringLiteral("%1 at %2 points, alignment %3, in %4x%5")
                                     .arg(text)
                                     .arg(points)
                                     .arg(int(alignment))
                                     .arg(rect.width())
                                     .arg(rect.height())
                                     .toStdString());
                    const Qt::Alignment a = alignment | Qt::AlignVCenter;
                    auto draw = [&](bool kept) {
                        QImage image(120, 24, QImage::Format_ARGB32_Premultiplied);
                        image.fill(Qt::white);
                        QPainter p(&image);
                        p.setPen(QColor(200, 30, 30));
                        p.setFont(font);
                        // Twice: the second draws from the layout the first kept.
                        for (int i = 0; i < 2; ++i) {
                            if (kept)
                                PerTradeCell::drawRowText(p, base, font, rect, a, text);
                            else
                                p.drawText(rect, int(a), text);
                        }
                        return image;
                    };
                    EXPECT_TRUE(draw(true) == draw(false));
                    ++compared;
                }
        }
    }
    EXPECT_EQ(compared, 6 * 7 * 3 * 2);
}
