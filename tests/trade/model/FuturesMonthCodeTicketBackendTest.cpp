// The futures ticket given a continuous month code ("999010.HK", the index future of the current
// month, as a stock page or the status bar hands it over) against the local back end: the
// ticket shows and trades the month contract the code quotes, under that contract's own code
// and name, with its maximum quantities and margin, and the order is accepted under it.
#include "data/security/QVStockItem.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "net/trade/QVTradeServices.h"
#include "tests/support/SpTicketPinnedServices.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/model/futures/QVSpTicketModel.h"
#include "trade/model/futures/QVSpTicketRequests.h"

#include <QDate>

#include <gtest/gtest.h>

using qv::SpTicketModel;

// Named: the unity build joins this file with others of the folder.
namespace month_code_ticket {
QString bt(const char* text)
{
    return QString::fromUtf8(text);
}

// The month after a dated month code's ("HSI2612" -> "HSI2701").
QString nextMonthOf(const QString& code)
{
    const QDate month = QDate::fromString(code.right(4), QStringLiteral("yyMM")).addYears(100).addMonths(1);
    return code.chopped(4) + month.toString(QStringLiteral("yyMM"));
}

struct LoginScreen : QObject, QVDealDataDelegate {
    int code = -1;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { code = r.responsecode(); }
};

class FuturesMonthCodeTicket : public qvtest::TradeBackendFixture {
protected:
    QVTradeDataRequest login;
    LoginScreen screen;
    qint64 now = 1000000;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(bt("2026-12-16T10:30:00+08:00")));
        UserModel::currentUser().marketPermission().hkFuturesPermission = true;
        // The futures account is unlocked: the ticket asks and shows its quantities.
        qv::TradeServices::current().currentDealStateAllowShowData = [](int tradeType) { return tradeType == 3; };
        login.setDealDataDelegate(&screen);
        login.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                  QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return screen.code != -1; }));
        ASSERT_EQ(screen.code, 0);
    }

    void TearDown() override
    {
        UserModel::currentUser().marketPermission().hkFuturesPermission = false;
        qvtest::TradeBackendFixture::TearDown();
    }

    SpTicketModel::Services services() { return qvtest::pinnedSpTicketServices(now); }
};

TEST_F(FuturesMonthCodeTicket, TheTicketTradesTheMonthContractTheCodeQuotes)
{
    const QString hsi = bt(hsiMonth());
    const QString hhi = bt(frontMonth("HHImain"));
    ASSERT_FALSE(hsi.isEmpty());
    ASSERT_FALSE(hhi.isEmpty());
    const struct {
        const char* code;
        const char* name;
        QString month;
    } cases[] = {
        {"999010.HK", "恒指当月期货", hsi},
        {"999011.HK", "恒指下月期货", nextMonthOf(hsi)},
        {"999050.HK", "国指当月期货", hhi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QVSpTicketRequests ticket(0, services());
        int accepted = 0;
        ticket.onOrderAccepted = [&] { ++accepted; };
        ticket.viewWillAppear();
        ticket.showContract(QVStockItem::itemWithCode(bt(c.code), bt(c.name), bt("10009")));
        SpTicketModel& m = ticket.model();
        ASSERT_TRUE(waitFor([&] {
            return m.code() == c.month && m.priceStep() > 0 && m.hasMaxAmount() && !m.quote().last.isEmpty();
        })) << "shown: " << m.code().toStdString() << " step " << m.priceStep() << " maxima " << m.hasMaxAmount();

        // The month's own contract, named as such, with its maxima and margin.
        ASSERT_TRUE(ticket.contract());
        EXPECT_EQ(ticket.contract()->securityCode(), c.month);
        EXPECT_TRUE(m.name().contains(c.month.right(4))) << m.name().toStdString();
        ASSERT_TRUE(ticket.lastAmount());
        EXPECT_GT(ticket.lastAmount()->maxbuyamount(), 0);
        EXPECT_GT(QString::fromStdString(ticket.lastAmount()->initialmargincyc()).toDouble(), 0.0);
        EXPECT_TRUE(m.marginText().endsWith(bt("HKD"))) << m.marginText().toStdString();

        // An order rests below the market and is accepted under the month's code.
        m.typePrice(QString::number(m.quote().last.toDouble() - 200 * m.priceStep(), 'f', 0));
        m.typeQuantity(bt("1"));
        now += 1000;
        const auto out = ticket.press(SpTicketModel::Button::Buy, false);
        ASSERT_EQ(out.kind, SpTicketModel::Outcome::Send) << out.messageKey.toStdString();
        EXPECT_EQ(out.fields.stockCode, c.month);
        ASSERT_TRUE(waitFor([&] { return accepted == 1; })) << "the back end took the order";
        EXPECT_EQ(newestOrder().value(u"code").toString(), c.month);
        ticket.viewWillDisappear();
    }
}

// A main code ("HSImain") of Hong Kong trades as a contract of its own: the ticket keeps it.
TEST_F(FuturesMonthCodeTicket, AHongKongMainCodeStaysItself)
{
    QVSpTicketRequests ticket(0, services());
    ticket.viewWillAppear();
    ticket.showContract(QVStockItem::itemWithCode(bt("HSImain"), bt("恒指期货主连"), bt("10009")));
    SpTicketModel& m = ticket.model();
    ASSERT_TRUE(waitFor([&] { return m.priceStep() > 0 && m.hasMaxAmount(); }));
    EXPECT_EQ(m.code(), bt("HSImain"));
    ASSERT_TRUE(ticket.lastAmount());
    EXPECT_GT(ticket.lastAmount()->maxbuyamount(), 0);
    ticket.viewWillDisappear();
}

} // namespace month_code_ticket
