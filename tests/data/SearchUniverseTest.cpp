// The search over the shipped security master, for every security the local back end serves.
#include "tests/data/LocalStoreTestSupport.h"
#include "tests/support/BuildPaths.h"

#include "data/search/SearchDataHandle.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QDate kToday(2026, 12, 16);

class SearchUniverseTest : public qvtest::LocalStoreTest {
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        // No downloaded master: the copy shipped with the program is used.
        QVStockList::setFilePathsForTesting(masterPath(), weightPath(), QString());
        qv::SearchContext c;
        c.currentTabType = [] { return qint64(0); };
        c.aSharePermission = [] { return true; };
        c.canReadLv2 = [] { return true; };
        c.supportFutureContract = [] { return true; };
        c.usMarketToday = [] { return kToday; };
        qv::SearchContext::install(c);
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

} // namespace
