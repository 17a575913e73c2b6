// The client configuration against the local back end: configuration, tick-size file, tip
// positions, reference lists over the quote connection, HTTPS lists and the change check.
#include "tests/net/HttpTestHelpers.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "data/security/QVStockList.h"
#include "data/security/QVStockModel.h"
#include "core/base/QVUserDefaults.h"
#include "core/env/AnswerSizeCap.h"
#include "net/http/QVNetworking.h"

#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Keeps the names of the watched notifications in the order they arrive, repeats included, so a
// test can check how often one was posted as well as whether it came.
class NotificationLog : public QObject {
public:
    void watch(const QString& name)
    {
        QVNotificationCenter::defaultCenter().addObserver(this, name, [this](const QVNotification& n) { seen << n.name; });
    }
    QStringList seen;
};

// Takes the place of the search table and keeps just the security code of each row it is handed,
// in one list for each kind of change.
struct FakeSearchTable {
    QStringList inserted, updated, deleted;
    // The three functions hold a pointer to this object, so it must stay alive and in place while
    // work that calls them is running. Assigning a fresh FakeSearchTable to the same variable
    // empties the lists but leaves the address as it was.
    QVClientConfigRequests::SearchTableWriter writer()
    {
        // Called from the background work; each list is only touched there and read after the
        // finished signal, which the main thread receives after the work ended.
        return {[this](const QList<QVStockList::Row>& r) { for (const auto& x : r) inserted << x->securityCode(); },
                [this](const QList<QVStockList::Row>& r) { for (const auto& x : r) updated << x->securityCode(); },
                [this](const QList<QVStockList::Row>& r) { for (const auto& x : r) deleted << x->securityCode(); }};
    }
};

// Builds a change row with the operation first, the data type second and the code third. A
// complete row has 13 fields; a smaller count makes a row that is too short, and a count above 13
// changes nothing.
QJsonArray changeRow(int op, const QJsonValue& dataType, const QString& code, int fields = 13)
{
    QJsonArray row{op, dataType, code, QStringLiteral("名"), QStringLiteral("NAME"), QStringLiteral("MING"),
                   QStringLiteral("M"), QStringLiteral("名"), QStringLiteral("K"), 0, QString(), QString(), QString()};
    // Fields are cut from the end, so those that remain keep their positions: with 12, just the
    // field at index 12 is missing, and with 5, the row stops after the two names.
    while (row.size() > fields)
        row.removeLast();
    return row;
}

// Gives each test a back end process of its own and an empty security master, and makes the client
// use that back end for as long as launch exists.
class ClientConfigLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs. launch is then still
        // null, and resetting a null pointer does nothing.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        // Built from the back end, so it can be made only once that has started.
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        // Securities left in the master by an earlier test would make the searches find codes that
        // this test never received.
        QVStockList::setAllStockDict(std::make_shared<QVStockList::StockMap>());
    }
    void TearDown() override
    {
        // The socket is cut before launch is reset and before the back end member is destroyed, so
        // the client does not keep a connection to a process that is ending.
        if (QVSocketManager* m = &QVSocketManager::shareSocketManager())
            m->cutOffSocket();
        launch.reset();
    }

    // Turns the asynchronous configuration request into a blocking step. It gives true only if the
    // callback came before the wait ran out and also reported success; a timeout and a reported
    // failure both give false.
    bool fetchConfig()
    {
        bool finished = false, ok = false;
        QVClientConfigRequests::shared().requestConfigInfo([&](bool success) {
            finished = true;
            ok = success;
        });
        return httptest::waitFor([&] { return finished; }) && ok;
    }

    // Must be declared before launch: members are destroyed in reverse order, so launch, which was
    // built from this object, goes first.
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace

// Follows a first start in its order: the configuration, then the tick-size file and the tip
// positions, then the pages those tips lead to. It ends with a simulated restart that has only the
// stored data to read.
TEST_F(ClientConfigLive, FreshClientFetchesConfigurationTickTableAndTips)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    EXPECT_FALSE(config.loadSuccess());
    // The spy is in place before the fetch, since the download that follows the configuration
    // could otherwise finish unseen.
    QSignalSpy tick(&QVClientConfigRequests::shared(), &QVClientConfigRequests::priceStallDownloadFinished);
    ASSERT_TRUE(fetchConfig());

    EXPECT_TRUE(config.loadSuccess());
    const auto pt = config.ptServerIPList();
    const auto hq = config.hqServerIPList();
    // Both lists are optional values, so they must be known to exist before they are dereferenced
    // below.
    ASSERT_TRUE(pt && hq);
    // The port arrives as text. It must be the one this back end is listening on, or the client
    // would connect somewhere else.
    EXPECT_EQ(pt->first().value(QStringLiteral("Port")).toString().toInt(), backend.platformPort());
    EXPECT_EQ(hq->first().value(QStringLiteral("Port")).toString().toInt(), backend.quotePort());
    EXPECT_EQ(hq->first().value(QStringLiteral("Name")).toString(), u"Local");
    EXPECT_TRUE(config.priceStall().startsWith(backend.httpsBaseUrl()));
    EXPECT_EQ(config.holdingsRefreshInterval(), u"5");
    EXPECT_EQ(config.pcUsOptionHqSwitch(), 1);
    EXPECT_EQ(config.hkEndDate(), QTime(16, 30));
    EXPECT_FALSE(config.urls().help().isEmpty());
    EXPECT_EQ(config.needUpdateVersion(), u"1.0.0");
    // The switches, limits and windows the screens read: all of them come from the back end.
    EXPECT_EQ(config.pcHqChipDistributedSwitch(), 1);
    EXPECT_EQ(config.HOLDINGS_REFRESH_INTERVAL_FUTURES(), u"5");
    ASSERT_TRUE(config.condOrderLimitTimeDict());
    for (const char* key : {"HK", "HK_HALF", "GRAY", "GRAY_HALF", "A", "US", "US_HALF", "US_PRE_POST",
                            "US_PRE_POST_HALF", "20003", "20003_HALF"}) {
        SCOPED_TRACE(key);
        // A missing key gives an empty object and so two empty texts. Both checks then fail, and
        // the trace names the key.
        const QJsonObject window = config.condOrderLimitTimeDict()->value(QLatin1String(key)).toObject();
        EXPECT_FALSE(window.value(u"startTime").toString().isEmpty());
        EXPECT_FALSE(window.value(u"endTime").toString().isEmpty());
    }
    ASSERT_TRUE(config.futureTradeSuspendDict());
    // Five characters is the length of a time written like 09:30.
    EXPECT_EQ(config.futureTradeSuspendDict()->value(u"startTime").toString().size(), 5);
    EXPECT_FALSE(config.DAYS_OF_DOOMSDAY_OPTION_WARNING().isEmpty());
    EXPECT_FALSE(config.CBBC_RECALL_RATIO().isEmpty());
    EXPECT_FALSE(config.orderConfirmationTimes().isEmpty());
    EXPECT_TRUE(config.TimeConfiguration().toObject().contains(u"Hour"));
    EXPECT_EQ(config.hqPcMsgPushDelayTime(), u"1000");

    // The built-in table is in use at once; the downloaded one (which knows code "02") replaces it.
    ASSERT_TRUE(httptest::waitFor([&] { return tick.count() == 1; }));
    // The signal's first argument tells whether the download was accepted as a table; the signal
    // is also sent when it was not.
    EXPECT_TRUE(tick.first().first().toBool());
    EXPECT_TRUE(config.priceStallDict().contains(u"02"));
    // The step of 0.100 for code 02 at a price of 1.0 shows that the calculation uses the new
    // table and not just that the table was stored.
    EXPECT_EQ(CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(1.0, QStringLiteral("02"), 0, 0), u"0.100");
    // The accepted table must also be on disk, where a later start can find it.
    EXPECT_TRUE(QFile::exists(QVClientConfig::priceStallFilePath()));

    // The tip positions arrive after the configuration.
    ASSERT_TRUE(httptest::waitFor([&] { return config.urls().cmsPositionDict().has_value(); }));
    // The positions as a whole have arrived, but this one may still be absent, so it is checked
    // before it is dereferenced.
    ASSERT_TRUE(config.urls().positionItem(QStringLiteral("47")));
    EXPECT_EQ(config.urls().positionItem(QStringLiteral("47"))->content(), u"风险披露");
    // Every tip reads in the interface language: a tip with words has them in traditional Chinese
    // and in English too, and so has its title (the market-order reminder's).
    for (auto it = config.urls().cmsPositionDict()->cbegin(); it != config.urls().cmsPositionDict()->cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QVHandoutsItem& item = it.value();
        // A tip may have no words. The translations are required only where the text itself
        // exists, and the title below follows the same rule.
        if (!item.content().isEmpty()) {
            EXPECT_FALSE(item.contentTc().isEmpty());
            EXPECT_FALSE(item.contentEn().isEmpty());
        }
        if (!item.position().isEmpty()) {
            EXPECT_FALSE(item.positionTc().isEmpty());
            EXPECT_FALSE(item.positionEn().isEmpty());
        }
    }
    // Every disclosure before an order is a page of the back end, its address with its port.
    QNetworkAccessManager nam;
    for (const char* position : {"47", "107", "122"}) {
        SCOPED_TRACE(position);
        const auto item = config.urls().positionItem(QString::fromLatin1(position));
        ASSERT_TRUE(item);
        const QString address = item->currentRedirectUrl();
        // The slash closes the port number: without it, a base address ending in :443 would also
        // match one ending in :4430.
        EXPECT_TRUE(address.startsWith(backend.httpsBaseUrl() + u'/')) << address.toStdString();
        QNetworkRequest req{QUrl(address)};
        // The back end's certificate comes from a test authority, so the request needs a
        // configuration that trusts it or the handshake would fail.
        req.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        // The request does not block. The reply is owned here and freed at the end of each round,
        // while the manager that made it lives on outside the loop.
        std::unique_ptr<QNetworkReply> reply(nam.get(req));
        ASSERT_TRUE(httptest::waitFor([&] { return reply->isFinished(); }));
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
        const QString page = QString::fromUtf8(reply->readAll());
        // A wrong page can also arrive without an error, so its words are checked too. A failure
        // prints the first 200 characters.
        EXPECT_TRUE(page.contains(QStringLiteral("风险披露"))) << page.left(200).toStdString();
    }

    // The condition-order tips, the ticket's session help and the settlement index's help lead to
    // help pages of the back end.
    ASSERT_TRUE(config.urls().positionItem(QStringLiteral("203")));
    EXPECT_FALSE(config.urls().positionItem(QStringLiteral("203"))->currentContent().isEmpty());
    for (const char* position : {"96", "204", "203"}) {
        SCOPED_TRACE(position);
        const auto item = config.urls().positionItem(QString::fromLatin1(position));
        ASSERT_TRUE(item);
        const QString address = item->currentRedirectUrl();
        EXPECT_TRUE(address.startsWith(backend.httpsBaseUrl() + u'/')) << address.toStdString();
        QNetworkRequest req{QUrl(address)};
        req.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        std::unique_ptr<QNetworkReply> reply(nam.get(req));
        ASSERT_TRUE(httptest::waitFor([&] { return reply->isFinished(); }));
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    }

    // The archive holds what the next start needs before the network answers.
    const QString priceStall = config.priceStall();
    // Dropping the instance acts as a restart: the next call has to build the configuration from
    // what was stored. The address was copied beforehand for the comparison, and the config
    // reference taken from the earlier instance is not used after this.
    QVClientConfig::resetForTesting();
    EXPECT_EQ(QVClientConfig::shareClientConfig().priceStall(), priceStall);
    EXPECT_FALSE(QVClientConfig::shareClientConfig().stockDefinitionVersion().isEmpty());
}

TEST_F(ClientConfigLive, DownloadedTickFileThatIsNotATableIsIgnored)
{
    // A table stored by an earlier download must not be there, since the test expects the built-in
    // table to be the one left in use.
    QFile::remove(QVClientConfig::priceStallFilePath());
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The back end has no such file, so the download ends with something that cannot be read as a
    // table.
    config.setPriceStall(backend.httpsBaseUrl() + QStringLiteral("/no/such/file.json"));
    QSignalSpy tick(&QVClientConfigRequests::shared(), &QVClientConfigRequests::priceStallDownloadFinished);
    QVClientConfigRequests::shared().requestPriceStallList();
    ASSERT_TRUE(httptest::waitFor([&] { return tick.count() == 1; }));
    EXPECT_FALSE(tick.first().first().toBool());
    // Comparing the whole table shows that the failed download changed no part of it.
    EXPECT_EQ(config.priceStallDict(), QVClientConfig::defaultPriceStallDict());
}

// The stored tick-size file is replaced only by a download that reads as a table and stays under
// its cap: an answer that is not a table, or one larger than the cap, leaves the file of the last
// good download on disk, no temporary file behind, and the table in use.
TEST_F(ClientConfigLive, TickFileReplacedOnlyByAGoodDownload)
{
    const QString path = QVClientConfig::priceStallFilePath();
    // Starting without a file means that the bytes read below were written by this test's own
    // download.
    QFile::remove(path);
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QVClientConfigRequests& requests = QVClientConfigRequests::shared();
    QSignalSpy tick(&requests, &QVClientConfigRequests::priceStallDownloadFinished);
    const QString good = backend.httpsBaseUrl() + QStringLiteral("/config/priceStallFile.json");
    config.setPriceStall(good);
    requests.requestPriceStallList();
    ASSERT_TRUE(httptest::waitFor([&] { return tick.count() == 1; }));
    ASSERT_TRUE(tick.last().first().toBool());
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = stored.readAll();
    stored.close();
    ASSERT_FALSE(goodBytes.isEmpty());
    // A copy of the table in use, so that the file on disk and the table in memory can be checked
    // separately after each bad download.
    const QJsonObject goodTable = config.priceStallDict();
    // The temporary file sits beside the stored one with TMP before its name, so table.json would
    // have TMPtable.json.
    const QString temporary = QFileInfo(path).dir().filePath(QStringLiteral("TMP") + QFileInfo(path).fileName());

    struct Case {
        const char* what;
        QString url;
        qint64 cap;
    };
    // The two cases fail for different reasons. The first sets no cap and is refused for its
    // content. The second is the good file again with a cap of half its size, so 1000 bytes would
    // meet a cap of 500 and only the size can be the cause.
    const Case cases[] = {
        {"an answer that is not a table", backend.httpsBaseUrl() + QStringLiteral("/debug/test-page"), 0},
        {"an answer over the cap", good, goodBytes.size() / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::AnswerSizeCap::setCapForTesting(qv::AnswerSizeCap::Config, c.cap);
        config.setPriceStall(c.url);
        // The spy keeps counting through the whole test, so each round waits for one signal more
        // than it had before its request.
        const int before = int(tick.count());
        requests.requestPriceStallList();
        ASSERT_TRUE(httptest::waitFor([&] { return tick.count() == before + 1; }));
        EXPECT_FALSE(tick.last().first().toBool());
        // The file is opened again in each round, because a handle kept open could go on showing
        // the old content after the file on disk was replaced.
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), goodBytes);
        stored.close();
        EXPECT_FALSE(QFile::exists(temporary));
        EXPECT_EQ(config.priceStallDict(), goodTable);
    }
    // The cap is shared by the whole process and would otherwise carry over into later tests.
    qv::AnswerSizeCap::setCapForTesting(qv::AnswerSizeCap::Config, 0);
}

// Answers of the HTTPS API above their cap fail with a clear error instead of being read whole.
TEST_F(ClientConfigLive, AnswerOverItsCapIsAnErrorNotAnAnswer)
{
    // The cap must be set before the request. At 64 bytes it is smaller than the configuration
    // answer, so that answer cannot get through.
    qv::AnswerSizeCap::setCapForTesting(qv::AnswerSizeCap::Json, 64);
    // ok starts as true, so the false expected below can only have been set by the callback.
    bool finished = false, ok = true;
    QVClientConfigRequests::shared().requestConfigInfo([&](bool success) {
        finished = true;
        ok = success;
    });
    ASSERT_TRUE(httptest::waitFor([&] { return finished; }));
    EXPECT_FALSE(ok);
    QString why;
    // The same cap is tried on a direct request, where the error text can be read. Both callbacks
    // fill why, so the wait ends either way, and an answer that wrongly got through shows up as
    // "answered" in the failure message.
    QVNetworking::sharedRequest().reqDataInGet(
        backend.httpsBaseUrl(), QStringLiteral("/config/priceStallFile.json"), {}, false,
        [&](const QJsonValue&) { why = QStringLiteral("answered"); }, [&](const qv::HttpError& e) { why = e.description(); });
    ASSERT_TRUE(httptest::waitFor([&] { return !why.isEmpty(); }));
    EXPECT_TRUE(why.contains(u"larger than the 64 bytes")) << qPrintable(why);
    qv::AnswerSizeCap::setCapForTesting(qv::AnswerSizeCap::Json, 0);
    // With the cap lifted the same request succeeds, which shows that the cap caused the failure
    // and that the failure did not block later requests.
    ASSERT_TRUE(fetchConfig());
}

// Fills the reference lists through a real quote connection, then restarts from the caches, and
// finally repeats two requests whose answers bring nothing new and so must post nothing.
TEST_F(ClientConfigLive, ReferenceListsFilledOverTheQuoteConnection)
{
    ASSERT_TRUE(fetchConfig());
    // The lists follow the simulated clock: a Thursday 02:00 in Hong Kong is the morning of a grey
    // market day (a listing on Friday; dealing starts at 16:15: state 8) and Wednesday 13:00 in New
    // York (the regular session: 1).
    ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"),
                                {{QStringLiteral("time"), QStringLiteral("2026-12-17T02:00:00+08:00")}})
                    .value(u"ok")
                    .toBool());
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    // Both are turned off before connecting, so the manager's own timer and network monitoring do
    // not interfere with the connection made here.
    sockets.setAutomaticTimer(false);
    sockets.setReachabilityMonitoring(false);
    const auto hq = config.hqServerIPList();
    ASSERT_TRUE(hq);
    // The address comes from the configuration just fetched, with the port turned from text into a
    // number.
    sockets.setHqIpObj(QVIPItem::itemWithHost(hq->first().value(QStringLiteral("IP")).toString(),
                                              hq->first().value(QStringLiteral("Port")).toString().toInt()));
    sockets.connectToAddress(QVSocketManager::Hq);
    // The list requests travel over this connection, so they have to wait until it is initialised
    // and not merely opened.
    ASSERT_TRUE(httptest::waitFor([&] { return sockets.hqInited(); }));

    // Watching starts before the first request, as the exact counts checked below would miss
    // anything posted earlier.
    NotificationLog log;
    for (const QString& n : {QVClientConfig::KSMarketOpenTypeNotification, QVClientConfig::QVBrokerNameChangeKey,
                             QVClientConfig::KStockBefAfterMarketNotification,
                             QVClientConfig::KQVNotificationHqPermissionSwitch})
        log.watch(n);
    QList<QVClientConfig::WarrantIssuers> callbacks;
    config.setWarrantPublisherCallback([&](const QVClientConfig::WarrantIssuers& w) { callbacks << w; });

    QVClientConfigRequests& requests = QVClientConfigRequests::shared();
    requests.requestAllReferenceLists();
    requests.requestBeforeAfterMarket();
    requests.requestQueryUSNightStockList();
    // One wait covers all the lists, so the order in which their answers arrive does not matter.
    // The trading period must be exactly 1, and a timeout prints the notifications seen so far.
    ASSERT_TRUE(httptest::waitFor([&] {
        return !config.marketBoardDic().isEmpty() && !config.indexInfo().isEmpty() && !config.analyzerSponsors().isEmpty() &&
               !config.warrantPublisherArr().isEmpty() && !config.preIpoList().isEmpty() &&
               !config.tradeBrokers().tradeBrokersVo().isEmpty() && !config.tradeBrokers().preIpoTradeBrokersVo().isEmpty() &&
               !config.usOptionParentCodes().isEmpty() && !config.iPOListDict().isEmpty() &&
               config.befAfterMarketType() == 1 && !config.usNightStockDict().isEmpty();
    })) << log.seen.join(u',').toStdString();

    // A copy, which is compared after the restart with the boards read from the cache.
    const QJsonObject boards = config.marketBoardDic();
    EXPECT_EQ(boards.size(), 6);
    EXPECT_FALSE(boards.value(u"HKIndustryBlockList").toArray().isEmpty());
    // Sorted by first letter.
    const QJsonArray hk = boards.value(u"HKIndustryBlockList").toArray();
    // Neighbours are compared by their first letter alone, so entries that share a letter may
    // stand in either order. at(0) needs a spelling that is not empty.
    for (int i = 1; i < hk.size(); ++i)
        EXPECT_LE(hk[i - 1].toObject().value(u"cnSpellAbbr").toString().at(0),
                  hk[i].toObject().value(u"cnSpellAbbr").toString().at(0));
    EXPECT_EQ(config.indexInfo().value(u"HKIndexList").toArray().first().toObject().value(u"dataType").toString(), u"10001");
    EXPECT_EQ(config.preIpoDealStatus(), 8);
    EXPECT_EQ(callbacks.size(), 1);
    EXPECT_EQ(config.usNightListVersion(), u"night-1");
    EXPECT_TRUE(log.seen.contains(QVClientConfig::KSMarketOpenTypeNotification));
    EXPECT_EQ(log.seen.count(QVClientConfig::QVBrokerNameChangeKey), 2);
    EXPECT_EQ(log.seen.count(QVClientConfig::KStockBefAfterMarketNotification), 1);
    EXPECT_EQ(log.seen.count(QVClientConfig::KQVNotificationHqPermissionSwitch), 1);
    // Every reference list has a server part.
    EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());

    // The caches let the next process read the lists before their first answer.
    const QJsonObject cachedBoards = boards;
    // Without the instance that received the answers, the boards and sponsors below can come only
    // from the stored caches.
    QVClientConfig::resetForTesting();
    EXPECT_EQ(QVClientConfig::shareClientConfig().marketBoardDic(), cachedBoards);
    EXPECT_FALSE(QVClientConfig::shareClientConfig().analyzerSponsors().isEmpty());

    // The same trading period and a current overnight list post nothing more.
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    // Period 1 and version night-1 are what the back end is about to answer, so neither answer
    // brings a change. Without these two values the new instance would treat both as news.
    QVClientConfig::shareClientConfig().setUsNightListVersion(QStringLiteral("night-1"));
    // Cleared after the two setters, so that anything they posted themselves is not counted
    // against the answers.
    log.seen.clear();
    requests.requestBeforeAfterMarket();
    requests.requestQueryUSNightStockList();
    requests.requestIPOListInfo(); // a last answer to wait for
    // A test for silence needs a point at which to stop waiting. The listing that was requested
    // last provides it.
    ASSERT_TRUE(httptest::waitFor([&] { return !QVClientConfig::shareClientConfig().iPOListDict().isEmpty(); }));
    EXPECT_TRUE(log.seen.isEmpty()) << log.seen.join(u',').toStdString();
}

TEST_F(ClientConfigLive, HttpsListsAndForeignAnswers)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QVClientConfigRequests& requests = QVClientConfigRequests::shared();
    requests.queryDerivativeSupportTypes();
    requests.queryStockTypeInfo();
    requests.reqAllFuturesMainContractMonthAndYear();
    ASSERT_TRUE(httptest::waitFor([&] {
        return !config.supDerivativeTypes().isEmpty() && !config.idealMoneyTypes().isEmpty() &&
               !config.futuresMainContractMap().isEmpty();
    }));
    EXPECT_TRUE(config.supDerivativeTypes().contains(u"10004"));
    // Main codes carry the month of their current contract; a dated contract is its own month.
    EXPECT_FALSE(config.futuresMainContractMap().value(u"HSImain").toString().isEmpty());
    for (const QString& code : config.futuresMainContractMap().keys())
        EXPECT_TRUE(code.endsWith(u"main")) << code.toStdString();
    EXPECT_EQ(config.idealMoneyTypes().first().toObject().value(u"stockCode").toString(), u"03066.HK");

    // An answer with another owner's request id is not taken; the overnight list takes any.
    PBResponse foreign;
    // This id was not made for the requests object, while the message type and payload are valid,
    // so the id is the only ground for refusing the answer.
    foreign.set_requestid("0xdead_1_1");
    foreign.set_requestmsgtype(HqCurrentTradeStatusRequestMsgType);
    HqCurrentTradeStatusResponse period;
    period.mutable_data()->set_mkttmtype(9);
    foreign.mutable_payload()->PackFrom(period);
    requests.handleResponse(foreign);
    // Still the starting value 0 and not the 9 in the payload, so the answer was dropped before it
    // was applied.
    EXPECT_EQ(config.befAfterMarketType(), 0);
    // The id is now generated for the requests object itself. The same payload is accepted, and
    // the period becomes 9.
    foreign.set_requestid(CommonTools::generalRequestID(&requests).toStdString());
    requests.handleResponse(foreign);
    EXPECT_EQ(config.befAfterMarketType(), 9);
    // Not every period is stored as it comes: 9 was kept above, while 5 ends up as -1.
    period.mutable_data()->set_mkttmtype(5);
    // Packing writes the message's content at that moment into the payload, so the changed period
    // has to be packed again.
    foreign.mutable_payload()->PackFrom(period);
    requests.handleResponse(foreign);
    EXPECT_EQ(config.befAfterMarketType(), -1);
}

// Runs the change check three times with one spy, whose count goes from 1 to 3: nothing new, then
// three staged changes, then nothing again because the new version is sent along.
TEST_F(ClientConfigLive, ChangeRowsReachTheMasterAndTheSearchTable)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QVClientConfigRequests& requests = QVClientConfigRequests::shared();
    FakeSearchTable table;
    requests.setSearchTableWriter(table.writer());
    QSignalSpy done(&requests, &QVClientConfigRequests::securityChangesFinished);
    // The back end's master changes nothing of itself between versions.
    requests.checkHttpStockFileVersion();
    ASSERT_TRUE(httptest::waitFor([&] { return done.count() == 1; }));
    // A check that finds no changes still sends the signal, with false, so code waiting for it
    // does not hang.
    EXPECT_FALSE(done.last().first().toBool());
    EXPECT_TRUE(table.inserted.isEmpty() && table.updated.isEmpty() && table.deleted.isEmpty());

    // A staged insert, update and delete.
    EXPECT_EQ(backend.control(QStringLiteral("/master/changes")).value(u"changes").toInt(), 3);
    requests.checkHttpStockFileVersion();
    ASSERT_TRUE(httptest::waitFor([&] { return done.count() == 2; }));
    // The signal marks the end of the background work, so the lists may be read only after it.
    ASSERT_TRUE(done.last().first().toBool());
    ASSERT_EQ(table.inserted, QStringList{QStringLiteral("09990.HK")});
    // The sizes are asserted first, because first() on an empty list is not allowed.
    ASSERT_EQ(table.updated.size(), 1);
    ASSERT_EQ(table.deleted.size(), 1);
    // A change must reach the master in memory as well as the search table, or the two would
    // disagree about which securities exist.
    EXPECT_TRUE(QVStockList::searchStock(QStringLiteral("09990.HK")));
    EXPECT_TRUE(QVStockList::searchStock(table.updated.first()));
    EXPECT_FALSE(QVStockList::searchStock(table.deleted.first())); // a deletion deletes
    const QString version = config.stockDefinitionVersion();
    EXPECT_TRUE(version.endsWith(u".1"));
    // The version in the stored defaults must match the one in memory, otherwise a restart would
    // ask for changes from a different starting point.
    EXPECT_EQ(QVUserDefaults::standardUserDefaults().stringForKey(QVClientConfig::kNetworkingVersionKey), version);

    // The stored version is sent; the back end has nothing newer, nothing changes.
    table = FakeSearchTable();
    // The writer is set again along with the emptied lists, so whatever they hold afterwards comes
    // from the third check.
    requests.setSearchTableWriter(table.writer());
    requests.checkHttpStockFileVersion();
    ASSERT_TRUE(httptest::waitFor([&] { return done.count() == 3; }));
    EXPECT_FALSE(done.last().first().toBool());
    EXPECT_TRUE(table.inserted.isEmpty());
    EXPECT_EQ(config.stockDefinitionVersion(), version);
}

// Hands answers straight to applySecurityChanges without a back end, which allows rows and
// versions that a real answer would not normally contain.
TEST(ClientConfigChanges, AnswerRulesAndRowShapes)
{
    // This test has no fixture to empty the master, so it does so itself.
    QVStockList::setAllStockDict(std::make_shared<QVStockList::StockMap>());
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    QVClientConfigRequests& requests = QVClientConfigRequests::shared();
    FakeSearchTable table;
    requests.setSearchTableWriter(table.writer());
    QSignalSpy done(&requests, &QVClientConfigRequests::securityChangesFinished);
    // Wraps the version and the rows in a data object, the shape in which applySecurityChanges
    // expects an answer.
    const auto answer = [](const QString& version, const QJsonArray& changes) {
        return QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("version"), version},
                                                                {QStringLiteral("changes"), changes}}}};
    };

    // The version already known: ignored even with rows.
    config.setStockDefinitionVersion(QStringLiteral("v2"));
    requests.applySecurityChanges(answer(QStringLiteral("v2"), {changeRow(1, 10000, QStringLiteral("00001.HK"))}));
    // Checked without a wait: for a version already known, the signal is sent before the call
    // returns. The answers below pass through background work and have to be waited for.
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(done.last().first().toBool());

    // A short row is skipped, the others applied; a numeric data type is kept as text.
    requests.applySecurityChanges(answer(QStringLiteral("v3"), {changeRow(1, 10000, QStringLiteral("00001.HK"), 12),
                                                                changeRow(1, 10000, QStringLiteral("00002.HK")),
                                                                changeRow(7, 10000, QStringLiteral("00003.HK"))}));
    // One of the three rows survives. 00001.HK has 12 fields in place of 13, and 00003.HK carries
    // the operation 7, which is not a known one. The single good row is enough for the signal to
    // say true and for the version to move from v2 to v3.
    ASSERT_TRUE(httptest::waitFor([&] { return done.count() == 2; }));
    EXPECT_TRUE(done.last().first().toBool());
    EXPECT_EQ(table.inserted, QStringList{QStringLiteral("00002.HK")});
    // Rows that were skipped must be missing from the master too, not just from the search table.
    EXPECT_FALSE(QVStockList::searchStock(QStringLiteral("00001.HK")));
    EXPECT_FALSE(QVStockList::searchStock(QStringLiteral("00003.HK")));
    ASSERT_TRUE(QVStockList::searchStock(QStringLiteral("00002.HK")));
    EXPECT_EQ(QVStockList::searchStock(QStringLiteral("00002.HK"))->dataType(), u"10000");
    EXPECT_EQ(config.stockDefinitionVersion(), u"v3");

    // Nothing usable: the version stays.
    requests.applySecurityChanges(answer(QStringLiteral("v4"), {changeRow(1, 10000, QStringLiteral("x"), 5)}));
    ASSERT_TRUE(httptest::waitFor([&] { return done.count() == 3; }));
    EXPECT_FALSE(done.last().first().toBool());
    // If v4 were stored although none of its rows could be used, a later answer with v4 would be
    // ignored as already known, as v2 was above.
    EXPECT_EQ(config.stockDefinitionVersion(), u"v3");
}

// A standard library sort has undefined behaviour when its comparison is not a strict weak
// ordering, and entries without a letter are where such a comparison easily contradicts itself.
TEST(ClientConfigChanges, FirstLetterOrderIsAStrictWeakOrdering)
{
    QJsonArray entries;
    // The list mixes repeated first letters with an empty text and a null, which stands for an
    // entry that has no key at all.
    for (const char* k : std::initializer_list<const char*>{"b1", "", "a1", "b2", nullptr, "a2", "c"}) {
        // i records the position before sorting, so the result can be read as a list of old
        // positions.
        QJsonObject o{{QStringLiteral("i"), entries.size()}};
        if (k)
            o.insert(QStringLiteral("k"), QString::fromLatin1(k));
        entries.append(o);
    }
    // The old positions are b1=0, empty=1, a1=2, b2=3, no key=4, a2=5, c=6. Letter a gives 2,5,
    // then b gives 0,3 and c gives 6. The empty text and the missing key both count as having no
    // letter and follow as 1,4.
    QVClientConfigRequests::sortByFirstLetter(entries, QStringLiteral("k"));
    QStringList order;
    for (const QJsonValue& v : entries)
        order << QString::number(v.toObject().value(u"i").toInt());
    // Equal first letters keep their order; entries without a key go last in theirs.
    EXPECT_EQ(order.join(u','), u"2,5,0,3,6,1,4");
}

TEST(ClientConfigChanges, QuoteConnectionRowsTakeFieldElevenTwice)
{
    // Twelve fields fill the indexes 0 to 11, one short of the 13 needed when the changes are
    // applied.
    QJsonArray twelve = changeRow(2, QStringLiteral("10000"), QStringLiteral("00005.HK"), 12);
    twelve[11] = QStringLiteral("RIGHTS");
    // The second row has 11 fields, so it has nothing at index 11 that could be repeated.
    const QJsonArray wide = QVClientConfigRequests::widenQuoteChangeRows({twelve, changeRow(1, 1, QStringLiteral("s"), 11)});
    ASSERT_EQ(wide.size(), 2);
    EXPECT_EQ(wide[0].toArray().size(), 13);
    // The value set at index 11 now stands at index 12 as well, which makes the row long enough to
    // be applied.
    EXPECT_EQ(wide[0].toArray().at(12).toString(), u"RIGHTS");
    EXPECT_EQ(wide[1].toArray().size(), 11); // still too short: skipped when applied
}
