// The US depth book against the local back end: the exchanges come from the configuration and
// the member's depth right, the book fills from request 10129 of every permitted exchange and
// follows the pushes of their topics without asking again; the offer banner's activation is
// recorded by the server and the book then shows for the user. On the stock page the order-book
// tab shows the live book of the member's exchanges below the order book, fed the page's best
// prices, or the offer banner for a member without the right; pictures of both in both skins.
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "quote/QVDepthBookerSwithVC.h"
#include "quote/QVDepthBookSlot.h"
#include "quote/QVDepthOrderBookVC.h"
#include "quote/QVFundInflowVC.h"
#include "quote/QVStockDetailVC.h"
#include "quote/QVStockFiveLevView.h"
#include "models/quote/StockDetailServices.h"
#include "data/session/QVWhiteList.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/common/ThemeLookup.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVLabel.h"

#include <QJsonArray>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QVStockItem apple()
{
    return QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
}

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

    // The member as the stock page sees it after login: quote rights, the white list (the depth
    // book's business type), the offer's activation and an open US account.
    void pageUserIs(const char* member)
    {
        loginAs(member);
        UserModel& user = UserModel::currentUser();
        user.whiteList().whiteListCheckBatch();
        user.marketPermission().checkDepthBookActivedState();
        ASSERT_TRUE(waitFor([&] { return user.whiteList().supportDepthOrderBook; }));
        user.setUsStockStatus(QStringLiteral("2"));
        user.marketPermission().displayUSMarket = true;
        qv::installEntitlementProviders();
        qv::StockDetailServices::resetForTesting();
    }

    // The stock page on a US share, its order-book tab filled.
    std::unique_ptr<QVStockDetailVC> usPage()
    {
        auto page = std::make_unique<QVStockDetailVC>(apple());
        page->resize(1920, 1080);
        page->show();
        EXPECT_TRUE(waitFor([&] { return page->fundInflowVC() && page->fundInflowVC()->fiveLevView() &&
                                         page->fundInflowVC()->depthOrderBookVc(); }));
        return page;
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
};

QColor over(const QColor& top, const QColor& under)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a), top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

QString skinName(int id)
{
    return id == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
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

TEST_F(DepthBookLive, StockPageTabShowsTheLiveBookOfTheRight)
{
    pageUserIs("80000001");
    ASSERT_TRUE(waitFor([&] { return UserModel::currentUser().marketPermission().depthOrderBookActivedState; }));
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinName(skinId).toStdString());
        controltest::useSkin(skinId);
        backend.control(QStringLiteral("/socket/requests/clear"));
        auto page = usPage();
        QVFundInflowVC* tab = page->fundInflowVC();
        QVDepthBookSlot* slot = tab->depthOrderBookVc();
        ASSERT_TRUE(slot && tab->isShown(slot));
        ASSERT_FALSE(slot->showsBanner());
        QVDepthOrderBookVC* book = slot->book();
        ASSERT_TRUE(waitFor([&] { return book->data().buyArr().size() > 10 && book->data().sellArr().size() > 10; }));
        // The member's two exchanges, ARCA first.
        QStringList markets;
        for (const QJsonObject& r : requests(10129))
            markets << r.value(u"marketType").toString();
        markets.removeDuplicates();
        EXPECT_EQ(markets, (QStringList{"ARCA", "NSDQ"}));
        // Ten levels with the chart: 352 points, directly below the order book, the list below it.
        ASSERT_TRUE(waitFor([&] { return slot->height() == 352; })) << slot->height();
        QVStockFiveLevView* five = tab->fiveLevView();
        EXPECT_EQ(slot->geometry().top(), five->geometry().bottom() + 1);
        EXPECT_EQ(slot->width(), tab->bgView()->width());
        EXPECT_GE(tab->documentHeight(), 144 + five->height() + 352);
        // The page's best prices reach the book (single precision).
        ASSERT_TRUE(waitFor([&] { return !five->buyLv1Price().isEmpty() && five->buyLv1Price().toFloat() > 0; }));
        ASSERT_TRUE(waitFor([&] { return float(book->data().bestBuyPrice()) == five->buyLv1Price().toFloat(); }))
            << book->data().bestBuyPrice() << " " << five->buyLv1Price().toStdString();

        // The picture of the tab's document: the first bid row in band colour 1, the chart's bid fill.
        QTest::qWait(50);
        const QImage shot = qvtest::saveShot(*tab->bgView(),
                                             QStringLiteral("stock_page_depth_book_%1.png").arg(skinName(skinId)));
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_level_buy_bg"));
        const QPoint origin = book->table(true)->mapTo(tab->bgView(), QPoint(0, 0));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(origin.x() + 4, origin.y() + 4, 4, 12),
                                     over(qv::skinColor(QStringLiteral("kTheme_Orde_book_Bid1")), bg), 6));
        const QPoint chart = book->chartContainer()->mapTo(tab->bgView(), QPoint(0, 0));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(chart, book->chartContainer()->size()),
                                     qv::skinColor(QStringLiteral("kTheme_Bid_Chart")), 40));
        // The slot holds no banner.
        EXPECT_TRUE(slot->banner()->isHidden());
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(DepthBookLive, StockPageTabOffersTheBookWithoutTheRight)
{
    // A member whose white list has the depth book, but who holds no depth right.
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000002")},
                     {QStringLiteral("changes"),
                      QJsonObject{{QStringLiteral("bizWhiteList"), QJsonObject{{QStringLiteral("33"), true}}}}}});
    pageUserIs("80000002");
    EXPECT_TRUE(UserModel::currentUser().marketPermission().depthOrderBookPermission.isEmpty());
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinName(skinId).toStdString());
        controltest::useSkin(skinId);
        backend.control(QStringLiteral("/socket/requests/clear"));
        auto page = usPage();
        QVFundInflowVC* tab = page->fundInflowVC();
        QVDepthBookSlot* slot = tab->depthOrderBookVc();
        ASSERT_TRUE(slot && tab->isShown(slot));
        EXPECT_TRUE(slot->showsBanner());
        EXPECT_EQ(slot->banner()->lblTitle()->text(), QStringLiteral("获取美股深度行情"));
        // The 73-point banner in a 93-point band under the order book, inset 10.
        ASSERT_TRUE(waitFor([&] { return slot->height() == 93; })) << slot->height();
        EXPECT_EQ(slot->banner()->geometry(), QRect(10, 10, slot->width() - 20, 73));
        EXPECT_EQ(slot->geometry().top(), tab->fiveLevView()->geometry().bottom() + 1);
        EXPECT_TRUE(slot->book()->isHidden());
        QTest::qWait(200);
        EXPECT_TRUE(requests(10129).isEmpty()) << "nothing asked without the right";

        const QImage shot =
            qvtest::saveShot(*tab->bgView(), QStringLiteral("stock_page_depth_offer_%1.png").arg(skinName(skinId)));
        const QRect banner(slot->banner()->mapTo(tab->bgView(), QPoint(0, 0)), slot->banner()->size());
        EXPECT_TRUE(qvtest::colorAt(shot, banner.topLeft() + QPoint(4, 36), qv::skinColor(QStringLiteral("kTheme_kmain_bg2")), 3));
        const QRect button(slot->banner()->btnNext()->mapTo(tab->bgView(), QPoint(0, 0)), slot->banner()->btnNext()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, button.adjusted(4, 4, -4, -4), qv::skinColor(QStringLiteral("kTheme_btnc_h")), 8));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(banner.left() + 12, banner.top() + 10, 120, 24),
                                     qv::skinColor(QStringLiteral("kTheme_t_main")), 60));
    }
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(DepthBookLive, StockPageTakesUpTheOfferAndShowsTheBook)
{
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000002")},
                     {QStringLiteral("changes"),
                      QJsonObject{{QStringLiteral("bizWhiteList"), QJsonObject{{QStringLiteral("33"), true}}},
                                  {QStringLiteral("real"), QJsonObject{{QStringLiteral("depthOrderBookPermission"),
                                                                        QStringLiteral("ARCA")},
                                                                       {QStringLiteral("USPermission"),
                                                                        QStringLiteral("ALLUS")}}}}}});
    pageUserIs("80000002");
    QTest::qWait(200);
    ASSERT_FALSE(UserModel::currentUser().marketPermission().depthOrderBookActivedState);
    QVDepthBookerServices::current().showUSInfoDeclaration = [] {
        UserModel::currentUser().marketPermission().usAllDeclaration = true;
    };
    auto page = usPage();
    QVFundInflowVC* tab = page->fundInflowVC();
    QVDepthBookSlot* slot = tab->depthOrderBookVc();
    ASSERT_TRUE(slot && slot->showsBanner());
    EXPECT_EQ(slot->banner()->lblTitle()->text(), QStringLiteral("启用美股深度行情"));
    slot->banner()->btnNext()->click(); // the declaration
    EXPECT_TRUE(slot->showsBanner());
    slot->banner()->btnNext()->click(); // the activation
    // The page shows the book in the same place and it fills from ARCA.
    ASSERT_TRUE(waitFor([&] { return !slot->showsBanner() && !slot->book()->data().buyArr().isEmpty(); }));
    EXPECT_TRUE(tab->isShown(slot));
    ASSERT_TRUE(waitFor([&] { return slot->height() == int(slot->book()->wantedHeight()); }));
    EXPECT_EQ(slot->book()->btnExchange()->text(), QStringLiteral("(1)"));
    // The activation goes on its own connection: the question is asked again until the server's
    // record of it answers (the first question may be served before the activation lands).
    QVMarketPermission next;
    int polls = 0;
    EXPECT_TRUE(waitFor([&] {
        if (!next.depthOrderBookActivedState && polls++ % 25 == 0)
            next.checkDepthBookActivedState();
        return next.depthOrderBookActivedState;
    })) << "recorded by the server";
}
