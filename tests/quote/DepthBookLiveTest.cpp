// The US depth book against the local back end: the exchanges come from the configuration and
// the member's depth right, the book fills from request 10129 of every permitted exchange and
// follows the pushes of their topics without asking again; the offer banner's activation is
// recorded by the server and the book then shows for the user.
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "quote/QVDepthBookerSwithVC.h"
#include "quote/QVDepthOrderBookVC.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVLabel.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class DepthBookLive : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        qv::resetEntitlementServicesForTesting();
        UserModel::resetForTesting();
        // After the user is made (it makes itself the session source): the signed requests
        // carry this session.
        UserModel::currentUser();
        session = std::make_unique<httptest::FakeSession>(sessionId());
        QVDepthBookServices::resetForTesting();
        QVDepthBookerServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVPreferenceManager::setPreferenceValue(10, USDepthBookData::kLevelKey);
        QVPreferenceManager::setPreferenceValue(14, USDepthBookData::kConfigKey);
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        bool finished = false, ok = false;
        QVClientConfigRequests::shared().requestConfigInfo([&](bool success) {
            finished = true;
            ok = success;
        });
        ASSERT_TRUE(waitFor([&] { return finished; }) && ok);
    }
    void TearDown() override
    {
        QVDepthBookServices::resetForTesting();
        QVDepthBookerServices::resetForTesting();
        UserModel::resetForTesting();
        qv::resetEntitlementServicesForTesting();
        session.reset();
        launch.reset();
        TradeBackendFixture::TearDown();
    }

    // The member behind this session, and its permissions as the server gives them.
    void loginAs(const char* member)
    {
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sessionId()}, {QStringLiteral("memberId"), QLatin1String(member)}});
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.depthOrderBookPermission = QStringLiteral("?");
        p.aggregationQueryHqPermission();
        ASSERT_TRUE(waitFor([&] { return p.depthOrderBookPermission != u"?"; }));
    }

    QStringList subscribed(const QString& topic)
    {
        QStringList codes;
        const QJsonArray clients = backend.controlGet(QStringLiteral("/push/subscriptions")).value(u"clients").toArray();
        for (const QJsonValue& c : clients)
            for (const QJsonValue& code : c.toObject().value(u"topics").toObject().value(topic).toArray())
                codes << code.toString();
        return codes;
    }

    QList<QJsonObject> requests(int type)
    {
        QList<QJsonObject> out;
        const QJsonArray log = backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray();
        for (const QJsonValue& v : log)
            if (v.toObject().value(u"requestMsgType").toInt() == type)
                out << v.toObject().value(u"payload").toObject();
        return out;
    }

    static QString side(const QList<FiveLevModel>& list)
    {
        QStringList out;
        for (const auto& l : list)
            out << l.price + u'/' + l.aggregateQuantity + u'/' + l.mpId;
        return out.join(u' ');
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
};

QVStockItem apple()
{
    return QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
}

} // namespace

TEST_F(DepthBookLive, FillsFromTheBackEndAndFollowsItsPushes)
{
    const auto config = QVClientConfig::shareClientConfig().depthOrderBookerConfig();
    ASSERT_TRUE(config.has_value());
    ASSERT_EQ(config->size(), 4);
    loginAs("80000001");
    EXPECT_EQ(UserModel::currentUser().marketPermission().depthOrderBookPermission, QStringLiteral("ARCA,NSDQ"));
    backend.control(QStringLiteral("/socket/requests/clear"));

    QVDepthOrderBookVC book(false);
    book.resize(440, 400);
    book.show();
    const QVStockItem stock = apple();
    book.refreshWithStock(&stock, true);
    ASSERT_TRUE(waitFor([&] { return book.data().buyArr().size() > 40 && book.data().sellArr().size() > 40; }));
    EXPECT_EQ(book.btnExchange()->text(), QStringLiteral("(2)"));

    // One request per permitted exchange, ARCA first; their plain topics subscribed.
    const QList<QJsonObject> asked = requests(10129);
    QStringList markets;
    for (const QJsonObject& r : asked) {
        markets << r.value(u"marketType").toString();
        EXPECT_EQ(r.value(u"securityCode").toString(), QStringLiteral("AAPL"));
        EXPECT_EQ(r.value(u"limit").toString(), QStringLiteral("500"));
        EXPECT_EQ(r.value(u"mergePriceFlag").toString(), QStringLiteral("0"));
    }
    markets.removeDuplicates();
    EXPECT_EQ(markets, (QStringList{"ARCA", "NSDQ"}));
    ASSERT_TRUE(waitFor([&] { return subscribed(QStringLiteral("81")).contains(u"AAPL") &&
                                     subscribed(QStringLiteral("82")).contains(u"AAPL"); }));
    EXPECT_FALSE(subscribed(QStringLiteral("83")).contains(u"AAPL")) << "no right for BATS";

    // Both exchanges merged best first, participants of both present.
    const QList<FiveLevModel>& bids = book.data().buyArr();
    for (int i = 1; i < bids.size(); ++i)
        ASSERT_GE(bids[i - 1].price.toFloat(), bids[i].price.toFloat()) << i;
    const QString all = side(bids);
    EXPECT_TRUE(all.contains(u"/ARCA") && all.contains(u"/NSDQ"));
    EXPECT_GT(book.data().yClose(), 0);

    // A trade moves the book: the pushes replace the sides; nothing is asked again.
    const QString before = side(book.data().buyArr()) + side(book.data().sellArr());
    const int answers = int(requests(10129).size());
    for (int i = 0; i < 20 && side(book.data().buyArr()) + side(book.data().sellArr()) == before; ++i) {
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("AAPL")}});
        waitFor([&] { return side(book.data().buyArr()) + side(book.data().sellArr()) != before; }, 1500);
    }
    EXPECT_NE(side(book.data().buyArr()) + side(book.data().sellArr()), before);
    EXPECT_EQ(int(requests(10129).size()), answers);

    // Merge same price: the merge topics, one row per exchange and price.
    book.data().toggleOption(qv::MergeSamePrice);
    ASSERT_TRUE(waitFor([&] { return subscribed(QStringLiteral("91")).contains(u"AAPL") && !book.data().buyArr().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return !subscribed(QStringLiteral("81")).contains(u"AAPL"); }));
    QSet<QString> seen;
    for (const FiveLevModel& l : book.data().buyArr()) {
        EXPECT_FALSE(seen.contains(l.price + l.mpId)) << "one row per exchange and price";
        seen.insert(l.price + l.mpId);
    }
    book.data().toggleOption(qv::MergeSamePrice);
}

TEST_F(DepthBookLive, ActivatedOfferIsRecordedAndTheBookShows)
{
    // A member with the depth right who has not taken the offer.
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000002")},
                     {QStringLiteral("changes"),
                      QJsonObject{{QStringLiteral("real"), QJsonObject{{QStringLiteral("depthOrderBookPermission"),
                                                                         QStringLiteral("ARCA")}}}}}});
    loginAs("80000002");
    UserModel& user = UserModel::currentUser();
    EXPECT_EQ(user.marketPermission().depthOrderBookPermission, QStringLiteral("ARCA"));
    user.setUsStockStatus(QStringLiteral("2"));
    user.marketPermission().checkDepthBookActivedState();
    QTest::qWait(200);
    ASSERT_FALSE(user.marketPermission().depthOrderBookActivedState);

    int declarations = 0;
    QVDepthBookerServices::current().showUSInfoDeclaration = [&] {
        ++declarations;
        UserModel::currentUser().marketPermission().usAllDeclaration = true; // signed on the page
    };
    QStringList alerts;
    QVDepthBookerServices::current().alert = [&](const QString&, const QString& text) { alerts << text; };
    QVDepthBookerSwithVC banner;
    EXPECT_EQ(banner.lblTitle()->text(), QStringLiteral("启用美股深度行情"));
    banner.btnNextClick();
    EXPECT_EQ(declarations, 1);
    EXPECT_TRUE(QVDepthBookerSwithVC::shouldShowDepthBookSwitchView());
    banner.btnNextClick();
    EXPECT_FALSE(QVDepthBookerSwithVC::shouldShowDepthBookSwitchView()) << "the page shows the book now";

    // The server recorded it: the next login's query finds it.
    QVMarketPermission next;
    next.checkDepthBookActivedState();
    ASSERT_TRUE(waitFor([&] { return next.depthOrderBookActivedState; }));
    EXPECT_TRUE(user.marketPermission().depthOrderBookActivedState);
    EXPECT_TRUE(alerts.isEmpty());

    // The book the page then shows fills from ARCA alone.
    QVDepthOrderBookVC book(false);
    book.resize(440, 300);
    book.show();
    const QVStockItem stock = apple();
    book.refreshWithStock(&stock, true);
    ASSERT_TRUE(waitFor([&] { return !book.data().buyArr().isEmpty(); }));
    EXPECT_EQ(book.btnExchange()->text(), QStringLiteral("(1)"));
    for (const FiveLevModel& l : book.data().buyArr())
        EXPECT_NE(l.mpId, QStringLiteral("NSDQ"));
}
