// The US depth book's screen rules: the height asked of the host, the scan of the shown levels
// (price-colour bands and the largest quantity), what a level row shows, which exchange-menu
// clicks are taken, and the offer banner's texts and next steps.
#include "data/session/UserModel.h"
#include "quote/model/DepthOrderBookRules.h"

#include <gtest/gtest.h>

namespace {

// Prices and quantities stay text, as in the model; the participant matters to few tests and so
// has a default.
FiveLevModel level(const char* price, const char* quantity, const char* mp = "ARCA")
{
    FiveLevModel m;
    m.price = QString::fromLatin1(price);
    m.aggregateQuantity = QString::fromLatin1(quantity);
    m.mpId = QString::fromLatin1(mp);
    return m;
}

// Three clearly different colours, so a level put in the wrong band fails the comparison. A level
// without a band holds an invalid QColor.
const std::array<QColor, 3> kBands{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};

} // namespace

TEST(DepthOrderBookRules, HeightAskedOfTheHost)
{
    // The heights follow 20 per level plus 39, and 113 more for the chart. Ten levels with the
    // chart give 200 + 39 + 113 = 352, forty without it 800 + 39 = 839. The chart part counts only
    // when there are rows as well.
    struct Case {
        int levels;
        bool chart, rows;
        double height;
    } cases[] = {
        {10, true, true, 352}, {10, false, true, 239}, {10, true, false, 239}, // no rows: no chart
        {5, false, false, 139}, {40, true, true, 952}, {40, false, false, 839},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::depthBookHeight(c.levels, qv::depthBookTop(c.chart, c.rows)), c.height)
            << c.levels << ' ' << c.chart << ' ' << c.rows;
}

TEST(DepthOrderBookRules, BandsFollowTheFirstThreeDistinctPrices)
{
    // Levels of equal price share a band: both at 10.00 get the first colour, 9.99 the second and
    // 9.98 the third. 9.97 is the fourth distinct price and gets none.
    QList<FiveLevModel> bids{level("10.00", "300"), level("10.00", "100"), level("9.99", "800"), level("9.98", "50"),
                             level("9.97", "20"),   level("9.96", "9000")};
    bids[5].bgColor = Qt::yellow; // past the shown levels: kept, not counted
    // Only the first five levels are scanned, so the 9000 at index 5 does not count and 800 is the
    // largest.
    EXPECT_EQ(qv::screenDepthQuantity(bids, 5, true, kBands), 800);
    EXPECT_EQ(bids[0].bgColor, kBands[0]);
    EXPECT_EQ(bids[1].bgColor, kBands[0]);
    EXPECT_EQ(bids[2].bgColor, kBands[1]);
    EXPECT_EQ(bids[3].bgColor, kBands[2]);
    EXPECT_FALSE(bids[4].bgColor.isValid());
    EXPECT_EQ(bids[5].bgColor, QColor(Qt::yellow));

    // Bands off: every shown level loses its colour; the largest quantity still counts.
    EXPECT_EQ(qv::screenDepthQuantity(bids, 10, false, kBands), 9000);
    for (const auto& l : bids)
        EXPECT_FALSE(l.bgColor.isValid());

    // A first level priced 0 stays uncoloured until the price changes; single precision.
    QList<FiveLevModel> zero{level("0", "1"), level("0.0", "1"), level("5.00", "1"), level("5.000000001", "1")};
    qv::screenDepthQuantity(zero, 4, true, kBands);
    EXPECT_FALSE(zero[0].bgColor.isValid());
    EXPECT_FALSE(zero[1].bgColor.isValid());
    EXPECT_EQ(zero[2].bgColor, kBands[0]);
    EXPECT_EQ(zero[3].bgColor, kBands[0]);
}

TEST(DepthOrderBookRules, LevelRowTexts)
{
    // Best-price marker: at or better than the host's best price, never with a best price of 0.
    EXPECT_TRUE(qv::depthOrderRow(level("10.00", "1"), true, 10.00, 1, true, 9).bestMarker);
    EXPECT_FALSE(qv::depthOrderRow(level("9.99", "1"), true, 10.00, 1, true, 9).bestMarker);
    EXPECT_FALSE(qv::depthOrderRow(level("10.00", "1"), true, 0, 1, true, 9).bestMarker);
    // The side turns the comparison round: a bid is marked at or above the best price, an ask at
    // or below it. Here 10.01 is under the best ask of 10.02 and is marked, while 10.03 is not.
    EXPECT_TRUE(qv::depthOrderRow(level("10.01", "1"), false, 10.02, 1, true, 9).bestMarker);
    EXPECT_FALSE(qv::depthOrderRow(level("10.03", "1"), false, 10.02, 1, true, 9).bestMarker);

    // The nine characters of 1234.5678 need the smaller font of 10; the eight of 123.4567 below
    // still fit at 12. The bar is in proportion to the largest quantity, 12500 / 25000 being one
    // half, and the trend is 0 because the price equals the reference passed last.
    const auto wide = qv::depthOrderRow(level("1234.5678", "12500"), true, 0, 25000, true, 1234.5678);
    EXPECT_EQ(wide.priceFontSize, 10);
    EXPECT_EQ(wide.quantity, QStringLiteral("12.5K"));
    EXPECT_DOUBLE_EQ(wide.barWidth, 27);
    EXPECT_EQ(wide.trend, 0);
    const auto narrow = qv::depthOrderRow(level("123.4567", "", ""), false, 0, 0, true, 100);
    EXPECT_EQ(narrow.priceFontSize, 12);
    EXPECT_EQ(narrow.quantity, QStringLiteral("--"));
    EXPECT_EQ(narrow.participant, QStringLiteral("--"));
    // The largest quantity of 0 must not be used as a divisor.
    EXPECT_EQ(narrow.barWidth, 0) << "no largest quantity, no bar";
    // The trend is the sign of price against reference: 123.4567 over 100 gives 1, and 1 under 2
    // gives -1 below.
    EXPECT_EQ(narrow.trend, 1);
    EXPECT_EQ(qv::depthOrderRow(level("", "5"), true, 0, 5, false, 1).price, QStringLiteral("--"));
    EXPECT_EQ(qv::depthOrderRow(level("1", "5"), true, 0, 5, false, 2).barWidth, 0) << "bars off";
    EXPECT_EQ(qv::depthOrderRow(level("1", "5"), true, 0, 5, false, 2).trend, -1);
    // A level past the shown ones may be larger than the scanned maximum: its bar is longer.
    EXPECT_GT(qv::depthOrderRow(level("1", "500"), true, 0, 100, true, 2).barWidth, qv::kDepthBarMaxWidth);
}

TEST(DepthOrderBookRules, ExchangeMenuClicks)
{
    // Builds a menu entry from the two flags that decide a click, whether the user may use the
    // exchange and whether it is switched on.
    const auto e = [](bool permission, bool selected) {
        DepthOrderExchangeModel m;
        m.permission = permission;
        m.selected = selected;
        return m;
    };
    const QList<DepthOrderExchangeModel> one{e(true, true), e(true, false), e(false, false)};
    // The last selected exchange cannot be switched off, so clicking it has an answer of its own.
    // Once two are selected, the same click at index 0 is an ordinary toggle.
    EXPECT_EQ(qv::exchangeClick(one, 0), qv::ExchangeClick::OnlySelected);
    EXPECT_EQ(qv::exchangeClick(one, 1), qv::ExchangeClick::Toggle);
    EXPECT_EQ(qv::exchangeClick(one, 2), qv::ExchangeClick::Refused);
    // Index 3 is one past the end and -1 lies before the start; both are refused like an exchange
    // without permission.
    EXPECT_EQ(qv::exchangeClick(one, 3), qv::ExchangeClick::Refused);
    EXPECT_EQ(qv::exchangeClick(one, -1), qv::ExchangeClick::Refused);
    const QList<DepthOrderExchangeModel> two{e(true, true), e(true, true)};
    EXPECT_EQ(qv::exchangeClick(two, 0), qv::ExchangeClick::Toggle);
}

TEST(DepthOrderBookRules, OfferBannerStates)
{
    using Step = qv::DepthBookerStep;
    // The steps are checked in a fixed order: account, depth permission, declaration, activation.
    // The first one lacking decides, so a user without an account is sent to open one even with
    // the other flags set, and a missing permission comes before a missing activation.
    struct Case {
        qv::DepthBookerUser user;
        bool banner;
        const char* title;
        const char* button;
        Step step;
    } cases[] = {
        {{false, true, true, true}, true, "开户赠送美股深度行情", "立即启动", Step::OpenAccount},
        {{true, false, true, false}, true, "获取美股深度行情", "立即获取", Step::OpenDepthPage},
        {{true, true, false, false}, true, "启用美股深度行情", "免费体验", Step::ShowDeclaration},
        {{true, true, true, false}, true, "启用美股深度行情", "免费体验", Step::Activate},
        {{true, true, true, true}, false, "启用美股深度行情", "免费体验", Step::Nothing},
    };
    for (const Case& c : cases) {
        // The banner goes away only for the user with nothing left to do. The texts do not depend
        // on that: the last case still yields the title and button of the step before.
        EXPECT_EQ(qv::shouldShowDepthBookSwitchView(c.user), c.banner) << c.title;
        EXPECT_STREQ(qv::depthBookerTexts(c.user).title, c.title);
        EXPECT_STREQ(qv::depthBookerTexts(c.user).button, c.button);
        EXPECT_EQ(qv::depthBookerNextStep(c.user), c.step) << c.title;
    }

    // The current user is one object shared by the whole process, so it is reset before the check
    // and again after it, or later tests would see this account and permission.
    UserModel::resetForTesting();
    UserModel& u = UserModel::currentUser();
    u.setUsStockStatus(QStringLiteral("2"));
    u.marketPermission().depthOrderBookPermission = QStringLiteral("ARCA");
    const auto now = qv::DepthBookerUser::current();
    // Only the account status and the permission were set. The other two flags must read false
    // from a freshly reset user, which shows that they are not derived from the permission.
    EXPECT_TRUE(now.hasOpenAccount && now.hasDepthPermission);
    EXPECT_FALSE(now.activated || now.signedDeclaration);
    UserModel::resetForTesting();
}
