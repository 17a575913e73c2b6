// The option chain model on made-up answers: the expiry list and one more expiry per refresh, the
// visible contracts asked, saved, external and repeated underlyings, two series on one date, the
// captions, unpicking a combination leg, and the expiry test in New York time.
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "data/center/QVDataCenter.h"
#include "proto/basic_data.pb.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Collects what the model asks for through the request callbacks. Nothing is answered
// automatically: a test reads these records and then hands the model an answer itself. Tests clear
// the lists before a step, so what they find afterwards was asked by that step alone.
struct ChainSent {
    QList<QString> lists; // expiry date asked, "" for the expiry list
    QStringList details;
    // Only counted: the callback's two arguments are dropped.
    int baseInfos = 0;
};

// Stands in for the page: each delegate call is appended rather than overwriting the last, so a
// test can tell one notification from two, or from none.
struct Host : QVUsOptionChainVcDelegate {
    QList<qint64> counts;
    QStringList expiries;
    QList<std::shared_ptr<QVOptionsModel>> selections;
    void updateRequstDataCountLabelWithCount(qint64 n) override { counts << n; }
    void optionChainVcDidSelectExpireDate(QVUsOptionChainModel*, const QString& d) override { expiries << d; }
    void optionTableVcSelectChangeWithOptionStock(const std::shared_ptr<QVOptionsModel>& leg) override { selections << leg; }
};

// Builds one expiry with every field as text. The defaults give type 2 with settlement "N"; tests
// override the type and settlement where the caption or the identity of the series matters.
ExpireDateVO expiryOf(const char* date, const char* type = "2", const char* settlement = "N", const char* category = "0")
{
    ExpireDateVO e;
    e.set_expiredate(date);
    e.set_expirationtype(type);
    e.set_settlementdatetype(settlement);
    e.set_optioncategory(category);
    return e;
}

// An answer listing `expiries` with the strikes 8..12 of expiries[current].
UsOptionChainBaseFrameVOV2 answerOf(const QList<ExpireDateVO>& expiries, int current, const char* price = "10")
{
    // The underlying price defaults to 10, the middle of the strikes 8 to 12, so a strike window
    // has rows on both sides of it.
    UsOptionChainBaseFrameVOV2 a;
    a.set_underlyingprice(price);
    *a.mutable_currentexpiredate() = expiries[current];
    for (int i = 0; i < expiries.size(); ++i) {
        *a.add_expiredatelist() = expiries[i];
        // Days left are matched to expiries by position, so one is added for each expiry: 1, 2, 3
        // and so on. They are not worked out from the dates.
        a.add_remaindayslist(i + 1);
    }
    // The expiry part of the contract code is the date without dashes and century, followed by the
    // type: 2026-12-18 of type 1 gives 2612181. Having the type in it keeps the codes of two
    // series on one date apart.
    const QString day = QString::fromStdString(expiries[current].expiredate()).remove(u'-').mid(2) +
                        QString::fromStdString(expiries[current].expirationtype());
    for (int k = 8; k <= 12; ++k) {
        // One line holds the call and the put of a strike, so five strikes make five lines but ten
        // contracts. Strike 10 of the first expiry gives TEST2612181C10000 and TEST2612181P10000.
        UsOptionBaseLineVO* line = a.add_baselinelist();
        for (bool call : {true, false}) {
            UsOptionBaseVO* s = call ? line->mutable_call() : line->mutable_put();
            const QString code = QStringLiteral("TEST%1%2%3").arg(day, call ? QStringLiteral("C") : QStringLiteral("P")).arg(k * 1000);
            s->set_securitycode(code.toStdString());
            s->set_securityname(code.toStdString());
            s->set_strikeprice(QString::number(k).toStdString());
            s->set_datatype("20003");
        }
    }
    return a;
}

// In date order, because the refresh test expects the expiries to be asked for one after another
// by index. With five strikes each they add up to the 25 rows counted there.
const QList<ExpireDateVO> kFive = {expiryOf("2026-12-18", "1", "Y"), expiryOf("2026-12-24"), expiryOf("2026-12-31", "19"),
                                   expiryOf("2027-01-08"), expiryOf("2027-01-15", "1")};

// Runs the chain without a network or widgets: the clock, the requests, the delegate and the
// visible rows are all supplied by the fixture, and answers are delivered by calling the model's
// receive methods directly.
class UsOptionChainModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        chain.setDelegate(&host);
        // This is 10:00 in New York, two days before the first expiry, so no expiry in kFive has
        // passed unless a test moves the clock.
        chain.setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(15, 0), QTimeZone::utc()); });
        // A null expiry means the expiry list itself is wanted; it is recorded as an empty string
        // so that both kinds of request keep their order in one list.
        chain.setRequests({[this](const QVStockItem&, const ExpireDateVO* e) {
                               sent.lists << (e ? QString::fromStdString(e->expiredate()) : QString());
                           },
                           [this](const QString& codes) { sent.details << codes; },
                           [this](const QString&, const QString&) { ++sent.baseInfos; }});
        QVUsOptionChainModel::View view;
        // Reads the member at each call, so a test scrolls the table simply by assigning to
        // visible before the next refresh.
        view.visibleIndexPaths = [this] { return visible; };
        chain.setView(view);
        underlying.setSecurityCode(QStringLiteral("TEST"));
        underlying.setDataType(QStringLiteral("20000"));
    }

    // Brings the chain to the state after its first answer: five expiries known, strikes present
    // for the first only. The list type is set before the underlying is chosen so that it already
    // holds when the answer arrives. The last argument of the answer is true for the expiry list
    // and false where tests deliver the strikes of one further expiry.
    void loadFive(quint64 listType)
    {
        chain.setListType(listType);
        chain.setSelectItem(underlying);
        chain.strategyReqDidRecvOptionList(nullptr, answerOf(kFive, 0), true);
    }

    QVUsOptionChainModel chain{0};
    Host host;
    ChainSent sent;
    QList<QVUsOptionChainModel::IndexPath> visible;
    QVStockItem underlying;
};

} // namespace

TEST_F(UsOptionChainModelTest, LoadsOneExpiryPerRefreshAndCountsOnce)
{
    // Set before loading, so the first strikes are already cut to the window: of 8 to 12 around a
    // price of 10, the rows 9, 10, 11 and 12 remain and 8 is left out.
    chain.selectStrikeCount(QVOptionsStrikeCountModel(QStringLiteral("4"), QVOptionsStrikeCountModel::kStrikeCountId4, 4));
    loadFive(1);
    ASSERT_EQ(chain.expireDateArr().size(), 5);
    EXPECT_EQ(chain.lastPrice(), QStringLiteral("10"));
    // The chosen (first) expiry is asked before the answer's own strikes are stored.
    ASSERT_EQ(sent.lists, (QList<QString>{QString(), QStringLiteral("2026-12-18")}));
    ASSERT_TRUE(chain.expireDateArr()[0]->dataArray);
    EXPECT_EQ(chain.expireDateArr()[0]->showArray.size(), 4); // the window of 4 around 10
    ASSERT_TRUE(chain.selectOption());
    EXPECT_EQ(chain.selectOption()->stockModel->strikePrice(), QStringLiteral("11")); // first strike above 10

    visible = {{0, 0}, {0, 1}};
    // Starts at 1 because loading has already brought the first expiry's strikes. Each round asks
    // for one date and delivers its answer before the next refresh, which is what moves the chain
    // on to the following expiry.
    for (int i = 1; i < 5; ++i) {
        sent.lists.clear();
        chain.refreshAction();
        ASSERT_EQ(sent.lists.size(), 1) << i;
        EXPECT_EQ(sent.lists[0], QString::fromStdString(kFive[i].expiredate()));
        // Only the visible rows are quoted: the two shown strikes 9 and 10 of the first expiry.
        EXPECT_EQ(sent.details.last(), QStringLiteral("TEST2612181C9000,TEST2612181P9000,TEST2612181C10000,TEST2612181P10000"));
        chain.strategyReqDidRecvOptionList(nullptr, answerOf(kFive, i), false);
        // Still empty after the last expiry's answer too: the count is reported by the refresh
        // that finds nothing left to ask for, not by the answer.
        EXPECT_TRUE(host.counts.isEmpty());
    }
    sent.lists.clear();
    chain.refreshAction();
    EXPECT_TRUE(sent.lists.isEmpty());
    // Five expiries of five strike rows each. The count takes in the full strike lists, not the
    // window of four rows and not the fifty single contracts.
    EXPECT_EQ(host.counts, (QList<qint64>{25}));
    EXPECT_TRUE(chain.hadAllOptionsLoaded());
    // A further refresh must not report the total a second time.
    chain.refreshAction();
    EXPECT_EQ(host.counts.size(), 1);
    // A visible row beyond the shown rows sends nothing.
    const qsizetype before = sent.details.size();
    visible = {{0, 9}};
    chain.refreshAction();
    EXPECT_EQ(sent.details.size(), before);
}

TEST_F(UsOptionChainModelTest, DetailsAndThePriceReachTheLegs)
{
    loadFive(0);
    // Only some fields are set, as the test checks the last price and the implied volatility
    // alone.
    UsOptionVO vo;
    vo.set_securitycode("TEST2612181C10000");
    vo.set_lastprice("1.23");
    vo.set_impliedvolatility("0.31");
    UsOptionVO stranger;
    stranger.set_securitycode("OTHER");
    stranger.set_lastprice("9.99");
    // The quotes are matched to legs by security code. The one for OTHER belongs to no loaded
    // contract and must be dropped, not added to the map as a new leg.
    chain.strategyReqDidRecvOptionDetail(nullptr, {vo, stranger});
    const auto leg = chain.dataMap().value(QStringLiteral("TEST2612181C10000"));
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->stockModel->lastPrice(), QStringLiteral("1.23"));
    EXPECT_EQ(leg->stockModel->impliedVolatility(), QStringLiteral("0.31"));
    EXPECT_FALSE(chain.dataMap().contains(QStringLiteral("OTHER")));
    EXPECT_TRUE(chain.hadReqDetail());
    // The underlying's quote moves the split without a request.
    const qsizetype lists = sent.lists.size(), details = sent.details.size();
    // The handler's result tells whether the quote was for the chosen underlying: TEST is taken
    // and returns true, while ELSE returns false and leaves the price at 11.5.
    HqBasicDataVo q;
    q.set_securitycode("TEST");
    q.set_lastprice("11.5");
    EXPECT_TRUE(chain.chartDataHandlerDidRecvStockDetail(nullptr, q));
    EXPECT_EQ(chain.lastPrice(), QStringLiteral("11.5"));
    EXPECT_EQ(sent.lists.size(), lists);
    EXPECT_EQ(sent.details.size(), details);
    q.set_securitycode("ELSE");
    q.set_lastprice("1");
    EXPECT_FALSE(chain.chartDataHandlerDidRecvStockDetail(nullptr, q));
    EXPECT_EQ(chain.lastPrice(), QStringLiteral("11.5"));
}

TEST_F(UsOptionChainModelTest, SameUnderlyingSavedAndExternalDates)
{
    loadFive(0);
    // Gives the third expiry strikes as well, so that there is something to lose if choosing the
    // same underlying again cleared the chain.
    chain.strategyReqDidRecvOptionList(nullptr, answerOf(kFive, 2), false);
    sent.lists.clear();
    chain.setSelectItem(underlying);
    // Choosing the same underlying asks for the expiry list once more, and for nothing else, while
    // the loaded expiries stay in place.
    EXPECT_EQ(sent.lists, (QList<QString>{QString()}));
    EXPECT_EQ(chain.expireDateArr().size(), 5);
    ASSERT_TRUE(chain.expireDateArr()[2]->dataArray); // kept
    // Its answer keeps the strikes already loaded.
    chain.strategyReqDidRecvOptionList(nullptr, answerOf(kFive, 0), true);
    ASSERT_TRUE(chain.expireDateArr()[2]->dataArray);
    EXPECT_EQ(chain.expireDateArr()[2]->dataArray->size(), 5);

    // A saved date not in the list chooses the first expiry.
    host.expiries.clear();
    // The delegate hears which date was really chosen, here the first expiry in place of the saved
    // one.
    chain.configSaveDataWithExpireDate(QStringLiteral("2030-01-01"), QString());
    EXPECT_EQ(host.expiries, QStringList{QStringLiteral("2026-12-18")});
    chain.configSaveDataWithExpireDate(QStringLiteral("2027-01-08"), QString());
    EXPECT_EQ(chain.selDateModel()->expireDate, QStringLiteral("2027-01-08"));

    // An external date is chosen when the next list arrives, in tag mode only.
    host.expiries.clear();
    // The date is only remembered here; the delegate is told once the following answer has been
    // handled.
    chain.selectDateWithDateStr(QStringLiteral("2026-12-31"));
    chain.strategyReqDidRecvOptionList(nullptr, answerOf(kFive, 0), true);
    EXPECT_EQ(host.expiries, QStringList{QStringLiteral("2026-12-31")});
    // loadFive(0) had put the chain in tag mode. With list type 1 the same answer must not report
    // a chosen date.
    chain.setListType(1);
    host.expiries.clear();
    chain.strategyReqDidRecvOptionList(nullptr, answerOf(kFive, 0), true);
    EXPECT_TRUE(host.expiries.isEmpty());

    // Another underlying clears everything.
    QVStockItem other;
    other.setSecurityCode(QStringLiteral("ELSE"));
    // The clearing happens on the choice itself, before an answer for the new underlying arrives,
    // so old strikes and the old price cannot show under the new code.
    chain.setSelectItem(other);
    EXPECT_TRUE(chain.expireDateArr().isEmpty());
    EXPECT_TRUE(chain.dataMap().isEmpty());
    EXPECT_TRUE(chain.lastPrice().isEmpty());
}

TEST_F(UsOptionChainModelTest, TwoSeriesOnOneDateAndCaptions)
{
    // Same date, different type. Were expiries keyed by date alone, the second answer would land
    // on the first entry and the dictionary would hold one expiry instead of two.
    const QList<ExpireDateVO> twin = {expiryOf("2026-12-18", "1", "Y"), expiryOf("2026-12-18", "2")};
    chain.setSelectItem(underlying);
    chain.strategyReqDidRecvOptionList(nullptr, answerOf(twin, 0), true);
    chain.strategyReqDidRecvOptionList(nullptr, answerOf(twin, 1), false);
    ASSERT_EQ(chain.expireDateArr().size(), 2);
    EXPECT_NE(QVUsOptionChainModel::expiryKey(twin[0]), QVUsOptionChainModel::expiryKey(twin[1]));
    EXPECT_EQ(chain.dateDictM().size(), 2);
    ASSERT_TRUE(chain.expireDateArr()[0]->dataArray && chain.expireDateArr()[1]->dataArray);
    // The type digit separates them: the first rows are TEST2612181C8000 and TEST2612182C8000.
    EXPECT_NE(chain.expireDateArr()[0]->dataArray->first()->callModel()->stockModel->securityCode(),
              chain.expireDateArr()[1]->dataArray->first()->callModel()->stockModel->securityCode());

    const QString day = QStringLiteral("天");
    // A caption is the date with slashes, a raised mark for the type, the days left in brackets
    // and AM for settlement "Y". Zero days left drops the brackets altogether, and type 1 has no
    // mark.
    const struct {
        ExpireDateVO e;
        qint64 left;
        QString caption;
    } cases[] = {
        {expiryOf("2026-12-31", "19", "Y"), 3, QStringLiteral("2026/12/31") + QChar(0x1D31) + QChar(0x1D3C) + QChar(0x1D39) + QStringLiteral("(3") + day + QStringLiteral(")AM")},
        {expiryOf("2026-12-31", "19", "Y"), 0, QStringLiteral("2026/12/31") + QChar(0x1D31) + QChar(0x1D3C) + QChar(0x1D39) + QStringLiteral("AM")},
        {expiryOf("2026-12-24", "2"), 8, QStringLiteral("2026/12/24") + QChar(0x1D42) + QStringLiteral("(8") + day + QStringLiteral(")")},
        {expiryOf("2027-03-19", "4"), 0, QStringLiteral("2027/03/19") + QChar(0x1D3C) + QChar(0x0334)},
        {expiryOf("2027-01-15", "1"), 0, QStringLiteral("2027/01/15")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVUsOptionChainModel::expiryCaption(c.e, c.left), c.caption) << c.caption.toStdString();
    // With category "1" the special symbol follows the date, and AM is absent although the
    // settlement is "Y".
    ExpireDateVO special = expiryOf("2027-01-15", "1", "Y", "1");
    special.set_specialsymbol("#");
    EXPECT_EQ(QVUsOptionChainModel::expiryCaption(special, 0), QStringLiteral("2027/01/15#"));
}

TEST_F(UsOptionChainModelTest, UnpickingTheLastLegOfAnExpiry)
{
    loadFive(0);
    // Index 2 is strike 10 in the full list of 8 to 12.
    auto& row = chain.expireDateArr()[0]->dataArray->at(2);
    row->callModel()->priceType = 2;
    // A picked leg is held in three places: the map by code, the ordered list and the expiry's
    // flag. The test fills them by hand, and the flag comes last because it is worked out from the
    // price type set above.
    chain.cacuDataMap().insert(row->callModel()->stockModel->securityCode(), row->callModel());
    chain.cacuDataMrr() << row->callModel();
    chain.expireDateArr()[0]->priceHadSelect = QVUsOptionChainModel::sectionHasSelectedPrice(*chain.expireDateArr()[0]);
    ASSERT_TRUE(chain.expireDateArr()[0]->priceHadSelect);
    // Only the leg's own state is changed; the event must bring the map, the list and the flag
    // back in line with it. As this was the expiry's only picked leg, the flag falls too.
    row->callModel()->priceType = 0;
    chain.optionStateChangedEvent();
    EXPECT_TRUE(chain.cacuDataMap().isEmpty());
    EXPECT_TRUE(chain.cacuDataMrr().isEmpty());
    EXPECT_FALSE(chain.expireDateArr()[0]->priceHadSelect);
}

TEST(UsOptionChainExpiry, BothDateFormsAgainstTodayInNewYork)
{
    // TZ belongs to the whole process, so it is saved here and put back at the end for the tests
    // that run afterwards.
    const QByteArray savedTz = qgetenv("TZ");
    const auto at = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
    };
    // The same table must hold whatever the machine's own zone is, one far ahead of New York and
    // New York itself.
    for (const char* tz : {"Asia/Hong_Kong", "America/New_York"}) {
        qputenv("TZ", tz);
        // The C library takes up a changed TZ reliably only after this call.
        tzset();
        // Midnight in New York is 05:00 UTC in winter and 04:00 UTC in summer. The rows sit half
        // an hour either side of it around both clock changes of 2026, so a fixed offset would
        // fail some of them.
        const struct {
            const char* date;
            QDateTime now;
            bool expired;
        } cases[] = {
            {"2026-03-07", at(3, 8, 4, 30), false}, // 23:30 EST on the 7th
            {"2026/03/07", at(3, 8, 4, 30), false},
            {"2026-03-07", at(3, 8, 5, 30), true},  // past midnight in New York
            {"2026-03-08", at(3, 8, 7, 30), false}, // 03:30 EDT, after the change
            {"2026-10-31", at(11, 1, 3, 30), false}, // 23:30 EDT on the 31st
            {"2026/10/31", at(11, 1, 4, 30), true},
            {"2026-11-01", at(11, 2, 4, 30), false}, // 23:30 EST, after the change
            {"2026-11-01", at(11, 2, 5, 30), true},
            {"2027-01-15", at(11, 2, 5, 30), false},
            {"20261231", at(11, 2, 5, 30), true}, // unreadable: expired
            {"", at(11, 2, 5, 30), true},
        };
        // EXPECT rather than ASSERT, so that a failing row does not leave the function before TZ
        // is restored.
        for (const auto& c : cases)
            EXPECT_EQ(QVUsOptionChainModel::isExpired(QString::fromLatin1(c.date), c.now), c.expired)
                << tz << " " << c.date << " " << c.now.toString(Qt::ISODate).toStdString();
    }
    // An unset variable reads back as empty, so it is removed again rather than set to an empty
    // zone.
    if (savedTz.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedTz);
    tzset();
}

TEST_F(UsOptionChainModelTest, ADashDateOfTodayIsNotAskedAgain)
{
    loadFive(0);
    chain.setClock([] { return QDateTime(QDate(2026, 12, 18), QTime(20, 0), QTimeZone::utc()); }); // 15:00 in New York
    chain.setMarketTests({[](int) { return true; }, [](qint64) { return true; }, [] { return true; }});
    // Drops the requests made while loading, leaving only those of the three triggers below.
    sent.lists.clear();
    chain.viewWillAppear();
    chain.handleMarketOpenType(1);
    chain.handleHqPermissionSwitch(1);
    EXPECT_TRUE(sent.lists.isEmpty());
    EXPECT_TRUE(chain.delayStripShown());
    // The next day in New York the first expiry has passed: every trigger asks again.
    chain.setClock([] { return QDateTime(QDate(2026, 12, 19), QTime(5, 30), QTimeZone::utc()); });
    chain.viewWillAppear();
    chain.handleMarketOpenType(1);
    chain.handleHqPermissionSwitch(1);
    // It is now 00:30 on the 19th in New York. One request for each of the three triggers.
    EXPECT_EQ(sent.lists.size(), 3);
    chain.viewDidDisappear();
}
