// The canvas of a custom page: modules from the page record, the cascade of repeated additions,
// removals, the growing document, the ticket whose stored security is unknown, linking between
// modules, fills that place a ticket, the trade-permission filter and the copy record.
#include "tests/quote/panels/PanelTestSupport.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVWhiteList.h"
#include "models/market/QVMarketListBlinkModel.h"
#include "analysis/tracking/QVSmarMaketTrackingVc.h"
#include "analysis/tracking/QVSmartMarketTrackingCustomVc.h"
#include "market/sectors/QVIndustryConceptPanelVc.h"
#include "models/panels/PanelModuleCatalogue.h"
#include "models/panels/QVPanelPreConverter.h"
#include "quote/modules/QVQuoteVC.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVDragView.h"
#include "tests/support/WidgetProbe.h"
#include "trade/futures/QVSpTradeVC.h"
#include "models/trade/workspace/TradePageRecord.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVTicketGates.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/workspace/QVTradeChartsVC.h"
#include "ui/controls/DealClipboard.h"
#include "ui/controls/QVThemeColor.h"
#include "watchlist/QVFasterOptionalVC.h"

#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using paneltest::PanelWidgetTest;

namespace {

QByteArray canvasDoc(const QByteArray& modules, const char* pageExtra = "")
{
    return QByteArray(R"({"selectIndex":0,"dataArray":[{"Pannel":"P","customPanelType":1000,"transferShow":"0")") +
           pageExtra + (modules.isEmpty() ? QByteArray() : QByteArray(R"(,"Module":)") + modules) + "}]}";
}

QByteArray canvasRecord(int id, int x, int y, int w, int h, const char* extra = "")
{
    return QByteArray(R"({"moduleId":)") + QByteArray::number(id) + R"(,"x":)" + QByteArray::number(x) + R"(,"y":)" +
           QByteArray::number(y) + R"(,"width":)" + QByteArray::number(w) + R"(,"height":)" + QByteArray::number(h) +
           extra + "}";
}

class TradeCardCanvas : public PanelWidgetTest {
protected:
    void SetUp() override
    {
        PanelWidgetTest::SetUp();
        qv::DealClipboard::clear();
        QVDataCenter& c = QVDataCenter::shareInstance();
        c.getStockWithStockCode("AAPL", "20000");
        c.getStockWithStockCode("00005.HK", "10000");
        c.getStockWithStockCode("00388.HK", "10000");
        c.getStockWithStockCode("600519.SH", "30000");
        UserModel& u = UserModel::currentUser();
        u.setUsStockStatus("2");
        u.setAgtStockStatus("2");
        u.setHkFuturesStockStatus("2");
    }
    std::unique_ptr<QVAddTradeCardVC> canvas(const QByteArray& doc, QSize size = QSize(1000, 700))
    {
        storeRaw(doc);
        auto c = std::make_unique<QVAddTradeCardVC>(0);
        c->resize(size);
        c->show();
        return c;
    }
    template <class T>
    static QList<T*> modulesOf(QVAddTradeCardVC* c)
    {
        QList<T*> out;
        for (int i = 0; i < c->frames().size(); ++i)
            if (auto* m = qobject_cast<T*>(c->moduleAt(i)))
                out << m;
        return out;
    }
};

} // namespace

TEST_F(TradeCardCanvas, PageRecordsBuildTheCanvasUnknownKindsStayAndTheDocumentGrows)
{
    // No "Module": an empty canvas, nothing selected.
    {
        auto c = canvas(canvasDoc({}, R"(,"selectIndex":0)"));
        EXPECT_TRUE(c->frames().isEmpty());
        EXPECT_EQ(c->selectedModule(), -1);
    }
    // "selectIndex" -1 and beyond the modules select nothing; a valid one selects its frame.
    struct Row {
        const char* select;
        int expected;
    };
    for (const Row& r : {Row{"-1", -1}, Row{"2", -1}, Row{"\"1\"", 1}}) {
        const QByteArray list = "[" + canvasRecord(102, 10, 10, 240, 120) + "," + canvasRecord(102, 300, 10, 240, 120) + "]";
        auto c = canvas(canvasDoc(list, (QByteArray(R"(,"selectIndex":)") + r.select).constData()));
        EXPECT_EQ(c->selectedModule(), r.expected) << r.select;
        if (r.expected >= 0)
            EXPECT_EQ(c->frames().at(r.expected)->bgColor().name(), QStringLiteral("kTheme_f_high"));
    }
    // Kinds 11 and 62 create nothing and stay in the stored page; a module beyond the visible
    // area grows the document to its far edges plus 10.
    const QByteArray list = "[" + canvasRecord(11, 0, 0, 10, 10) + "," + canvasRecord(102, 1500, 900, 240, 120) + "," +
                            canvasRecord(62, 0, 0, 10, 10) + "]";
    auto c = canvas(canvasDoc(list));
    ASSERT_EQ(c->frames().size(), 3);
    EXPECT_FALSE(c->frames().at(0));
    EXPECT_TRUE(c->frames().at(1));
    EXPECT_FALSE(c->frames().at(2));
    EXPECT_EQ(modules(0).size(), 3);
    EXPECT_EQ(c->documentView()->size(), QSize(1750, 1030));
    EXPECT_EQ(c->frames().at(1)->parentWidget(), c->documentView());
    EXPECT_EQ(QVAddTradeCardVC::canvasOfFrame(c->frames().at(1)), c.get());
    // Back inside the visible area: the document is the visible area again.
    c->frames().at(1)->setFrameF(QRectF(10, 10, 240, 120));
    c->saveSubViewFrame(c->frames().at(1));
    EXPECT_EQ(c->documentView()->size(), QSize(1000, 700));
}

TEST_F(TradeCardCanvas, RepeatedAdditionsCascadeAndTheRecordsKeepTheGivenPosition)
{
    auto c = canvas(canvasDoc("[]"));
    const QJsonObject clock{{"moduleId", 102}, {"x", 100}, {"y", 50}, {"width", 240}, {"height", 120}};
    const int steps[] = {20, 40, 60, 80, 100, 20};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(c->addSubVCFunctionInitialize(clock));
        EXPECT_EQ(c->frames().at(i)->frameF().topLeft(), QPointF(100 + steps[i], 50 + steps[i])) << i;
        EXPECT_EQ(modules(0).at(i).toObject().value("x").toInt(), 100) << "stored as given";
        EXPECT_EQ(c->selectedModule(), i);
    }
    // Another kind starts its own cascade; dragging one of the last kind restarts it.
    ASSERT_TRUE(c->addSubVCFunctionInitialize({{"moduleId", 1}, {"x", 10}, {"y", 10}, {"width", 360}, {"height", 300}}));
    EXPECT_EQ(c->frames().at(6)->frameF().topLeft(), QPointF(30, 30));
    c->clickSelectDragViewMouseDrag(c->frames().at(6));
    ASSERT_TRUE(c->addSubVCFunctionInitialize({{"moduleId", 1}, {"x", 10}, {"y", 10}, {"width", 360}, {"height", 300}}));
    EXPECT_EQ(c->frames().at(7)->frameF().topLeft(), QPointF(30, 30));
    // The frame's own position reaches the record at its mouse-up.
    c->saveSubViewFrame(c->frames().at(7));
    EXPECT_EQ(modules(0).at(7).toObject().value("x").toInt(), 30);
    // The chart kind is the chart card, on the canvas's linking.
    EXPECT_TRUE(qobject_cast<QVTradeChartsVC*>(c->moduleAt(7)));
}

TEST_F(TradeCardCanvas, RemovalsRenumberSelectTheLastAndTheOnlyModuleLeavesNoSelection)
{
    const QByteArray list = "[" + canvasRecord(1, 0, 0, 360, 300) + "," + canvasRecord(102, 400, 0, 240, 120) + "," +
                            canvasRecord(1, 0, 320, 360, 300) + "]";
    auto c = canvas(canvasDoc(list));
    auto charts = modulesOf<QVTradeChartsVC>(c.get());
    ASSERT_EQ(charts.size(), 2);
    // The first chart's delete button.
    charts.first()->delBtn()->click();
    QTRY_COMPARE(modules(0).size(), 2);
    EXPECT_EQ(c->selectedModule(), 1);
    EXPECT_EQ(card(0).value("selectIndex").toInt(), 1);
    EXPECT_EQ(charts.last()->identifier(), QStringLiteral("1"));
    EXPECT_EQ(c->frames().at(1)->identifier(), QStringLiteral("1"));
    EXPECT_EQ(c->frames().at(1)->bgColor().name(), QStringLiteral("kTheme_f_high"));
    // Another canvas hearing the notification removes nothing of its own.
    charts.last()->removeSelfAction();
    QTRY_COMPARE(modules(0).size(), 1);
    QVNotificationCenter::defaultCenter().postNotification(QVAddTradeCardVC::kRemoveSubViewNotification, nullptr);
    ASSERT_EQ(c->frames().size(), 1);
    QVNotificationCenter::defaultCenter().postNotification(QVAddTradeCardVC::kRemoveSubViewNotification,
                                                           c->moduleAt(0));
    QTRY_VERIFY(modules(0).isEmpty());
    EXPECT_EQ(card(0).value("selectIndex").toInt(), -1);
    auto again = canvas(*storedText());
    EXPECT_EQ(again->selectedModule(), -1);
}

TEST_F(TradeCardCanvas, ATicketWhoseSecurityIsUnknownOpensEmptyAndTheDetailPageKeepsAShares)
{
    // The ticket takes no other security; the chart keeps the fallback.
    const QByteArray list = "[" + canvasRecord(3, 0, 0, 180, 300, R"(,"code":"ZZZZ")") + "," +
                            canvasRecord(3, 200, 0, 180, 300, R"(,"code":"00005")") + "," +
                            canvasRecord(1, 400, 0, 360, 300, R"(,"code":"ZZZZ")") + "]";
    auto c = canvas(canvasDoc(list));
    auto tickets = modulesOf<QVBuyAndSellTradeVC>(c.get());
    ASSERT_EQ(tickets.size(), 2);
    EXPECT_FALSE(tickets.at(0)->stockItem());
    ASSERT_TRUE(tickets.at(1)->stockItem());
    EXPECT_EQ(tickets.at(1)->stockItem()->securityCode(), QStringLiteral("00005.HK"));
    // Tickets keep the size of their style (180 wide, 310 high, not resizable).
    EXPECT_EQ(c->frames().at(0)->frameF().size(), QSizeF(180, 310));
    EXPECT_FALSE(c->frames().at(0)->allowZoom());
    auto chart = modulesOf<QVTradeChartsVC>(c.get());
    ASSERT_EQ(chart.size(), 1);
    EXPECT_EQ(chart.first()->stockItem()->securityCode(), QStringLiteral("00700.HK"));

    // A stock-detail page with an A-share code for a member without A-share quotes.
    UserModel::currentUser().marketPermission().ASharePermission = false;
    auto detail = canvas(R"({"selectIndex":0,"dataArray":[{"Pannel":"D","customPanelType":2001,"stockCode":"600519.SH"}]})");
    ASSERT_TRUE(detail->stockDetailPage());
    EXPECT_EQ(detail->stockItem().securityCode(), QStringLiteral("00700.HK"));
    EXPECT_FALSE(detail->addSubVCFunctionInitialize({{"moduleId", 102}, {"x", 0}, {"y", 0}, {"width", 240}, {"height", 120}}));
}

TEST_F(TradeCardCanvas, TheTradeTemplatesTicketEndsWhereTheQuoteCardBegins)
{
    // The Hong Kong and US trade templates stack the ticket (at 5) over the quote card (at 315):
    // the ticket keeps its 310 points, closing the gaps between its rows, so that the quote
    // card's title row with its search box is not under it and the condition-order entry still
    // shows inside the ticket.
    for (const qint64 market : {0, 2}) {
        SCOPED_TRACE(market);
        const QByteArray list = QJsonDocument(QVPanelPreConverter::marketTypeScureenSubModule(market)).toJson();
        auto c = canvas(canvasDoc(list), QSize(1400, 760));
        QRectF ticketFrame, quoteFrame;
        QVBuyAndSellTradeVC* ticket = nullptr;
        for (int i = 0; i < c->frames().size(); ++i) {
            if (auto* t = qobject_cast<QVBuyAndSellTradeVC*>(c->moduleAt(i))) {
                ticket = t;
                ticketFrame = c->frames().at(i)->frameF();
            } else if (qobject_cast<QVQuoteVC*>(c->moduleAt(i))) {
                quoteFrame = c->frames().at(i)->frameF();
            }
        }
        ASSERT_TRUE(ticket);
        ASSERT_FALSE(quoteFrame.isEmpty());
        EXPECT_EQ(ticketFrame, QRectF(318, 5, 180, 310));
        EXPECT_LE(ticketFrame.bottom(), quoteFrame.top());
        ASSERT_TRUE(ticket->gates());
        const QWidget* entry = ticket->gates()->attachedBox();
        EXPECT_LE(entry->geometry().bottom(), ticket->height()) << "the condition-order entry is cut off";
        EXPECT_GE(entry->geometry().top(), ticket->lockScreenBtn()->geometry().bottom());
        // Unlocked, with the buyable (and sellable) quantities over the amount, in each style.
        ticket->maxCanBuySellView();
        for (const int style : {0, 1, 2}) {
            SCOPED_TRACE(style);
            ticket->chooseStyle(style);
            ticket->resize(ticket->size() + QSize(1, 0));
            ticket->resize(ticket->size() - QSize(1, 0));
            EXPECT_EQ(ticket->height(), 306);
            EXPECT_LE(entry->geometry().bottom(), ticket->height()) << "the condition-order entry is cut off";
        }
    }
}

TEST_F(TradeCardCanvas, ATicketsStyleChoiceResizesItsFrameAndIsKeptForTheNextStart)
{
    auto c = canvas(canvasDoc("[" + canvasRecord(3, 20, 20, 180, 330, R"(,"code":"00005")") + "]"));
    auto* ticket = modulesOf<QVBuyAndSellTradeVC>(c.get()).value(0);
    ASSERT_TRUE(ticket);
    const QVStockItem hk388 = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("00388.HK"));
    ticket->fillDealScreenData({0, QStringLiteral("1"), false, hk388});
    ticket->requestStockPrice(hk388);
    // The frame keeps its right edge; one that would reach past the left side starts at 5.
    struct Case { int style; double x, width; };
    for (const Case& k : {Case{1, 5, 430}, Case{2, 255, 180}, Case{0, 255, 180}, Case{1, 5, 430}}) {
        ticket->chooseStyle(k.style);
        EXPECT_EQ(ticket->showType(), k.style);
        EXPECT_EQ(c->frames().at(0)->frameF(), QRectF(k.x, 20, k.width, 310)) << "style " << k.style;
    }
    // The ticket's security goes into the record with its style.
    EXPECT_EQ(modules(0).at(0).toObject().value("code").toString(), QStringLiteral("00388.HK"));
    EXPECT_EQ(modules(0).at(0).toObject().value("moduleId").toInt(), 3);
    c.reset();
    auto again = std::make_unique<QVAddTradeCardVC>(0);
    again->resize(1000, 700);
    again->show();
    auto* restored = modulesOf<QVBuyAndSellTradeVC>(again.get()).value(0);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->showType(), 1);
    EXPECT_EQ(again->frames().at(0)->frameF().size(), QSizeF(430, 310));
}

TEST_F(TradeCardCanvas, ATicketsAttachedFormWidensItsFrameAndUncheckingNarrowsIt)
{
    auto c = canvas(canvasDoc("[" + canvasRecord(3, 500, 20, 180, 330, R"(,"code":"00005")") + "]"));
    auto* ticket = modulesOf<QVBuyAndSellTradeVC>(c.get()).value(0);
    ASSERT_TRUE(ticket);
    // The ticket reports its size to the card as the box is checked and unchecked; the frame
    // grows and shrinks to the left of its right edge.
    for (double width : {410.0, 180.0, 410.0}) {
        c->panelModuleVC(ticket, ticket->stockItem(), ticket->showType(), QSizeF(width, 310));
        EXPECT_EQ(c->frames().at(0)->frameF(), QRectF(680 - width, 20, width, 310)) << width;
    }
    EXPECT_EQ(modules(0).at(0).toObject().value("x").toDouble(), 270) << "the new place is stored";
    c->panelModuleVC(ticket, ticket->stockItem(), ticket->showType(), QSizeF());
    EXPECT_EQ(c->frames().at(0)->frameF().width(), 410) << "an empty size changes nothing";
}

TEST_F(TradeCardCanvas, ASecurityMovesOnlyTheTopmostChartAndWatchlistRowsFillTheirMarketsTicket)
{
    const QByteArray list = "[" + canvasRecord(1, 0, 0, 360, 300, R"(,"code":"00005.HK")") + "," +
                            canvasRecord(1, 0, 320, 360, 300, R"(,"code":"00005.HK")") + "," +
                            canvasRecord(3, 400, 0, 180, 310, R"(,"code":"00005.HK")") + "," +
                            canvasRecord(0, 600, 0, 314, 390, R"(,"vGroupId":"0")") + "]";
    auto c = canvas(canvasDoc(list));
    auto charts = modulesOf<QVTradeChartsVC>(c.get());
    auto tickets = modulesOf<QVBuyAndSellTradeVC>(c.get());
    auto watchlists = modulesOf<QVFasterOptionalVC>(c.get());
    ASSERT_EQ(charts.size(), 2);
    ASSERT_EQ(tickets.size(), 1);
    ASSERT_EQ(watchlists.size(), 1);
    const QVStockItem hk388 = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("00388.HK"));
    const QVStockItem aapl = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("AAPL"));

    // Typed in the ticket: the topmost chart (the last in the page) moves, the other keeps its
    // security; the ticket itself is not filled again.
    c->comboBoxEditVC(tickets.first(), hk388);
    EXPECT_EQ(charts.at(1)->stockItem()->securityCode(), QStringLiteral("00388.HK"));
    EXPECT_EQ(charts.at(0)->stockItem()->securityCode(), QStringLiteral("00005.HK"));

    // A US watchlist row with only a Hong Kong ticket: a US ticket (7) is placed and filled; the
    // Hong Kong ticket keeps its security.
    ASSERT_TRUE(watchlists.first()->fastHandleSelectRow);
    watchlists.first()->fastHandleSelectRow(watchlists.first(), aapl);
    tickets = modulesOf<QVBuyAndSellTradeVC>(c.get());
    ASSERT_EQ(tickets.size(), 2);
    EXPECT_EQ(modules(0).last().toObject().value("moduleId").toInt(), 7);
    ASSERT_TRUE(tickets.at(1)->stockItem());
    EXPECT_EQ(tickets.at(1)->stockItem()->securityCode(), QStringLiteral("AAPL"));
    EXPECT_EQ(tickets.at(0)->stockItem()->securityCode(), QStringLiteral("00005.HK"));
    // Again: the existing US ticket is filled, no other is placed.
    watchlists.first()->fastHandleSelectRow(watchlists.first(), QVStockItem::itemWithItem(
        *QVDataCenter::shareInstance().getStockWithStockCode("AAPL")));
    EXPECT_EQ(modulesOf<QVBuyAndSellTradeVC>(c.get()).size(), 2);
    // A Hong Kong row fills the Hong Kong ticket.
    watchlists.first()->fastHandleSelectRow(watchlists.first(), hk388);
    EXPECT_EQ(tickets.at(0)->stockItem()->securityCode(), QStringLiteral("00388.HK"));
    EXPECT_EQ(tickets.at(1)->stockItem()->securityCode(), QStringLiteral("AAPL"));
}

TEST_F(TradeCardCanvas, FillsPlaceATicketOnlyWithTradingPower)
{
    struct Row {
        const char* name;
        const char* status;
        const char* usStatus;
        bool placed;
    };
    const Row rows[] = {{"trading", "6", "2", true}, {"no securities account", "1", "2", false},
                        {"no US account", "6", "0", false}};
    const QVStockItem aapl = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("AAPL"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UserModel::currentUser().setStatus(QString::fromLatin1(r.status));
        UserModel::currentUser().setUsStockStatus(QString::fromLatin1(r.usStatus));
        auto c = canvas(canvasDoc("[]"));
        c->mouseRightFillPlaceOrderInfo({{"kStockItemKey", QVariant::fromValue(aapl)},
                                         {"kStockDireKey", 1},
                                         {"kStockDealAllKey", false},
                                         {"kStockTradeTypeKey", 2}});
        EXPECT_EQ(modulesOf<QVBuyAndSellTradeVC>(c.get()).size(), r.placed ? 1 : 0);
        EXPECT_EQ(QVAddTradeCardVC::hasTradingPower(2), r.placed);
    }
    // A security without a data type fills nothing.
    UserModel::currentUser().setStatus("6");
    UserModel::currentUser().setUsStockStatus("2");
    auto c = canvas(canvasDoc("[]"));
    c->mouseRightFillPlaceOrderInfo({{"kStockItemKey", QVariant::fromValue(QVStockItem::itemWithCode("AAPL", "", ""))},
                                     {"kStockTradeTypeKey", 2}});
    EXPECT_TRUE(c->frames().isEmpty());
}

// A US security filled into the Hong Kong trade template places a US ticket where it covers none
// of the page's modules (the card's centre lies on today's orders), also when the visible area
// has no room left (then right of them all, the page growing).
TEST_F(TradeCardCanvas, ATicketAFillPlacesCoversNoOtherModule)
{
    const QByteArray list = QJsonDocument(QVPanelPreConverter::marketTypeScureenSubModule(0)).toJson();
    const QVStockItem aapl = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("AAPL"));
    for (const QSize size : {QSize(1860, 960), QSize(1400, 760), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        auto c = canvas(canvasDoc(list), size);
        ASSERT_EQ(c->frames().size(), 7);
        c->mouseRightFillPlaceOrderInfo({{"kStockItemKey", QVariant::fromValue(aapl)},
                                         {"kStockDireKey", 1},
                                         {"kStockDealAllKey", false},
                                         {"kStockTradeTypeKey", 2}});
        ASSERT_EQ(c->frames().size(), 8);
        auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(c->moduleAt(7));
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->tradeType(), 2);
        const QRectF placed = c->frames().at(7)->frameF();
        for (int i = 0; i < 7; ++i)
            EXPECT_FALSE(placed.intersects(c->frames().at(i)->frameF()))
                << "covers " << c->moduleAt(i)->metaObject()->className();
        EXPECT_GE(c->documentView()->width(), placed.right());
        const QJsonObject stored = modules(0).at(7).toObject();
        EXPECT_EQ(QPointF(stored.value("x").toDouble(), stored.value("y").toDouble()), placed.topLeft())
            << "the record holds the frame's place, so the next start shows it there";
        // In view, scrolled to when it lies beyond the visible area.
        const QRect shown(c->documentView()->mapTo(c->scrollArea()->viewport(), placed.topLeft().toPoint()), placed.size().toSize());
        EXPECT_TRUE(c->scrollArea()->viewport()->rect().contains(shown))
            << "the new ticket is out of sight: " << shown.x() << "," << shown.y() << " in " << c->scrollArea()->viewport()->width() << "x" << c->scrollArea()->viewport()->height();
    }
}

// A US row clicked in the Hong Kong trade template's watchlist opens the US ticket in view and
// leaves as much of the watchlist in view as before (the page scrolled to a ticket placed at its
// far right and cut the card just clicked; kept whole, the ticket stood out of sight): clear of
// the other modules where the view has room or can follow it, else over the least of them, on
// top, never over the watchlist; a module added from the palette to the full page (smart
// tracking) covers none of them and is shown.
TEST_F(TradeCardCanvas, PlacedModulesCoverNothingAndTheClickedCardStaysInView)
{
    const QByteArray list = QJsonDocument(QVPanelPreConverter::marketTypeScureenSubModule(0)).toJson();
    const QVStockItem aapl = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("AAPL"));
    const auto inView = [](QVAddTradeCardVC& c, const QRectF& r) {
        const QRect shown(c.documentView()->mapTo(c.scrollArea()->viewport(), r.topLeft().toPoint()), r.size().toSize());
        return c.scrollArea()->viewport()->rect().contains(shown);
    };
    // The part of a frame on screen, in the canvas's coordinates.
    const auto shownPart = [](QVAddTradeCardVC& c, const QRectF& r) {
        const QRect view(c.documentView()->mapFrom(c.scrollArea()->viewport(), QPoint(0, 0)), c.scrollArea()->viewport()->size());
        return r.toRect() & view;
    };
    const auto coversNone = [](QVAddTradeCardVC& c, int index) {
        const QRectF placed = c.frames().at(index)->frameF();
        for (int i = 0; i < c.frames().size(); ++i)
            if (i != index && placed.intersects(c.frames().at(i)->frameF()))
                return false;
        return true;
    };
    for (const QSize size : {QSize(1848, 960), QSize(1294, 660)}) {
        SCOPED_TRACE(size.width());
        auto c = canvas(canvasDoc(list), size);
        ASSERT_EQ(c->frames().size(), 7);
        auto watchlists = modulesOf<QVFasterOptionalVC>(c.get());
        ASSERT_EQ(watchlists.size(), 1);
        int clicked = -1;
        for (int i = 0; i < 7; ++i)
            if (c->moduleAt(i) == watchlists.first())
                clicked = i;
        ASSERT_GE(clicked, 0);
        ASSERT_TRUE(watchlists.first()->fastHandleSelectRow);
        const QRect before = shownPart(*c, c->frames().at(clicked)->frameF());
        watchlists.first()->fastHandleSelectRow(watchlists.first(), aapl);
        ASSERT_EQ(c->frames().size(), 8);
        ASSERT_TRUE(qobject_cast<QVBuyAndSellTradeVC*>(c->moduleAt(7)));
        const QRectF ticket = c->frames().at(7)->frameF();
        EXPECT_TRUE(inView(*c, ticket)) << "the new ticket is out of sight: " << ticket.x() << "," << ticket.y();
        EXPECT_FALSE(ticket.intersects(c->frames().at(clicked)->frameF())) << "the ticket covers the clicked watchlist";
        if (!coversNone(*c, 7)) {
            const QList<QVDragView*> stack = c->documentView()->findChildren<QVDragView*>(Qt::FindDirectChildrenOnly);
            ASSERT_FALSE(stack.isEmpty());
            EXPECT_EQ(stack.last(), c->frames().at(7)) << "a ticket over other cards stands on top of them";
        }
        EXPECT_EQ(shownPart(*c, c->frames().at(clicked)->frameF()), before)
            << "the clicked watchlist is cut: " << c->frames().at(clicked)->frameF().x() << ","
            << c->frames().at(clicked)->frameF().y() << " " << c->frames().at(clicked)->frameF().width() << "x"
            << c->frames().at(clicked)->frameF().height() << " scrolled "
            << c->scrollArea()->horizontalScrollBar()->value() << "," << c->scrollArea()->verticalScrollBar()->value()
            << " in " << c->scrollArea()->viewport()->width() << "x" << c->scrollArea()->viewport()->height();

        c->createDesignationModuleView(103);
        ASSERT_EQ(c->frames().size(), 9);
        EXPECT_TRUE(coversNone(*c, 8)) << "the smart tracking card covers another";
        EXPECT_TRUE(inView(*c, c->frames().at(8)->frameF())) << "the smart tracking card is out of sight";
    }
    // An empty page: the palette's module stands at the centre, as the catalogue places it (its
    // frame a cascade step from the place its record keeps).
    auto empty = canvas(canvasDoc("[]"));
    empty->createDesignationModuleView(103);
    ASSERT_EQ(empty->frames().size(), 1);
    const QJsonObject wanted = *qv::PanelModuleCatalogue::newModuleEntry(103, empty->size());
    const QPointF centre(wanted.value("x").toDouble(), wanted.value("y").toDouble());
    EXPECT_EQ(QPointF(modules(0).at(0).toObject().value("x").toDouble(), modules(0).at(0).toObject().value("y").toDouble()),
              centre);
    EXPECT_EQ(empty->frames().at(0)->frameF().topLeft(), centre + QPointF(20, 20));
}

TEST_F(TradeCardCanvas, AShareModulesLeaveWithoutTheRightAndComeBackAtTheEnd)
{
    UserModel::currentUser().marketPermission().ASharePermission = false;
    const QByteArray list = "[" + canvasRecord(35, 0, 0, 180, 310) + "," + canvasRecord(102, 200, 0, 240, 120) + "," +
                            canvasRecord(38, 0, 320, 480, 300) + "]";
    auto c = canvas(canvasDoc(list));
    EXPECT_EQ(c->frames().size(), 1);
    ASSERT_EQ(modules(0).size(), 1);
    EXPECT_EQ(modules(0).at(0).toObject().value("moduleId").toInt(), 102);
    EXPECT_EQ(c->notSupportShowData().size(), 2);
    // The notification without the right changes nothing.
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification, nullptr);
    EXPECT_EQ(modules(0).size(), 1);
    // With it, both come back at the end of the page, frames and records.
    UserModel::currentUser().marketPermission().ASharePermission = true;
    QVNotificationCenter::defaultCenter().postNotification(QVWhiteList::kInnerTestNotification, nullptr);
    ASSERT_EQ(modules(0).size(), 3);
    EXPECT_EQ(modules(0).at(1).toObject().value("moduleId").toInt(), 35);
    EXPECT_EQ(modules(0).at(2).toObject().value("moduleId").toInt(), 38);
    EXPECT_EQ(c->frames().size(), 3);
    EXPECT_TRUE(c->notSupportShowData().isEmpty());
    EXPECT_EQ(c->frames().at(1)->frameF().topLeft(), QPointF(0, 0)) << "re-added modules do not cascade";
}

TEST_F(TradeCardCanvas, CopyRecordIsCentredInWholePointsAndTheBackgroundMenuPastes)
{
    const QByteArray list = "[" + canvasRecord(5, 10, 10, 480, 300) + "," +
                            canvasRecord(1, 500, 10, 361, 301, R"(,"code":"00005.HK","selectStyle":1)") + "]";
    auto c = canvas(canvasDoc(list), QSize(1000, 700));
    QList<QVariantMap> posted;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVAddTradeCardVC::kDealClipboardName,
                                                      [&](const QVNotification& n) { posted << n.userInfo; });
    c->selectDragView(c->frames().at(0));
    c->copySelectControl(0);
    ASSERT_EQ(posted.size(), 1);
    QVariantList control = posted.last().value("control").toList();
    ASSERT_EQ(control.size(), 7);
    EXPECT_EQ(control.at(0).toString(), QStringLiteral("QVAccountsListView"));
    EXPECT_EQ(control.at(1).toList(), QVariantList({260, 200, 480, 300}));
    EXPECT_FALSE(control.at(6).toMap().isEmpty()) << "the positions' columns";
    // An odd size: whole points.
    c->selectDragView(c->frames().at(1));
    c->copySelectControl(0);
    control = posted.last().value("control").toList();
    EXPECT_EQ(control.at(1).toList(), QVariantList({320, 200, 361, 301}));
    EXPECT_EQ(control.at(4).toInt(), 1);
    EXPECT_EQ(control.at(2).toMap().value("code").toString(), QStringLiteral("00005.HK"));
    EXPECT_EQ(control.at(6).toMap().value("moduleId").toInt(), 1);
    // Nothing selected: nothing posted.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(900, 650), QPointF(900, 650), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(c->documentView(), &press);
    EXPECT_EQ(c->selectedModule(), -1);
    EXPECT_EQ(card(0).value("selectIndex").toInt(), -1);
    c->copySelectControl(0);
    EXPECT_EQ(posted.size(), 2);

    // The background menu: copy never, paste once something was copied; paste posts tag 1.
    QMenu* menu = c->backgroundMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions().at(0)->isEnabled());
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    qv::DealClipboard::setString("QVTradeChartsVC");
    menu = c->backgroundMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions().at(1)->isEnabled());
    menu->actions().at(1)->trigger();
    ASSERT_EQ(posted.size(), 3);
    EXPECT_EQ(posted.last().value("tag").toInt(), 1);
    EXPECT_TRUE(posted.last().value("control").toList().isEmpty());
    QVNotificationCenter::defaultCenter().removeObserver(&watcher);
}

TEST_F(TradeCardCanvas, PicturesOfACanvasInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QString tag = skin == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
        const QByteArray list = "[" + canvasRecord(1, 10, 10, 360, 300, R"(,"code":"00005.HK")") + "," +
                                canvasRecord(3, 390, 10, 180, 310, R"(,"code":"00005.HK")") + "," +
                                canvasRecord(102, 590, 10, 240, 120) + "]";
        auto c = canvas(canvasDoc(list, R"(,"selectIndex":1)"));
        const QImage shot = qvtest::saveShot(*c, QStringLiteral("trade-card-canvas-%1.png").arg(tag));
        // The canvas background; the selected frame's border differs from the others'.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(900, 600, 20, 20), qv::skinColor(QStringLiteral("kTheme_kmain_bg"))));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(10, 150, 2, 20), qv::skinColor(QStringLiteral("kTheme_f_main")), 24));
        EXPECT_NE(shot.pixel(390, 160), shot.pixel(10, 160));
        // Every module inside its frame: the ticket's last row is not cut.
        auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(c->moduleAt(1));
        ASSERT_TRUE(ticket);
        int bottom = 0;
        for (QWidget* w : ticket->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                bottom = std::max(bottom, w->geometry().bottom() + 1);
        EXPECT_LE(bottom, ticket->height());
        // The chart card's title row.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(200, 14, 40, 20), qv::skinColor(QStringLiteral("kTheme_kmain_bg2"))));
    }
}

namespace {

struct RecordingWorkspace : PanelDelegate {
    QList<QPair<QString, bool>> changes;
    void marketStockItemChangeBlock(const QVStockItem& stock, bool refresh) override
    {
        changes << qMakePair(stock.securityCode(), refresh);
    }
};

} // namespace

TEST_F(TradeCardCanvas, ABoardRowHandsItsSecurityToTheWorkspaceWithoutADetailRefresh)
{
    auto c = canvas(canvasDoc("[" + canvasRecord(102, 700, 400, 240, 120) + "," + canvasRecord(52, 0, 0, 590, 320) + "]"));
    RecordingWorkspace workspace;
    c->setPanelDelegate(&workspace);
    auto* board = qobject_cast<QVIndustryConceptPanelVc*>(c->moduleAt(1));
    ASSERT_TRUE(board);
    board->industryConceptPanelListVcClickEventWithItem(
        QVMarketListBlinkModel::modelWithStockModel(QVDataCenter::shareInstance().getStockWithStockCode("00388.HK")),
        false);
    ASSERT_EQ(workspace.changes.size(), 1);
    EXPECT_EQ(workspace.changes.first(), qMakePair(QStringLiteral("00388.HK"), false));
    EXPECT_EQ(c->selectedModule(), 1) << "the board's frame is the selected one";
    // A click that selects no row hands nothing over.
    board->industryConceptPanelListVcClickEventWithItem(nullptr, false);
    EXPECT_EQ(workspace.changes.size(), 1);
    c->setPanelDelegate(nullptr);
}

TEST_F(TradeCardCanvas, AFuturesTicketsLayoutKeepsItsRightEdge)
{
    UserModel::currentUser().whiteList().supportSpTrade = true;
    auto c = canvas(canvasDoc("[" + canvasRecord(31, 500, 40, 180, 310) + "]"));
    auto* ticket = qobject_cast<QVSpTradeVC*>(c->moduleAt(0));
    ASSERT_TRUE(ticket);
    ASSERT_TRUE(ticket->onDealPanelStyle);
    struct Case { int layout; QRectF frame; };
    for (const Case& k : {Case{1, QRectF(260, 40, 420, 310)}, Case{2, QRectF(500, 40, 180, 330)},
                          Case{3, QRectF(318, 40, 362, 358)}}) {
        ticket->onDealPanelStyle(ticket, k.layout);
        EXPECT_EQ(c->frames().at(0)->frameF(), k.frame) << "layout " << k.layout;
        EXPECT_EQ(c->frames().at(0)->minSize(), k.frame.size());
    }
    EXPECT_EQ(modules(0).at(0).toObject().value("x").toDouble(), 318);
}

TEST_F(TradeCardCanvas, ASmartTrackingCardIsRenumberedAfterARemoval)
{
    auto c = canvas(canvasDoc("[" + canvasRecord(102, 400, 0, 240, 120) + "," + canvasRecord(103, 0, 0, 370, 440) + "]"));
    auto* tracking = qobject_cast<QVSmarMaketTrackingVc*>(c->moduleAt(1));
    ASSERT_TRUE(tracking);
    EXPECT_EQ(tracking->identifier(), QStringLiteral("1"));
    QVNotificationCenter::defaultCenter().postNotification(QVAddTradeCardVC::kRemoveSubViewNotification, c->moduleAt(0));
    QTRY_COMPARE(modules(0).size(), 1);
    ASSERT_EQ(c->moduleAt(0), tracking);
    EXPECT_EQ(tracking->identifier(), QStringLiteral("0")) << "its removal names its new place";
}

TEST_F(TradeCardCanvas, AQuotesStyleSizesItsFrameFromItsRightEdge)
{
    auto c = canvas(canvasDoc("[" + canvasRecord(2, 600, 20, 540, 395, R"(,"code":"00005.HK")") + "," +
                              canvasRecord(2, 20, 440, 360, 400, R"(,"code":"00005.HK","selectStyle":3)") + "]"));
    auto quotes = modulesOf<QVQuoteVC>(c.get());
    ASSERT_EQ(quotes.size(), 2);
    ASSERT_TRUE(quotes.first()->panelModuleChanged);
    QVDragView* first = c->frames().at(0);
    QVDragView* second = c->frames().at(1);
    struct Case { QVQuoteVC* quote; QVDragView* frame; int style; QSizeF size; QRectF expected; bool zoom; };
    const Case cases[] = {
        {quotes.first(), first, 2, QSizeF(360, 395), QRectF(780, 20, 360, 395), false},
        {quotes.first(), first, 0, QSizeF(540, 500), QRectF(600, 20, 540, 500), true},
        {quotes.first(), first, 3, QSizeF(360, 420), QRectF(780, 20, 360, 420), false},
        // Past the left side: 5 points from it; styles 0 and 4 keep the frame's height.
        {quotes.last(), second, 4, QSizeF(540, 600), QRectF(5, 440, 540, 400), true},
        {quotes.last(), second, 1, QSizeF(600, 450), QRectF(5, 440, 600, 450), true},
    };
    for (const Case& k : cases) {
        k.quote->panelModuleChanged(k.quote, std::nullopt, k.style, k.size);
        EXPECT_EQ(k.frame->frameF(), k.expected) << "style " << k.style;
        EXPECT_EQ(k.frame->allowZoom(), k.zoom) << "style " << k.style;
        EXPECT_EQ(k.frame->minSize(), QSizeF(k.expected.width(), 348)) << "style " << k.style;
    }
    EXPECT_EQ(modules(0).at(0).toObject().value("x").toDouble(), 780);
}

TEST_F(TradeCardCanvas, CopiesOfBoardsRankingsAndTrackingCarryTheirOwnSettingsNotTheirFrame)
{
    auto c = canvas(canvasDoc("[" + canvasRecord(58, 10, 10, 590, 320, R"(,"tabIndex":"1")") + "," +
                              canvasRecord(57, 10, 340, 590, 320, R"(,"tabIndex":"2")") + "," +
                              canvasRecord(103, 610, 10, 370, 440) + "]"),
                    QSize(1400, 900));
    QList<QVariantMap> posted;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVAddTradeCardVC::kDealClipboardName,
                                                      [&](const QVNotification& n) { posted << n.userInfo; });
    struct Case { int index; const char* className; int market; int tradeType; };
    const Case cases[] = {{0, "QVIndustryConceptPanelVc", 1, 1}, {1, "QVComplexPanelVC", 1, 1},
                          {2, "QVSmarMaketTrackingVc", 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.className);
        c->selectDragView(c->frames().at(k.index));
        c->copySelectControl(0);
        ASSERT_FALSE(posted.isEmpty());
        const QVariantList control = posted.last().value("control").toList();
        ASSERT_EQ(control.size(), 7);
        EXPECT_EQ(control.at(0).toString(), QString::fromLatin1(k.className));
        EXPECT_EQ(control.at(3).toInt(), k.market);
        EXPECT_EQ(control.at(5).toInt(), k.tradeType);
        const QVariantMap behaviour = control.at(6).toMap();
        EXPECT_FALSE(behaviour.isEmpty());
        for (const char* key : {"x", "y", "width", "height"})
            EXPECT_FALSE(behaviour.contains(QLatin1String(key))) << key << " would place the copy over the original";
    }
    EXPECT_TRUE(posted.at(0).value("control").toList().at(6).toMap().value("isIndustry").toBool()) << "58 is the A-share industry board";
    QVNotificationCenter::defaultCenter().removeObserver(&watcher);
}

TEST_F(TradeCardCanvas, AnOrderBookClickFillsATicketOnlyForASecurityWithADataType)
{
    auto c = canvas(canvasDoc("[" + canvasRecord(2, 300, 20, 540, 395, R"(,"code":"00005.HK")") + "]"));
    auto* quote = modulesOf<QVQuoteVC>(c.get()).value(0);
    ASSERT_TRUE(quote);
    ASSERT_TRUE(quote->fiveLevDidClickTradeInfo);
    quote->fiveLevDidClickTradeInfo(
        quote, qv::FiveLevFillData::make(QVStockItem::itemWithCode("00005.HK", "", ""), "50.00", "400", true, false));
    EXPECT_EQ(c->frames().size(), 1) << "no ticket placed for a security without a data type";
    const QVStockItem hk5 = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("00005.HK"));
    quote->fiveLevDidClickTradeInfo(quote, qv::FiveLevFillData::make(hk5, "50.00", "400", true, false));
    ASSERT_EQ(modulesOf<QVBuyAndSellTradeVC>(c.get()).size(), 1);
    EXPECT_EQ(modulesOf<QVBuyAndSellTradeVC>(c.get()).first()->stockItem()->securityCode(), QStringLiteral("00005.HK"));
}

TEST_F(TradeCardCanvas, APaletteModuleTakesThePageSecurityUnlessItsOwnKeysSayOtherwise)
{
    // A new page shows 00700.HK. A chart or a ticket opens on it; the smart tracking card and the
    // board cards open with their own empty "code" (no custom security, no board).
    auto c = canvas(canvasDoc("[]"));
    ASSERT_EQ(c->stockItem().securityCode(), QStringLiteral("00700.HK"));
    struct Case {
        int paletteType;
        const char* code;
    };
    const Case cases[] = {{1, "00700.HK"}, {103, ""}, {52, ""}, {3, "00700.HK"}};
    for (int i = 0; i < int(std::size(cases)); ++i) {
        c->createDesignationModuleView(cases[i].paletteType);
        ASSERT_EQ(modules(0).size(), i + 1) << cases[i].paletteType;
        EXPECT_EQ(modules(0).at(i).toObject().value("code").toString(), QString::fromUtf8(cases[i].code))
            << cases[i].paletteType;
    }
    auto* tracking = qobject_cast<QVSmarMaketTrackingVc*>(c->moduleAt(1));
    ASSERT_TRUE(tracking);
    tracking->tabViewDidSelectIndex(nullptr, 2);
    EXPECT_FALSE(tracking->customVc()->searchSelectItem()) << "the custom tab opens on its placeholder";
    EXPECT_EQ(tracking->getSaveInfo().value("code").toString(), QString());
}

// A skin switch rebuilds the main window with the panel workspace: each card built in the place
// of one that went takes back what its tickets held (a stock ticket's security and side, a
// futures ticket's contract), once, for the same member; the page record keeps its own codes.
TEST_F(TradeCardCanvas, ASkinRebuildGivesTheNewCardsTicketsWhatTheOldOnesHeld)
{
    UserModel::currentUser().whiteList().supportSpTrade = true;
    UserModel::currentUser().setQvNo("60000137");
    const QByteArray doc = canvasDoc("[" + canvasRecord(3, 0, 0, 180, 310, R"(,"code":"00005.HK")") + "," +
                                     canvasRecord(31, 200, 0, 180, 310) + "," +
                                     canvasRecord(1, 400, 0, 360, 300, R"(,"code":"00005.HK")") + "]");
    const QVStockItem hk388 = QVStockItem::itemWithItem(*QVDataCenter::shareInstance().getStockWithStockCode("00388.HK"));
    const QVStockItem hsi = QVStockItem::itemWithCode("HSI2601", "x", "10011");
    auto ticketOf = [](QVAddTradeCardVC& c) { return qobject_cast<QVBuyAndSellTradeVC*>(c.moduleAt(0)); };
    auto contractOf = [](QVAddTradeCardVC& c) {
        auto* sp = qobject_cast<QVSpTradeVC*>(c.moduleAt(1));
        return sp && sp->requests().contract() ? sp->requests().contract()->securityCode() : QString();
    };
    auto stockOf = [&](QVAddTradeCardVC& c) {
        QVBuyAndSellTradeVC* t = ticketOf(c);
        return t && t->stockItem() ? t->stockItem()->securityCode() : QString();
    };
    auto rebuild = [](std::unique_ptr<QVAddTradeCardVC>& card) {
        QVAddTradeCardVC::keepTicketsAcrossRebuild(true);
        card.reset();
        QVAddTradeCardVC::keepTicketsAcrossRebuild(false);
    };
    auto holdBoth = [&](QVAddTradeCardVC& c) {
        // A position's sell fill into the Hong Kong ticket, a contract into the futures ticket.
        c.mouseRightFillPlaceOrderInfo({{"kStockItemKey", QVariant::fromValue(hk388)},
                                        {"kStockDireKey", 2},
                                        {"kStockDealAllKey", false},
                                        {"kStockTradeTypeKey", 0}});
        qobject_cast<QVSpTradeVC*>(c.moduleAt(1))->refreshSpStockItem(hsi);
        ASSERT_EQ(stockOf(c), QStringLiteral("00388.HK"));
        ASSERT_FALSE(ticketOf(c)->isBuy());
        ticketOf(c)->selectRowChangeType(1);
        ASSERT_EQ(ticketOf(c)->entrustType(), qv::TicketRules::kMarket);
        ASSERT_EQ(contractOf(c), QStringLiteral("HSI2601"));
    };

    auto c = canvas(doc);
    ASSERT_TRUE(ticketOf(*c));
    ASSERT_EQ(stockOf(*c), QStringLiteral("00005.HK"));
    ASSERT_TRUE(contractOf(*c).isEmpty());
    ASSERT_NO_FATAL_FAILURE(holdBoth(*c));
    const QJsonValue storedCode = modules(0).at(0).toObject().value("code");
    rebuild(c);

    // A card made again but not shown before the next switch passes on what it was given.
    {
        auto pending = std::make_unique<QVAddTradeCardVC>(0);
        rebuild(pending);
    }
    c = std::make_unique<QVAddTradeCardVC>(0);
    c->resize(1000, 700);
    c->show();
    EXPECT_EQ(stockOf(*c), QStringLiteral("00388.HK"));
    EXPECT_FALSE(ticketOf(*c)->isBuy()) << "the side comes back too";
    EXPECT_EQ(ticketOf(*c)->entrustType(), qv::TicketRules::kMarket) << "and the order type in force";
    EXPECT_EQ(ticketOf(*c)->typeTextBox()->stringValue(), QVLocalizedString("市价单"));
    EXPECT_EQ(contractOf(*c), QStringLiteral("HSI2601"));
    EXPECT_EQ(modules(0).at(0).toObject().value("code"), storedCode) << "the rebuild does not rewrite the page record";

    // Taken once: a card that goes outside a rebuild leaves nothing behind.
    c.reset();
    c = canvas(doc);
    EXPECT_EQ(stockOf(*c), QStringLiteral("00005.HK"));
    EXPECT_TRUE(ticketOf(*c)->isBuy());
    EXPECT_TRUE(contractOf(*c).isEmpty());

    // Another member's card never takes what this one's held.
    ASSERT_NO_FATAL_FAILURE(holdBoth(*c));
    rebuild(c);
    UserModel::currentUser().setQvNo("60000138");
    c = canvas(doc);
    EXPECT_EQ(stockOf(*c), QStringLiteral("00005.HK"));
    EXPECT_TRUE(contractOf(*c).isEmpty());
    c.reset();
    UserModel::currentUser().setQvNo(QString());
}

TEST_F(TradeCardCanvas, ATicketsRecordFollowsItsFillsAndTypedCodesIntoTheNextStart)
{
    // A template's US ticket starts without a security; a watchlist row and a typed code change
    // what it holds without changing its size.
    const QByteArray list = "[" + canvasRecord(7, 400, 0, 180, 310, R"(,"code":"")") + "," +
                            canvasRecord(0, 600, 0, 314, 390, R"(,"vGroupId":"0")") + "]";
    auto c = canvas(canvasDoc(list));
    auto* ticket = modulesOf<QVBuyAndSellTradeVC>(c.get()).value(0);
    auto* watchlist = modulesOf<QVFasterOptionalVC>(c.get()).value(0);
    ASSERT_TRUE(ticket && watchlist && watchlist->fastHandleSelectRow);
    QVDataCenter& centre = QVDataCenter::shareInstance();
    watchlist->fastHandleSelectRow(watchlist, QVStockItem::itemWithItem(*centre.getStockWithStockCode("AAPL")));
    EXPECT_EQ(modules(0).at(0).toObject().value("code").toString(), QStringLiteral("AAPL")) << "a fill";
    const QVStockItem msft = QVStockItem::itemWithItem(*centre.getStockWithStockCode("MSFT", "20000"));
    ticket->requestStockPrice(msft);
    c->comboBoxEditVC(ticket, msft);
    EXPECT_EQ(modules(0).at(0).toObject().value("code").toString(), QStringLiteral("MSFT")) << "a typed code";
    EXPECT_EQ(modules(0).at(0).toObject().value("x").toDouble(), 400);
    c.reset();
    auto again = std::make_unique<QVAddTradeCardVC>(0);
    again->resize(1000, 700);
    again->show();
    auto* restored = modulesOf<QVBuyAndSellTradeVC>(again.get()).value(0);
    ASSERT_TRUE(restored && restored->stockItem());
    EXPECT_EQ(restored->stockItem()->securityCode(), QStringLiteral("MSFT"));
}
