// The amendment window with an order that carries take-profit/stop-loss legs, against the local
// back end: the window asks for the legs (174) and hands them to the attached panel, and the
// combined amendment leaves through the panel as request 175. The panel here is a small one of
// the test's own that completes the order part with the legs it was given and sends it.
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "tests/trade/AttachedLegsOrder.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/amend/QVDealModifyOrderWC.h"
#include "trade/amend/QVTradeModServices.h"
#include "trade/amend/QVTradeModVC.h"
#include "models/trade/facade/QVTradeDataRequest.h"

#include <QJsonArray>
#include <QLineEdit>

namespace {

// Gathers the response code of every login answer the facade hands it. Despite the callback's name
// it also runs on success: SetUp waits for a code to arrive and then requires it to be 0.
struct Unlocker : QObject, QVDealDataDelegate {
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

// Completes the order part with the legs it was filled with and sends request 175.
class LegsPanel : public QVTakeProfitStopLossPanel {
public:
    // The window builds its panel through the factory and gives the test no handle to it, so the
    // newest panel is kept here for the test to inspect.
    static inline LegsPanel* last = nullptr;
    QWidget widget;
    // Stands for the panel in the notification centre: requests take their ids from it and the
    // answer's callback is registered under it.
    QObject observer;
    // Empty until the window hands over the legs, which lets the test tell "not filled yet" from
    // legs with empty values.
    std::optional<StockCondProfitLossOrderSetRequest> fill;
    Finished finished;
    int sent = 0;

    LegsPanel() { last = this; }
    ~LegsPanel() override
    {
        // The registered callback captures this panel, so it has to be gone before the panel's
        // memory is.
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer);
        // A newer panel may have taken the slot before this one is destroyed; its pointer must
        // then stay.
        if (last == this)
            last = nullptr;
    }
    QWidget* view() override { return &widget; }
    void initStopProfitLossType() override {}
    void setTradeType(int) override {}
    void setMarketType(int) override {}
    void setEnableBalance(const QString&) override {}
    void setCurrentPrice(const QString&) override {}
    void setSpreadCode(const QString&) override {}
    void setSupportAfBf(bool) override {}
    void setStockItem(const QVStockItem&) override {}
    void setEntrustType(int) override {}
    void setEntrustSessionType(int) override {}
    void setFillDataModel(const StockCondProfitLossOrderSetRequest& m) override { fill = m; }
    void setPriceProvider(PriceProvider) override {}
    void setFinished(Finished f) override { finished = std::move(f); }
    // Merges two sources: the order part from the window and the leg fields kept by
    // setFillDataModel. Without a fill the part goes out as it came. The result is reported later
    // through finished, when the answer to 175 arrives.
    void setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& part) override
    {
        StockCondProfitLossOrderModifyRequest r = part;
        if (fill) {
            r.set_cond1type(fill->cond1type());
            r.set_condprice1type(fill->condprice1type());
            r.set_cond1price(fill->cond1price());
            r.set_cond1value(fill->cond1value());
            r.set_cond2type(fill->cond2type());
            r.set_condprice2type(fill->condprice2type());
            r.set_cond2price(fill->cond2price());
            r.set_cond2value(fill->cond2value());
            r.set_endtime(fill->endtime());
            r.set_entrustflag(fill->entrustflag());
        }
        const QString id = CommonTools::generalRequestID(&observer);
        const QString name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, 175);
        // Registered before the request is sent, so an answer can't arrive unheard.
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &observer,
            [this, id](const QVNotification& n) {
                // The notification's name covers all answers of type 175, so the request id picks
                // out the one to this call. Response code 0 becomes finished(true), any other code
                // finished(false).
                const QVPBResponsePtr answer = QVSocketNotifyCenter::responseOf(n);
                if (answer && QString::fromStdString(answer->requestid()) == id && finished)
                    finished(answer->responsecode() == 0);
            },
            name);
        // Counted within the call itself, so the test can check it without waiting for the server.
        ++sent;
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, 175, &r, id);
    }
};

class AmendAttachedLive : public qvtest::TradeBackendFixture {
protected:
    qint64 clockMs = 100000;
    QStringList alerts;

    void SetUp() override
    {
        // A failed ASSERT in the base SetUp returns from that function alone, hence the check
        // before going on without a back end.
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"),
                                    {{QStringLiteral("time"), QStringLiteral("2026-12-16T10:00:00+08:00")}})
                        .value(u"ok")
                        .toBool());
        // The market stands above the amended price of 255 and between the two leg values the test
        // expects, 300 and 200.
        setPrice("00700.HK", "260");
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        UserModel::resetForTesting();
        QVTradeModServices::resetForTesting();
        auto& s = QVTradeModServices::current();
        // Time moves for the window just when a test changes clockMs. This hook and the two alert
        // hooks capture the fixture, so TearDown resets the services.
        s.clockMs = [this] { return clockMs; };
        s.errorAlert = [this](const QString& h, const QString& t) { alerts << h + u'|' + t; };
        s.tipAlert = [this](const QString& m) { alerts << m; };
        // With this and the confirmation hook answering false, modBtnAction reaches the panel in
        // the same call, which the check of sent right after it relies on.
        s.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
        s.orderConfirmation = [] { return false; };
        // Has to be in place before the window is created. Ownership of the panel passes to the
        // window's side.
        QVTradeModVC::setTakeProfitStopLossFactory(
            [](int, QWidget*) { return std::unique_ptr<QVTakeProfitStopLossPanel>(new LegsPanel); });
        Unlocker unlocker;
        facade.setDealDataDelegate(&unlocker);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !unlocker.codes.isEmpty(); }));
        ASSERT_EQ(unlocker.codes.last(), 0);
        // The delegate is a local of this function, so the facade lets go of it once the login is
        // done.
        facade.setDealDataDelegate(nullptr);
    }

    void TearDown() override
    {
        QVTradeModVC::setTakeProfitStopLossFactory({});
        QVTradeModServices::resetForTesting();
        qvtest::TradeBackendFixture::TearDown();
    }

    // Asks the back end anew on each call, so it shows the server's state and not the window's. An
    // unknown id gives an empty object, whose price reads as an empty string and quantity as 0.
    QJsonObject orderById(const QString& id)
    {
        for (const auto& v : backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray())
            if (v.toObject().value(u"orderId").toString() == id)
                return v.toObject();
        return {};
    }

    QVTradeDataRequest facade;
};

} // namespace

TEST_F(AmendAttachedLive, AnOrderWithLegsIsAmendedWithThemThroughThePanel)
{
    // The order is placed asynchronously; the list growing by one tells that it has arrived and
    // that newestOrder will find it.
    const int before = int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size());
    facade.reqStopProfitLossOrderEntrustInfo(qvtest::attachedLegsBuy());
    ASSERT_TRUE(waitFor([&] {
        return backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size() == before + 1;
    }));
    const QJsonObject o = newestOrder();
    const UserTradeModel row = qvtest::attachedLegsRow(o, QStringLiteral("腾讯控股"));

    std::unique_ptr<QVDealModifyOrderWC> w(QVDealModifyOrderWC::createModifyOrderWc(true));
    w->setTradeType(0);
    w->setStockItem(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    w->setModifyOrderModel(row);
    w->show();
    EXPECT_EQ(w->size(), QSize(430, 300));
    QVTradeModVC* f = w->tradeModVC();
    // The answer to 174 comes after the window is shown. The legs must be there before the panel's
    // fill is read below.
    ASSERT_TRUE(waitFor([&] { return f->todayOrderAddInfo().has_value(); })) << "the legs of request 174";
    ASSERT_TRUE(LegsPanel::last && LegsPanel::last->fill);
    EXPECT_EQ(LegsPanel::last->fill->cond1value(), "300");
    EXPECT_EQ(LegsPanel::last->fill->cond2value(), "200");
    ASSERT_TRUE(waitFor([&] { return f->tempStep() == 100; }));

    f->priceTxt()->setText(QStringLiteral("255"));
    // QLineEdit::setText doesn't emit textEdited, which Qt keeps for the user's typing, so it's
    // emitted by hand to run the window's handlers.
    emit f->priceTxt()->textEdited(QStringLiteral("255"));
    f->numTxt()->setText(QStringLiteral("200"));
    emit f->numTxt()->textEdited(QStringLiteral("200"));
    clockMs += 1000;
    f->modBtnAction();
    EXPECT_EQ(LegsPanel::last->sent, 1);
    // Hiding is the end of the chain: the answer to 175 reaches the panel's callback, which calls
    // finished(true), and the window closes. The server's order can then be read without another
    // wait.
    ASSERT_TRUE(waitFor([&] { return !w->isVisible(); })) << "closed once 175 was accepted";
    const QJsonObject amended = orderById(row.entrustId());
    EXPECT_EQ(amended.value(u"price").toString(), QStringLiteral("255"));
    EXPECT_EQ(amended.value(u"quantity").toInt(), 200);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u';').toStdString();
}
