// Futures condition orders through the condition-order window against the local back end: a
// take-profit/stop-loss on the gold position held on its main code, opened from the position or
// typed (the form then takes the month the main code stands for), and a rebound buy on the HSCEI
// main code; each confirmed, kept by the back end, and fired by a trade across its trigger into a
// futures order that fills.
#include "data/session/UserModel.h"
#include "proto/cond_order.pb.h"
#include "proto/futures_trade.pb.h"
#include "tests/trade/CondFormBackendFixture.h"
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/condorder/QVStockCondOrderWC.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/model/condlist/CondListTexts.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "trade/model/confirm/QVCondConfirmSheet.h"
#include "trade/model/confirm/QVDealConfirmSheet.h"

#include <QJsonDocument>
#include <QJsonObject>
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

    // Opens the form as the positions list does, on the security as held.
    QVStockCondOrderVC* openOnHeld(const QVStockItem& held, int orderType)
    {
        QVStockCondOrderVC* form =
            openForm(held, {{fcfText("tradeType"), 3}, {fcfText("palceOrderType"), 0}, {fcfText("orderType"), orderType}}, 0);
        EXPECT_TRUE(waitFor([&] { return !form->form().lastPrice.isEmpty(); })) << "the quote";
        return form;
    }

    // Opens the form without a security, types a main code into the code field and picks it from
    // the search rows; waits for the contract taken and its quote: the month a US main code
    // stands for, a Hong Kong main code itself (a contract of its own).
    QVStockCondOrderVC* openByTyping(const char* mainCode, int orderType, bool month = true)
    {
        QVStockCondOrderVC* form = openForm(
            std::nullopt, {{fcfText("tradeType"), 3}, {fcfText("palceOrderType"), 0}, {fcfText("orderType"), orderType}}, 0);
        const QString main = fcfText(mainCode);
        form->codeField()->setStringValue(main);
        form->accordInputContentSearchCodeList(form->codeField(), false);
        int row = -1;
        EXPECT_TRUE(waitFor([&] {
            const auto& rows = form->searchRows();
            for (int i = 0; i < rows.size(); ++i)
                if (rows.at(i)->securityCode() == main)
                    row = i;
            return row >= 0;
        })) << "the search row of " << mainCode;
        if (row < 0)
            return form;
        form->chooseSearchRow(row);
        EXPECT_TRUE(waitFor([&] {
            const QString code = form->form().stockItem.securityCode();
            return !code.isEmpty() && (code != main) == month && !form->form().lastPrice.isEmpty();
        })) << "the contract and its quote";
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

    // The take-profit/stop-loss of 1 % either side of the gold position's cost (2020): the
    // triggers read 2040.2 and 1999.8 in the contract's decimals; a rise through the take-profit
    // sells the position held on the main code.
    void placeTakeProfitStopLoss(QVStockCondOrderVC* form, const QString& contract)
    {
        ASSERT_TRUE(waitFor([&] { return !form->costPrice().isEmpty(); })) << "the holdings answer";
        EXPECT_EQ(form->costField()->stringValue(), fcfText("2020.0")) << "the cost in the contract's decimals";
        EXPECT_EQ(form->form().currentAmount.toLongLong(), 1);
        EXPECT_FALSE(form->form().isBuy);
        form->chooseTrigger(CondOrderLayout::Menu::ProCond, 1);
        form->proPriField()->setStringValue(fcfText("1"));
        form->chooseTrigger(CondOrderLayout::Menu::LossCond, 1);
        form->lossPriField()->setStringValue(fcfText("1"));
        form->entrNumField()->setStringValue(fcfText("1"));
        QString confirmText;
        ASSERT_TRUE(pressAndConfirm(form, &confirmText))
            << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
        EXPECT_TRUE(confirmText.contains(fcfText("2040.2"))) << confirmText.toStdString();
        EXPECT_TRUE(confirmText.contains(fcfText("1999.8"))) << confirmText.toStdString();
        const QList<CondOrder> orders = listed("F");
        ASSERT_EQ(orders.size(), 1);
        EXPECT_EQ(orders.first().condtype(), "3");
        EXPECT_EQ(QString::fromStdString(orders.first().securitycode()), contract);
        EXPECT_EQ(orders.first().buyorsell(), 2);
        // The list reads the legs in the contract's decimals.
        qv::condlist::TextContext list;
        list.tradeType = 3;
        const QString listedText = qv::condlist::conditionText(orders.first(), list);
        EXPECT_TRUE(listedText.contains(fcfText("2040.2")) && listedText.contains(fcfText("1999.8")))
            << listedText.toStdString();
        ASSERT_NO_FATAL_FAILURE(tradeAt(fcfText("GCmain"), contract, "2041"));
        ASSERT_TRUE(waitFor([&] {
            const QList<CondOrder> now = listed("F");
            return !now.isEmpty() && now.first().status() == 2;
        }, 20000)) << "the condition order fires";
        // The trigger time is the contract's New York clock, and it says so (the order below it
        // reads Hong Kong's).
        const QString fired = qv::condlist::triggerTimeText(listed("F").first(), 3);
        EXPECT_TRUE(fired.endsWith(fcfText("EST")) || fired.endsWith(fcfText("EDT"))) << fired.toStdString();
        ASSERT_TRUE(waitFor([&] { return heldLots(fcfText("GCmain")) == 0 && heldLots(contract) == 0; }, 20000))
            << "the sell fills against the position held on the main code";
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

// The take-profit/stop-loss of 1 % either side of the gold position's cost (2020): the triggers
// read 2040.2 and 1999.8 in the contract's decimals; a rise through the take-profit sells it.
TEST_F(FuturesCondFormLive, ATakeProfitStopLossFromThePositionsListFiresAndClosesIt)
{
    QVStockCondOrderVC* form = openOnHeld(fcfContract("GCmain", "21012", 2), 2);
    ASSERT_EQ(form->form().stockItem.securityCode(), fcfText("GCmain"));
    ASSERT_NO_FATAL_FAILURE(placeTakeProfitStopLoss(form, fcfText("GCmain")));
}

TEST_F(FuturesCondFormLive, ATakeProfitStopLossOnATypedMainCodeTakesItsMonthAndTheMainCodesPosition)
{
    QVStockCondOrderVC* form = openByTyping("GCmain", 2);
    const QString contract = form->form().stockItem.securityCode();
    ASSERT_TRUE(contract.startsWith(u"GC") && contract != u"GCmain") << contract.toStdString();
    ASSERT_NO_FATAL_FAILURE(placeTakeProfitStopLoss(form, contract));
}

TEST_F(FuturesCondFormLive, AReboundBuyOnAHongKongMainCodeFiresIntoABuy)
{
    QVStockCondOrderVC* form = openByTyping("HHImain", 4, false);
    const QString contract = form->form().stockItem.securityCode();
    ASSERT_EQ(contract, fcfText("HHImain"));
    EXPECT_TRUE(form->form().isBuy);
    // A rebound of 0.3 % from the low since the order stands.
    form->chooseTrigger(CondOrderLayout::Menu::PriCond, 0);
    form->proPriField()->setStringValue(fcfText("0.3"));
    form->entrNumField()->setStringValue(fcfText("1"));
    ASSERT_TRUE(pressAndConfirm(form)) << alerts.join(u'\n').toStdString() << windows.join(u'\n').toStdString();
    QList<CondOrder> orders = listed("F");
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.first().condtype(), "11");
    qv::condlist::TextContext list;
    list.tradeType = 3;
    EXPECT_TRUE(qv::condlist::conditionText(orders.first(), list).contains(fcfText("0.3")))
        << qv::condlist::conditionText(orders.first(), list).toStdString();
    const qint64 before = heldLots(contract);

    // Down to 6150, then 0.3 % back up (6168.45): the rebound fires a buy that fills.
    tradeAt(fcfText("HHImain"), contract, "6150");
    tradeAt(fcfText("HHImain"), contract, "6170");
    ASSERT_TRUE(waitFor([&] { return listed("F").first().status() == 2; }, 20000))
        << "the rebound fires: status " << listed("F").first().status() << " low " << listed("F").first().low()
        << " high " << listed("F").first().high() << " " << listed("F").first().cond1value() << "/"
        << listed("F").first().cond1pricechange() << " flag " << listed("F").first().entrustflag();
    EXPECT_TRUE(qv::condlist::triggerTimeText(listed("F").first(), 3).endsWith(fcfText("HKT")))
        << qv::condlist::triggerTimeText(listed("F").first(), 3).toStdString();
    // The buy goes at the ask ("卖一价"); the market trading there fills it.
    const QJsonObject placed = newestOrder();
    EXPECT_EQ(placed.value(u"side").toString(), fcfText("1"));
    EXPECT_EQ(placed.value(u"quantity").toInt(), 1);
    ASSERT_NO_FATAL_FAILURE(tradeAt(fcfText("HHImain"), contract, "6165"));
    ASSERT_TRUE(waitFor([&] { return heldLots(contract) == before + 1; }, 20000))
        << "the buy fills: " << QJsonDocument(placed).toJson().toStdString();
}
