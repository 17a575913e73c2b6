// The condition-order list's state: column sets and saved layouts, the filter tabs, request 114,
// the reply and its selection, the triggered-order query and its answers, sorting, the menus,
// the operation icons with their hot squares and the condition window's base data.
#include "core/base/QVLocalized.h"
#include "trade/model/condlist/CondListActions.h"
#include "trade/model/condlist/CondListData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace qv::condlist;

namespace {

// Reduces columns to their identifiers in display order, so a test can compare a whole layout
// while leaving widths and titles out of it.
QStringList ids(const QList<Column>& columns)
{
    QStringList out;
    for (const Column& c : columns)
        out << c.identifier;
    return out;
}

// The stock name repeats the id, so a sort by name can be read from the ids and a replaced name is
// noticed at once. All records share one security code and condition type "1". The data type stays
// unset, which the data-centre lookup test depends on.
CondOrder order(const char* id, int status, const char* update, int volume = 100)
{
    CondOrder r;
    r.set_id(id);
    r.set_status(status);
    r.set_updatetime(update);
    r.set_volume(volume);
    r.set_condtype("1");
    r.set_securitycodewithsuffix("00700.HK");
    r.set_stockname(id);
    return r;
}

// Copies the records into a reply in the order given; an empty list makes a reply without any data
// entries, which the selection test uses as the "no orders" case.
StockCondOrderPageResponse page(const QList<CondOrder>& records)
{
    StockCondOrderPageResponse p;
    for (const CondOrder& r : records)
        *p.add_data() = r;
    return p;
}

// Reads rows(), so the ids come in the order of the current tab and the current sort, not in the
// order of the reply.
QStringList rowIds(const CondListData& d)
{
    QStringList out;
    for (const CondOrder& r : d.rows())
        out << QString::fromStdString(r.id());
    return out;
}

} // namespace

TEST(CondListData, ColumnSetsPerMarket)
{
    struct Case {
        qint64 tradeType;
        int upper, lower;
    };
    // Markets 0 and 1 share the base sets of 12 and 11 columns. Market 2 has two more upper
    // columns and one more lower one, market 3 one more upper column.
    for (const Case& c : {Case{0, 12, 11}, Case{1, 12, 11}, Case{2, 14, 12}, Case{3, 13, 11}}) {
        EXPECT_EQ(defaultUpperColumns(c.tradeType).size(), c.upper) << c.tradeType;
        EXPECT_EQ(lowerColumns(c.tradeType).size(), c.lower) << c.tradeType;
    }
    // mid(12) skips the 12 base columns, so this also pins the two additions to the end of the
    // list.
    EXPECT_EQ(ids(defaultUpperColumns(2)).mid(12), (QStringList{"beforeAndAfterSupport", "supportShortDeal"}));
    EXPECT_EQ(ids(defaultUpperColumns(3)).last(), QStringLiteral("supportT1"));
    // Limits: the condition column grows 200 more, the operation columns are fixed, the lower
    // price column is fixed at 100 except in futures.
    const QList<Column> upper = upperColumns(0, false, {});
    for (const Column& c : upper) {
        if (c.identifier == u"toggle")
            EXPECT_EQ(c.maxWidth, 500);
        if (c.identifier == u"canBeModify")
            EXPECT_TRUE(c.width == 100 && c.minWidth == 100 && c.maxWidth == 100);
        if (c.identifier == u"volume")
            EXPECT_TRUE(c.minWidth == 53 && c.maxWidth == 173);
    }
    for (qint64 t : {0, 3}) {
        for (const Column& c : lowerColumns(t)) {
            if (c.identifier == u"entrustPrice")
                EXPECT_EQ(c.width, t == 3 ? 70 : 100) << t;
            if (c.identifier == u"canBeModify")
                EXPECT_EQ(c.maxWidth, 50);
        }
    }
}

// Every column title of both grids, in every market, reads in traditional Chinese or English
// when the interface speaks it (no simplified title left in an English header).
TEST(CondListData, ColumnTitlesAreTranslated)
{
    // One UTF-16 unit in the range 0x4e00 to 0x9fff is enough to report a title as Chinese.
    const auto hasHan = [](const QString& t) {
        return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
    };
    for (const auto language : {QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        // The language is switched before the column sets are built below, so each set is built
        // with its titles in that language. A failed switch ends the test, since the checks after
        // it would say nothing.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const qint64 t : {0, 1, 2, 3})
            for (const auto& set : {defaultUpperColumns(t), lowerColumns(t)})
                for (const Column& c : set) {
                    SCOPED_TRACE(c.identifier.toStdString() + " / " + std::to_string(t));
                    if (language == QVLocalizer::English) {
                        EXPECT_FALSE(hasHan(c.title)) << c.title.toStdString();
                        continue;
                    }
                    // Characters the titles would show only in simplified form.
                    for (const QChar simplifiedOnly : QStringLiteral("码称态触发条价数时间类单盘后"))
                        EXPECT_FALSE(c.title.contains(simplifiedOnly)) << c.title.toStdString();
                }
    }
    // The language is shared by the whole process, and other tests here compare with simplified
    // Chinese titles, so it has to be set back.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(CondListData, SavedLayoutsAreTakenWherePartsFit)
{
    const QStringList hkIds = ids(defaultUpperColumns(0));
    // The reversed order cannot be confused with the default one, and the widths 60 to 71 are all
    // different, so each check shows which position a width came from.
    QStringList reversed(hkIds.rbegin(), hkIds.rend());
    QStringList widths;
    for (int i = 0; i < 12; ++i)
        widths << QString::number(60 + i);

    // Twelve identifiers with "hideCloum" placeholders: the placeholders go, the order is taken.
    QStringList withHidden = reversed;
    // With both placeholders the saved list has 14 entries, the same count as a US list. It still
    // fits Hong Kong because 12 remain once the placeholders are gone, and the 12 widths match
    // that remainder.
    withHidden.insert(3, QStringLiteral("hideCloum"));
    withHidden.insert(7, QStringLiteral("hideCloum1"));
    QList<Column> cols = upperColumns(0, false, {withHidden, widths});
    EXPECT_EQ(ids(cols), reversed);
    // Widths belong to positions, not to identifiers: the first saved width goes to whichever
    // column the saved order puts first.
    EXPECT_EQ(cols.first().width, 60);
    // "操作" stays 100 whatever was saved.
    for (const Column& c : cols)
        if (c.identifier == u"canBeModify")
            EXPECT_EQ(c.width, 100);

    // A US list's 14 identifiers on a Hong Kong list: defaults, but 12 widths are still taken.
    cols = upperColumns(0, false, {ids(defaultUpperColumns(2)), widths});
    EXPECT_EQ(ids(cols), hkIds);
    // Position 1 takes 60 + 1 = 61 even though the identifiers saved with these widths were
    // refused.
    EXPECT_EQ(cols[1].width, 61);
    // Widths of the wrong count: the saved order, the default widths by position (each part
    // falls back on its own).
    cols = upperColumns(0, false, {reversed, widths.mid(0, 11)});
    EXPECT_EQ(ids(cols), reversed);
    EXPECT_EQ(cols.first().width, 100);
    EXPECT_EQ(cols.last().width, 120);
    // The fast trade window never takes a saved layout.
    EXPECT_EQ(ids(upperColumns(0, true, {reversed, widths})), hkIds);
    // An identifier this market does not show is not taken (a futures column on Hong Kong).
    QStringList foreign = hkIds;
    // The list still has 12 entries, so the count alone would let it pass. One identifier that
    // does not belong makes the whole saved order fall back to the default, not just that column.
    foreign[4] = QStringLiteral("supportT1");
    EXPECT_EQ(ids(upperColumns(0, false, {foreign, widths})), hkIds);
    // The unknown identifier is dropped without leaving a blank title, and "supportT1" is
    // translated although it belongs to the futures set: this lookup is not tied to one market.
    EXPECT_EQ(screenListTitArray({"toggle", "nothing", "supportT1"}),
              (QStringList{QString::fromUtf8("触发条件"), QString::fromUtf8("夜市交易")}));
}

TEST(CondListData, RequestFieldsPerMarket)
{
    struct Case {
        qint64 tradeType;
        const char* exchange;
        int supplier;
    };
    for (const Case& c : {Case{0, "K", 0}, Case{1, "v,t", 0}, Case{2, "P", 0}, Case{3, "F", 1}}) {
        // A newly built object is enough to form the request. It carries no status filter and no
        // security code, so one reply holds the orders of every tab and the split by status is
        // made locally.
        const StockCondOrderGetRequest r = CondListData(c.tradeType).listRequest();
        EXPECT_EQ(r.exchangetype(), c.exchange);
        EXPECT_EQ(r.stocktradesupplier(), c.supplier);
        EXPECT_EQ(r.pagesize(), "200");
        EXPECT_EQ(r.pageno(), "0");
        EXPECT_EQ(r.apiversion(), 3);
        EXPECT_EQ(r.condstatus_size(), 0);
        EXPECT_TRUE(r.securitycode().empty());
    }
}

TEST(CondListData, TabsSplitByStatusAndTheSelectionFollowsShorterReplies)
{
    CondListData d(0);
    QList<CondOrder> records;
    // Of these eleven statuses 1, 3 and 12 count as waiting; the other eight are ended.
    const int statuses[] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 17};
    // The seconds run from 10 to 20, so they keep two digits and the update times rise with the
    // index.
    for (int i = 0; i < 11; ++i)
        records << order(QByteArray::number(i).constData(), statuses[i], QByteArray("2026-12-16 10:00:").append(QByteArray::number(10 + i)).constData());
    EXPECT_TRUE(d.takeReply(page(records)));
    EXPECT_EQ(d.allList().size(), 11);
    QList<int> waiting;
    for (const CondOrder& r : d.waitList())
        waiting << r.status();
    // The waiting orders stand in the reply's order, oldest first here, while rows() starts with
    // the newest update on top.
    EXPECT_EQ(waiting, (QList<int>{1, 3, 12}));
    EXPECT_EQ(d.endList().size(), 8);
    d.setTab(1);
    EXPECT_EQ(d.rows().size(), 3);
    d.setTab(2);
    EXPECT_EQ(d.rows().size(), 8);
    d.setTab(7); // another tag keeps the tab
    EXPECT_EQ(d.tab(), 2);

    // Five rows, row 4 selected; a reply of three selects row 2, one of none selects nothing
    // and posts no refresh.
    d.setTab(0);
    d.takeReply(page(records.mid(0, 5)));
    // Row 4 is the last of five, so it lies outside the next reply of three, whose last row is 2.
    d.setSelectRow(4);
    EXPECT_TRUE(d.takeReply(page(records.mid(0, 3))));
    EXPECT_EQ(d.selectRow(), 2);
    EXPECT_FALSE(d.takeReply(page({})));
    EXPECT_EQ(d.selectRow(), -1);
    // Records again after an empty list: the first row is selected, as when the list opened, and
    // the refresh of tracked orders is posted again.
    EXPECT_TRUE(d.takeReply(page(records.mid(0, 3))));
    EXPECT_EQ(d.selectRow(), 0);

    // A locked account empties the stored lists on a tab change.
    d.takeReply(page(records));
    bool open = true;
    // The gate captures the flag by reference, so the account can be locked after the gate is
    // installed. The lists are filled beforehand, as otherwise finding them empty would prove
    // nothing.
    d.setGate([&open] { return open; });
    open = false;
    d.setTab(1);
    EXPECT_TRUE(d.allList().isEmpty());
    EXPECT_TRUE(d.rows().isEmpty());
}

TEST(CondListData, RecordsWithoutADataTypeTakeTheDataCentresWhenItHasOne)
{
    CondListData d(0);
    // The lookup answers every code, but for codes other than 00700.HK its data type is empty.
    // Such an answer must change nothing, not even the name it brings along.
    d.setSecurityLookup([](const QString& code) -> std::optional<CondListData::Known> {
        if (code == u"00700.HK")
            return CondListData::Known{QStringLiteral("10000"), QStringLiteral("From centre")};
        return CondListData::Known{QString(), QStringLiteral("ignored")};
    });
    CondOrder known = order("1", 1, "2026-12-16 10:00:00");
    CondOrder unknown = order("2", 1, "2026-12-16 10:00:01");
    unknown.set_securitycodewithsuffix("99999.HK");
    CondOrder typed = order("3", 1, "2026-12-16 10:00:02");
    // This record has the code the lookup knows, so its name "3" staying as it is shows that a
    // data type of its own keeps the centre's values out.
    typed.set_datatype("10001");
    d.takeReply(page({known, unknown, typed}));
    // Records are found by id because the check should not depend on the list's order.
    for (const CondOrder& r : d.allList()) {
        const QString id = QString::fromStdString(r.id());
        if (id == u"1")
            EXPECT_TRUE(r.datatype() == "10000" && r.stockname() == "From centre");
        if (id == u"2")
            EXPECT_TRUE(r.datatype().empty() && r.stockname() == "2") << "the server's name stays";
        if (id == u"3")
            EXPECT_EQ(r.stockname(), "3");
    }
}

TEST(CondListData, TriggeredOrderQueryAndAnswers)
{
    CondOrder r = order("1", 2, "2026-12-16 10:00:00");
    r.add_entrustno("111");
    r.add_entrustno("222");
    r.set_exchangetype("K");
    r.set_entrusttime("2026-12-16 10:01:00");
    auto q = CondListData::triggerQuery(r);
    ASSERT_TRUE(q);
    // Each order number gets its own "|1" for this record, and commas join the pairs.
    EXPECT_EQ(q->entrustNos, QStringLiteral("111|1,222|1"));
    // The date is the day part of the trigger time without its dashes: "2026-12-16 10:01:00" gives
    // "20261216".
    EXPECT_EQ(q->entrustDate, QStringLiteral("20261216"));
    r.set_entrusttime("10:01:00");
    // "10:01:00" has 8 characters, so no date can be read from it. The query is still made, with
    // an empty date.
    EXPECT_EQ(CondListData::triggerQuery(r)->entrustDate, QString()) << "shorter than 9 characters";
    r.clear_entrustno();
    // Without any order number there is nothing to ask for, and the result is an empty optional.
    EXPECT_FALSE(CondListData::triggerQuery(r));

    CondListData d(0);
    auto answer = [](const char* text) { return QJsonDocument::fromJson(text).object(); };
    EXPECT_TRUE(d.takeTriggered(answer(R"({"ro":{"respCode":"0000"},"data":[
        {"stockCode":"00700.HK","entrustId":"9","entrustAmount":"200","zonedEntrustTime":2},
        {},
        7,
        {"stockCode":"00700.HK","entrustId":"8","entrustAmount":"1000","zonedEntrustTime":1,"unknownKey":"x"}]})")));
    // Two of the four entries survive. The one with "unknownKey" is among them: a key the model
    // does not know does not cost the row.
    ASSERT_EQ(d.triggered().size(), 2) << "empty objects and non-objects are skipped";
    EXPECT_EQ(d.triggered()[0].entrustId(), QStringLiteral("9")) << "newest first (createTime DESC)";
    // Ignored answers keep the rows: another code, no "ro", "data" not an array.
    for (const char* text : {R"({"ro":{"respCode":"112"},"data":[]})", R"({"data":[]})",
                             R"({"ro":{"respCode":"0000"},"data":{"a":1}})"})
        EXPECT_FALSE(d.takeTriggered(answer(text))) << text;
    EXPECT_EQ(d.triggered().size(), 2);
}

TEST(CondListData, HeaderClicksSortOrLeaveTheRows)
{
    CondListData d(0);
    d.takeReply(page({order("a", 1, "2026-12-16 10:00:01", 200), order("b", 1, "2026-12-16 10:00:03", 1000),
                      order("c", 1, "2026-12-16 10:00:02", 30)}));
    // The update times end in 01, 03 and 02 for a, b and c, so newest first reads b, c, a.
    EXPECT_EQ(rowIds(d), (QStringList{"b", "c", "a"})) << "updateTime descending at the start";
    for (const char* fixed : {"entrustPrice", "statusDesc", "toggle", "canBeModify", "condType", "supportShortDeal"}) {
        EXPECT_FALSE(d.clickHeader(Grid::Upper, QString::fromLatin1(fixed))) << fixed;
        EXPECT_EQ(rowIds(d), (QStringList{"b", "c", "a"})) << fixed;
    }
    // Asked of a futures list, because this column belongs to that market's upper set.
    EXPECT_FALSE(CondListData(3).clickHeader(Grid::Upper, QStringLiteral("supportT1")));
    EXPECT_FALSE(d.clickHeader(Grid::Lower, QStringLiteral("beforeAndAfterSupport")));

    // Volume sorts numerically: the first click descending, the second ascending.
    EXPECT_TRUE(d.clickHeader(Grid::Upper, QStringLiteral("volume")));
    EXPECT_EQ(d.sortState(Grid::Upper).direction, QStringLiteral("DESC"));
    // The volumes are 1000, 200 and 30 for b, a and c. Compared as text, "30" would come first in
    // descending order and give c, a, b.
    EXPECT_EQ(rowIds(d), (QStringList{"b", "a", "c"}));
    d.clickHeader(Grid::Upper, QStringLiteral("volume"));
    EXPECT_EQ(rowIds(d), (QStringList{"c", "a", "b"})) << "1000 after 200 ascending";
    // Names: descending, then ascending.
    d.clickHeader(Grid::Upper, QStringLiteral("stockName"));
    EXPECT_EQ(rowIds(d), (QStringList{"c", "b", "a"}));
    d.clickHeader(Grid::Upper, QStringLiteral("stockName"));
    EXPECT_EQ(rowIds(d), (QStringList{"a", "b", "c"}));
    // Back to volume: the direction it had when last sorted (ascending).
    d.clickHeader(Grid::Upper, QStringLiteral("volume"));
    // Volume was left ascending before the name sort. Coming back neither restarts it at
    // descending nor flips it.
    EXPECT_EQ(d.sortState(Grid::Upper).direction, QStringLiteral("ASC"));
    // The update time's first click switches it to ascending.
    d.clickHeader(Grid::Upper, QStringLiteral("createTime"));
    // The "createTime" column sorts by the update time, the one time these records carry. The list
    // opened with it descending, so a first click turns it round to a, c, b.
    EXPECT_EQ(rowIds(d), (QStringList{"a", "c", "b"}));
}

TEST(CondListData, UnlistedIdSelectsNothing)
{
    CondListData d(0);
    d.takeReply(page({order("a", 1, "2026-12-16 10:00:01"), order("b", 4, "2026-12-16 10:00:02")}));
    // "b" has the later update time and takes row 0, which puts "a" in row 1. The missing id gives
    // -1, the same value that stands for no selection.
    EXPECT_EQ(d.rowOfId(QStringLiteral("a")), 1);
    EXPECT_EQ(d.rowOfId(QStringLiteral("zzz")), -1);
}

TEST(CondListActions, MenusOfBothGrids)
{
    // Marks disabled entries with "(off)", so one string comparison checks the wording, the order
    // and the enabled state together.
    auto texts = [](const QList<MenuItem>& items) {
        QStringList out;
        for (const MenuItem& i : items)
            out << i.text + (i.enabled ? QString() : QStringLiteral("(off)"));
        return out;
    };
    UserTradeModel buy;
    buy.setEntrustBs(QStringLiteral("1"));
    buy.setCanBeUpdated(1);
    buy.setCanBeCanceled(1);
    buy.setEntrustTypeNum(QStringLiteral("0"));
    const QString u = QString::fromUtf8("改单,改至卖一价,撤单,买入,卖出,查看报价");
    EXPECT_EQ(texts(menuItems(true, 0, &buy)).join(','), u);
    UserTradeModel sell = buy;
    sell.setEntrustBs(QStringLiteral("2"));
    // The second entry depends on the side: a buy is moved to the first ask price, a sell to the
    // first bid price.
    EXPECT_EQ(texts(menuItems(true, 0, &sell))[1], QString::fromUtf8("改至买一价"));
    UserTradeModel market = buy;
    // The copy keeps its "can be updated" flag of 1, yet both modifying entries turn off: price
    // type "5" rules them out by itself. Cancelling is turned off separately by its own flag.
    market.setEntrustTypeNum(QStringLiteral("5"));
    market.setCanBeCanceled(0);
    EXPECT_EQ(texts(menuItems(true, 0, &market)).join(','),
              QString::fromUtf8("改单(off),改至卖一价(off),撤单(off),买入,卖出,查看报价"));
    const QString three = QString::fromUtf8("买入,卖出,查看报价");
    // Without a row there is no order to change or cancel, so the three general entries remain and
    // the null pointer is accepted.
    EXPECT_EQ(texts(menuItems(false, 0, nullptr)).join(','), three);
    EXPECT_EQ(texts(menuItems(true, 3, &buy)).join(','), three) << "futures lists";
}

TEST(CondListActions, OperationIconsAndTheirSquares)
{
    // The frame spans x 100 to 200 and y 24 to 48. Its origin is not zero, so a hit test that
    // forgot the cell's offset would fail.
    const QRectF frame(100, 24, 100, 24);
    CondOrder sleeping = order("g", 12, "");
    sleeping.set_canbemodify(1);
    sleeping.set_canberecall(1);
    EXPECT_EQ(condIcons(sleeping),
              (QList<CondIcon>{CondIcon::Modify, CondIcon::Wake, CondIcon::Cancel, CondIcon::Copy}));
    // The wake icon is the second: its square starts 26 points from the cell's left edge.
    EXPECT_EQ(condIconSquare(1, frame).x(), frame.x() + 26);
    // 30 points from the left edge lies inside the second square, which starts at 26.
    EXPECT_EQ(condIconAt(sleeping, frame, QPointF(frame.x() + 30, frame.center().y())), CondIcon::Wake);
    EXPECT_EQ(condIconTip(CondIcon::Wake), QString::fromUtf8("解除休眠"));
    CondOrder ended = order("e", 4, "");
    // Copy is fourth for the sleeping order and first here. Icons close up without gaps, so a
    // square's meaning depends on the order's own icon list.
    EXPECT_EQ(condIcons(ended), QList<CondIcon>{CondIcon::Copy});
    EXPECT_EQ(condIconAt(ended, frame, QPointF(frame.x() + 8, frame.center().y())), CondIcon::Copy);
    // The point that hit the wake icon above hits nothing here, since this order has no second
    // icon.
    EXPECT_FALSE(condIconAt(ended, frame, QPointF(frame.x() + 30, frame.center().y())));

    UserTradeModel grey;
    grey.setCanBeCanceled(1);
    grey.setCanBeUpdated(1);
    grey.setEntrustTypeNum(QStringLiteral("6"));
    // The update flag is set, but price type "6" still takes the modify action away, while
    // cancelling at the right edge keeps working.
    EXPECT_EQ(placedActionAt(grey, frame, QPointF(frame.x() + 6, frame.y() + 8)), PlacedAction::None);
    EXPECT_EQ(placedActionAt(grey, frame, QPointF(frame.right() - 10, frame.y() + 8)), PlacedAction::Cancel);
    UserTradeModel cancelOnly;
    cancelOnly.setCanBeCanceled(1);
    // When cancelling is the one action available, the middle of the cell hits it.
    EXPECT_EQ(placedActionAt(cancelOnly, frame, frame.center()), PlacedAction::Cancel);
    EXPECT_EQ(placedActionTip(PlacedAction::Cancel), QString::fromUtf8("可撤单"));
    // The result has three states: true for the left arrow, false for the right one and empty
    // between them. Comparing with a filled optional keeps "right arrow" apart from "no arrow".
    EXPECT_EQ(priceArrowAt(frame, QPointF(frame.x() + 2, frame.center().y())), std::optional<bool>(true));
    EXPECT_EQ(priceArrowAt(frame, QPointF(frame.right() - 2, frame.center().y())), std::optional<bool>(false));
    EXPECT_FALSE(priceArrowAt(frame, frame.center()));
}

TEST(CondListActions, ModifyAndCopyBaseData)
{
    CondOrder trailing = order("t", 1, "");
    trailing.set_condtype("5");
    QVariantMap base = condWindowBaseData(trailing, 0, true);
    // The window's order type is a numbering of its own: condition type "5" becomes 3 and "10"
    // becomes 6.
    EXPECT_EQ(base.value("orderType").toLongLong(), 3);
    // The key must be spelled exactly like this, because a QVariantMap answers an unknown key with
    // an invalid value that reads as 0. The last argument chooses the number: true gives 1, false
    // gives 2.
    EXPECT_EQ(base.value("palceOrderType").toLongLong(), 1);
    // The whole record travels in the map beside the numbers, so it can be taken out again as a
    // CondOrder.
    EXPECT_TRUE(base.value("CondOrder").canConvert<CondOrder>());
    CondOrder grid = order("g", 1, "");
    grid.set_condtype("10");
    base = condWindowBaseData(grid, 2, false);
    EXPECT_EQ(base.value("orderType").toLongLong(), 6);
    EXPECT_EQ(base.value("palceOrderType").toLongLong(), 2);
    EXPECT_EQ(base.value("tradeType").toLongLong(), 2);
}
