// A web page that comes by itself while a quantity is being typed in the order ticket: the US
// quote declaration the login check finds due. It goes on top and the keys stay in the ticket;
// the same page asked for by the user is the active window.
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/ui/WebTestSupport.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "ui/web/QVWebWindowCtr.h"
#include "ui/web/WebDialogRoutes.h"

#include <QApplication>
#include <QTest>

namespace {

QString noticeText(const char* text)
{
    return QString::fromUtf8(text);
}

class TicketWebNotice : public webtest::WebEngineFixture {
protected:
    void SetUp() override
    {
        webtest::WebEngineFixture::SetUp();
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("80000001"); });
        QVPreferenceManager::setPreferenceValue(true, qv::WebDialogRoutes::kLoginCheckHqStatementKey);
        for (int t = 0; t < 4; ++t)
            QVPreferenceManager::removePreferenceValueByKey(QVDealNumLockModel::listKey(t));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVClientConfig::shareClientConfig().urls().setValueForKey(base + QStringLiteral("/pages/npuStatementOfUsQuote"),
                                                                  QStringLiteral("npuStatementOfUsQuote"));
        routes.hooks().aggregationQueryHqPermission = [this] { ++permissionQueries; };
        // Due for every member of this back end.
        backend.control(QStringLiteral("/pages/us-declaration"), {{QStringLiteral("needToPopup"), true}});
    }
    void TearDown() override
    {
        QVTicketServices::resetForTesting();
        webtest::WebEngineFixture::TearDown();
    }

    qv::WebDialogRoutes routes;
    int permissionQueries = 0;
};

} // namespace

TEST_F(TicketWebNotice, TheDeclarationTheLoginFindsDueLeavesTheKeysInTheQuantity)
{
    QWidget window;
    window.resize(480, 360);
    auto* t = QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0);
    t->setParent(&window);
    t->setGeometry(0, 0, 480, 330);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    t->requestStockPrice(QVStockItem(noticeText("00700.HK"), noticeText("腾讯控股"), noticeText("10000")));
    QVStockModel quote;
    quote.setSecurityCode(noticeText("00700.HK"));
    quote.setDataType(noticeText("10000"));
    quote.setMarketType(0);
    quote.setLastPrice(noticeText("380"));
    quote.setLotSize(noticeText("100"));
    t->reqStockHqBaseInfoCallBack(&quote);
    QWidget* field = t->numberTextBox()->field();
    ASSERT_TRUE(field->isEnabled());
    field->setFocus();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == field; }));
    t->numberTextBox()->setStringValue(QString());
    QTest::keyClicks(field, QStringLiteral("22"));

    // The check at login: the server says the declaration is due.
    routes.checkUSInfoDeclaration(false);
    ASSERT_TRUE(waitFor([&] { return routes.usInfoDeclarationWc() && routes.usInfoDeclarationWc()->isVisible(); }))
        << "permission queries instead: " << permissionQueries;
    QVWebWindowCtr* page = routes.usInfoDeclarationWc();
    ASSERT_TRUE(waitFor([&] { return page->currentWebView()->url().path() == u"/pages/npuStatementOfUsQuote"; }));
    ASSERT_TRUE(waitFor([&] {
        return runJs(page->currentWebView(), QStringLiteral("document.readyState")).toString() == u"complete";
    }));
    QCoreApplication::processEvents();
    // The keys go where the keyboard is, as a user's would.
    for (const char digit : {'0', '0'}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_EQ(target, field) << "the declaration took the keyboard: "
                                 << (target ? target->metaObject()->className() : "nothing");
        QTest::keyClick(target, digit);
    }
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(t->numberTextBox()->stringValue().remove(u','), noticeText("2200"));
    EXPECT_TRUE(page->isVisible()) << "the declaration is there to be answered";
    page->close();
    ASSERT_TRUE(waitFor([&] { return !page->isVisible(); }));

    // Asked for by the user (a switch to US quotes), the page is the window worked in.
    routes.checkUSInfoDeclaration(true);
    EXPECT_TRUE(waitFor([&] { return page->isVisible() && QApplication::activeWindow() == page; }));
    page->close();
}
