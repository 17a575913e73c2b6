// The fast trade window in the real terminal against the local back end: on 00700.HK's page the
// quick-trade key (F12) opens it, locked trading asks for the trade password there, and its
// ticket's buy reaches the back end; a level of the HSI spot month's order book opens it on the futures
// ticket with the level's price, and a one-contract buy reaches the futures account. Every
// request stays within its budget.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const WidgetTest inFastWindow = inWindowCls(QStringLiteral("QVFastDealAccountInfoWC"));

class FastDealRoad : public RoadTest {
protected:
    // Presses a ticket's buy button and accepts what follows; true once the back end holds one
    // order more.
    bool buyAndConfirm(const Widget& button, int before, const char* shotName)
    {
        return pressAndConfirm(button, [&] { return orderCount() > before; }, QString::fromLatin1(shotName));
    }
};

} // namespace

TEST_F(FastDealRoad, F12AndAnOrderBookLevelOpenTheWindowThatTradesStocksAndFutures)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    need(named(QStringLiteral("fiveLevView")), "the order book of 00700's page");

    // F12 on the stock page: the window on 00700, which asks for the trade password at once.
    ASSERT_TRUE(d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")));
    ASSERT_TRUE(d.key(QStringLiteral("F12")));
    const Widget title = need(named(QStringLiteral("titLabel")) && inFastWindow, "the fast window's title");
    EXPECT_TRUE(title.text.startsWith(QStringLiteral("港股交易 "))) << title.text.toStdString();
    d.shot(QStringLiteral("fd-01-opened"));
    ASSERT_TRUE(unlockWithPassword());
    closeExpiryReminder();

    // The ticket shows 00700 and a price; 100 shares are bought at it.
    const Widget ticket = need(cls(QStringLiteral("QVBuyAndSellTradeVC")) && inFastWindow, "the window's ticket");
    need(cls(QStringLiteral("TextFiledCursorSet")) && inFastWindow && text(QStringLiteral("00700")), "the ticket's code");
    const Widget price = need(fieldOnRow(ticket, QStringLiteral("价格"), QStringLiteral("TextFiledCursorSet"))
                                  && [](const Widget& w) { return w.text.contains(u'.'); },
                              "the price from the quote");
    EXPECT_GT(price.text.toDouble(), 0);
    ASSERT_TRUE(d.fill(need(fieldOnRow(ticket, QStringLiteral("数量"), QStringLiteral("TextFiledCursorSet")), "quantity field"),
                       QStringLiteral("100")));
    d.shot(QStringLiteral("fd-02-hk-ticket"));
    int before = orderCount();
    const Widget buy = need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && inFastWindow && inside(ticket.rect),
                            "the ticket's buy button");
    ASSERT_TRUE(buyAndConfirm(buy, before, "fd-03-hk-confirm")) << "the Hong Kong order did not reach the back end";
    EXPECT_EQ(newestOrder().value(u"code").toString(), QStringLiteral("00700.HK"));
    d.shot(QStringLiteral("fd-04-hk-placed"));
    expectWithinBudgets("the Hong Kong order");

    // The HSI spot month's page (the month the back end lists on its market's day): a level of
    // its order book opens the window on the futures ticket with the level's price.
    const QString hsiMonth = d.backend().frontFuturesMonth(QStringLiteral("HSImain"));
    ASSERT_FALSE(hsiMonth.isEmpty()) << "no HSI month listed";
    ASSERT_TRUE(openFromSearch(hsiMonth));
    const Widget book = need(named(QStringLiteral("fiveLevView")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "the HSI month's order book");
    const WidgetTest levelTable = cls(QStringLiteral("FiveLevTableView")) && inside(book.rect);
    ASSERT_TRUE(d.waitUntil([&] { return d.find(levelTable).size() >= 2; }, 60000)) << "the book has no level tables";
    // The level tables fill from the quote (a futures book shows one side at a time): the first
    // row of a table that holds a level.
    QRect firstRow;
    ASSERT_TRUE(d.waitUntil([&] {
        const QImage shot = d.shot(QStringLiteral("fd-05-futures-book"));
        for (const Widget& t : d.find(levelTable)) {
            const QRect row(t.rect.x(), t.rect.y(), t.rect.width(), 20);
            if (t.rect.width() > 60 && t.rect.height() >= 20 && countInk(shot, row) > 20) {
                firstRow = row;
                return true;
            }
        }
        return false;
    }, 60000)) << "the book shows no level";
    ASSERT_TRUE(d.click(firstRow.center()));
    const Widget futuresTicket = need(cls(QStringLiteral("QVSpTradeVC")) && inFastWindow, "the futures ticket in the window", 60000);
    ASSERT_TRUE(d.waitUntil([&] { return !d.find(named(QStringLiteral("titLabel")) && inFastWindow && textContains(QStringLiteral("期货交易"))).isEmpty(); }, 30000))
        << "the title does not name the futures market";
    need(cls(QStringLiteral("QLineEdit")) && inFastWindow && text(hsiMonth), "the contract in the futures ticket");
    d.shot(QStringLiteral("fd-06-futures-ticket"));
    // Still locked for futures: the ticket's unlock button asks for the password once more.
    if (!d.find(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")) && inFastWindow && inside(futuresTicket.rect)).isEmpty()) {
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")) && inFastWindow, "futures unlock")));
        ASSERT_TRUE(unlockWithPassword());
    }
    const Widget spPrice = need(fieldOnRow(futuresTicket, QStringLiteral("价格"), QStringLiteral("QLineEdit"))
                                    && [](const Widget& w) { return w.text.toDouble() > 0; },
                                "the level's price in the futures ticket");
    EXPECT_GT(spPrice.text.toDouble(), 1000);
    ASSERT_TRUE(d.fill(need(fieldOnRow(futuresTicket, QStringLiteral("数量"), QStringLiteral("QLineEdit")), "contracts field"),
                       QStringLiteral("1")));
    need(fieldOnRow(futuresTicket, QStringLiteral("数量"), QStringLiteral("QLineEdit")) && text(QStringLiteral("1")), "one contract");
    before = orderCount();
    const Widget spBuy = need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("买入")) && inFastWindow && inside(futuresTicket.rect),
                              "the futures buy button");
    ASSERT_TRUE(buyAndConfirm(spBuy, before, "fd-07-futures-confirm")) << "the futures order did not reach the back end";
    const QJsonObject placed = newestOrder();
    EXPECT_EQ(placed.value(u"code").toString(), hsiMonth);
    d.shot(QStringLiteral("fd-08-futures-placed"));
    expectWithinBudgets("the futures order");

    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
