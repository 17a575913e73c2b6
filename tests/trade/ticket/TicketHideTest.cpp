// What the order ticket leaves behind when it goes out of view: nothing it opened stays on screen
// (the disclosure sheet is closed and released, the confirmation window is closed as cancelled)
// and the buy-or-sell button loses its highlight.
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "trade/gates/QVTicketGates.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/login/QVRiskDisclosureWC.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TicketHide : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
    }
    void TearDown() override { QVTicketServices::resetForTesting(); }
};

QList<QVDealDeteWindow*> shownConfirmations()
{
    QList<QVDealDeteWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QVDealDeteWindow*>(w); window && window->isVisible())
            out << window;
    return out;
}

} // namespace

TEST_F(TicketHide, HidingTheTicketClosesItsDisclosureSheetAndClearsTheHighlight)
{
    std::unique_ptr<QVBuyAndSellTradeVC> ticket(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    ticket->placeOrderStyleSelectType(0); // the one-button style highlights its button
    ticket->resize(400, 500);
    ticket->show();
    QVRiskDisclosureGate* disclosures = ticket->gates()->disclosures();
    disclosures->showFor(QVRiskDisclosureRouter::HkMarket);
    ASSERT_TRUE(disclosures->sheetVisible());
    ticket->buyOrSellBtn()->setProperty("focusBorder", QColor(Qt::red));
    ticket->hide();
    EXPECT_FALSE(disclosures->sheetVisible());
    EXPECT_FALSE(disclosures->sheetMade()) << "the sheet is released, not only hidden";
    EXPECT_EQ(ticket->buyOrSellBtn()->property("focusBorder").value<QColor>(), QColor(Qt::transparent));
    // Shown and hidden again without a sheet: nothing to close.
    ticket->show();
    ticket->hide();
    EXPECT_FALSE(disclosures->sheetMade());
}

// The confirmation window opened for a form is closed as cancelled for that form only.
TEST_F(TicketHide, TheConfirmationOfAFormClosesAsCancelled)
{
    QWidget host;
    host.resize(600, 400);
    auto* form = new QWidget(&host);
    auto* other = new QWidget(&host);
    host.show();
    QVTicketConfirmRequest request;
    request.titleName = QStringLiteral("委托买入确认");
    request.stockItem = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("Tencent"),
                                                  QStringLiteral("10000"));
    QList<bool> answers;
    const QVTicketServices& services = QVTicketServices::current();
    ASSERT_TRUE(services.confirmOrder && services.closeConfirmation);
    services.confirmOrder(form, request, [&](bool confirmed) { answers << confirmed; });
    ASSERT_EQ(shownConfirmations().size(), 1);
    services.closeConfirmation(other);
    EXPECT_EQ(shownConfirmations().size(), 1);
    EXPECT_TRUE(answers.isEmpty());
    services.closeConfirmation(form);
    EXPECT_TRUE(shownConfirmations().isEmpty());
    EXPECT_EQ(answers, QList<bool>{false});
    services.closeConfirmation(form); // nothing left: no second answer
    EXPECT_EQ(answers, QList<bool>{false});
}
