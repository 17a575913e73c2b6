// The search over the shipped security master, for every security the local back end serves.
#include "tests/data/LocalStoreTestSupport.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BuildPaths.h"

#include "data/search/SearchDataHandle.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

const QDate kToday(2026, 12, 16);

// The search's view of the terminal: the 全部 tab, every right, the US market's day above.
void installSearchContext()
{
    qv::SearchContext c;
    c.currentTabType = [] { return qint64(0); };
    c.aSharePermission = [] { return true; };
    c.canReadLv2 = [] { return true; };
    c.supportFutureContract = [] { return true; };
    c.usMarketToday = [] { return kToday; };
    qv::SearchContext::install(c);
}

class SearchUniverseTest : public qvtest::LocalStoreTest {
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        // No downloaded master: the copy shipped with the program is used.
        QVStockList::setFilePathsForTesting(masterPath(), weightPath(), QString());
        installSearchContext();
        ASSERT_TRUE(DataBaseManager::shareManager().hasLoad());
    }
};

TEST_F(SearchUniverseTest, EveryBackendSecurityIsFoundByCodeAndByName)
{
    const QJsonArray universe =
        QJsonDocument::fromJson(read(qvtest::sourceDir() + QStringLiteral("/backend/data/securities.json")))
            .object()
            .value(QStringLiteral("securities"))
            .toArray();
    ASSERT_FALSE(universe.isEmpty());
    QSet<QString> known;
    for (const auto& row : QVStockList::reloadAllStockesDataInJson())
        known.insert(row->securityCode());
    ASSERT_FALSE(known.isEmpty());

    int checked = 0;
    for (const QJsonValue& v : universe) {
        const QString code = v[QStringLiteral("code")].toString();
        const QString nameCn = v[QStringLiteral("nameCn")].toString();
        if (!known.contains(code))
            continue;   // not in the shipped master: nothing to find
        ++checked;
        auto byCode = SearchDataHandle::_searchStockWithString(code, -1, {}, true, std::nullopt);
        ASSERT_TRUE(byCode.has_value()) << code.toStdString();
        // An option contract that expired is not offered.
        const QRegularExpressionMatch option =
            QRegularExpression(QStringLiteral("^[A-Z.]+(\\d{6})[CP]\\d+$")).match(code);
        if (option.hasMatch() && QDate::fromString(option.captured(1), QStringLiteral("yyMMdd")).addYears(100) < kToday) {
            for (const auto& e : *byCode)
                EXPECT_NE(e->securityCode(), code) << "an expired contract offered";
            continue;
        }
        ASSERT_FALSE(byCode->isEmpty()) << code.toStdString();
        // Among the exact matches; a letter code can equal another security's initials ("PG").
        QStringList top;
        for (const auto& e : byCode->mid(0, 3))
            top << e->securityCode();
        EXPECT_TRUE(top.contains(code)) << code.toStdString() << " in " << top.join(u',').toStdString();

        auto byName = SearchDataHandle::_searchStockWithString(nameCn, -1, {}, false, std::nullopt);
        ASSERT_TRUE(byName.has_value()) << nameCn.toStdString();
        bool found = false;
        for (const auto& e : *byName)
            found |= e->securityCode() == code;
        EXPECT_TRUE(found) << code.toStdString() << " by " << nameCn.toStdString();
    }
    EXPECT_GE(checked, universe.size() - 3);

    // The common ways of typing the best-known one.
    for (const char* text : {"00700", "700", "晔棹", "YZKG", "yzkg", "YEZHAO"}) {
        auto r = SearchDataHandle::_searchStockWithString(QString::fromUtf8(text), -1, {}, true, std::nullopt);
        ASSERT_TRUE(r && !r->isEmpty()) << text;
        EXPECT_EQ(r->first()->securityCode(), QStringLiteral("00700.HK")) << text;
    }
}

// An option contract is named after its underlying with its expiry, kind and strike between
// spaces; the user types the name as it reads, spaces and all, in any of its languages.
TEST_F(SearchUniverseTest, AnOptionIsFoundByItsNameTypedWithItsSpaces)
{
    const QString call = QStringLiteral("AAPL270115C185000");
    const QString put = QStringLiteral("AAPL270115P195000");
    const struct {
        const char* typed;
        QString code;
    } cases[] = {
        {"AAPL 270115", call},
        {"aapl 270115 c 185", call},
        {"AAPL 270115 P 195.00", put},
        {"卡德拉 270115", call},
        {"卡德拉 270115 购 185", call},
        {"卡德拉 270115 沽 195.00", put},
        {"卡德拉 270115 購 185.00", call},
        {"卡德拉270115购185", call},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        for (const bool searchBox : {true, false}) {
            const auto found = SearchDataHandle::_searchStockWithString(typed, -1, {}, searchBox, std::nullopt);
            ASSERT_TRUE(found.has_value()) << c.typed;
            QStringList codes;
            for (const auto& e : *found)
                codes << e->securityCode();
            EXPECT_TRUE(codes.contains(c.code)) << c.typed << " found " << codes.join(u',').toStdString();
        }
    }
}

// The search box over the master of the market of real size the back end serves by default:
// thousands of invented firms of each market, each found by its code, its name and its initials,
// and where firms share initials the busiest (the heaviest search weight) comes first.
class FullUniverseSearchTest : public qvtest::LocalStoreTest {
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        qvtest::BackendProcess backend;
        ASSERT_TRUE(backend.start({QStringLiteral("--universe"), QStringLiteral("full")})) << backend.reason().toStdString();
        const QString base = backend.httpsBaseUrl();
        for (const auto& [path, file] : {std::pair{QStringLiteral("/hq/stockDefinition/v3/CDefaultNetworkingFile.json"), masterPath()},
                                         std::pair{QStringLiteral("/hq/stockDefinition/keyboardGeniusWeight.json"), weightPath()}}) {
            const qvtest::HttpsAnswer a = qvtest::BackendProcess::httpsGet(base + path);
            ASSERT_EQ(a.status, 200) << path.toStdString();
            write(file, a.body);
        }
        EXPECT_EQ(backend.stop(), 0);
        installSearchContext();
        ASSERT_TRUE(DataBaseManager::shareManager().hasLoad());
    }

    static QStringList codesOf(const QString& text, bool byCode)
    {
        QStringList out;
        if (const auto r = SearchDataHandle::_searchStockWithString(text, -1, {}, byCode, std::nullopt))
            for (const auto& e : *r)
                out << e->securityCode();
        return out;
    }
};

TEST_F(FullUniverseSearchTest, GeneratedFirmsAreFoundByCodeNameAndInitialsTheBusiestFirst)
{
    QHash<QString, QList<QVStockList::Row>> shares; // by data type
    QHash<QString, QList<QVStockList::Row>> byInitials;
    for (const auto& r : QVStockList::reloadAllStockesDataInJson()) {
        const QString type = r->dataType();
        if (type != u"10000" && type != u"20000" && type != u"30000")
            continue;
        shares[type].append(r);
        byInitials[r->cnSpellAbbr()].append(r);
    }
    for (const char* type : {"10000", "20000", "30000"}) {
        const QList<QVStockList::Row>& rows = shares.value(QLatin1String(type));
        ASSERT_GE(rows.size(), 2000) << type;
        // A spread over each market's rows: the large caps, the middle and the long tail.
        for (qsizetype i = 0; i < rows.size(); i += rows.size() / 40) {
            const QVStockList::Row& r = rows.at(i);
            const QString code = r->securityCode();
            const QString shown = code.section(u'.', 0, 0);
            EXPECT_TRUE(codesOf(shown, true).mid(0, 3).contains(code)) << code.toStdString();
            EXPECT_TRUE(codesOf(r->cnName(), false).contains(code)) << code.toStdString() << " by " << r->cnName().toStdString();
            EXPECT_TRUE(codesOf(r->cnSpellAbbr(), false).contains(code))
                << code.toStdString() << " by " << r->cnSpellAbbr().toStdString();
        }
    }
    // Initials several firms share: the answer lists them by their weight, heaviest first.
    int shared = 0;
    for (auto it = byInitials.cbegin(); it != byInitials.cend() && shared < 20; ++it) {
        if (it.value().size() < 3 || it.key().size() < 4)
            continue;
        ++shared;
        const QStringList found = codesOf(it.key(), false);
        int last = std::numeric_limits<int>::max();
        int seen = 0;
        for (const QString& code : found) {
            const auto row = std::find_if(it.value().cbegin(), it.value().cend(),
                                          [&](const QVStockList::Row& r) { return r->securityCode() == code; });
            if (row == it.value().cend())
                continue;
            const int weight = (*row)->searchWeight().toInt();
            EXPECT_LE(weight, last) << it.key().toStdString() << ": " << code.toStdString() << " after a lighter firm";
            last = weight;
            ++seen;
        }
        EXPECT_GE(seen, 1) << it.key().toStdString();
    }
    EXPECT_GE(shared, 5);
}

} // namespace
