// Futures condition orders through the condition-order window against the local back end: a
// take-profit/stop-loss on the gold position held on its main code and a rebound buy on the
// HSCEI main code, each taken into the form as the month contract the main code stands for,
// confirmed, kept by the back end, and fired by a trade across its trigger into a futures order
// that fills.
#include "data/session/UserModel.h"
#include "proto/cond_order.pb.h"
#include "proto/futures_trade.pb.h"
#include "tests/trade/CondFormBackendFixture.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "trade/model/confirm/QVCondConfirmSheet.h"
#include "trade/model/confirm/QVDealConfirmSheet.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

QString fcfText(const char* text)
{
    return QString::fromUtf8(text);
}

QVStockItem fcfContract(const char* code, const char* dataType, qint64 market)
{
    QVStockItem it = QVStockItem::itemWithCode(fcfText(code), fcfText("-"), fcfText(dataType));
    it.setMarketType(market);
    return it;
}

class FuturesCondFormLive : public qvtest::CondFormBackendFixture {
protected:
    void SetUp() override
    {
        qvtest::CondFormBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        setPrice("GCmain", "2030");
        setPrice("HHImain", "6200");
        openWindow();
        UserModel::currentUser().setHasLoginStockSpAccount(true);
    }

    void TearDown() override
    {
        UserModel::currentUser().setHasLoginStockSpAccount(false);
        qvtest::CondFormBackendFixture::TearDown();
    }

    // Opens the form on a futures main code and waits for the month contract it stands for.
    QVStockCondOrderVC* openOn(const QVStockItem& main, int orderType)
    {
        QVStockCondOrderVC* form =
            openForm(main, {{fcfText("tradeType"), 3}, {fcfText("palceOrderType"), 0}, {fcfText("orderType"), orderType}}, 0);
        const QString mainCode = main.securityCode();
        EXPECT_TRUE(waitFor([&] {
            const QString code = form->form().stockItem.securityCode();
            return !code.isEmpty() && code != mainCode && !form->form().lastPrice.isEmpty();
        })) << "the month contract and its quote";
        return form;
    }

    bool pressAndConfirm(QVStockCondOrderVC* form, QString* confirmText = nullptr)
    {
        QList<bool> finished;
        form->submission()->guard.setClock([this] { return clickMs; });
        clickMs += 1000;
        QObject::connect(form->submission(), &CondOrderSubmission::finished, &observer,
                         [&finished](bool ok) { finished << ok; });
        form->placeAnOrderAction();
        if (!waitFor([&] { return form->confirmationWindow() != nullptr || !finished.isEmpty(); }))
            return false;
        if (QVDealDeteWindow* w = form->confirmationWindow()) {
            if (confirmText) {
                QStringList texts;
                for (int row = 0; row < QVCondConfirmSheet::RowCount; ++row)
                    texts << w->condRowTitleLabel(QVCondConfirmSheet::Row(row))->text()
                          << w->condRowValueLabel(QVCondConfirmSheet::Row(row))->text();
                for (int row = 0; row < QVDealConfirmSheet::RowCount; ++row)
                    texts << w->rowValueLabel(QVDealConfirmSheet::Row(row))->text();
                *confirmText = texts.join(u'|');
            }
            w->confirm();
        }
        const bool done = waitFor([&] { return !finished.isEmpty(); }, 15000);
        QObject::disconnect(form->submission(), nullptr, &observer, nullptr);
        return done && finished.last();
    }

    // The market of a main code and its month contract trades at a price (the condition orders
    // watch the main code's trades; the orders fill at the price set).
    void tradeAt(const QString& main, const QString& contract, const char* price)
    {
        setPrice(main.toUtf8().constData(), price);
        setPrice(contract.toUtf8().constData(), price);
        ASSERT_TRUE(backend.control(fcfText("/market/trade"), {{fcfText("code"), main}, {fcfText("price"), fcfText(price)}})
                        .value(u"ok")
                        .toBool());
    }

    // The member's futures position of a code (0 when none), from the holdings answer.
    qint64 heldLots(const QString& code)
    {
        SpTradeQueryHoldsListRequest holds;
        const QVPBResponsePtr answer = ask(159, holds);
        SpTradeQueryHoldsListResponse list;
        if (!answer || !qv::QVAnyPacking::unpack(answer->payload(), &list))
            return 0;
        for (const SpHoldsVo& h : list.holdslist())
            if (QString::fromStdString(h.stockcode()) == code)
                return QString::fromStdString(h.currentqty()).toLongLong();
        return 0;
    }
};

} // namespace

TEST_F(FuturesCondFormLive, ATakeProfitStopLossOnAMainCodesPositionFiresAndClosesIt)
{
    QVStockCondOrderVC* form = openOn(fcfContract("GCmain", "21012", 2), 2);
    const QString contract = form->form().stockItem.securityCode();
    ASSERT_TRUE(contract.startsWith(u"GC")) << contract.toStdString();
    // The position is held on the main code: the month contract it stands for is that holding.
    ASSERT_TRUE(waitFor([&] { return !form->costPrice().isEmpty(); })) << "the holdings answer";
    EXPECT_DOUBLE_EQ(form->costField()->stringValue().toDouble(), 2020);
    EXPECT_EQ(form->form().currentAmount.toLongLong(), 1);
    EXPECT_FALSE(form->form().isBuy);
    // 1 % either side of the cost: 2040.2 and 1999.8 in the contract's decimals.
    form->chooseTrigger(CondOrderLayout::Menu::ProCond, 1);
    form->proPriField()->setStringValue(fcfText("1"));
    form->chooseTrigger(CondOrderLayout::Menu::LossCond, 1);
    form->lossPriField()->setStringValue(fcfText("1"));
    form->entrNumField()->setStringValue(fcfText("1"));
    QString confirmText;
    ASSERT_TRUE(pressAndConfirm(form, &confirmText)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    EXPECT_TRUE(confirmText.contains(fcfText("2040.2"))) << confirmText.toStdString();
    EXPECT_TRUE(confirmText.contains(fcfText("1999.8"))) << confirmText.toStdString();

    QList<CondOrder> orders = listed("F");
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.first().condtype(), "3");
    EXPECT_EQ(QString::fromStdString(orders.first().securitycode()), contract);
    EXPECT_EQ(orders.first().buyorsell(), 2);

    // The market rises through the take-profit: the order fires, sells and closes the position.
    tradeAt(fcfText("GCmain"), contract, "2041");
    ASSERT_TRUE(waitFor([&] {
        const QList<CondOrder> now = listed("F");
        return !now.isEmpty() && now.first().status() == 2;
    }, 20000)) << "the condition order fires";
    ASSERT_TRUE(waitFor([&] { return heldLots(fcfText("GCmain")) == 0 && heldLots(contract) == 0; }, 20000))
        << "the sell fills against the position held on the main code";
}

TEST_F(FuturesCondFormLive, AReboundBuyOnAHongKongMainCodeFiresIntoABuy)
{
    QVStockCondOrderVC* form = openOn(fcfContract("HHImain", "10009", 0), 4);
    const QString contract = form->form().stockItem.securityCode();
    ASSERT_TRUE(contract.startsWith(u"HHI")) << contract.toStdString();
    EXPECT_TRUE(form->form().isBuy);
    // A rebound of 0.3 % from the low since the order stands.
    form->chooseTrigger(CondOrderLayout::Menu::PriCond, 0);
    form->proPriField()->setStringValue(fcfText("0.3"));
    form->entrNumField()->setStringValue(fcfText("1"));
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    QList<CondOrder> orders = listed("F");
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.first().condtype(), "11");
    const qint64 before = heldLots(contract) + heldLots(fcfText("HHImain"));

    // Down to 6150, then 0.3 % back up (6168.45): the rebound fires a buy that fills.
    tradeAt(fcfText("HHImain"), contract, "6150");
    tradeAt(fcfText("HHImain"), contract, "6170");
    ASSERT_TRUE(waitFor([&] { return listed("F").first().status() == 2; }, 20000)) << "the rebound fires";
    ASSERT_TRUE(waitFor([&] { return heldLots(contract) + heldLots(fcfText("HHImain")) == before + 1; }, 20000))
        << "the buy fills";
}
