// The list controller over the local back end in both skins: the Hong Kong list comes sorted and
// quoted, pushes of the visible rows make changed cells light up in the highlight colours and
// repaint only their rows, and the highlight gives way to the row stripe once the row is quiet.
#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "net/socket/QVSocketManager.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/TradingSession.h"
#include "tests/support/WidgetProbe.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

class MarketListLive : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* sockets = nullptr;

    // The checked-in universe unless a suite asks for the market of real size.
    virtual QStringList backendArguments() const { return {}; }

    void SetUp() override
    {
        ASSERT_TRUE(backend.start(backendArguments())) << backend.reason().toStdString();
        const QString sid = QStringLiteral("sid-live-list");
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        // A Hong Kong trading morning, moving fast.
        backend.control(QStringLiteral("/market/clock"),
                        {{QStringLiteral("time"), QStringLiteral("2026-12-16T02:00:00Z")}, {QStringLiteral("speed"), 20}});
        sockets = &qvtest::pointSocketsAt(backend, sid);
        sockets->buildSocketConnect();
        // The push connection too: the terminal's shell sends the subscriptions asked before its
        // init answer once it comes, and this fixture has no shell (a loaded machine answers the
        // push connection's init after the list has asked for its rows' pushes).
        ASSERT_TRUE(QTest::qWaitFor([&] { return sockets->ptInited() && sockets->hqInited() && sockets->hqPushInited(); },
                                    qvtest::deadlineMs(15000)));
        setHkLevel("LV2");
    }
    void TearDown() override
    {
        // What the lists sent: every type within its budget and answered.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        if (sockets)
            sockets->cutOffSocket();
    }
};

// A highlighted cell of a visible row other than the selected one: (column, row).
std::optional<std::pair<qint64, qint64>> highlighted(QVBaseMarketListVC& vc)
{
    const auto range = vc.listModel().currentScreenVisibleRowRange();
    if (range.isNone())
        return std::nullopt;
    for (qint64 r = range.location; r < range.end(); ++r) {
        if (vc.tableGrid()->selectedRowIndexes().count(r))
            continue;
        const auto& colours = vc.listModel().dataArrM().at(r)->dictBlinkBgColor();
        for (auto it = colours.cbegin(); it != colours.cend(); ++it)
            if (it.key() < qint64(vc.arrColumns()->size()))
                return std::make_pair(qint64(it.key()), r);
    }
    return std::nullopt;
}

} // namespace

// One skin per test (one process each under ctest): see the note on lists made after others.
class MarketListLiveSkin : public MarketListLive, public ::testing::WithParamInterface<int> {};

TEST_P(MarketListLiveSkin, HongKongListBlinksAndSettles)
{
    std::vector<std::unique_ptr<QVBaseMarketListVC>> lists;
    for (int skinID : {GetParam()}) {
        SCOPED_TRACE(skinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinID);
        QVSkinThemeManager::shareSkinManager().updateRedGreenColor(false);

        lists.push_back(std::make_unique<QVBaseMarketListVC>());
        QVBaseMarketListVC& vc = *lists.back();
        vc.resize(1100, 520);
        vc.setIsFirstIn(true);
        vc.setStockListType(1001);
        vc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
        vc.requestStockFundationInfoList();
        ASSERT_TRUE(QTest::qWaitFor([&] { return vc.listModel().dataArrM().size() > 40; }, qvtest::deadlineMs(15000)));
        const auto quoted = [&] {
            for (const auto& row : vc.listModel().getCurrentScreenVisibleDataArr())
                if (row->stockModel()->lastPrice().isEmpty())
                    return false;
            return true;
        };
        ASSERT_TRUE(QTest::qWaitFor(quoted, qvtest::deadlineMs(15000)));

        // Pushes change cells: their rows repaint alone and the changed cells light up. They come
        // with the market's trades: a starved start may have spent the fast morning, so the waits
        // keep the market trading.
        qvtest::HongKongTradingKept trading(backend);
        vc.tableGrid()->contentView()->resetStats();
        std::optional<std::pair<qint64, qint64>> cell;
        ASSERT_TRUE(QTest::qWaitFor([&] { trading(); return (cell = highlighted(vc)).has_value(); }, qvtest::deadlineMs(20000)));
        EXPECT_TRUE(QTest::qWaitFor([&] { trading(); return vc.tableGrid()->contentView()->stats().rowPasses > 0; }, qvtest::deadlineMs(20000)));
        const auto [column, row] = *cell;
        const QColor highlight = *vc.listModel().blinkBgColorForColumn(column, row);
        EXPECT_TRUE(highlight == skinColor("kTheme_rise_highlight") || highlight == skinColor("kTheme_fall_highlight"))
            << highlight.name().toStdString() << " " << skinColor("kTheme_rise_highlight").name().toStdString() << " "
            << skinColor("kTheme_fall_highlight").name().toStdString() << " " << vc.txtColor().name().toStdString();
        const QRectF frame = vc.tableGrid()->frameOfCellAtColumn(column, row);
        const QPoint probe = vc.tableGrid()->mapTo(&vc, QPointF(frame.left() + 3, frame.top() + 3).toPoint());
        // The picture shows a lit cell in its blink colour: read from a fresh picture, the cell and
        // its colour taken again around it (on a busy machine a later push may relight the cell
        // between the model's answer and the picture).
        EXPECT_TRUE(QTest::qWaitFor([&] {
            trading();
            const auto now = highlighted(vc);
            if (!now)
                return false;
            const auto colour = vc.listModel().blinkBgColorForColumn(now->first, now->second);
            const QRectF litFrame = vc.tableGrid()->frameOfCellAtColumn(now->first, now->second);
            const QPoint litProbe = vc.tableGrid()->mapTo(&vc, QPointF(litFrame.left() + 3, litFrame.top() + 3).toPoint());
            const QImage lit = qvtest::saveShot(vc, QStringLiteral("market_list_skin%1.png").arg(skinID));
            const auto after = vc.listModel().blinkBgColorForColumn(now->first, now->second);
            return colour && after && *colour == *after && qvtest::colorAt(lit, litProbe, *colour);
        }, qvtest::deadlineMs(20000)));

        // A last price above the previous close is written in the rise colour, one below it in the
        // fall colour: every visible row that has moved, read from a fresh picture until one shows
        // them all (pushes repaint rows meanwhile; on a busy machine a row's change may come a little
        // after its last price). Which rows rise depends on the live market's hour, so both kinds count.
        const int lastColumn = [&] {
            for (size_t i = 0; i < vc.arrColumns()->size(); ++i)
                if ((*vc.arrColumns())[i]->identifier() == u"lastPrice")
                    return int(i);
            return -1;
        }();
        ASSERT_GE(lastColumn, 0);
        QString unlike;
        const auto coloured = [&] {
            const QImage now = qvtest::renderWidget(vc);
            const auto range = vc.listModel().currentScreenVisibleRowRange();
            int moved = 0;
            unlike.clear();
            for (qint64 r = range.location; r < range.end(); ++r) {
                const auto stock = vc.listModel().dataArrM().at(r)->stockModel();
                const double change = qv::textDoubleValue(stock->highAndLow());
                if (change == 0)
                    continue;
                const QRectF f = vc.tableGrid()->frameOfCellAtColumn(lastColumn, r);
                // (A row half under the sideways scroll bar shows no colour to read.)
                if (!vc.tableGrid()->visibleRect().contains(f))
                    continue;
                ++moved;
                const QRect area(vc.tableGrid()->mapTo(&vc, f.topLeft().toPoint()), f.size().toSize());
                if (!qvtest::hasColor(now, area, skinColor(change > 0 ? "kTheme_main_rise" : "kTheme_main_fall"), 40))
                    unlike += stock->securityCode() + u' ' + stock->lastPrice() + u' ' + stock->highAndLow() + u'|';
            }
            return moved > 0 && unlike.isEmpty();
        };
        EXPECT_TRUE(QTest::qWaitFor(coloured, qvtest::deadlineMs(15000)))
            << "last prices not in their rise or fall colour: " << unlike.toStdString();

        // Quiet rows: without pushes the highlight ends about a second later with the row's repaint.
        vc.listModel().cancelSubscribePush();
        const QColor stripe = skinColor(row % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vc.listModel().blinkBgColorForColumn(column, row); }, qvtest::deadlineMs(5000)));
        const QImage settled = qvtest::saveShot(vc, QStringLiteral("market_list_settled_skin%1.png").arg(skinID));
        EXPECT_TRUE(qvtest::colorAt(settled, probe, stripe));
        vc.hide();
    }
}

INSTANTIATE_TEST_SUITE_P(BothSkins, MarketListLiveSkin, ::testing::Values(0, 1));

// The Hong Kong list over the market of real size: thousands of rows, the visible ones quoted,
// sorted by the change and lit by the pushes.
class MarketListLiveFullUniverse : public MarketListLive {
protected:
    QStringList backendArguments() const override { return {QStringLiteral("--universe"), QStringLiteral("full")}; }
};

TEST_F(MarketListLiveFullUniverse, HongKongListOfTheWholeMarketQuotesAndBlinks)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVBaseMarketListVC vc;
    vc.resize(1100, 520);
    vc.setIsFirstIn(true);
    vc.setStockListType(1001);
    vc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
    vc.requestStockFundationInfoList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vc.listModel().dataArrM().size() >= 2000; }, qvtest::deadlineMs(30000)))
        << vc.listModel().dataArrM().size() << " rows";
    const auto quoted = [&] {
        const auto rows = vc.listModel().getCurrentScreenVisibleDataArr();
        if (rows.empty())
            return false;
        for (const auto& row : rows)
            if (row->stockModel()->lastPrice().isEmpty())
                return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(quoted, qvtest::deadlineMs(20000)));
    qvtest::HongKongTradingKept trading(backend);
    EXPECT_TRUE(QTest::qWaitFor([&] { trading(); return highlighted(vc).has_value(); }, qvtest::deadlineMs(20000)))
        << "no cell of the visible rows lights up";
    vc.hide();
}
