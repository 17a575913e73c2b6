// Superimposed securities across logins of the whole program: on the stock page's chart module,
// logged in through the program's own login window against the local back end, HSI.HK and AAPL
// are picked for 00700.HK's day chart from its context menu; their bars come from the back end and
// are drawn; after a logout and a new login of the same member the day chart shows both again, in
// percent scale, and the right click on the chart still opens the menu.
#include "app/QVMainWindowCtr.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "app/shell/QVShellController.h"
#include "app/shell/QVSocketInitHandler.h"
#include "chart/kline/QVKlineChart.h"
#include "chart/model/ChartDataDriver.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/overlays/QVStockSuperImposeWC.h"
#include "data/security/QVStockModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/base/QVNotificationCenter.h"
#include "tests/app/ProgramLoginFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace chartsuperimposelogintest {

class ChartSuperimposeLogin : public applogintest::ProgramLoginFixture {
protected:
    // Logs in through the login window; true once the member's data and the quote connection are up.
    bool login(const QString& account, const QString& password)
    {
        return submitLogin(account, password)
            && QTest::qWaitFor([&] { return memberSessionReady() && QVSocketManager::shareSocketManager().hqInited(); },
                               qvtest::deadlineMs(30000));
    }
    // The stock page's chart module on 00700.HK's day chart, with its bars drawn.
    KlineTimeChartSwitchView* dayChartOfTencent()
    {
        QVMainWindowCtr* w = delegate->mainWindow();
        w->swithToModule(qv::kModuleStock, QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                                     QStringLiteral("10000")));
        KlineTimeChartSwitchView* m = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    for (auto* c : w->findChildren<KlineTimeChartSwitchView*>())
                        if (c->isVisible() && c->stockItem().securityCode() == u"00700.HK")
                            m = c;
                    return m != nullptr;
                },
                qvtest::deadlineMs(30000)))
            return nullptr;
        m->setChartViewType(2);
        if (!QTest::qWaitFor(
                [&] {
                    QVKlineChart* k = m->currentKlineView();
                    return k && k->kLineEntity() && k->kLineEntity()->records.size() > 10;
                },
                qvtest::deadlineMs(30000)))
            return nullptr;
        return m;
    }
    // Every superimposed security of the day chart has bars from the back end.
    static bool superimposedLoaded(KlineTimeChartSwitchView& m, const QStringList& codes)
    {
        QVKlineChart* k = m.currentKlineView();
        if (!k || k->arrSuperimpose().size() != codes.size())
            return false;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const auto& obj = k->arrSuperimpose()[i];
            if (!obj->chartEntity || obj->chartEntity->stockModel->securityCode() != codes[i]
                || obj->chartEntity->records.size() < 10)
                return false;
        }
        return true;
    }

};

std::shared_ptr<QVStockModel> pick(const char* code, const char* name, const char* dataType)
{
    auto e = std::make_shared<QVStockModel>();
    e->initWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(dataType));
    e->setSearchType(-1);
    return e;
}

} // namespace chartsuperimposelogintest

using chartsuperimposelogintest::ChartSuperimposeLogin;

TEST_F(ChartSuperimposeLogin, PickedSecuritiesAreBackAfterLogoutAndLogin)
{
    const QStringList codes = {QStringLiteral("HSI.HK"), QStringLiteral("AAPL")};
    ASSERT_TRUE(login(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345")));
    KlineTimeChartSwitchView* m = dayChartOfTencent();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->supportMenu()) << "the stock page allows the menu";
    // Right click on the chart: the menu; "指定品种叠加" opens the picker.
    QTest::mouseClick(m->currentKlineView()->viewport(), Qt::RightButton, {}, QPoint(300, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->rightMenu()->isVisible(); }, qvtest::deadlineMs(5000)));
    m->rightMenu()->close();
    m->rightMenuClick(KlineTimeChartSwitchView::kTagKxdj + 0);
    QVStockSuperImposeWC* wc = m->existingSuperimposeWc();
    ASSERT_TRUE(wc && wc->isVisible());
    wc->stockItemChangedWithSearchItem(chartsuperimposelogintest::pick("HSI.HK", "恒生指数", "10001"));
    wc->stockItemChangedWithSearchItem(chartsuperimposelogintest::pick("AAPL", "苹果", "20000"));
    EXPECT_EQ(wc->lblCount()->text(), u"2/3");
    EXPECT_EQ(m->kLinescaleTagsType(), 2) << "the first superimposed security switched to percent";
    EXPECT_TRUE(QTest::qWaitFor([&] { return superimposedLoaded(*m, codes); }, qvtest::deadlineMs(30000))) << "their bars came";
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
    wc->close();

    delegate->exitLoginState();
    ASSERT_FALSE(QVUserDataDBManager::userDBManager().hasLoad());
    ASSERT_TRUE(login(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345")));
    m = dayChartOfTencent();
    ASSERT_TRUE(m);
    EXPECT_TRUE(QTest::qWaitFor([&] { return superimposedLoaded(*m, codes); }, qvtest::deadlineMs(30000)))
        << "both are back with their bars";
    EXPECT_EQ(m->kLinescaleTagsType(), 2);
    std::optional<QVariantList> stored;
    ASSERT_TRUE(QVUserDataDBManager::userDBManager().selecSuperImpose(QStringLiteral("00700.HK"), nullptr, nullptr,
                                                                      &stored, nullptr, nullptr, 2));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 2);
    // The time-sharing chart has its own (empty) list.
    m->setChartViewType(0);
    EXPECT_TRUE(m->driver().currentSuperimpose().isEmpty());
}

// A day chart that opens while the login's notices are still coming (a slow machine): the quote
// connection's init, the market-open notices of the quote and quote-push inits and of the
// grey-market answer each reload the stock page's chart in full while its first page is on its
// way, and every whole page that comes back asks for the corporate events of its dates. Those
// requests stay within their budget.
TEST_F(ChartSuperimposeLogin, ADayChartOpenDuringTheLoginsNoticesStaysWithinItsEventsBudget)
{
    ASSERT_TRUE(login(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345")));
    QVMainWindowCtr* w = delegate->mainWindow();
    w->swithToModule(qv::kModuleStock, QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"),
                                                                 QStringLiteral("10000")));
    KlineTimeChartSwitchView* m = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto* c : w->findChildren<KlineTimeChartSwitchView*>())
                if (c->isVisible() && c->stockItem().securityCode() == u"00700.HK")
                    m = c;
            return m != nullptr;
        },
        qvtest::deadlineMs(30000)));
    m->setChartViewType(2);
    QVNotificationCenter::defaultCenter().postNotification(QVSocketInitHandler::kHqInitSuccess);
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification)); // the quote connection's init
    sockets.postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification)); // the quote push's init
    sockets.postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification), QVariant::fromValue(uint(1))); // grey market
    const auto events = [&] { return qvtest::requestsSinceStart(backend, 153, QStringLiteral("00700.HK")); };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QVKlineChart* k = m->currentKlineView();
            return events() >= 1 && k && k->kLineEntity() && k->kLineEntity()->records.size() > 10;
        },
        qvtest::deadlineMs(30000)));
    QTest::qWait(1000); // the answers still on their way and the events they ask for
    // Other requests of the page's reloads are not this test's: the notices come here all at once.
    const QStringList faults = qvtest::requestBudgetFaults(backend).filter(QRegularExpression(QStringLiteral("^request 153 ")));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
