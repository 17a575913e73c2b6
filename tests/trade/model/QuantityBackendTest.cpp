// The maxima of request 182 from the local back end for a cash account, a margin account and a
// margin account holding short positions, read the way the ticket reads them.
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "net/trade/UserTradeModel.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/quantity/QVMaxCanBuySellModel.h"
#include "trade/model/quantity/QVMaxQuantityAnswer.h"

#include <gtest/gtest.h>

namespace {

class Ticket : public QObject, public QVDealDataDelegate {
public:
    QList<int> loginCodes;
    QList<std::optional<MaxAvailableAssetVo>> answers;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { loginCodes.append(r.responsecode()); }
    void shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool ok) override
    {
        answers.append(ok && asset ? std::make_optional(*asset) : std::nullopt);
    }
};

class QuantityLive : public qvtest::TradeBackendFixture {
protected:
    std::optional<MaxAvailableAssetVo> maxima(const char* account, const char* password, const char* code,
                                              qint64 market)
    {
        loginMemberOf(account);
        QVTradeDataRequest facade;
        Ticket ticket;
        facade.setDealDataDelegate(&ticket);
        facade.loginTradePbRequest(QString::fromLatin1(account), encryptedPassword(password), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        EXPECT_TRUE(waitFor([&] { return !ticket.loginCodes.isEmpty(); }));
        EXPECT_EQ(ticket.loginCodes.value(0, -1), 0);
        UserTradeModel model;
        model.setStockCode(QString::fromLatin1(code));
        model.setEntrustPrice(QStringLiteral("100"));
        facade.reqForShortDealAmountStockCode(model, market, 3);
        EXPECT_TRUE(waitFor([&] { return !ticket.answers.isEmpty(); }));
        return ticket.answers.value(0);
    }
};

} // namespace

TEST_F(QuantityLive, CashMarginAndShortAccounts)
{
    // A cash account holding 800 of 00005.HK: cash and sell maxima, no short side.
    {
        const auto a = maxima("60000002", "135790", "00005.HK", 0);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->positionstatus(), 1);
        EXPECT_EQ(a->longcloseavailable(), "800");
        EXPECT_EQ(a->shortopenavailable(), "0");
        QVMaxQuantityAnswer::Ticket t;
        t.isBuy = false;
        const auto o = QVMaxQuantityAnswer::read(*a, t);
        EXPECT_EQ(o.maxSellNum, QStringLiteral("800"));
        EXPECT_EQ(o.fillQuantity, QStringLiteral("800"));
    }
    // A US margin account with a long position of AAPL: opening short is open to it.
    {
        const auto a = maxima("60000001", "246810", "AAPL", 2);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->positionstatus(), 1);
        EXPECT_EQ(a->longcloseavailable(), "50");
        EXPECT_NE(a->shortopenavailable(), "0");
    }
    // The margin account short 300 of 00700.HK: closing is 300 and caps the buy.
    {
        const auto a = maxima("60000006", "778899", "00700.HK", 0);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->positionstatus(), 2);
        EXPECT_EQ(a->position(), "-300");
        EXPECT_EQ(a->shortcloseavailable(), "300");
        QVMaxQuantityAnswer::Ticket t;
        t.isMargin = t.supportsShort = true;
        const auto o = QVMaxQuantityAnswer::read(*a, t);
        EXPECT_EQ(o.maxBuyNum, QStringLiteral("300"));
        EXPECT_EQ(o.stockShortType, 1);
        QVMaxCanBuySellModel panel;
        QVMaxQuantityAnswer::feedPanel(panel, o, t);
        EXPECT_EQ(panel.rows()[0].title, QStringLiteral("平仓"));
        EXPECT_EQ(panel.rows()[0].value, QStringLiteral("300"));
    }
}
