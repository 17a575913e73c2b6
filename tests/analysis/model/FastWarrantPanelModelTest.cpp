// The stock page's related-warrants panel against captured requests: the list request and its
// pages, the rows merged from list and refresh answers (one row model per warrant), the refresh
// cycle for level-2 and delayed-quote users, answers that are not the panel's, the re-sort that
// keeps the selected warrant selected, the five type boxes, the underlying line and the jump to
// the screener.
#include "analysis/model/warrant/QVFastWarrantPanelModel.h"
#include "core/config/QVClientConfig.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Joins a real list model to the panel and replaces the network: requests are stored in sent, and
// a test answers them by calling the panel's callbacks with the stored id. Type 70 is the list
// request and 71 the refresh. Nothing answers by itself, so a test decides when an answer comes,
// in what order, and whether it comes late.
struct Panel {
    QVFastWarrantListModel table;
    // The panel is built on a reference to the table, so the table must stay declared before it.
    QVFastWarrantPanelModel panel{table};
    FakeGrid grid;
    std::vector<Sent> sent;
    // The provider reads this field each time it is asked, so a test can change the user's level
    // while the panel is running.
    bool lv2 = true;
    QList<bool> placeholder;

    explicit Panel(bool withLv2 = true) : lv2(withLv2)
    {
        table.setGrid(&grid);
        panel.setLv2Provider([this] { return lv2; });
        panel.setRequestSender([this](int connection, int type, const google::protobuf::Message& m, const QString& id) {
            // The message is only lent for the length of the call, so it is copied. New() makes an
            // empty message of the same concrete type, which the base class reference alone could
            // not name.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, type, copy, id});
        });
        panel.timeOutViewBlock = [this](bool shown) { placeholder << shown; };
    }
    static QVStockItem tencent() { return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")); }
    // Searches from the newest request back and returns null when there is none of that type. The
    // pointer leads into the vector, which may move its items when the next request is stored, so
    // copy the Sent if it must outlast that.
    const Sent* last(int type) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
    int count(int type) const { return int(ofType(sent, type).size()); }
    // Dereferences without a check, so a list request must already have been sent.
    const HqRealTimeQueryWarrantsRequest& lastList() const { return as<HqRealTimeQueryWarrantsRequest>(*last(70)); }
    static QString code(int i) { return QStringLiteral("%1.HK").arg(20000 + i); }
    // A list answer of rows [from, from + n) to the last list request (or the given one).
    void answerList(int from, int n, const std::function<void(HqWarrantDataVO*, int)>& fill = {},
                    const Sent* request = nullptr, bool withUnderlying = true)
    {
        HqWarrantDataResponse r;
        for (int i = from; i < from + n; ++i) {
            HqWarrantDataVO* vo = r.add_data();
            vo->set_securitycode(code(i).toStdString());
            vo->set_datatype("10003");
            vo->set_name(QStringLiteral("W%1").arg(i).toStdString());
            vo->set_lastprice("0.100");
            // The values run 0 to 6 and start over, so these rows are not in sorted order. A test
            // that finds row i at index i therefore also shows that a list answer keeps the
            // server's order.
            vo->set_highandlowlimited(QString::number(i % 7).toStdString());
            // Runs after the defaults are set, so a test can overwrite any of them for a single
            // row.
            if (fill)
                fill(vo, i);
        }
        if (withUnderlying) {
            r.mutable_hkdata()->set_securitycode("00700.HK");
            r.mutable_hkdata()->set_name("TENCENT");
        }
        // The answer carries the id of the request it belongs to. By default that is the latest
        // list request; passing an older one plays a late answer.
        panel.pbWarrantListCallback(answer((request ? request : last(70))->id, &r));
    }
    void answerRefresh(const Sent& s, const std::function<void(HqWarrantDataVO*, const QString&)>& fill)
    {
        HqWarrantDataResponse r;
        for (const QString& c : refreshCodes(s)) {
            HqWarrantDataVO* vo = r.add_data();
            vo->set_securitycode(c.toStdString());
            vo->set_datatype("10003");
            fill(vo, c);
        }
        panel.pbRefreshWarrantDetailListCallBack(answer(s.id, &r));
    }
    static QStringList refreshCodes(const Sent& s)
    {
        QStringList out;
        const auto& m = as<HqRealTimeRefreshWarrantsRequest>(s);
        // The codes travel as a JSON array of objects inside one string field. Their order is
        // kept, so a test can compare them with the rows on screen.
        for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(m.securitycodes())).array())
            out << v.toObject().value(u"securityCode").toString();
        return out;
    }
    QStringList rowCodes() const
    {
        QStringList out;
        for (const auto& r : panel.modelsMrr())
            out << r->stockModel()->securityCode();
        return out;
    }
};

// Runs the event loop until the predicate holds (the table update after a refresh answer comes on
// the next turn of the loop).
bool settle(const std::function<bool()>& done)
{
    // Gives false when the time runs out, so callers have to check the result.
    return QTest::qWaitFor(done, qvtest::deadlineMs(10000));
}

} // namespace

TEST(FastWarrantPanelModel, ListRequestPagesAndATypeChangeBackToTheFirstPage)
{
    Panel p;
    p.panel.setStockItem(Panel::tencent());
    ASSERT_EQ(p.count(70), 1);
    const auto& first = p.lastList();
    EXPECT_EQ(first.securitycode(), "00700.HK");
    EXPECT_EQ(first.datatype(), "10000");
    // All five types are asked for, since a new panel starts with every box ticked.
    for (const std::string& flag : {first.dc(), first.dp(), first.bu(), first.be(), first.il()})
        EXPECT_EQ(flag, "1");
    EXPECT_EQ(first.orderby(), "highAndLowLimited") << "a fresh table lists by change % descending";
    EXPECT_EQ(first.order(), "DESC");
    EXPECT_EQ(first.limit(), "100");
    EXPECT_EQ(first.offset(), "0");
    EXPECT_EQ(first.apiversion(), "2");
    EXPECT_EQ(first.lang(), QVClientConfig::shareClientConfig().languageString().toStdString());
    EXPECT_TRUE(first.hkneedrealtimenum().empty()) << "level 2: not set";
    // The id ends with the page's offset, which ties an answer to the page it was asked for.
    EXPECT_TRUE(p.last(70)->id.endsWith("__df_offset:0"));
    EXPECT_EQ(p.placeholder, QList<bool>{true});

    // Three pages held after two scrolls to the bottom.
    p.answerList(0, 100);
    EXPECT_EQ(p.placeholder, (QList<bool>{true, false}));
    // Holds the row model itself, so the later comparisons test for the same object and not merely
    // equal values.
    const auto kept = p.panel.dataCache().value(Panel::code(5));
    // The offsets asked for are 100 and then 200. The request count is one ahead of the page
    // number because the first page was already requested.
    for (int page = 1; page <= 2; ++page) {
        p.table.loadMoreBlock();
        ASSERT_EQ(p.count(70), page + 1);
        EXPECT_EQ(p.lastList().offset(), std::to_string(page * 100));
        EXPECT_TRUE(p.last(70)->id.endsWith(QStringLiteral("__df_offset:%1").arg(page * 100)));
        p.answerList(page * 100, 100);
    }
    EXPECT_EQ(p.panel.modelsMrr().size(), 300);
    // The offset counts the rows received so far and is where the next page would start.
    EXPECT_EQ(p.panel.pbOffset(), u"300");
    EXPECT_EQ(p.table.dataArrM(), p.panel.modelsMrr()) << "the table shows the panel's rows";
    EXPECT_GE(p.grid.reloads, 3);

    // A type box unticked: the first page again, without puts; the warrant keeps its row model.
    p.panel.setTypeChecked(QVFastWarrantPanelModel::Put, false);
    p.panel.filterBtnClick();
    EXPECT_EQ(p.lastList().offset(), "0");
    EXPECT_EQ(p.lastList().dp(), "0");
    EXPECT_EQ(p.lastList().dc(), "1");
    p.answerList(0, 100);
    // The answer to a first page replaces the rows; had it been appended, there would be 400.
    EXPECT_EQ(p.panel.modelsMrr().size(), 100);
    EXPECT_EQ(p.panel.pbOffset(), u"100");
    EXPECT_EQ(p.panel.dataCache().value(Panel::code(5)), kept);
    EXPECT_EQ(p.panel.modelsMrr().at(5), kept);
}

TEST(FastWarrantPanelModel, EachTypeBoxSendsItsOwnFlag)
{
    // The value of each kind serves below as a position in the flag string, so the enum has to
    // keep the order in which the flags are joined: call, put, bull, bear, inline.
    const QVFastWarrantPanelModel::WarrantKind kinds[] = {QVFastWarrantPanelModel::Call, QVFastWarrantPanelModel::Put,
                                                         QVFastWarrantPanelModel::Bull, QVFastWarrantPanelModel::Bear,
                                                         QVFastWarrantPanelModel::Inline};
    for (const auto kind : kinds) {
        SCOPED_TRACE(int(kind));
        // A new panel for each kind, so a box unticked in one pass does not carry over to the
        // next.
        Panel p;
        p.panel.setStockItem(Panel::tencent());
        p.panel.setTypeChecked(kind, false);
        p.panel.filterBtnClick();
        const auto& r = p.lastList();
        const std::string flags = r.dc() + r.dp() + r.bu() + r.be() + r.il();
        std::string expected = "11111";
        // For Put this turns 11111 into 10111. Comparing the whole string also shows that no other
        // flag changed.
        expected[size_t(kind)] = '0';
        EXPECT_EQ(flags, expected);
    }
}

TEST(FastWarrantPanelModel, DelayedQuoteUsersGetOnePageAndAFullRefreshWithTheRealTimeAllowance)
{
    struct Case {
        qint64 offset, limit, expected;
    };
    // The allowance covers the first 20 rows of the list, not of each page. A page from offset 10
    // has 10 of them left, one from 20 or beyond has 0 and never a negative number, and a page of
    // 5 rows can use only 5.
    for (const Case& c : {Case{0, 100, 20}, Case{10, 100, 10}, Case{20, 100, 0}, Case{150, 100, 0}, Case{0, 5, 5}})
        EXPECT_EQ(QVFastWarrantPanelModel::realTimeRowsOfPage(c.offset, c.limit), c.expected) << c.offset << "/" << c.limit;

    // The refresh asks for no more real-time rows than there are: 100 rows give 20, but 12 rows
    // give 12.
    for (const auto& [rows, allowance] : {std::pair{100, "20"}, std::pair{12, "12"}}) {
        SCOPED_TRACE(rows);
        Panel p(false);
        p.panel.setStockItem(Panel::tencent());
        // The list request asks for the full 20, since the number of rows is not yet known.
        EXPECT_EQ(p.lastList().hkneedrealtimenum(), "20");
        p.answerList(0, rows);
        // Every row refreshed at once, the first 20 with real-time values.
        ASSERT_EQ(p.count(71), 1);
        EXPECT_TRUE(p.last(71)->id.endsWith("__bmp"));
        // Every row is in the request although the test never set a visible range, unlike the
        // level-2 refresh, which takes only the rows on screen.
        EXPECT_EQ(Panel::refreshCodes(*p.last(71)).size(), rows);
        EXPECT_EQ(as<HqRealTimeRefreshWarrantsRequest>(*p.last(71)).hkneedrealtimenum(), allowance);
        EXPECT_EQ(p.panel.pbOffset(), u"0") << "one page only";
        // Scrolling to the bottom and the bottom bar's refresh ask nothing more.
        p.table.loadMoreBlock();
        p.panel.setStockItem(Panel::tencent());
        // Setting the same security again would refresh the visible rows for a level-2 user; here
        // both counts stay at one.
        EXPECT_EQ(p.count(70), 1);
        EXPECT_EQ(p.count(71), 1);
        // The banner's refresh asks for every row again.
        p.panel.refreshBMP();
        EXPECT_EQ(p.count(71), 2);
    }
}

TEST(FastWarrantPanelModel, TheSameSecurityRefreshesTheVisibleRowsAndAnEmptyListAsksAgain)
{
    Panel p;
    p.panel.setStockItem(Panel::tencent());
    p.answerList(0, 100);
    // First row 10 and 20 rows, so the refresh must name the codes 20010.HK to 20029.HK and no
    // others.
    p.grid.visible = {10, 20};
    p.panel.setStockItem(Panel::tencent());
    EXPECT_EQ(p.count(70), 1);
    ASSERT_EQ(p.count(71), 1);
    QStringList visible;
    for (int i = 10; i < 30; ++i)
        visible << Panel::code(i);
    EXPECT_EQ(Panel::refreshCodes(*p.last(71)), visible);
    EXPECT_TRUE(as<HqRealTimeRefreshWarrantsRequest>(*p.last(71)).hkneedrealtimenum().empty());
    // Nothing while the user scrolls.
    p.table.gridTableScrollViewBeginScroll();
    p.panel.setStockItem(Panel::tencent());
    EXPECT_EQ(p.count(71), 1);

    // A security without related warrants: every refresh asks for the first page again.
    Panel empty;
    empty.panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("HSBC"), QStringLiteral("10000")));
    // The answer has neither rows nor an underlying, yet it belongs to the request, so the panel
    // has been answered and is simply empty.
    empty.answerList(0, 0, {}, nullptr, false);
    EXPECT_TRUE(empty.panel.modelsMrr().isEmpty());
    EXPECT_EQ(empty.panel.underlyingText(), u"--");
    for (int tick = 0; tick < 2; ++tick)
        empty.panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("HSBC"), QStringLiteral("10000")));
    // One request for opening the page and one for each of the two ticks. With no rows there is
    // nothing to refresh, so type 71 is never sent.
    EXPECT_EQ(empty.count(70), 3);
    EXPECT_EQ(empty.lastList().offset(), "0");
    EXPECT_EQ(empty.count(71), 0);
}

TEST(FastWarrantPanelModel, AnswersThatAreNotThePanelsChangeNothing)
{
    Panel p;
    p.panel.setStockItem(Panel::tencent());
    // Copied, because the next request is stored in the same vector and becomes the latest one.
    const Sent tencentList = *p.last(70);
    // A new security before the answer: the old security's answer is not this one's.
    p.panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("HSBC"), QStringLiteral("10000")));
    p.answerList(0, 10, {}, &tencentList);
    EXPECT_TRUE(p.panel.modelsMrr().isEmpty());

    // The answer holds a row, so accepting it by mistake would show in the row count.
    HqWarrantDataResponse r;
    r.add_data()->set_securitycode("29999.HK");
    const QString id = p.last(70)->id;
    p.panel.pbWarrantListCallback(answer(id, &r, 30001));
    EXPECT_TRUE(p.panel.modelsMrr().isEmpty()) << "non-zero response code";
    // The id has the right ending but is generated for the table instead of the panel, so only its
    // owner part can cause the refusal.
    p.panel.pbWarrantListCallback(answer(CommonTools::generalRequestID(&p.table) + "__df_offset:0", &r));
    EXPECT_TRUE(p.panel.modelsMrr().isEmpty()) << "another owner's id";
    p.panel.requestData();
    // The request goes out before the scroll begins, so the id is a current one and scrolling is
    // the only reason for dropping the answer.
    p.table.gridTableScrollViewBeginScroll();
    p.answerList(0, 10);
    EXPECT_TRUE(p.panel.modelsMrr().isEmpty()) << "dropped while scrolling";
    p.table.gridTableScrollViewScrollDidEnd();
    // Asks once more, to show that answers are taken again after the scroll has ended.
    p.panel.requestData();
    p.answerList(0, 100);
    EXPECT_EQ(p.panel.modelsMrr().size(), 100);

    // The next page of calls and puts is on its way when a type box changes: that page's late
    // answer does not join the new list.
    p.table.loadMoreBlock();
    const Sent secondPage = *p.last(70);
    ASSERT_TRUE(secondPage.id.endsWith("__df_offset:100"));
    p.panel.setTypeChecked(QVFastWarrantPanelModel::Call, false);
    p.panel.filterBtnClick();
    // The new list arrives first and the old page after it. If the old page were accepted, its 100
    // rows would join these 40.
    p.answerList(500, 40);
    p.answerList(100, 100, {}, &secondPage);
    EXPECT_EQ(p.panel.modelsMrr().size(), 40);
    // The offset moves on by the rows received, not by the page size of 100.
    EXPECT_EQ(p.panel.pbOffset(), u"40");
}

TEST(FastWarrantPanelModel, ARefreshMergesResortsAndKeepsTheSelectedWarrantSelected)
{
    Panel p;
    p.panel.setStockItem(Panel::tencent());
    // Change % descending as the server sent it: rows 0..4 with 50, 40, ... 10.
    p.answerList(0, 5, [](HqWarrantDataVO* vo, int i) { vo->set_highandlowlimited(std::to_string(50 - 10 * i)); });
    p.grid.visible = {0, 5};
    // Row 1 is 20001.HK. The selection is held as a warrant, which is what lets it be found again
    // after the rows change places.
    p.table.selectionDidChange({1});
    ASSERT_TRUE(p.panel.selectItem());
    EXPECT_EQ(p.panel.selectItem()->stockModel()->securityCode(), Panel::code(1));

    p.panel.setStockItem(Panel::tencent());
    ASSERT_EQ(p.count(71), 1);
    // The second warrant now rises most; an unknown warrant in the answer adds no row.
    HqWarrantDataResponse r;
    // The changes become 50, 90.5, 30, 20 and 10, so the second warrant must move to the top.
    for (int i = 0; i < 5; ++i) {
        HqWarrantDataVO* vo = r.add_data();
        vo->set_securitycode(Panel::code(i).toStdString());
        vo->set_datatype("10003");
        vo->set_highandlowlimited(i == 1 ? "90.5" : std::to_string(50 - 10 * i));
        vo->set_buyprice("0.099");
    }
    r.add_data()->set_securitycode("29999.HK");
    p.panel.pbRefreshWarrantDetailListCallBack(answer(p.last(71)->id, &r));
    EXPECT_EQ(p.rowCodes().first(), Panel::code(1));
    EXPECT_EQ(p.rowCodes().size(), 5);
    EXPECT_FALSE(p.panel.dataCache().contains(QStringLiteral("29999.HK")));
    const auto moved = p.panel.modelsMrr().first()->stockModel();
    EXPECT_EQ(moved->highAndLowLimited(), u"90.5%") << "a refreshed change % carries its sign";
    EXPECT_EQ(moved->bidPrice(), u"0.099") << "the wire's best bid is the snapshot's bid";
    // The warrant went from row 1 to row 0 and the grid's selection has to follow. It is waited
    // for because the table is updated on a later turn of the event loop, not inside the callback.
    ASSERT_TRUE(settle([&] { return p.grid.selection == QList<qint64>{0}; }));
    EXPECT_EQ(p.table.dataArrM(), p.panel.modelsMrr());
}

TEST(FastWarrantPanelModel, AWarrantListedTodayShowsNoChangeAndNoPreviousClose)
{
    Panel p;
    p.panel.setStockItem(Panel::tencent());
    // Both warrants get the same figures and differ only in the listing flag, so any difference
    // between the rows comes from that flag.
    p.answerList(0, 2, [](HqWarrantDataVO* vo, int i) {
        vo->set_precloseprice("0.120");
        vo->set_highandlow("-0.020");
        vo->set_highandlowlimited("-16.67");
        vo->set_swing("3.2");
        vo->set_istodaylisting(i == 0 ? "1" : "0");
    });
    const auto today = p.panel.modelsMrr().at(0)->stockModel();
    EXPECT_TRUE(today->preClosePrice().isEmpty());
    EXPECT_EQ(today->highAndLowLimited(), u"0");
    EXPECT_EQ(today->swing(), u"0");
    EXPECT_EQ(today->highAndLow().toDouble(), 0.0);
    EXPECT_FALSE(today->highAndLow().isEmpty());
    const auto older = p.panel.modelsMrr().at(1)->stockModel();
    EXPECT_EQ(older->preClosePrice(), u"0.120");
    EXPECT_DOUBLE_EQ(older->highAndLowLimited().toDouble(), -16.67);
}

TEST(FastWarrantPanelModel, TheUnderlyingLineAndTheJumpToTheScreener)
{
    Panel p;
    QList<std::pair<std::optional<QVStockItem>, QStringList>> jumps;
    p.panel.moreFiltersBlock = [&](const std::optional<QVStockItem>& u, const QStringList& t) { jumps.append({u, t}); };
    QStringList shown;
    p.panel.underlyingTextBlock = [&](const QString& t) { shown << t; };

    p.panel.setStockItem(Panel::tencent());
    // Before any answer the screener gets no underlying.
    p.panel.moreBtnClick();
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_FALSE(jumps.last().first);
    // The ticks go out in the order of the boxes: call, put, bull, bear, inline. With Bear
    // unticked below, the fourth one becomes "0".
    EXPECT_EQ(jumps.last().second, (QStringList{"1", "1", "1", "1", "1"}));

    // The server's underlying is the page's security: the page's own name.
    p.answerList(0, 3);
    // The answer calls the underlying TENCENT, but its code is the page's own, so the name the
    // page was opened with is shown.
    EXPECT_EQ(p.panel.underlyingText(), u"腾讯控股(00700.HK)");
    ASSERT_TRUE(p.panel.underlyingStock());
    EXPECT_EQ(p.panel.underlyingStock()->securityCode(), u"00700.HK");
    p.panel.setTypeChecked(QVFastWarrantPanelModel::Bear, false);
    p.panel.moreBtnClick();
    ASSERT_TRUE(jumps.last().first);
    EXPECT_EQ(jumps.last().first->securityCode(), u"00700.HK");
    EXPECT_EQ(jumps.last().second, (QStringList{"1", "1", "1", "0", "1"}));

    // An answer without an underlying: "--", the last underlying is kept for the screener.
    p.panel.requestData();
    p.answerList(0, 3, {}, nullptr, false);
    EXPECT_EQ(p.panel.underlyingText(), u"--");
    EXPECT_EQ(shown.last(), u"--");
    // The line is cleared but the stock is not, so the text and underlyingStock() can differ after
    // such an answer.
    ASSERT_TRUE(p.panel.underlyingStock());

    // A warrant's page: the server's underlying by its own name.
    Panel w;
    w.panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("20001.HK"), QStringLiteral("W1"), QStringLiteral("10003")));
    w.answerList(0, 3);
    // The code in brackets is the underlying's, not the page's 20001.HK. The name before it is
    // left unchecked.
    EXPECT_TRUE(w.panel.underlyingText().endsWith(u"(00700.HK)"));

    // An index underlying is an index, whatever the security master holds.
    Panel hsi;
    hsi.panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("20002.HK"), QStringLiteral("W2"), QStringLiteral("10003")));
    // An answer with an underlying and no rows is still enough to set the underlying.
    HqWarrantDataResponse r;
    r.mutable_hkdata()->set_securitycode("HSCEI.HK");
    r.mutable_hkdata()->set_name("H-SHARES");
    hsi.panel.pbWarrantListCallback(answer(hsi.last(70)->id, &r));
    ASSERT_TRUE(hsi.panel.underlyingStock());
    EXPECT_EQ(hsi.panel.underlyingStock()->dataType(), u"10001");
    EXPECT_FALSE(hsi.panel.underlyingStock()->name().isEmpty());

    // The three index codes give 10001, and the ordinary stock code gives 10000.
    for (const auto& [code, type] : {std::pair{"HSI.HK", "10001"}, std::pair{"HSCEI.HK", "10001"},
                                     std::pair{"HSCCI.HK", "10001"}, std::pair{"00700.HK", "10000"}})
        EXPECT_EQ(QVFastWarrantPanelModel::fallbackUnderlyingDataType(QString::fromLatin1(code)), QLatin1String(type));
}

TEST(FastWarrantPanelModel, APermissionChangeOfHongKongQuotesReloadsTheFirstPage)
{
    Panel p;
    p.panel.setStockItem(Panel::tencent());
    p.answerList(0, 100);
    p.table.loadMoreBlock();
    p.answerList(100, 100);
    ASSERT_EQ(p.count(70), 2);
    // A change of US permissions only does not concern a Hong Kong stock.
    p.panel.hqPermissionSwitch(2);
    EXPECT_EQ(p.count(70), 2);
    // The level is changed before the switch is reported, because the reload asks the provider for
    // it and sets the allowance accordingly.
    p.lv2 = false;
    p.panel.hqPermissionSwitch(1);
    ASSERT_EQ(p.count(70), 3);
    // Two pages were held, yet the reload starts at offset 0 instead of going on at 200.
    EXPECT_EQ(p.lastList().offset(), "0");
    EXPECT_EQ(p.lastList().hkneedrealtimenum(), "20");
}
