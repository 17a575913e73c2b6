// The short-selling query page and its two panes with fake senders: the page opened before the
// hub has its dates, the 30 trading days bringing both panes back to the default security, a jump
// from the hub, the reload tick on even counts, the daily pane's calendar, sorting and header tip,
// the weekly pane's report-date menu and tints, the shared chart panel on the right, and the page
// drawn in both skins.
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "analysis/shortsell/QVDayHollowDetailChartView.h"
#include "analysis/shortsell/QVDayHollowDetailViewController.h"
#include "analysis/shortsell/QVHollowQueryViewController.h"
#include "analysis/shortsell/QVOpenShortViewController.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "market/sectors/IndexStockList.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVRepoEmptyView.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Packs an answer for either pane's callback. Callers pass the id of the latest captured request,
// so that the answer matches the question the pane is waiting for.
QVNotification pageWrap(const google::protobuf::Message& answer, const QString& id)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    qv::QVAnyPacking::pack(answer, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// What a test needs from a sent message, copied out because the message itself is only lent to the
// sender for the call. Messages other than the two list requests keep empty strings.
struct Request {
    quint32 type;
    std::string shareCode, startDate, endDate;
    QString id;
};

// The 30 trading days before 2024-05-17, newest first (weekdays only).
QStringList thirtyDays()
{
    QStringList out;
    QDate d(2024, 5, 17);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so 5 keeps weekdays. 2024-05-17 is a
    // Friday and is itself the first entry; thirty weekdays make six full weeks, so the last entry
    // is Monday 2024-04-08. Public holidays are not taken out.
    while (out.size() < 30) {
        if (d.dayOfWeek() <= 5)
            out.append(d.toString(QStringLiteral("yyyy/MM/dd")));
        d = d.addDays(-1);
    }
    return out;
}

// Each test gets its own page, not yet built, with both panes already sending into one list. Tests
// feed dates and stocks in different orders, build the page with loadViewIfNeeded() or show(), and
// then read the list to see what was asked and in which order.
class ShortSellQueryPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        // The page is made after language and skin are set, since the panes take their titles as
        // they are made.
        page = std::make_unique<QVHollowQueryViewController>();
        // The panes are made on first use: give them the fake sender before the page builds.
        auto capture = [this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                              const QString& id) {
            Request r{type, {}, {}, {}, id};
            // The type number decides which class the message is cast to. The cast itself checks
            // nothing, so it may only follow a matching type.
            if (type == ShortSellListRequestMsgType) {
                const auto& q = static_cast<const ShortSellListRequest&>(m);
                r = {type, q.sharecode(), q.startdate(), q.enddate(), id};
            } else if (type == NotClosePositionShortSellListRequestMsgType) {
                const auto& q = static_cast<const NotClosePositionShortSellListRequest&>(m);
                r = {type, q.sharecode(), q.startdate(), q.enddate(), id};
            }
            sent.append(r);
        };
        page->dayHollowVc()->query().setSender(capture);
        page->openShortVc()->query().setSender(capture);
        // Today is fixed to the newest of the thirty days, so the range, the calendar's opening
        // day and the check for future days do not depend on the real date.
        page->dayHollowVc()->setTodayProvider([] { return QDate(2024, 5, 17); });
    }
    void TearDown() override
    {
        // The page has to go before the list its senders write to. Members are destroyed in
        // reverse order of declaration, so without this reset the list would go first.
        page.reset();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    // Keeps the order of sending, so last() is the latest request of that type. The result is a
    // copy, and last() must not be called on an empty one; a test has to know that a request went
    // out.
    QList<Request> of(quint32 type) const
    {
        QList<Request> out;
        for (const Request& r : sent)
            if (r.type == type)
                out.append(r);
        return out;
    }
    std::unique_ptr<QVHollowQueryViewController> page;
    QList<Request> sent;
};

// Takes the days oldest first and writes them newest first, with values that depend on the index
// in the input. The quantity is 1,000,000 + 50,000 × index, and indexes 0, 3 and so on get a ratio
// of 0. Of five days, the table therefore lists indexes 1, 2 and 4, with 1,050,000, 1,100,000 and
// 1,200,000.
ShortSellListResponse dailyDays(const QStringList& isoDays)
{
    ShortSellListResponse a;
    // The index is signed, so counting down ends at -1, and an empty list runs no step at all.
    for (qsizetype i = isoDays.size() - 1; i >= 0; --i) {
        ShortSell* s = a.add_shortsell();
        s->set_shortselldate(isoDays.at(i).toStdString());
        s->set_shortsellnum(QString::number(1000000 + 50000 * i).toStdString());
        s->set_shortsellpercent(i % 3 == 0 ? "0" : "14.2");
        s->set_closeprice(i % 2 ? "301.2" : "296.4");
        s->set_shortsellamount("300000000");
    }
    return a;
}

// The three reports differ only in their date, so a test can expect the same quantity and ratio
// whichever row it reads.
NotClosePositionShortSellListResponse weeklyReports()
{
    NotClosePositionShortSellListResponse a;
    for (const char* d : {"2024-05-10", "2024-05-03", "2024-04-26"}) {
        NotClosePositionShortSell* w = a.add_shortsell();
        w->set_shortselldate(d);
        w->set_shortsellshares("25000000");
        w->set_issuedsecuritiespercent("0.26");
        w->set_close("301.2");
    }
    return a;
}

} // namespace

TEST_F(ShortSellQueryPage, OpenedBeforeTheHubHasItsDatesThenTheDaysArrive)
{
    // The state when the page opens before the hub has loaded anything: the securities are set
    // throughout the page, but without dates neither pane can form a request.
    page->setNearly30DatesArray({});
    page->loadViewIfNeeded();
    ASSERT_TRUE(page->defaultStock());
    EXPECT_EQ(page->defaultStock()->securityCode(), u"00700.HK");
    EXPECT_EQ(page->dayHollowVc()->stockItem()->securityCode(), u"00700.HK");
    ASSERT_TRUE(page->rightVc()->stockItem());
    EXPECT_EQ(page->rightVc()->stockItem()->securityCode(), u"00700.HK");
    EXPECT_EQ(page->rightVc()->fsChartVc()->stockItem()->securityCode(), u"00700.HK");
    EXPECT_EQ(page->rightVc()->dayChartVc()->stockItem()->securityCode(), u"00700.HK");
    EXPECT_TRUE(page->dayHollowVc()->startDateBtn()->text().isEmpty());
    EXPECT_TRUE(sent.isEmpty()) << "no dates: nothing is asked";

    // The report dates: the weekly pane asks at once for the default security.
    page->setHollowDateArray({QStringLiteral("2024/05/10"), QStringLiteral("2024/05/03")});
    ASSERT_EQ(of(NotClosePositionShortSellListRequestMsgType).size(), 1);
    // The newest report date is the first in the list. It is shown with slashes but sent in ISO
    // form.
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).last().endDate, "2024-05-10");
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).last().shareCode, "00700.HK");

    // The user picks another security; then the 30 days bring both panes back to the default.
    auto hsbc = std::make_shared<QVStockModel>(
        QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000")));
    // Stands for a pick in the search box. The weekly pane already has a report date and asks at
    // once; the daily pane takes the security but has no range to ask for.
    page->dayHollowVc()->stockItemChangedWithSearchItem(hsbc);
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).last().shareCode, "00005.HK");
    EXPECT_TRUE(of(ShortSellListRequestMsgType).isEmpty()) << "still no range";
    EXPECT_EQ(page->defaultStock()->securityCode(), u"00700.HK") << "the search box does not change it";
    EXPECT_EQ(page->rightVc()->stockItem()->securityCode(), u"00005.HK") << "the chart panel follows the search box";

    const QStringList days = thirtyDays();
    // The arrival of the thirty days gives the daily pane its first range and also undoes the pick
    // above: both panes ask again for the default security.
    page->setNearly30DatesArray(days);
    ASSERT_EQ(of(ShortSellListRequestMsgType).size(), 1);
    const Request daily = of(ShortSellListRequestMsgType).last();
    EXPECT_EQ(daily.shareCode, "00700.HK");
    // The range starts at the oldest of the thirty days, here 2024/04/08, which has to go out as
    // 2024-04-08.
    EXPECT_EQ(daily.startDate, QDate::fromString(days.last(), QStringLiteral("yyyy/MM/dd")).toString(Qt::ISODate).toStdString());
    EXPECT_EQ(daily.endDate, "2024-05-17");
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).last().shareCode, "00700.HK");
    EXPECT_EQ(page->openShortVc()->datePickerBtn()->text(), u"2024/05/10") << "05/17 is not a report date";

    // A later empty list must be ignored: the known days stay and no request is sent.
    const qsizetype before = sent.size();
    page->setNearly30DatesArray({});
    EXPECT_EQ(page->nearly30DatesArray(), days);
    EXPECT_EQ(sent.size(), before);
}

TEST_F(ShortSellQueryPage, AJumpReplacesTheDefaultAndTheTickAsksWhileEmpty)
{
    page->setHollowDateArray({QStringLiteral("2024/05/10"), QStringLiteral("2024/05/03")});
    // The older report date is chosen before the page is built and before the jump, so the check
    // below shows that neither of them resets it.
    page->openShortVc()->datePickMenuItemClick(1);
    page->setNearly30DatesArray(thirtyDays());
    page->loadViewIfNeeded();
    const QVStockItem hsbc(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    // The jump carries its own range, and 17 April is not the oldest of the thirty days (8 April).
    // A start of 2024-04-17 in the request can therefore only come from the jump.
    page->selectStockItem(hsbc, QDate(2024, 4, 17), QDate(2024, 5, 17));
    EXPECT_EQ(page->defaultStock()->securityCode(), u"00005.HK");
    const Request daily = of(ShortSellListRequestMsgType).last();
    EXPECT_EQ(daily.shareCode, "00005.HK");
    EXPECT_EQ(daily.startDate, "2024-04-17");
    const Request weekly = of(NotClosePositionShortSellListRequestMsgType).last();
    EXPECT_EQ(weekly.shareCode, "00005.HK");
    EXPECT_EQ(weekly.endDate, "2024-05-03") << "the weekly pane keeps its report date";
    EXPECT_EQ(page->rightVc()->stockItem()->securityCode(), u"00005.HK");

    // Empty table: every even tick asks again, odd ticks never.
    const qsizetype asked = of(ShortSellListRequestMsgType).size();
    page->timerEventWithReloadCount(3);
    EXPECT_EQ(of(ShortSellListRequestMsgType).size(), asked);
    page->timerEventWithReloadCount(4);
    EXPECT_EQ(of(ShortSellListRequestMsgType).size(), asked + 1);
    QVDayHollowDetailViewController* pane = page->dayHollowVc();
    // The answer uses the id of the request the even tick has just sent, the latest one for the
    // daily list.
    pane->query().pbrHollowDetailDataCallback(
        pageWrap(dailyDays({"2024-05-15", "2024-05-16", "2024-05-17"}), of(ShortSellListRequestMsgType).last().id));
    // Of the three days, the first has a ratio of 0. The chart keeps all three while the table
    // lists two.
    EXPECT_EQ(pane->chartView()->dataSourceArray().size(), 3);
    EXPECT_EQ(pane->tableView()->numberOfRows(), 2) << "the day without a ratio is drawn, not listed";
    EXPECT_TRUE(pane->emptyView()->isHidden());
    // Six is even as well, but the table now has rows, so the tick has nothing to ask for.
    page->timerEventWithReloadCount(6);
    EXPECT_EQ(of(ShortSellListRequestMsgType).size(), asked + 1);

    // The column on the right takes 308 and the two panes share the rest equally: for 800 that is
    // 492 / 2 = 246 each.
    EXPECT_DOUBLE_EQ(QVHollowQueryViewController::dayHollowViewHConstraint(800), (800 - 308) / 2.0);
}

TEST_F(ShortSellQueryPage, BuildingThePageAsksForTheWeeklyReportsOnce)
{
    page->setHollowDateArray({QStringLiteral("2024/05/10"), QStringLiteral("2024/05/03")});
    page->setNearly30DatesArray(thirtyDays());
    page->loadViewIfNeeded();
    // The security, the relay from the daily pane and the newest day all reach the weekly pane
    // while the page builds: one query.
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).size(), 1);
    EXPECT_EQ(of(ShortSellListRequestMsgType).size(), 1);
    // Repeats of a weekly query are dropped only within one pass of the event loop. Letting the
    // loop run ends that pass, so the same report date chosen below counts as a new request.
    QCoreApplication::processEvents();
    // Chosen again later, the same report date is asked again.
    page->openShortVc()->datePickMenuItemClick(0);
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).size(), 2);
    // Another security in the same pass still goes out.
    const QVStockItem hsbc(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    // The event loop has not run since the click above, so this is still the same pass. The
    // request goes out because the security differs; a check on the date alone would swallow it.
    page->sendStockItemToOpenShortVcWithStock(hsbc);
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).size(), 3);
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).last().shareCode, "00005.HK");
}

TEST_F(ShortSellQueryPage, AJumpBeforeTheFirstShowingKeepsItsRange)
{
    // The stock page's detail reaches the hub while the analysis module is not on screen.
    page->setNearly30DatesArray(thirtyDays());
    const QVStockItem hsbc(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    // The start of 2 April lies before the oldest of the thirty days, 8 April. If building the
    // page put the default range or the default security back, the checks below would see it.
    page->selectStockItem(hsbc, QDate(2024, 4, 2), QDate(2024, 5, 17));
    page->resize(1200, 800);
    // Showing is what builds the page here, after the jump has already been stored.
    page->show();
    EXPECT_EQ(of(ShortSellListRequestMsgType).last().shareCode, "00005.HK");
    EXPECT_EQ(of(ShortSellListRequestMsgType).last().startDate, "2024-04-02");
    EXPECT_EQ(page->dayHollowVc()->startDateBtn()->text(), u"2024/04/02");
}

TEST_F(ShortSellQueryPage, DailyPaneCalendarSortingAndHeaderTip)
{
    page->loadViewIfNeeded();
    page->resize(1200, 800);
    page->show();
    QVDayHollowDetailViewController* pane = page->dayHollowVc();
    // An empty button opens the calendar on today.
    pane->datePickerBtnClickEvent(pane->startDateBtn());
    ASSERT_TRUE(pane->calenderView());
    // Today comes from the provider set in the fixture.
    EXPECT_EQ(pane->calenderView()->selectedDate(), QDate(2024, 5, 17));
    // The end button sits at the header's right end: the calendar ends at its right edge.
    const QPoint offset = pane->calendarOffsetForButton(pane->endDateBtn());
    // The calendar is 250 wide and is placed relative to the button's left edge. A button 100 wide
    // gives -150, so the right edges of both meet.
    EXPECT_EQ(offset.x(), -(250 - pane->endDateBtn()->width()));
    EXPECT_EQ(offset.y(), pane->endDateBtn()->height());

    // A chosen day goes to the button whose calendar was opened last, which is the start button
    // here. 20 May is after the fixed today of 17 May.
    pane->didSelectDate(QDate(2024, 5, 20), QString());
    EXPECT_TRUE(pane->startDateBtn()->text().isEmpty()) << "a future day is ignored";
    pane->didSelectDate(QDate(2024, 4, 2), QString());
    EXPECT_EQ(pane->startDateBtn()->text(), u"2024/04/02");
    pane->datePickerBtnClickEvent(pane->endDateBtn());
    EXPECT_EQ(pane->calenderView()->selectedDate(), QDate(2024, 5, 17)) << "empty end: today";
    // The end is set to 1 March while the start is 2 April. Instead of leaving a reversed range,
    // the start moves back to the new end.
    pane->didSelectDate(QDate(2024, 3, 1), QString());
    EXPECT_EQ(pane->startDateBtn()->text(), u"2024/03/01") << "the start follows an earlier end";
    EXPECT_EQ(pane->endDateBtn()->text(), u"2024/03/01");
    ASSERT_FALSE(of(ShortSellListRequestMsgType).isEmpty());
    EXPECT_EQ(of(ShortSellListRequestMsgType).last().endDate, "2024-03-01");

    pane->query().pbrHollowDetailDataCallback(pageWrap(
        dailyDays({"2024-02-26", "2024-02-27", "2024-02-28", "2024-02-29", "2024-03-01"}),
        of(ShortSellListRequestMsgType).last().id));
    QVTableGrid* grid = pane->tableView();
    // Finds a column's current position by its identifier and gives -1 when there is none.
    // Positions are looked up because columns can be moved.
    auto column = [&](const char* id) {
        for (qint64 i = 0; i < qint64(grid->gridColumns()->size()); ++i)
            if ((*grid->gridColumns())[size_t(i)]->identifier() == QLatin1String(id))
                return i;
        return qint64(-1);
    };
    const qint64 count = column("ColID_HollowCount");
    // Sorting takes two steps here: the grid first turns its own sort state for the column, then
    // the pane is told of the click and reads it.
    grid->sortedTableGridForColumn(count);
    pane->tableGridDidClickGridColumn(grid, (*grid->gridColumns())[size_t(count)].get());
    EXPECT_TRUE(pane->query().isDescSort()) << "a first click sorts descending";
    // The largest listed quantity is index 4 of the answer: 1,000,000 + 4 × 50,000.
    EXPECT_EQ(pane->tableGridObjectValueForColumn(grid, count, 0).toString(), u"1,200,000");
    grid->sortedTableGridForColumn(count);
    EXPECT_FALSE(pane->query().isDescSort());
    // The smallest listed value is index 1. The 1,000,000 of index 0 does not appear, because its
    // ratio is 0 and the day is left out of the table.
    EXPECT_EQ(pane->tableGridObjectValueForColumn(grid, count, 0).toString(), u"1,050,000");
    // A column index beyond the table gives an invalid value rather than reading out of range.
    EXPECT_FALSE(pane->tableGridObjectValueForColumn(grid, 99, 0).isValid());

    // The closing-price header's icon shows "不复权" and only there.
    const qint64 close = column("ColID_ClosingPrice");
    const QRectF header = grid->headerRectOfColumn(close);
    // The icon sits at the right end of the header, so a point 10 in from the right and 11 down
    // hits it. A point 4 in from the left is in the same header but off the icon, and it closes
    // the tip again.
    EXPECT_TRUE(pane->updateClosingPriceTip(close, QPointF(header.right() - 10, header.top() + 11)));
    ASSERT_TRUE(pane->tipWindow());
    EXPECT_TRUE(pane->tipWindow()->isVisible());
    EXPECT_FALSE(pane->updateClosingPriceTip(close, QPointF(header.left() + 4, header.top() + 11)));
    EXPECT_FALSE(pane->tipWindow()->isVisible());
    // The tip is opened once more so that hiding the page has something to close.
    pane->updateClosingPriceTip(close, QPointF(header.right() - 10, header.top() + 11));
    page->hide();
    EXPECT_FALSE(pane->tipWindow()->isVisible()) << "closed when the pane goes away";
}

TEST_F(ShortSellQueryPage, WeeklyPaneMenuAndTintsInBothSkins)
{
    page->setHollowDateArray({QStringLiteral("2024/05/10"), QStringLiteral("2024/05/03")});
    page->setNearly30DatesArray(thirtyDays());
    page->loadViewIfNeeded();
    page->resize(1200, 800);
    QVOpenShortViewController* weekly = page->openShortVc();
    // The menu has one entry for each report date, in the same order, so entry 1 is 2024/05/03.
    // One entry at a time is checked, and the newest is checked at first.
    ASSERT_EQ(weekly->datePickMenu()->actions().size(), 2);
    EXPECT_TRUE(weekly->datePickMenu()->actions().at(0)->isChecked());
    weekly->datePickMenuItemClick(1);
    EXPECT_TRUE(weekly->datePickMenu()->actions().at(1)->isChecked());
    EXPECT_FALSE(weekly->datePickMenu()->actions().at(0)->isChecked());
    EXPECT_EQ(weekly->datePickerBtn()->text(), u"2024/05/03");
    // The start is 728 days, or 104 weeks, before the chosen 2024-05-03, so both ends are Fridays.
    EXPECT_EQ(of(NotClosePositionShortSellListRequestMsgType).last().startDate, "2022-05-06");
    weekly->query().pbOpenShortDetailDataCallback(
        pageWrap(weeklyReports(), of(NotClosePositionShortSellListRequestMsgType).last().id));
    EXPECT_EQ(weekly->tableView()->numberOfRows(), 3);
    EXPECT_TRUE(weekly->emptyView()->isHidden());
    // The daily pane is answered too, because the drawing check below looks for one of its bars.
    page->dayHollowVc()->query().pbrHollowDetailDataCallback(
        pageWrap(dailyDays({"2024-05-15", "2024-05-16", "2024-05-17"}), of(ShortSellListRequestMsgType).last().id));

    // The same page is drawn in both skins without being made again, so its tables and charts have
    // to pick up the new colours themselves.
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        const QImage shot = qvtest::saveShot(*page, QStringLiteral("shortsell_page_%1.png").arg(skinId));
        const QColor tint = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_grid_item_c1"));
        EXPECT_EQ(weekly->tableGridBackgroundColorForColumn(weekly->tableView(), 1, 0), tint);
        // An invalid colour means that the column has no tint of its own; column 0 is outside the
        // tinted groups.
        EXPECT_FALSE(weekly->tableGridBackgroundColorForColumn(weekly->tableView(), 0, 0).isValid());
        // A widget's geometry is relative to its parent, so adding the pane's position gives page
        // coordinates only while the table sits directly in the pane and the pane directly in the
        // page. With another layer between them this has to become mapTo(), as for the chart
        // below.
        const QRect table = weekly->tableView()->geometry().translated(weekly->pos());
        EXPECT_TRUE(qvtest::hasColor(shot, table, tint, 2)) << "the tinted column group";
        const QColor bar = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_l_proportion"));
        QVDayHollowDetailChartView* chart = page->dayHollowVc()->chartView();
        // Record 2 is 2024-05-17, since the chart holds the days oldest first, and its quantity of
        // 1,100,000 is sure to give it a bar.
        const QPoint barAt = chart->mapTo(page.get(), QPoint(int(chart->chartLayout().pointXNumbers().at(2)),
                                                             int(chart->qtY(30))));
        EXPECT_TRUE(qvtest::colorAt(shot, barAt, bar)) << "the daily chart's bar";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(2, 2), QVSkinThemeManager::shareSkinManager().colorForName(
                                                             QStringLiteral("kTheme_kmain_bg"))));
    }
}

// Both tables' titles stand whole in their columns in English, whose titles are longer ("Est.
// avg price of the change"), beside the header cells' insets and the sort mark; the tables still
// fit the page of the small screen.
TEST_F(ShortSellQueryPage, EnglishTitlesStandWholeInTheirColumns)
{
    // The language has to change before the page is made; the page from the fixture already holds
    // Chinese titles and is replaced.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    // (The panes take their titles as they are made: a page made in English.)
    page = std::make_unique<QVHollowQueryViewController>();
    // The replaced page took its fake senders with it, so the new panes need their own. They drop
    // the requests, since this test looks only at widths.
    page->dayHollowVc()->query().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
    page->openShortVc()->query().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
    page->setHollowDateArray({QStringLiteral("2024/05/10")});
    page->setNearly30DatesArray(thirtyDays());
    page->loadViewIfNeeded();
    page->resize(1270, 640);
    page->show();
    for (QVTableGrid* grid : {page->openShortVc()->tableView(), page->dayHollowVc()->tableView()}) {
        ASSERT_TRUE(grid && grid->gridColumns());
        // Guards the loop below: a table with few or no columns would let the width checks pass
        // without proving much.
        ASSERT_GE(grid->gridColumns()->size(), 7u);
        double total = 0;
        for (const auto& column : *grid->gridColumns()) {
            const QString title = column->title();
            SCOPED_TRACE(title.toStdString());
            // A first character below 0x80 is plain ASCII, which a Chinese title would not have.
            // Columns without a title are let through.
            EXPECT_TRUE(title.isEmpty() || title.at(0).unicode() < 0x80) << "an English title";
            // Measured with the grid's own text painter and the header's own font, so the width is
            // that of the text as drawn.
            const double need = qv::GridTextPainter::shared().size(title, column->headerCell()->font()).width();
            // The room for the title is the column width less 16, cut to a whole number, less
            // another 7. A column of 120.6 leaves 104 - 7 = 97, and the title must not need more.
            EXPECT_GE(std::trunc(column->currentWidth() - 16) - 7, need) << column->currentWidth();
            total += column->currentWidth();
        }
        // Both tables have to fit in 1246, the page width less 24. Widening a column for a longer
        // title can break this check even when the title itself fits.
        EXPECT_LE(total, 1270 - 24);
    }
    // The language is shared by the whole process, so it goes back to Chinese for the tests that
    // follow.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(ShortSellQueryPage, TablesTakeColumnDragsAndDroppedTextWithoutChangingRows)
{
    page->setHollowDateArray({QStringLiteral("2024/05/10")});
    page->setNearly30DatesArray(thirtyDays());
    page->loadViewIfNeeded();
    page->resize(1400, 800);
    QVOpenShortViewController* weekly = page->openShortVc();
    weekly->query().pbOpenShortDetailDataCallback(
        pageWrap(weeklyReports(), of(NotClosePositionShortSellListRequestMsgType).last().id));
    QVTableGrid& g = *weekly->tableView();
    ASSERT_EQ(g.numberOfRows(), 3);
    // Reads the first row through the pane by column position, as the grid does, so the result
    // changes when the columns change places.
    auto cell = [&](qint64 column) { return weekly->tableGridObjectValueForColumn(&g, column, 0).toString(); };
    const QColor c1 = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_grid_item_c1"));
    const QColor c2 = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_grid_item_c2"));
    EXPECT_EQ(cell(1), u"25,000,000");

    // The grid starts a drag of a selected column (the source side answers).
    g.setSelectedColumnIndexes({1});
    int drags = 0;
    // Stands in for running the drag, which would otherwise wait for a real mouse. It reports a
    // finished move.
    g.setDragRunner([&](QDrag&) {
        ++drags;
        return Qt::MoveAction;
    });
    // A move with the left button held, which is how a drag begins.
    QMouseEvent press(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(g.dragColumnsWithEvent(&press));
    EXPECT_EQ(drags, 1);

    // The outstanding quantity dropped after the change column: its texts go with it, the tints
    // stay with the positions.
    auto data = std::make_unique<QMimeData>();
    // A column drag carries the indexes of the dragged columns, encoded under the grid's own data
    // type; here it is column 1 alone.
    data->setData(QVTableGrid::kColumnDataType, QVTableGrid::encodeIndexes({1}));
    const QRectF target = g.gridGeometry().rectOfColumn(3);
    // Three quarters across the target lies in its right half, so the drop goes after column 3
    // rather than before it.
    const QPointF at(target.x() + target.width() * 0.75, g.gridGeometry().rectOfRow(1).center().y());
    // The grid is passed as its own source, which marks the drag as a move within the table. The
    // calls follow the order of a real drop: updated, performed, concluded.
    EXPECT_EQ(g.draggingUpdated(data.get(), at, &g), Qt::MoveAction);
    EXPECT_TRUE(g.performDragOperation(data.get(), at, &g));
    g.concludeDragOperation();
    // Taking column 1 out shifts columns 2 and 3 down by one, so the order 0, 1, 2, 3 becomes 0,
    // 2, 3, 1 and the moved column ends at position 3. Position 1 now shows the ratio.
    EXPECT_EQ(g.gridColumns()->at(3)->identifier(), u"ColID_HollowCount");
    EXPECT_EQ(cell(3), u"25,000,000");
    EXPECT_EQ(cell(1), u"0.26%");
    EXPECT_EQ(weekly->tableGridBackgroundColorForColumn(&g, 1, 0), c1);
    EXPECT_EQ(weekly->tableGridBackgroundColorForColumn(&g, 3, 0), c2);

    // A dropped text is taken and changes no row; a row cannot be moved.
    QMimeData text;
    text.setText(QStringLiteral("00700"));
    // No source grid is given, as for text dragged in from elsewhere.
    EXPECT_NE(g.draggingEntered(&text, at, nullptr), Qt::IgnoreAction);
    EXPECT_TRUE(g.performDragOperation(&text, at, nullptr));
    g.concludeDragOperation();
    EXPECT_EQ(g.numberOfRows(), 3);
    EXPECT_EQ(cell(3), u"25,000,000");
    EXPECT_FALSE(weekly->tableGridCanMoveRows(&g, {0}, 2));

    // The daily table moves its columns the same way.
    QVDayHollowDetailViewController* daily = page->dayHollowVc();
    daily->query().pbrHollowDetailDataCallback(
        pageWrap(dailyDays({"2024-05-15", "2024-05-16", "2024-05-17"}), of(ShortSellListRequestMsgType).last().id));
    QVTableGrid& d = *daily->tableView();
    ASSERT_GT(d.numberOfRows(), 0);
    d.setSelectedColumnIndexes({1});
    auto dailyData = std::make_unique<QMimeData>();
    dailyData->setData(QVTableGrid::kColumnDataType, QVTableGrid::encodeIndexes({1}));
    // The daily quantity goes from position 1 to after column 4, and by the same shift it ends at
    // position 4.
    const QRectF dailyTarget = d.gridGeometry().rectOfColumn(4);
    const QPointF dailyAt(dailyTarget.x() + dailyTarget.width() * 0.75, d.gridGeometry().rectOfRow(0).center().y());
    EXPECT_EQ(d.draggingUpdated(dailyData.get(), dailyAt, &d), Qt::MoveAction);
    EXPECT_TRUE(d.performDragOperation(dailyData.get(), dailyAt, &d));
    d.concludeDragOperation();
    EXPECT_EQ(d.gridColumns()->at(4)->identifier(), u"ColID_HollowCount");
    // Compared with the query's own text for that column, so the check holds whichever day stands
    // in the first row.
    EXPECT_EQ(daily->tableGridObjectValueForColumn(&d, 4, 0).toString(),
              daily->query().cellText(QStringLiteral("ColID_HollowCount"), 0));
}

TEST_F(ShortSellQueryPage, TheSharedChartPanelFillsTheRightAreaFromOnePointAbove)
{
    // The permission belongs to the shared user object. The old value is kept here and put back at
    // the end so that other tests do not see the change.
    UserModel& user = UserModel::currentUser();
    const QString before = user.marketPermission().hkPermission;
    // Set before the panel is made, because the permission decides whether the ranking appears
    // when the panel gets its security.
    user.marketPermission().hkPermission = QStringLiteral("LV2");
    EXPECT_FALSE(page->hasRightVc()) << "made on first use";
    page->resize(1200, 800);
    page->show();
    ASSERT_TRUE(page->hasRightVc());
    QVParticipantRightChartViewController* panel = page->rightVc();
    EXPECT_EQ(panel->parentWidget(), page->rightChartBgView());
    EXPECT_EQ(page->findChildren<QVParticipantRightChartViewController*>().size(), 1);
    const QRect area = page->rightChartBgView()->geometry();
    // QRect::right() is left + width - 1, so an area that reaches the page's edge ends at width -
    // 1.
    EXPECT_EQ(area.right(), page->width() - 1);
    EXPECT_EQ(area.height(), page->height());
    EXPECT_GT(area.left(), page->dayHollowVc()->geometry().right()) << "right of the daily pane";
    // The panel starts one point above its area and is one point taller, so the lower edges still
    // meet: -1 + 801 = 800 for a page 800 high.
    EXPECT_EQ(panel->geometry(), QRect(0, -1, area.width(), area.height() + 1));
    // A new size: the panel follows its area.
    page->resize(1000, 700);
    EXPECT_EQ(page->rightChartBgView()->geometry().height(), 700);
    EXPECT_EQ(panel->geometry(), QRect(0, -1, page->rightChartBgView()->width(), 701));

    // The same-industry ranking shows for a share to a level-2 user, and goes without level 2.
    ASSERT_TRUE(panel->sameIndustryView()->stockItem());
    EXPECT_FALSE(panel->sameIndustryView()->isHidden());
    EXPECT_EQ(panel->sameIndustryView()->stockItem()->securityCode(), u"00700.HK");
    // The changed permission is followed by a new security, and it is after this that the ranking
    // is expected to be hidden.
    user.marketPermission().hkPermission = QStringLiteral("BMP");
    const QVStockItem hsbc(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    // The relay between the panes also reaches the chart panel, so its day chart has to follow to
    // the new security.
    page->sendStockItemToOpenShortVcWithStock(hsbc);
    EXPECT_TRUE(panel->sameIndustryView()->isHidden());
    EXPECT_EQ(panel->dayChartVc()->stockItem()->securityCode(), u"00005.HK");
    EXPECT_EQ(page->defaultStock()->securityCode(), u"00700.HK") << "the relay leaves the default";
    EXPECT_EQ(page->rightVc(), panel) << "one panel for the page's life";
    user.marketPermission().hkPermission = before;
}
