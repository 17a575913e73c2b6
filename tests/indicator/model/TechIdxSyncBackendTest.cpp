// Indicator preference synchronisation against the local back end's member preference service.
#include "tests/data/MemberBackendFixture.h"

#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "indicator/model/QVTechIdxReqHandel.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "net/http/QVNetworking.h"

namespace {

// Runs the request handler against a local back end and checks both ends: what the service
// received and what the delegate was told. The delegate only records its calls, and the fixture
// supplies sessions that tie a session id to a member and to a local preference account. Each test
// opens a session, issues requests, waits for them to settle and then compares uploads, reports
// and stored models. Requests are asynchronous, so nothing may be asserted before the wait.
// Request counts and reports add up within a test, and expected totals grow with them.
struct Reports : QVTechIdxReqHandelDelegate {
    void reqHandelDidRecvMainTechIdxParam(QVTechIdxReqHandel*, const QList<qint64>& t) override { main.append(t); ++calls; }
    void reqHandelDidRecvVolTechIdxParam(QVTechIdxReqHandel*, const QList<qint64>& t) override { vol.append(t); ++calls; }
    void reqHandelDidRecvKlineSelectedTechIdx(QVTechIdxReqHandel*, const QList<qint64>& m, const QList<qint64>& v) override
    {
        klineMain = m;
        klineVol = v;
        ++calls;
    }
    void reqHandelDidRecvFSSelectedTechIdx(QVTechIdxReqHandel*, const QList<qint64>& v) override
    {
        fs = v;
        ++calls;
    }
    QList<QList<qint64>> main, vol;
    QList<qint64> klineMain, klineVol, fs;
    int calls = 0;
};

class TechIdxSync : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        // The provider reads m_account on each call, so session() can switch accounts by assigning
        // the member, without installing a new provider.
        QVPreferenceManager::setCurrentAccountProvider([this] { return m_account; });
        handel.setDelegate(&reports);
    }
    void TearDown() override
    {
        // The signed-in user is shared by the whole process; clearing the session id keeps it from
        // reaching the next test.
        UserModel::currentUser().setSid(QString());
        membertest::BackendFixture::TearDown();
    }
    // A session of the member on this installation (its own local preference account).
    void session(const QString& sid, const QString& localAccount, const char* memberId = "80000001")
    {
        // The back end must know the session id before the client starts sending it, so the
        // binding comes first. The store is reset last, once the new account is in place, so that
        // models are not carried over from the previous account. Sessions with the same member id
        // share the service's records but not their local settings.
        backend.control(QStringLiteral("/login/bind"), {{QStringLiteral("sid"), sid},
                                                        {QStringLiteral("memberId"), QString::fromLatin1(memberId)}});
        UserModel::currentUser().setSid(sid);
        m_account = localAccount;
        QVTechPreferenceStore::resetForTesting();
    }
    // Asks the back end how many requests it has had for a path. The number covers the whole test
    // and does not restart with a new session.
    int count(const QString& path) { return backend.control(QStringLiteral("/https/count"), {{QStringLiteral("path"), path}}).value(u"count").toInt(); }
    // Used together with count(): the back end counts a request when it arrives, while the client
    // may still be waiting for the answer or handling it.
    bool idle() { return QVNetworking::sharedRequest().runningTaskCount() == 0; }
    static QVTechPreferenceStore& store() { return QVTechPreferenceStore::shareStore(); }

    QString m_account;
    // Declared before the handler, so it is destroyed after it and the delegate pointer stays
    // valid for the handler's whole life.
    Reports reports;
    QVTechIdxReqHandel handel;
};

const QString kBatch = QStringLiteral("/memberpref/setGraphIndexBatch");
const QString kQuery = QStringLiteral("/memberpref/queryGraphIndex");

} // namespace

TEST_F(TechIdxSync, AnEmptyAccountIsSeededAndASecondSessionReadsTheFirstOnesParameters)
{
    session(QStringLiteral("sid-tech-1"), QStringLiteral("local-1"));
    handel.reqGetMainTechIdxParam();
    // One call leads to two requests, a query and, as the service has nothing for this member, an
    // upload of the local parameters.
    ASSERT_TRUE(membertest::waitFor([&] { return count(kBatch) == 1 && idle(); }));
    EXPECT_EQ(seen(kQuery)[u"buzz"][u"indexType"].toString(), u"MA,BOLL,EMA,SAR,VWAP,BBI");
    const QJsonObject batch = seen(kBatch)[u"buzz"].toObject();
    EXPECT_EQ(batch.value(u"prefType").toInt(), 96);
    // QJsonObject returns its keys sorted, so this order differs from the query's list, which
    // keeps the handler's own order.
    EXPECT_EQ(batch.value(u"prefValues").toObject().keys(),
              (QStringList{"BBI", "BOLL", "EMA", "MA", "SAR", "VWAP"}));
    EXPECT_EQ(batch.value(u"prefValues")[u"MA"][u"MA3"].toInt(), 20);
    EXPECT_EQ(reports.calls, 0) << "nothing downloaded, nothing reported";

    // The 22 volume indicators go through the same query and seeding on their own, which brings
    // the batch total to 2.
    handel.reqGetVolTechIdxParam();
    ASSERT_TRUE(membertest::waitFor([&] { return count(kBatch) == 2 && idle(); }));
    EXPECT_EQ(seen(kQuery)[u"buzz"][u"indexType"].toString(),
              u"VOL,VOLV,MACD,KDJ,RSI,PER,PBR,PSR,TR,ARBR,CCI,DMA,HV,IV,EMV,WR,MTM,OBV,PSY,VR,ATR,DMI");
    EXPECT_EQ(seen(kBatch)[u"buzz"][u"prefValues"].toObject().size(), 22);

    // The user changes MACD and BOLL here; the settings window uploads each.
    store().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->setShortPeriod(7);
    store().modelForKey<QVTechIndexBOLLModel>(QStringLiteral("BOLL"))->setCountPeriod(30);
    // The setters above change only the local models; these calls send them. Type 1 stands for
    // MACD and 1002 for BOLL, and each goes out as a single record on a path of its own, not as a
    // batch.
    handel.reqSetSingleVolTechIdxParam(1);
    handel.reqSetSingleMainTechIdxParam(1002);
    ASSERT_TRUE(membertest::waitFor([&] { return count(QStringLiteral("/memberpref/setGraphIndex")) == 2 && idle(); }));

    // Another installation of the same member: its local settings are the defaults until the
    // download applies the service's records.
    session(QStringLiteral("sid-tech-2"), QStringLiteral("local-2"));
    // 12 instead of the 7 set above shows that the second account starts from its own local
    // values. Without this check, the 7 read after the download could simply be left over.
    EXPECT_EQ(store().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->shortPeriod(), 12);
    handel.reqGetMainTechIdxParam();
    handel.reqGetVolTechIdxParam();
    // Waits for the reports and not for request counts, since the delegate is told once the
    // downloaded records are in.
    ASSERT_TRUE(membertest::waitFor([&] { return reports.main.size() == 1 && reports.vol.size() == 1; }));
    EXPECT_EQ(reports.main.first().size(), 6);
    EXPECT_EQ(reports.vol.first().size(), 22);
    EXPECT_EQ(store().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->shortPeriod(), 7);
    EXPECT_EQ(store().modelForKey<QVTechIndexBOLLModel>(QStringLiteral("BOLL"))->countPeriod(), 30);
    // Still the two uploads of the first session. Seeding again here would have replaced the
    // changed MACD and BOLL with defaults.
    EXPECT_EQ(count(kBatch), 2) << "a service that holds records is not seeded again";

    // One indicator at a time.
    reports = Reports();
    handel.reqGetSingleVolTechIdxParam(1);
    // The reports were emptied by assigning into the same object, so the handler's delegate
    // pointer still holds and a size of 1 can only mean the new answer.
    ASSERT_TRUE(membertest::waitFor([&] { return reports.vol.size() == 1; }));
    EXPECT_EQ(reports.vol.first(), QList<qint64>{1});
    EXPECT_EQ(seen(kQuery)[u"buzz"][u"indexType"].toString(), u"MACD");
}

TEST_F(TechIdxSync, SelectionsTravelAsNetworkKeys)
{
    // Another member than in the first test, so the service holds no selection for it yet.
    session(QStringLiteral("sid-tech-3"), QStringLiteral("local-3"), "80000002");
    // Nothing stored on the service: the time-sharing download uploads the local selection.
    QVPreferenceManager::setPreferenceValue(QVariantList{2, -1, 3}, QStringLiteral("QVFSTechIdxTypes"));
    handel.reqGetFSSelectedTechIdx();
    ASSERT_TRUE(membertest::waitFor([&] { return count(QStringLiteral("/memberpref/setPref")) == 1 && idle(); }));
    // Types 2 and 3 travel as KDJ and RSI. The -1 entry has no network key and is left out, so
    // three stored values become two.
    EXPECT_EQ(seen(QStringLiteral("/memberpref/setPref"))[u"buzz"][u"prefValue"].toArray(),
              (QJsonArray{QStringLiteral("KDJ"), QStringLiteral("RSI")}));
    EXPECT_EQ(reports.calls, 0);

    QVPreferenceManager::setPreferenceValue(QVariantList{1000, -1}, QStringLiteral("QVKLineMainTechIdxTypes"));
    QVPreferenceManager::setPreferenceValue(QVariantList{1, -1}, QStringLiteral("QVKLineTechIdxTypes"));
    handel.reqSetKlineSelectedTechIdx();
    // The total is 2 because the time-sharing upload above used the same path.
    ASSERT_TRUE(membertest::waitFor([&] { return count(QStringLiteral("/memberpref/setPref")) == 2 && idle(); }));
    const QJsonObject sent = seen(QStringLiteral("/memberpref/setPref"))[u"buzz"].toObject();
    EXPECT_EQ(sent.value(u"prefType").toInt(), 92);
    // Main and volume selections share one array, main first: {1000, -1} and {1, -1} become MA and
    // MACD.
    EXPECT_EQ(sent.value(u"prefValue").toArray(), (QJsonArray{QStringLiteral("MA"), QStringLiteral("MACD")}));

    handel.reqGetKlineSelectedTechIdx();
    handel.reqGetFSSelectedTechIdx();
    ASSERT_TRUE(membertest::waitFor([&] { return reports.calls == 2; }));
    // On the way back the joint list is split again, MA to the main selection and MACD to the
    // volume one. The -1 entries do not return.
    EXPECT_EQ(reports.klineMain, QList<qint64>{1000});
    EXPECT_EQ(reports.klineVol, QList<qint64>{1});
    EXPECT_EQ(reports.fs, (QList<qint64>{2, 3}));
}

TEST_F(TechIdxSync, ARefusedAnswerChangesReportsAndUploadsNothing)
{
    session(QStringLiteral("sid-tech-4"), QStringLiteral("local-4"), "80000003");
    // Both query paths are made to refuse, as parameters and selections are read through different
    // ones.
    for (const char* path : {"/memberpref/queryGraphIndex", "/memberpref/queryPref"})
        backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QString::fromLatin1(path)},
                                                        {QStringLiteral("respCode"), QStringLiteral("1001")},
                                                        {QStringLiteral("respMsg"), QStringLiteral("busy")}});
    handel.reqGetMainTechIdxParam();
    handel.reqGetSingleVolTechIdxParam(1);
    handel.reqGetKlineSelectedTechIdx();
    // The test is about things that must not happen, so all three queries have to arrive and
    // finish first; checked earlier, the zero counts below would prove nothing.
    ASSERT_TRUE(membertest::waitFor([&] { return count(kQuery) == 2 && count(QStringLiteral("/memberpref/queryPref")) == 1 && idle(); }));
    EXPECT_EQ(reports.calls, 0);
    // A refusal must not be taken for an empty account. The empty answer in the first test led to
    // an upload of defaults, which here could overwrite records the service still holds.
    EXPECT_EQ(count(kBatch), 0);
    EXPECT_EQ(count(QStringLiteral("/memberpref/setPref")), 0);
    EXPECT_FALSE(store().dictTechInfo()) << "no model was touched";

    // The service refuses a preference type it does not keep.
    backend.control(QStringLiteral("/http/clear"));
    bool answered = false;
    QString code;
    // Sent directly through the network layer, because the preference type has to be chosen by
    // hand. The callbacks write to locals by reference, so the test must wait for them before it
    // leaves this scope.
    QVNetworking::sharedRequest().getDataWithHost(
        QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")), kQuery,
        QJsonObject{{QStringLiteral("prefType"), 91}},
        [&](const QJsonValue& a) {
            code = a[u"ro"][u"respCode"].toString();
            answered = true;
        },
        [&](const qv::HttpError&) { answered = true; });
    ASSERT_TRUE(membertest::waitFor([&] { return answered; }));
    // The injected fault had to be cleared beforehand: its code 1001 also differs from 0000, and
    // the check would then hold for whatever type was sent.
    EXPECT_NE(code, u"0000");
}
