// The condition-order window in the real terminal: from the trade tab's ticket, after the unlock,
// "条件单入口" opens the window on the ticket's security; a price condition typed there is
// confirmed and accepted by the back end, and the window closes. A trade across the trigger then
// fires it, and the order panel's condition-order tab lists it fired with the order it placed.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/UniverseNames.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class CondOrderRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure()) {
            const QList<QByteArray> lines = d.backend().log().split('\n');
            for (qsizetype i = std::max<qsizetype>(0, lines.size() - 30); i < lines.size(); ++i)
                std::fprintf(stderr, "backend: %s\n", lines.at(i).constData());
        }
        RoadTest::TearDown();
    }
};

} // namespace

TEST_F(CondOrderRoad, TheTicketsEntranceOpensTheWindowAndItsOrderIsAccepted)
{
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtAccount")), "account field", 120000), QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);

    // The trade tab, unlocked with the trade password and the one-time code.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")), "unlock button")));
    ASSERT_TRUE(unlockWithPassword());
    ASSERT_TRUE(d.waitGone(text(QStringLiteral("解锁交易")), 60000)) << "trading stays locked";
    closeExpiryReminder();

    // The ticket on 00700, then its condition-order entrance: rise to 480, 100 shares.
    const Widget codeField = need(placeholder(QStringLiteral("代码/名称")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "code field");
    ASSERT_TRUE(d.fill(codeField, QStringLiteral("00700")));
    need(inWindowCls(QStringLiteral("QVPopWindow")), "code suggestions");
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(cls(QStringLiteral("QLabel")) && text(qvtest::universeName(QStringLiteral("00700.HK"))) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
         "ticket security name");
    ASSERT_TRUE(placePriceCondition(QStringLiteral("00700.HK"), QStringLiteral("480"), QStringLiteral("100"), QStringLiteral("c")));
    QStringList faults;
    for (const QString& f : qvtest::requestBudgetFaults(d.backend()))
        if (f.startsWith(u"request 113 ") || f.startsWith(u"request 10138 ") || f.startsWith(u"request 19 ")
            || f.contains(u"no handler") || f.contains(u"could not be read"))
            faults << f;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    // A trade across the trigger fires the order; the order panel's "条件单" tab lists it fired,
    // with the order it placed below.
    const QString lastOrder = newestOrder().value(u"orderId").toString();
    ASSERT_TRUE(d.backend().control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                                      {QStringLiteral("price"), 480}})
                    .value(u"ok").toBool());
    ASSERT_TRUE(d.waitUntil([&] { return orderCount() > 0 && newestOrder().value(u"orderId").toString() != lastOrder; }, 60000))
        << "the condition did not fire";
    EXPECT_TRUE(condListShowsFired(QStringLiteral("00700.HK"), QStringLiteral("c5-list")));
    // The closed window leaves the keyboard nowhere on this display (no window manager hands it
    // back): the user clicks the main window's title before the Quit shortcut.
    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
