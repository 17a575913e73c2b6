// The new-stock analyzer's data service on captured requests and hand-made answers: the four
// requests and when they are not sent, answers matched to the service and handed over unchanged in
// arrival order, the similar-IPO presets and the catalogue (years by the server clock, sponsors with
// index letters, industries from the board list).
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/SecurityServices.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/strategy/model/StrategySupport.h"
#include "tests/support/FastServerClock.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace {

// One captured request. The sender gets its message by const reference, so the message is kept
// here as a copy that a test can still read after the request call has returned.
struct Sent {
    QVSocketManager::Connection connection;
    quint32 type;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

// Records every callback it hears, in order.
class Recorder : public QVNewStockAnalyzerShareInfoDelegate {
public:
    // Entries have the form kind:figure, where the figure is taken from the answer. A null
    // response is written as none, so a failed answer ("list:none") can be told from an answer
    // with no rows ("list:0").
    QStringList heard;
    void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* r) override
    {
        heard << (r ? QStringLiteral("list:%1").arg(r->totalcount()) : QStringLiteral("list:none"));
    }
    void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse* r) override
    {
        heard << (r ? QStringLiteral("detail:%1").arg(r->data_size()) : QStringLiteral("detail:none"));
    }
    void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* r) override
    {
        heard << (r ? QStringLiteral("marks:%1").arg(r->stockremindsign_size()) : QStringLiteral("marks:none"));
    }
    void newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* r) override
    {
        heard << (r ? QStringLiteral("params:") + QString::fromStdString(r->listingyear()) : QStringLiteral("params:none"));
    }
};

// Overrides a single callback. That it can be instantiated shows that the other callbacks have
// default bodies in the base, and the counter shows that only detail answers arrive here.
class DetailOnly : public QVNewStockAnalyzerShareInfoDelegate {
public:
    int details = 0;
    void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse*) override
    {
        ++details;
    }
};

// Builds an answer in the form the service's callbacks read: an envelope with the request id and
// response code, the payload packed inside it, stored under the notification's object key. The
// payload type is not tied to the id, so a test can pair an id with a message of another kind.
// Code 0 is the normal answer; a test passes 1 for a refused one.
QVNotification answerOf(const QString& id, const google::protobuf::Message& payload, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// The client configuration and the clock are shared by the whole process, so they are reset both
// before and after each test. Without this a language or a date set in one test would change the
// texts and year buckets of the next.
class NewStockAnalyzerShareInfoTest : public ::testing::Test {
protected:
    QVNewStockAnalyzerShareInfo service;
    QList<Sent> sent;

    void SetUp() override
    {
        QVClientConfig::resetForTesting();
        QVTimestamper::resetForTesting();
        service.setSender([this](QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m,
                                 const QString& id) {
            // The sender sees only the base class, so New() makes an empty message of the same
            // concrete type and CopyFrom fills it. The last() helper relies on that type being
            // kept.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.append({c, type, copy, id});
        });
    }
    void TearDown() override
    {
        qv::SecurityServices::resetForTesting();
        QVClientConfig::resetForTesting();
        QVTimestamper::resetForTesting();
    }
    // Gives the newest request as T. The cast is unchecked, so T must be the type really sent and
    // at least one request must have been captured. The reference stays valid when further
    // requests are appended, because the list holds pointers and the messages themselves do not
    // move.
    template <class T>
    const T& last() const
    {
        return static_cast<const T&>(*sent.last().message);
    }
    // Replaces the whole sponsor list by way of the configuration, in the JSON form it takes. An
    // empty argument gives an empty array, which clears the sponsors of an earlier call.
    void setSponsors(const QList<QPair<const char*, const char*>>& sponsors)
    {
        QJsonArray a;
        for (const auto& [name, spell] : sponsors)
            a.append(QJsonObject{{QStringLiteral("sponsorName"), QString::fromUtf8(name)},
                                 {QStringLiteral("cnSpell"), QString::fromLatin1(spell)}});
        QVClientConfig::shareClientConfig().setAnalyzerSponsors(a, false);
    }
};

} // namespace

TEST_F(NewStockAnalyzerShareInfoTest, ScreeningSendsTheConditionsAndOnlyTheSortFieldsThatAreSet)
{
    // The language has to be set before the request is made, since the message carries it: 2 gives
    // en_US here, while the freshly reset configuration of the next test gives zh_CN.
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    service.requestNewStockListDataWithSortKey(QString(), QString(), {});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.last().connection, QVSocketManager::Hq);
    EXPECT_EQ(sent.last().type, quint32(HqQueryNewIpoPickResultCodeRequestMsgType));
    {
        const auto& r = last<StockPickerQueryListRequest>();
        EXPECT_EQ(r.condition_size(), 0);
        EXPECT_EQ(r.exchangetype(), "K");
        EXPECT_EQ(r.lang(), "en_US");
        // An unset protobuf string reads as empty, so these four checks hold for a field that was
        // left out as well as for one set to an empty text.
        EXPECT_TRUE(r.orderby().empty());
        EXPECT_TRUE(r.order().empty());
        EXPECT_TRUE(r.offset().empty());
        EXPECT_TRUE(r.limit().empty());
    }
    PickerConditionParam c;
    c.set_key("closeChg");
    c.set_pickfieldtype("6");
    c.set_minval("10");
    // The condition has a lower bound and no upper one, and must arrive as it was given. The sort
    // key and direction now appear because both are non-empty.
    service.requestNewStockListDataWithSortKey(QStringLiteral("closeChg"), QStringLiteral("ASC"), {c});
    const auto& r = last<StockPickerQueryListRequest>();
    ASSERT_EQ(r.condition_size(), 1);
    EXPECT_EQ(r.condition(0).minval(), "10");
    EXPECT_EQ(r.orderby(), "closeChg");
    EXPECT_EQ(r.order(), "ASC");
    // The id has to name the service as its owner. The callbacks accept or drop an answer by this,
    // so a request with any other id would never get its answer through.
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(sent.last().id, &service));
}

TEST_F(NewStockAnalyzerShareInfoTest, CodeRequestsGoOutOnlyWithCodes)
{
    // An empty list or an empty code must stop inside the service. The sender records everything
    // passed to it, so an empty capture list proves that none of the three calls got as far as
    // sending.
    service.requestNewStockListDetailDataWithStockCodes({});
    service.requestStockWarmingWithStockCodes({});
    service.requestNewStockParamsWithCode(QString());
    EXPECT_TRUE(sent.isEmpty());

    const QStringList codes{QStringLiteral("02978.HK"), QStringLiteral("00700.HK")};
    service.requestNewStockListDetailDataWithStockCodes(codes);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.last().connection, QVSocketManager::Hq);
    EXPECT_EQ(sent.last().type, quint32(HqQueryNewIpoPickResultDetailRequestMsgType));
    EXPECT_EQ(last<NewIpoPickResultDetailRequest>().securitycodes_size(), 2);
    EXPECT_EQ(last<NewIpoPickResultDetailRequest>().lang(), "zh_CN");
    service.requestStockWarmingWithStockCodes(codes);
    // The marks request travels over the Pt connection, unlike the screening and detail requests,
    // which use Hq. Sharing the same code list does not make them share a connection.
    EXPECT_EQ(sent.last().connection, QVSocketManager::Pt);
    EXPECT_EQ(sent.last().type, quint32(StockRemindSignRequestMsgType));
    // Reading the second entry checks that the codes keep the order in which they were passed.
    EXPECT_EQ(last<StockRemindSignGetRequest>().stockcode(1), "00700.HK");
    service.requestNewStockParamsWithCode(codes.first());
    EXPECT_EQ(sent.last().type, quint32(HqQueryIpoAnalyseIndexRequestMsgType));
    EXPECT_EQ(last<HqQueryIpoAnalyseIndexRequest>().securitycode(), "02978.HK");
}

// Answers are matched by the owner of the id and not by the single request. An answer to an
// earlier request is therefore still delivered after a newer one, and the delegate ends with
// whichever arrived last, here the older total of 7.
TEST_F(NewStockAnalyzerShareInfoTest, OwnAnswersReachTheDelegateUnchangedInArrivalOrder)
{
    Recorder recorder;
    service.setDelegate(&recorder);
    service.requestNewStockListDataWithSortKey(QString(), QString(), {});
    service.requestNewStockListDataWithSortKey(QStringLiteral("closeChg"), QStringLiteral("DESC"), {});
    ASSERT_EQ(sent.size(), 2);
    NewIpoPickResultResponse older, newer;
    older.set_totalcount(7);
    newer.set_totalcount(3);
    // The newer answer first, then the older: both are handed over, as they arrive.
    service.listDataCallback(answerOf(sent.at(1).id, newer));
    service.listDataCallback(answerOf(sent.at(0).id, older));
    // Another owner's id, a refused answer and a payload of another message.
    QObject other;
    // Of these three answers exactly one reaches the delegate, and it arrives as a null response,
    // so "list:none" appears once. A delegate must therefore be ready for null in its list
    // callback.
    service.listDataCallback(answerOf(CommonTools::generalRequestID(&other), newer));
    service.listDataCallback(answerOf(sent.at(0).id, newer, 1));
    service.listDataCallback(answerOf(sent.at(0).id, HqQueryIpoAnalyseIndexResponse()));
    EXPECT_EQ(recorder.heard, (QStringList{"list:3", "list:7", "list:none"}));

    recorder.heard.clear();
    NewIpoPickResultDetailResponse details;
    details.add_data()->set_securitycode("02978.HK");
    StockRemindSignMapResponse marks;
    marks.add_stockremindsign()->set_sign("1");
    HqQueryIpoAnalyseIndexResponse params;
    params.set_listingyear("2025");
    // All three answers reuse the id of a screening request and are still accepted. The kind of
    // answer is decided by the callback that is called, while the id only has to belong to this
    // service.
    service.listDetailDataCallback(answerOf(sent.at(0).id, details));
    service.stockWarmingCallback(answerOf(sent.at(0).id, marks));
    service.paramsCallback(answerOf(sent.at(0).id, params));
    EXPECT_EQ(recorder.heard, (QStringList{"detail:1", "marks:1", "params:2025"}));

    // A delegate with only the detail callback hears the details; without one nothing is called.
    DetailOnly detailOnly;
    // Setting a delegate replaces the previous one. The list and marks answers below end in the
    // inherited default bodies, so the counter moves once, for the detail answer alone.
    service.setDelegate(&detailOnly);
    service.listDataCallback(answerOf(sent.at(0).id, newer));
    service.listDetailDataCallback(answerOf(sent.at(0).id, details));
    service.stockWarmingCallback(answerOf(sent.at(0).id, marks));
    EXPECT_EQ(detailOnly.details, 1);
    // With no delegate an accepted answer must simply be dropped. The service is a fixture member
    // and outlives both local delegates, so it also ends the test without pointing at either of
    // them.
    service.setDelegate(nullptr);
    service.listDetailDataCallback(answerOf(sent.at(0).id, details));
    EXPECT_EQ(detailOnly.details, 1);
}

TEST_F(NewStockAnalyzerShareInfoTest, PresetsNameTheBoardIndustryCornerstonesAndYearBucket)
{
    // The year buckets are counted back from this clock's year, so every expected id below depends
    // on 2025. A listing in 2024 is one year back and gives kAnalyzerSSNF_LY.
    QVTimestamper::shareTimestamper().setClockFields(2025, 6, 30, 10, 0, 0);
    // Makes the presets from the four figures that matter. They come out in a fixed order of
    // industry, board, cornerstones and year, and the checks below address them by position.
    auto presets = [](const char* industry, const char* board, bool corners, const char* year) {
        HqQueryIpoAnalyseIndexResponse r;
        r.set_industrycode(industry);
        r.set_marketcode(board);
        r.set_hascornerstoneinvestors(corners);
        r.set_listingyear(year);
        return QVNewStockAnalyzerShareInfo::convertParamsWithResp(r);
    };
    const QList<QVNewStockAnalyzerPreset> full = presets("BK1001", "MAIN", true, "2024");
    ASSERT_EQ(full.size(), 4);
    EXPECT_EQ(full.at(0).identifier, QStringLiteral("industryCode"));
    EXPECT_EQ(full.at(0).selectedItems, QStringList{QStringLiteral("BK1001")});
    EXPECT_EQ(full.at(1).identifier, QStringLiteral("marketCode"));
    EXPECT_EQ(full.at(1).selectedItems, QStringList{QStringLiteral("MAIN")});
    // Cornerstone investors are a yes or no in the answer but a range in the presets. Yes becomes
    // a minimum of 0.01 with an open upper end, and no becomes the closed range 0 to 0.
    EXPECT_EQ(full.at(2).identifier, QStringLiteral("proportionOfCorners"));
    EXPECT_TRUE(full.at(2).isRange);
    EXPECT_EQ(full.at(2).valMin, QStringLiteral("0.01"));
    EXPECT_TRUE(full.at(2).valMax.isEmpty());
    EXPECT_EQ(full.at(3).selectedItems, QStringList{QStringLiteral("kAnalyzerSSNF_LY")});

    // Empty texts drop their presets, but the flag always has a value, so its range is always
    // present. This is why the year preset stands at index 1 in the loop below.
    const QList<QVNewStockAnalyzerPreset> bare = presets("", "", false, "");
    ASSERT_EQ(bare.size(), 1) << "only the cornerstone range";
    EXPECT_EQ(bare.at(0).valMin, QStringLiteral("0"));
    EXPECT_EQ(bare.at(0).valMax, QStringLiteral("0"));

    struct Year {
        const char* listing;
        // The bucket follows from 2025 minus the listing year: 0, 1, 2 and 3 each have their own
        // id and everything else shares kAnalyzerSSNF_B3Y. So 2021 (4 back), 2026 (one ahead) and
        // the unreadable "abc" all end in that last bucket.
        const char* id;
    } years[] = {{"2025", "kAnalyzerSSNF_TY"}, {"2023", "kAnalyzerSSNF_BLY"}, {"2022", "kAnalyzerSSNF_TYB"},
                 {"2021", "kAnalyzerSSNF_B3Y"}, {"2026", "kAnalyzerSSNF_B3Y"}, {"abc", "kAnalyzerSSNF_B3Y"}};
    for (const Year& y : years) {
        const QList<QVNewStockAnalyzerPreset> p = presets("", "", false, y.listing);
        ASSERT_EQ(p.size(), 2) << y.listing;
        EXPECT_EQ(p.at(1).identifier, QStringLiteral("year"));
        EXPECT_EQ(p.at(1).selectedItems, QStringList{QString::fromLatin1(y.id)}) << y.listing;
    }
}

TEST_F(NewStockAnalyzerShareInfoTest, SponsorLettersMarkEachRunByTheInterfaceLanguage)
{
    // Chinese interfaces take the pinyin's letter, English the name's.
    setSponsors({{"Alpha", "ZA"}, {"Apex", "ZB"}, {"Beta", "YC"}, {"Atlas", "XD"}});
    struct Case {
        int language;
        // A row gets a letter only where it differs from the row before, and the list is not
        // sorted first. In English the initials are A, A, B, A: Apex stays blank, while Atlas gets
        // its A again because Beta ended the first run. By pinyin they are Z, Z, Y, X, so only the
        // second row is blank.
        QStringList letters;
    } cases[] = {{2, {"A", "", "B", "A"}}, {0, {"Z", "", "Y", "X"}}, {1, {"Z", "", "Y", "X"}}};
    for (const Case& c : cases) {
        // The sponsors stay as they were and only the language changes between cases, so the
        // letters have to be worked out afresh on each call.
        QVClientConfig::shareClientConfig().setLocalizedType(c.language);
        const QList<QVDropDownMenuItem> items = QVNewStockAnalyzerShareInfo::sponsorItems();
        ASSERT_EQ(items.size(), 5);
        // The list opens with a row that has neither id nor letter and does not count as part of a
        // run. The sponsors therefore start at index 1, and four of them give five rows.
        EXPECT_FALSE(items.first().hasItemID());
        EXPECT_TRUE(items.first().indexLetter().isEmpty());
        QStringList letters;
        for (qsizetype i = 1; i < items.size(); ++i) {
            letters << items.at(i).indexLetter();
            EXPECT_EQ(items.at(i).itemID(), items.at(i).title());
        }
        EXPECT_EQ(letters, c.letters) << c.language;
    }
    // The opening row does not depend on the sponsors and remains when there are none.
    setSponsors({});
    EXPECT_EQ(QVNewStockAnalyzerShareInfo::sponsorItems().size(), 1);
}

TEST_F(NewStockAnalyzerShareInfoTest, CatalogueRowsInOrderWithIndustriesFromTheBoardList)
{
    QVTimestamper::shareTimestamper().setClockFields(2025, 3, 1, 10, 0, 0);
    // No industry list: only "全部".
    QList<QVNewStockAnalyzerDropSection> drops = QVNewStockAnalyzerShareInfo::getDropSections();
    ASSERT_EQ(drops.size(), 5);
    EXPECT_EQ(drops.at(2).items.size(), 1);
    strategytest::installBoards();
    // The sections have to be fetched again, since the earlier list was built before the boards
    // were installed. Three industries now follow the opening row, which makes four items.
    drops = QVNewStockAnalyzerShareInfo::getDropSections();
    EXPECT_TRUE(drops.at(0).isSectionHeader);
    // The header row has an empty identifier, so the section at index i matches the text at index
    // i without an offset.
    const QStringList ids{"", "marketCode", "industryCode", "year", "sponsor"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(drops.at(i).identifier, ids.at(i));
    EXPECT_EQ(drops.at(1).items.at(1).itemID(), QStringLiteral("MAIN"));
    EXPECT_EQ(drops.at(1).items.at(2).itemID(), QStringLiteral("GEM"));
    ASSERT_EQ(drops.at(2).items.size(), 4);
    EXPECT_EQ(drops.at(2).items.at(1).itemID(), QStringLiteral("BK1001"));
    EXPECT_TRUE(drops.at(2).isMulti);
    EXPECT_TRUE(drops.at(4).isMulti);
    EXPECT_TRUE(drops.at(4).hasLetter);
    EXPECT_FALSE(drops.at(3).isMulti);

    const QList<QVNewStockAnalyzerConditionSection> ranges = QVNewStockAnalyzerShareInfo::getConditonSections();
    // Two headers and twelve conditions. The headers stand at 0 and 5, so conditions fill 1 to 4
    // and 6 to 13: entranceFee, the fifth id below, is row 6, and rasingMoney, the twelfth, is row
    // 13.
    ASSERT_EQ(ranges.size(), 14);
    EXPECT_TRUE(ranges.at(0).header && ranges.at(5).header);
    const QStringList rangeIds{"preIpoHighLowLimited", "preIpoHighLowLimitedHighest", "closeChg", "openChg",
                               "entranceFee", "ipoStockIncome", "successRate", "subscriptionRate", "ipoInitialPrice",
                               "rangeOfTheIpoPrice", "proportionOfCorners", "rasingMoney"};
    QStringList got;
    // Headers carry no condition and must be skipped before it is read. The comparison after the
    // loop then checks both the order and the number of the conditions.
    for (const auto& r : ranges)
        if (r.condition) {
            got << r.condition->conditionId();
            EXPECT_EQ(r.condition->decimalDigits(), 3);
        }
    EXPECT_EQ(got, rangeIds);
    // A minus sign is accepted where the figure can be a loss, such as a price change or the
    // income of one lot, and refused for a fee.
    EXPECT_TRUE(ranges.at(1).condition->canInputMinus());
    EXPECT_FALSE(ranges.at(6).condition->canInputMinus()); // entrance fee
    EXPECT_TRUE(ranges.at(7).condition->canInputMinus());  // one-lot income
    EXPECT_TRUE(ranges.at(1).condition->name().endsWith(u'%'));
    EXPECT_EQ(ranges.at(13).condition->unitString(), QStringLiteral("100000000"));
    EXPECT_TRUE(ranges.at(13).condition->name().endsWith(u')'));
}

TEST_F(NewStockAnalyzerShareInfoTest, YearListFollowsTheServerClockEvenWhereTheMachineIsInTheNewYear)
{
    // The old zone is kept so that it can be put back. A null value means the variable was not set
    // at all, which is different from set but empty, and decides between removing and restoring
    // it.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Pacific/Auckland");
    // The C library keeps its own copy of the zone settings, so it has to be told to read the
    // variable again after each change.
    tzset();
    // 20:30 on New Year's Eve in Hong Kong is already the new year in Auckland.
    QVTimestamper::shareTimestamper().setClockFields(2025, 12, 31, 20, 30, 0);
    // Only this call runs in the other zone. The checks come after the zone is restored, because a
    // failing ASSERT leaves the test at once and would otherwise carry Auckland's zone into later
    // tests. Auckland is five hours ahead in December, so 20:30 is 01:30 on 1 January there, and a
    // list built from machine time would start at 2026.
    const QList<QVDropDownMenuItem> items = QVNewStockAnalyzerShareInfo::getDropSections().at(3).items;
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    ASSERT_EQ(items.size(), 6);
    EXPECT_FALSE(items.at(0).hasItemID());
    const char* titles[] = {"2025", "2024", "2023", "2022"};
    const char* ids[] = {"kAnalyzerSSNF_TY", "kAnalyzerSSNF_LY", "kAnalyzerSSNF_BLY", "kAnalyzerSSNF_TYB"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items.at(i + 1).title(), QString::fromLatin1(titles[i]));
        EXPECT_EQ(items.at(i + 1).itemID(), QString::fromLatin1(ids[i]));
        // A single year is a range with equal ends, so the row for 2024 runs from 2024 to 2024.
        EXPECT_EQ(items.at(i + 1).minValue(), items.at(i + 1).title());
        EXPECT_EQ(items.at(i + 1).maxValue(), items.at(i + 1).title());
    }
    // The closing row takes everything before 2022: its title names the first year left out, while
    // its upper bound is the last year included, 2021, and it has no lower bound.
    EXPECT_TRUE(items.at(5).title().startsWith(u"2022"));
    EXPECT_EQ(items.at(5).itemID(), QStringLiteral("kAnalyzerSSNF_B3Y"));
    EXPECT_TRUE(items.at(5).minValue().isEmpty());
    EXPECT_EQ(items.at(5).maxValue(), QStringLiteral("2021"));
}

// On a server clock 20 times as fast the year list turns with the shown time, minutes before the
// tick-counted fields reach the new year.
TEST_F(NewStockAnalyzerShareInfoTest, YearListTurnsWithTheShownTimeOfAFastServer)
{
    qvtest::FastServerClock server;
    // The start is given in an explicit zone, so the turn of the year does not depend on where the
    // machine stands.
    ASSERT_TRUE(server.run(QDateTime(QDate(2026, 12, 31), QTime(23, 20), QVTimestamper::beijingZone()), 60));
    // This is the condition that gives the test its meaning: the counted fields are still in 2026
    // while the shown time has passed midnight. A year taken from the fields would fail the next
    // check.
    ASSERT_EQ(server.fields().date().year(), 2026);
    EXPECT_EQ(QVNewStockAnalyzerShareInfo::serverYear(), 2027);
    const QList<QVDropDownMenuItem> items = QVNewStockAnalyzerShareInfo::getDropSections().at(3).items;
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items.at(1).title(), QStringLiteral("2027"));
}
