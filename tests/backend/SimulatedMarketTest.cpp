#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"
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

const QString kDataDir = qvtest::backendDataDir();

bool copyTree(const QString& from, const QString& to)
{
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
        EXPECT_EQ(s.market, expected) << s.code.toStdString();
        EXPECT_FALSE(s.cnSpellAbbr.isEmpty()) << s.code.toStdString();
    }
    EXPECT_EQ(markets, (QSet<int>{0, 1, 2, 3}));
    const auto* tencent = market.find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->cnSpell, QStringLiteral("YEZHAOKONGGU"));
    EXPECT_EQ(market.find(QStringLiteral("300750.SZ"))->aBlockType, 303);
    EXPECT_EQ(market.find(QStringLiteral("688981.SH"))->aBlockType, 301);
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
        ++checked;
        const double steps = s.lastClose / backend::LiveMarket::tickStep(0, s.lastClose);
        EXPECT_NEAR(steps, std::round(steps), 1e-6) << s.code.toStdString() << " " << s.lastClose;
    }
    EXPECT_GT(checked, 100);
    EXPECT_DOUBLE_EQ(market.find(QStringLiteral("13500.HK"))->lastClose, 0.295);
}

TEST(SimulatedMarket, RejectsAMasterThatDoesNotMatchItsUniverse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(copyTree(kDataDir, dir.path()));
    QFile table(dir.filePath(QStringLiteral("master/CDefaultNetworkingFile.json")));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    QJsonObject master = QJsonDocument::fromJson(table.readAll()).object();
    QJsonArray data = master.value(u"data").toArray();
    data.removeLast();
    master.insert(QStringLiteral("data"), data);
    master.insert(QStringLiteral("total"), data.size());
    table.resize(0);
    table.write(QJsonDocument(master).toJson());
    table.close();

    backend::SimulatedMarket market;
    QString error;
    EXPECT_FALSE(market.load(dir.filePath(QStringLiteral("securities.json")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not match"))) << error.toStdString();

    QFile::remove(dir.filePath(QStringLiteral("master/keyboardGeniusWeight.json")));
    EXPECT_FALSE(market.load(dir.filePath(QStringLiteral("securities.json")), &error));
}

TEST(SimulatedMarket, ServesTheSecurityMasterWithItsVersion)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const QString base = backend.httpsBaseUrl();

    const qvtest::HttpsAnswer version = qvtest::BackendProcess::httpsGet(base + backend::SimulatedMarket::kVersionPath);
    ASSERT_EQ(version.status, 200);
    const QJsonObject answer = QJsonDocument::fromJson(version.body).object();
    EXPECT_EQ(answer.value(u"ro").toObject().value(u"respCode").toString(), QStringLiteral("0000"));
    const QJsonObject data = answer.value(u"data").toObject();
    const QString v = data.value(u"stockDefinitionVersion").toString();
    EXPECT_FALSE(v.isEmpty());

    // The configured address with the client's version parameter appended.
    const qvtest::HttpsAnswer table =
        qvtest::BackendProcess::httpsGet(base + data.value(u"stockDefinitionV3Url").toString() + QStringLiteral("?_version=") + v);
    ASSERT_EQ(table.status, 200);
    EXPECT_EQ(table.header("X-Stock-Definition-Version"), v.toUtf8());
    const QJsonObject master = QJsonDocument::fromJson(table.body).object();
    EXPECT_EQ(master.value(u"total").toInt(), master.value(u"data").toArray().size());
    EXPECT_GE(master.value(u"total").toInt(), 300);

    const qvtest::HttpsAnswer objects = qvtest::BackendProcess::httpsGet(base + backend::SimulatedMarket::kMasterObjectPath);
    ASSERT_EQ(objects.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(objects.body).array().size(), master.value(u"total").toInt());

    const qvtest::HttpsAnswer weights = qvtest::BackendProcess::httpsGet(base + data.value(u"keyboardGeniusWeight").toString());
    ASSERT_EQ(weights.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(weights.body).object().size(), master.value(u"total").toInt());
    EXPECT_EQ(backend.stop(), 0);
}
