// The quote module's view model: the order-book depth per market and quote level, the restored
// user-behaviour record, the permission notice and the blocks it fires.
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "quote/model/QVQuoteViewModel.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace quotevmtest {

// Drives one QVQuoteViewModel through the fixture and records what comes out of it: the reload,
// depth and style blocks append to lists, and the delegate counts its callbacks. A test brings the
// model into a starting state with the setters, takes one step (a load, a style switch, a posted
// notification) and reads the records straight afterwards. The Hong Kong level lives in the shared
// UserModel, so it has to be set before the step that depends on it. Depths are coded as the case
// names show: 0 is five levels, 1 is ten and 2 is one.
QVStockItem quoteVmSecurity(const char* code, const char* dataType, qint64 market, qint64 stockType = 3)
{
    QVStockItem s(QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(dataType));
    s.setMarketType(market);
    s.setStockType(stockType);
    return s;
}


// The broker type returned here ends up under "broker" in the behaviour record. The counters add
// up over a whole test, so a loop that checks one step zeroes them first.
struct QuoteVmOwner : QVQuoteViewModelDelegate {
    int refreshes = 0, manual = 0;
    qint64 broker = 1;
    void quoteVMDidRefreshQuoteData(QVQuoteViewModel*) override { ++refreshes; }
    void quoteVMDidBMPManualRefresh(QVQuoteViewModel*) override { ++manual; }
    qint64 quoteVMGetBrokerShowType(QVQuoteViewModel*) override { return broker; }
};

class QuoteViewModel : public ::testing::Test {
protected:
    // The data type decides whether a load counts as changed: kTencent and kHsbc share 10000,
    // while kHsiFutures has 10010 in the same market and follows a depth rule of its own.
    static inline const QVStockItem kTencent = quoteVmSecurity("00700.HK", "10000", 0);
    static inline const QVStockItem kHsbc = quoteVmSecurity("00005.HK", "10000", 0);
    static inline const QVStockItem kApple = quoteVmSecurity("AAPL", "20000", 2);
    static inline const QVStockItem kMoutai = quoteVmSecurity("600519.SH", "30000", 1);
    static inline const QVStockItem kHsiFutures = quoteVmSecurity("HSIZ4.HK", "10010", 0, 1200);
    // Built just like kTencent; what sets it apart is its code, which SetUp puts on the pre-IPO
    // list.
    static inline const QVStockItem kGrey = quoteVmSecurity("02513.HK", "10000", 0);
    static inline const QVStockItem kSingapore = quoteVmSecurity("D05.SG", "40000", 3);
    void SetUp() override
    {
        // The level outlives a test and some tests end at another one, so each test starts again
        // from LV2.
        setLevel("LV2");
        QVClientConfig::shareClientConfig().setPreIpoList({QStringLiteral("02513.HK")});
        vm = QVQuoteViewModel::viewModelWithStock(std::nullopt, 0);
        vm->setDelegate(&owner);
        vm->setReloadStockBlock([this](const QVStockItem& s, bool changed) { reloads << qMakePair(s.securityCode(), changed); });
        vm->setBuySellLevTypeChangedBlock([this](qint64 d) { depths << d; });
        vm->setQuoteTypeChangedBlock([this](qint64 s) { styles << s; });
    }
    static void setLevel(const char* level)
    {
        UserModel::currentUser().marketPermission().hkPermission = QString::fromLatin1(level);
    }
    static void postPermissionSwitch(int mask)
    {
        // The mask travels under the key "object". The tests read the records as soon as this
        // returns, so they rely on delivery within the call.
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification,
                                                               nullptr, {{QStringLiteral("object"), mask}});
    }

    // Declared before vm and therefore destroyed after it, so the view model's delegate is still
    // alive while the view model goes away.
    QuoteVmOwner owner;
    std::unique_ptr<QVQuoteViewModel> vm;
    QList<QPair<QString, bool>> reloads;
    QList<qint64> depths, styles;
};

} // namespace quotevmtest

using quotevmtest::QuoteViewModel;

TEST_F(QuoteViewModel, DepthFollowsTheMarketAndTheQuoteLevel)
{
    struct Case {
        const char* name;
        const char* level;
        // With no security shown, the next one counts as changed whatever its data type.
        std::optional<QVStockItem> shown;
        qint64 depth;
        QVStockItem next;
        qint64 expected;
        bool changed;
    };
    // The expected depth comes from the next security and the level. Moving from kTencent at 0 to
    // kApple gives 2; kTencent at LV1 also gives 2, but kGrey at LV1 stays at 1 because of the
    // pre-IPO list.
    const Case cases[] = {
        {"Hong Kong to US resets to one level", "LV2", kTencent, 0, kApple, 2, true},
        {"same data type keeps the depth", "LV2", kTencent, 1, kHsbc, 1, false},
        {"Hong Kong futures at one level become five", "LV2", std::nullopt, 2, kHsiFutures, 0, true},
        {"Hong Kong futures at ten levels keep them", "LV2", std::nullopt, 1, kHsiFutures, 1, true},
        {"LV1 users see one level", "LV1", std::nullopt, 0, kTencent, 2, true},
        {"LV1 grey-market stocks keep their depth", "LV1", std::nullopt, 1, kGrey, 1, true},
        {"LV2 Hong Kong stocks keep their depth", "LV2", kApple, 1, kTencent, 1, true},
        {"A-share stocks show five levels", "LV2", std::nullopt, 2, kMoutai, 0, true},
        {"Singapore shows one level", "LV2", std::nullopt, 0, kSingapore, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevel(c.level);
        vm->setStockItem(c.shown);
        // Sets the depth without firing the depth block, and comes after the security so that the
        // case starts at exactly this depth.
        vm->setLevType(c.depth);
        reloads.clear();
        owner.refreshes = 0;
        vm->loadWithStock(c.next);
        EXPECT_EQ(vm->buySellLevType(), c.expected);
        // An assertion that ends the test, because reloads[0] below needs an element.
        ASSERT_EQ(reloads.size(), 1);
        EXPECT_EQ(reloads[0], qMakePair(c.next.securityCode(), c.changed));
        EXPECT_EQ(owner.refreshes, 1);
        EXPECT_EQ(vm->stockItem()->securityCode(), c.next.securityCode());
    }
    // The same security again leaves the depth alone even where a reset would change it.
    setLevel("LV1");
    // For a newly loaded kTencent, LV1 turned depth 0 into 2 in the table above; here the security
    // is already shown, so 0 has to survive.
    vm->setStockItem(kTencent);
    vm->setLevType(0);
    depths.clear();
    vm->loadWithStock(kTencent);
    EXPECT_EQ(vm->buySellLevType(), 0);
    EXPECT_TRUE(depths.isEmpty());
    EXPECT_FALSE(reloads.last().second);
    EXPECT_TRUE(vm->isHKLv1());
    // The level is still LV1, so the false answer comes from the security being a future.
    vm->setStockItem(kHsiFutures);
    EXPECT_FALSE(vm->isHKLv1());
}

TEST_F(QuoteViewModel, RestoredRecordGivesDepthAndBrokerType)
{
    const QVariantMap kept{{"level", 1}, {"broker", 1}};
    struct Case {
        const char* name;
        QVariant record;
        QVStockItem shown;
        qint64 depth, broker;
    };
    // The same record with level 1 reads as depth 1 for Hong Kong and Singapore but as 0 for
    // A-shares and the US, while the broker type is 1 in all four markets. Text "1" converts to 1,
    // a missing key reads as 0, and a value that is no dictionary gives 0 for both.
    const Case cases[] = {
        {"Hong Kong", kept, kTencent, 1, 1},
        {"Singapore", kept, kSingapore, 1, 1},
        {"A-share", kept, kMoutai, 0, 1},
        {"US", kept, kApple, 0, 1},
        {"level as text", QJsonObject{{"level", "1"}}, kTencent, 1, 0},
        {"no dictionary", QVariant(QStringLiteral("level=1")), kTencent, 0, 0},
        {"a list", QVariantList{1, 1}, kTencent, 0, 0},
        {"empty", QVariantMap(), kTencent, 0, 0},
        {"nothing", QVariant(), kTencent, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vm->setStockItem(c.shown);
        // Each call has to drop the record before it: the "level as text" case expects broker 0
        // right after cases that restored broker 1.
        vm->setupQuoteUserBehavior(c.record);
        EXPECT_EQ(vm->getFiveLevTypeOrBrokerTypeFromCache(true), c.depth);
        EXPECT_EQ(vm->getFiveLevTypeOrBrokerTypeFromCache(false), c.broker);
    }
}

TEST_F(QuoteViewModel, UserBehaviourRecordReplacesTheRestoredOne)
{
    vm->setupQuoteUserBehavior(QVariantMap{{"level", 1}, {"extra", "x"}});
    vm->setStockItem(kTencent);
    vm->setLevType(1);
    // Switching to a new style resets the depth by the market's rule. An LV2 Hong Kong stock keeps
    // ten levels, so the record below still holds level 1.
    vm->switchPanelType(3);
    const QJsonObject record = vm->updateAndGetQuoteUserBehavior();
    EXPECT_EQ(record, (QJsonObject{{"level", 1}, {"broker", 1}, {"code", "00700.HK"}, {"selectStyle", 3}, {"moduleId", 2}}));
    EXPECT_EQ(vm->behaviorDict().toMap(), record.toVariantMap()) << "the restored key is gone";
    vm->setStockItem(std::nullopt);
    // Without a delegate there is nobody to ask for the broker type, so it falls back to 0. Both
    // keys stay in the record, since value() of an absent key would be Undefined and equal neither
    // expectation.
    vm->setDelegate(nullptr);
    EXPECT_EQ(vm->updateAndGetQuoteUserBehavior().value("code"), QJsonValue(""));
    EXPECT_EQ(vm->updateAndGetQuoteUserBehavior().value("broker"), QJsonValue(0));
}

TEST_F(QuoteViewModel, StylesAndDepthsFireTheirBlocksOnlyOnChange)
{
    vm->setStockItem(kApple);
    // The view model was created with style 0, so this is no change.
    vm->switchPanelType(0);
    EXPECT_TRUE(styles.isEmpty());
    EXPECT_TRUE(depths.isEmpty()) << "the same style resets nothing";
    vm->switchPanelType(2);
    EXPECT_EQ(styles, QList<qint64>({2}));
    EXPECT_EQ(depths, QList<qint64>({2})) << "a new style resets the depth";
    // The depth is already 2, so this setter stays silent; setLevType then does change the value
    // but fires no block. The count of 1 covers both.
    vm->setBuySellLevType(2);
    vm->setLevType(0);
    EXPECT_EQ(depths.size(), 1);
    EXPECT_EQ(vm->panelType(), 2);
    vm->BMPManualRefreshData();
    EXPECT_EQ(owner.manual, 1);
}

TEST_F(QuoteViewModel, HongKongLevelChangeReloadsTheShownSecurity)
{
    postPermissionSwitch(1);
    EXPECT_TRUE(reloads.isEmpty()) << "no security shown";
    vm->setStockItem(kTencent);
    vm->setLevType(1);
    struct Case {
        const char* level;
        int mask;
        bool reloads;
    };
    // Bit 0 of the mask decides: 1 and 3 reload, 2 and 256 do not. The level counts too, as BMP
    // with mask 1 reloads nothing.
    const Case cases[] = {{"LV2", 1, true}, {"LV1", 3, true}, {"LV2", 2, false}, {"LV2", 256, false}, {"BMP", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.mask);
        // Set before the post, because the handler's outcome depends on the level in force when
        // the notification arrives.
        setLevel(c.level);
        reloads.clear();
        owner.refreshes = 0;
        postPermissionSwitch(c.mask);
        EXPECT_EQ(reloads.size(), c.reloads ? 1 : 0);
        EXPECT_EQ(owner.refreshes, c.reloads ? 1 : 0);
        if (c.reloads) {
            EXPECT_FALSE(reloads[0].second);
        }
        // Holds at LV1 as well, where loading kTencent as a new security would give 2.
        EXPECT_EQ(vm->buySellLevType(), 1) << "the depth is not reset";
    }
    // LV2 with mask 1 reloaded in the first case, so the silence that follows is due to the
    // removed observer.
    vm->removeObserver();
    setLevel("LV2");
    postPermissionSwitch(1);
    EXPECT_TRUE(reloads.isEmpty());
}
