// The correlation matrix over the local back end: the three default indices answer a year of day
// bars, and an HK index against a US index is aligned on the days both markets traded only.
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "market/correlation/QVRelevanceGridVC.h"
#include "market/correlation/QVRelevanceTableCell.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"

#include <QDate>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class CorrelationLive : public qvtest::TradeBackendFixture {
protected:
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000131"); });
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVFirstOpenRelevance"));
        QVDataCenter::resetForTesting();
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVDataCenter::resetForTesting();
        TradeBackendFixture::TearDown();
    }
    static QVRelevanceGridVC::EntityPtr entity(const char* code, const char* dataType)
    {
        auto e = std::make_shared<KLineChartEntity>();
        e->stockModel = QVDataCenter::shareInstance().getStockWithStockCode(QString::fromLatin1(code),
                                                                           QString::fromLatin1(dataType));
        return e;
    }
    static QStringList dates(const KLineChartEntity& e)
    {
        QStringList out;
        for (const auto& r : e.records)
            out << r->date;
        return out;
    }
};

} // namespace

TEST_F(CorrelationLive, AYearOfTheDefaultIndicesAndOnlyCommonDaysAligned)
{
    QVRelevanceGridVC grid;
    grid.resize(600, 300);
    grid.viewDidLoad();
    grid.setStockArr({entity("HSI.HK", "10001"), entity("DJI", "20001"), entity("000001.SH", "30001")});
    QList<QVRelevanceGridVC::EntityList> handed;
    grid.setSelStockRelevance([&](const QVRelevanceGridVC::EntityList& pair) { handed << pair; });
    grid.setRecentDayes(360);
    grid.autoRefreshRelevance(false);
    ASSERT_TRUE(waitFor([&] {
        for (const auto& e : grid.stockArr())
            if (e->records.isEmpty())
                return false;
        return true;
    }, 15000)) << QJsonDocument(backend.controlGet(QStringLiteral("/socket/rates"))).toJson().toStdString()
               << QJsonDocument(backend.controlGet(QStringLiteral("/socket/unhandled"))).toJson().toStdString();

    // Each covers the year asked: about 250 trading days from near the start of the range.
    const QDate today = QDate::currentDate();
    for (const auto& e : grid.stockArr()) {
        SCOPED_TRACE(e->stockModel->securityCode().toStdString());
        EXPECT_GT(e->records.size(), 200);
        EXPECT_LT(e->records.size(), 262);
        const QDate first = QDate::fromString(e->records.first()->date, Qt::ISODate);
        ASSERT_TRUE(first.isValid()) << e->records.first()->date.toStdString();
        EXPECT_GE(first, today.addDays(-362));
        EXPECT_LE(first, today.addDays(-350));
    }

    // HK against US: the aligned pair holds exactly the dates both have, in order.
    const auto& hk = *grid.stockArr().at(0);
    const auto& us = *grid.stockArr().at(1);
    const QStringList hkDates = dates(hk), usDates = dates(us);
    const QSet<QString> usSet(usDates.begin(), usDates.end());
    QStringList common;
    for (const QString& d : hkDates)
        if (usSet.contains(d))
            common << d;
    ASSERT_GT(common.size(), 150);
    EXPECT_LT(common.size(), hkDates.size()) << "the markets' holidays differ";
    EXPECT_LT(common.size(), usDates.size());
    grid.tableViewDidMouseClick(0, 2);
    ASSERT_FALSE(handed.isEmpty());
    const auto pair = handed.last();
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(pair.first()->stockModel->securityCode(), "HSI.HK");
    EXPECT_EQ(dates(*pair.first()), common);
    EXPECT_EQ(dates(*pair.last()), common);
    // A real coefficient, shown in both orders.
    const QString text = grid.cellAt(0, 2)->text();
    EXPECT_NE(text, "--");
    EXPECT_NE(text, "0.000");
    EXPECT_GE(text.toDouble(), -1.0);
    EXPECT_LE(text.toDouble(), 1.0);
    EXPECT_EQ(grid.cellAt(1, 1)->text(), text);
    EXPECT_NE(grid.cellAt(2, 1)->text(), "--");

    // Each security was asked once, and the periodic refresh asks nothing while all have their days.
    for (const char* code : {"HSI.HK", "DJI", "000001.SH"})
        EXPECT_EQ(qvtest::requestsSinceStart(backend, 10120, QString::fromLatin1(code)), 1) << code;
    grid.autoRefreshRelevance(true);
    QTest::qWait(50);
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 10120), 3);
}
