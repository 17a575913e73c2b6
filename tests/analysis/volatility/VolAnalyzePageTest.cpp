// The volatility analysis page: its first underlying (TSLA, or the most recent stored one), the
// history kept through the search box and stored per account, the same underlying chosen again,
// the expiry and strike answers (bad ones change nothing), the minute flag on every 20th tick
// after a request, and the pane holders' sizes; in both skins the holders are framed in the
// skin's rule colour on its background.
#include "analysis/model/volatility/QVVolAnalyzePageModel.h"
#include "analysis/volatility/QVOptionVolAnalyzeVc.h"
#include "analysis/volatility/QVSkewnessCompVc.h"
#include "analysis/volatility/QVVolatiIndexVc.h"
#include "analysis/volatility/QVVolatiSkeVc.h"
#include "analysis/volatility/QVVolatiStructVc.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace volpagetest {

// The page stores its history under this key. Both SetUp and TearDown write an empty QVariant to
// it, so a test doesn't start from the entries another one left.
const QString kHistoryKey = QString::fromLatin1(qv::volanalyze::kHistoryStockItemsKey);

// The code doubles as the name, since the tests compare codes only. Each call makes a new object,
// so an underlying chosen twice is the same by code and not by pointer.
std::shared_ptr<QVStockModel> usEntry(const char* code)
{
    auto m = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
        QString::fromLatin1(code), QString::fromLatin1(code), QStringLiteral("20000")));
    return m;
}

// Skin, stored history and the TSLA entry are set before a test calls make(), because a new page
// reads them to pick its first underlying. With an empty history that is TSLA.
class VolAnalyzePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setPreferenceValue(QVariant(), kHistoryKey);
        QVDataCenter::shareInstance().setStock(usEntry("TSLA"), QStringLiteral("TSLA"));
    }
    // A page the test hasn't reset is still alive here: gtest destroys the fixture, and the page
    // with it, after TearDown has run.
    void TearDown() override
    {
        QVPreferenceManager::setPreferenceValue(QVariant(), kHistoryKey);
        QVDataCenter::resetForTesting();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    // Only the index pane's sender is replaced, so indexSent says nothing about the requests of
    // the other panes. It is replaced before show(), so what that pane asks for on appearing is
    // recorded too.
    void make()
    {
        page = std::make_unique<QVOptionVolAnalyzeVc>();
        QVVolatiIndexService& index = page->volatiIdxVc()->service();
        index.setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                               const QString&) { indexSent << type; });
        // Held at true so that the tick tests give the same result at whatever hour they run.
        index.setTradingTimeProvider([] { return true; });
        page->resize(1300, 820);
        page->show();
    }
    // Keeps the page's own order, in which the latest choice comes first.
    QStringList historyCodes() const
    {
        QStringList out;
        for (const QVStockItem& i : page->historyItems())
            out << i.securityCode();
        return out;
    }
    std::unique_ptr<QVOptionVolAnalyzeVc> page;
    QList<quint32> indexSent;
};

} // namespace volpagetest

using namespace volpagetest;

// Three pages are built one after another over the same stores: one with TSLA as the default, one
// that finds a stored history, and one that finds neither.
TEST_F(VolAnalyzePage, FirstUseShowsTslaThenTheMostRecentStoredUnderlying)
{
    make();
    ASSERT_TRUE(page->searchSelectItem());
    EXPECT_EQ(page->searchSelectItem()->securityCode(), u"TSLA");
    // The default is shown without being entered in the history; only a choice made through the
    // search adds an entry.
    EXPECT_TRUE(page->historyItems().isEmpty());
    ASSERT_TRUE(page->volatiIdxVc()->stockItem());
    EXPECT_EQ(page->volatiIdxVc()->stockItem()->securityCode(), u"TSLA") << "the panes get the underlying";

    page->stockItemChangedWithSearchItem(usEntry("NVDA"));
    page->stockItemChangedWithSearchItem(usEntry("AAPL"));
    EXPECT_EQ(historyCodes(), (QStringList{"AAPL", "NVDA"}));
    EXPECT_EQ(page->stockSearchVc()->dropShowStocks().size(), 2);
    // Destroyed before the next make(), which would otherwise build the new page while the old one
    // still lives. The second page can then know AAPL and NVDA only from the stored preference.
    page.reset();

    make();
    EXPECT_EQ(page->searchSelectItem()->securityCode(), u"AAPL") << "the stored history's first entry";
    EXPECT_EQ(historyCodes(), (QStringList{"AAPL", "NVDA"}));
    page.reset();

    // Without the security master's entry and without a history there is no underlying: nothing
    // is asked and the page still works.
    QVDataCenter::resetForTesting();
    // The earlier pages stored AAPL and NVDA here. Both sources, this history and the data
    // center's TSLA, have to be empty for the page to have no underlying.
    QVPreferenceManager::setPreferenceValue(QVariant(), kHistoryKey);
    // The list belongs to the fixture and still holds the requests of the first two pages.
    indexSent.clear();
    make();
    EXPECT_FALSE(page->searchSelectItem());
    page->threeSecondEvent();
    EXPECT_TRUE(indexSent.isEmpty());
}

TEST_F(VolAnalyzePage, TheSameUnderlyingAgainAsksAgainButKeepsTheHistory)
{
    make();
    page->stockItemChangedWithSearchItem(usEntry("NVDA"));
    page->stockItemChangedWithSearchItem(usEntry("AMD"));
    page->stockItemChangedWithSearchItem(usEntry("META"));
    EXPECT_EQ(historyCodes(), (QStringList{"META", "AMD", "NVDA"}));
    // Drops the requests of the three choices above, so that the next check sees only those of
    // META chosen again.
    indexSent.clear();
    page->stockItemChangedWithSearchItem(usEntry("META"));
    EXPECT_EQ(historyCodes(), (QStringList{"META", "AMD", "NVDA"}));
    // The whole list is compared, so a changed order or a repeated request fails as well.
    EXPECT_EQ(indexSent, (QList<quint32>{10127, 10126})) << "the index pane refreshes";
    page->stockItemChangedWithSearchItem(usEntry("NVDA"));
    // From META, AMD, NVDA, choosing NVDA exchanges positions 0 and 2 and leaves AMD in the
    // middle. Moving NVDA to the front would give NVDA, META, AMD instead.
    EXPECT_EQ(historyCodes(), (QStringList{"NVDA", "AMD", "META"})) << "the third swaps with the first";
    // The stored list has three entries too: choosing a held underlying again adds no duplicate.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(kHistoryKey).toList().size(), 3);
}

// The answers go straight into the page's callbacks. The frame and the strike response grow step
// by step, so each bad answer comes before the good one and is seen to leave no trace.
TEST_F(VolAnalyzePage, ExpiryAndStrikeAnswersAndBadOnes)
{
    make();
    UsOptionChainBaseFrameVOV2 frame;
    page->strategyReqDidRecvOptionList(nullptr, frame, true);
    EXPECT_TRUE(page->expireDates().isEmpty()) << "an empty list changes nothing";
    frame.add_expiredatelist()->set_expiredate("2026-12-24");
    frame.add_expiredatelist()->set_expiredate("2026-12-31");
    // One day count for two dates: both expiries must still come through, and the count belongs to
    // the first date.
    frame.add_remaindayslist(3);
    page->strategyReqDidRecvOptionList(nullptr, frame, true);
    ASSERT_EQ(page->expireDates().size(), 2);
    EXPECT_EQ(page->expireDates()[0]->leftDays, 3);
    auto* skew = qobject_cast<QVVolatiSkeVc*>(page->pane(QVOptionVolAnalyzeVc::SkewPane));
    auto* comparison = qobject_cast<QVSkewnessCompVc*>(page->pane(QVOptionVolAnalyzeVc::SkewCompPane));
    // A failed qobject_cast gives null, so the test has to stop here before either pane is used.
    ASSERT_TRUE(skew && comparison);
    ASSERT_EQ(skew->expireDates().size(), 2);
    ASSERT_EQ(comparison->expireDates().size(), 2);
    EXPECT_EQ(skew->expireDates()[1], comparison->expireDates()[1]) << "both panes share the same expiry objects";

    HqUsoptionVolatilityStructureResponse one;
    one.add_strikepricelist("150");
    one.add_volatilitystructurelist()->set_strikeprice("150");
    page->valatiStructCallbackWithResponse(&one);
    page->valatiStructCallbackWithResponse(nullptr);
    EXPECT_FALSE(page->strikeList()) << "one default strike, or none unpacked, is ignored";
    // Copied from the single-strike answer, so that with the additions below it holds 150 and 155,
    // each with its own structure row.
    HqUsoptionVolatilityStructureResponse two = one;
    two.add_strikepricelist("155");
    two.add_volatilitystructurelist()->set_strikeprice("155");
    page->valatiStructCallbackWithResponse(&two);
    ASSERT_TRUE(page->strikeList());
    EXPECT_EQ(page->strikeList()->priceIdx, 2);
    // Two strikes fill three slots: 150.00 at 0, the empty separator at 1 and 155.00 at 2. The
    // answer's "150" also gains its two decimals on the way.
    EXPECT_EQ(page->pane(QVOptionVolAnalyzeVc::StructPane)->strikePriceArr(),
              (QStringList{"150.00", QString(), "155.00"}))
        << "the term structure pane holds the strikes with the separator";

    // A change of underlying clears the expiries (asked again) but keeps the strikes until new ones.
    page->selectStock(QVStockItem::itemWithCode(QStringLiteral("AMD"), QString(), QStringLiteral("20000")));
    EXPECT_TRUE(page->expireDates().isEmpty());
}

// With day records held, the day request depends on the minute flag, which the page raises by
// counting its three-second ticks from the last request.
TEST_F(VolAnalyzePage, TheMinuteFlagComesOnEveryTwentiethTickAfterARequest)
{
    make();
    // Give the index pane both lists, so that only the minute flag makes it ask (in trading hours).
    HqUsOptionVixKlineResponse day;
    day.add_data()->set_klinedate("2026-12-18");
    HqUsOptionVixMinutesResponse minutes;
    minutes.add_data()->set_klinedatetime("0930");
    QVVolatiIndexService& index = page->volatiIdxVc()->service();
    // The lambda runs at once and wraps the day records as a socket notification, with a request
    // id generated for the very service that receives it.
    index.usOptionVixKlineCallback([&] {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(CommonTools::generalRequestID(&index).toStdString());
        qv::QVAnyPacking::pack(day, r->mutable_payload());
        return QVNotification(QString(), nullptr, {{QString::fromLatin1(QVSocketNotificationObjectKey),
                                                    QVariant::fromValue(QVPBResponsePtr(r))}});
    }());
    ASSERT_FALSE(index.dayKDataArray().isEmpty());
    // Sets the count back to zero, so the loop's tick numbers match the page's own.
    page->requestData();
    QList<int> askedOn;
    for (int tick = 1; tick <= 45; ++tick) {
        // Emptied before each tick, so a request found afterwards belongs to that tick.
        indexSent.clear();
        page->threeSecondEvent();
        if (indexSent.contains(10126))
            askedOn << tick;
    }
    EXPECT_EQ(askedOn, (QList<int>{20, 40}));
    // The count starts again at ticks 20 and 40, which leaves 45 - 40 = 5.
    EXPECT_EQ(page->refreshCount(), 5);
    // A request in the middle of a count starts it over, so the next flag is again twenty ticks
    // away.
    page->requestData();
    EXPECT_EQ(page->refreshCount(), 0);
}

TEST_F(VolAnalyzePage, HoldersFormTwoColumnsFramedInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        make();
        const QSize contain = page->containView()->size();
        // Three rows with two gaps of 13 between them. A container 806 high gives (806 - 26) / 3 =
        // 260 a row, and the index holder, two rows and the gap between them, is 533.
        const double row = (contain.height() - 26) / 3.0;
        const QRect index = page->holder(QVOptionVolAnalyzeVc::IndexPane)->geometry();
        EXPECT_NEAR(index.height(), 2 * row + 13, 1);
        // One gap separates the columns, and the left one takes five ninths of the rest. The
        // tolerance of 1 is for rounding to whole pixels.
        EXPECT_NEAR(index.width(), (contain.width() - 13) * 5.0 / 9.0, 1);
        const QRect skew = page->holder(QVOptionVolAnalyzeVc::SkewPane)->geometry();
        EXPECT_NEAR(skew.height(), row, 1);
        // QRect::right() is the last pixel inside, so the gap starts at right() + 1 and the next
        // column 13 further on.
        EXPECT_EQ(skew.x(), index.right() + 1 + 13);
        EXPECT_EQ(page->holder(QVOptionVolAnalyzeVc::PutCallPane)->y(), index.bottom() + 1 + 13);
        const QImage shot = qvtest::saveShot(*page, QStringLiteral("vol-analyze-page-%1.png").arg(skin));
        const QPoint origin = page->containView()->pos();
        // Holder geometry is relative to the container while the picture is of the whole page, so
        // the container's position is added.
        const QRect comp = page->holder(QVOptionVolAnalyzeVc::SkewCompPane)->geometry().translated(origin);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(comp.center().x(), comp.top()), controltest::skin("kTheme_l_main")))
            << "the holder's border, skin " << skin;
        // The gap covers right() + 1 to right() + 13, so right() + 7 is its middle pixel, clear of
        // both borders.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(origin.x() + index.right() + 7, comp.center().y()),
                                    controltest::skin("kTheme_kmain_bg")))
            << "the gap between the columns, skin " << skin;
        page.reset();
    }
}

// The two market list services are set before make(), because showing the page already reports the
// underlying.
TEST_F(VolAnalyzePage, EachAppearanceHandsTheUnderlyingToTheMainWindow)
{
    QStringList selected;
    QVariantMap group;
    qv::MarketListServices::current().setCurrentSelectedStockItem = [&](const std::shared_ptr<QVStockModel>& stock) {
        selected << stock->securityCode();
    };
    qv::MarketListServices::current().setOptionalGroupInfo = [&](const QVariantMap& info) { group = info; };
    QStringList jumps;
    make();
    page->jumpToUsOptionWithStock = [&](const QVStockItem& stock, const QString& expiry) {
        jumps << stock.securityCode() + u'|' + expiry;
    };
    EXPECT_EQ(selected, QStringList{"TSLA"});
    EXPECT_EQ(group.value(QStringLiteral("isSystemGroup")), true);
    EXPECT_EQ(group.value(QStringLiteral("isOptionMarketType")), false);
    EXPECT_EQ(group.value(QStringLiteral("groupId")), QString());
    EXPECT_EQ(group.value(QStringLiteral("selectItems")).toList().size(), 1);
    page->hide();
    page->show();
    // The report comes with each showing, even when the underlying is the same as before.
    EXPECT_EQ(selected, (QStringList{"TSLA", "TSLA"}));
    page->optionBtn()->click();
    EXPECT_EQ(jumps, QStringList{"TSLA|"}) << "the option chain of the underlying, default expiry";
    // The services hold lambdas that refer to this test's local variables, so they are dropped
    // before those go out of scope. The checks above are EXPECTs, which don't leave the test
    // early.
    qv::MarketListServices::resetForTesting();
}
