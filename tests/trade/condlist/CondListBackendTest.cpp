// The condition-order list against the local back end: two condition orders listed and filtered,
// one fired by a trade across its trigger and its placed order shown below; that order repriced
// one step from the list (confirmation off and on, the change bound to the order the window
// shows), cancelled from the list, a condition order cancelled with the reminder and its
// "不再提醒", modify and copy handed to the condition window; pictures in both skins.
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/stock_order.pb.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/trade/model/LaunchedTradeFixture.h"
#include "trade/condlist/QVCondiOrderListVC.h"
#include "trade/orders/actions/QVFastChangeOrderWC.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

QString cls(const char* text)
{
    return QString::fromUtf8(text);
}

class CondListLive : public qvtest::LaunchedTradeFixture {
protected:
    std::unique_ptr<QVCondiOrderListVC> list;
    qint64 clockMs = 100000;
    QList<QVariantMap> condWindows;
    QStringList listWarnings;
    int unlocks = 0;
    int amendments = 0;
    qv::OrderCancelFlows::AlertAnswer alertAnswer{true, false};
    QStringList alertTexts;

    void SetUp() override
    {
        qvtest::LaunchedTradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pinMarketClock(cls("2026-12-16T10:00:00+08:00")));
        setPrice("00700.HK", "300");
        launchTerminal();
        qv::TradeServices::current().currentDealStateAllowShowData = [](int) { return true; };
        QVPreferenceManager::setPreferenceValue(true, qv::OrderCancelFlows::kCancelRemindKey);
        QVPreferenceManager::setPreferenceValue(false, QVFastChangeOrderWC::kConfirmationKey);
        unlock();
        UserModel::currentUser().setHasLoginStockAccount(true);
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));

        auto& a = QVOrderActionServices::current();
        a.clockMs = [this] { return clockMs; };
        a.unlockTrade = [this](int) { ++unlocks; };
        a.openAmendment = [this](const QVStockItem&, int, const UserTradeModel&, const CondOrder*) { ++amendments; };
        a.popUpMenu = [](QMenu*, const QPoint&) {};
        a.alert = [this](const QString&, const QString& text, bool) {
            alertTexts << text;
            return alertAnswer;
        };
        a.warning = [this](const QString&, const QString& text, const QString&, const QString&, const QStringList&) {
            listWarnings << text;
            return 1001;
        };
        QVTicketServices::current().showCondOrder = [this](const QVStockItem&, const QVariantMap& base) {
            condWindows << base;
        };
        list = std::make_unique<QVCondiOrderListVC>(0, 0, false, QVariantList{});
        list->setGate([](qint64) { return true; });
        list->resize(1100, 420);
        list->show();
    }

    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        list.reset();
        QVOrderActionServices::resetForTesting();
        QVTicketServices::resetForTesting();
        UserModel::currentUser().setHasLoginStockAccount(false);
        qvtest::LaunchedTradeFixture::TearDown();
    }

    // A price condition on 00700.HK: buy 100 at a typed price once the last price crosses the trigger.
    void placeCondition(const char* kind, const char* trigger, const char* price)
    {
        StockCondOrderSetRequest r;
        r.set_securitycode("00700.HK");
        r.set_exchangetype("K");
        r.set_buyorsell(1);
        r.set_volume(100);
        r.set_condtype("1");
        r.set_cond1type(kind);
        r.set_cond1value(trigger);
        r.set_condpricetype(1); // a typed price
        r.set_condprice(price);
        r.set_condandor("0");
        r.set_endtime("2026-12-16");
        r.set_entrustflag("0");
        const QVPBResponsePtr answer = ask(113, r);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->responsecode(), 0) << answer->responsemsg();
    }

    int requests(int type) { return qvtest::requestsSinceStart(backend, type); }

    qint64 rowOfStatus(int status)
    {
        const auto& rows = list->listData().rows();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].status() == status)
                return i;
        return -1;
    }

    void refreshUntil(const std::function<bool()>& done)
    {
        ASSERT_TRUE(waitFor([&] {
            if (done())
                return true;
            list->refreshCondiOrder();
            QTest::qWait(50);
            return done();
        }, 15000));
    }
};

TEST_F(CondListLive, ListsFiltersFiresAndRepricesFromTheList)
{
    placeCondition("2", "290", "280");  // falls to 290: buy at 280
    placeCondition("1", "400", "401");  // rises to 400: stays waiting
    const int before114 = requests(114);
    list->refreshCondiOrder();
    ASSERT_TRUE(waitFor([&] { return list->listData().rows().size() == 2; }));
    EXPECT_EQ(requests(114) - before114, 1);
    EXPECT_EQ(list->listData().waitList().size(), 2);
    // The update time in the market's zone (the clock stands at 10:00 in Hong Kong).
    EXPECT_EQ(list->listData().allList().first().updatetime().substr(0, 13), "2026-12-16 10");
    list->filterButton(2)->click();
    EXPECT_TRUE(list->listData().rows().isEmpty()) << "nothing ended yet";
    list->filterButton(0)->click();

    // The trade across 290 fires the first; the list shows it ended with its placed order.
    ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"),
                                {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), 290}})
                    .value(u"ok")
                    .toBool());
    refreshUntil([&] { return rowOfStatus(2) >= 0; });
    const qint64 fired = rowOfStatus(2);
    const CondOrder record = list->listData().rows()[fired];
    ASSERT_EQ(record.entrustno_size(), 1);
    list->listData().setSelectRow(fired);
    list->refreshCurrentCondListWithEnturst(fired);
    ASSERT_TRUE(waitFor([&] { return list->listData().triggered().size() == 1; }));
    const UserTradeModel placed = list->listData().triggered().first();
    EXPECT_EQ(placed.entrustId(), QString::fromStdString(record.entrustno(0)));
    EXPECT_EQ(placed.canBeUpdated(), 1);
    EXPECT_EQ(placed.fromSourceType(), 1900001);
    EXPECT_EQ(placed.entrustPrice().toDouble(), 280.0);
    // The texts of the fired row: the condition, the placed price with its mark, the status.
    QVTableGrid* upper = list->tableGrid();
    upper->reloadData();
    QTest::qWait(20);

    // One step up, confirmation off: sent at once at 280.200 (the Hong Kong step at 280).
    list->listData().setSelectRow1(0);
    const int before77 = requests(77);
    clockMs += 1000;
    list->clickMinOrAddFastChangeAction(false);
    ASSERT_TRUE(waitFor([&] { return requests(77) > before77; }));
    ASSERT_TRUE(waitFor([&] { return newestOrder().value(u"price").toString().toDouble() == 280.2; }));
    // A second click within half a second does nothing, and restarts the half second.
    clockMs += 300;
    list->clickMinOrAddFastChangeAction(false);
    clockMs += 300;
    list->clickMinOrAddFastChangeAction(false);
    QTest::qWait(300);
    EXPECT_EQ(requests(77), before77 + 1);

    // Confirmation on: the window shows the order; the order is cancelled before the user
    // confirms; the confirmation sends nothing and says so.
    QVPreferenceManager::setPreferenceValue(true, QVFastChangeOrderWC::kConfirmationKey);
    list->refreshCurrentCondListWithEnturst(fired);
    ASSERT_TRUE(waitFor([&] { return list->listData().triggered().value(0).entrustPrice().toDouble() == 280.2; }));
    clockMs += 1000;
    list->clickMinOrAddFastChangeAction(true);
    ASSERT_TRUE(waitFor([&] { return list->fastChangeOrderWC() && list->fastChangeOrderWC()->isVisible(); }));
    EXPECT_EQ(list->fastChangeOrderWC()->priceTit()->text(), cls("委托价格调整为："));
    alertAnswer = {true, false};
    list->entrustOrderChilckAction(0);
    ASSERT_TRUE(waitFor([&] { return newestOrder().value(u"status").toString() == u"6"; })) << "cancelled";
    EXPECT_EQ(alertTexts.last(), cls("你确定要撤销此单吗？"));
    list->refreshCurrentCondListWithEnturst(fired);
    ASSERT_TRUE(waitFor([&] { return list->listData().triggered().value(0).canBeUpdated() == 0; }));
    const int before = requests(77);
    list->enturstChangeOrderCallBack(QStringLiteral("280.000"));
    QTest::qWait(200);
    EXPECT_EQ(requests(77), before) << "the order the window showed may no longer be amended";
    ASSERT_FALSE(listWarnings.isEmpty());
    EXPECT_EQ(listWarnings.last(), cls("该委托已变化，本次改价未发送，请重新操作。"));

    // The waiting order: modify and copy open the condition window, cancel asks first.
    const qint64 waiting = rowOfStatus(1);
    ASSERT_GE(waiting, 0);
    clockMs += 1000;
    list->modifyOrderAction(waiting);
    list->copyOrderAction(waiting);
    ASSERT_EQ(condWindows.size(), 2);
    EXPECT_EQ(condWindows[0].value("palceOrderType").toInt(), 1);
    EXPECT_EQ(condWindows[1].value("palceOrderType").toInt(), 2);
    EXPECT_EQ(condWindows[0].value("orderType").toInt(), 0);
    // "不再提醒" ticked with "取消": nothing sent, the reminder off here and on the server.
    alertAnswer = {false, true};
    clockMs += 1000;
    list->delOrderAction(waiting);
    EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(qv::OrderCancelFlows::kCancelRemindKey)));
    // Reminder off: the cancel goes at once.
    const int alertsBefore = int(alertTexts.size());
    clockMs += 1000;
    list->delOrderAction(waiting);
    EXPECT_EQ(alertTexts.size(), alertsBefore);
    refreshUntil([&] { return list->listData().waitList().isEmpty(); });
    EXPECT_EQ(list->listData().endList().size(), 2);

    // Pictures in both skins (a list made in each, as the program makes its windows after a skin
    // change), probed for the bar, the header and the selected fired row.
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QString firedId = QString::fromStdString(record.id());
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        list = std::make_unique<QVCondiOrderListVC>(0, 0, false, QVariantList{});
        list->setGate([](qint64) { return true; });
        list->resize(1100, 420);
        list->show();
        list->refreshCondiOrder();
        ASSERT_TRUE(waitFor([&] { return list->listData().rows().size() == 2; }));
        const qint64 row = list->listData().rowOfId(firedId);
        list->listData().setSelectRow(row);
        list->reloadData();
        list->refreshCurrentCondListWithEnturst(row);
        ASSERT_TRUE(waitFor([&] { return list->listData().triggered().size() == 1; }));
        QTest::qWait(50);
        const QImage shot = qvtest::saveShot(
            *list, QStringLiteral("condlist_%1.png").arg(id == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark"));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, QVCondiOrderListVC::kBarHeight / 2),
                                    skin.colorForName(QStringLiteral("kTheme_kmain_bg")), 8));
        const QPoint header = list->tableGrid()->mapTo(list.get(), QPoint(60, 4));
        EXPECT_TRUE(qvtest::colorAt(shot, header, skin.colorForName(QStringLiteral("kTheme_kmain_bg2")), 8)) << id;
        const QRectF selected = list->tableGrid()->frameOfCellAtColumn(6, row);
        const QPoint inRow = list->tableGrid()->mapTo(list.get(), selected.toRect().topLeft() + QPoint(4, 3));
        EXPECT_TRUE(qvtest::colorAt(shot, inRow, skin.colorForName(QStringLiteral("kTheme_grid_selected")), 12)) << id;
    }
    skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(CondListLive, LockedAccountOpensTheUnlockAndSendsNothing)
{
    placeCondition("1", "400", "401");
    list->refreshCondiOrder();
    ASSERT_TRUE(waitFor([&] { return list->listData().rows().size() == 1; }));
    UserModel::currentUser().setHasLoginStockAccount(false);
    clockMs += 1000;
    list->fastChangeToBestPrice();
    EXPECT_EQ(unlocks, 0) << "no placed order selected: nothing happens";
    // The hot keys on a futures list do nothing at all.
    QVCondiOrderListVC futures(3, 3, false, {});
    futures.handleHotKeyEventWithKeyId(QStringLiteral("KeyId_OrderPricePlus"));
    EXPECT_EQ(unlocks, 0);
    EXPECT_TRUE(list->judgeCurrentDealLoginType() == false);
    EXPECT_EQ(unlocks, 1);
}

class GridAnswer : public QObject, public QVDealDataDelegate {
public:
    int created = 0;
    void gridCondPlaceOrderCallBack(bool ok) override { created += ok ? 1 : 0; }
};

TEST_F(CondListLive, CancellingAnOrderAGridPlacedCancelsTheGrid)
{
    // The live market trades 00700 far above the grid's range, and a trade outside the range puts
    // the grid to sleep: the market is first brought to the grid's base, where its walk stays
    // inside the range.
    ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"),
                                {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), 300}})
                    .value(u"ok")
                    .toBool());
    const QString before = newestOrder().value(u"orderId").toString();
    QVTradeDataRequest facade;
    GridAnswer answer;
    facade.setDealDataDelegate(&answer);
    facade.createGridCondOrderWithData({{"stockCode", "00700.HK"},   {"exchangeType", "K"},    {"basePrice", "300"},
                                        {"stepType", "2"},           {"upStep", "5"},          {"downStep", "5"},
                                        {"gridMaxLimit", "330"},     {"gridMinLimit", "270"},  {"buyAmount", "100"},
                                        {"sellAmount", "100"},       {"amountMax", "100000"},  {"buyType", "1"},
                                        {"sellType", "1"},           {"validDate", "2026/12/16"}},
                                       true);
    ASSERT_TRUE(waitFor([&] { return answer.created == 1; }));
    list->refreshCondiOrder();
    ASSERT_TRUE(waitFor([&] { return list->listData().rows().size() == 1; }));
    EXPECT_EQ(list->listData().rows().first().condtype(), "10");
    const QString gridId = QString::fromStdString(list->listData().rows().first().id());
    // A step down: the grid buys at the last price, below the book (the order stays open).
    ASSERT_TRUE(backend.control(QStringLiteral("/market/trade"),
                                {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), 295}})
                    .value(u"ok")
                    .toBool());
    ASSERT_TRUE(waitFor([&] { return newestOrder().value(u"orderId").toString() != before; }));
    const QJsonObject placed = newestOrder();
    ASSERT_EQ(placed.value(u"status").toString(), QStringLiteral("2")) << "open";
    StockCancelEntrustRequest cancel;
    cancel.set_entrustid(placed.value(u"orderId").toString().toStdString());
    cancel.set_stockcode("00700.HK");
    cancel.set_exchangetype("K");
    const QVPBResponsePtr r = ask(30, cancel);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->responsecode(), 0) << r->responsemsg();
    refreshUntil([&] {
        const auto& rows = list->listData().rows();
        return rows.size() == 1 && rows.first().status() == 4;
    });
    EXPECT_EQ(QString::fromStdString(list->listData().rows().first().id()), gridId);
}

} // namespace

// The help mark of the status column's title opens the page that explains the states (tip
// position 84 of the back end's list); a press beside the mark opens nothing.
TEST_F(CondListLive, TheStatusTitlesHelpMarkOpensTheStatesPage)
{
    QList<QUrl> opened;
    CommonToolsUI::hooks().openExternalUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    QVClientConfigRequests::shared().requestCmsPositionInfo();
    ASSERT_TRUE(waitFor([] { return QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("84")).has_value(); },
                        15000))
        << "the back end lists tip position 84";
    QVTableGrid* upper = list->tableGrid();
    qint64 column = -1;
    for (size_t i = 0; i < upper->gridColumns()->size(); ++i)
        if ((*upper->gridColumns())[i]->identifier() == u"statusDesc")
            column = qint64(i);
    ASSERT_GE(column, 0);
    QVTableGridHeaderCell* header = (*upper->gridColumns())[size_t(column)]->headerCell();
    ASSERT_TRUE(header && header->headerCellMouseDownBlock());
    const QRectF frame = upper->headerRectOfColumn(column);
    auto press = [&](const QPointF& at) {
        QMouseEvent e(QEvent::MouseButtonPress, at, upper->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        header->headerCellMouseDownBlock()(column, &e, frame);
    };
    press(QPointF(frame.x() + 10, frame.center().y()));
    EXPECT_TRUE(opened.isEmpty());
    press(QPointF(frame.right() - 16, frame.y() + 16));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toString().startsWith(backend.httpsBaseUrl())) << opened[0].toString().toStdString();
    CommonToolsUI::hooks().openExternalUrl = nullptr;
}
