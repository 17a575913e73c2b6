// The watchlist settings window: which group row is selected (the positions group, deletions,
// arrows), the ticks of the security list and its header box, the drag rules of both lists, the
// display options with their preferences, notifications and cloud writes, and the rows and cells.
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptionalNotyBody.h"
#include "watchlist/ui/QVOptDeleteStockWc.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"
#include "watchlist/ui/QVOptionalSettingGroupView.h"
#include "watchlist/ui/QVOptionalSettingStockCell.h"
#include "watchlist/ui/QVOptionalSettingWc.h"
#include "watchlist/ui/QVOptionalTableRowView.h"
#include "watchlist/QVOptionalTabViewVC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace watchlistui;
using GroupPtr = QVOptionalSettingWc::GroupPtr;

namespace {

// A group of seven Hong Kong stocks and one US stock for the drag rules.
const QByteArray kManyCopy = R"([
    {"name":"全部","groupId":"S0","orderNum":"1","isSystem":"1","systemGroupIndex":"0",
     "stockArr":[{"securityCode":"00001.HK","name":"A","dataType":"10000"},
                 {"securityCode":"00002.HK","name":"B","dataType":"10000"},
                 {"securityCode":"00003.HK","name":"C","dataType":"10000"},
                 {"securityCode":"00004.HK","name":"D","dataType":"10000"},
                 {"securityCode":"00005.HK","name":"E","dataType":"10000"},
                 {"securityCode":"00006.HK","name":"F","dataType":"10000"},
                 {"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"港股","groupId":"S1","orderNum":"2","isSystem":"1","systemGroupIndex":"1","stockArr":[]},
    {"name":"美股","groupId":"S2","orderNum":"3","isSystem":"1","systemGroupIndex":"2","stockArr":[]},
    {"name":"Tech","groupId":"C1","orderNum":"4","isSystem":"0","systemGroupIndex":"",
     "stockArr":[{"securityCode":"AAPL","name":"Apple","dataType":"20000"}]},
    {"name":"Bank","groupId":"C2","orderNum":"5","isSystem":"0","systemGroupIndex":"","stockArr":[]}])";

QStringList rowCodes(const QVOptionalSettingWc& w)
{
    QStringList out;
    for (const auto& r : w.stocks())
        out << r->securityCode();
    return out;
}

QMimeData* payload(const QString& type, QList<int> indexes, std::optional<QVStockItem> stock = std::nullopt)
{
    return qv::optionaldrag::toMime({type, std::move(indexes), std::move(stock)});
}

void confirmDeletion(QVOptionalStocksManager& m, const GroupPtr& group, int index)
{
    // What the network helper does once the server confirmed request 140.
    m.deleteGroupBy(group->groupId);
    QVNotificationCenter::defaultCenter().postNotification(
        QVOptionalNotyBody::kNotificationName, nullptr,
        QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kGroupDeleted,
                                     {{"group", QVariant::fromValue(group)}, {"groupIdx", QString::number(index)}}));
}

} // namespace

TEST(WatchlistSettings, WhichGroupRowIsSelected)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QVOptionalSettingWc w;
    EXPECT_EQ(w.windowTitle(), "自选管理");
    // Positions lie fourth in the manager's list and are not listed here.
    w.openWithGroup(m.getPositionGroupModel());
    EXPECT_EQ(w.groups().size(), 6);
    EXPECT_EQ(w.selectGroup(), m.allGroup());
    EXPECT_EQ(w.selectGroupRow(), 0);
    w.openWithGroup(m.getLocalGroupModelWithGroupId("C1"));
    EXPECT_EQ(w.selectGroupRow(), 3) << "fifth in the manager's list, fourth here";
    EXPECT_EQ(w.stockTitleLabel()->text(), "Tech 中的股票");
    EXPECT_EQ(rowCodes(w), QStringList({"00700.HK", "AAPL"}));
    EXPECT_EQ(w.stockSearchVc()->marketType(), -1);
    w.openWithGroup(m.hkGroup());
    EXPECT_EQ(w.stockSearchVc()->marketType(), 0);
    EXPECT_EQ(w.stockSearchVc()->placeHolder(), "输入港股代码/名称/拼音");

    // Deleting asks first; "取消" does nothing, "确认" selects the group above and asks the server.
    ScriptedAlerts alerts;
    SentRequests sent;
    const auto bank = m.getLocalGroupModelWithGroupId("C2");
    alerts.answers = {qv::optionalalert::kSecondButton};
    w.deleteGroupWithGroupIdx(4);
    EXPECT_TRUE(sent.types().isEmpty());
    w.deleteGroupWithGroupIdx(4);
    ASSERT_EQ(alerts.asked.size(), 2);
    EXPECT_EQ(alerts.asked[1].message, "删除分组");
    EXPECT_EQ(alerts.asked[1].informativeText, "确认要删除分组吗？");
    EXPECT_EQ(sent.types(), QList<int>({QVOptNetComponets::kDeleteGroup}));
    confirmDeletion(m, bank, 5);
    EXPECT_EQ(w.groups().size(), 5);
    EXPECT_EQ(w.selectGroup()->groupId, "C1");
    EXPECT_EQ(w.selectGroupRow(), 3);
    // A system group, or a row outside the list, is never deleted and nothing is asked.
    w.deleteGroupWithGroupIdx(0);
    w.deleteGroupWithGroupIdx(9);
    EXPECT_EQ(alerts.asked.size(), 2);

    // Arrows move one row, and nothing at either end.
    w.groupTableView()->selectRow(0);
    EXPECT_FALSE(w.moveGroupSelection(Qt::Key_Up));
    EXPECT_TRUE(w.moveGroupSelection(Qt::Key_Down));
    EXPECT_EQ(w.selectGroupRow(), 1);
    w.groupTableView()->selectRow(int(w.groups().size()) - 1);
    EXPECT_FALSE(w.moveGroupSelection(Qt::Key_Down));
    QTest::keyClick(w.groupTableView(), Qt::Key_Up);
    EXPECT_EQ(w.selectGroupRow(), int(w.groups().size()) - 2);

    // Tabs: the shown tab chosen again changes nothing.
    w.selectViewSelectChanged(w.selectView(), 0);
    EXPECT_EQ(w.pages()->currentIndex(), 0);
    w.selectViewSelectChanged(w.selectView(), 2);
    EXPECT_EQ(w.currentIndex(), 2);
    EXPECT_EQ(w.pages()->currentWidget(), w.listShowView());
}

// The settings window stays above the window of the list that first opened it, and closing that
// window does not take the kept settings window with it.
TEST(WatchlistSettings, OpensAboveTheCallersWindow)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QVOptionalSettingWc* w = host(m).optionalSettingWc();
    {
        QWidget main;
        auto* strip = new QVOptionalTabViewVC(false, &main);
        main.show();
        strip->showOptionalSettingWcWithGroup(m.getLocalGroupModelWithGroupId("C1"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->selectGroup()->groupId, "C1");
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
        // Only a dialog-type window is kept above the window it is attached to.
        EXPECT_EQ(w->windowHandle()->type(), Qt::Dialog);
        EXPECT_EQ(w->parentWidget(), nullptr) << "the UI components own it, not the caller";

        // Another list opening it later does not move it.
        QWidget other;
        auto* second = new QVOptionalTabViewVC(true, &other);
        other.show();
        second->showOptionalSettingWcWithGroup(m.allGroup());
        EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
        EXPECT_EQ(w->selectGroup(), m.allGroup());
        w->close();
    }
    EXPECT_EQ(w->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(w->windowTitle(), "自选管理");
}

TEST(WatchlistSettings, TicksAndTheHeaderBox)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QVOptionalSettingWc w;
    w.openWithGroup(m.allGroup());
    ASSERT_EQ(w.stocks().size(), 4);
    EXPECT_EQ(w.headerState(), Qt::Unchecked);
    for (int i = 0; i < 4; ++i)
        w.stockCheckClicked(w.stockTableView(), i);
    EXPECT_EQ(w.headerState(), Qt::Checked);
    w.stockCheckClicked(w.stockTableView(), 0);
    EXPECT_EQ(w.headerState(), Qt::PartiallyChecked);
    for (int i = 1; i < 4; ++i)
        w.stockCheckClicked(w.stockTableView(), i);
    EXPECT_EQ(w.headerState(), Qt::PartiallyChecked) << "nothing ticked still shows mixed";
    EXPECT_TRUE(w.selectStocks().isEmpty());
    w.stockHeaderView()->codeBtn()->click();
    EXPECT_EQ(w.headerState(), Qt::Checked);
    EXPECT_EQ(w.selectStocks().size(), 4);

    // A smart-sort rebuild keeps every row ticked, and "删除股票" deletes them all.
    m.uiComponets().setNeedSmartSort(true);
    EXPECT_EQ(w.selectStocks().size(), 4);
    for (const auto& r : w.stocks())
        EXPECT_TRUE(r->selected);
    SentRequests sent;
    w.delBtn()->click();
    EXPECT_EQ(sent.types(), QList<int>({QVOptionalStocksManager::kDeleteStocks}));

    // Another group clears the ticks and the header box.
    w.groupTableView()->selectRow(4);
    EXPECT_EQ(w.headerState(), Qt::Unchecked);
    EXPECT_TRUE(w.selectStocks().isEmpty());
    sent.clear();
    w.delBtn()->click();
    EXPECT_TRUE(sent.types().isEmpty()) << "nothing ticked, nothing sent";

    // Invalid securities enable their button; its window shows their number.
    m.allGroup()->stockArr[1]->setIsValid(QStringLiteral("0"));
    m.allGroup()->stockArr[3]->setIsValid(QStringLiteral("0"));
    w.groupTableView()->selectRow(0);
    EXPECT_TRUE(w.delInvalidBtn()->isEnabled());
    EXPECT_EQ(w.invalidStocks().size(), 2);
    w.delInvalidBtn()->click();
    QVOptDeleteStockWc* invalid = host(m).deleteInvalidStockWc();
    EXPECT_TRUE(invalid->isVisible());
    EXPECT_EQ(invalid->windowTitle(), "删除失效的股票(2)");
    EXPECT_EQ(invalid->invalidArr().size(), 2);
    w.groupTableView()->selectRow(5);
    EXPECT_FALSE(w.delInvalidBtn()->isEnabled());
}

TEST(WatchlistSettings, DragRules)
{
    QVOptionalStocksManager& m = sessionWithGroups(kManyCopy);
    QVOptionalSettingWc w;
    w.openWithGroup(m.allGroup());
    const QString stocks = qv::optionaldrag::kStocksType, groups = qv::optionaldrag::kGroupsType;
    ASSERT_EQ(w.stocks().size(), 7);

    // Row 2 into the gap above row 5: to 4, row 3 selected.
    std::unique_ptr<QMimeData> drag(w.writeRows(w.stockTableView(), {2}));
    ASSERT_TRUE(drag);
    EXPECT_TRUE(w.dropOnStockTable(drag.get(), 5));
    EXPECT_EQ(rowCodes(w), QStringList({"00001.HK", "00002.HK", "00004.HK", "00005.HK", "00003.HK", "00006.HK", "AAPL"}));
    EXPECT_EQ(w.selectStockRow(), 3);
    // Below the last row: to the end.
    std::unique_ptr<QMimeData> first(payload(stocks, {0}));
    EXPECT_TRUE(w.dropOnStockTable(first.get(), 7));
    EXPECT_EQ(rowCodes(w).last(), "00001.HK");
    std::unique_ptr<QMimeData> far(payload(stocks, {0}));
    EXPECT_FALSE(w.dropOnStockTable(far.get(), 8));
    EXPECT_FALSE(w.dropOnStockTable(far.get(), -1));
    // A drag whose first row lies beyond the rows does not start.
    EXPECT_EQ(w.writeRows(w.stockTableView(), {7}), nullptr);

    // Under smart sort a Hong Kong stock cannot take a US stock's place.
    m.uiComponets().setNeedSmartSort(true);
    const QStringList before = rowCodes(w);
    const int us = int(before.indexOf("AAPL"));
    const int hk = us == 0 ? 1 : 0;
    std::unique_ptr<QMimeData> cross(payload(stocks, {hk}));
    SentRequests sent;
    sent.clear();
    EXPECT_FALSE(w.dropOnStockTable(cross.get(), hk < us ? us + 1 : us));
    EXPECT_EQ(rowCodes(w), before);
    EXPECT_TRUE(sent.types().isEmpty());
    m.uiComponets().setNeedSmartSort(false);
    const QStringList plain = rowCodes(w);

    // A group dropped on the security list, or something without a type, changes nothing.
    std::unique_ptr<QMimeData> group(payload(groups, {3}));
    EXPECT_TRUE(w.dropOnStockTable(group.get(), 1));
    QMimeData foreign;
    foreign.setText("00700.HK");
    EXPECT_TRUE(w.dropOnGroupTable(&foreign, 1));
    EXPECT_EQ(rowCodes(w), plain);
    // Only the window's own lists may be drag sources.
    QWidget other;
    EXPECT_FALSE(w.stockTableView()->acceptsDragFrom(&other));
    EXPECT_TRUE(w.stockTableView()->acceptsDragFrom(w.groupTableView()));

    // Groups: below the last group refused; Tech to the end of the list is sent as the new order.
    std::unique_ptr<QMimeData> tech(w.writeRows(w.groupTableView(), {3}));
    EXPECT_FALSE(w.dropOnGroupTable(tech.get(), int(w.groups().size())));
    EXPECT_FALSE(w.dropOnGroupTable(tech.get(), -1));
    EXPECT_TRUE(w.dropOnGroupTable(tech.get(), 4));
    EXPECT_EQ(w.groups()[3]->groupId, "C1") << "from 3 to r 4 is the same place";
    std::unique_ptr<QMimeData> bank(payload(groups, {4}));
    EXPECT_TRUE(w.dropOnGroupTable(bank.get(), 1));
    EXPECT_EQ(w.groups()[1]->groupId, "C2");
    EXPECT_EQ(w.selectGroupRow(), 1);
    EXPECT_EQ(sent.types().count(QVOptionalStocksManager::kSortGroups), 2);

    // A security dropped on a group is added to it.
    sent.clear();
    std::unique_ptr<QMimeData> add(payload(stocks, {0}, item("00001.HK", "10000", "A")));
    EXPECT_TRUE(w.dropOnGroupTable(add.get(), 1));
    EXPECT_EQ(sent.types(), QList<int>({QVOptionalStocksManager::kAddStocks}));
}

TEST(WatchlistSettings, DisplayOptions)
{
    QVOptionalStocksManager& s = sessionWithGroups();
    QVPreferenceManager::setPreferenceValue(QString(), QVOptNetComponets::kPendingWritesKey);
    s.netComponets().setHostUrl(QStringLiteral("https://127.0.0.1:1"));
    QVOptionalSettingWc w;
    w.openWithGroup(s.allGroup());
    QVOptUIComponets& ui = s.uiComponets();
    EXPECT_EQ(w.hkDropFrame()->width(), 400);
    EXPECT_EQ(w.hkDropFrame()->height(), 24);
    EXPECT_EQ(w.hkDropView()->currentData().toString(), "S1");
    EXPECT_EQ(w.usDropView()->currentData().toString(), "S2");
    EXPECT_TRUE(w.smartSwtBtn()->isChecked());

    // Smart display off: the drop-downs are disabled and keep their groups.
    w.smartSwtBtn()->click();
    EXPECT_FALSE(ui.needSmartShowGroup);
    EXPECT_FALSE(w.hkDropFrame()->isEnabled());
    EXPECT_EQ(w.hkDropView()->currentData().toString(), "S1");
    w.smartSwtBtn()->click();
    EXPECT_TRUE(w.hkDropFrame()->isEnabled());

    // Picking a group stores it.
    const int tech = w.hkDropView()->findData("C1");
    w.hkDropPicked(tech);
    EXPECT_EQ(ui.hkShowGroupId, "C1");
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVOptUIComponets::kHkShowGroupKey).toString(), "C1");

    // The list preferences and their notification.
    ui.setNeedSmartSort(true);
    int styleChanges = 0, sortChanges = 0;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVOptUIComponets::kStyleChangedNotification,
                                                      [&](const QVNotification&) { ++styleChanges; });
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVOptUIComponets::kSmartSortChangedNotification,
                                                      [&](const QVNotification&) { ++sortChanges; });
    w.timeShareBtn()->click();
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVOptUIComponets::kChartTypeKey).toUInt(), 1u);
    w.timeShareBtn()->click();
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVOptUIComponets::kChartTypeKey).toUInt(), 0u);
    w.zdfBgBtn()->click();
    EXPECT_FALSE(ui.showBgColor);
    EXPECT_EQ(styleChanges, 3);

    // Reset: smart sort already on posts nothing; the list preferences stay.
    w.resetBtnClick();
    EXPECT_EQ(sortChanges, 0);
    EXPECT_EQ(ui.hkShowGroupId, "S1");
    EXPECT_EQ(w.hkDropView()->currentData().toString(), "S1");
    EXPECT_FALSE(ui.showBgColor);
    // One cloud write of 21, 22 and 117 (kept for later as the host cannot be reached).
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.netComponets().pendingWrites().isEmpty(); }, qvtest::deadlineMs(10000)));
    const QJsonObject written = s.netComponets().pendingWrites();
    EXPECT_EQ(written.keys(), QStringList({"117", "21", "22"}));
    EXPECT_EQ(written.value("117"), QJsonValue(true));
    EXPECT_EQ(written.value("22").toString(), "S2");
    w.smartSortBtn()->click();
    EXPECT_EQ(sortChanges, 1);
    w.resetBtnClick();
    EXPECT_EQ(sortChanges, 2) << "smart sort was off: the reset posts";
    EXPECT_TRUE(w.smartSortBtn()->isChecked());

    // A deleted group falls back to the system group in its drop-down; the stored id stays.
    w.hkDropPicked(w.hkDropView()->findData("C1"));
    confirmDeletion(s, s.getLocalGroupModelWithGroupId("C1"), 4);
    EXPECT_EQ(w.hkDropView()->currentData().toString(), "S1");
    EXPECT_EQ(ui.hkShowGroupId, "C1");

    // In English the drop-downs are wider.
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    QVOptionalSettingWc english;
    EXPECT_EQ(english.hkDropFrame()->width(), 450);
    QVClientConfig::shareClientConfig().setLocalizedType(0);
}

TEST(WatchlistSettings, RowsAndCells)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QVOptionalSettingWc w;
    w.openWithGroup(m.allGroup());
    auto* system = w.groupTableView()->optionalRowView(0);
    auto* own = w.groupTableView()->optionalRowView(4);
    ASSERT_TRUE(system && own);
    system->mouseEntered(nullptr, {});
    own->mouseEntered(nullptr, {});
    EXPECT_TRUE(system->isHoverLineVisible());
    EXPECT_FALSE(system->areButtonsVisible());
    EXPECT_TRUE(own->areButtonsVisible());
    EXPECT_EQ(own->buttonImageNames(), QStringList({"QVCommon_btn_edit", "QVCommon_btn_rub"}));

    // Codes of the buttons.
    EXPECT_EQ(QVOptionalTableRowView::operationFor(false, 1), 4u);
    EXPECT_EQ(QVOptionalTableRowView::operationFor(true, 1), 6u);
    EXPECT_EQ(QVOptionalTableRowView::operationFor(true, 0), 7u);
    EXPECT_EQ(QVOptionalTableRowView::operationFor(false, 0), 3u);
    EXPECT_EQ(QVOptionalTableRowView::operationFor(false, 2), 2u);

    // No hover while the list scrolls.
    w.stockTableView()->setScrolling(true);
    auto* stockRow = w.stockTableView()->optionalRowView(1);
    stockRow->mouseEntered(nullptr, {});
    EXPECT_FALSE(stockRow->isHoverLineVisible());
    w.stockTableView()->setScrolling(false);

    // The bottom button of a security row moves it to the bottom of the group.
    stockRow->mouseEntered(nullptr, {});
    ASSERT_TRUE(stockRow->areButtonsVisible());
    EXPECT_EQ(QVOptionalTableRowView::operationFor(false, 1), 4u);
    stockRow->btnClickEvent(1); // the list is rebuilt: stockRow is gone
    EXPECT_EQ(rowCodes(w), QStringList({"00700.HK", "09988.HK", "00005.HK", "AAPL"}));
    // The edit button of a group row opens the rename window for it.
    own = w.groupTableView()->optionalRowView(4); // made afresh with the list
    ASSERT_TRUE(own);
    own->btnClickEvent(0);
    EXPECT_TRUE(host(m).renameGroupWc()->isVisible());
    EXPECT_EQ(host(m).renameGroupWc()->group(), w.groups()[4]);
    EXPECT_EQ(w.selectGroupRow(), 4);

    // Cell texts.
    QVOptionalSettingStockCell cell;
    auto model = std::make_shared<QVOptionalStockModel>(QVOptionalStockModel::itemWithItem(item("00700.HK", "10000", "Tencent")));
    cell.setModel(model);
    EXPECT_EQ(cell.codeText(), "00700");
    EXPECT_EQ(cell.nameText(), "Tencent");
    EXPECT_EQ(cell.marketText(), "港股");
    model->setIsValid("0");
    EXPECT_EQ(cell.nameText(), "未知股票");
    auto nameless = std::make_shared<QVOptionalStockModel>(QVOptionalStockModel::itemWithItem(item("ZZZ", "99999", "")));
    cell.setModel(nameless);
    EXPECT_EQ(cell.nameText(), "--");
    EXPECT_EQ(QVOptionalSettingStockCell::marketName(4), "--");
    int clicked = 0;
    cell.setClickEvent([&](const std::shared_ptr<QVOptionalStockModel>& m) {
        EXPECT_TRUE(m->selected) << "the row is ticked before the block runs";
        ++clicked;
    });
    cell.codeBtnClick();
    EXPECT_EQ(clicked, 1);
}
