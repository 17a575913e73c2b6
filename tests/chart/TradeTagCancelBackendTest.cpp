// Cancelling a working order from its tag's pop-up against the local back end: the order is
// placed and the trade login held by another facade (the trade screen's), the chart asks its
// day's orders as the live chart does, and the cancel button of the tag's pop-up, after the
// confirmation, cancels the order on the back end.
#include "chart/KTimeTradeInfoView.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "chart/module/KlineTimeChartTradeTags.h"
#include "chart/overlays/KTimeEntrustEditWc.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "proto/stock_order.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "ui/controls/QVButton.h"

#include <QJsonArray>
#include <QTest>
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace tradetagcancelbackendtest {

// The trade screen: holds the trade login and places the order.
class TradeScreen : public QObject, public QVDealDataDelegate {
public:
    int logins = 0;
    int successes = 0;
    bool entrustSuccessRefreshData() override
    {
        ++successes;
        return true;
    }
    void loginIsNotSuccess(const PBResponse&, const QString&) override { ++logins; }
};

// The chart host's side of the handler: hands the day's orders to the tags.
class ChartHost : public ChartViewDataRequestHandelDelegate {
public:
    KlineTimeChartTradeTags* tags = nullptr;
    int entrustLists = 0;
    void chartDataHandlerDidRecvEntrustData(ChartVIewDataRequestHandel*, const QJsonValue& data) override
    {
        ++entrustLists;
        tags->entrustDataIn(data);
    }
};

class TradeTagCancelBackend : public qvtest::TradeBackendFixture {
protected:
    std::unique_ptr<httptest::LaunchWithBackend> launch;

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        UserModel::resetForTesting();
        UserModel::currentUser().setSid(sessionId()); // the session of the signed calls, as after a login
        qv::ChartModuleServices::resetForTesting();
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:00:00+08:00")));
    }
    void TearDown() override
    {
        qv::ChartModuleServices::resetForTesting();
        launch.reset();
        UserModel::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }
    // The trade screen unlocks the trade and places a buy well below the market.
    void placeWorkingOrder(TradeScreen& screen, QVTradeDataRequestBase& tradePage, QString& id)
    {
        setPrice("00700.HK", "300");
        tradePage.setDealDataDelegate(&screen);
        tradePage.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                      QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return screen.logins > 0; }));
        UserModel::currentUser().setHasLoginStockAccount(true); // as the trade password window does
        StockEntrustRequest placed;
        placed.set_stockcode("00700.HK");
        placed.set_entrustprice("250");
        placed.set_entrustamount("100");
        placed.set_entrustbs("1");
        placed.set_entrusttype("2");
        placed.set_exchangetype("K");
        placed.set_ext("{\"enableBalance\":\"0\"}");
        tradePage.reqOrderEffectiveEntrust(placed);
        ASSERT_TRUE(waitFor([&] { return screen.successes == 1; }));
        id = newestOrder().value(u"orderId").toString();
        ASSERT_EQ(order(id).value(u"status").toString(), u"2");
    }
    QJsonObject order(const QString& id)
    {
        for (const auto& o : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (o.toObject().value(u"orderId").toString() == id)
                return o.toObject();
        return {};
    }
};

TEST_F(TradeTagCancelBackend, TheTagsCancelButtonCancelsTheWorkingOrder)
{
    TradeScreen screen;
    QVTradeDataRequestBase tradePage;
    QString id;
    placeWorkingOrder(screen, tradePage, id);
    if (HasFatalFailure())
        return;


    // The chart's tags on the stock page, asking the day's orders as the live chart does.
    QWidget page;
    page.resize(600, 400);
    page.show();
    KlineTimeChartTradeTags tags(&page);
    tags.flow.stock = QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000"));
    tags.flow.chartType = 0;
    ChartVIewDataRequestHandel handler;
    ChartHost host;
    host.tags = &tags;
    handler.setDelegate(&host);
    handler.setHostUrl(backend.httpsBaseUrl());
    tags.setRequestHandler(&handler);
    handler.reqTimeEntrustData(tags.flow.stock.securityCode(), tags.flow.stock.marketType(), QStringLiteral("2026-12-16"));
    ASSERT_TRUE(waitFor([&] { return host.entrustLists > 0; }));
    ASSERT_EQ(tags.orders().size(), 1);
    const auto record = tags.orders().first();
    EXPECT_EQ(record->entrustId, id);

    // Its tag's pop-up, the cancel button, the confirmation.
    KTimeTradeInfoView tagView(&page);
    tagView.setObj(record);
    tags.isPreIpo = [] { return false; };
    int confirmations = 0;
    tags.confirmCancel = [&] {
        ++confirmations;
        return true;
    };
    tags.timeCharHoverInEntrustTag(&tagView, false);
    QVButton* cancel = tags.tradeTagEditWc()->timeEntrustEditView()->btnCancel();
    ASSERT_TRUE(waitFor([&] { return cancel->isVisible(); }));
    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    EXPECT_EQ(confirmations, 1);
    ASSERT_TRUE(waitFor([&] { return order(id).value(u"status").toString() == u"6"; }))
        << "the order is " << order(id).value(u"status").toString().toStdString();
    EXPECT_TRUE(windows.isEmpty()) << windows.join(u'\n').toStdString();
}

// The same road through the real confirmation box, the pointer leaving the tag for the box while
// it is open (the pop-up closes behind it), the box confirmed by its own button.
TEST_F(TradeTagCancelBackend, TheRealConfirmationConfirmedCancelsTheOrderAfterThePopUpCloses)
{
    TradeScreen screen;
    QVTradeDataRequestBase tradePage;
    QString id;
    placeWorkingOrder(screen, tradePage, id);
    if (HasFatalFailure())
        return;

    QWidget page;
    page.resize(600, 400);
    page.show();
    KlineTimeChartTradeTags tags(&page);
    tags.flow.stock = QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("TENCENT"), QStringLiteral("10000"));
    tags.flow.chartType = 0;
    ChartVIewDataRequestHandel handler;
    ChartHost host;
    host.tags = &tags;
    handler.setDelegate(&host);
    handler.setHostUrl(backend.httpsBaseUrl());
    tags.setRequestHandler(&handler);
    handler.reqTimeEntrustData(tags.flow.stock.securityCode(), tags.flow.stock.marketType(), QStringLiteral("2026-12-16"));
    ASSERT_TRUE(waitFor([&] { return host.entrustLists > 0; }));
    ASSERT_EQ(tags.orders().size(), 1);

    KTimeTradeInfoView tagView(&page);
    tagView.setObj(tags.orders().first());
    tags.isPreIpo = [] { return false; };
    tags.timeCharHoverInEntrustTag(&tagView, false);
    QVButton* cancel = tags.tradeTagEditWc()->timeEntrustEditView()->btnCancel();
    ASSERT_TRUE(waitFor([&] { return cancel->isVisible(); }));

    // While the box is open: the pointer leaves the tag, the pop-up closes, the box is confirmed.
    bool boxSeen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        boxSeen = true;
        tags.hoverOutEntrustTag();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::AcceptRole)
                QTimer::singleShot(0, b, [b] { b->click(); });
    });
    poll.start();
    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    EXPECT_TRUE(boxSeen);
    ASSERT_TRUE(waitFor([&] { return order(id).value(u"status").toString() == u"6"; }))
        << "the order is " << order(id).value(u"status").toString().toStdString();
}

} // namespace tradetagcancelbackendtest
