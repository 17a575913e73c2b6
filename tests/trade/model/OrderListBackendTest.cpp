// Today's and past order and deal lists against the local back end: orders placed there show in
// today's lists, move to the past lists when the day rolls, answers for a market the view left
// are dropped, and past deals carry their fees.
#include "tests/net/HttpTestHelpers.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/orders/HistoryOrderData.h"
#include "trade/model/orders/OrderListData.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Records the response code of each login answer. Despite its name, the callback also delivers
// code 0, which unlock takes as a successful login.
class LoginScreen : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
};

// Runs each test against a launched terminal with the clock fixed on Wednesday 16 December 2026,
// so the dates written out in the tests stay valid whenever they run.
class OrderListsLive : public qvtest::LaunchedTradeFixture {
protected:

    void SetUp() override
    {
        qvtest::LaunchedTradeFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the launch would go ahead on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The clock is set before the launch, so the terminal already starts on the fixed day.
        setClock("2026-12-16T10:00:00+08:00");
        launchTerminal();
    }

    // Logs in and blocks until an answer arrives. The wait has to come first, because last() must
    // not be called on an empty list.
    void unlock(QVTradeDataRequest& facade, LoginScreen& screen)
    {
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !screen.loginCodes.isEmpty(); }));
        ASSERT_EQ(screen.loginCodes.last(), 0);
    }

    // Installs a gate that says yes whatever number it is given, so the list requests in these
    // tests are never held back by it.
    static void open(auto& data) { data.setGate([](qint64) { return true; }); }
};

// Whether a Hong Kong price lies on the exchange's spread table.
bool onHongKongSteps(double p)
{
    // Each pair is an exclusive upper bound and the step below it, in ascending order because the
    // first match wins. A price of 251 falls under 500 with step 0.2, giving 1255 whole steps. A
    // price equal to a bound takes the next band, so 0.25 is measured in steps of 0.005.
    const double bands[][2] = {{0.25, 0.001}, {0.5, 0.005}, {10, 0.01}, {20, 0.02},  {100, 0.05}, {200, 0.1},
                               {500, 0.2},    {1000, 0.5},  {2000, 1},  {5000, 2}, {1e12, 5}};
    // Steps such as 0.001 have no exact binary form, so the quotient is compared with its nearest
    // whole number within 1e-6 instead of exactly.
    for (const auto& [below, step] : bands)
        if (p < below)
            return std::fabs(p / step - std::round(p / step)) < 1e-6;
    // Reached only by a price of 1e12 or more, or by one that is not a number.
    return false;
}

// Returns false on an empty list, so it can be polled while an answer is still on its way. For the
// same reason a false result proves something only after the list has loaded.
bool hasOrder(const QList<UserTradeModel>& rows, const QString& id)
{
    return std::any_of(rows.begin(), rows.end(), [&](const UserTradeModel& r) { return r.entrustId() == id; });
}

} // namespace

TEST_F(OrderListsLive, PlacedOrdersShowTodayAndMoveToThePastWithTheDay)
{
    QVTradeDataRequest facade;
    LoginScreen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    // The back end may already hold orders, so the test waits for the count to grow by two instead
    // of expecting a fixed total.
    const int before = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size();
    facade.reqOrderEffectiveEntrust(hkLimitBuy("00700.HK", "250", "100"));
    facade.reqOrderEffectiveEntrust(hkLimitBuy("00700.HK", "251", "100"));
    ASSERT_TRUE(waitFor([&] {
        return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() == before + 2;
    }));
    // Takes the last entry as the newest order, which relies on the back end listing orders in the
    // sequence they were placed.
    const QJsonArray orders = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
    const QString placed = orders.last().toObject().value(u"orderId").toString();
    ASSERT_FALSE(placed.isEmpty());

    qv::OrderListData today(0);
    open(today);
    today.requestData();
    ASSERT_TRUE(waitFor([&] { return hasOrder(today.reqListArray(), placed); }));
    EXPECT_TRUE(hasOrder(today.waitDeal(), placed)) << "a resting order waits";
    for (const UserTradeModel& row : today.reqListArray()) {
        EXPECT_EQ(row.exchangeType(), u"K");
        // An order with nothing filled has no average price (its cell stays empty, not "0").
        if (row.businessAmount().toInt() == 0)
            EXPECT_TRUE(row.businessPrice().isEmpty()) << row.entrustId().toStdString() << " "
                                                       << row.businessPrice().toStdString();
        else
            EXPECT_GT(row.businessPrice().toDouble(), 0) << row.entrustId().toStdString();
    }

    // The view moves to the US market before the Hong Kong answers come: they are dropped.
    qv::OrderListData moving(0);
    open(moving);
    moving.requestData();
    // The market changes without a wait after the first request, so the Hong Kong answers are
    // still outstanding when the view leaves.
    moving.setTradeType(2);
    QSignalSpy usOrders(&moving, &qv::OrderListData::ordersChanged);
    moving.requestData();
    ASSERT_TRUE(usOrders.wait(qvtest::deadlineMs(8000)));
    EXPECT_FALSE(hasOrder(moving.reqListArray(), placed));

    // The next day the order is in the past lists, not today's.
    setClock("2026-12-17T10:00:00+08:00");
    qv::OrderListData nextDay(0);
    open(nextDay);
    // The spy is attached before the request so that the signal cannot be missed. Waiting for it
    // matters because the list starts empty, and the absence check below would otherwise pass
    // before any answer came.
    QSignalSpy changed(&nextDay, &qv::OrderListData::ordersChanged);
    nextDay.requestData();
    ASSERT_TRUE(changed.wait(qvtest::deadlineMs(8000)));
    EXPECT_FALSE(hasOrder(nextDay.reqListArray(), placed));

    qv::HistoryOrderData past(0, QDate(2026, 12, 17));
    open(past);
    past.setShieldDataPopWc(true);
    past.refreshHistoryOrderListVC(true);
    // Orders and deals are awaited separately, as either list may fill first.
    ASSERT_TRUE(waitFor([&] { return hasOrder(past.entrustList(), placed); }));
    // The seeded past gives this week's filled deals their fees.
    ASSERT_TRUE(waitFor([&] { return !past.deliverList().isEmpty(); }));
    // Past rows write their day as the order time is written, and carry their order type.
    const QRegularExpression day(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    for (const UserTradeModel& row : past.entrustList()) {
        EXPECT_TRUE(day.match(row.date()).hasMatch()) << row.date().toStdString();
        EXPECT_TRUE(onHongKongSteps(row.entrustPrice().toDouble())) << row.entrustPrice().toStdString();
        // Equality alone would also hold for two empty fields, so the next check requires the type
        // to be present.
        EXPECT_EQ(row.entrustType(), row.entrustTypeNum()) << row.entrustId().toStdString();
        EXPECT_FALSE(row.entrustTypeNum().isEmpty());
        // The average price is empty exactly when nothing was filled, so a filled row without a
        // price fails as well as an unfilled row with one.
        EXPECT_EQ(row.businessPrice().isEmpty(), row.businessAmount().toInt() == 0)
            << row.entrustId().toStdString() << " " << row.businessPrice().toStdString();
    }
    for (const UserTradeModel& deal : past.deliverList()) {
        EXPECT_TRUE(day.match(deal.date()).hasMatch()) << deal.date().toStdString();
        EXPECT_FALSE(deal.fareVo().faret.isEmpty());
        EXPECT_FALSE(deal.fareVo().fare1.isEmpty()) << "Hong Kong stamp duty on both sides";
    }
}

TEST_F(OrderListsLive, PastOrdersPageByTwoHundredOverNinetyDays)
{
    QVTradeDataRequest facade;
    LoginScreen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    qv::HistoryOrderData past(1, QDate(2026, 12, 16));
    open(past);
    QSignalSpy warned(&past, &qv::HistoryOrderData::tooManyRowsWarning);
    // From 1 August to 16 December is 137 days, more than the range allows, so it is cut to 90.
    // The test pins the length, not which end gives way.
    past.range().pickDay(qv::HistoryRange::Field::Start, QDate(2026, 8, 1), QDate(2026, 12, 16));
    EXPECT_EQ(past.range().spanDays(), 90);
    past.didSelectDateRefreshDate();
    ASSERT_TRUE(waitFor([&] { return past.entrustList().size() == 200; }));
    // The warning must come once for the first full page, before any further page is requested.
    EXPECT_EQ(warned.count(), 1);
    past.clickLoadMoreAction(0);
    // The new page must be added to the rows already there; replacing them with another page of at
    // most 200 would never satisfy this wait.
    ASSERT_TRUE(waitFor([&] { return past.entrustList().size() > 200; }));
    QSet<QString> ids;
    for (const UserTradeModel& row : past.entrustList()) {
        // The set drops repeated ids. If 400 rows held one order twice, it would end up with 399
        // entries and the size comparison below would fail.
        ids.insert(row.entrustId());
        EXPECT_TRUE(row.exchangeType() == u"t" || row.exchangeType() == u"v") << row.exchangeType().toStdString();
        // Comparing text works as comparing dates because year, month and day are zero-padded and
        // in that order.
        EXPECT_GE(row.date(), u"2026/08/01");
    }
    EXPECT_EQ(ids.size(), past.entrustList().size()) << "pages do not overlap";
    // A-share deals: stamp duty only on sells.
    ASSERT_TRUE(waitFor([&] { return !past.deliverList().isEmpty(); }));
    for (const UserTradeModel& deal : past.deliverList())
        EXPECT_EQ(deal.fareVo().fare1.isEmpty(), deal.entrustBs() == u"1") << deal.entrustId().toStdString();
}

TEST_F(OrderListsLive, FuturesOrdersAndDealsComeOnThePlatformConnection)
{
    QVTradeDataRequest facade;
    LoginScreen screen;
    facade.setDealDataDelegate(&screen);
    // The price is set to 100 before the order is sent at 100, so the order can fill at once. The
    // wait below then looks for status 8.
    setPrice(hsiMonth(), "100");
    unlock(facade, screen);
    facade.reqSpOrderEffectiveEntrustWithCode(QString::fromLatin1(hsiMonth()), QStringLiteral("100"), QStringLiteral("2"),
                                              QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QString(),
                                              QString());
    ASSERT_TRUE(waitFor([&] {
        const QJsonArray orders = backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray();
        return !orders.isEmpty() && orders.last().toObject().value(u"status").toString() == u"8";
    }));

    qv::OrderListData today(3);
    open(today);
    today.requestData();
    ASSERT_TRUE(waitFor([&] { return !today.reqListArray().isEmpty() && !today.deliverList().isEmpty(); }));
    EXPECT_EQ(today.reqListArray().first().stockCode(), QLatin1String(hsiMonth()));
    // Equal sizes mean that each of today's futures orders counts as dealt, with none left
    // waiting.
    EXPECT_EQ(today.hasBeenDeal().size(), today.reqListArray().size());
    EXPECT_EQ(today.deliverList().first().businessAmount(), u"2");
    // A day order says so in the validity column, and carries its order type.
    EXPECT_EQ(today.reqListArray().first().validType(), u"0");
    EXPECT_EQ(today.reqListArray().first().validTypeDesc(), QStringLiteral("当日有效"));
    EXPECT_EQ(today.reqListArray().first().entrustType(), u"2");

    // The next day the futures order is on the first past page, the last one.
    setClock("2026-12-17T10:00:00+08:00");
    qv::HistoryOrderData past(3, QDate(2026, 12, 17));
    open(past);
    past.refreshHistoryOrderListVC(true);
    ASSERT_TRUE(waitFor([&] { return !past.entrustList().isEmpty() && !past.deliverList().isEmpty(); }));
    EXPECT_EQ(past.entrustLoadState(), qv::HistoryOrderData::LoadState::Done);
    // Beside it, the account's seeded futures past: one order a weekday, filled or cancelled.
    EXPECT_GT(past.entrustList().size(), 1);
    for (const UserTradeModel& row : past.entrustList()) {
        EXPECT_TRUE(row.status() == u"8" || row.status() == u"6") << row.entrustId().toStdString();
        // Every row's order type is one of the futures types, so its column names it.
        EXPECT_FALSE(QVDealCommon::getCurrentEntrustTypeWithNum(row.entrustTypeNum(), 3).isEmpty())
            << row.entrustId().toStdString() << " " << row.entrustTypeNum().toStdString();
        // The rule follows the filled amount, not the status, so a cancelled order with no fill
        // must leave its average price empty.
        EXPECT_EQ(row.businessPrice().isEmpty(), row.businessAmount().toInt() == 0)
            << row.entrustId().toStdString() << " " << row.businessPrice().toStdString();
    }
    for (const UserTradeModel& row : past.deliverList())
        EXPECT_GT(row.businessAmount().toInt(), 0) << row.entrustId().toStdString();
}

TEST_F(OrderListsLive, UsPastRowsLieInTheRangesNewYorkDaysWithTheirAmountsAndFees)
{
    QVTradeDataRequest facade;
    LoginScreen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    qv::HistoryOrderData past(2, QDate(2026, 12, 16));
    open(past);
    past.setShieldDataPopWc(true);
    // The order of calls matters: the texts are entered, dateSelection applies them to the range,
    // and only then does the refresh request rows. The range is Monday to Friday of one week.
    past.range().setTexts(QStringLiteral("2026/12/07"), QStringLiteral("2026/12/11"));
    past.range().dateSelection();
    past.didSelectDateRefreshDate();
    ASSERT_TRUE(waitFor([&] { return !past.entrustList().isEmpty() && !past.deliverList().isEmpty(); }));
    const QTimeZone newYork("America/New_York");
    // The day has to be taken in New York time. A trade at 15:30 there on 7 December is 04:30 on 8
    // December in Hong Kong, so a conversion in local time would move the row to the next day.
    auto checkDay = [&](const UserTradeModel& row) {
        // The written day, the order's instant in New York and the range agree, inside the session.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(row.originalEntrustTime()).toTimeZone(newYork);
        EXPECT_EQ(row.date(), at.date().toString(QStringLiteral("yyyy/MM/dd"))) << row.entrustId().toStdString();
        EXPECT_GE(row.date(), u"2026/12/07") << row.entrustId().toStdString();
        EXPECT_LE(row.date(), u"2026/12/11") << row.entrustId().toStdString();
        // The close is exclusive: 15:59:59 passes and 16:00 does not.
        EXPECT_TRUE(at.time() >= QTime(9, 30) && at.time() < QTime(16, 0)) << at.toString(Qt::ISODate).toStdString();
    };
    for (const UserTradeModel& row : past.entrustList()) {
        EXPECT_EQ(row.exchangeType(), u"P");
        checkDay(row);
    }
    for (const UserTradeModel& deal : past.deliverList()) {
        checkDay(deal);
        // The amount is the fill at its average price; the total fee is the sum of the items.
        const double balance = deal.businessBalance().toDouble();
        // The allowance is one cent plus a millionth of the amount, which covers rounding in the
        // average price. For a balance of 50000 that is 0.01 + 0.05 = 0.06.
        EXPECT_NEAR(balance, deal.businessPrice().toDouble() * deal.businessAmount().toDouble(), 0.01 + balance * 1e-6)
            << deal.entrustId().toStdString();
        const FareModel& f = deal.fareVo();
        double items = 0;
        // An empty item converts to 0 and adds nothing. An item that counts towards the total must
        // be in this list, or the sum falls short.
        for (const QString& v : {f.fare0, f.fare1, f.fare2, f.fare3, f.fare4, f.fare5, f.fare6, f.fare8, f.farex})
            items += v.toDouble();
        EXPECT_NEAR(f.faret.toDouble(), items, 0.005) << deal.entrustId().toStdString();
        // An absent fee would pass unnoticed as 0 in the sum, so these two items are checked for
        // presence on their own.
        EXPECT_FALSE(f.fare0.isEmpty());
        EXPECT_FALSE(f.fare8.isEmpty());
    }
}

TEST_F(OrderListsLive, HongKongAndASharePastOrdersLieInTheirMarketsSessions)
{
    QVTradeDataRequest facade;
    LoginScreen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    // Only the closing times differ between the two markets; both open at 9:30 and resume at
    // 13:00. An order at 11:45 is therefore valid in market 0 and not in market 1.
    const struct {
        qint64 tradeType;
        QTime morningEnd;
        QTime afternoonEnd;
    } markets[] = {{0, QTime(12, 0), QTime(16, 0)}, {1, QTime(11, 30), QTime(15, 0)}};
    for (const auto& market : markets) {
        qv::HistoryOrderData past(market.tradeType, QDate(2026, 12, 16));
        open(past);
        past.setShieldDataPopWc(true);
        // This span is 44 days, within the 90-day limit, so the range is not shortened.
        past.range().pickDay(qv::HistoryRange::Field::Start, QDate(2026, 11, 2), QDate(2026, 12, 16));
        past.didSelectDateRefreshDate();
        // Requiring more than 50 rows keeps the session loop from passing on an empty or nearly
        // empty list.
        ASSERT_TRUE(waitFor([&] { return past.entrustList().size() > 50; })) << market.tradeType;
        for (const UserTradeModel& row : past.entrustList()) {
            // One zone serves both markets, because Hong Kong and Shanghai share the same clock
            // time on these dates.
            const QTime t =
                QDateTime::fromMSecsSinceEpoch(row.originalEntrustTime()).toTimeZone(QTimeZone("Asia/Shanghai")).time();
            const bool inSession = (t >= QTime(9, 30) && t < market.morningEnd) || (t >= QTime(13, 0) && t < market.afternoonEnd);
            EXPECT_TRUE(inSession) << market.tradeType << " " << row.entrustId().toStdString() << " "
                                   << t.toString().toStdString();
        }
    }
}

TEST_F(OrderListsLive, FuturesPastOrdersLieInTheirContractsSessions)
{
    QVTradeDataRequest facade;
    LoginScreen screen;
    facade.setDealDataDelegate(&screen);
    unlock(facade, screen);
    qv::HistoryOrderData past(3, QDate(2026, 12, 16));
    open(past);
    past.setShieldDataPopWc(true);
    // This span is 106 days and so exceeds the 90-day limit; the rows come from a shortened range.
    past.range().pickDay(qv::HistoryRange::Field::Start, QDate(2026, 9, 1), QDate(2026, 12, 16));
    past.didSelectDateRefreshDate();
    ASSERT_TRUE(waitFor([&] { return past.entrustList().size() > 40; })) << past.entrustList().size();
    // Selects rows by the shape of their id, H, eight digits and F, so orders with other ids are
    // not held to the session times.
    static const QRegularExpression seeded(QStringLiteral("^H\\d{8}F$"));
    int checked = 0;
    for (const UserTradeModel& row : past.entrustList()) {
        if (!seeded.match(row.entrustId()).hasMatch())
            continue;
        ++checked;
        // The demo account's contracts are Hong Kong index futures: day 09:15-12:00 and
        // 13:00-16:30, night 17:15 to 03:00 the next morning (Hong Kong time, Beijing's too).
        const QTime t = QTime::fromString(row.entrustTime(), QStringLiteral("HH:mm:ss"));
        // Slashes become dashes and the text is cut to ten characters, so a day parses in either
        // style, with or without a time after it.
        QString dayText = row.date();
        dayText.replace(u'/', u'-');
        const QDate day = QDate::fromString(dayText.left(10), QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(t.isValid() && day.isValid()) << row.entrustTime().toStdString() << " " << row.date().toStdString();
        // Times are compared as minutes since midnight: 555 is 09:15, 720 is 12:00, 780 is 13:00,
        // 990 is 16:30, 1035 is 17:15 and 180 is 03:00.
        const int m = t.hour() * 60 + t.minute();
        const bool daySession = (m >= 555 && m < 720) || (m >= 780 && m < 990);
        // The hours after midnight belong to the evening before. Monday at 01:00 is refused
        // because no Sunday session leads into it, while Tuesday at 01:00 is accepted.
        const bool night = m >= 1035 || (m < 180 && day.dayOfWeek() >= 2);
        // The weekday limit applies to both sessions, so a row dated Saturday fails even at 01:00,
        // when the night test alone would accept it.
        EXPECT_TRUE(day.dayOfWeek() <= 5 && (daySession || night))
            << row.entrustId().toStdString() << " " << row.stockCode().toStdString() << " " << row.date().toStdString()
            << " " << row.entrustTime().toStdString();
    }
    // Rows with other ids are skipped, so without this count the test could pass having checked
    // nothing.
    EXPECT_GT(checked, 10);
}
