// The alert row on screen (offscreen): its line text and picture, the switch turning the record
// over before the owner hears of it, a passive owner, the hover buttons following the pointer,
// and the two heights with their bottom line rule.
#include "analysis/alerts/QVStockWarningIitemView.h"

#include <QApplication>
#include <QEnterEvent>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QVStockRemindPtr record(int remindType, const char* value, int freq, int status = 1)
{
    auto r = std::make_shared<StockRemindVo>();
    r->set_id("1");
    r->set_remindtype(remindType);
    r->set_remindvalue(value);
    r->set_remindfreq(freq);
    r->set_status(status);
    return r;
}

struct Passive : WarningItemViewProtocol {
    bool answer = false;
    bool warningItemViewSupportHover(QVStockWarningIitemView*, int) override { return answer; }
};

void enter(QWidget& w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&w, &e);
}

void leave(QWidget& w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

TEST(StockAlertRowView, LineTextAndPicture)
{
    // A price reads with its market's decimals whatever text the server kept, so two price
    // alerts of one market read alike ("379.200港币" beside "368.800港币", not "368.8港币").
    struct Case {
        int remindType, freq;
        const char* value;
        const char* text;
        const char* picture;
        int market = 0;
    };
    const Case cases[] = {
        {1, 1, "10.5", "价格上涨到 10.500港币 | 仅提醒一次", "QVCommon_ibell_rise"},
        {1, 1, "379.200", "价格上涨到 379.200港币 | 仅提醒一次", "QVCommon_ibell_rise"},
        {2, 1, "368.8", "价格下跌到 368.800港币 | 仅提醒一次", "QVCommon_ibell_fall"},
        {1, 1, "189.2", "价格上涨到 189.20美元 | 仅提醒一次", "QVCommon_ibell_rise", 2},
        {1, 1, "1689.7", "价格上涨到 1689.70人民币 | 仅提醒一次", "QVCommon_ibell_rise", 1},
        {5, 2, "", "公告提醒", "QVCommon_ibell_news"},
        {3, 2, "5", "日涨幅超 5% | 每日提醒一次", "QVCommon_ibell_dailyrise"},
        {14, 0, "100", "日成交量超 100万股 | 仅提醒一次", "QVCommon_bell_vol_above"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QVStockWarningIitemView row;
        row.setMarketType(c.market);
        row.setStockType(0);
        row.setDataModel(record(c.remindType, c.value, c.freq));
        EXPECT_EQ(row.lineText(), QString::fromUtf8(c.text));
        EXPECT_EQ(row.iconName(), QString::fromUtf8(c.picture));
    }
}

TEST(StockAlertRowView, SwitchTurnsTheRecordOverFirst)
{
    QVStockWarningIitemView row;
    QList<int> heard;
    row.setSwitchBlock([&](int r, const QVStockRemindPtr& rec) { heard << r << rec->status(); });
    row.setRow(3);
    row.setDataModel(record(1, "10", 1, 1));
    EXPECT_EQ(row.switchImageName(), u"QVCommon_btn_open");
    row.switchButton()->click();
    EXPECT_EQ(heard, (QList<int>{3, 0}));
    EXPECT_EQ(row.switchImageName(), u"QVCommon_btn_close");
    row.dataModel()->set_status(7); // anything but 0 counts as on
    row.switchClick();
    EXPECT_EQ(row.dataModel()->status(), 0);
    row.switchClick();
    EXPECT_EQ(row.dataModel()->status(), 1);

    // A passive owner: no hover buttons, and the switch does not react.
    Passive passive;
    row.setDelegate(&passive);
    row.show();
    enter(row);
    EXPECT_FALSE(row.switchButton()->isEnabled());
    EXPECT_TRUE(row.editButton()->isHidden() && row.deleteButton()->isHidden());
    row.switchClick();
    EXPECT_EQ(row.dataModel()->status(), 1);
}

TEST(StockAlertRowView, HoverButtonsAndHeights)
{
    QVStockWarningIitemView setRow;
    setRow.setDataModel(record(1, "10", 1));
    setRow.resize(400, 32);
    setRow.show();
    EXPECT_EQ(setRow.height(), 32);
    EXPECT_TRUE(setRow.editButton()->isHidden()) << "outside: hidden";
    enter(setRow);
    EXPECT_FALSE(setRow.editButton()->isHidden());
    EXPECT_FALSE(setRow.deleteButton()->isHidden());
    EXPECT_FALSE(setRow.bottomLine()->isHidden()) << "the set-alert row shows its line under the pointer";
    leave(setRow);
    EXPECT_TRUE(setRow.editButton()->isHidden());
    EXPECT_TRUE(setRow.bottomLine()->isHidden());

    QVStockWarningIitemView listRow;
    listRow.setIsWarningListItem(true);
    listRow.setDataModel(record(1, "10", 1));
    listRow.show();
    EXPECT_EQ(listRow.height(), 26);
    enter(listRow);
    EXPECT_FALSE(listRow.editButton()->isHidden());
    EXPECT_TRUE(listRow.bottomLine()->isHidden()) << "the list row's line does not follow the pointer";

    int edits = 0, deletes = 0;
    listRow.setEditBlock([&](int, const QVStockRemindPtr&) { ++edits; });
    listRow.setDeleteBlock([&](int, const QVStockRemindPtr&) { ++deletes; });
    listRow.editButton()->click();
    listRow.deleteButton()->click();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(deletes, 1);
}

} // namespace
