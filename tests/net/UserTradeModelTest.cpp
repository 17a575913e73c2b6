// The order row model (codes, key-value filling) and chained tasks.
#include "net/trade/QVEventTask.h"
#include "tests/support/BuildPaths.h"
#include "net/trade/UserTradeModel.h"

#include <gtest/gtest.h>

// Market suffixes are dropped whatever their case, while a code without one and the empty code
// come back unchanged. The shortening affects codeShowed alone: stockCode keeps the full text,
// "00700.HK" beside "00700".
TEST(UserTradeModel, CodeShowedDropsTheMarketSuffix)
{
    const struct {
        const char* code;
        const char* shown;
    } cases[] = {{"00700.HK", "00700"}, {"00700.hk", "00700"}, {"000001.SH", "000001"},
                 {"000001.SZ", "000001"}, {"AAPL", "AAPL"}, {"", ""}};
    for (const auto& c : cases) {
        const auto m = UserTradeModel::itemWithCode(QString::fromLatin1(c.code), QStringLiteral("n"));
        EXPECT_EQ(m->codeShowed(), QString::fromLatin1(c.shown)) << c.code;
        EXPECT_EQ(m->stockCode(), QString::fromLatin1(c.code));
        EXPECT_EQ(m->stockName(), QStringLiteral("n"));
    }
    // Filling the code by key on an empty model must give the same shown code as creating the
    // model with itemWithCode.
    UserTradeModel m;
    m.setValue(QStringLiteral("stockCode"), QStringLiteral("09988.HK"));
    EXPECT_EQ(m.codeShowed(), QStringLiteral("09988"));
}

// Fills one model from a mixed record. Values are converted to the field's type, so the time sent
// as text becomes the number 1700000000000, which needs 64 bits, and the nested map becomes a fare
// object.
TEST(UserTradeModel, RecordsFillKnownKeysAndIgnoreTheRest)
{
    UserTradeModel m;
    m.setValuesForKeysWithDictionary({{QStringLiteral("entrustId"), QStringLiteral("E1")},
                                      {QStringLiteral("canBeCanceled"), 1},
                                      {QStringLiteral("originalEntrustTime"), QStringLiteral("1700000000000")},
                                      {QStringLiteral("hasFareVo"), true},
                                      {QStringLiteral("fareVo"), QVariantMap{{QStringLiteral("fare0"), QStringLiteral("1.5")},
                                                                             {QStringLiteral("fare8"), QStringLiteral("9")}}},
                                      {QStringLiteral("noSuchKey"), QStringLiteral("x")},
                                      {QStringLiteral("beforeAndAfterSupport"), 1}});
    EXPECT_EQ(m.entrustId(), QStringLiteral("E1"));
    EXPECT_EQ(m.canBeCanceled(), 1);
    EXPECT_EQ(m.originalEntrustTime(), 1700000000000LL);
    EXPECT_TRUE(m.hasFareVo());
    EXPECT_EQ(m.fareVo().fare0, QStringLiteral("1.5"));
    // A fare that is absent from the nested map stays empty.
    EXPECT_TRUE(m.fareVo().fare7.isEmpty());
    // Setting an unknown key by itself reports false, and reading one gives an invalid QVariant;
    // in a whole record such a key is passed over and the other fields are still filled.
    EXPECT_FALSE(m.setValue(QStringLiteral("noSuchKey"), 1));
    EXPECT_FALSE(m.value(QStringLiteral("noSuchKey")).isValid());
    EXPECT_EQ(m.value(QStringLiteral("entrustId")).toString(), QStringLiteral("E1"));
    // Copies are independent values.
    UserTradeModel copy = m;
    copy.setEntrustId(QStringLiteral("E2"));
    EXPECT_EQ(m.entrustId(), QStringLiteral("E1"));
}

TEST(QVEventTask, ANewTaskDoesNothing)
{
    // With no step attached, execute() must simply return.
    QVEventTask t;
    t.execute();
    EXPECT_FALSE(t.taskBlock());
    EXPECT_FALSE(t.nextTask());
}

// Steps are attached first and run by execute(). The first one is stored in the task itself and
// the second in its nextTask. With proceed true the counts end as a = 1, b = 1; with false, a = 1,
// b = 0.
TEST(QVEventTask, EachAttachedStepRunsOnceAndOnlyWhenTheChainGoesOn)
{
    for (bool proceed : {true, false}) {
        auto t = std::make_shared<QVEventTask>();
        int a = 0, b = 0;
        auto second = t->next()([&](QVEventTask::Continuation c) {
            ++a;
            c(proceed);
            c(proceed); // a second call of the continuation changes nothing
        });
        EXPECT_EQ(second, t); // the first step went into the task itself
        second->next()([&](QVEventTask::Continuation) { ++b; });
        // The following task exists before anything runs, also in the round where the chain will
        // stop ahead of it.
        ASSERT_TRUE(t->nextTask());
        t->execute();
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, proceed ? 1 : 0);
    }
}

TEST(QVEventTask, AStepThatNeverContinuesEndsTheChain)
{
    auto t = std::make_shared<QVEventTask>();
    int ran = 0;
    // The step ignores its continuation; execute() still has to return after running it once.
    t->next()([&](QVEventTask::Continuation) { ++ran; });
    t->execute();
    EXPECT_EQ(ran, 1);
}

#include "core/env/CipherSettings.h"
#include "net/trade/QVTradeServices.h"
#include "core/base/QVUserDefaults.h"

// The key is held statically, so it is reset before the first check and again at the end. Loading
// must fail with no path configured and with a path to a missing file, and succeed with a real PEM
// file.
TEST(TradePublicKeySetting, LoadsTheConfiguredKeyOnly)
{
    qv::CipherSettings::resetForTesting();
    EXPECT_FALSE(qv::TradeServices::loadTradePublicKeyFromSettings());
    QVUserDefaults::standardUserDefaults().setObjectForKey(QStringLiteral("/no/such/key.pem"),
                                                           qv::TradeServices::kTradePublicKeyFileKey);
    EXPECT_FALSE(qv::TradeServices::loadTradePublicKeyFromSettings());
    QVUserDefaults::standardUserDefaults().setObjectForKey(qvtest::tlsDir() + QStringLiteral("/trade_rsa_public.pem"),
                                                           qv::TradeServices::kTradePublicKeyFileKey);
    EXPECT_TRUE(qv::TradeServices::loadTradePublicKeyFromSettings());
    EXPECT_TRUE(qv::CipherSettings::rsaPublicKeyPem().startsWith("-----BEGIN PUBLIC KEY-----"));
    qv::CipherSettings::resetForTesting();
}
