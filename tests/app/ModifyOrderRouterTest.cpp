// The dialog router's amendment window: made once and reused for every order, titled by the
// order's market, reached from an order row (openModifyOrder), gated by the trade unlock.
#include "app/dialogs/QVDialogHandler.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "trade/amend/QVDealModifyOrderWC.h"
#include "trade/amend/QVTradeModVC.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Builds an order in which only the code, exchange and price vary, since the test checks the
// window's title, type and fields against these. The arguments go through fromLatin1, so keep them
// plain ASCII.
UserTradeModel row(const char* code, const char* exchange, const char* price)
{
    UserTradeModel o;
    o.setEntrustId(QStringLiteral("E1"));
    o.setStockCode(QString::fromLatin1(code));
    o.setStockName(QStringLiteral("name"));
    o.setEntrustTypeNum(QStringLiteral("3"));
    o.setEntrustBs(QStringLiteral("1"));
    o.setEntrustPrice(QString::fromLatin1(price));
    o.setEntrustAmount(QStringLiteral("100"));
    o.setExchangeType(QString::fromLatin1(exchange));
    return o;
}

// The account provider and the current user are shared by the whole process, so the fixture sets
// them before the router exists and puts them back after it is gone. The router goes first in
// TearDown, while the user and provider it may still consult are in place.
class ModifyOrderRouter : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().qvNo(); });
        UserModel::currentUser().setQvNo(QStringLiteral("80000042"));
        router = std::make_unique<QVDialogHandler>();
    }
    void TearDown() override
    {
        router.reset();
        UserModel::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
    }
    std::unique_ptr<QVDialogHandler> router;
};

} // namespace

// The steps build on each other: w and form are taken at the first successful opening and compared
// with what later openings show. The exchange letter selects the market: K gives trade type 0 and
// the Hong Kong title, P gives 2 and the US title, and t gives the mainland title.
TEST_F(ModifyOrderRouter, OneWindowReusedAndTitledByTheOrdersMarket)
{
    // Relies on a user whose stock account is not logged in; with the flag unset the call creates
    // no window at all.
    router->openModifyOrder(row("00700.HK", "K", "300"), false);
    EXPECT_EQ(router->window(QVDialogHandler::kDealModifyOrderWC), nullptr) << "the trade unlock comes first";
    UserModel::currentUser().setHasLoginStockAccount(true);

    router->openModifyOrder(row("00700.HK", "K", "300"), false);
    auto* w = qobject_cast<QVDealModifyOrderWC*>(router->window(QVDialogHandler::kDealModifyOrderWC));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tradeType(), 0);
    EXPECT_EQ(w->titleLabel()->text(), QVLocalizedString("改单(港股)"));
    EXPECT_EQ(w->tradeModVC()->priceTxt()->text(), QStringLiteral("300"));
    // Kept so that the next opening can prove the same form was refilled, not replaced by a new
    // one.
    QVTradeModVC* form = w->tradeModVC();

    router->openModifyOrder(row("AAPL", "P", "180.5"), false);
    EXPECT_EQ(router->window(QVDialogHandler::kDealModifyOrderWC), w) << "reused";
    EXPECT_EQ(w->tradeModVC(), form) << "and its form";
    EXPECT_EQ(w->tradeType(), 2);
    EXPECT_EQ(w->titleLabel()->text(), QVLocalizedString("改单(美股)"));
    EXPECT_EQ(form->priceTxt()->text(), QStringLiteral("180.5"));
    EXPECT_EQ(form->codeTxt()->text(), QStringLiteral("AAPL"));

    router->openModifyOrder(row("600519.SH", "t", "1500"), false);
    EXPECT_EQ(w->titleLabel()->text(), QVLocalizedString("改单(沪深)"));
    // Closing must not destroy the window, as w is still read afterwards and the router hands out
    // the same pointer.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(router->window(QVDialogHandler::kDealModifyOrderWC), w) << "closing only hides it";
}
