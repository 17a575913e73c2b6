// The message centre's lists on the back end: dated by the market's clock (not the machine's),
// the order messages only the member's own fills (an option's in contracts with the fills'
// money), and the stock reminders fired while their markets traded, never through a night or a
// holiday.
#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/shell/MessageBook.h"
#include "backend/trade/SeededHistory.h"
#include "backend/accounts/AccountStore.h"
#include "tests/support/BackendServerFixture.h"

#include <QHash>

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using backend::MessageBook;

class MessageBookBackend : public qvtest::BackendServerFixture {
protected:
    // Monday 2026-12-28 09:45 in Hong Kong: the morning after Christmas Day and a weekend, while
    // the machine's own clock stands wherever it does.
    const QDateTime marketNow = QDateTime(QDate(2026, 12, 28), QTime(9, 45), QTimeZone("Asia/Hong_Kong"));
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer());
        standClockAt(marketNow);
    }
    // A buy of member 80000001 placed at the price the security stands at, which fills it; its
    // order id.
    QString placeFilledBuy(const QString& code, double price, const QString& quantity, const QString& entrustType)
    {
        backend::OrderEngine& orders = server->orders();
        orders.setPriceOverride(code, price);
        backend::OrderEngine::Placement p;
        p.code = code;
        p.price = QString::number(price);
        p.quantity = quantity;
        p.side = QStringLiteral("1");
        p.entrustType = entrustType;
        p.forcedOrder = true;
        QString id;
        const auto placed = orders.place(QStringLiteral("80000001"), p, &id);
        EXPECT_TRUE(placed.ok()) << placed.message.toStdString();
        return id;
    }
    static QDateTime read(const QString& text)
    {
        QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        t.setTimeZone(QTimeZone("Asia/Shanghai"));
        return t;
    }
};

} // namespace

TEST_F(MessageBookBackend, ListsAreDatedByTheMarketClockAndRemindersFallInTradingHours)
{
    MessageBook book(*server);
    const QDateTime now = live()->now();
    ASSERT_LT(std::abs(now.secsTo(marketNow)), 60);
    for (int type : {13, 7, 5}) {
        SCOPED_TRACE(type);
        const QList<MessageBook::Message> list = book.messages(QStringLiteral("80000001"), type);
        ASSERT_FALSE(list.isEmpty());
        for (const MessageBook::Message& m : list) {
            const QDateTime at = read(m.publishTime);
            ASSERT_TRUE(at.isValid()) << m.publishTime.toStdString();
            EXPECT_LE(at, now) << m.publishTime.toStdString() << " after the market's clock";
            EXPECT_GT(at, now.addDays(-120)) << m.publishTime.toStdString();
        }
    }
    // The reminders: each at a moment its market traded (a business day of its calendar, in its
    // regular hours: Hong Kong 09:30-12:00 and 13:00-16:00, 12:00 the end of a half day; New York
    // 09:30-16:00), newest first.
    const QList<MessageBook::Message> reminders = book.messages(QStringLiteral("80000001"), 5);
    int hk = 0, us = 0;
    for (int i = 0; i < reminders.size(); ++i) {
        const MessageBook::Message& m = reminders[i];
        SCOPED_TRACE(m.stockCode.toStdString() + " " + m.publishTime.toStdString());
        const backend::SimSecurity* s = server->market().find(m.stockCode);
        ASSERT_NE(s, nullptr);
        const QString calendar = backend::marketcalendars::calendarOfSecurity(*s);
        const bool inHk = s->market == 0;
        const QDateTime local = read(m.publishTime).toTimeZone(QTimeZone(inHk ? "Asia/Hong_Kong" : "America/New_York"));
        EXPECT_TRUE(backend::marketcalendars::isBusinessDay(calendar, local.date()));
        const int minute = local.time().hour() * 60 + local.time().minute();
        const bool half = backend::marketcalendars::isHalfDay(calendar, local.date());
        if (inHk) {
            ++hk;
            EXPECT_TRUE((minute >= 570 && minute < 720) || (!half && minute >= 780 && minute < 960));
        } else {
            ++us;
            EXPECT_TRUE(minute >= 570 && minute < (half ? 780 : 960));
        }
        if (i > 0)
            EXPECT_LE(m.publishTime, reminders[i - 1].publishTime);
    }
    EXPECT_GT(hk + us, 6);
}

TEST_F(MessageBookBackend, OrderMessagesAreTheMembersOwnFillsAnOptionsInContracts)
{
    // New York's Monday morning: the option trades.
    live()->setTime(QDateTime(QDate(2026, 12, 28), QTime(10, 30), QTimeZone("America/New_York")));
    backend::OrderEngine& orders = server->orders();
    const QString option = QStringLiteral("AAPL270115C185000");
    const QString id = placeFilledBuy(option, 10.06, QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_NE(orders.find(id), nullptr);
    ASSERT_EQ(orders.find(id)->filled, 1);

    MessageBook book(*server);
    const QList<MessageBook::Message> mine = book.messages(QStringLiteral("80000001"), 6);
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(mine.first().fillId, id);
    // One contract of 100 shares at 10.06: 1,006.00.
    EXPECT_TRUE(mine.first().content.contains(QString::fromUtf8("已成交 1 张，成交价 10.06，成交金额 1,006.00")))
        << mine.first().content.toStdString();
    EXPECT_LE(read(mine.first().publishTime), live()->now());
    // Every order message is a fill of the member's own (today's or of the account's past);
    // another member sees none of these.
    for (const QString& member : {QStringLiteral("80000001"), QStringLiteral("80000006")}) {
        QHash<QString, backend::SimOrder> own;
        for (const backend::SimOrder& o : orders.orders())
            if (o.memberId == member)
                own.insert(o.orderId, o);
        for (const backend::SimOrder& o :
             backend::seededhistory::seededPast(*server->accounts().findByMember(member), server->market(), orders.historyStart()))
            own.insert(o.orderId, o);
        for (const MessageBook::Message& m : book.messages(member, 6)) {
            SCOPED_TRACE(member.toStdString() + " " + m.content.toStdString());
            ASSERT_TRUE(own.contains(m.fillId));
            EXPECT_GT(own.value(m.fillId).filled, 0);
            EXPECT_LE(read(m.publishTime), live()->now());
        }
    }
}

// A futures fill's message writes its price as the contract quotes it: an index future in whole
// points (6135, not a share's 6135.000), gold in tenths.
TEST_F(MessageBookBackend, AFuturesFillIsPricedInItsContractsDecimals)
{
    // Hong Kong's Monday morning: the index futures trade.
    live()->setTime(QDateTime(QDate(2026, 12, 28), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    backend::OrderEngine& orders = server->orders();
    const struct {
        const char* code;
        double price;
        const char* shown;
    } cases[] = {{"HHImain", 6135, "成交价 6135，"}, {"GCmain", 2000.1, "成交价 2000.1，"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        orders.setPriceOverride(code, c.price);
        QString id;
        const backend::OrderEngine::Result r = orders.placeFutures(
            QStringLiteral("80000001"),
            {code, backend::OrderEngine::priceText(c.price), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
             QStringLiteral("F")},
            {}, &id);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ASSERT_EQ(orders.find(id)->filled, 1);
        const QList<MessageBook::Message> mine = MessageBook(*server).messages(QStringLiteral("80000001"), 6);
        const auto it = std::find_if(mine.begin(), mine.end(), [&](const MessageBook::Message& m) { return m.fillId == id; });
        ASSERT_NE(it, mine.end());
        EXPECT_TRUE(it->content.contains(QString::fromUtf8(c.shown))) << it->content.toStdString();
    }
}

// A price reminder quotes the price of its own moment: the close of the minute that ended then,
// so within its day's low and high, whatever the price is now.
TEST_F(MessageBookBackend, AReminderQuotesThePriceOfItsMomentWithinItsDaysRange)
{
    MessageBook book(*server);
    backend::PriceHistory history(*live(), backend::tradequotes::entitlementsOf(*server));
    const QRegularExpression quoted(QStringLiteral("最新价 ([0-9.]+)，"));
    int past = 0;
    const QList<MessageBook::Message> list = book.messages(QStringLiteral("80000001"), 5);
    ASSERT_FALSE(list.isEmpty());
    for (const MessageBook::Message& m : list) {
        SCOPED_TRACE(m.content.toStdString() + " " + m.publishTime.toStdString());
        const backend::SimSecurity* s = server->market().find(m.stockCode);
        ASSERT_TRUE(s);
        const QRegularExpressionMatch match = quoted.match(m.content);
        ASSERT_TRUE(match.hasMatch());
        const double price = match.captured(1).toDouble();
        const QDateTime at = read(m.publishTime);
        const QDate day = at.toTimeZone(backend::LiveMarket::zoneOf(*s)).date();
        const QList<backend::HistoryBar> minutes = history.dayMinutes(*s, day);
        ASSERT_FALSE(minutes.isEmpty()) << "a day it traded";
        double high = 0, low = 1e300, close = minutes.first().open;
        for (const backend::HistoryBar& b : minutes) {
            high = std::max(high, b.high);
            low = std::min(low, b.low);
            if (b.endMs <= at.toMSecsSinceEpoch() && b.session == 1)
                close = b.close;
        }
        EXPECT_GE(price, low - 1e-9);
        EXPECT_LE(price, high + 1e-9);
        EXPECT_NEAR(price, close, 1e-9);
        past += day < live()->now().toTimeZone(backend::LiveMarket::zoneOf(*s)).date();
    }
    EXPECT_GT(past, 0) << "reminders of past days";
}

// The order messages and the price reminders read in the connection's language: the titles,
// the wording and the security's name (a traditional or English name where the market has one).
TEST_F(MessageBookBackend, OrderMessagesAndRemindersAreWrittenInTheConnectionsLanguage)
{
    live()->setTime(QDateTime(QDate(2026, 12, 28), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    const QString code = QStringLiteral("00700.HK");
    const backend::SimSecurity* sec = server->market().find(code);
    ASSERT_NE(sec, nullptr);
    ASSERT_FALSE(sec->nameEn.isEmpty());
    ASSERT_FALSE(sec->nameTw.isEmpty());
    const QString id = placeFilledBuy(code, 370.0, QStringLiteral("100"), QStringLiteral("2"));
    ASSERT_NE(server->orders().find(id), nullptr);
    ASSERT_EQ(server->orders().find(id)->filled, 100);

    MessageBook book(*server);
    const struct {
        const char* language;
        const char* title;
        QString text;
        const char* reminder;
    } cases[] = {
        {"", "委托成交", QString::fromUtf8("您的买入委托 00700.HK %1 已成交 100 股，成交价 ").arg(sec->nameCn), "股价提醒"},
        {"zh_CN", "委托成交", QString::fromUtf8("您的买入委托 00700.HK %1 已成交 100 股").arg(sec->nameCn), "股价提醒"},
        {"zh_HK", "委託成交", QString::fromUtf8("您的買入委託 00700.HK %1 已成交 100 股，成交價 ").arg(sec->nameTw), "股價提醒"},
        {"en_US", "Order filled", QStringLiteral("Your buy order 00700.HK %1 has filled 100 shares at ").arg(sec->nameEn),
         "Price alert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const QList<MessageBook::Message> mine = book.messages(QStringLiteral("80000001"), 6, QString::fromLatin1(c.language));
        ASSERT_FALSE(mine.isEmpty());
        EXPECT_EQ(mine.first().fillId, id);
        EXPECT_EQ(mine.first().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(mine.first().content.startsWith(c.text)) << mine.first().content.toStdString();
        const QList<MessageBook::Message> reminders = book.messages(QStringLiteral("80000001"), 5, QString::fromLatin1(c.language));
        ASSERT_FALSE(reminders.isEmpty());
        EXPECT_EQ(reminders.first().title, QString::fromUtf8(c.reminder));
    }
}
