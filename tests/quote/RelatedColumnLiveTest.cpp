// The related column against the local back end: an A/H pair's converted price and premium from
// the live quotes, a VCM episode shown only for its own security, the related US list and a
// futures main chain, a warrant's underlying, and offscreen pictures in both skins.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/QVStockAHDetailVC.h"
#include "quote/related/QVStockRelatedInfoVc.h"
#include "quote/related/QVStockRelatedStockVC.h"
#include "quote/related/QVStockRelatedWarrantView.h"
#include "quote/related/QVVcmTriggerVC.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVThemeColor.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class RelatedColumnLive : public qvtest::TradeBackendFixture, public QVStockRelatedInfoVcDelegate {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
        qv::installEntitlementProviders();
        QVMarketPermission& p = UserModel::currentUser().marketPermission();
        p.hkPermission = QStringLiteral("LV2");
        p.displayUSMarket = true;
        p.usHqPermission = 101;
        p.ASharePermission = true;
        p.hkFuturesPermission = true;
        // The codes the column looks up, as the code table would hold them.
        for (const auto& [code, dataType] :
             {std::pair{"00700.HK", "10000"}, {"13500.HK", "10003"}, {"02318.HK", "10000"}, {"601318.SH", "30000"},
              {"GOOGL", "20000"}, {"GOOG", "20000"}, {"HSImain", "10009"}})
            seed(code, dataType);
        // And the months the back end lists for the main code that day.
        for (const QJsonValue& month :
             backend.controlGet(QStringLiteral("/futures/months?code=HSImain")).value(u"months").toArray())
            seed(month.toString().toLatin1().constData(), "10009");
    }
    void TearDown() override
    {
        column.reset();
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        launch.reset();
        TradeBackendFixture::TearDown();
    }

    static void seed(const char* code, const char* dataType)
    {
        auto m = std::make_shared<QVStockModel>();
        m->initWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
        QVDataCenter::shareInstance().setStock(m, QString::fromLatin1(code));
    }
    static QVStockModel entity(const char* code, const char* dataType)
    {
        QVStockModel m;
        m.initWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
        return m;
    }
    QVStockRelatedInfoVc& open(const char* code, const char* dataType)
    {
        if (!column) {
            column = std::make_unique<QVStockRelatedInfoVc>();
            column->setDelegate(this);
            column->resize(404, 200);
            column->show();
        }
        column->refreshWithStockEntity(entity(code, dataType), false);
        return *column;
    }
    QJsonObject vcm(const char* code, bool on)
    {
        return backend.control(QStringLiteral("/vcm"), {{QStringLiteral("code"), QString::fromLatin1(code)},
                                                       {QStringLiteral("on"), on}});
    }

    void stockRelatedInfoVcDidHeightChanged(double h) override { told = h; }
    void stockRelatedInfoVcShouldShowRelatedFutures(bool show, const QVStockModel* futures) override
    {
        futuresShown = show;
        futuresCode = futures ? futures->securityCode() : QString();
        ++futuresTold;
    }
    void stockRelatedInfoVcDidPriceChanged(const QString& price) override { prices << price; }
    void stockRelatedInfoVcDidSelectedStock(const QVStockItem& stock) override { selected << stock.securityCode(); }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVStockRelatedInfoVc> column;
    double told = -1;
    bool futuresShown = false;
    QString futuresCode;
    int futuresTold = 0;
    QStringList prices;
    QStringList selected;
};

} // namespace

TEST_F(RelatedColumnLive, AHPairPremiumFollowsTheLiveQuotes)
{
    QVStockRelatedInfoVc& c = open("02318.HK", "10000");
    ASSERT_TRUE(waitFor([&] { return c.flags().hasAH && !c.stockEntity()->lastPrice().isEmpty(); }));
    const QVStockAHDetailVC& box = *c.ahDetailVC();
    EXPECT_EQ(box.destinationText().left(9), QStringLiteral("601318.SH"));
    EXPECT_EQ(box.conversionDescText(), QStringLiteral("A股换算价"));
    // The converted price is the A share's last price in Hong Kong dollars (1.08 a renminbi).
    const double aLast = qv::textDoubleValue(box.priceLineText().section(u' ', 0, 0));
    const double converted = qv::textDoubleValue(box.conversionPriceText());
    ASSERT_GT(aLast, 0);
    EXPECT_NEAR(converted, aLast * 1.08, 0.01);
    // The premium against the Hong Kong share (prices move between the answers: within 1 %).
    const double hkLast = qv::textDoubleValue(c.stockEntity()->lastPrice());
    const double premium = qv::textDoubleValue(box.compareText().remove(u'+').remove(u'%'));
    EXPECT_NEAR(premium, (converted - hkLast) / hkLast * 100, 1.0);
    EXPECT_EQ(box.compareColor(), premium > 0   ? qv::RelatedInfoRules::kRise
                                  : premium < 0 ? qv::RelatedInfoRules::kFall
                                                : qv::RelatedInfoRules::kStop);
    // The owner is told the column's wanted height, capped while folded.
    EXPECT_EQ(told, c.wantedHeight().told);
    EXPECT_GE(c.wantedHeight().total, 55);
    // An A share has no futures chain; its A/H box names the Hong Kong listing.
    open("601318.SH", "30000");
    ASSERT_TRUE(waitFor([&] { return c.flags().hasAH; }));
    EXPECT_EQ(box.destinationText().left(8), QStringLiteral("02318.HK"));
    EXPECT_FALSE(c.flags().hasMainChain);
    EXPECT_TRUE(c.relatedFuturesStockMArr().isEmpty());
}

TEST_F(RelatedColumnLive, PairBoxesAskAgainOnTheTickOnlyWhileTheyShowAPair)
{
    // AAPL has no Hong Kong listing and 00700.HK no A share: each is asked once when it opens,
    // and the ticks that follow ask nothing for a box that stays hidden.
    seed("AAPL", "20000");
    seed("09988.HK", "10000");
    QVStockRelatedInfoVc& c = open("AAPL", "20000");
    for (int tick = 0; tick < 3; ++tick)
        c.refreshWithStockEntity(entity("AAPL", "20000"), true);
    open("00700.HK", "10000");
    for (int tick = 0; tick < 3; ++tick)
        c.refreshWithStockEntity(entity("00700.HK", "10000"), true);
    // A pair that shows: its boxes follow the ticks.
    open("09988.HK", "10000");
    ASSERT_TRUE(waitFor([&] { return c.flags().hasADR; }));
    for (int tick = 0; tick < 2; ++tick)
        c.refreshWithStockEntity(entity("09988.HK", "10000"), true);
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 10037, QStringLiteral("09988.HK")) >= 3; }));
    open("02318.HK", "10000");
    ASSERT_TRUE(waitFor([&] { return c.flags().hasAH; }));
    for (int tick = 0; tick < 2; ++tick)
        c.refreshWithStockEntity(entity("02318.HK", "10000"), true);
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 10052, QStringLiteral("02318.HK")) >= 3; }));
    // One quote connection carries them all in order, so the earlier ones have been counted.
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 10037, QStringLiteral("AAPL")), 1);
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 10037, QStringLiteral("00700.HK")), 1);
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 10052, QStringLiteral("00700.HK")), 1);
    EXPECT_FALSE(c.flags().hasADR);
}

TEST_F(RelatedColumnLive, VcmEpisodeShowsOnlyForItsOwnSecurity)
{
    QVStockRelatedInfoVc& c = open("00700.HK", "10000");
    // The page's statistics subscriptions carry the VCM pushes of their securities.
    sockets->subscribePbPushWithSocketType(
        0, QStringLiteral("11"),
        QVariantList{QVariant(QVariantList{QStringLiteral("00700.HK"), QStringLiteral("10000")}),
                     QVariant(QVariantList{QStringLiteral("09988.HK"), QStringLiteral("10000")})},
        CommonTools::generalRequestID(), nullptr);
    ASSERT_TRUE(waitFor([&] { return c.stockEntity() && !c.stockEntity()->lastPrice().isEmpty(); }));
    const QJsonObject started = vcm("00700.HK", true);
    ASSERT_TRUE(started.value(u"inForce").toBool());
    ASSERT_TRUE(waitFor([&] { return c.flags().hasVcmTriggerSecurity; }));
    const QJsonObject state = backend.controlGet(QStringLiteral("/vcm")).value(u"states").toObject().value(u"00700.HK").toObject();
    const QString band = QStringLiteral("价格范围 %1 - %2").arg(state.value(u"lower").toString(), state.value(u"upper").toString());
    EXPECT_EQ(c.vcmTriggerVc()->priceLine(), band);
    EXPECT_TRUE(c.vcmTriggerVc()->timeLine().contains(state.value(u"end").toString()));
    // Another security's cooling-off on the same connection never shows here.
    vcm("09988.HK", true);
    vcm("00700.HK", false);
    ASSERT_TRUE(waitFor([&] { return !c.flags().hasVcmTriggerSecurity; }));
    EXPECT_EQ(c.vcmTriggerVc()->priceLine(), band);
    vcm("09988.HK", false);
}

TEST_F(RelatedColumnLive, RelatedUsListAndFuturesChain)
{
    QVStockRelatedInfoVc& c = open("GOOGL", "20000");
    ASSERT_TRUE(waitFor([&] { return c.flags().hasUSWarrant; }));
    ASSERT_EQ(c.relateUSWarrantArr().size(), 1);
    EXPECT_EQ(c.relateUSWarrantArr().first()->securityCode(), QStringLiteral("GOOG"));
    EXPECT_FALSE(c.relateWarrantView()->isWarrantType());
    EXPECT_EQ(c.relateWarrantView()->tableX(), QVStockRelatedWarrantView::kLeft);
    // Its price line in the market's format: the change in the decimals of the price.
    ASSERT_TRUE(waitFor([&] { return !c.relateWarrantView()->cells().isEmpty(); }));
    const QStringList line = c.relateWarrantView()->cells().first().priceLine.split(u' ');
    ASSERT_EQ(line.size(), 3) << c.relateWarrantView()->cells().first().priceLine.toStdString();
    const auto decimals = [](const QString& t) { return t.contains(u'.') ? t.size() - t.indexOf(u'.') - 1 : 0; };
    EXPECT_EQ(decimals(line.at(0)), 2) << line.at(0).toStdString();
    EXPECT_EQ(decimals(line.at(1)), 2) << line.at(1).toStdString();
    // A click on the row opens that security.
    c.relateWarrantView()->clickRow(0);
    EXPECT_EQ(selected, QStringList{QStringLiteral("GOOG")});

    open("HSImain", "10009");
    ASSERT_TRUE(waitFor([&] { return c.flags().hasMainChain; }));
    // The main code and the four months listed on the 16th.
    ASSERT_EQ(c.relatedFuturesStockMArr().size(), 5);
    EXPECT_EQ(c.relatedFuturesStockMArr().first()->securityCode(), QStringLiteral("HSImain"));
    EXPECT_TRUE(futuresShown);
    EXPECT_EQ(futuresCode, QStringLiteral("HSImain"));
    ASSERT_EQ(c.relatedFuturesMChainVCMArr().size(), 5);
    EXPECT_FALSE(c.relatedFuturesMChainVCMArr().at(0)->hideTypeLbl());
    EXPECT_TRUE(c.relatedFuturesMChainVCMArr().at(1)->hideTypeLbl());
    ASSERT_TRUE(waitFor([&] { return !c.relatedFuturesMChainVCMArr().at(2)->texts().price.isEmpty()
                                     && c.relatedFuturesMChainVCMArr().at(2)->orderedItem().has_value(); }));
    EXPECT_TRUE(c.relatedFuturesMChainVCMArr().at(0)->texts().showsPremium);
    // A stock without a chain: the rows leave the column, their boxes stay for reuse.
    open("00700.HK", "10000");
    EXPECT_FALSE(c.flags().hasMainChain);
    for (QVStockRelatedStockVC* box : c.relatedFuturesMChainVCMArr())
        EXPECT_EQ(box->parentWidget(), nullptr);
    ASSERT_TRUE(waitFor([&] { return futuresTold >= 2 && !futuresShown; }));
}

TEST_F(RelatedColumnLive, WarrantShowsItsUnderlyingAndTellsItsPrice)
{
    QVStockRelatedInfoVc& c = open("13500.HK", "10003");
    ASSERT_TRUE(waitFor([&] { return c.flags().hasRelatedStock && !prices.isEmpty()
                                     && c.relatedStockVc()->stockEntity()
                                     && !c.relatedStockVc()->stockEntity()->lastPrice().isEmpty(); }));
    EXPECT_EQ(c.relatedStockVc()->stockItem()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(c.relatedStockVc()->texts().role, QStringLiteral("港股市场"));
    EXPECT_EQ(prices.last(), c.relatedStockVc()->texts().price);
    EXPECT_GT(qv::textDoubleValue(prices.last()), 0);
}

TEST_F(RelatedColumnLive, PicturesInBothSkins)
{
    vcm("02318.HK", true);
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        controltest::useSkin(skinId);
        column.reset();
        QVStockRelatedInfoVc& c = open("02318.HK", "10000");
        ASSERT_TRUE(waitFor([&] { return c.flags().hasAH && c.flags().hasVcmTriggerSecurity; }));
        if (!c.isExpand())
            c.expandBtnClick();
        c.resize(404, int(c.wantedHeight().told));
        c.reLayoutUI();
        const QImage shot = qvtest::saveShot(c, QStringLiteral("related-column-%1.png").arg(skinId));
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
        // The premium in its colour, inside the A/H box.
        const QRect ah = c.ahDetailVC()->geometry();
        EXPECT_TRUE(qvtest::hasColor(shot, ah, qv::skinColor(c.ahDetailVC()->compareColor()), 40));
        // The VCM line's text.
        const QRect vcmRect = c.vcmTriggerVc()->geometry();
        ASSERT_EQ(vcmRect.height(), 22);
        EXPECT_TRUE(qvtest::hasColor(shot, vcmRect.adjusted(28, 0, 0, 0), qv::skinColor(QStringLiteral("kTheme_t_main")), 60));
        // The fold bar at the bottom, 11 points with its arrow.
        const QRect bar = c.bottomBgView()->geometry();
        EXPECT_EQ(bar.height(), 11);
        EXPECT_EQ(bar.bottom(), c.height() - 1);
        EXPECT_LT(qvtest::countColor(shot, bar, bg, 8), bar.width() * bar.height());
    }
    vcm("02318.HK", false);
}
