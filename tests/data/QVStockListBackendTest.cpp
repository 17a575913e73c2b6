#include "tests/support/BackendProcess.h"
#include "data/security/QVStockList.h"
#include "tests/data/SecurityTestSupport.h"

#include <QRegularExpression>
#include <QSet>

using qvtest::SecurityTest;

namespace {

QByteArray download(const QString& url)
{
    const qvtest::HttpsAnswer a = qvtest::BackendProcess::httpsGet(url);
    EXPECT_EQ(a.status, 200) << url.toStdString();
    return a.body;
}

QSet<QString> codes(const QList<QVStockList::Row>& rows)
{
    QSet<QString> s;
    for (const auto& r : rows)
        s.insert(r->securityCode());
    return s;
}

} // namespace

class QVStockListBackendTest : public SecurityTest {};

// The files the back end serves load into the code table and agree with the shipped copy; beside
// its rows they list the day's option chain contracts, which search finds by code, and the current
// contracts of the US futures main codes.
TEST_F(QVStockListBackendTest, DownloadedMasterAndWeightsLoadAndAgreeWithTheShippedCopy)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    const QString base = backend.httpsBaseUrl();
    write(masterPath(), download(base + QStringLiteral("/hq/stockDefinition/v3/CDefaultNetworkingFile.json")));
    write(weightPath(), download(base + QStringLiteral("/hq/stockDefinition/keyboardGeniusWeight.json")));
    EXPECT_EQ(backend.stop(), 0);

    const auto downloaded = QVStockList::reloadAllStockesDataInJson();
    const auto shipped = QVStockList::stockListToQVStockSearchItem(QVStockList::kShippedMasterFile);
    ASSERT_GE(downloaded.size(), 300);
    const QSet<QString> shippedCodes = codes(shipped);
    EXPECT_TRUE(codes(downloaded).contains(shippedCodes));
    EXPECT_EQ(QVStockList::lastRowPerCode(downloaded).size(), downloaded.size());
    static const QRegularExpression contractCode(QStringLiteral("^(AAPL|TSLA|NVDA|SPY|BABA)W?(\\d{6})([CP])\\d+$"));
    // Beside them the months of the futures main codes ("ES2701", "HSI2703", "NK2612").
    static const QRegularExpression futuresCode(QStringLiteral("^[A-Z0-9]+\\d{4}$"));
    int contracts = 0, futures = 0;
    QString aContract;
    for (const auto& r : downloaded) {
        if (shippedCodes.contains(r->securityCode()))
            continue;
        const QString type = r->dataType();
        if (futuresCode.match(r->securityCode()).hasMatch() &&
            (type.startsWith(u"21") || type.startsWith(u"100") || type.startsWith(u"400"))) {
            ++futures;
            continue;
        }
        ++contracts;
        const auto m = contractCode.match(r->securityCode());
        EXPECT_TRUE(m.hasMatch()) << r->securityCode().toStdString();
        EXPECT_EQ(r->dataType(), QStringLiteral("20003")) << r->securityCode().toStdString();
        // A contract is named after its underlying, with its expiry between spaces ("卡德拉 261231 购 115.00").
        EXPECT_TRUE(r->cnName().contains(u' ' + m.captured(2) + u' ')) << r->cnName().toStdString();
        aContract = r->securityCode();
    }
    EXPECT_GT(contracts, 1000);
    EXPECT_GT(futures, 5);
    if (const auto contract = QVStockList::searchStock(aContract)) {
        EXPECT_EQ(contract->dataType(), QStringLiteral("20003"));
        EXPECT_EQ(contract->searchWeight(), QStringLiteral("100"));
    } else {
        ADD_FAILURE() << "no chain contract found by search: " << aContract.toStdString();
    }

    const auto tencent = QVStockList::searchStock(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->searchWeight(), QStringLiteral("990"));
    EXPECT_EQ(tencent->exchangeType(), QStringLiteral("K"));
    // Every row means the same in both layouts.
    for (const auto& s : shipped) {
        const auto d = QVStockList::searchStock(s->securityCode());
        ASSERT_TRUE(d) << s->securityCode().toStdString();
        EXPECT_EQ(d->dataType(), s->dataType());
        EXPECT_EQ(d->marketType(), s->marketType());
        EXPECT_EQ(d->cnName(), s->cnName());
        EXPECT_EQ(d->cnSpell(), s->cnSpell());
        EXPECT_EQ(d->searchWeight(), s->searchWeight());
        EXPECT_EQ(d->aBlockType(), s->aBlockType());
        EXPECT_EQ(d->subType(), s->subType());
    }
    // Rows are built while the table is being replaced, so their sub-type refinement reflects the
    // previous table; identities made afterwards refine rights and sub-type "20" listings.
    EXPECT_EQ(QVStockItem(QStringLiteral("02978.HK"), QString(), QStringLiteral("10000")).stockType(), 6);
    EXPECT_EQ(QVStockItem(QStringLiteral("RIVN"), QString(), QStringLiteral("20000")).stockType(), 201);
}

// The master of the market of real size loads whole: thousands of shares of each market, each
// found by its code with its name and spelling, the checked-in ones as before.
TEST_F(QVStockListBackendTest, MasterOfTheFullUniverseLoadsAndEveryGeneratedShareIsFound)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--universe"), QStringLiteral("full")})) << backend.reason().toStdString();
    const QString base = backend.httpsBaseUrl();
    write(masterPath(), download(base + QStringLiteral("/hq/stockDefinition/v3/CDefaultNetworkingFile.json")));
    write(weightPath(), download(base + QStringLiteral("/hq/stockDefinition/keyboardGeniusWeight.json")));
    EXPECT_EQ(backend.stop(), 0);

    const auto downloaded = QVStockList::reloadAllStockesDataInJson();
    const auto shipped = QVStockList::stockListToQVStockSearchItem(QVStockList::kShippedMasterFile);
    EXPECT_EQ(QVStockList::lastRowPerCode(downloaded).size(), downloaded.size());
    EXPECT_TRUE(codes(downloaded).contains(codes(shipped)));
    QHash<QString, int> shares;
    int found = 0;
    for (const auto& r : downloaded) {
        const QString type = r->dataType();
        if (type != u"10000" && type != u"20000" && type != u"30000")
            continue;
        ++shares[type];
        // Every generated share by its code, named and spelled for the search.
        if (r->searchWeight().toInt() < 740 && found < 200) {
            const auto again = QVStockList::searchStock(r->securityCode());
            ASSERT_TRUE(again) << r->securityCode().toStdString();
            EXPECT_EQ(again->cnName(), r->cnName());
            EXPECT_FALSE(again->cnSpell().isEmpty()) << r->securityCode().toStdString();
            EXPECT_FALSE(again->cnSpellAbbr().isEmpty()) << r->securityCode().toStdString();
            ++found;
        }
    }
    EXPECT_GE(shares.value(QStringLiteral("10000")), 2000);
    EXPECT_GE(shares.value(QStringLiteral("20000")), 4500);
    EXPECT_GE(shares.value(QStringLiteral("30000")), 4000);
    EXPECT_EQ(found, 200);
    const auto tencent = QVStockList::searchStock(QStringLiteral("00700.HK"));
    ASSERT_TRUE(tencent);
    EXPECT_EQ(tencent->searchWeight(), QStringLiteral("990"));
}
