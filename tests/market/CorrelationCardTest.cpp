// The correlation card offscreen in both skins: the matrix (texts, strength colours, selection,
// period changes, requests), its editing (search box, delete button, drags, the ten limit), the
// card (defaults, preference dictionary, tabs, folding), the pair chart with its legend, and the
// panel canvas keeping card, list and selection across a restart.
#include "models/chart/KLineChartRecordEntity.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/correlation/QVRelevanceAnalyseVC.h"
#include "market/correlation/QVRelevanceChart.h"
#include "market/correlation/QVRelevanceChartVC.h"
#include "market/correlation/QVRelevanceGridVC.h"
#include "market/correlation/QVRelevanceTableCell.h"
#include "proto/chart_data.pb.h"
#include "models/panels/PanelLayoutDocument.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "tests/quote/panels/PanelTestSupport.h"
#include "tests/support/WidgetProbe.h"

#include <QDateTime>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct Request {
    QString code;
    QString start, end;
    qint64 days = 0;
};

QColor corrSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Day bars of n days from 2026-01-05 (midnight UTC+8 stamps, as the back end sends them).
HqHistoryQueryKlineResponse klineAnswer(const QList<double>& closes, int firstDay = 0)
{
    HqHistoryQueryKlineResponse m;
    for (int i = 0; i < closes.size(); ++i) {
        const QDate d = QDate(2026, 1, 5).addDays(firstDay + i);
        auto* vo = m.add_data();
        vo->set_klinedate(d.toString(Qt::ISODate).toStdString());
        vo->set_close(QString::number(closes.at(i), 'f', 2).toStdString());
        vo->set_preclose(QString::number(i ? closes.at(i - 1) : closes.at(0), 'f', 2).toStdString());
        vo->set_timestamp(
            QString::number(QDateTime(d, QTime(0, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch()).toStdString());
    }
    return m;
}

QList<double> corrRising(int n, double from, double step)
{
    QList<double> out;
    for (int i = 0; i < n; ++i)
        out << from + step * i + (i % 3 == 0 ? step * 0.4 : 0);
    return out;
}

std::shared_ptr<QVStockModel> corrStock(const QString& code, const QString& dataType)
{
    auto m = std::make_shared<QVStockModel>();
    m->initWithCode(code, code + QStringLiteral("-n"), dataType);
    m->setCnName(code + QStringLiteral("-n"));
    return m;
}

class CorrelationCard : public paneltest::PanelWidgetTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PanelWidgetTest::SetUp();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(GetParam());
        QVDataCenter::resetForTesting();
        for (const auto& [code, type] : {std::pair{"HSI.HK", "10001"}, {"DJI", "20001"}, {"000001.SH", "30001"},
                                         {"S1", "10000"}, {"S2", "10000"}, {"S3", "10000"}, {"S4", "10000"},
                                         {"S5", "10000"}, {"S6", "10000"}, {"S7", "10000"}, {"S8", "10000"}})
            QVDataCenter::shareInstance().setStock(corrStock(code, type), code);
    }
    void TearDown() override
    {
        QVDataCenter::resetForTesting();
        PanelWidgetTest::TearDown();
    }
    // A grid with its requests recorded and shown at a size.
    std::unique_ptr<QVRelevanceGridVC> grid(QList<Request>* requests)
    {
        auto g = std::make_unique<QVRelevanceGridVC>();
        g->setRequestSender([requests](const QString& code, const QString&, const QString& start, const QString& end,
                                       qint64 days) { requests->append({code, start, end, days}); });
        g->resize(600, 360);
        g->viewDidLoad();
        g->show();
        return g;
    }
    static QVRelevanceGridVC::EntityPtr entity(const QString& code)
    {
        auto e = std::make_shared<KLineChartEntity>();
        e->stockModel = QVDataCenter::shareInstance().getStockWithStockCode(code);
        return e;
    }
    static QStringList codes(const QVRelevanceGridVC& g)
    {
        QStringList out;
        for (const auto& e : g.stockArr())
            out << QVRelevanceMatrixModel::codeOf(e);
        return out;
    }
    static QColor pixel(QVRelevanceGridVC& g, QVRelevanceTableCell* cell, QPoint offset = {50, 14})
    {
        const QImage image = qvtest::renderWidget(*cell);
        (void)g;
        return image.pixelColor(offset.x() - 1, offset.y() - 1);
    }
};

} // namespace

TEST_P(CorrelationCard, TheFirstGridGetsTheDefaultsLaterOnesStartEmpty)
{
    QVPreferenceManager::removePreferenceValueByKey("QVFirstOpenRelevance");
    QVDataCenter::resetForTesting(); // 000001.SH unknown: left out of the defaults
    for (const auto& [code, type] : {std::pair{"HSI.HK", "10001"}, {"DJI", "20001"}})
        QVDataCenter::shareInstance().setStock(corrStock(code, type), code);
    QList<Request> requests;
    int edits = 0;
    auto first = std::make_unique<QVRelevanceGridVC>();
    first->setRequestSender([&](const QString& code, const QString&, const QString&, const QString&, qint64 days) {
        requests.append({code, {}, {}, days});
    });
    first->setRelevanceGrideDidEditBlock([&](QVRelevanceGridVC*) { ++edits; });
    EXPECT_EQ(codes(*first), QStringList({"HSI.HK", "DJI"}));
    first->resize(600, 300);
    first->viewDidLoad();
    EXPECT_EQ(edits, 0);
    // Stored 0.2 s after the view loaded.
    QTRY_COMPARE(edits, 1);
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey("QVFirstOpenRelevance")));

    auto second = grid(&requests);
    EXPECT_TRUE(second->stockArr().isEmpty());
    EXPECT_EQ(second->headerCellAt(0)->text(), "相关性矩阵");
    EXPECT_EQ(second->headerCellAt(1)->text(), "单击添加代码");
    EXPECT_FALSE(second->headerCellAt(2));
    EXPECT_EQ(second->cellAt(0, 0)->text(), "单击添加代码");
    EXPECT_FALSE(second->cellAt(1, 0));
    EXPECT_EQ(second->cellAt(0, 0)->textColor(), corrSkin("kTheme_t_edit_def"));
    EXPECT_EQ(second->headerCellAt(1)->textColor(), corrSkin("kTheme_t_edit_def"));
}

TEST_P(CorrelationCard, CellsShowStrengthColoursAndAClickSelectsThePair)
{
    QVPreferenceManager::setPreferenceValue(false, "QVFirstOpenRelevance");
    QList<Request> requests;
    auto g = grid(&requests);
    g->setStockArr({entity("S1"), entity("S2"), entity("S3")});
    QList<QVRelevanceGridVC::EntityList> handed;
    int edits = 0;
    g->setSelStockRelevance([&](const QVRelevanceGridVC::EntityList& pair) { handed << pair; });
    g->setRelevanceGrideDidEditBlock([&](QVRelevanceGridVC*) { ++edits; });
    // Before data: the diagonal reads 1.000 in the strongest colour, pairs "--" in the weakest.
    EXPECT_EQ(g->cellAt(1, 2)->text(), "1.000");
    EXPECT_EQ(g->cellAt(1, 2)->backgroundColor(), corrSkin("kTheme_grid_item_c8"));
    EXPECT_EQ(g->cellAt(0, 2)->text(), "--");
    EXPECT_EQ(g->cellAt(0, 2)->backgroundColor(), corrSkin("kTheme_grid_item_c5"));

    // S1 rises, S2 falls, S3 zigzags: a strong negative and a weak pair.
    const QList<double> s1 = corrRising(20, 10, 0.1), s2 = corrRising(20, 30, -0.2);
    QList<double> s3;
    for (int i = 0; i < 20; ++i)
        s3 << 5 + (i % 2 ? 0.3 : -0.3) + 0.01 * i;
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(s1), "S1", 30);
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(s2), "S2", 30);
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(s3), "S3", 30);
    QVRelevanceTableCell* negative = g->cellAt(0, 2);
    ASSERT_LT(negative->text().toDouble(), -0.8) << negative->text().toStdString();
    EXPECT_EQ(negative->backgroundColor(), corrSkin("kTheme_grid_item_c8"));
    EXPECT_EQ(negative->textColor(), corrSkin("QVPanel_RelevanceGrid_minusTit"));
    QVRelevanceTableCell* weak = g->cellAt(0, 3);
    ASSERT_LE(std::fabs(weak->text().toDouble()), 0.4) << weak->text().toStdString();
    EXPECT_EQ(weak->backgroundColor(), corrSkin("kTheme_grid_item_c5"));
    EXPECT_NE(weak->textColor(), QColor());
    EXPECT_EQ(g->cellAt(1, 1)->text(), negative->text()); // one key for both orders
    EXPECT_EQ(edits, 0);

    // A click selects: border, headers, pair handed over row first, edit callback.
    g->tableViewDidMouseClick(1, 1);
    EXPECT_EQ(g->selRowStockCode(), QStringLiteral("S2"));
    EXPECT_EQ(g->selColStockCode(), QStringLiteral("S1"));
    ASSERT_EQ(handed.size(), 1);
    ASSERT_EQ(handed.last().size(), 2);
    EXPECT_EQ(QVRelevanceMatrixModel::codeOf(handed.last().first()), "S2");
    EXPECT_EQ(handed.last().first()->records.size(), 20);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(g->cellAt(1, 1)->borderColor(), corrSkin("QVPanel_RelevanceGrid_SelGrid"));
    EXPECT_EQ(g->cellAt(1, 0)->backgroundColor(), corrSkin("kTheme_btnc_down2"));
    EXPECT_EQ(g->cellAt(1, 0)->textColor(), corrSkin("kTheme_t_focus1"));
    EXPECT_EQ(g->headerCellAt(1)->backgroundColor(), corrSkin("kTheme_btnc_down2"));
    EXPECT_EQ(g->cellAt(0, 1)->borderColor(), g->cellAt(0, 1)->backgroundColor());

    // On screen: the cell colours as painted.
    const QImage shot = qvtest::saveShot(*g, QStringLiteral("correlation_grid_%1.png").arg(GetParam()));
    auto centre = [&](int row, int col) {
        return QPoint(col * 100 + 8, 28 + row * 28 + 5); // clear of the centred text
    };
    EXPECT_TRUE(qvtest::colorAt(shot, centre(0, 2), corrSkin("kTheme_grid_item_c8")));
    EXPECT_TRUE(qvtest::colorAt(shot, centre(0, 3), corrSkin("kTheme_grid_item_c5")));
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(100, 28 + 28 + 14), corrSkin("QVPanel_RelevanceGrid_SelGrid")));
    EXPECT_TRUE(qvtest::colorAt(shot, centre(3, 2), corrSkin("kTheme_grid_item_ex"))); // the add row

    // New data of a selected security hands the pair again, without an edit.
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(s1), "S1", 30);
    EXPECT_EQ(handed.size(), 2);
    EXPECT_EQ(edits, 1);
    // A diagonal hands one entity.
    g->tableViewDidMouseClick(2, 3);
    EXPECT_EQ(handed.last().size(), 1);
    EXPECT_EQ(edits, 2);
    // A click in the add column clears the selection; the edit fires only when one existed.
    g->tableViewDidMouseClick(0, 4);
    EXPECT_FALSE(g->selRowStockCode());
    EXPECT_EQ(edits, 3);
    g->tableViewDidMouseClick(0, 4);
    EXPECT_EQ(edits, 3);
    EXPECT_TRUE(requests.isEmpty()); // nothing asked by the answers themselves
}

// The four strength bands are shades a reader tells apart, each further from the weakest than the
// band below it, and the coefficients (plain and negative) read on every one of them.
TEST_P(CorrelationCard, StrengthBandsDeepenStepByStepAndKeepTheirFiguresReadable)
{
    const QColor bands[4] = {corrSkin("kTheme_grid_item_c5"), corrSkin("kTheme_grid_item_c6"),
                             corrSkin("kTheme_grid_item_c7"), corrSkin("kTheme_grid_item_c8")};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(qvtest::colorDistance(bands[i], bands[i - 1]), 12)
            << bands[i].name().toStdString() << " beside " << bands[i - 1].name().toStdString();
        EXPECT_GT(qvtest::contrastRatio(bands[i], bands[0]), qvtest::contrastRatio(bands[i - 1], bands[0]));
    }
    for (const QColor& band : bands) {
        SCOPED_TRACE(band.name().toStdString());
        EXPECT_GE(qvtest::contrastRatio(corrSkin("kTheme_t_main"), band), 4.5);
        EXPECT_GE(qvtest::contrastRatio(corrSkin("QVPanel_RelevanceGrid_minusTit"), band), 3.0);
    }
}

// A matrix wider and taller than the card scrolls inside it: its cells stay inside the scroll
// area's visible part, and the bars are the skin's (the native ones were white in the dark skin).
TEST_P(CorrelationCard, ALargeMatrixScrollsWithTheSkinsBars)
{
    QVPreferenceManager::setPreferenceValue(false, "QVFirstOpenRelevance");
    QList<Request> requests;
    auto g = grid(&requests);
    g->resize(540, 260);
    g->setStockArr({entity("S1"), entity("S2"), entity("S3"), entity("S4"), entity("S5"), entity("S6"), entity("S7"), entity("S8")});
    QApplication::processEvents();
    auto* area = g->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_TRUE(across->isVisible());
    ASSERT_TRUE(down->isVisible());
    const QImage shot = qvtest::saveShot(*g, QStringLiteral("correlation_grid_large_%1.png").arg(GetParam()));
    const QColor ground = corrSkin("kTheme_kmain_bg2");
    for (QScrollBar* bar : {across, down}) {
        const QRect r(bar->mapTo(g.get(), QPoint()), bar->size());
        // The far end of the track, past the knob at the start.
        const QPoint end = bar == across ? QPoint(r.right() - 3, r.center().y()) : QPoint(r.center().x(), r.bottom() - 3);
        EXPECT_LT(qvtest::colorDistance(shot.pixelColor(end), ground), 24)
            << "the track is " << shot.pixelColor(end).name().toStdString();
        EXPECT_GE(qvtest::inkContrast(shot, r), 3.0) << "the knob shows";
    }
    // Scrolled to the far corner: the last cells end inside the visible part.
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QApplication::processEvents();
    QVRelevanceTableCell* last = g->cellAt(7, 8);
    ASSERT_TRUE(last);
    const QRect cell(last->mapTo(area->viewport(), QPoint()), last->size());
    EXPECT_TRUE(area->viewport()->rect().contains(cell)) << "the last cell is cut";
}

TEST_P(CorrelationCard, PeriodsRequestsAndLateAnswers)
{
    QVPreferenceManager::setPreferenceValue(false, "QVFirstOpenRelevance");
    QList<Request> requests;
    auto g = grid(&requests);
    g->setStockArr({entity("HSI.HK"), entity("DJI"), entity("000001.SH")});
    g->autoRefreshRelevance(false);
    // The first at once, the others 10 ms apart on the event loop.
    EXPECT_EQ(requests.size(), 1);
    QTRY_COMPARE(requests.size(), 3);
    for (const Request& r : requests) {
        EXPECT_EQ(r.days, 30);
        EXPECT_EQ(r.start.size(), 8);
        EXPECT_EQ(r.end.size(), 8);
    }
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 10, 0.1)), "HSI.HK", 30);
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 30, 0.3)), "DJI", 30);
    const QString old = g->cellAt(0, 2)->text();
    ASSERT_NE(old, "--");
    requests.clear();
    g->autoRefreshRelevance(true); // only the one without data
    QTest::qWait(30);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().code, "000001.SH");

    // A new period: the old text stays on screen until the first answer of the new period.
    requests.clear();
    g->setRecentDayes(360);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(g->cellAt(0, 2)->text(), old);
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 10, 0.1)), "HSI.HK", 30); // late, old period
    EXPECT_EQ(g->cellAt(0, 2)->text(), old);
    EXPECT_TRUE(g->stockArr().first()->records.isEmpty());
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 10, 0.1)), "HSI.HK", 360);
    EXPECT_EQ(g->cellAt(0, 2)->text(), "--");
    EXPECT_EQ(g->cellAt(0, 1)->text(), "1.000");
    // A delayed request of the old period is dropped when it comes due.
    g->setRecentDayes(30);
    g->autoRefreshRelevance(false);
    g->setRecentDayes(90);
    QTest::qWait(40);
    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().days, 30);
}

TEST_P(CorrelationCard, EditingAddsReplacesDragsAndDeletes)
{
    QVPreferenceManager::setPreferenceValue(false, "QVFirstOpenRelevance");
    QList<Request> requests;
    auto g = grid(&requests);
    int edits = 0;
    g->setRelevanceGrideDidEditBlock([&](QVRelevanceGridVC*) { ++edits; });
    QVRelevanceGridVC::EntityList nine;
    for (const char* c : {"HSI.HK", "DJI", "000001.SH", "S1", "S2", "S3", "S4", "S5", "S6"})
        nine << entity(c);
    g->setStockArr(nine);
    // The add row's first cell opens the search box for an append; the tenth fills the grid.
    g->tableViewDidMouseClick(9, 0);
    ASSERT_TRUE(g->isSearchShown());
    EXPECT_EQ(g->stockSearchVc()->parentWidget(), g->cellAt(9, 0));
    g->stockItemChangedWithSearchItem(corrStock("S7", "10000"));
    EXPECT_EQ(g->stockArr().size(), 10);
    EXPECT_EQ(g->model().rowCount(), 10);
    EXPECT_EQ(g->model().columnCount(), 11);
    EXPECT_FALSE(g->cellAt(10, 0));
    EXPECT_EQ(g->headerCellAt(10)->text(), "S7-n");
    EXPECT_EQ(requests.size(), 1); // the new security's data
    EXPECT_EQ(edits, 1);
    // A duplicate from any place changes nothing.
    g->tableViewDidClickTableColumn(3);
    g->stockItemChangedWithSearchItem(corrStock("DJI", "20001"));
    EXPECT_EQ(codes(*g).at(1), "DJI");
    EXPECT_EQ(edits, 1);

    // Replacing position 2 (column 3) keeps the place; its cells read "--" until data comes.
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 10, 0.1)), "HSI.HK", 30);
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 5, 0.2)), "000001.SH", 30);
    ASSERT_NE(g->cellAt(0, 3)->text(), "--");
    g->tableViewDidClickTableColumn(3);
    EXPECT_EQ(g->stockSearchVc()->parentWidget(), g->headerCellAt(3));
    g->stockItemChangedWithSearchItem(corrStock("S8", "10000"));
    EXPECT_EQ(codes(*g).at(2), "S8");
    EXPECT_EQ(g->stockArr().size(), 10);
    EXPECT_EQ(g->cellAt(0, 3)->text(), "--");
    EXPECT_EQ(g->cellAt(2, 3)->text(), "1.000");
    EXPECT_FALSE(codes(*g).contains("000001.SH"));

    // Deleting one of ten brings back the add column and the add row.
    g->mouseHoverInTableView(g->cellAt(4, 0), false);
    ASSERT_TRUE(g->isDeleteButtonShown());
    EXPECT_EQ(g->btnDelStock()->parentWidget(), g->cellAt(4, 0));
    EXPECT_EQ(g->btnDelStock()->geometry(), QRect(0, (27 - 20) / 2, 20, 20));
    g->btnDelStock()->click();
    EXPECT_EQ(g->stockArr().size(), 9);
    EXPECT_FALSE(codes(*g).contains("S2"));
    EXPECT_EQ(g->headerCellAt(10)->text(), "单击添加代码");
    EXPECT_EQ(g->cellAt(9, 0)->text(), "单击添加代码");
    EXPECT_FALSE(g->isDeleteButtonShown());

    // No delete button over column 0, the add column or the add row.
    for (int col : {0, 10}) {
        g->mouseHoverInTableHeader(col);
        EXPECT_FALSE(g->isDeleteButtonShown()) << col;
    }
    g->mouseHoverInTableView(g->cellAt(9, 0), false);
    EXPECT_FALSE(g->isDeleteButtonShown());
    g->mouseHoverInTableHeader(2);
    EXPECT_TRUE(g->isDeleteButtonShown());
    EXPECT_EQ(g->deleteButtonPosition(), 1);
    g->mouseHoverInTableView(g->cellAt(2, 0), true);
    EXPECT_FALSE(g->isDeleteButtonShown());

    // Row 0 dragged below the last: the last security, column and row together.
    const QString first = codes(*g).first();
    EXPECT_FALSE(g->writeRowsWithIndexes(9)); // the add row does not drag
    std::unique_ptr<QMimeData> row0(g->writeRowsWithIndexes(0));
    ASSERT_TRUE(row0);
    EXPECT_TRUE(row0->hasFormat("QVRelevanceDragType"));
    EXPECT_FALSE(g->acceptDrop(row0.get(), 10));
    EXPECT_TRUE(g->acceptDrop(row0.get(), 9));
    EXPECT_EQ(codes(*g).last(), first);
    EXPECT_EQ(g->headerCellAt(9)->text(), first + "-n");
    EXPECT_EQ(g->cellAt(8, 0)->text(), first + "-n");
    // Column drags: never column 0 or the add column, nor onto them.
    EXPECT_FALSE(g->shouldReorderColumn(0, 3));
    EXPECT_FALSE(g->shouldReorderColumn(3, 0));
    EXPECT_FALSE(g->shouldReorderColumn(10, 3));
    EXPECT_FALSE(g->shouldReorderColumn(3, 10));
    EXPECT_TRUE(g->shouldReorderColumn(3, 1));
    g->tableViewColumnDidMove(3, 1);
    EXPECT_EQ(codes(*g).first(), "S1");
    // Foreign drag data is refused.
    QMimeData junk;
    junk.setData("QVRelevanceDragType", "{\"row\": \"x\"}");
    EXPECT_FALSE(g->acceptDrop(&junk, 2));

    // Deleting the selected pair's row keeps the codes; no cell shows the border.
    g->tableViewDidMouseClick(0, 2);
    const QString row = *g->selRowStockCode();
    g->mouseHoverInTableHeader(1);
    g->deleteBtnClickAction();
    EXPECT_EQ(g->selRowStockCode(), row);
    for (int r = 0; r < g->model().rowCount(); ++r)
        for (int c = 1; c < g->model().columnCount(); ++c)
            EXPECT_NE(g->cellAt(r, c)->borderColor(), corrSkin("QVPanel_RelevanceGrid_SelGrid"));
}

TEST_P(CorrelationCard, TheCardRestoresStoresSwitchesPeriodsAndFolds)
{
    QVPreferenceManager::setPreferenceValue(false, "QVFirstOpenRelevance");
    const QVariantMap entry = {{"x", 10},
                               {"moduleId", 104},
                               {"selectRowCode", "HSI.HK"},
                               {"selectColCode", "DJI"},
                               {"extraInfo", QVariantList{QVariantMap{{"stockCode", "HSI.HK"}, {"dataType", "10001"}},
                                                          QVariantMap{{"stockCode", "DJI"}},
                                                          QVariantMap{{"stockCode", "DJI"}, {"dataType", "20001"}}}}};
    QList<Request> requests;
    QVRelevanceAnalyseVC card(entry);
    card.relevanceGrid()->setRequestSender([&](const QString& code, const QString&, const QString&, const QString&,
                                               qint64 days) { requests.append({code, {}, {}, days}); });
    int stores = 0;
    card.setRelevanceGridEditBlock([&](QVRelevanceAnalyseVC*) { ++stores; });
    card.resize(600, 520);
    card.viewDidLoad();
    card.show();
    ASSERT_EQ(card.stockArr().size(), 2);
    EXPECT_EQ(card.selectedRowStockCode(), QStringLiteral("HSI.HK"));
    QVRelevanceGridVC* g = card.relevanceGrid();
    EXPECT_EQ(g->cellAt(0, 2)->borderColor(), corrSkin("QVPanel_RelevanceGrid_SelGrid"));
    QTRY_COMPARE(requests.size(), 2);
    EXPECT_EQ(requests.first().days, 30);

    // The pair reaches the chart once data of either arrives; the legend shows the last day.
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 100, 1)), "HSI.HK", 30);
    QVRelevanceChartVC* chart = card.relevanceChartVc();
    EXPECT_EQ(chart->lblStock1()->text(), card.stockArr().first()->stockModel->codeShowed() + "HSI.HK-n");
    EXPECT_EQ(chart->lblPrice1()->text(), "119.00");
    EXPECT_EQ(chart->lblPrice2()->text(), "--");
    g->chartDataHandlerDidRecvIntervalKData(nullptr, klineAnswer(corrRising(20, 300, -2)), "DJI", 30);
    EXPECT_EQ(chart->relevanceChart()->model().series().size(), 2);
    EXPECT_EQ(chart->lblPrice2()->text(), "262.00");

    // Picture: both lines in their colours, the grid's strongest colour.
    QTest::qWait(0);
    const QImage shot = qvtest::saveShot(card, QStringLiteral("correlation_card_%1.png").arg(GetParam()));
    const QRect chartArea(chart->mapTo(&card, QPoint(0, 0)), chart->size());
    EXPECT_TRUE(qvtest::hasColor(shot, chartArea, QColor("#FFA300"), 40));
    EXPECT_TRUE(qvtest::hasColor(shot, chartArea, QColor("#D979B7"), 40));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(g->mapTo(&card, QPoint(100, 28)), QSize(200, 56)),
                                 corrSkin("kTheme_grid_item_c8")));

    // Clearing the selection removes both keys; other keys stay.
    g->tableViewDidMouseClick(-1, -1);
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(card.dicPreference().contains("selectRowCode"));
    EXPECT_FALSE(card.dicPreference().contains("selectColCode"));
    EXPECT_EQ(card.dicPreference().value("x"), 10);
    EXPECT_TRUE(card.layoutKeys().value("selectRowCode").isNull());
    EXPECT_EQ(card.dicPreference().value("extraInfo").toList().size(), 2);

    // "近1月" to "近1年" asks every security again for 360 days, and back for 30.
    requests.clear();
    card.tabMenu()->selectSeg(3);
    QTRY_COMPARE(requests.size(), 2);
    EXPECT_EQ(requests.first().days, 360);
    EXPECT_EQ(requests.last().days, 360);
    requests.clear();
    card.tabMenu()->selectSeg(0);
    QTRY_COMPARE(requests.size(), 2);
    EXPECT_EQ(requests.last().days, 30);
    EXPECT_EQ(QVRelevanceAnalyseVC::daysCountInTab(7), 90);

    // Folding moves the bottom area 209 down and gives the room to the matrix.
    const int gridHeight = g->height();
    const int btmTop = card.btmBgView()->y();
    card.expandAction();
    EXPECT_FALSE(card.expended());
    EXPECT_EQ(card.btmBgView()->y(), btmTop + 209);
    EXPECT_EQ(g->height(), gridHeight + 209);
    EXPECT_EQ(card.btmBgView()->y() + 30, card.height()); // the chart's title bar stays in view
    EXPECT_EQ(card.btnExpand()->property("imageName").toString(), "QVStock_bottomExpand");
    card.expandAction();
    EXPECT_EQ(card.btmBgView()->y(), btmTop);
    EXPECT_EQ(card.btnExpand()->property("imageName").toString(), "QVStock_bottomShrink");

    // Emptying the matrix removes "extraInfo".
    g->deleteBtnClickAction(); // nothing: no position shown yet
    g->mouseHoverInTableHeader(1);
    g->deleteBtnClickAction();
    g->mouseHoverInTableHeader(1);
    g->deleteBtnClickAction();
    EXPECT_TRUE(card.stockArr().isEmpty());
    EXPECT_FALSE(card.dicPreference().contains("extraInfo"));
    EXPECT_TRUE(card.layoutKeys().value("extraInfo").isNull());

    // The close button asks the canvas to remove the card.
    int removals = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, "tradeRemoveSubViewNotification",
                                                      [&](const QVNotification& n) { removals += n.sender == &card; });
    card.btnClose()->click();
    EXPECT_EQ(removals, 1);
    // The copy description.
    const QVariantList control = card.copyDescription().value("control").toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.first(), "QVRelevanceAnalyseVC");
    // Only the card's own keys: the stale frame keys of its creation would move a pasted card.
    EXPECT_FALSE(control.last().toMap().contains("x"));
    EXPECT_TRUE(control.last().toMap().isEmpty()); // selection cleared and matrix emptied above
}

TEST_P(CorrelationCard, PairChartLinesCrosshairAndLegend)
{
    QVRelevanceChartVC vc;
    vc.resize(400, 260);
    vc.show();
    // The legend's "--" cases.
    vc.refreshData({});
    for (QLabel* l : {vc.lblStock1(), vc.lblStock2(), vc.lblPrice1(), vc.lblPrice2()})
        EXPECT_EQ(l->text(), "--");
    auto a = std::make_shared<KLineChartEntity>();
    a->stockModel = corrStock("S1", "10000");
    auto b = std::make_shared<KLineChartEntity>();
    b->stockModel = corrStock("S2", "10000");
    vc.refreshData({a, b});
    EXPECT_EQ(vc.lblStock1()->text(), "S1S1-n");
    EXPECT_EQ(vc.lblStock2()->text(), "S2S2-n");
    EXPECT_EQ(vc.lblPrice1()->text(), "--");
    auto empty = std::make_shared<KLineChartRecordEntity>();
    vc._updateUI(a, empty, nullptr, nullptr); // no second entity: the first stands in
    EXPECT_EQ(vc.lblStock2()->text(), "S1S1-n");
    EXPECT_EQ(vc.lblPrice2()->text(), "--");

    // Two lines on one range; the crosshair follows the pointer and fills the legend.
    QVRelevanceGridVC::EntityList pair;
    for (const auto& [code, closes] : {std::pair{"S1", corrRising(10, 10, 0.2)}, std::pair{"S2", corrRising(10, 50, -0.5)}}) {
        auto e = std::make_shared<KLineChartEntity>();
        e->stockModel = corrStock(code, "10000");
        const auto m = klineAnswer(closes);
        for (const auto& vo : m.data()) {
            auto r = std::make_shared<KLineChartRecordEntity>();
            r->price = QString::fromStdString(vo.close());
            r->yClose = QString::fromStdString(vo.preclose());
            r->date = QString::fromStdString(vo.klinedate());
            r->timestamp = QString::fromStdString(vo.timestamp());
            e->records.append(r);
        }
        pair << e;
    }
    vc.refreshData(pair);
    EXPECT_EQ(vc.lblPrice1()->text(), pair.first()->records.last()->price);
    QVRelevanceChart* chart = vc.relevanceChart();
    EXPECT_EQ(chart->geometry(), QRect(0, QVRelevanceChartVC::kLegendHeight, 400, 260 - QVRelevanceChartVC::kLegendHeight));
    const QImage shot = qvtest::saveShot(vc, QStringLiteral("correlation_pair_chart_%1.png").arg(GetParam()));
    const QRect plot(0, QVRelevanceChartVC::kLegendHeight, 400 - 54, 260 - QVRelevanceChartVC::kLegendHeight - 20);
    EXPECT_TRUE(qvtest::hasColor(shot, plot, QColor("#FFA300"), 40));
    EXPECT_TRUE(qvtest::hasColor(shot, plot, QColor("#D979B7"), 40));
    EXPECT_TRUE(qvtest::hasColor(shot, plot, chart->lineColor(), 8));

    auto move = [&](QPointF p) {
        QMouseEvent e(QEvent::MouseMove, p, chart->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &e);
    };
    const double step = chart->model().volBarWidth();
    move(QPointF(step * 3 + 1, 60));
    ASSERT_TRUE(chart->isCrosshairShown());
    EXPECT_EQ(chart->crosshairDateText(), pair.first()->records.at(3)->date); // kept with its dashes
    EXPECT_EQ(vc.lblPrice1()->text(), pair.first()->records.at(3)->price);
    EXPECT_EQ(vc.lblPrice2()->text(), pair.last()->records.at(3)->price);
    EXPECT_NEAR(chart->crosshairX(), step * 3, 1e-6);
    // Both tags read on their ground in either skin (the white skin's date grey on its slate tag
    // stood at 1.2:1).
    {
        const QImage tags = qvtest::renderWidget(*chart);
        const int right = chart->width() - int(QVRelevanceChartModel::kRMargin);
        const QRect percentTag(right + 2, 60 - 8 + 1, int(QVRelevanceChartModel::kRMargin) - 4, 14);
        const int dateX = std::clamp(int(step * 3) - 40, 0, right - 80);
        const QRect dateTag(dateX + 1, chart->height() - 20 + 1, 78, 12);
        EXPECT_GE(qvtest::inkContrast(tags, percentTag), 3.0) << chart->crosshairPercentText().toStdString();
        EXPECT_GE(qvtest::inkContrast(tags, dateTag), 3.0);
    }
    // Below the plot (the date strip) hides it; back inside shows it again.
    move(QPointF(50, chart->height() - 5));
    EXPECT_FALSE(chart->isCrosshairShown());
    move(QPointF(50, 60));
    EXPECT_TRUE(chart->isCrosshairShown());
    // Double clicks: the first keeps it, the second hides it, re-entry brings it back.
    auto doubleClick = [&] {
        const QPointF p(50, 60);
        QMouseEvent e(QEvent::MouseButtonDblClick, p, chart->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(chart, &e);
    };
    doubleClick();
    EXPECT_TRUE(chart->isCrosshairShown());
    doubleClick();
    EXPECT_FALSE(chart->isCrosshairShown());
    move(QPointF(50, 70));
    EXPECT_FALSE(chart->isCrosshairShown());
    move(QPointF(50, chart->height() - 5));
    move(QPointF(50, 60));
    EXPECT_TRUE(chart->isCrosshairShown());
    // The colours were taken when the chart was made.
    EXPECT_EQ(chart->lineColor(), corrSkin("kTheme_l_kgrid_split"));
}

TEST_P(CorrelationCard, ThePanelCanvasKeepsCardListAndSelectionAcrossARestart)
{
    QRectF frameBefore;
    QVPreferenceManager::removePreferenceValueByKey("QVFirstOpenRelevance");
    {
        QVPanelVC panel;
        panel.resize(1200, 760);
        panel.show();
        panel.tradeTabView()->addTabCardAction(false);
        ASSERT_EQ(panel.tradeVCArray().size(), 1);
        QVAddTradeCardVC* canvas = panel.tradeVCArray().first();
        canvas->createDesignationModuleView(104);
        auto* card = qobject_cast<QVRelevanceAnalyseVC*>(canvas->moduleAt(0));
        ASSERT_TRUE(card) << "the correlation kind makes the card";
        card->relevanceGrid()->setRequestSender([](auto&&...) {});
        // The account's first card has the defaults and stores them once built.
        ASSERT_EQ(card->stockArr().size(), 3);
        QTRY_VERIFY(card->dicPreference().contains("extraInfo"));
        card->relevanceGrid()->tableViewDidMouseClick(2, 1);
        EXPECT_EQ(card->selectedRowStockCode(), QStringLiteral("000001.SH"));
        frameBefore = canvas->frames().first()->frameF();
    }
    QVPanelVC panel;
    panel.resize(1200, 760);
    panel.show();
    ASSERT_EQ(panel.tradeVCArray().size(), 1);
    QVAddTradeCardVC* canvas = panel.tradeVCArray().first();
    canvas->loadViewIfNeeded();
    auto* card = qobject_cast<QVRelevanceAnalyseVC*>(canvas->moduleAt(0));
    ASSERT_TRUE(card);
    QStringList restored;
    for (const auto& e : card->stockArr())
        restored << QVRelevanceMatrixModel::codeOf(e);
    EXPECT_EQ(restored, QStringList({"HSI.HK", "DJI", "000001.SH"}));
    EXPECT_EQ(card->selectedRowStockCode(), QStringLiteral("000001.SH"));
    EXPECT_EQ(card->selectedColStockCode(), QStringLiteral("HSI.HK"));
    // The frame keeps its place: the card hands back only its own keys.
    EXPECT_EQ(canvas->frames().first()->frameF(), frameBefore);
}

// The legend is made in one skin and read after a switch to the other: its texts take the new
// skin's main text colour.
TEST_P(CorrelationCard, PairLegendFollowsASkinSwitch)
{
    QVRelevanceChartVC vc;
    vc.resize(400, 260);
    auto a = std::make_shared<KLineChartEntity>();
    a->stockModel = corrStock("S1", "10000");
    vc.refreshData({a});
    const int other = GetParam() == 0 ? 1 : 0;
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(other);
    const QColor main = corrSkin("kTheme_t_main");
    for (QLabel* l : {vc.lblStock1(), vc.lblStock2(), vc.lblPrice1(), vc.lblPrice2()})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), main) << l->objectName().toStdString();
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothSkins, CorrelationCard, ::testing::Values(0, 1));
