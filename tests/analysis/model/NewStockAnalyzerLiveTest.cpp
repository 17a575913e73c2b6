// The new-stock analyzer's data service against the local back end on the eve of a listing: the
// first screening of every past IPO, the detail rows of the first page filling their records, the
// member's alert marks and one IPO's similar-IPO presets; and the grey-market stock's pushes
// reaching a subscriber while it deals. The back end answers every request within its budget.
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "analysis/model/ipo/QVNewStockModel.h"

#include "core/common/CommonTools.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/push.pb.h"
#include "proto/screener.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QHash>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Wednesday 17:00 in Hong Kong: 02598.HK lists on Thursday and deals in the grey market now.
const QString kGreyMarketTime = QStringLiteral("2026-12-16T17:00:00+08:00");

// Stands in for the page as the service's delegate and stores a copy of each answer. A null
// response leaves its optional empty, so a failed request shows up as a wait that runs out rather
// than as an empty answer.
class Screen : public QVNewStockAnalyzerShareInfoDelegate {
public:
    std::optional<NewIpoPickResultResponse> list;
    std::optional<NewIpoPickResultDetailResponse> details;
    std::optional<StockRemindSignMapResponse> marks;
    std::optional<HqQueryIpoAnalyseIndexResponse> params;
    void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* r) override
    {
        if (r)
            list = *r;
    }
    void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse* r) override
    {
        if (r)
            details = *r;
    }
    void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* r) override
    {
        if (r)
            marks = *r;
    }
    void newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* r) override
    {
        if (r)
            params = *r;
    }
};

// Starts a back end for each test with its clock set to the grey-market time, connects the
// sockets, and on the way out checks that no socket message went unhandled and that requests kept
// to their budget.
class NewStockAnalyzerLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        // The timestamper is shared by the whole process. It is reset before and after, so a clock
        // set by one test does not carry over into the next.
        QVTimestamper::resetForTesting();
        // A fatal failure here skips the test body but still runs TearDown, which is why that asks
        // whether the back end is running before it queries it.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), kGreyMarketTime, QStringLiteral("--clock-speed"),
                                   QStringLiteral("4")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        connectSockets();
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            // The counts live in the back end, so both checks have to come before the base class's
            // TearDown.
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        membertest::BackendFixture::TearDown();
        QVTimestamper::resetForTesting();
    }
    // Sends an alert for the code over the socket and waits for its answer. Returns true only for
    // response code 0; if no answer arrives in time, ok keeps its initial false.
    bool setAlert(const QString& code)
    {
        QObject observer;
        bool ok = false, done = false;
        const QString id = CommonTools::generalRequestID(&observer);
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &observer,
            [&](const QVNotification& n) {
                const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
                // The notification name covers every answer of this message type, so the request
                // id picks out the one belonging to this call.
                if (r && QString::fromStdString(r->requestid()) == id) {
                    done = true;
                    ok = r->responsecode() == 0;
                }
            },
            QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, StockRemindSetRequestMsgType));
        StockRemindSetRequest set;
        set.set_stockcode(code.toStdString());
        set.set_remindfreq(2);
        auto* p = set.add_reminds();
        p->set_remindtype(1);
        p->set_status(1);
        p->set_remindvalue("9999");
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, StockRemindSetRequestMsgType, &set, id);
        membertest::waitFor([&] { return done; });
        // The callback writes to local variables of this function, so it must be gone before they
        // are, even when the wait ran out.
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer);
        return ok;
    }
};

} // namespace

// Walks through the page's requests in their natural order, each using the result of the one
// before: the screening gives the codes, the first 20 ask for details and marks, and the first of
// them asks for its presets.
TEST_F(NewStockAnalyzerLive, FirstScreeningItsRowsMarksAndPresets)
{
    // Declared before the service that points to it, so it is destroyed after it.
    Screen screen;
    QVNewStockAnalyzerShareInfo service;
    service.setDelegate(&screen);
    service.requestNewStockListDataWithSortKey(QStringLiteral("preIpoHighLowLimited"), QStringLiteral("DESC"), {});
    ASSERT_TRUE(membertest::waitFor([&] { return screen.list.has_value(); }));
    const NewIpoPickResultResponse& list = *screen.list;
    ASSERT_GT(list.totalcount(), 0);
    // The screening returns the codes of all matching stocks at once, not one page of them. Paging
    // happens here, when details are asked for.
    ASSERT_EQ(list.stocks_size(), list.totalcount());
    // The bucket counts must add up to the total. A stock left out of the distribution, or counted
    // in two buckets, would make the sums differ.
    int bucketed = 0;
    for (const auto& b : list.preipohighlowrangevolist())
        bucketed += b.count();
    EXPECT_EQ(bucketed, list.totalcount());
    EXPECT_TRUE(QString::fromStdString(list.uprate()).endsWith(u'%'));

    // The result list's records: made from the codes, filled by the first page's details.
    QHash<QString, QVNewStockModel> records;
    QStringList page;
    for (const std::string& code : list.stocks()) {
        const QString c = QString::fromStdString(code);
        records.insert(c, QVNewStockModel::recordWithCode(c));
        // Details are asked for 20 codes at a time, the row count the list shows before it is
        // expanded. A shorter result simply gives a shorter page.
        if (page.size() < 20)
            page << c;
    }
    service.requestNewStockListDetailDataWithStockCodes(page);
    ASSERT_TRUE(membertest::waitFor([&] { return screen.details.has_value(); }));
    ASSERT_EQ(screen.details->data_size(), page.size());
    // Starts above any possible change, so the first row passes; from then on each row is held
    // against the one before it.
    double previous = 1e9;
    for (const HqNewIpoPickResultDetailVO& d : screen.details->data()) {
        QVNewStockModel& r = records[QString::fromStdString(d.securitycode())];
        r.setValuesWithDetail(d);
        EXPECT_FALSE(r.codeShowed().isEmpty());
        EXPECT_FALSE(r.value(QStringLiteral("securityName")).isEmpty());
        // In the order asked for: the grey-market change, highest first.
        const double grey = r.value(QStringLiteral("preIpoHighLowLimited")).toDouble();
        // Equal changes may follow one another, and the small margin absorbs rounding. With 12.5
        // before it, a row of 12.5 or 3 passes and one of 13 fails.
        EXPECT_LE(grey, previous + 1e-9) << d.securitycode();
        previous = grey;
    }

    // The member's alert on the first row marks it, and only it.
    ASSERT_TRUE(setAlert(page.first()));
    service.requestStockWarmingWithStockCodes(page);
    ASSERT_TRUE(membertest::waitFor([&] { return screen.marks.has_value(); }));
    // The answer carries an entry for every code asked about, including those without an alert,
    // whose sign must not read as a warning.
    ASSERT_EQ(screen.marks->stockremindsign_size(), page.size());
    for (const StockRemindSign& s : screen.marks->stockremindsign())
        records[QString::fromStdString(s.stockcode())].setWarningSign(QString::fromStdString(s.sign()));
    // Going over the whole page catches a mark landing on the wrong record as well as one missing
    // from the first.
    for (const QString& code : page)
        EXPECT_EQ(records.value(code).hasWarning(), code == page.first()) << code.toStdString();

    // The similar-IPO presets of the first row: its board, industry, cornerstones and year bucket.
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, 17, 0, 0);
    // The year presets are relative to the current year, so the client's clock was set to the back
    // end's date first. With the machine's own date the expected buckets below would shift.
    service.requestNewStockParamsWithCode(page.first());
    ASSERT_TRUE(membertest::waitFor([&] { return screen.params.has_value(); }));
    const QList<QVNewStockAnalyzerPreset> presets = QVNewStockAnalyzerShareInfo::convertParamsWithResp(*screen.params);
    QStringList ids;
    for (const QVNewStockAnalyzerPreset& p : presets)
        ids << p.identifier;
    EXPECT_EQ(ids, (QStringList{"industryCode", "marketCode", "proportionOfCorners", "year"}));
    // The year field holds a full listing date, of which the first four characters are the year.
    const QString year = records.value(page.first()).value(QStringLiteral("year")).left(4);
    // Buckets count back from 2026: a stock listed in 2025 expects kAnalyzerSSNF_LY and one from
    // 2023 kAnalyzerSSNF_TYB, while 2022 and earlier share kAnalyzerSSNF_B3Y.
    const QString expectedYear = year == u"2026"   ? QStringLiteral("kAnalyzerSSNF_TY")
                                 : year == u"2025" ? QStringLiteral("kAnalyzerSSNF_LY")
                                 : year == u"2024" ? QStringLiteral("kAnalyzerSSNF_BLY")
                                 : year == u"2023" ? QStringLiteral("kAnalyzerSSNF_TYB")
                                                   : QStringLiteral("kAnalyzerSSNF_B3Y");
    // The year preset is the last of the four identifiers checked above, and it selects exactly
    // one bucket.
    EXPECT_EQ(presets.last().selectedItems, QStringList{expectedYear});
}

// Registers observers first and subscribes afterwards, so a push arriving straight after the
// subscription already has a receiver. Both message types have to arrive for the same stock.
TEST_F(NewStockAnalyzerLive, GreyMarketPushesReachASubscriberWhileItDeals)
{
    QObject owner;
    QStringList seen;
    // The type is captured by value because the loop variable changes, and seen by reference so
    // that both observers add to one list.
    for (const int type : {20, 21})
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &owner,
            [&seen, type](const QVNotification& n) {
                const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
                StatisticsNotify stats;
                TradeTickerNotify tick;
                // UnpackTo fails when the payload holds another message, so an entry is added only
                // if the notification's type and its content agree.
                if (any && type == 20 && any->UnpackTo(&stats))
                    seen << QStringLiteral("20:") + QString::fromStdString(stats.stockcode());
                if (any && type == 21 && any->UnpackTo(&tick))
                    seen << QStringLiteral("21:") + QString::fromStdString(tick.stockcode());
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type));
    // The parameters are a list of lists, one inner list per stock with its code and data type.
    // The same value is used to cancel, so that the cancellation names the same subscription.
    const QVariantList params{QVariant(QVariantList{QStringLiteral("02598.HK"), QStringLiteral("10000")})};
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    for (const char* topic : {"11", "14"})
        sockets.subscribePbPushWithSocketType(0, QString::fromLatin1(topic), params, CommonTools::generalRequestID(&owner), &owner);
    // A new trade is made on each try, so a trade that took place before the subscriptions were in
    // effect does not fail the test. The longer limit leaves room for several rounds.
    ASSERT_TRUE(membertest::waitFor([&] {
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("02598.HK")},
                                                          {QStringLiteral("count"), 1}});
        membertest::settle(200);
        return seen.contains(u"20:02598.HK") && seen.contains(u"21:02598.HK");
    }, 20000)) << seen.join(u' ').toStdString();
    // Both topics are cancelled on the shared socket manager, which outlives this test, so that
    // the subscriptions are not left behind for later ones.
    for (const char* topic : {"11", "14"})
        sockets.cancelPbSubscribeWithSocketType(0, QString::fromLatin1(topic), params, CommonTools::generalRequestID(&owner), &owner);
    // The observers write into a local list and have to be removed before it goes out of scope.
    QVSocketNotifyCenter::defaultCenter().removeObserver(&owner);
}
