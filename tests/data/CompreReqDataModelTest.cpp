// The composite ranking facade against the local back end: what each list kind sends on the
// quote connection, and how the answers come back on the two channels.
#include "tests/data/MemberBackendFixture.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "net/ranking/QVCompreReqDataModel.h"
#include "data/member/QVRankingSnapshotServices.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"

#include <QJsonDocument>

namespace {

// One recorded callback. For "codes" the isASC flag is the argument the delegate received; for the
// two panel callbacks the recorder fills it in from the callback's name, so it says which panel
// was reached, not how the list is sorted.
struct Delivery {
    QString what; // "codes", "ASC", "DESC"
    bool isASC = false;
    QVStockModelList list;
};

// Turns the three delegate callbacks into one log in arrival order, so a test can check both what
// came and what came first.
class Recorder : public QVCompreReqDataDelegate {
public:
    void reqDESCASCCallBack(const QVStockModelList& list, bool isASC) override
    {
        seen.append({QStringLiteral("codes"), isASC, list});
    }
    void reqHKASCCallBack(const QVStockModelList& list) override { seen.append({QStringLiteral("ASC"), true, list}); }
    void reqHKDESCCallBack(const QVStockModelList& list) override
    {
        seen.append({QStringLiteral("DESC"), false, list});
    }
    int count(const QString& what) const
    {
        return int(std::count_if(seen.begin(), seen.end(), [&](const Delivery& d) { return d.what == what; }));
    }
    // Returns the earliest delivery of that name, or null when none has arrived, which lets a wait
    // use it as a condition. The pointer leads into the log itself and must not be used after
    // another delivery is appended or the log is cleared.
    const Delivery* first(const QString& what) const
    {
        for (const auto& d : seen)
            if (d.what == what)
                return &d;
        return nullptr;
    }
    QList<Delivery> seen;
};

// One expected request: its type and the payload fields it must carry.
struct Expected {
    int type;
    // Compared one by one with the sent payload, so a payload may carry further fields without
    // failing the test.
    QJsonObject fields;
    QString channel;
};

// Takes the text after the last "__" of a request id: an id ending in "__ASC" gives "ASC". An id
// without the separator comes back whole and so matches neither channel.
QString channelOfId(const QString& id) { return id.split(QStringLiteral("__")).last(); }

// The requests a kind must send, in order, written from the list-kind table.
QList<Expected> expectedFor(int kind)
{
    // Kinds come in threes: the quotient picks the market or board, the remainder the ranking key.
    // Kind 14 gives g = 4 and j = 2, which is US board "2" with the swing and ratio lists.
    const int g = kind / 3, j = kind % 3;
    // (key, flag) pairs in sending order: kinds 0 and 1 send the descending request first.
    QList<std::pair<QString, bool>> pairs;
    // Here the pair holds two different keys, not two orders of one key. The flag then merely
    // picks the channel, because both lists are requested in descending order.
    if (j == 2)
        pairs = {{QStringLiteral("swing"), true}, {QStringLiteral("relativeRatio"), false}};
    else {
        const QString key = j == 0 ? QStringLiteral("highAndLowLimited") : QStringLiteral("speed");
        pairs = kind <= 1 ? QList<std::pair<QString, bool>>{{key, false}, {key, true}}
                          : QList<std::pair<QString, bool>>{{key, true}, {key, false}};
    }
    const QString lang = QStringLiteral("zh_CN");
    QList<Expected> out;
    for (const auto& [key, flag] : pairs) {
        const bool fixedDesc = key == u"swing" || key == u"relativeRatio";
        const QString order = fixedDesc ? QStringLiteral("DESC") : flag ? QStringLiteral("ASC") : QStringLiteral("DESC");
        // Channel and order part ways for the fixed keys: swing with flag true goes to "DESC",
        // relativeRatio with flag false goes to "ASC", though both ask for order DESC. For the
        // other keys the channel equals the order.
        const QString channel = fixedDesc ? (flag ? QStringLiteral("DESC") : QStringLiteral("ASC")) : order;
        static const char* hkTypes[] = {"0", "5", "3"};
        static const QHash<int, QString> usBoards{{4, QStringLiteral("2")}, {5, QStringLiteral("3")}, {7, QStringLiteral("1")}};
        static const QHash<int, QString> ashare{{8, QStringLiteral("6")},  {9, QStringLiteral("7")},
                                                {10, QStringLiteral("8")}, {11, QStringLiteral("10")},
                                                {12, QStringLiteral("9")}};
        // One row for each g from 13 to 17, with the columns in the order DC, DP, BU, BE as read
        // below.
        static const char* screens[5][4] = {
            {"1", "1", "1", "1"}, {"0", "0", "1", "0"}, {"0", "0", "0", "1"}, {"1", "0", "0", "0"}, {"0", "1", "0", "0"}};
        if (g <= 2)
            out.append({10103,
                        {{"marketType", "HK"}, {"type", hkTypes[g]}, {"orderBy", key}, {"order", order}},
                        channel});
        else if (g == 3)
            out.append({10024,
                        {{"key", key}, {"listType", "2"}, {"limit", "20"}, {"order", order}, {"apiVersion", "2"},
                         {"offset", "0"}, {"lang", lang}},
                        channel});
        else if (usBoards.contains(g))
            out.append({56,
                        {{"marketType", usBoards.value(g)}, {"lang", lang}, {"offset", "0"}, {"limit", "20"},
                         {"key", key}, {"order", order}},
                        channel});
        else if (g == 6)
            out.append({55, {{"order", order}, {"key", key}, {"offset", "0"}, {"limit", "20"}, {"lang", lang}}, channel});
        else if (ashare.contains(g))
            out.append({10045,
                        {{"key", key}, {"listType", ashare.value(g)}, {"limit", "20"}, {"order", order},
                         {"apiVersion", "2"}, {"offset", "0"}, {"lang", lang}},
                        channel});
        else {
            // Any g not matched above lands here, so the caller must keep kind within 0 to 53.
            // Kind 53 gives g = 17 and the last row; kind 54 would read past the table.
            const auto& s = screens[g - 13];
            out.append({70,
                        {{"dataType", "10000"}, {"DC", s[0]}, {"DP", s[1]}, {"BU", s[2]}, {"BE", s[3]},
                         {"dateType", "1"}, {"orderBy", key}, {"order", order}, {"limit", "20"}, {"lang", lang},
                         {"apiVersion", "2"}, {"hkNeedRealTimeNum", "20"}},
                        channel});
        }
    }
    return out;
}

class CompreRanking : public membertest::BackendFixture {
protected:
    // The services are reset before they are installed, so nothing set by an earlier test remains.
    // A failed assertion in here makes GoogleTest skip the test body, while TearDown still runs.
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        qv::RankingServices::resetForTesting();
        qv::RankingSnapshotServices::install();
        qv::RankingServices lang;
        lang.languageString = [] { return QStringLiteral("zh_CN"); };
        // Reads the member at the time of the call, so a test can change lv2 between requests
        // without installing the services again.
        lang.canReadLv2 = [this] { return lv2; };
        qv::RankingServices::install(lang);
        // The lists rank the live market, and a list comes in two answers asked a moment apart:
        // the market trades a Hong Kong morning first, then stands still in that day's lunch break.
        backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QStringLiteral("2026-12-16T09:30:00+08:00")},
                                                          {QStringLiteral("speed"), 1200}});
        // Holds the clock change back until all three stocks have at least three ticks; the check
        // gives up at the first one that lags and is tried again.
        ASSERT_TRUE(membertest::waitFor([&] {
            for (const char* code : {"00700.HK", "09988.HK", "00005.HK"})
                if (backend.controlGet(QStringLiteral("/market/quote?code=") + QLatin1String(code)).value(u"ticks").toInt() < 3)
                    return false;
            return true;
        }));
        backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QStringLiteral("2026-12-16T12:05:00+08:00")},
                                                          {QStringLiteral("speed"), 1}});
        connectSockets();
        model.setDelegate(&rec);
    }
    void TearDown() override
    {
        // The installed lambda holds a pointer to this fixture, so the services have to be reset
        // before the fixture is destroyed.
        qv::RankingServices::resetForTesting();
        membertest::BackendFixture::TearDown();
    }

    // Keeps the list's own order, which is what the sorting checks rely on. Text that does not
    // parse as a number becomes 0, so a missing value would show up as a zero in the sequence.
    QList<double> values(const QVStockModelList& list, const QString& key)
    {
        QList<double> out;
        for (const auto& m : list)
            out << m->textForKey(key).toDouble();
        return out;
    }

    bool lv2 = false;
    // Declared before the model and therefore destroyed after it, so the delegate pointer stays
    // valid for the model's whole life.
    Recorder rec;
    QVCompreReqDataModel model;
};

} // namespace

TEST_F(CompreRanking, EveryKindSendsExactlyItsTwoRequestsOnTheQuoteConnection)
{
    for (int kind = 0; kind <= 53; ++kind) {
        SCOPED_TRACE(kind);
        // The same model and recorder serve all 54 kinds, so both logs are emptied before each one
        // to keep the counts per kind.
        clearRequests();
        rec.seen.clear();
        const bool hk = kind < 9;
        model.reqCompreDate(kind, 1);
        // Every list answer reaches the card; Hong Kong lists come as code list, then quotes (an
        // empty code list asks for no quotes).
        int withCodes = 0;
        if (hk) {
            // Both code lists must be in before the non-empty ones are counted, since that number
            // decides how many quote answers to wait for.
            ASSERT_TRUE(membertest::waitFor([&] { return rec.count(QStringLiteral("codes")) >= 2; }));
            // Adds 1 for a non-empty code list and 0 otherwise. Quote deliveries may already be
            // mixed in and are skipped by name.
            for (const Delivery& d : rec.seen)
                withCodes += d.what == u"codes" && !d.list.isEmpty();
        }
        const int lists = hk ? withCodes : 2;
        ASSERT_TRUE(membertest::waitFor([&] { return rec.count(QStringLiteral("ASC")) + rec.count(QStringLiteral("DESC")) >= lists; }))
            << "deliveries: " << rec.seen.size();
        // Leaves time for a surplus request or delivery to turn up; without it the exact counts
        // below could pass too early.
        membertest::settle(50);
        const QJsonArray log = requests();
        QJsonArray rankings;
        // The follow-up quote requests (10104) can fall between the ranking requests, so they are
        // taken out before the rest is compared by position.
        for (const QJsonValue& v : log)
            if (v[u"requestMsgType"].toInt() != 10104)
                rankings.append(v);
        const QList<Expected> want = expectedFor(kind);
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(rankings.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            const QJsonObject got = rankings[i].toObject();
            // This channel is the number of the connection; the "ASC" or "DESC" channel is the
            // suffix of the request id checked below.
            EXPECT_EQ(got[u"channel"].toInt(), 1) << "request " << i;
            EXPECT_EQ(got[u"requestMsgType"].toInt(), want[i].type) << "request " << i;
            EXPECT_EQ(channelOfId(got[u"requestId"].toString()), want[i].channel) << "request " << i;
            const QJsonObject payload = got[u"payload"].toObject();
            // A field that is absent, or sent as a JSON number, reads as an empty string here. No
            // expected value is empty, so either case fails.
            for (auto it = want[i].fields.begin(); it != want[i].fields.end(); ++it)
                EXPECT_EQ(payload.value(it.key()).toString(), it.value().toString())
                    << "request " << i << " field " << it.key().toStdString();
        }
        if (hk) {
            EXPECT_EQ(rec.count(QStringLiteral("codes")), 2);
            const QJsonArray details = requests(10104);
            // One quote request per non-empty code list: with one list empty, a single request is
            // expected.
            ASSERT_EQ(details.size(), withCodes);
            QStringList channels;
            for (const QJsonValue& d : details) {
                channels << channelOfId(d[u"requestId"].toString());
                EXPECT_EQ(d[u"channel"].toInt(), 1);
                EXPECT_EQ(d[u"payload"][u"marketType"].toString(), u"HK");
            }
            // The quote requests follow the code answers, whose order is not fixed, so the
            // channels are sorted before they are compared.
            channels.sort();
            if (withCodes == 2) {
                EXPECT_EQ(channels, (QStringList{QStringLiteral("ASC"), QStringLiteral("DESC")}));
            }
        } else {
            // Outside Hong Kong the ranking answer already fills the list, so there is neither a
            // code list nor a second request.
            EXPECT_EQ(rec.count(QStringLiteral("codes")), 0);
            EXPECT_TRUE(requests(10104).isEmpty());
        }
    }
}

TEST_F(CompreRanking, ChangeListsArriveSortedOnTheirChannels)
{
    model.reqCompreDate(0, 1);
    ASSERT_TRUE(membertest::waitFor([&] { return rec.first(QStringLiteral("ASC")) && rec.first(QStringLiteral("DESC")); }));
    const auto* codesDesc = &rec.seen[0];
    EXPECT_EQ(codesDesc->what, u"codes");
    const QList<double> desc = values(rec.first(QStringLiteral("DESC"))->list, QStringLiteral("highAndLowLimited"));
    const QList<double> asc = values(rec.first(QStringLiteral("ASC"))->list, QStringLiteral("highAndLowLimited"));
    // An empty or one-element list counts as sorted, so the size is checked first to give the
    // order checks something to prove.
    ASSERT_GT(desc.size(), 5);
    ASSERT_EQ(desc.size(), asc.size());
    // Reading the list backwards must be ascending, which means the list itself descends: 5, 3, 1
    // reads as 1, 3, 5. Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(desc.rbegin(), desc.rend()));
    EXPECT_TRUE(std::is_sorted(asc.begin(), asc.end()));
    EXPECT_FALSE(rec.first(QStringLiteral("DESC"))->list.first()->isRealTime().isEmpty());
    // The US all-stock list (kind 9) fills snapshots of the data centre with the answer's fields.
    rec.seen.clear();
    model.reqCompreDate(9, 1);
    ASSERT_TRUE(membertest::waitFor([&] { return rec.first(QStringLiteral("ASC")) && rec.first(QStringLiteral("DESC")); }));
    // Matches the limit of "20" that this kind sends.
    EXPECT_EQ(rec.first(QStringLiteral("DESC"))->list.size(), 20);
    const QList<double> us = values(rec.first(QStringLiteral("DESC"))->list, QStringLiteral("highAndLowLimited"));
    EXPECT_TRUE(std::is_sorted(us.rbegin(), us.rend()));
    EXPECT_FALSE(rec.first(QStringLiteral("DESC"))->list.first()->securityCode().isEmpty());
}

TEST_F(CompreRanking, DayRangeGoesToTheFirstPanelAndVolumeRatioToTheSecond)
{
    // Kind 2 is a Hong Kong list fetched in two steps, kind 14 a US board fetched in one; the
    // split over the panels has to be the same for both.
    for (int kind : {2, 14}) {
        SCOPED_TRACE(kind);
        rec.seen.clear();
        clearRequests();
        model.reqCompreDate(kind, 1);
        ASSERT_TRUE(membertest::waitFor([&] { return rec.first(QStringLiteral("ASC")) && rec.first(QStringLiteral("DESC")); }));
        EXPECT_GT(rec.first(QStringLiteral("DESC"))->list.size(), 0);
        EXPECT_GT(rec.first(QStringLiteral("ASC"))->list.size(), 0);
        if (kind == 2) {
            // Both Hong Kong lists are asked for in descending order; the ratio list lands on "ASC".
            const QList<double> ratio = values(rec.first(QStringLiteral("ASC"))->list, QStringLiteral("relativeRatio"));
            EXPECT_TRUE(std::is_sorted(ratio.rbegin(), ratio.rend()));
        }
    }
}

// Tries the values just outside both ends of the kind range, then valid kinds with a show type
// other than 1.
TEST_F(CompreRanking, OutOfRangeKindsAndOtherShowTypesSendNothing)
{
    model.reqCompreDate(54, 1);
    model.reqCompreDate(-1, 1);
    model.reqCompreDate(0, 0);
    model.reqCompreDate(3, 2);
    // Nothing signals that a request was not sent, so the test waits a fixed time before it looks
    // at the empty logs.
    membertest::settle(300);
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_TRUE(rec.seen.isEmpty());
}

TEST_F(CompreRanking, HongKongDetailRequestNamesTheFirstFiftyAndCountsPlainStocks)
{
    // A code list of 60: indexes and futures among the first 50 do not count, nor do stocks
    // beyond the 50th; a user without Lv2 rights asks for at most 20 real-time quotes.
    auto post = [&](const QList<QString>& types) {
        HqPublicQueryListResponse list;
        for (int i = 0; i < types.size(); ++i) {
            auto* vo = list.add_stockcode();
            // Pads the running number to five digits, so the first code is "00001.HK" and the last
            // of 60 is "00060.HK".
            vo->set_securitycode(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QChar(u'0')).toStdString());
            vo->set_datatype(types[i].toStdString());
        }
        auto response = std::make_shared<PBResponse>();
        // The id is generated for this model, since a facade takes just the answers to its own
        // requests. The "__ASC" suffix is what makes the code list arrive with isASC true.
        response->set_requestid((CommonTools::generalRequestID(&model) + QStringLiteral("__ASC")).toStdString());
        response->set_requestmsgtype(static_cast<RequestMsgType>(10103));
        qv::QVAnyPacking::pack(list, response->mutable_payload());
        // No ranking request is made in this test, so the observer is registered by hand, and
        // before the post. This runs once per case for the same model, and the single "codes"
        // delivery asserted below shows that repeating it does not double the callback.
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &model, [this](const QVNotification& n) { model.pbRequestStockFundationInfoListCallback(n); },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10103));
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10103),
            QVariant::fromValue(QVPBResponsePtr(response)));
    };
    struct Case {
        int stocks, indexes, futures;
        bool lv2;
        QString count; // null: the field is not set
    };
    // The three numbers add up to 50 in each case. 12 stocks stay below the cap and are sent as
    // they are, 50 are cut to 20, and with Lv2 rights the field is left out.
    const Case cases[] = {{12, 30, 8, false, QStringLiteral("12")},
                          {50, 0, 0, false, QStringLiteral("20")},
                          {12, 30, 8, true, QString()}};
    for (const Case& c : cases) {
        clearRequests();
        rec.seen.clear();
        lv2 = c.lv2;
        QList<QString> types;
        for (int i = 0; i < c.indexes; ++i)
            types << QStringLiteral("10001");
        for (int i = 0; i < c.stocks; ++i)
            types << QStringLiteral("10000");
        for (int i = 0; i < c.futures; ++i)
            types << QStringLiteral("10009");
        // Ten more stocks follow the first 50. If they were counted, the first case would have 22
        // stocks and send "20" instead of "12".
        while (types.size() < 60)
            types << QStringLiteral("10000"); // beyond the first 50
        post(types);
        ASSERT_TRUE(membertest::waitFor([&] { return !requests(10104).isEmpty(); }));
        ASSERT_EQ(rec.count(QStringLiteral("codes")), 1);
        // The delegate gets the full list of 60; the cut to 50 applies to the quote request alone.
        EXPECT_EQ(rec.seen[0].list.size(), 60);
        EXPECT_TRUE(rec.seen[0].isASC);
        const QJsonObject payload = requests(10104)[0][u"payload"].toObject();
        const QString codes = payload[u"securityCodes"].toString();
        // The field is a string holding JSON text, compared literally to pin the key order.
        // QJsonObject keeps its keys sorted and would write dataType first, so serialising through
        // it would break this check.
        EXPECT_TRUE(codes.startsWith(QStringLiteral("[{\"securityCode\":\"00001.HK\",\"dataType\":\"%1\"},").arg(types[0])))
            << codes.left(120).toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(codes.toUtf8()).array().size(), 50);
        EXPECT_FALSE(codes.contains(u' '));
        // Presence is tested separately, because a missing field and an empty one both read as an
        // empty string.
        EXPECT_EQ(payload.contains(u"hkNeedRealTimeNum"), !c.count.isNull());
        if (!c.count.isNull()) {
            EXPECT_EQ(payload[u"hkNeedRealTimeNum"].toString(), c.count);
        }
    }
}

TEST_F(CompreRanking, RefusedDetailAnswerDeliversNothing)
{
    // Set before the ranking is requested, so that it is in place when the first quote request
    // goes out.
    backend.control(QStringLiteral("/socket/next-code"),
                    {{QStringLiteral("channel"), 1}, {QStringLiteral("requestMsgType"), 10104}, {QStringLiteral("code"), 7}});
    model.reqCompreDate(1, 1);
    // Either list may be the refused one, so the wait accepts whichever arrives, and the pause
    // after it gives the other a chance to appear wrongly.
    ASSERT_TRUE(membertest::waitFor([&] { return rec.first(QStringLiteral("ASC")) || rec.first(QStringLiteral("DESC")); }));
    membertest::settle(300);
    // One of the two detail answers was refused: only the other list arrived.
    EXPECT_EQ(rec.count(QStringLiteral("codes")), 2);
    EXPECT_EQ(rec.count(QStringLiteral("ASC")) + rec.count(QStringLiteral("DESC")), 1);
}

TEST_F(CompreRanking, AnswersForAnotherFacadeAreIgnored)
{
    QVCompreReqDataModel other;
    Recorder otherRec;
    other.setDelegate(&otherRec);
    model.reqCompreDate(12, 1);
    other.reqCompreDate(12, 1);
    // Kind 12 is a US list answered in one step, so two deliveries per facade are complete. The
    // pause then exposes any answer that reached the wrong one.
    ASSERT_TRUE(membertest::waitFor([&] { return rec.seen.size() >= 2 && otherRec.seen.size() >= 2; }));
    membertest::settle(200);
    // Both observe the same answer name; each takes only the answers to its own requests.
    EXPECT_EQ(rec.seen.size(), 2);
    EXPECT_EQ(otherRec.seen.size(), 2);
}

// A card's tick while its lists' answers are still on their way asks nothing again; once they
// came, the next tick asks both lists afresh.
TEST_F(CompreRanking, ATickWhileTheListsAreUnansweredAsksNothingAgain)
{
    clearRequests();
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/hold"), {{QStringLiteral("requestMsgTypes"), QJsonArray{10103}}})
                    .value(u"ok")
                    .toBool());
    model.reqCompreDate(0, 1);
    // Both requests must be held at the back end before the next ticks, so that those ticks surely
    // meet unanswered lists.
    ASSERT_TRUE(membertest::waitFor([&] { return backend.controlGet(QStringLiteral("/socket/held")).value(u"held").toInt() == 2; }));
    model.reqCompreDate(0, 1);
    model.reqCompreDate(0, 1);
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/release")).value(u"ok").toBool());
    ASSERT_TRUE(membertest::waitFor([&] { return rec.count(QStringLiteral("codes")) >= 2; }));
    membertest::settle(100);
    // Three ticks so far, yet two requests: had the repeats gone out, there would be six.
    EXPECT_EQ(requests(10103).size(), 2);
    EXPECT_EQ(rec.count(QStringLiteral("codes")), 2);
    // Sent after both code lists have arrived, since a tick before that would be dropped. The logs
    // are not cleared, so the totals rise from 2 to 4.
    model.reqCompreDate(0, 1);
    ASSERT_TRUE(membertest::waitFor([&] { return rec.count(QStringLiteral("codes")) >= 4; }));
    EXPECT_EQ(requests(10103).size(), 4);
}
