/*
 * Checks the simulated market's universe of securities and the security master served from it.
 * Three tests work on a SimulatedMarket in process: they load securities.json, with its master
 * files in the folder beside it, and look at the rows, the closes and the refusal of a master that
 * disagrees. Another starts the whole back end and reads the master over HTTPS, following the
 * addresses that the version answer gives. The last one registers the master routes on an HTTP
 * server of its own, adds rows between fetches and compares what each fetch returns.
 */
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
#include "backend/http/HttpEndpointServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Initialised before main() runs, so backendDataDir() is called before any application object
// created there exists. The tests read from this directory; the one that needs a changed master
// works on a copy.
const QString kDataDir = qvtest::backendDataDir();

// Copies the universe and its three master files into a directory the test may change. Returns
// false at the first copy that fails and leaves the earlier ones in place. QFile::copy does not
// overwrite, so the target must not hold these files yet.
bool copyTree(const QString& from, const QString& to)
{
    // QFile::copy creates no directories, so the copies into master/ would fail without this.
    QDir().mkpath(to + QStringLiteral("/master"));
    for (const QString& name : {QStringLiteral("securities.json"), QStringLiteral("master/CDefaultNetworkingFile.json"),
                                QStringLiteral("master/CDefaultNetworkingObjects.json"),
                                QStringLiteral("master/keyboardGeniusWeight.json")})
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    return true;
}

} // namespace

TEST(SimulatedMarket, LoadsAUniverseOfEveryMarketAndKind)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(kDataDir + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    // A lower bound, so adding securities to the data file does not break the test.
    EXPECT_GE(market.securities().size(), 300);
    EXPECT_FALSE(market.masterVersion().isEmpty());

    QSet<int> markets;
    QSet<QChar> firstDigits;
    for (const auto& s : market.securities()) {
        markets.insert(s.market);
        firstDigits.insert(s.dataType.at(0));
        // The first digit of the data type names the market the row claims.
        const int expected = s.dataType.startsWith(u'1') ? 0 : s.dataType.startsWith(u'2') ? 2
                           : s.dataType.startsWith(u'3') ? 1 : 3;
        // Digits and market numbers do not run in step: a data type such as 10000 means market 0,
        // a leading 2 means market 2, a leading 3 means market 1, and any other digit falls
        // through to 3.
        EXPECT_EQ(s.market, expected) << s.code.toStdString();
        EXPECT_FALSE(s.cnSpellAbbr.isEmpty()) << s.code.toStdString();
    }
    // Equality, not inclusion: each of the four markets needs at least one row, and no row may
    // carry another number.
    EXPECT_EQ(markets, (QSet<int>{0, 1, 2, 3}));
    const auto* tencent = market.find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->cnSpell, QStringLiteral("YEZHAOKONGGU"));
    EXPECT_EQ(market.find(QStringLiteral("300750.SZ"))->aBlockType, 303);
    EXPECT_EQ(market.find(QStringLiteral("688981.SH"))->aBlockType, 301);
    // An unknown code gives a null pointer, not a placeholder row, so a result of find() has to be
    // tested before it is used.
    EXPECT_FALSE(market.find(QStringLiteral("NOPE")));
}

// Yesterday's closes of Hong Kong shares, warrants and CBBCs are prices the market could trade
// at, on its spread table (13500.HK closed at 0.295, not 0.2946): today's P/L counts from them.
TEST(SimulatedMarket, HongKongClosesSitOnTheSpreadTable)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(kDataDir + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    int checked = 0;
    for (const auto& s : market.securities()) {
        // Index and board levels have no spread table.
        if (s.market != 0 || s.exchangeType == u"F" || backend::boardKindOf(s.dataType) != 0 || s.lastClose <= 0)
            continue;
        // A row gets here with market 0, an exchange type other than F, board kind 0 and a
        // positive close.
        ++checked;
        // tickStep() gives the spread that applies at this price, so the quotient is the close
        // counted in spreads. With a spread of 0.005, a close of 0.295 gives 59, a whole number,
        // while 0.2946 gives 58.92 and fails.
        const double steps = s.lastClose / backend::LiveMarket::tickStep(0, s.lastClose);
        // Decimal prices are not exact in binary, so the quotient may miss a whole number by up to
        // a millionth.
        EXPECT_NEAR(steps, std::round(steps), 1e-6) << s.code.toStdString() << " " << s.lastClose;
    }
    // Without this floor the loop would also pass if the filter skipped every row.
    EXPECT_GT(checked, 100);
    // Pins one close by value: 0.29 and 0.3 lie on the table as well, and the loop would accept
    // them.
    EXPECT_DOUBLE_EQ(market.find(QStringLiteral("13500.HK"))->lastClose, 0.295);
}

// Makes the master table one row shorter than the universe and expects load() to refuse it. The
// shortened table still agrees with itself, data and total alike, so a check of the table alone
// would let it through.
TEST(SimulatedMarket, RejectsAMasterThatDoesNotMatchItsUniverse)
{
    // Removed with its content when the test ends, so the edits below never reach the shared data
    // directory.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(copyTree(kDataDir, dir.path()));
    QFile table(dir.filePath(QStringLiteral("master/CDefaultNetworkingFile.json")));
    // ReadWrite keeps the existing content, so one handle can read the table and then write it
    // back.
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    QJsonObject master = QJsonDocument::fromJson(table.readAll()).object();
    QJsonArray data = master.value(u"data").toArray();
    data.removeLast();
    master.insert(QStringLiteral("data"), data);
    // total follows the array: 300 rows cut to 299 give a total of 299.
    master.insert(QStringLiteral("total"), data.size());
    // After readAll() the position is at the end of the file. Shrinking to 0 also moves it back to
    // the start; without this the new JSON would be appended to the old.
    table.resize(0);
    table.write(QJsonDocument(master).toJson());
    // Closing flushes the buffered write, which load() needs because it is given a path and not
    // this handle.
    table.close();

    backend::SimulatedMarket market;
    QString error;
    EXPECT_FALSE(market.load(dir.filePath(QStringLiteral("securities.json")), &error));
    // The return value does not tell the causes of a failed load apart; the message does.
    EXPECT_TRUE(error.contains(QStringLiteral("does not match"))) << error.toStdString();

    QFile::remove(dir.filePath(QStringLiteral("master/keyboardGeniusWeight.json")));
    EXPECT_FALSE(market.load(dir.filePath(QStringLiteral("securities.json")), &error));
}

// Asks for the version first and then follows the table and weight addresses found in that answer.
// The row counts of the table, the object layout and the weights all have to agree.
TEST(SimulatedMarket, ServesTheSecurityMasterWithItsVersion)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const QString base = backend.httpsBaseUrl();

    const qvtest::HttpsAnswer version = qvtest::BackendProcess::httpsGet(base + backend::SimulatedMarket::kVersionPath);
    ASSERT_EQ(version.status, 200);
    const QJsonObject answer = QJsonDocument::fromJson(version.body).object();
    // The answer is an envelope: ro carries the response code, and data holds the fields used from
    // here on.
    EXPECT_EQ(answer.value(u"ro").toObject().value(u"respCode").toString(), QStringLiteral("0000"));
    const QJsonObject data = answer.value(u"data").toObject();
    const QString v = data.value(u"stockDefinitionVersion").toString();
    EXPECT_FALSE(v.isEmpty());

    // The configured address with the client's version parameter appended.
    const qvtest::HttpsAnswer table =
        qvtest::BackendProcess::httpsGet(base + data.value(u"stockDefinitionV3Url").toString() + QStringLiteral("?_version=") + v);
    ASSERT_EQ(table.status, 200);
    // The header states the version of the table actually sent, which must be the one announced
    // before.
    EXPECT_EQ(table.header("X-Stock-Definition-Version"), v.toUtf8());
    const QJsonObject master = QJsonDocument::fromJson(table.body).object();
    // Once checked against the rows, total serves as the measure for the other two files.
    EXPECT_EQ(master.value(u"total").toInt(), master.value(u"data").toArray().size());
    EXPECT_GE(master.value(u"total").toInt(), 300);

    const qvtest::HttpsAnswer objects = qvtest::BackendProcess::httpsGet(base + backend::SimulatedMarket::kMasterObjectPath);
    ASSERT_EQ(objects.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(objects.body).array().size(), master.value(u"total").toInt());

    const qvtest::HttpsAnswer weights = qvtest::BackendProcess::httpsGet(base + data.value(u"keyboardGeniusWeight").toString());
    ASSERT_EQ(weights.status, 200);
    // The weights are one JSON object keyed by security code, so two rows sharing a code would
    // fall together and leave fewer keys than total.
    EXPECT_EQ(QJsonDocument::fromJson(weights.body).object().size(), master.value(u"total").toInt());
    EXPECT_EQ(backend.stop(), 0);
}

// Rows added to the universe join the served master when it is next asked for: each addition's
// rows once, in the order added, with what was served of them when added (later model and price
// changes are not master fields), both layouts and the weights alike; an addition after a serving
// joins the next one.
TEST(SimulatedMarket, ServesTheRowsAddedToTheUniverseInTheOrderAdded)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(kDataDir + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    // Loaded rows come first in what is served, so the checks below treat everything from this
    // index on as added.
    const qsizetype loaded = market.securities().size();
    // A copy of the row, so the lambda below does not hold a pointer into the market while rows
    // are being added.
    const backend::SimSecurity model = *market.find(QStringLiteral("00700.HK"));
    const auto row = [&](const char* code, const char* name) {
        backend::SimSecurity s = model;
        s.code = QString::fromLatin1(code);
        s.nameEn = QString::fromLatin1(name);
        s.weight = QStringLiteral("7");
        return s;
    };
    // The last string is a suffix for the master version; the suffixes of successful additions
    // pile up in the order of the calls.
    ASSERT_TRUE(market.addSecurities({row("90001.HK", "FIRST"), row("90002.HK", "SECOND")}, QStringLiteral("-a"), &error));
    ASSERT_TRUE(market.addSecurities({row("90003.HK", "THIRD")}, QStringLiteral("-b"), &error));
    // Refused rows join nothing.
    EXPECT_FALSE(market.addSecurities({row("90004.HK", "NONE"), row("90001.HK", "AGAIN")}, QStringLiteral("-c"), &error));
    // updateModel() takes a whole security, so the stored row is copied and its volatility alone
    // altered.
    backend::SimSecurity moved = *market.find(QStringLiteral("90002.HK"));
    moved.volatility = 0.9;
    ASSERT_TRUE(market.updateModel(moved));
    ASSERT_TRUE(market.setLastPrice(QStringLiteral("90003.HK"), 12.5));

    // Declared after market and therefore destroyed before it, so the server does not outlive the
    // market whose routes it holds.
    backend::HttpEndpointServer server;
    // Port 0 lets the system pick a free port, and listen() returns the port it got.
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    ASSERT_NE(port, 0);
    market.registerMasterRoutes(server);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // Reduces each row to code and name, such as 90001.HK/FIRST, so the two layouts can be
    // compared directly. Results leave through pointers because the ASSERT_ macros return no
    // value. The lists are appended to and must be empty on entry, while weights is replaced. A
    // failed ASSERT_ leaves the lambda, not the test.
    const auto served = [&](QStringList* tableCodes, QStringList* objectCodes, QJsonObject* weights) {
        const qvtest::HttpsAnswer table = qvtest::BackendProcess::httpsGet(base + backend::SimulatedMarket::kMasterTablePath);
        const qvtest::HttpsAnswer objects = qvtest::BackendProcess::httpsGet(base + backend::SimulatedMarket::kMasterObjectPath);
        const qvtest::HttpsAnswer weightFile = qvtest::BackendProcess::httpsGet(base + backend::SimulatedMarket::kWeightPath);
        ASSERT_EQ(table.status, 200);
        ASSERT_EQ(objects.status, 200);
        ASSERT_EQ(weightFile.status, 200);
        EXPECT_EQ(table.header("X-Stock-Definition-Version"), market.masterVersion().toUtf8());
        const QJsonObject t = QJsonDocument::fromJson(table.body).object();
        EXPECT_EQ(t.value(u"total").toInt(), t.value(u"data").toArray().size());
        // In the table layout a row is an array with the code in column 0 and the English name in
        // column 3; the object layout names them securityCode and enName.
        for (const auto& r : t.value(u"data").toArray())
            tableCodes->append(r.toArray().at(0).toString() + u'/' + r.toArray().at(3).toString());
        for (const auto& o : QJsonDocument::fromJson(objects.body).array())
            objectCodes->append(o.toObject().value(u"securityCode").toString() + u'/' + o.toObject().value(u"enName").toString());
        *weights = QJsonDocument::fromJson(weightFile.body).object();
    };

    QStringList table, objects;
    QJsonObject weights;
    served(&table, &objects, &weights);
    // Two rows from the first addition and one from the second; the refused pair adds none.
    ASSERT_EQ(table.size(), loaded + 3);
    EXPECT_EQ(table.mid(loaded), (QStringList{QStringLiteral("90001.HK/FIRST"), QStringLiteral("90002.HK/SECOND"),
                                             QStringLiteral("90003.HK/THIRD")}));
    ASSERT_EQ(objects.size(), table.size());
    EXPECT_EQ(objects.mid(loaded), table.mid(loaded));
    EXPECT_EQ(weights.value(u"90003.HK").toString(), QStringLiteral("7"));
    // 90004.HK was a new code, but its batch also held the known 90001.HK: an addition is taken
    // whole or not at all.
    EXPECT_FALSE(weights.contains(u"90004.HK"));
    // The refused -c leaves no trace in the version.
    EXPECT_TRUE(market.masterVersion().endsWith(QStringLiteral("-a-b")));

    // Served again unchanged, then with a later addition at its end.
    QStringList again, againObjects;
    served(&again, &againObjects, &weights);
    EXPECT_EQ(again, table);
    ASSERT_TRUE(market.addSecurities({row("90005.HK", "LATER")}, QStringLiteral("-d"), &error));
    QStringList later, laterObjects;
    served(&later, &laterObjects, &weights);
    // The whole list is compared, so the earlier rows must keep their places and none may appear
    // twice.
    EXPECT_EQ(later, table + QStringList{QStringLiteral("90005.HK/LATER")});
    ASSERT_EQ(laterObjects.size(), later.size());
    EXPECT_EQ(laterObjects.mid(loaded), later.mid(loaded));
    EXPECT_TRUE(weights.contains(u"90005.HK"));
}
