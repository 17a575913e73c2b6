// The single-stock page made at login behind another module, as the main window makes it: handed
// its first security while it waits unseen, it holds no quote pushes of that security; on screen
// it takes them, and away again it gives them up.
#include "core/config/QVClientConfig.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/quote/StockDetailServices.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketManager.h"
#include "quote/QVFundInflowVC.h"
#include "quote/QVStockDetailVC.h"
#include "tests/quote/StockPageServicesGround.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StockPageSight : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        QVSocketSubscribeManager::resetForTesting();
        // Subscriptions are taken only on a ready push connection; nothing leaves.
        QVSocketManager::shareSocketManager().setInited(QVSocketManager::HqPush, true);
        QVSocketSubscribeManager::sharedInstance().setSender([](bool, qint64, const QString&, const QString&, const QString&) {});
        qvtest::resetStockPageServices();
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kFiveSellBuyKey);
    }
    void TearDown() override
    {
        qv::StockDetailServices::resetForTesting();
        QVSocketSubscribeManager::sharedInstance().setSender({});
        QVSocketManager::shareSocketManager().setInited(QVSocketManager::HqPush, false);
        QVSocketSubscribeManager::resetForTesting();
    }

    // The quote-push topics that hold the security, with the classes of the page's objects that
    // hold them, as one text ("11:QVStockBaseInfo 16:..."; empty when none).
    static std::string pushesOf(const QString& code, const QObject& page)
    {
        QHash<QString, QString> classes;
        for (const QObject* o : page.findChildren<const QObject*>())
            classes.insert(QVSocketSubscribeManager::handlerKey(o), QString::fromLatin1(o->metaObject()->className()));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QVSocketSubscribeManager& m = QVSocketSubscribeManager::sharedInstance();
        QStringList held;
        QStringList topics = m.rememberedTopics(0);
        topics.sort();
        for (const QString& topic : std::as_const(topics))
            if (const QStringList handlers = m.stockHandlers(0, topic, code); !handlers.isEmpty())
            {
                QStringList names;
                for (const QString& h : handlers)
                    names << classes.value(h, h);
                held << topic + u':' + names.join(u',');
            }
        return held.join(u' ').toStdString();
    }
};

} // namespace

TEST_F(StockPageSight, APageMadeUnseenHoldsNoPushesOfItsFirstSecurity)
{
    const QString code = QStringLiteral("00700.HK");
    QWidget top;
    top.resize(1700, 1000);
    auto* away = new QWidget(&top);
    away->setGeometry(0, 0, 1600, 900);
    away->hide();
    auto* page = new QVStockDetailVC(QVStockItem::itemWithCode(code, QString(), QStringLiteral("10000")), away);
    page->setGeometry(0, 0, 1600, 900);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    // The main window's first refresh reaches the page although another module is in front.
    page->refreshDataWithStock(nullptr);
    EXPECT_EQ(pushesOf(code, *page), "") << "unseen, the page takes no pushes";

    away->show();
    ASSERT_NE(pushesOf(code, *page), "") << "on screen it takes them";

    away->hide();
    EXPECT_EQ(pushesOf(code, *page), "") << "away again it gives them up";
}
