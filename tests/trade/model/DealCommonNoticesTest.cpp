// When the trade prompts show and what they say: the market-order reminder, the new-listing
// check of US market orders, the assessment checks and the condition-order warnings.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/ipo.pb.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Checks when QVDealCommon asks for a prompt and which words it supplies. The answers depend on
// shared state, so each test first sets what it needs in the stored preferences, the client
// configuration, the server clock, the current user or the language, and then asks. Within a test
// the order matters: defaults and fallbacks are checked before the state that replaces them is
// written. The fixture puts a fixed account in place before each test, and the two helpers before
// the new-listing test add a listing and set the clock.
class DealCommonNotices : public testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("880001"); });
    }
};

TEST_F(DealCommonNotices, MarketOrderReminderShowsForMarketOrdersOfEachNumbering)
{
    struct Case {
        int entrustType;
        int tradeType;
        bool condOrder;
        bool shown;
    };
    // The number that means a market order depends on the trade type: 5 for types 0, 1 and 2, but
    // 2 for type 3. Condition orders count differently again, with 3 for type 0 and 0 for type 3,
    // so entrust type 3 with trade type 0 is shown only when condOrder is set.
    const Case cases[] = {
        {5, 0, false, true}, {5, 1, false, true}, {5, 2, false, true}, {3, 0, false, false}, {3, 0, true, true},
        {2, 3, false, true}, {2, 0, false, false}, {5, 3, false, false}, {0, 3, true, true}, {5, 7, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::needsMarketOrderReminder(c.entrustType, c.tradeType, c.condOrder), c.shown)
            << c.entrustType << " " << c.tradeType << " " << c.condOrder;
    // A stored false silences the reminder, so it is written only after the rows that expect it to
    // show.
    QVPreferenceManager::setPreferenceValue(false, QString::fromLatin1(QVPreferenceManager::kMarketOrderRemindKey));
    EXPECT_FALSE(QVDealCommon::needsMarketOrderReminder(5, 0, true));
}

TEST_F(DealCommonNotices, MarketOrderNoticeComesFromTheTipOrTheFixedText)
{
    const QString more = QStringLiteral("更多市价单说明");
    // No tip: the fixed text of the market and the fixed title.
    QVDealCommon::MarketOrderNotice notice = QVDealCommon::marketOrderNotice(3);
    EXPECT_EQ(notice.title, u"市价单提醒");
    EXPECT_EQ(notice.content, QVDealCommon::getMarketOrderTips(3));
    // The fourth item is the one that names the market: futures for type 3, US for type 2, Hong
    // Kong for type 1.
    EXPECT_TRUE(notice.content.contains(QStringLiteral("4、期货市价单")));
    EXPECT_TRUE(notice.content.endsWith(more));
    EXPECT_TRUE(notice.link.isEmpty());
    EXPECT_TRUE(QVDealCommon::getMarketOrderTips(2).contains(QStringLiteral("4、美股市价单")));
    EXPECT_TRUE(QVDealCommon::getMarketOrderTips(1).contains(QStringLiteral("4、港股市价单")));
    EXPECT_EQ(QVDealCommon::getMarketOrderTips(0).count(u'\n'), 4);

    H5UrlsConfiger::PositionTable tips;
    QVHandoutsItem hk;
    hk.setContent(QStringLiteral("港股市价单说明"));
    hk.setPosition(QStringLiteral("港股市价单"));
    hk.setRedirectUrl(QStringLiteral("https://example.com/hk"));
    tips.insert(QStringLiteral("205"), hk);
    // Position and link stay unset here, so the title has to fall back to the fixed one.
    QVHandoutsItem us;
    us.setContent(QStringLiteral("美股说明\n") + more);
    tips.insert(QStringLiteral("206"), us);
    // From here on the notices of types 0, 1 and 2 come from this table: the tip's position
    // becomes the title and its redirect URL the link. The fixed-text checks above need the table
    // without these entries.
    QVClientConfig::shareClientConfig().urls().setCmsPositionDict(tips);

    notice = QVDealCommon::marketOrderNotice(0);
    EXPECT_EQ(notice.title, u"港股市价单");
    EXPECT_EQ(notice.content, QStringLiteral("港股市价单说明\n") + more);
    EXPECT_EQ(notice.link, u"https://example.com/hk");
    EXPECT_EQ(QVDealCommon::marketOrderNotice(1).title, u"港股市价单"); // A shares share position 205
    // Content already ending with the words gets no second copy.
    notice = QVDealCommon::marketOrderNotice(2);
    EXPECT_EQ(notice.content, QStringLiteral("美股说明\n") + more);
    EXPECT_EQ(notice.title, u"市价单提醒");
}

TEST_F(DealCommonNotices, FixedMarketOrderTextsAreTranslatedWhole)
{
    // Stops the test if English cannot be set, since the texts below would then still be Chinese
    // and every check on them would mislead.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    const QString hk = QVDealCommon::getMarketOrderTips(0);
    const QString futures = QVDealCommon::getMarketOrderTips(3);
    const QString more = QVLocalizedString("更多市价单说明");
    // All three English texts are already held, so the language goes back before the checks and
    // later tests find Chinese again.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    EXPECT_FALSE(hk.contains(QStringLiteral("市价单")));
    EXPECT_FALSE(futures.contains(QStringLiteral("期货")));
    EXPECT_EQ(hk.count(u'\n'), 4);
    EXPECT_TRUE(hk.endsWith(more));
}

void listUS(const char* code, const char* date, const char* time)
{
    // The code goes into the entry as well as into the table key, because the lookup compares the
    // two. The table is copied, extended and set back, so listings added earlier stay.
    auto ipo = std::make_shared<HqStockIpoVO>();
    ipo->set_securitycode(code);
    ipo->set_listingdate(date);
    ipo->set_timenode(time);
    QVClientConfig::IpoTable table = QVClientConfig::shareClientConfig().iPOListDict();
    table.insert(QString::fromLatin1(code), ipo);
    QVClientConfig::shareClientConfig().setIPOListDict(table);
}

// The server clock set to a New York wall-clock time.
void setNewYorkClock(const QDateTime& newYork)
{
    // The clock takes Beijing fields, and the conversion can change the date: 11:29:59 in New York
    // on 5 November 2024 is 00:29:59 on 6 November in Beijing. That is why the date is passed
    // along with the time.
    const QDateTime beijing = newYork.toTimeZone(QVTimestamper::beijingZone());
    QVTimestamper::shareTimestamper().setClockFields(beijing.date().year(), beijing.date().month(), beijing.date().day(),
                                                     beijing.time().hour(), beijing.time().minute(),
                                                     beijing.time().second());
}

TEST_F(DealCommonNotices, NewListingWarningOnlyBeforeTheListingOpens)
{
    listUS("NEWCO", "2024-11-05", "11:30");
    const QDate day(2024, 11, 5);
    setNewYorkClock(QDateTime(day, QTime(11, 29, 59), QVTimestamper::newYorkZone()));
    EXPECT_TRUE(QVDealCommon::isBeforeUSListing(QStringLiteral("NEWCO"), QStringLiteral("5"), 2));
    EXPECT_FALSE(QVDealCommon::isBeforeUSListing(QStringLiteral("NEWCO"), QStringLiteral("3"), 2));
    EXPECT_FALSE(QVDealCommon::isBeforeUSListing(QStringLiteral("NEWCO"), QStringLiteral("5"), 0));
    EXPECT_FALSE(QVDealCommon::isBeforeUSListing(QStringLiteral("OLDCO"), QStringLiteral("5"), 2));
    // The listing minute itself already counts as open: one second earlier the warning shows, at
    // 11:30:00 it does not.
    setNewYorkClock(QDateTime(day, QTime(11, 30, 0), QVTimestamper::newYorkZone()));
    EXPECT_FALSE(QVDealCommon::isBeforeUSListing(QStringLiteral("NEWCO"), QStringLiteral("5"), 2));
    // An entry filed under another code does not count.
    listUS("OTHER", "2030-01-01", "09:30");
    QVClientConfig::IpoTable table = QVClientConfig::shareClientConfig().iPOListDict();
    // Both keys now share one entry whose own code is OTHER. The listing lies ahead of the clock,
    // so only the differing code can make ALIAS answer false.
    table.insert(QStringLiteral("ALIAS"), table.value(QStringLiteral("OTHER")));
    QVClientConfig::shareClientConfig().setIPOListDict(table);
    EXPECT_TRUE(QVDealCommon::isBeforeUSListing(QStringLiteral("OTHER"), QStringLiteral("5"), 2));
    EXPECT_FALSE(QVDealCommon::isBeforeUSListing(QStringLiteral("ALIAS"), QStringLiteral("5"), 2));
}

TEST_F(DealCommonNotices, AssessmentChecks)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setSupDerivativeTypes({QStringLiteral("10006")});
    // This list matches on the stock code: the plain stock below has the same data type 10000 and
    // still has to pass.
    config.setIdealMoneyTypes(QJsonArray{QJsonObject{{QStringLiteral("stockCode"), QStringLiteral("03066.HK")},
                                                     {QStringLiteral("dataType"), QStringLiteral("10000")}}});
    const QVStockItem warrant = QVStockItem::itemWithCode(QStringLiteral("12345.HK"), QStringLiteral("w"), QStringLiteral("10006"));
    const QVStockItem etf = QVStockItem::itemWithCode(QStringLiteral("03066.HK"), QStringLiteral("e"), QStringLiteral("10000"));
    const QVStockItem plain = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("t"), QStringLiteral("10000"));

    struct Case {
        bool buy;
        int shortType;
        bool order;
        bool stopped;
    };
    // With short type 1 the sides of an ordinary order swap: buying passes and selling is stopped.
    // With order false, which marks a condition order, each row here is stopped whatever its side.
    const Case cases[] = {
        {true, 0, true, true},   {false, 0, true, false}, // selling what is held passes
        {false, 0, false, true},                          // the same sell from a condition order is stopped
        {true, 1, true, false},  {true, 1, false, true},  {false, 1, true, true},
    };
    // Both checks share one table of answers, and the user has passed neither assessment yet, so
    // this runs before the flags are set below.
    for (const Case& c : cases) {
        EXPECT_EQ(QVDealCommon::needsDerivativeAssessment(warrant, c.buy, c.shortType, c.order), c.stopped)
            << c.buy << c.shortType << c.order;
        EXPECT_EQ(QVDealCommon::needsIdealMoneyAssessment(etf, c.buy, c.shortType, c.order), c.stopped)
            << c.buy << c.shortType << c.order;
        EXPECT_FALSE(QVDealCommon::needsDerivativeAssessment(plain, c.buy, c.shortType, c.order));
        EXPECT_FALSE(QVDealCommon::needsIdealMoneyAssessment(plain, c.buy, c.shortType, c.order));
    }
    // Stock type 201 counts as a derivative whatever the list says.
    QVStockItem cbbc = plain;
    cbbc.setStockType(201);
    EXPECT_TRUE(QVDealCommon::needsDerivativeAssessment(cbbc, true, 0, true));

    // Each flag lifts only its own check: after this one the warrant passes while the fund is
    // still stopped, until the second flag is set.
    UserModel::currentUser().setHasEvaluation(true);
    EXPECT_FALSE(QVDealCommon::needsDerivativeAssessment(warrant, true, 0, true));
    EXPECT_TRUE(QVDealCommon::needsIdealMoneyAssessment(etf, true, 0, true));
    UserModel::currentUser().setHasIDealMoney(true);
    EXPECT_FALSE(QVDealCommon::needsIdealMoneyAssessment(etf, true, 0, true));
}

TEST_F(DealCommonNotices, ConditionOrderWarnings)
{
    const QHash<QString, QString> stock = QVDealCommon::getCondOrderErrorInfo(0);
    const QHash<QString, QString> futures = QVDealCommon::getCondOrderErrorInfo(3);
    EXPECT_EQ(stock.value(QStringLiteral("4-1")), u"当前可卖数量不足，继续操作可能导致条件单触发后下单失败");
    // The same code is worded by trade type: for futures, selling more than is held may open a
    // short position, so the text warns of that as well as of a failed order.
    EXPECT_EQ(futures.value(QStringLiteral("4-1")), u"当前可卖数量不足,条件单触发后可能会形成空仓或下单失败,是否继续.");
    EXPECT_EQ(futures.value(QStringLiteral("4-2")), u"当前可平仓数量不足,条件单触发后可能会形成多仓或下单失败,是否继续.");
    EXPECT_EQ(stock.value(QStringLiteral("4-3")), futures.value(QStringLiteral("4-3")));
    EXPECT_FALSE(stock.contains(QStringLiteral("4-10")));
    EXPECT_EQ(stock.value(QStringLiteral("3-54")), stock.value(QStringLiteral("4-19")));
    EXPECT_EQ(stock.value(QStringLiteral("4-22")), stock.value(QStringLiteral("3-55")));
    EXPECT_EQ(stock.value(QStringLiteral("4-13")), stock.value(QStringLiteral("4-18")));
    // Pins the number of codes in the stock table, so adding or removing one there means changing
    // this count too.
    EXPECT_EQ(stock.size(), 23);
}

} // namespace
