// The picker's result grid: header clicks screen again in the server's terms, column drags
// and swaps rearrange the picker column list, keyboard selections reach the block at once and
// the page once, the banner follows the first market; and against the local back end a P/E
// screening lists exactly the back end's matches in its order, quotes the visible rows, sorts
// again on the server and renders in both skins.
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "proto/screener.pb.h"
#include "strategy/picker/QVStockPickerListVC.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/strategy/model/StrategySupport.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVTableGrid.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

QStringList shownColumns(QVStockPickerListVC& vc)
{
    QStringList out;
    for (const auto& c : *vc.arrColumns())
        out << c->identifier();
    return out;
}

qint64 columnIndex(QVStockPickerListVC& vc, const QString& id)
{
    return shownColumns(vc).indexOf(id);
}

struct Page : MarketSendDataDelegate {
    int selections = 0;
    QStringList shown;
    void selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock) override
    {
        ++selections;
        shown << (stock ? stock->securityCode() : QString());
    }
};

class StockPickerGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000140"); });
        // A fresh picker column list each test.
        QVTableViewColumnsManager cleaner;
        cleaner.saveTableColumnsPreferenceWithColumns(
            QVTableViewColumnsManager::toVariantList(cleaner.getDefaultColumnsWithColumnType(16)), 16);
        setHkLevel("LV2");
        vc = std::make_unique<QVStockPickerListVC>(true);
        capture(vc->model(), &sent);
        vc->resize(1000, 400);
        vc->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
    }
    const Sent* last(int type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    void answerLast(const QStringList& codes)
    {
        StockPickerQueryListResponse r;
        for (const QString& c : codes)
            r.add_stockcode(c.toStdString());
        vc->model().pbRequestStockFundationInfoListCallback(answer(last(10050)->id, &r));
    }
    std::unique_ptr<QVStockPickerListVC> vc;
    std::vector<Sent> sent;
};

} // namespace

TEST_F(StockPickerGrid, FirstMarketShowsTheBannerAndHeaderClicksSortOnTheServer)
{
    setHkLevel("BMP");
    vc->setMarketType(0);
    EXPECT_TRUE(vc->needShowBmpSwitchView());
    setHkLevel("LV2");
    vc->setMarketType(2);
    EXPECT_FALSE(vc->needShowBmpSwitchView());
    EXPECT_FALSE(vc->hasBmpVC());

    vc->setMarketType(0);
    vc->pickTypeHadChangedWithType(1, {});
    vc->requestStockPickerWithConditionArr({});
    answerLast(hkCodes(30));
    // bidVol is a column of the full list: its first click asks the server for "buyVolume" "DESC".
    const qint64 bidVol = columnIndex(*vc, QStringLiteral("bidVol"));
    ASSERT_GE(bidVol, 0);
    vc->tableGrid()->sortedTableGridForColumn(bidVol);
    const auto& m = as<StockPickerQueryListRequest>(*last(10050));
    EXPECT_EQ(m.orderby(), "buyVolume");
    EXPECT_EQ(m.order(), "DESC");
    vc->tableGrid()->sortedTableGridForColumn(bidVol);
    EXPECT_EQ(as<StockPickerQueryListRequest>(*last(10050)).order(), "ASC");
    // The arrow marks the sorted column.
    const auto column = (*vc->arrColumns())[size_t(bidVol)];
    ASSERT_TRUE(column->sortDescriptor());
}

TEST_F(StockPickerGrid, DragsAndSwapsRearrangeThePickerColumnList)
{
    vc->setMarketType(0);
    vc->pickTypeHadChangedWithType(0, {QStringLiteral("peTTM"), QStringLiteral("pbNew")});
    const QStringList before = shownColumns(*vc);
    ASSERT_EQ(before.size(), 10);
    const auto pickerIds = [&] {
        QStringList out;
        for (const QVariantMap& r : vc->model().pickerColumnList())
            out << r.value(QVTableViewColumnsManager::kIdentifier).toString();
        return out;
    };
    // The third column dropped at the sixth: its entry lands just before the sixth's.
    const QString third = before[2], sixth = before[5];
    EXPECT_TRUE(vc->tableGridMoveColumns(vc->tableGrid(), {2}, 5));
    QStringList ids = pickerIds();
    EXPECT_EQ(ids.indexOf(third) + 1, ids.indexOf(sixth));
    EXPECT_EQ(shownColumns(*vc).indexOf(third) + 1, shownColumns(*vc).indexOf(sixth));
    // Dropped at the end: just after the last shown column's entry.
    const QStringList now = shownColumns(*vc);
    EXPECT_TRUE(vc->tableGridMoveColumns(vc->tableGrid(), {0}, now.size()));
    ids = pickerIds();
    EXPECT_EQ(ids.indexOf(now.first()), ids.indexOf(now.last()) + 1);
    // Out of range: nothing changes, the callback still agrees.
    const QStringList kept = pickerIds();
    EXPECT_TRUE(vc->tableGridMoveColumns(vc->tableGrid(), {40}, 2));
    EXPECT_EQ(pickerIds(), kept);
    // A swap from the header menu.
    const QStringList shown = shownColumns(*vc);
    vc->exchangeColumnsLocationWithStartIndex(1, 3);
    EXPECT_EQ(shownColumns(*vc)[1], shown[3]);
    EXPECT_EQ(shownColumns(*vc)[3], shown[1]);
    // A second grid made now reads the same saved list.
    QVStockPickerListVC other(false);
    other.pickTypeHadChangedWithType(0, {QStringLiteral("peTTM"), QStringLiteral("pbNew")});
    EXPECT_EQ(shownColumns(other), shownColumns(*vc));
}

TEST_F(StockPickerGrid, FullListDragIsSavedForOrdinaryListsOnlyWithTheirDefaultSet)
{
    vc->setMarketType(0);
    vc->pickTypeHadChangedWithType(1, {});
    const QStringList shown = shownColumns(*vc);
    QVTableViewColumnsManager ordinary;
    ordinary.setColumnsType(vc->model().columnsManager().columnsType());
    const QStringList defaults = [&] {
        QStringList out;
        for (const QVariantMap& r : ordinary.getColumns())
            out << r.value(QVTableViewColumnsManager::kIdentifier).toString();
        return out;
    }();
    EXPECT_EQ(shown, defaults);
    // The grid moves the column in its display first, then asks.
    auto columns = *vc->arrColumns();
    std::rotate(columns.begin() + 3, columns.begin() + 4, columns.begin() + 6);
    *vc->arrColumns() = columns;
    EXPECT_TRUE(vc->tableGridMoveColumns(vc->tableGrid(), {3}, 6));
    QStringList saved;
    for (const QVariantMap& r : ordinary.getColumns())
        saved << r.value(QVTableViewColumnsManager::kIdentifier).toString();
    EXPECT_EQ(saved, shownColumns(*vc));
    EXPECT_NE(saved, defaults);
}

TEST_F(StockPickerGrid, KeyboardSelectionsReachTheBlockAtOnceAndThePageOnce)
{
    ManualClock clock;
    vc->model().setClock(clock.clock());
    Page page;
    vc->setDelegate(&page);
    QStringList picked;
    vc->setTableGridSelectBlock([&](const std::shared_ptr<QVStockModel>& s) { picked << s->securityCode(); });
    vc->setMarketType(0);
    vc->requestStockPickerWithConditionArr({});
    answerLast(hkCodes(10));
    fireIfDue(vc->model().tableSelTimer(), clock);
    page.selections = 0;
    picked.clear();
    // A click on row 0 gives the grid a cell to move from (the row is already selected: no change).
    QVTableGrid* grid = vc->tableGrid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->viewport()->mapFrom(grid, grid->frameOfCellAtColumn(3, 0).center().toPoint()));
    for (int i = 1; i <= 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, {});
        QApplication::sendEvent(grid, &down);
        clock.advanceMs(30);
        EXPECT_FALSE(fireIfDue(vc->model().tableSelTimer(), clock));
    }
    EXPECT_EQ(picked, hkCodes(3, 1));
    clock.advanceMs(100);
    EXPECT_TRUE(fireIfDue(vc->model().tableSelTimer(), clock));
    EXPECT_EQ(page.selections, 1);
    vc->setDelegate(nullptr);
}

// The page shows the security under the selection: a first answer's row 0, a later answer that
// puts another security there; an answer with the same security there sends nothing again.
TEST_F(StockPickerGrid, AnAnswerShowsTheSecurityUnderTheSelection)
{
    ManualClock clock;
    vc->model().setClock(clock.clock());
    Page page;
    vc->setDelegate(&page);
    vc->setMarketType(0);
    const QStringList codes = hkCodes(10);
    struct Step {
        QStringList answer;
        QStringList shownAfter;
    };
    const QList<Step> steps{
        {codes, {codes.value(0)}},
        {codes.mid(0, 5), {codes.value(0)}},
        {codes.mid(3), {codes.value(0), codes.value(3)}},
        {{}, {codes.value(0), codes.value(3)}},
    };
    for (const Step& step : steps) {
        vc->requestStockPickerWithConditionArr({});
        answerLast(step.answer);
        clock.advanceMs(100);
        fireIfDue(vc->model().tableSelTimer(), clock);
        EXPECT_EQ(page.shown, step.shownAfter) << step.answer.join(u',').toStdString();
    }
    vc->setDelegate(nullptr);
}

// On a page narrower than its columns the grid keeps its sideways scroll bar drawn (a user sees
// that the column under the edge goes on); on a page that holds every column there is none.
TEST_F(StockPickerGrid, ASidewaysScrollBarStaysInSightWhileColumnsReachPastThePage)
{
    vc->setMarketType(0);
    vc->requestStockPickerWithConditionArr({});
    answerLast(hkCodes(10));
    QVTableGrid* grid = vc->tableGrid();
    ASSERT_NE(grid, nullptr);
    double columns = 0;
    for (const auto& c : *vc->arrColumns())
        columns += c->currentWidth();
    for (const int width : {500, int(columns) + 40}) {
        SCOPED_TRACE(width);
        vc->resize(width, 400);
        QApplication::processEvents();
        const auto* bar = qobject_cast<const QVScroller*>(grid->horizontalScrollBar());
        ASSERT_NE(bar, nullptr);
        if (width == 500) {
            EXPECT_TRUE(bar->isVisible());
            EXPECT_GT(bar->maximum(), 0);
            EXPECT_EQ(bar->scrollerStyle(), QVScroller::Legacy);
            EXPECT_DOUBLE_EQ(bar->knobAlpha(), 1.0);
            // (Drawn below the rows, not over the last one.)
            EXPECT_LE(grid->viewport()->mapToGlobal(QPoint(0, grid->viewport()->height())).y(), bar->mapToGlobal(QPoint(0, 0)).y());
        } else {
            EXPECT_FALSE(bar->isVisible() && bar->maximum() > 0);
        }
    }
}

// ---------------------------------------------------------------- against the back end

namespace {

class StockPickerGridLive : public qvtest::TradeBackendFixture, public ::testing::WithParamInterface<int> {
protected:
    QString sessionId() const override { return QStringLiteral("sid-picker"); }
    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sessionId()}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        // A Saturday: the last session's figures stand still, so the expectation holds.
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-12T12:00:00+08:00")));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000141"); });
        setHkLevel("LV2");
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        qvtest::TradeBackendFixture::TearDown();
    }
    QJsonObject subject(const QString& code)
    {
        return backend.controlGet(QStringLiteral("/screener/subject?code=") + QString::fromLatin1(QUrl::toPercentEncoding(code)))
            .value(u"values")
            .toObject();
    }
};

} // namespace

TEST_P(StockPickerGridLive, PEScreeningListsTheBackEndsMatchesAndSortsOnTheServer)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());

    // The expectation from the back end's own figures: P/E TTM 5 to 15, by change descending.
    QFile file(qvtest::backendDataDir() + QStringLiteral("/securities.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    struct Hit {
        QString code;
        double change, pe;
    };
    QList<Hit> hits;
    for (const QJsonValue& v : QJsonDocument::fromJson(file.readAll()).object().value(u"securities").toArray()) {
        const QJsonObject s = v.toObject();
        if (s.value(u"dataType").toString() != u"10000" || s.value(u"subType").toString() == u"RIGHTS" || s.contains(u"ipo"))
            continue;
        const QJsonObject values = subject(s.value(u"code").toString());
        const double pe = values.value(u"peTTM").toDouble();
        if (pe >= 5 && pe <= 15)
            hits.append({s.value(u"code").toString(), values.value(u"highAndLowLimited").toDouble(), pe});
    }
    ASSERT_GT(hits.size(), 3);
    const auto codesOf = [&](auto less) {
        QList<Hit> sorted = hits;
        std::stable_sort(sorted.begin(), sorted.end(), less);
        QStringList out;
        for (const Hit& h : sorted)
            out << h.code;
        return out;
    };
    const QStringList byChange = codesOf([](const Hit& a, const Hit& b) {
        return a.change != b.change ? a.change > b.change : a.code < b.code;
    });

    QVStockPickerListVC vc(true);
    QList<quint64> counts;
    vc.setFilteredFinishedBlock([&](quint64 n) { counts << n; });
    vc.resize(1100, 420);
    vc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
    vc.setMarketType(0);
    vc.pickTypeHadChangedWithType(0, {QStringLiteral("peTTM")});
    vc.requestStockPickerWithConditionArr({strategytest::ranged(0, "peTTM", QStringLiteral("5"), QStringLiteral("15"))});
    ASSERT_TRUE(waitFor([&] { return !counts.isEmpty(); }, 15000));
    const auto rowCodes = [&] {
        QStringList out;
        for (const auto& r : vc.model().dataArrM())
            out << r->stockModel()->securityCode();
        return out;
    };
    EXPECT_EQ(rowCodes(), byChange);
    EXPECT_EQ(counts.last(), quint64(byChange.size()));

    // The visible rows get their quotes and the condition column its figure.
    const auto quoted = [&] {
        const auto rows = vc.model().getCurrentScreenVisibleDataArr();
        if (rows.isEmpty())
            return false;
        for (const auto& row : rows)
            if (row->stockModel()->lastPrice().isEmpty() || row->stockModel()->textForKey(QStringLiteral("peTtm")).isEmpty())
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor(quoted, 15000));
    const qint64 peColumn = columnIndex(vc, QStringLiteral("peTtm"));
    ASSERT_GE(peColumn, 0);
    const double shownPe = vc.cellText(peColumn, 0).toString().toDouble();
    EXPECT_NEAR(shownPe, hits[std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.code == byChange[0]; }) - hits.begin()].pe,
                0.01);

    // A header click: the server screens again in that column's order.
    const QStringList byPeAscending = codesOf([](const Hit& a, const Hit& b) {
        return a.pe != b.pe ? a.pe < b.pe : a.code < b.code;
    });
    const QStringList byPeDescending = codesOf([](const Hit& a, const Hit& b) {
        return a.pe != b.pe ? a.pe > b.pe : a.code < b.code;
    });
    const int answered = counts.size();
    vc.tableGrid()->sortedTableGridForColumn(peColumn);
    ASSERT_TRUE(waitFor([&] { return counts.size() > answered; }, 15000));
    const QStringList resorted = rowCodes();
    EXPECT_TRUE(resorted == byPeDescending || resorted == byPeAscending);
    EXPECT_EQ(vc.model().sortKey(), QStringLiteral("peTtm"));

    // The selected row is drawn in the skin's selection colour.
    const QImage shot = qvtest::saveShot(vc, QStringLiteral("picker-grid-skin%1.png").arg(GetParam()));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 20, vc.width(), 30), skin.colorForName(QStringLiteral("kTheme_grid_selected")), 12));
}

INSTANTIATE_TEST_SUITE_P(Skins, StockPickerGridLive,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

// The chosen conditions' columns show the figures the screening compared: the detail list's
// records carry the company figures, period gains, rising days and industry of each stock.
TEST_F(StockPickerGridLive, ConditionColumnsShowTheScreenedFigures)
{
    QVStockPickerListVC vc(true);
    QList<quint64> counts;
    vc.setFilteredFinishedBlock([&](quint64 n) { counts << n; });
    vc.resize(1600, 420);
    vc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
    vc.setMarketType(0);
    const QStringList ids{QStringLiteral("pbNew"), QStringLiteral("epsTTM"), QStringLiteral("roe"),
                          QStringLiteral("highAndLowLimitedMonth"), QStringLiteral("upnday"), QStringLiteral("industryCode")};
    vc.pickTypeHadChangedWithType(0, ids);
    vc.requestStockPickerWithConditionArr({strategytest::ranged(0, "epsTTM", QStringLiteral("-1000"), QString())});
    ASSERT_TRUE(waitFor([&] { return !counts.isEmpty() && counts.last() > 0; }, 15000));
    ASSERT_TRUE(waitFor([&] { return !vc.model().dataArrM().first()->stockModel()->lastPrice().isEmpty(); }, 15000));

    const QString code = vc.model().dataArrM().first()->stockModel()->securityCode();
    const QJsonObject values = subject(code);
    const auto shown = [&](const char* column) {
        const qint64 at = columnIndex(vc, QString::fromLatin1(column));
        EXPECT_GE(at, 0) << column;
        return at < 0 ? QString() : vc.cellText(at, 0).toString();
    };
    const auto number = [](QString text) { return text.remove(u'%').toDouble(); };
    const struct {
        const char* column;
        const char* figure;
    } figures[] = {{"pbNew", "pbNew"}, {"epsTTM", "epsTTM"}, {"roe", "roe"}, {"highAndLowLimitedMonth", "highAndLowLimitedMonth"}};
    for (const auto& f : figures) {
        const QString text = shown(f.column);
        EXPECT_NE(text, QStringLiteral("--")) << f.column;
        EXPECT_NEAR(number(text), values.value(QLatin1String(f.figure)).toDouble(), 0.006) << f.column << " " << text.toStdString();
    }
    EXPECT_EQ(shown("upnday").toInt(), values.value(u"upnday").toInt());
    const QString industry = shown("industryName");
    EXPECT_FALSE(industry.isEmpty());
    EXPECT_NE(industry, QStringLiteral("--"));
}

// A sort by the industry column: the server orders the whole list by the industry's name as the
// grid compares it, so the rows off screen follow the same order as the ones sorted on screen.
TEST_F(StockPickerGridLive, TheIndustryColumnSortsTheWholeListByName)
{
    QVStockPickerListVC vc(true);
    QList<quint64> counts;
    vc.setFilteredFinishedBlock([&](quint64 n) { counts << n; });
    vc.resize(1200, 300);
    vc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
    vc.setMarketType(0);
    vc.pickTypeHadChangedWithType(0, {QStringLiteral("industryCode")});
    vc.model().setSortKey(QStringLiteral("industryName"));
    vc.model().setSortAsc(QStringLiteral("DESC"));
    vc.requestStockPickerWithConditionArr({});
    ASSERT_TRUE(waitFor([&] { return !counts.isEmpty() && counts.last() > 20; }, 15000));
    const auto rows = vc.model().dataArrM();
    ASSERT_GT(rows.size(), vc.model().getCurrentScreenVisibleDataArr().size() + 10) << "rows off screen";
    // The quotes of every row, so that each shows its industry.
    const int answered = counts.size();
    vc.model()._pbReqStocklistDetai(rows, true);
    const auto named = [&] {
        for (const auto& r : vc.model().dataArrM())
            if (r->stockModel()->textForKey(QStringLiteral("industryName")).isEmpty())
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor(named, 15000));
    EXPECT_EQ(counts.size(), answered);
    QStringList names;
    for (const auto& r : vc.model().dataArrM())
        names << r->stockModel()->textForKey(QStringLiteral("industryName"));
    for (qsizetype i = 1; i < names.size(); ++i)
        EXPECT_GE(QString::compare(names[i - 1], names[i], Qt::CaseSensitive), 0)
            << i << ": " << names[i - 1].toStdString() << " before " << names[i].toStdString();
}
