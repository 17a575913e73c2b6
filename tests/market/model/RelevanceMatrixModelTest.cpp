// The correlation matrix's data: day alignment, the coefficient against values computed once by an
// independent script, the strength colours, one cache key per pair, the period, editing of the
// list and the card's preference dictionary.
#include "models/chart/KLineChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "market/model/QVRelevanceMatrixModel.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using Records = QList<std::shared_ptr<QVChartRecord>>;

// Midnight UTC+8 of 2026-01-05 plus d days: how the back end stamps day bars.
qint64 dayStamp(int d)
{
    return QDateTime(QDate(2026, 1, 5).addDays(d), QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}

Records bars(const QList<double>& closes, const QList<int>& days = {}, qint64 shiftMs = 0)
{
    Records out;
    for (int i = 0; i < closes.size(); ++i) {
        auto r = std::make_shared<KLineChartRecordEntity>();
        r->price = QString::number(closes.at(i), 'f', 2);
        r->timestamp = QString::number(dayStamp(days.isEmpty() ? i : days.at(i)) + shiftMs);
        r->date = QDate(2026, 1, 5).addDays(days.isEmpty() ? i : days.at(i)).toString(Qt::ISODate);
        out.append(r);
    }
    return out;
}

std::shared_ptr<KLineChartEntity> entity(const QString& code, const QString& dataType = QStringLiteral("10000"))
{
    auto e = std::make_shared<KLineChartEntity>();
    e->stockModel = std::make_shared<QVStockModel>();
    e->stockModel->initWithCode(code, code + QStringLiteral(" name"), dataType);
    return e;
}

// Twenty closes of three securities; the script's coefficients (float inputs, population form).
const QList<double> kA = {10.00, 10.20, 10.15, 10.40, 10.35, 10.60, 10.55, 10.80, 10.70, 10.95,
                          11.10, 11.05, 11.30, 11.25, 11.50, 11.45, 11.70, 11.60, 11.85, 12.00};
const QList<double> kB = {20.00, 19.80, 20.10, 19.70, 19.90, 19.50, 19.60, 19.20, 19.40, 19.00,
                          18.90, 19.10, 18.70, 18.80, 18.50, 18.60, 18.20, 18.40, 18.00, 17.90};
const QList<double> kC = {5.00, 5.30, 4.90, 5.20, 5.10, 4.80, 5.40, 5.00, 4.95, 5.25,
                          5.05, 4.85, 5.35, 5.15, 4.90, 5.20, 5.00, 5.30, 4.95, 5.10};
constexpr double kScriptAB = -0.992864, kScriptAC = 0.011899, kScriptBC = -0.026138;
// A on all twenty days, B without every day i with i % 4 == 1: fifteen common days.
constexpr double kScriptABCommon15 = -0.993935;

QVRelevanceMatrixModel threeStocks()
{
    QVRelevanceMatrixModel m;
    m.setStockArr({entity("A"), entity("B"), entity("C")});
    return m;
}

} // namespace

TEST(RelevanceMatrixModel, CoefficientsMatchTheIndependentScriptAndBothOrdersShareOneKey)
{
    QVRelevanceMatrixModel m = threeStocks();
    EXPECT_TRUE(m.receiveRecords("A", 30, bars(kA)));
    EXPECT_TRUE(m.receiveRecords("B", 30, bars(kB)));
    EXPECT_TRUE(m.receiveRecords("C", 30, bars(kC)));
    struct Case {
        int row, col;
        double expected;
    };
    // Columns count from 1 (column 0 holds the names); each pair read in both orders.
    const Case cases[] = {{0, 2, kScriptAB}, {1, 1, kScriptAB}, {0, 3, kScriptAC}, {2, 1, kScriptAC},
                          {1, 3, kScriptBC}, {2, 2, kScriptBC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        const QString text = m.dataForRow(c.row, c.col);
        EXPECT_NEAR(text.toDouble(), c.expected, 0.0006) << text.toStdString();
        EXPECT_EQ(text, QString::asprintf("%.3f", c.expected));
    }
    // One entry per unordered pair plus the three diagonals.
    EXPECT_EQ(m.relevanceTexts().size(), 6);
    EXPECT_EQ(m.pairKey("A", "B"), m.pairKey("B", "A"));
    EXPECT_EQ(m.overlaps().size(), 6);

    // The aligned pair computed as (C, B) comes back for the cell (B, C) with the row security first.
    const auto bc = m.pairFor(1, 2);
    ASSERT_EQ(bc.size(), 2);
    EXPECT_EQ(QVRelevanceMatrixModel::codeOf(bc.at(0)), "B");
    EXPECT_EQ(QVRelevanceMatrixModel::codeOf(bc.at(1)), "C");
    EXPECT_EQ(bc.at(0)->records.size(), 20);
    EXPECT_EQ(m.pairFor(2, 1).at(0), bc.at(1)); // the same stored entities
    // A diagonal hands one entity.
    EXPECT_EQ(m.pairFor(1, 1).size(), 1);

    // The formula on its own: unequal lengths and a flat series give 0.
    EXPECT_EQ(qv::relevanceCoefficient({1, 2, 3}, {1, 2}), 0);
    EXPECT_EQ(qv::relevanceCoefficient({1, 2, 3}, {4, 4, 4}), 0);
    EXPECT_NEAR(qv::relevanceCoefficient({1, 2, 3}, {3, 2, 1}), -1, 1e-6);
    // A broken answer (an infinite or enormous price) reads 0, never "nan" or beyond [-1, 1].
    EXPECT_EQ(qv::relevanceCoefficient({std::numeric_limits<float>::infinity(), 1, 2}, {1, 2, 3}), 0);
    const double huge = qv::relevanceCoefficient({3e38f, 1, -3e38f, 2}, {1, 2, 3, 4});
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_LE(std::fabs(huge), 1);

    // The drag data reads back; anything else is nothing.
    const auto row = qv::relevanceDragPayload(qv::relevanceDragData(true, 3));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isRow);
    EXPECT_EQ(row->index, 3);
    EXPECT_FALSE(qv::relevanceDragPayload(qv::relevanceDragData(false, 2))->isRow);
    for (const char* bad : {"", "[1]", "{\"row\": 1.5}", "{\"row\": \"1\"}", "{\"column\": 1e12}", "{}"})
        EXPECT_FALSE(qv::relevanceDragPayload(bad)) << bad;
}

TEST(RelevanceMatrixModel, AlignmentKeepsOnlyCommonDaysAndNeedsFifteen)
{
    QList<int> bDays;
    QList<double> bCloses;
    for (int i = 0; i < 20; ++i)
        if (i % 4 != 1)
            bDays << i, bCloses << kB.at(i);
    ASSERT_EQ(bDays.size(), 15);
    struct Case {
        const char* what;
        Records a, b;
        QString text;
        int aligned;
    };
    const Case cases[] = {
        {"fifteen common days", bars(kA), bars(bCloses, bDays), QString::asprintf("%.3f", kScriptABCommon15), 15},
        {"fourteen common days", bars(kA), bars(bCloses.mid(1), bDays.mid(1)), "0.000", 14},
        {"fifteen records each", bars(kA.mid(0, 15)), bars(kB.mid(0, 15)), "-0.985", 15},
        {"fourteen records of one", bars(kA.mid(0, 14)), bars(kB), "0.000", 14},
        {"bars on other minutes", bars(kA), bars(kB, {}, 5 * 60000), "0.000", 0},
        // Seconds above 0 belong to the next minute, so a bar 30 s early meets one on the minute.
        {"30 s early is the same minute", bars(kA), bars(kB, {}, -30000), QString::asprintf("%.3f", kScriptAB), 20},
        {"flat closes", bars(kA), bars(QList<double>(20, 7.0)), "0.000", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVRelevanceMatrixModel m;
        m.setStockArr({entity("A"), entity("B")});
        m.receiveRecords("A", 30, c.a);
        EXPECT_EQ(m.dataForRow(0, 2), "--"); // no partner data yet
        m.receiveRecords("B", 30, c.b);
        EXPECT_EQ(m.dataForRow(0, 2), c.text);
        EXPECT_EQ(m.dataForRow(1, 1), c.text);
        const auto pair = m.pairFor(0, 1);
        ASSERT_EQ(pair.size(), 2);
        EXPECT_EQ(pair.at(0)->records.size(), c.aligned);
        EXPECT_EQ(pair.at(1)->records.size(), c.aligned);
        for (int i = 0; i < c.aligned; ++i)
            EXPECT_EQ(qv::relevanceMinuteKey(pair.at(0)->records.at(i)->timestamp),
                      qv::relevanceMinuteKey(pair.at(1)->records.at(i)->timestamp));
    }
}

TEST(RelevanceMatrixModel, CellsTextsAndStrengthColours)
{
    QVRelevanceMatrixModel empty;
    EXPECT_EQ(empty.rowCount(), 1);
    EXPECT_EQ(empty.columnCount(), 2);
    EXPECT_EQ(empty.dataForRow(0, 0), "单击添加代码");
    EXPECT_EQ(empty.dataForRow(0, 1), "");

    QVRelevanceMatrixModel ten;
    QVRelevanceMatrixModel::EntityList list;
    for (int i = 0; i < 10; ++i)
        list << entity(QStringLiteral("S%1").arg(i));
    ten.setStockArr(list);
    EXPECT_EQ(ten.rowCount(), 10);
    EXPECT_EQ(ten.columnCount(), 11);
    EXPECT_FALSE(ten.isAddMoreRow(9));
    EXPECT_FALSE(ten.isAddMoreCol(10));
    EXPECT_EQ(ten.dataForRow(3, 4), "1.000"); // the diagonal before any data
    EXPECT_EQ(ten.dataForRow(3, 5), "--");
    EXPECT_EQ(ten.dataForRow(3, 0), "S3 name");
    EXPECT_FALSE(ten.addStock(entity("S10")));

    struct Colour {
        const char* text;
        const char* name;
    };
    const Colour colours[] = {{"-0.850", "kTheme_grid_item_c8"}, {"0.350", "kTheme_grid_item_c5"},
                              {"--", "kTheme_grid_item_c5"},     {"", "kTheme_grid_item_c5"},
                              {"0.400", "kTheme_grid_item_c6"},  {"-0.400", "kTheme_grid_item_c6"},
                              {"0.600", "kTheme_grid_item_c7"},  {"0.800", "kTheme_grid_item_c8"},
                              {"0.399", "kTheme_grid_item_c5"},  {"1.000", "kTheme_grid_item_c8"}};
    for (const Colour& c : colours)
        EXPECT_EQ(QVRelevanceMatrixModel::bgColorNameForRelevance(c.text), c.name) << c.text;
    EXPECT_EQ(QVRelevanceMatrixModel::cellTag(2, 0), 200 + 1952539244);
}

TEST(RelevanceMatrixModel, APeriodChangeClearsAndALateAnswerOfTheOldPeriodIsDropped)
{
    QVRelevanceMatrixModel m = threeStocks();
    m.receiveRecords("A", 30, bars(kA));
    m.receiveRecords("B", 30, bars(kB));
    ASSERT_NE(m.dataForRow(0, 2), "--");
    EXPECT_FALSE(m.setRecentDayes(30)); // the same period keeps everything
    EXPECT_EQ(m.stocksToRequest(true), QList<int>({2}));
    EXPECT_TRUE(m.setRecentDayes(360));
    EXPECT_EQ(m.dataForRow(0, 2), "--");
    EXPECT_EQ(m.dataForRow(0, 1), "1.000");
    EXPECT_EQ(m.stocksToRequest(true), QList<int>({0, 1, 2}));
    // The answer of the old period arrives late: nothing changes.
    EXPECT_FALSE(m.receiveRecords("A", 30, bars(kA)));
    EXPECT_TRUE(m.stockArr().at(0)->records.isEmpty());
    EXPECT_TRUE(m.relevanceTexts().isEmpty());
    // An answer for a code no longer in the list changes nothing either.
    EXPECT_FALSE(m.receiveRecords("Z", 360, bars(kA)));
    EXPECT_TRUE(m.receiveRecords("A", 360, bars(kA)));
    EXPECT_EQ(m.stocksToRequest(true), QList<int>({1, 2}));

    struct Tab {
        int index, days;
    };
    for (const Tab& t : {Tab{0, 30}, Tab{1, 90}, Tab{2, 180}, Tab{3, 360}, Tab{4, 90}, Tab{-1, 90}})
        EXPECT_EQ(QVRelevanceMatrixModel::daysCountInTab(t.index), t.days) << t.index;
}

TEST(RelevanceMatrixModel, EditingTheListAndItsCaches)
{
    QVRelevanceMatrixModel m = threeStocks();
    m.receiveRecords("A", 30, bars(kA));
    m.receiveRecords("B", 30, bars(kB));
    m.receiveRecords("C", 30, bars(kC));
    m.setSelRowStockCode(QStringLiteral("A"));
    m.setSelColStockCode(QStringLiteral("B"));

    // Duplicates are refused wherever they would go.
    EXPECT_FALSE(m.addStock(entity("B")));
    EXPECT_FALSE(m.replaceStock(0, entity("C")));
    // Replacing position 1 keeps the place; the new security reads "--" until its data comes.
    EXPECT_TRUE(m.replaceStock(1, entity("D")));
    QStringList codes;
    for (const auto& e : m.stockArr())
        codes << QVRelevanceMatrixModel::codeOf(e);
    EXPECT_EQ(codes, QStringList({"A", "D", "C"}));
    EXPECT_EQ(m.dataForRow(0, 2), "--");
    EXPECT_EQ(m.dataForRow(1, 2), "1.000");
    EXPECT_NE(m.dataForRow(0, 3), "--"); // A-C survives
    for (const QString& key : m.relevanceTexts().keys())
        EXPECT_FALSE(key.split(u'_').contains(QStringLiteral("B"))) << key.toStdString();
    // The selection codes stay although B left; no cell shows it.
    EXPECT_EQ(m.selColStockCode(), QStringLiteral("B"));
    EXPECT_FALSE(m.selectedPair());
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_FALSE(m.isColSelected(c));

    // Row 0 moved below the last.
    EXPECT_TRUE(m.moveStock(0, 2));
    EXPECT_EQ(QVRelevanceMatrixModel::codeOf(m.stockArr().last()), "A");
    EXPECT_FALSE(m.moveStock(0, 3));
    EXPECT_FALSE(m.deleteStockAtIndex(3));
    EXPECT_FALSE(m.deleteStockAtIndex(-1));
    // Deleting the selected row's security keeps the codes.
    m.setSelColStockCode(QStringLiteral("C"));
    EXPECT_TRUE(m.deleteStockAtIndex(2));
    EXPECT_EQ(m.selRowStockCode(), QStringLiteral("A"));
    EXPECT_FALSE(m.isRowSelected(0));
    EXPECT_TRUE(m.cleanSelStockState());
    EXPECT_FALSE(m.cleanSelStockState());
}

TEST(RelevanceMatrixModel, PreferenceDictionaryRoundTrip)
{
    QVRelevanceMatrixModel m;
    m.setStockArr({entity("HSI.HK", "10001"), entity("DJI", "20001"), entity("NODATA", "")});
    m.setSelRowStockCode(QStringLiteral("HSI.HK"));
    m.setSelColStockCode(QStringLiteral("DJI"));
    const QVariantMap frame = {{"x", 12}, {"width", 548}, {"id", 104}};
    QVariantMap stored = m.storePreference(frame);
    EXPECT_EQ(stored.value("x"), 12); // the canvas's own keys stay
    EXPECT_EQ(stored.value("selectRowCode"), "HSI.HK");
    EXPECT_EQ(stored.value("selectColCode"), "DJI");
    const QVariantList extra = stored.value("extraInfo").toList();
    ASSERT_EQ(extra.size(), 2); // the security without data type is left out
    EXPECT_EQ(extra.at(1).toMap().value("stockCode"), "DJI");
    EXPECT_EQ(extra.at(1).toMap().value("dataType"), "20001");

    // Reading back skips entries without either value.
    QVariantList withBad = extra;
    withBad.insert(1, QVariantMap{{"stockCode", "X"}});
    withBad.append(QVariantMap{{"dataType", "10000"}});
    withBad.append(QString("not a dictionary"));
    stored.insert("extraInfo", withBad);
    const auto back = QVRelevanceMatrixModel::storedStocks(stored);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(0).code, "HSI.HK");
    EXPECT_EQ(back.at(1).dataType, "20001");

    // Clearing the selection removes both keys; an empty matrix removes the list.
    m.cleanSelStockState();
    m.setStockArr({});
    const QVariantMap cleared = m.storePreference(stored);
    EXPECT_FALSE(cleared.contains("selectRowCode"));
    EXPECT_FALSE(cleared.contains("selectColCode"));
    EXPECT_FALSE(cleared.contains("extraInfo"));
    EXPECT_EQ(cleared.value("width"), 548);
}

TEST(RelevanceMatrixModel, MinuteKeysAndRequestDates)
{
    const qint64 minute = dayStamp(0);
    struct Case {
        qint64 ms;
        qint64 key;
    };
    const Case cases[] = {{minute, minute / 60000},
                          {minute + 999, minute / 60000},    // milliseconds do not move the minute
                          {minute + 1000, minute / 60000 + 1}, // one second does
                          {minute + 59000, minute / 60000 + 1},
                          {0, -1},
                          {-5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(qv::relevanceMinuteKey(QString::number(c.ms)), c.key) << c.ms;

    // 2026-12-16 01:30 at UTC+8 is still the 15th in UTC: the dates are read on the UTC+8 clock.
    const qint64 now = QDateTime(QDate(2026, 12, 16), QTime(1, 30), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
    struct Dates {
        int days;
        const char* start;
    };
    for (const Dates& d : {Dates{30, "20261116"}, Dates{90, "20260917"}, Dates{360, "20251221"}}) {
        QString start, end;
        qv::relevanceRequestDates(now, d.days, &start, &end);
        EXPECT_EQ(end, "20261216");
        EXPECT_EQ(start, d.start) << d.days;
    }
}
