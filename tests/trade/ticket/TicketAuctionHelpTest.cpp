// The help icon of the Hong Kong at-auction limit order's band line: shown only with a band text on
// that order type, the price row's margin following it, a click opening the configured help page
// in the browser (through the ticket's hook), and the icon drawn in both skins. Against the local
// back end the configuration carries the page's address and the click opens exactly that.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/basic_data.pb.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVTipsButton.h"

#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Pins the account id before switching, so the skin change runs under the same account in each
// test, whatever provider was installed before.
void useSkin(int id)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(id);
}

// The key setValueForKey takes for the address that the hkAtAuctionLMT() getter reads back.
const char* kHelpKey = "hkAtAuctionLMT";

// Runs the ticket without a back end: band() hands it the price band directly and openUrl is
// replaced by a recorder. Configuration, services and skin are shared by the whole process, so
// TearDown puts all three back.
class TicketAuctionHelp : public ::testing::Test {
protected:
    // The addresses passed to openUrl, in click order; an empty list means no click has opened
    // anything.
    QStringList opened;
    QString savedAddress;

    void SetUp() override
    {
        // The reset has to come before the hooks below, since it would discard them.
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
        // The hook captures this fixture, so it must not outlive it; the reset in TearDown drops
        // it.
        QVTicketServices::current().openUrl = [this](const QString& a) { opened << a; };
        savedAddress = QVClientConfig::shareClientConfig().urls().hkAtAuctionLMT();
        useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so the address ClickOpensTheConfiguredAddress blanks
        // cannot leak into another test.
        QVClientConfig::shareClientConfig().urls().setValueForKey(savedAddress, QLatin1String(kHelpKey));
        QVTicketServices::resetForTesting();
        useSkin(QVSkinThemeManager::kWhiteSkinID);
    }

    // Builds and shows a ticket, which the unique_ptr then owns. Markets in these tests are 0 for
    // Hong Kong, 1 for A-shares and 2 for US. It does not wait for a quote, because the icon
    // depends on the band and the order type alone.
    static std::unique_ptr<QVBuyAndSellTradeVC> ticket(int market, const char* code, const char* dataType, int style = 1)
    {
        std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(style, market, false, market));
        t->resize(480, 330);
        t->show();
        t->requestStockPrice(QVStockItem(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType)));
        return t;
    }

    static void band(QVBuyAndSellTradeVC& t, const char* code, const char* lower, const char* upper)
    {
        HqPosCasPriceLimitVO b;
        b.set_securitycode(code);
        b.set_tradingsession("1");
        b.set_lowerprice(lower);
        b.set_upperprice(upper);
        t.hqPosCasPriceLimitCallback(&b);
    }

    // selectRowChangeType takes a row in the market's list of order types, not the type's own
    // value, hence the indexOf. A type the market does not offer gives row -1 and should fail the
    // ASSERT, which leaves only this helper: the calling test runs on.
    static void selectType(QVBuyAndSellTradeVC& t, int market, int type)
    {
        const QList<int> types = qv::TicketRules::orderTypes(market);
        t.selectRowChangeType(int(types.indexOf(type)));
        ASSERT_EQ(t.entrustType(), type);
    }
};

} // namespace

TEST_F(TicketAuctionHelp, ShownOnlyWithABandOnAHongKongAtAuctionLimitOrder)
{
    using R = qv::TicketRules;
    struct Case {
        int market;
        const char* code;
        const char* dataType;
        int type;
        bool withBand;
        bool shown;
    };
    // The last four rows deliver a complete band and still expect no icon, so there the order type
    // or the market must be what keeps it hidden.
    const Case cases[] = {
        {0, "00700.HK", "10000", R::kAtAuctionLimit, true, true},
        {0, "00700.HK", "10000", R::kAtAuctionLimit, false, false}, // no bounds: empty text
        {0, "00700.HK", "10000", R::kEnhancedLimit, true, false},
        {0, "00700.HK", "10000", R::kOddLot, true, false},
        {2, "AAPL", "20000", R::kLimit, true, false},
        {1, "600519.SH", "30000", R::kLimit, true, false},
    };
    for (const Case& c : cases) {
        for (int style : {0, 1}) {
            auto t = ticket(c.market, c.code, c.dataType, style);
            selectType(*t, c.market, c.type);
            const QString at = QStringLiteral("%1 type %2 band %3 style %4").arg(c.code).arg(c.type).arg(c.withBand).arg(style);
            EXPECT_TRUE(t->firTipBtn()->isHidden()) << "hidden at first: " << at.toStdString();
            // The bandless row blanks only the lower bound and still sends 10.50 as the upper, so
            // one missing bound has to be enough to keep the text empty.
            band(*t, c.code, c.withBand ? "9.50" : "", "10.50");
            EXPECT_EQ(!t->firTipBtn()->isHidden(), c.shown) << at.toStdString();
            // With the icon the margin is 26 in both panel styles; without it, it falls back to
            // the style's own value, 17 for style 1 and 15 for style 0.
            EXPECT_EQ(t->priTopMargin(), c.shown ? 26 : style == 1 ? 17 : 15) << at.toStdString();
            EXPECT_EQ(t->posPriceLimitText().isEmpty(), !c.shown) << at.toStdString();
        }
    }
}

TEST_F(TicketAuctionHelp, LeavesWithTheBandAndTheOrderType)
{
    using R = qv::TicketRules;
    auto t = ticket(0, "00700.HK", "10000");
    selectType(*t, 0, R::kAtAuctionLimit);
    band(*t, "00700.HK", "9.50", "10.50");
    ASSERT_FALSE(t->firTipBtn()->isHidden());
    // The icon sits just before the band line, above the price row the margin pushed down.
    const QRect icon = t->firTipBtn()->geometry();
    const QRect price = t->priceTextBox()->geometry();
    EXPECT_EQ(icon.size(), QSize(20, 20));
    // QRect::right() and bottom() are the last pixel inside: an icon at x 10, 20 wide, ends at 29,
    // so a price box at 30 passes. geometry() is relative to the parent, so these comparisons need
    // the widgets to share one.
    EXPECT_LT(icon.right(), price.left());
    EXPECT_FALSE(icon.intersects(price));
    EXPECT_GT(icon.top(), t->typeTextBox()->geometry().bottom());

    // Another order type hides it and gives the margin back; coming back shows it again.
    selectType(*t, 0, R::kEnhancedLimit);
    EXPECT_TRUE(t->firTipBtn()->isHidden());
    EXPECT_EQ(t->priTopMargin(), 17);
    // No new band is delivered here, so the bounds received earlier have to survive the time spent
    // on the enhanced limit order.
    selectType(*t, 0, R::kAtAuctionLimit);
    EXPECT_FALSE(t->firTipBtn()->isHidden());

    // A band of another security clears the line and hides the icon.
    band(*t, "00005.HK", "1", "2");
    // Both bounds were filled in, so it is the security code that rejects this band, not an empty
    // text.
    EXPECT_TRUE(t->firTipBtn()->isHidden());
    EXPECT_EQ(t->priTopMargin(), 17);
}

TEST_F(TicketAuctionHelp, ClickOpensTheConfiguredAddress)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    auto t = ticket(0, "00700.HK", "10000");
    selectType(*t, 0, qv::TicketRules::kAtAuctionLimit);
    band(*t, "00700.HK", "9.50", "10.50");
    ASSERT_TRUE(t->firTipBtn()->isVisible());

    // Set after the icon is already showing, so the click has to read the address at that moment.
    // The hook only records it, so nothing needs to answer there.
    config.urls().setValueForKey(QStringLiteral("https://127.0.0.1:1/pages/hkAtAuctionLMT"), QLatin1String(kHelpKey));
    QTest::mouseClick(t->firTipBtn(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(opened, QStringList{QStringLiteral("https://127.0.0.1:1/pages/hkAtAuctionLMT")});

    // An address the configuration does not hold opens nothing.
    config.urls().setValueForKey(QString(), QLatin1String(kHelpKey));
    QTest::mouseClick(t->firTipBtn(), Qt::LeftButton, {}, QPoint(10, 10));
    // The one entry is from the first click; the second added none.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(TicketAuctionHelp, IconDrawnInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin is switched before the ticket is built, so each ticket is created under the
        // skin it is measured in.
        useSkin(skinId);
        auto t = ticket(0, "00700.HK", "10000");
        selectType(*t, 0, qv::TicketRules::kAtAuctionLimit);
        band(*t, "00700.HK", "9.50", "10.50");
        ASSERT_FALSE(t->firTipBtn()->isHidden());
        const QString name = QStringLiteral("ticket_auction_help_%1.png")
                                 .arg(skinId == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white"));
        const QImage shot = qvtest::saveShot(*t, name);
        ASSERT_FALSE(shot.isNull());
        // The icon's own picture has ink on the ticket's background, and the ticket shows that ink
        // where the icon sits.
        const QImage alone = qvtest::renderWidget(*t->firTipBtn());
        const QColor bg = qv::themeColor(QStringLiteral("kTheme_kmain_bg"));
        // Used below as a position in the ticket's picture, which holds only while the button is a
        // direct child of the ticket.
        const QPoint at = t->firTipBtn()->geometry().topLeft();
        int ink = 0, shown = 0;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x) {
                const QColor raw = alone.pixelColor(x, y);
                const double a = raw.alphaF();
                // Blends the icon's pixel over the background by its alpha: half-transparent black
                // on white becomes mid grey, and a fully transparent pixel becomes the background
                // itself, which the next check skips.
                const QColor c = QColor::fromRgbF(raw.redF() * a + bg.redF() * (1 - a), raw.greenF() * a + bg.greenF() * (1 - a),
                                                  raw.blueF() * a + bg.blueF() * (1 - a));
                if (qvtest::colorDistance(c, bg) < 25)
                    continue;
                ++ink;
                // The small tolerance allows for rounding in the blend.
                if (qvtest::colorDistance(shot.pixelColor(at + QPoint(x, y)), c) <= 8)
                    ++shown;
            }
        // Needed beside the next check, which a blank icon would pass with 0 >= 0.
        EXPECT_GT(ink, 15) << name.toStdString();
        // Integer arithmetic rounds the nine tenths down: of 16 ink pixels, 14 must show.
        EXPECT_GE(shown, ink * 9 / 10) << name.toStdString();
        // The band text is drawn right of the icon in the secondary text colour.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(at.x() + 22, at.y(), 80, 20),
                                     qv::themeColor(QStringLiteral("kTheme_t_secondary")), 60))
            << name.toStdString();
    }
}

namespace {

class TicketAuctionHelpLive : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that call, so it has to be tested
        // here before the backend is used.
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
        QVTicketServices::current().openUrl = [this](const QString& a) { opened << a; };
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    }
    void TearDown() override
    {
        QVTicketServices::resetForTesting();
        // Built on the base fixture's backend, so it is released before the base tears down.
        launch.reset();
        TradeBackendFixture::TearDown();
    }
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    QStringList opened;
};

} // namespace

TEST_F(TicketAuctionHelpLive, ConfigurationNamesTheHelpPageOverHttps)
{
    bool finished = false, ok = false;
    QVClientConfigRequests::shared().requestConfigInfo([&](bool success) {
        // Set on failure as well, so a refused request ends the wait at once and ok then fails the
        // assertion.
        finished = true;
        ok = success;
    });
    ASSERT_TRUE(waitFor([&] { return finished; }) && ok);
    const QUrl address(QVClientConfig::shareClientConfig().urls().hkAtAuctionLMT());
    EXPECT_EQ(address.scheme(), QStringLiteral("https"));
    EXPECT_EQ(address.host(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(address.path().endsWith(u"/hkAtAuctionLMT"));
    // Fetches the page itself, so an address that is well formed but not served fails too.
    const qvtest::HttpsAnswer page = qvtest::BackendProcess::httpsGet(address.toString());
    EXPECT_EQ(page.status, 200);

    std::unique_ptr<QVBuyAndSellTradeVC> t(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    t->resize(480, 330);
    t->show();
    t->requestStockPrice(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    t->selectRowChangeType(int(qv::TicketRules::orderTypes(0).indexOf(qv::TicketRules::kAtAuctionLimit)));
    HqPosCasPriceLimitVO b;
    b.set_securitycode("00700.HK");
    b.set_lowerprice("300");
    b.set_upperprice("320");
    t->hqPosCasPriceLimitCallback(&b);
    ASSERT_TRUE(t->firTipBtn()->isVisible());
    QTest::mouseClick(t->firTipBtn(), Qt::LeftButton, {}, QPoint(10, 10));
    // Compares the whole list, so the click must open the page exactly once.
    EXPECT_EQ(opened, QStringList{address.toString()});
}
