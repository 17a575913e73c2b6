// The base-quote table, the real-time price view and the extended-session strip offscreen, with
// pushes posted on the notification centre and the redraw throttles on an injected clock: one
// immediate and one trailing redraw per burst, the floors, the subscription rules that need no
// server, the strip's titles, and pixel probes of both skins.
#include "core/config/QVClientConfig.h"
#include "data/push/QVPushServices.h"
#include "data/push/QVStockSubscribeSubPushManager.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "proto/QVAnyPacking.h"
#include "quote/QVAroundMarketVC.h"
#include "chart/QVRealTimePriceView.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/QVStockFiveLevView.h"
#include "models/quote/ShownBookImbalance.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "quote/QVStockInfoCell.h"
#include "core/base/QVLocalized.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVTipsButton.h"

#include <QHash>
#include <QTimeZone>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

using controltest::skin;

namespace {

// A clock the test moves by hand.
struct TestClock {
    QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(2, 0), Qt::UTC);
    DelayTimeModel::Clock fn()
    {
        return [this] { return now; };
    }
    void advance(int ms) { now = now.addMSecs(ms); }
};

void postPush(int notifyType, const char* code, const char* last, const char* preClose = "100.000")
{
    StatisticsNotify p;
    p.set_stockcode(code);
    p.set_lastprice(last);
    p.set_preclose(preClose);
    p.set_high(last);
    auto any = std::make_shared<google::protobuf::Any>();
    qv::QVAnyPacking::pack(p, any.get());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType),
        QVariant::fromValue(QVPBAnyPtr(any)));
}

// A pre/post snapshot answer for the strip's own request.
void postBfAfAnswer(QVAroundMarketVC& strip, const char* last, const char* preClose, const char* change,
                    const char* percent, int session)
{
    PBResponse answer;
    answer.set_requestid((CommonTools::generalRequestID(&strip) + QStringLiteral("_AAPL")).toStdString());
    HqBfAfDataResponse data;
    data.mutable_data()->set_securitycode("AAPL");
    data.mutable_data()->set_lastprice(last);
    data.mutable_data()->set_precloseprice(preClose);
    data.mutable_data()->set_highandlow(change);
    data.mutable_data()->set_highandlowlimited(percent);
    data.mutable_data()->set_mkttype(session);
    data.mutable_data()->set_tradetime("04:10");
    qv::QVAnyPacking::pack(data, answer.mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10107),
        QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
}

QVStockItem stock(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("n"), QString::fromLatin1(dataType));
}

class BaseQuoteViews : public ::testing::Test, public StockBaseInfoDelegate, public QVRealTimePriceViewDelegate {
protected:
    TestClock clock;
    double pushInterval = 0.2;
    bool pushes = true;
    bool grey = false;
    QHash<QString, std::shared_ptr<QVStockModel>> models;
    int told = 0;
    bool lastIsPush = false;
    QStringList prices;

    void SetUp() override
    {
        controltest::useSkin(0);
        qv::PushServices s;
        s.pushFrequencyNum = [this] { return pushInterval; };
        s.supportHQPush = [this](const QVStockItem&) { return pushes; };
        s.isGreyMarketStock = [this](const QString&) { return grey; };
        s.supportAutoRefresh = [](const QVStockItem&) { return true; };
        s.stockModel = [this](const QString& code, const QString& dataType) {
            auto& m = models[code];
            if (!m) {
                m = std::make_shared<QVStockModel>();
                m->setSecurityCode(code);
                m->setDataType(dataType);
            }
            return m;
        };
        qv::PushServices::install(s);
    }
    void TearDown() override { qv::PushServices::resetForTesting(); }

    // 00700's base quote table and, beside it on one page, its five-level book, both on the test
    // clock, for a member with Hong Kong's levels (the member's right is put back with the page).
    struct TableBesideBook {
        QString hkBefore = UserModel::currentUser().marketPermission().hkPermission;
        QWidget page;
        QVStockBaseInfo* table = nullptr;
        QVStockFiveLevView* book = nullptr;
        ~TableBesideBook() { UserModel::currentUser().marketPermission().hkPermission = hkBefore; }
    };
    std::unique_ptr<TableBesideBook> tableBesideItsBook()
    {
        auto shown = std::make_unique<TableBesideBook>();
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        shown->page.resize(700, 400);
        shown->table = new QVStockBaseInfo(&shown->page);
        shown->table->resize(330, 180);
        shown->table->delayModel().setClock(clock.fn());
        shown->table->refreshWithStock(stock("00700.HK", "10000"), false);
        shown->book = new QVStockFiveLevView(0, false, &shown->page);
        shown->book->resize(320, 300);
        shown->book->setClock(clock.fn());
        shown->book->setStockItem(
            QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("x"), QStringLiteral("10000")));
        shown->book->selectLevels(5);
        return shown;
    }

    void stockBaseInfoDidRefreshData(QVStockBaseInfo*, QVStockModel*, bool isPush, bool) override
    {
        ++told;
        lastIsPush = isPush;
    }
    void realTimePriceViewDidPriceChanged(QVRealTimePriceView*, const QString& lastPrice) override
    {
        prices << lastPrice;
    }
};

} // namespace

TEST_F(BaseQuoteViews, TableDrawsABurstOnceAtOnceAndOnceAtTheEnd)
{
    QVStockBaseInfo table;
    table.resize(330, 180);
    table.delayModel().setClock(clock.fn());
    table.setDelegate(this);
    table.refreshWithStock(stock("00700.HK", "10000"), false);
    ASSERT_TRUE(table.isSubscribed());
    EXPECT_EQ(table.datas().size(), 26);
    EXPECT_EQ(table.rowCount(), 9);
    const int before = table.redrawCount();
    told = 0;

    postPush(0, "00700.HK", "101.000");
    EXPECT_EQ(table.redrawCount(), before + 1); // the last redraw is long ago: at once
    EXPECT_TRUE(lastIsPush);
    clock.advance(50);
    postPush(0, "00700.HK", "102.000");
    clock.advance(50);
    postPush(0, "00700.HK", "103.000");
    EXPECT_EQ(table.redrawCount(), before + 1);
    // Both waiting pushes are drawn together, 0.2 s after the first redraw.
    ASSERT_TRUE(table.delayModel().isDelaying());
    EXPECT_EQ(table.delayModel().fireDate(), clock.now.addMSecs(100));
    table.delayModel().delaySelector();
    EXPECT_EQ(table.redrawCount(), before + 2);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(table.stockEntity()->lastPrice(), QStringLiteral("103.000"));

    // A push for another security changes nothing.
    clock.advance(1000);
    postPush(0, "09988.HK", "50.000");
    EXPECT_EQ(table.redrawCount(), before + 2);
}

TEST_F(BaseQuoteViews, TablePushIntervalHasAFloor)
{
    pushInterval = 0.1;
    QVStockBaseInfo table;
    table.delayModel().setClock(clock.fn());
    table.refreshWithStock(stock("00700.HK", "10000"), false);
    const int before = table.redrawCount();
    postPush(0, "00700.HK", "101.000");
    clock.advance(150); // past the configured 0.1 s, inside the 0.2 s floor
    postPush(0, "00700.HK", "102.000");
    EXPECT_EQ(table.redrawCount(), before + 1);
    EXPECT_EQ(table.delayModel().fireDate(), clock.now.addMSecs(50));
}

TEST_F(BaseQuoteViews, TableRowsCellsAndGreyMarket)
{
    QVStockBaseInfo table;
    table.resize(330, 180);
    table.refreshWithStock(stock("00700.HK", "10000"), false);
    auto model = table.stockEntity();
    model->setEps(QStringLiteral("1.5"));
    model->setHighPrice(QStringLiteral("101"));
    model->setPreClosePrice(QStringLiteral("100"));
    table.updateStockInfo(true, false);
    // 26 fields: nine rows, the 24th and 27th cells blank.
    EXPECT_EQ(table.rowCount(), 9);
    EXPECT_EQ(table.cellAt(8, 2)->title(), QString());
    EXPECT_EQ(table.cellAt(7, 2)->detail(), QString());
    // EPS with two decimals; the high in the rise colour.
    EXPECT_EQ(table.cellAt(3, 1)->title(), QStringLiteral("每股收益ᵀᵀᴹ"));
    EXPECT_EQ(table.cellAt(3, 1)->detail(), QStringLiteral("1.50"));
    EXPECT_EQ(table.cellAt(0, 0)->detailColor().name(), QStringLiteral("kTheme_main_rise"));
    EXPECT_EQ(table.preferredHeight(), QVStockBaseInfo::kTitleHeight + 9 * 16);

    // A data type without a list shows an empty table and requests nothing more.
    const QVStockItem unlisted = stock("XX", "20008");
    ASSERT_FALSE(qv::StockBaseInfoCatalogue::propertiesWithDataType(unlisted).has_value());
    table.refreshWithStock(unlisted, false);
    EXPECT_EQ(table.rowCount(), 0);

    // A grey-market security hears its own statistics as well.
    grey = true;
    QVStockBaseInfo greyTable;
    // On screen: a box out of sight takes no pushes.
    greyTable.show();
    greyTable.refreshWithStock(stock("02500.HK", "10000"), false);
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        &greyTable, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 20)));
}

TEST_F(BaseQuoteViews, PriceViewRules)
{
    QVRealTimePriceView view(1);
    view.resize(260, 30);
    view.delayModel().setClock(clock.fn());
    view.setDelegate(this);
    view.setItem(stock("00700.HK", "10000"));
    ASSERT_TRUE(view.subscribeItem().has_value());
    const QVStockItem firstSubscription = *view.subscribeItem();
    view.setItem(stock("00700.HK", "10000")); // the same security: nothing happens
    view.setItem(stock("", "10000"));         // no code: nothing happens
    EXPECT_EQ(view.item()->securityCode(), QStringLiteral("00700.HK"));

    // A negative change keeps its texts, in the fall colour, with a down arrow in style 1.
    QVStockModel m;
    m.setSecurityCode(QStringLiteral("00700.HK"));
    m.setDataType(QStringLiteral("10000"));
    m.setLastPrice(QStringLiteral("9.880"));
    m.setHighAndLow(QStringLiteral("-0.120"));
    m.setHighAndLowLimited(QStringLiteral("-1.20"));
    view.refreshPriceData(m);
    EXPECT_EQ(view.riseOrFallPriceLabel()->text(), QStringLiteral("-0.120"));
    EXPECT_EQ(view.riseOrFallPercentLabel()->text(), QStringLiteral("-1.20%"));
    EXPECT_TRUE(view.lastPriceLabel()->text().endsWith(QStringLiteral("↓")));
    EXPECT_EQ(prices.last(), QStringLiteral("9.880"));
    // A positive change gets "+" once, however often it is drawn.
    m.setHighAndLow(QStringLiteral("0.120"));
    m.setHighAndLowLimited(QStringLiteral("1.20"));
    view.refreshPriceData(m);
    view.refreshPriceData(m);
    EXPECT_EQ(view.riseOrFallPriceLabel()->text(), QStringLiteral("+0.120"));
    EXPECT_EQ(view.riseOrFallPercentLabel()->text(), QStringLiteral("+1.20%"));
    // A percentage that comes with its "%" is signed as the change too (the index card's quote).
    m.setHighAndLowLimited(QStringLiteral("1.20%"));
    view.refreshPriceData(m);
    EXPECT_EQ(view.riseOrFallPercentLabel()->text(), QStringLiteral("+1.20%"));
    m.setHighAndLow(QStringLiteral("-0.120"));
    m.setHighAndLowLimited(QStringLiteral("-1.20%"));
    view.refreshPriceData(m);
    EXPECT_EQ(view.riseOrFallPercentLabel()->text(), QStringLiteral("-1.20%"));
    // Without a last price.
    m.setLastPrice(QString());
    view.refreshPriceData(m);
    EXPECT_EQ(view.lastPriceLabel()->text(), QStringLiteral("----"));
    EXPECT_EQ(view.riseOrFallPercentLabel()->text(), QStringLiteral("000.000"));

    // Permission switches: Hong Kong futures only changes nothing, Hong Kong quotes reload.
    HqBasicDataVo vo;
    vo.set_securitycode("00700.HK");
    vo.set_lastprice("300.000");
    vo.set_precloseprice("290.000");
    view.chartDataHandlerDidRecvStockDetail(nullptr, vo);
    ASSERT_TRUE(view.isHadRefreshed());
    const QString name = QVStockSubscribeSubPushManager::KQVNotificationHqPermissionSwitch;
    QVSocketNotifyCenter::defaultCenter().postNotificationName(name, QVariant::fromValue(uint(8)));
    EXPECT_TRUE(view.isHadRefreshed());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(name, QVariant::fromValue(uint(1)));
    EXPECT_FALSE(view.isHadRefreshed());
    EXPECT_TRUE(view.subscribeItem().has_value());

    // Two pushes 0.1 s apart with a 0.5 s interval: drawn at once and 0.5 s after that draw.
    pushInterval = 0.5;
    const int before = view.redrawCount();
    postPush(0, "00700.HK", "301.000", "290.000");
    EXPECT_EQ(view.redrawCount(), before + 1);
    clock.advance(100);
    postPush(0, "00700.HK", "302.000", "290.000");
    EXPECT_EQ(view.redrawCount(), before + 1);
    EXPECT_EQ(view.delayModel().fireDate(), clock.now.addMSecs(400));
    view.delayModel().delaySelector();
    EXPECT_EQ(view.redrawCount(), before + 2);
    postPush(0, "09988.HK", "50.000");
    EXPECT_EQ(view.redrawCount(), before + 2);
}

TEST_F(BaseQuoteViews, PriceViewLeavesOutAFigureItsWidthWouldCut)
{
    // A header narrower than its three figures shows the price and, room allowing, the change,
    // each whole: a figure that would run past the view's edge is not shown cut.
    QVRealTimePriceView view(0);
    view.resize(400, 20);
    view.show();
    view.setItem(stock("03968.HK", "10000"));
    QVStockModel m;
    m.setSecurityCode(QStringLiteral("03968.HK"));
    m.setDataType(QStringLiteral("10000"));
    m.setLastPrice(QStringLiteral("33.500"));
    m.setHighAndLow(QStringLiteral("0.250"));
    m.setHighAndLowLimited(QStringLiteral("0.75"));
    view.refreshPriceData(m);
    const int whole = view.contentWidth();
    ASSERT_LT(whole, 400);
    QVLabel* change = view.riseOrFallPriceLabel();
    QVLabel* percent = view.riseOrFallPercentLabel();
    EXPECT_FALSE(change->isHidden());
    EXPECT_FALSE(percent->isHidden());
    const struct {
        int width;
        bool changeShown, percentShown;
    } cases[] = {{whole, true, true},
                 {whole - 1, true, false},
                 {change->geometry().right() + 1, true, false},
                 {change->geometry().right(), false, false},
                 {whole + 50, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        view.resize(c.width, 20);
        EXPECT_EQ(!change->isHidden(), c.changeShown);
        EXPECT_EQ(!percent->isHidden(), c.percentShown);
        EXPECT_EQ(view.contentWidth(), whole) << "the owner still learns the width the figures need";
        for (QVLabel* l : {view.lastPriceLabel(), change, percent})
            if (!l->isHidden())
                EXPECT_LE(l->geometry().right() + 1, c.width) << l->text().toStdString();
    }
}

TEST_F(BaseQuoteViews, PriceViewOfAGreyMarketSecurityOnlyListens)
{
    pushes = false;
    grey = true;
    QVRealTimePriceView view(0);
    view.setItem(stock("02500.HK", "10000"));
    EXPECT_FALSE(view.subscribeItem().has_value());
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        &view, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 20)));
    EXPECT_FALSE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        &view, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0)));
}

TEST_F(BaseQuoteViews, StripTitlesBySessionAndKind)
{
    auto& config = QVClientConfig::shareClientConfig();
    qv::PushServices s = qv::PushServices::defaults();
    bool bfAft = true;
    bool overnight = false;
    s.supportBeforeAfter = [&](qint64, qint64) { return bfAft; };
    s.isUSOverNightStock = [&](const QVStockItem&) { return overnight; };
    s.supportHQPush = [](const QVStockItem&) { return true; };
    qv::PushServices::install(s);
    const QVStockItem apple = stock("AAPL", "20000");

    // Kind 1 in the overnight session shows after-hours and works with its variant.
    config.setBefAfterMarketType(-3);
    QVAroundMarketVC prePost(qv::AroundMarketRules::kPrePost);
    prePost.refreshAroundMarketData(apple);
    EXPECT_EQ(prePost.titleLabel()->text(), QStringLiteral("盘后"));
    EXPECT_EQ(prePost.isPrePostDeal(), -2);
    // Its answer says the overnight session trades now: the strip still stands for the
    // after-hours session (the overnight strip has that one), so two rows never both read "夜盘".
    postBfAfAnswer(prePost, "191.79", "190.00", "1.79", "0.94", -3);
    EXPECT_EQ(prePost.titleLabel()->text(), QStringLiteral("盘后"));
    EXPECT_EQ(prePost.priceLabel()->text(), QStringLiteral("191.79"));

    // Kind 0 for an overnight-only security: empty in the regular session, "夜盘" overnight.
    bfAft = false;
    overnight = true;
    config.setBefAfterMarketType(1);
    QVAroundMarketVC automatic(qv::AroundMarketRules::kAutomatic);
    automatic.refreshAroundMarketData(apple);
    EXPECT_EQ(automatic.titleLabel()->text(), QString());
    config.setBefAfterMarketType(-3);
    automatic.befAfterMarketChanged();
    EXPECT_EQ(automatic.titleLabel()->text(), QStringLiteral("夜盘"));

    // Kind 2 names a suspended overnight session.
    EXPECT_EQ(qv::AroundMarketRules::title(-3, 2, QStringLiteral("1")),
              QStringLiteral("夜盘(%1)").arg(KLineCommon::stockStatusDesc(1)));
    EXPECT_EQ(qv::AroundMarketRules::title(-3, 0, QStringLiteral("1")), QStringLiteral("夜盘"));
    EXPECT_EQ(qv::AroundMarketRules::title(9, 0, QString()), QStringLiteral("盘后"));
    EXPECT_EQ(qv::AroundMarketRules::title(-1, 1, QString()), QStringLiteral("盘前"));
    config.setBefAfterMarketType(1);
}

// The regular session has no title: the pre/post strip then shows no figures either (an answer
// or a push of that session leaves it empty), and a named session shows its own again.
TEST_F(BaseQuoteViews, StripShowsNoFiguresUnderTheUntitledRegularSession)
{
    auto& config = QVClientConfig::shareClientConfig();
    qv::PushServices s = qv::PushServices::defaults();
    s.supportBeforeAfter = [](qint64, qint64) { return true; };
    s.pushFrequencyNum = [] { return 0.0; };
    qv::PushServices::install(s);
    config.setBefAfterMarketType(1);
    QVAroundMarketVC strip(qv::AroundMarketRules::kPrePost);
    strip.setDisplayTime(true);
    strip.delayModel().setClock(clock.fn());
    strip.refreshAroundMarketData(stock("AAPL", "20000"));
    strip.reqOrderBfAftOrOverNight();
    const auto texts = [&] {
        QStringList out;
        for (QVLabel* l : {strip.titleLabel(), strip.priceLabel(), strip.changeLabel(), strip.percentLabel(),
                           strip.timeLabel()})
            out << l->text();
        return out;
    };
    const QStringList empty(5, QString());
    EXPECT_EQ(texts(), empty) << "cleared";
    postBfAfAnswer(strip, "190.15", "189.70", "0.45", "0.24", 1);
    ASSERT_TRUE(strip.currentDataVo());
    EXPECT_EQ(texts(), empty) << texts().join(u'|').toStdString();
    clock.advance(1000);
    postPush(33, "AAPL", "190.20", "189.70");
    EXPECT_EQ(texts(), empty) << texts().join(u'|').toStdString();

    config.setBefAfterMarketType(-2);
    strip.befAfterMarketChanged();
    postBfAfAnswer(strip, "190.40", "189.70", "0.70", "0.37", -2);
    EXPECT_EQ(texts(), QStringList({QStringLiteral("盘后"), QStringLiteral("190.40"), QStringLiteral("+0.70"),
                                    QStringLiteral("+0.37%"), QStringLiteral("04:10 美东时间")}));
    config.setBefAfterMarketType(1);
}

TEST_F(BaseQuoteViews, StripPushesWithAZeroPreviousCloseAndTheTrailingDraw)
{
    qv::ExtendedSessionQuote q;
    qv::AroundMarketRules::applyPush(q, QStringLiteral("0"), QStringLiteral("12.34"),
                                     QStringLiteral("2026-12-17 05:31:10"));
    EXPECT_EQ(q.highAndLowLimited, QStringLiteral("0.00"));
    EXPECT_EQ(q.tradeTime, QStringLiteral("05:31"));
    EXPECT_EQ(qv::AroundMarketRules::display(q, 2, 0).percent, QStringLiteral("0.00%"));
    qv::AroundMarketRules::applyPush(q, QStringLiteral("10"), QString(), QStringLiteral("short"));
    EXPECT_EQ(q.lastPrice, QStringLiteral("12.34"));
    EXPECT_EQ(q.highAndLow, QStringLiteral("2.34"));
    EXPECT_EQ(q.tradeTime, QStringLiteral("05:31"));
    const auto shown = qv::AroundMarketRules::display(q, 2, 0);
    EXPECT_TRUE(shown.change.startsWith(u'+'));
    EXPECT_EQ(shown.percent, QStringLiteral("+23.40%"));
    EXPECT_EQ(shown.changeColor, QStringLiteral("kTheme_main_rise"));

    // Two pushes 0.1 s apart with a 0.2 s interval: the first at once, the second at the end of
    // the interval (it is not left waiting for a later push).
    auto& config = QVClientConfig::shareClientConfig();
    config.setBefAfterMarketType(-1);
    qv::PushServices s = qv::PushServices::defaults();
    s.supportBeforeAfter = [](qint64, qint64) { return true; };
    s.pushFrequencyNum = [] { return 0.2; };
    qv::PushServices::install(s);
    QVAroundMarketVC strip(qv::AroundMarketRules::kPrePost);
    strip.setDisplayTime(true);
    strip.delayModel().setClock(clock.fn());
    strip.refreshAroundMarketData(stock("AAPL", "20000"));
    strip.reqOrderBfAftOrOverNight(); // subscribed whatever the push rights say
    // The snapshot answer first (the strip merges pushes into it).
    postBfAfAnswer(strip, "190.00", "188.00", "2.00", "1.06", -1);
    ASSERT_EQ(strip.titleLabel()->text(), QStringLiteral("盘前"));
    EXPECT_EQ(strip.timeLabel()->text(), QStringLiteral("04:10 美东时间"));
    // Every field as wide and high as the line it paints (the time mixes Latin and Chinese fonts).
    for (QVLabel* l : {strip.titleLabel(), strip.priceLabel(), strip.changeLabel(), strip.percentLabel(), strip.timeLabel()}) {
        QTextLayout layout(l->text(), l->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        EXPECT_GE(l->width(), line.naturalTextWidth()) << l->text().toStdString();
        EXPECT_GE(l->height() + 2, line.height()) << l->text().toStdString();
    }
    const int before = strip.redrawCount();
    postPush(33, "AAPL", "191.00", "188.00");
    EXPECT_EQ(strip.redrawCount(), before + 1);
    clock.advance(100);
    postPush(33, "AAPL", "192.00", "188.00");
    EXPECT_EQ(strip.redrawCount(), before + 1);
    ASSERT_TRUE(strip.delayModel().isDelaying());
    strip.delayModel().delaySelector();
    EXPECT_EQ(strip.redrawCount(), before + 2);
    EXPECT_EQ(strip.priceLabel()->text(), QStringLiteral("192.00"));
    config.setBefAfterMarketType(1);
}

// Every session's strip keeps the time of the price it shows: a push brings both (the overnight
// strip once kept its first answer's time beside every later price).
TEST_F(BaseQuoteViews, StripTimeFollowsThePushedPriceInEverySession)
{
    struct Case {
        qint64 kind;
        qint64 session;
        int answerType;
        int pushType;
    };
    auto& config = QVClientConfig::shareClientConfig();
    for (const Case c : {Case{qv::AroundMarketRules::kPrePost, -2, 10107, 33},
                         Case{qv::AroundMarketRules::kOvernightOnly, -3, 10150, 60}}) {
        SCOPED_TRACE(c.pushType);
        config.setBefAfterMarketType(c.session);
        qv::PushServices s = qv::PushServices::defaults();
        s.supportBeforeAfter = [](qint64, qint64) { return true; };
        s.isUSOverNightStock = [](const QVStockItem&) { return true; };
        s.pushFrequencyNum = [] { return 0.0; };
        qv::PushServices::install(s);
        QVAroundMarketVC strip(c.kind);
        strip.setDisplayTime(true);
        strip.delayModel().setClock(clock.fn());
        strip.refreshAroundMarketData(stock("AAPL", "20000"));
        strip.reqOrderBfAftOrOverNight();
        PBResponse answer;
        answer.set_requestid((CommonTools::generalRequestID(&strip) + QStringLiteral("_AAPL")).toStdString());
        if (c.answerType == 10150) {
            HqOvernightDataResponse data;
            data.set_securitycode("AAPL");
            data.set_lastprice("193.44");
            data.set_precloseprice("194.53");
            data.set_tradetime("20:50:45");
            qv::QVAnyPacking::pack(data, answer.mutable_payload());
        } else {
            HqBfAfDataResponse data;
            data.mutable_data()->set_securitycode("AAPL");
            data.mutable_data()->set_lastprice("193.71");
            data.mutable_data()->set_precloseprice("194.53");
            data.mutable_data()->set_mkttype(-2);
            data.mutable_data()->set_tradetime("19:50:45");
            qv::QVAnyPacking::pack(data, answer.mutable_payload());
        }
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, c.answerType),
            QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
        // The snapshot's time reads to the minute, as the pushes' do: no session shows seconds.
        EXPECT_EQ(strip.timeLabel()->text(),
                  (c.session == -3 ? QStringLiteral("20:50") : QStringLiteral("19:50")) + QStringLiteral(" 美东时间"));

        StatisticsNotify p;
        p.set_stockcode("AAPL");
        p.set_lastprice("193.43");
        p.set_preclose("194.53");
        p.set_tradingday(c.session == -3 ? "2026-12-29 20:51:30" : "2026-12-29 19:51:30");
        auto any = std::make_shared<google::protobuf::Any>();
        qv::QVAnyPacking::pack(p, any.get());
        clock.advance(1000);
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, c.pushType),
            QVariant::fromValue(QVPBAnyPtr(any)));
        EXPECT_EQ(strip.priceLabel()->text(), QStringLiteral("193.43"));
        EXPECT_EQ(strip.timeLabel()->text(),
                  (c.session == -3 ? QStringLiteral("20:51") : QStringLiteral("19:51")) + QStringLiteral(" 美东时间"));
    }
    config.setBefAfterMarketType(1);
}

// A long session title leaves the time at the strip's end whole: the fields take smaller type
// together when they would run past it.
TEST_F(BaseQuoteViews, StripFieldsStayInsideANarrowStrip)
{
    QVAroundMarketVC strip(qv::AroundMarketRules::kPrePost);
    strip.setDisplayTime(true);
    strip.resize(400, 20);
    strip.show();
    strip.titleLabel()->setText(QStringLiteral("夜盘(停牌)"));
    strip.priceLabel()->setText(QStringLiteral("4400.29"));
    strip.changeLabel()->setText(QStringLiteral("+6.91"));
    strip.percentLabel()->setText(QStringLiteral("+0.16%"));
    strip.timeLabel()->setText(QStringLiteral("20:49:00 美东时间"));
    for (int width : {440, 380, 345}) {
        SCOPED_TRACE(width);
        strip.resize(width, 20);
        QTest::qWait(0);
        int right = 0;
        for (QVLabel* l : {strip.titleLabel(), strip.priceLabel(), strip.changeLabel(), strip.percentLabel(), strip.timeLabel()}) {
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
            EXPECT_GE(l->x(), right) << l->text().toStdString();
            right = l->geometry().right() + 1;
        }
        EXPECT_LE(right, width) << "the time runs past the strip";
    }
}

// The English strip before its first time (and after a quote without one): no sliver of a label
// stands at the end of the line; once the time comes it shows whole after the percent.
TEST_F(BaseQuoteViews, StripWithoutATimeShowsNoSliverOfIt)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    QVAroundMarketVC strip(qv::AroundMarketRules::kPrePost);
    strip.setDisplayTime(true);
    strip.resize(400, 20);
    strip.show();
    strip.titleLabel()->setText(QVLocalizedString("盘后"));
    strip.priceLabel()->setText(QStringLiteral("191.79"));
    strip.changeLabel()->setText(QStringLiteral("+0.52"));
    strip.percentLabel()->setText(QStringLiteral("+0.27%"));
    for (const QString& time : {QString(), QStringLiteral("21:17:44 ET")}) {
        SCOPED_TRACE(time.toStdString());
        strip.timeLabel()->setText(time);
        strip.resize(strip.width() == 400 ? 401 : 400, 20);
        QTest::qWait(0);
        const QVLabel* t = strip.timeLabel();
        if (time.isEmpty()) {
            EXPECT_TRUE(t->isHidden() || t->width() == 0) << "a " << t->width() << " px label";
        } else {
            EXPECT_TRUE(t->isVisible());
            EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(time));
            EXPECT_GT(t->x(), strip.percentLabel()->geometry().right());
            EXPECT_LE(t->geometry().right(), strip.width() - 1);
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(BaseQuoteViews, StripClickReportsTheSessionLeftOfThePercent)
{
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    QVAroundMarketVC strip;
    strip.resize(300, 20);
    QList<qint64> clicks;
    strip.setMouseDownBlock([&](qint64 t) { clicks << t; });
    const int right = strip.percentLabel()->geometry().right();
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(right - 1, 10));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(right + 20, 10));
    EXPECT_EQ(clicks, (QList<qint64>{1}));
}

TEST_F(BaseQuoteViews, PicturesInBothSkins)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        QVStockBaseInfo table;
        table.resize(360, QVStockBaseInfo::kTitleHeight + 9 * 16);
        table.refreshWithStock(stock("00700.HK", "10000"), false);
        auto m = table.stockEntity();
        m->setPreClosePrice(QStringLiteral("368.200"));
        m->setHighPrice(QStringLiteral("372.400"));
        m->setLowPrice(QStringLiteral("365.000"));
        m->setOpenPrice(QStringLiteral("368.200"));
        m->setVolume(QStringLiteral("12345678"));
        m->setTurnOver(QStringLiteral("4567890123"));
        m->setLotSize(QStringLiteral("100"));
        table.updateStockInfo(true, false);
        table.show();
        QImage shot = qvtest::saveShot(table, QStringLiteral("base-quote-table-%1.png").arg(skinID));
        // The high (first cell) is drawn in the rise colour, the low (second) in the fall colour.
        QVStockInfoCell* high = table.cellAt(0, 0);
        const QRect highValue = high->detailFrame().toRect().translated(high->mapTo(&table, QPoint(0, 0)));
        EXPECT_GT(qvtest::countColor(shot, highValue, skin("kTheme_main_rise"), 40), 3) << "skin " << skinID;
        QVStockInfoCell* low = table.cellAt(0, 1);
        const QRect lowValue = low->detailFrame().toRect().translated(low->mapTo(&table, QPoint(0, 0)));
        EXPECT_GT(qvtest::countColor(shot, lowValue, skin("kTheme_main_fall"), 40), 3) << "skin " << skinID;

        QVRealTimePriceView view(1);
        view.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        view.resize(280, 32);
        QVStockModel q;
        q.setSecurityCode(QStringLiteral("00700.HK"));
        q.setLastPrice(QStringLiteral("366.000"));
        q.setHighAndLow(QStringLiteral("-2.200"));
        q.setHighAndLowLimited(QStringLiteral("-0.60"));
        view.refreshPriceData(q);
        shot = qvtest::saveShot(view, QStringLiteral("real-time-price-%1.png").arg(skinID));
        EXPECT_GT(qvtest::countColor(shot, view.riseOrFallPriceLabel()->geometry(), skin("kTheme_main_fall"), 40), 3)
            << "skin " << skinID;

        QVClientConfig::shareClientConfig().setBefAfterMarketType(-2);
        qv::PushServices s = qv::PushServices::defaults();
        s.supportBeforeAfter = [](qint64, qint64) { return true; };
        qv::PushServices::install(s);
        QVAroundMarketVC strip(qv::AroundMarketRules::kPrePost);
        strip.resize(320, 22);
        strip.setDisplayTime(true);
        strip.refreshAroundMarketData(stock("AAPL", "20000"));
        postBfAfAnswer(strip, "187.20", "188.00", "-0.80", "-0.43", -2);
        shot = qvtest::saveShot(strip, QStringLiteral("around-market-%1.png").arg(skinID));
        EXPECT_GT(qvtest::countColor(shot, strip.changeLabel()->geometry(), skin("kTheme_main_fall"), 40), 3)
            << "skin " << skinID;
        const QRect title = strip.titleLabel()->geometry();
        ASSERT_GT(title.width(), 0);
        const int background = qvtest::countColor(shot, title, skin("kTheme_kmain_bg"), 12);
        EXPECT_LT(background, title.width() * title.height()) << "skin " << skinID;
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    }
    controltest::useSkin(0);
}

TEST_F(BaseQuoteViews, UserRefreshScrollsToTopAndPushesKeepThePlace)
{
    QVStockBaseInfo table;
    table.delayModel().setClock(clock.fn());
    table.resize(330, QVStockBaseInfo::kTitleHeight + 4 * 16); // four of nine rows visible
    table.show();
    table.refreshWithStock(stock("00700.HK", "10000"), false);
    table.scrollView()->setContentOffset(QPoint(0, 48));
    ASSERT_EQ(table.scrollView()->contentOffset().y(), 48);
    postPush(0, "00700.HK", "101.000");
    EXPECT_EQ(table.scrollView()->contentOffset().y(), 48);
    table.refreshWithStock(stock("00700.HK", "10000"), true); // the periodic tick
    EXPECT_EQ(table.scrollView()->contentOffset().y(), 48);
    table.refreshWithStock(stock("00700.HK", "10000"), false); // the user's refresh
    EXPECT_EQ(table.scrollView()->contentOffset().y(), 0);
}

// The box's labels stand whole beside their values in the cells of the page's quote box (three
// to a row at 1920 and at 1366 points): a value too wide for both at the usual sizes takes a
// smaller step, then the label does, so "52周最高" and "52周最低" can be told apart.
TEST_F(BaseQuoteViews, LabelsAndValuesWholeInNarrowCells)
{
    struct Case {
        const char* title;
        const char* detail;
        int width;
    };
    const Case cases[] = {
        {"52周最高", "548.000", 132}, {"52周最低", "355.800", 132}, {"每股收益TTM", "9.56", 132},
        {"总市值", "42234亿", 110},    {"成交额", "26.08亿", 110},     {"52周最高", "1888.000", 126},
        {"总股本", "114.95亿", 110},   {"成交量", "707.0万", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QVStockInfoCell cell;
        cell.resize(c.width, 18);
        cell.setTitle(QString::fromUtf8(c.title), qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
        cell.setDetail(QString::fromUtf8(c.detail), qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        cell.updateTextFrame();
        const double title = QVStockInfoCell::textWidth(cell.title(), cell.titleFontSize());
        const double detail = QVStockInfoCell::textWidth(cell.detail(), cell.detailFontSize());
        EXPECT_GE(cell.titleWidth(), title) << "the label is cut";
        EXPECT_GE(cell.detailFrame().width() + 1, detail) << "the value is cut";
        EXPECT_LE(cell.titleLeftMargin() + title, cell.detailFrame().right() - detail) << "label and value meet";
        EXPECT_GE(cell.titleFontSize(), 10);
    }
}

// In English the labels of a US stock's and a futures contract's quote table are whole too, in
// a third of the stock page's right-hand column.
TEST_F(BaseQuoteViews, EnglishLabelsWholeInTheirCells)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    struct Case {
        const char* title;
        const char* detail;
    };
    const Case cases[] = {
        {"最高", "189.70"},     {"今开", "189.70"},       {"成交量", "2.247M"},    {"最低", "189.70"},
        {"昨收", "189.70"},     {"成交额", "426.3M"},     {"换手率", "0.00%"},     {"委比", "-35.93%"},
        {"总股本", "15.29B"},   {"振幅", "10.25%"},       {"量比", "2.43"},        {"总市值", "2.901T"},
        {"52周最高", "222.72"}, {"52周最低", "136.44"},   {"每手", "1Shs"},        {"交易所", "NASDAQ"},
        {"昨结", "110.200"},    {"持仓量", "64610"},      {"日增仓", "-4852"},     {"市净率MRQ", "0.71"},
        {"流通股", "11.23B"},   {"流通值", "4.165T"},     {"最后交易", "2027/06/29"},
    };
    for (const Case& c : cases) for (const double margin : {4.0, 8.0}) {
        QVStockInfoCell cell;
        cell.resize(134, 18);
        cell.setTitleLeftMargin(margin);
        cell.setTitle(QVLocalizedString(QString::fromUtf8(c.title)), qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
        cell.setDetail(QString::fromUtf8(c.detail), qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        cell.updateTextFrame();
        SCOPED_TRACE(cell.title().toStdString());
        const double title = QVStockInfoCell::textWidth(cell.title(), cell.titleFontSize());
        const double detail = QVStockInfoCell::textWidth(cell.detail(), cell.detailFontSize());
        EXPECT_GE(cell.titleWidth(), title) << "the label is cut: " << cell.titleWidth() << " of " << title;
        EXPECT_GE(cell.detailFrame().width() + 1, detail) << "the value is cut";
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(BaseQuoteViews, TipsMarkOnlyWhereAsked)
{
    // A cell that never showed the mark makes none for "hide".
    QVStockInfoCell cell;
    cell.resize(110, 16);
    cell.showTipsTag(false);
    EXPECT_FALSE(cell.hasTipsButton());
    cell.updateTipsString(QStringLiteral("x")); // without the mark nothing happens
    EXPECT_FALSE(cell.hasTipsButton());
    cell.setTitle(QStringLiteral("最后交易"), qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    cell.setDetail(QStringLiteral("2024.06.28"), qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    cell.showTipsTag(true);
    ASSERT_TRUE(cell.isWithTips());
    cell.updateTipsString(QVStockBaseInfo::optionLastTradeTip(QStringLiteral("Y")));
    EXPECT_EQ(cell.tipsButton()->tipViewSize().width(), QVStockInfoCell::kTipsWidth);
    EXPECT_GT(cell.tipsButton()->tipViewSize().height(), 10);
    cell.updateTextFrame();
    // 14 characters with the mark: the middle value font (12 without it); the mark right after
    // the label.
    EXPECT_EQ(cell.detailFontSize(), 11);
    EXPECT_EQ(cell.tipsButton()->geometry().left(), int(cell.titleLeftMargin() + cell.titleWidth()));
    cell.showTipsTag(false);
    EXPECT_FALSE(cell.isWithTips());

    // The table marks the last trading day of an index option only.
    QVStockBaseInfo table;
    table.resize(360, 200);
    QVStockItem option = stock("SPX240628C05000000", "20003");
    table.refreshWithStock(option, false);
    ASSERT_TRUE(CommonTools::isUSOptionTypeStockType(int(table.stockItem().marketType()),
                                                     int(table.stockItem().stockType())));
    auto m = table.stockEntity();
    m->setOptionSecurityType(QStringLiteral("I"));
    m->setSettlementDateType(QStringLiteral("Y"));
    table.updateStockInfo(true, false);
    int marked = 0;
    for (int i = 0; i < table.datas().size(); ++i) {
        QVStockInfoCell* c = table.cellAt(i / 3, i % 3);
        if (c->isWithTips()) {
            ++marked;
            EXPECT_EQ(table.datas().at(i).code, 39);
            EXPECT_EQ(c->tipsButton()->text(), QVStockBaseInfo::optionLastTradeTip(QStringLiteral("Y")));
        }
    }
    EXPECT_EQ(marked, 1);
    m->setOptionSecurityType(QStringLiteral("S"));
    table.updateStockInfo(true, false);
    for (int i = 0; i < table.datas().size(); ++i)
        EXPECT_FALSE(table.cellAt(i / 3, i % 3)->isWithTips());
}

namespace {

// Ten levels a side: bids 100, 200 ... 1,000; asks 400 each; the best bid `bestBid`.
HqLevelListDataResponse tenLevels(qint64 bestBid = 100)
{
    HqLevelListDataResponse a;
    a.set_precloseprice("320.000");
    for (int i = 1; i <= 10; ++i) {
        HqLevelDataVO* b = a.mutable_data()->add_bidlevellist();
        b->set_pricelevel(std::to_string(i));
        b->set_price(QString::number(320.0 - 0.2 * i, 'f', 3).toStdString());
        b->set_aggregatequantity(std::to_string(i == 1 ? bestBid : 100 * i));
        b->set_numberoforders("1");
        HqLevelDataVO* s = a.mutable_data()->add_asklevellist();
        s->set_pricelevel(std::to_string(i));
        s->set_price(QString::number(320.0 + 0.2 * i, 'f', 3).toStdString());
        s->set_aggregatequantity("400");
        s->set_numberoforders("1");
    }
    return a;
}

// 00700's bid side of the levels as a push of the whole side.
OrderBookFullNotify bidPush(const HqLevelListDataResponse& levels)
{
    OrderBookFullNotify push;
    push.set_stockcode("00700.HK");
    push.set_side("0");
    for (const HqLevelDataVO& l : levels.data().bidlevellist()) {
        OrderBookItemNotify* i = push.add_orderbookitemnotifylist();
        i->set_pricelevel(l.pricelevel());
        i->set_price(l.price());
        i->set_quantity(l.aggregatequantity());
        i->set_numberoforders(l.numberoforders());
    }
    return push;
}

QString shownEntrustRatio(const QVStockBaseInfo& table)
{
    for (const QVStockBaseInfo::Entry& e : table.datas())
        if (e.code == 21)
            return e.value;
    return QStringLiteral("(no field)");
}

} // namespace

// 委比 beside an order book is worked from the levels that book shows, at its depth and as its
// last redraw left them; the answer's figure (of another moment and depth) only stands alone.
TEST_F(BaseQuoteViews, EntrustRatioFollowsTheLevelsOfTheBookBesideIt)
{
    const QString hkBefore = UserModel::currentUser().marketPermission().hkPermission;
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QWidget page;
    page.resize(700, 400);
    auto* table = new QVStockBaseInfo(&page);
    table->resize(330, 180);
    table->delayModel().setClock(clock.fn());
    table->refreshWithStock(stock("00700.HK", "10000"), false);
    table->stockEntity()->setEntrustRatio(QStringLiteral("28.90%")); // the quote answer's
    table->updateStockInfo(false, false);
    EXPECT_EQ(shownEntrustRatio(*table), QStringLiteral("28.90%")) << "no book beside it";

    auto* book = new QVStockFiveLevView(0, false, &page);
    book->resize(320, 300);
    book->setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("x"), QStringLiteral("10000")));
    struct Case {
        int levels;
        const char* ratio;
    };
    // Five: bids 100+200+300+400+500 = 1,500, asks 5 x 400 = 2,000: -500 / 3,500 = -14.2857 %.
    // Ten: bids 5,500, asks 4,000: 1,500 / 9,500 = 15.789 %. One: 100 against 400: -60 %.
    for (const Case& c : {Case{5, "-14.29%"}, Case{10, "15.79%"}, Case{1, "-60.00%"}}) {
        book->selectLevels(c.levels);
        book->feed().onSnapshot(tenLevels());
        clock.advance(1000);
        table->delayModel().delaySelector();
        EXPECT_EQ(shownEntrustRatio(*table), QString::fromLatin1(c.ratio)) << c.levels << " levels";
    }

    // A push of the bid side redraws the book and, with it, the figure: five levels, best bid
    // 1,100: bids 2,500 against 2,000: 500 / 4,500 = 11.11 %.
    book->selectLevels(5);
    book->feed().onSnapshot(tenLevels());
    clock.advance(1000);
    book->feed().onPush(true, bidPush(tenLevels(1100)));
    table->delayModel().delaySelector();
    EXPECT_EQ(shownEntrustRatio(*table), QStringLiteral("11.11%"));
    EXPECT_EQ(table->stockEntity()->entrustRatio(), QStringLiteral("28.90%")) << "the shared snapshot keeps the answer's";

    // A hidden book, or one of another security, leaves the answer's figure.
    book->hide();
    table->updateStockInfo(false, false);
    EXPECT_EQ(shownEntrustRatio(*table), QStringLiteral("28.90%"));
    book->show();
    book->setStockItem(QVStockItem::itemWithCode(QStringLiteral("09988.HK"), QStringLiteral("y"), QStringLiteral("10000")));
    book->feed().onSnapshot(tenLevels());
    table->updateStockInfo(false, false);
    EXPECT_EQ(shownEntrustRatio(*table), QStringLiteral("28.90%"));
    UserModel::currentUser().marketPermission().hkPermission = hkBefore;
}

// The book redraws at its own throttle; its 委比 is set the moment it redraws, while the table's
// other fields keep the table's throttle: no frame shows the levels of one moment beside the
// ratio of another.
TEST_F(BaseQuoteViews, EntrustRatioIsSetWhenTheBookRedraws)
{
    const auto shown = tableBesideItsBook();
    QVStockBaseInfo* table = shown->table;
    QVStockFiveLevView* book = shown->book;
    book->feed().onSnapshot(tenLevels());
    table->delayModel().delaySelector();
    ASSERT_EQ(shownEntrustRatio(*table), QStringLiteral("-14.29%"));
    const int redraws = table->redrawCount();

    // A quote push has just redrawn the table; 100 ms later the book draws a raised best bid
    // (bids 2,500 against 2,000: 500 / 4,500 = 11.11 %).
    clock.advance(1000);
    table->updateStockInfo(true, false);
    table->delayModel().setDate(clock.now);
    clock.advance(100);
    book->feed().onPush(true, bidPush(tenLevels(1100)));
    ASSERT_EQ(book->cellAt(true, 0)->countField().text, QStringLiteral("1.1K")) << "the book redrew at once";
    EXPECT_EQ(shownEntrustRatio(*table), QStringLiteral("11.11%"));
    QVStockInfoCell* cell = nullptr;
    for (qsizetype i = 0; i < table->datas().size(); ++i)
        if (table->datas().at(i).code == 21)
            cell = table->cellAt(int(i / 3), int(i % 3));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->detail(), QStringLiteral("11.11%")) << "drawn, not only worked out";
    EXPECT_EQ(table->redrawCount(), redraws + 1) << "the table itself keeps its throttle";
}

// Where the book beside the table shows no level on either side (the closing auction has
// matched, a listing does not trade yet) the 委比 reads "--": neither the figure of the last side
// it drew nor the answer's, worked from a book the page does not show.
TEST_F(BaseQuoteViews, EntrustRatioOfABookWithNoLevelsIsNone)
{
    const auto shown = tableBesideItsBook();
    QVStockBaseInfo* table = shown->table;
    QVStockFiveLevView* book = shown->book;
    const auto show = [&](const HqLevelListDataResponse& levels) {
        clock.advance(1000);
        book->feed().onSnapshot(levels);
        table->delayModel().delaySelector();
        return shownEntrustRatio(*table);
    };
    ASSERT_EQ(show(tenLevels()), QStringLiteral("-14.29%"));
    // The bids matched away first: 0 against the asks' 2,000 is -100 %.
    HqLevelListDataResponse asksOnly = tenLevels();
    asksOnly.mutable_data()->clear_bidlevellist();
    EXPECT_EQ(show(asksOnly), QStringLiteral("-100.00%"));
    // Then the asks: both sides "--", and so the ratio.
    HqLevelListDataResponse none;
    none.set_precloseprice("320.000");
    EXPECT_EQ(show(none), QStringLiteral("--"));
    ASSERT_EQ(book->cellAt(true, 0)->countField().text, QStringLiteral("--"));
    // The answer's 0.00 % of the back end's own empty book does not stand in for it either.
    table->stockEntity()->setEntrustRatio(QStringLiteral("0.00%"));
    table->updateStockInfo(false, false);
    EXPECT_EQ(shownEntrustRatio(*table), QStringLiteral("--"));
}

TEST(ShownBookImbalance, FiguresAndEdges)
{
    EXPECT_FALSE(qv::bookImbalancePercent(0, 0));
    EXPECT_FALSE(qv::bookImbalancePercent(-1, 5));
    EXPECT_DOUBLE_EQ(*qv::bookImbalancePercent(300, 0), 100.0);
    EXPECT_DOUBLE_EQ(*qv::bookImbalancePercent(0, 300), -100.0);
    EXPECT_EQ(qv::bookImbalanceText(-0.001), QStringLiteral("0.00%"));
    EXPECT_EQ(qv::bookImbalanceText(*qv::bookImbalancePercent(1, 2)), QStringLiteral("-33.33%"));
    EXPECT_EQ(qv::levelQuantity(QStringLiteral("1.2K")), 1200.0);
    EXPECT_EQ(qv::levelQuantity(QStringLiteral("--")), 0.0);
}
