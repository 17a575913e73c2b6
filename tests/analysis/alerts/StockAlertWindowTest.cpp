// The alert window with its two pages on captured requests and hand-made answers (offscreen):
// opening on a security, the editor opening or closing on the list answer, deletes, switches,
// new and edited alerts, changes made elsewhere, the all-alerts tabs and the editor panel's
// heights, and the quote header's colours in both skins.
#include "analysis/alerts/QVStockEarlyWarningVC.h"
#include "analysis/alerts/QVStockMyWarningNew.h"
#include "analysis/alerts/QVStockWarningEditVC.h"

#include "core/base/QVNotificationCenter.h"
#include "ui/controls/QVTipsButton.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// One request caught on its way out. The message sits behind a shared pointer to the protobuf base
// class, so a single list can hold requests of different types, and a test casts back to the
// concrete type it expects for that number.
struct Sent {
    quint32 type;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

QVStockItem tencent()
{
    return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
}

// Builds one alert as the list answer carries it. Status 1 is switched on and 0 is off; the value
// is fixed at "10", which the editing test later finds in the editor's field.
StockRemindVo vo(const char* id, const char* code, const char* dataType, int status, int type = 1)
{
    StockRemindVo v;
    v.set_id(id);
    v.set_stockcode(code);
    v.set_stockname("name");
    v.set_datatype(dataType);
    v.set_status(status);
    v.set_remindtype(type);
    v.set_remindvalue("10");
    v.set_remindfreq(1);
    return v;
}

// Runs the real window with its senders replaced, so nothing goes to a network. A test makes the
// window act, looks at what landed in sent, then calls one of the answer helpers to play the
// server. The helpers post into the notification centre, and the tests check the effects right
// after the call without running the event loop.
class StockAlertWindow : public ::testing::Test {
protected:
    std::unique_ptr<QVStockEarlyWarningVC> window;
    QList<Sent> sent;

    void SetUp() override
    {
        // The user object is shared by all tests in the process, and
        // EditPanelHeightFollowsTheSessions leaves this flag off, so it is set again before each
        // test.
        UserModel::currentUser().whiteList().supportStockWarningAskBid = true;
        window = std::make_unique<QVStockEarlyWarningVC>();
        // The message arrives by reference and need not outlive the call, so a copy is kept. New()
        // on the message creates an object of the same concrete type, which is what makes the
        // static_casts in the tests valid.
        auto capture = [this](quint32 type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.append({type, copy, id});
        };
        // The window's service and the page's own set request are two separate senders. Both feed
        // the same list, so a test can tell by the request type which of the two ways a save took.
        window->service().setSender(capture);
        page()->setRequest().setSender(capture);
        page()->quoteFeed().supportAutoRefresh = [](const QVStockItem&) { return false; };
    }

    QVStockWarningSettingNew* page() { return window->settingVcNew(); }

    // Counts since the start of the test; nothing empties the list in between. Tests that care
    // about one step therefore note the count before it and compare afterwards.
    int count(int type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.type == quint32(type); }));
    }
    // Searches from the newest request backwards. Without a match it records a failure and returns
    // an empty entry whose message is null, so tests assert the count before they dereference the
    // message. The reference points into sent and should not be kept across another request.
    const Sent& last(int type) const
    {
        for (auto it = sent.crbegin(); it != sent.crend(); ++it)
            if (it->type == quint32(type))
                return *it;
        static Sent none;
        ADD_FAILURE() << "no request " << type;
        return none;
    }

    // Answers the most recent request of the type by repeating its id. When two requests of one
    // type are open, the earlier one stays unanswered, which the delete test makes use of.
    void answer(int type, const google::protobuf::Message& payload, int code = 0)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(last(type).id.toStdString());
        r->set_responsecode(code);
        r->set_requestmsgtype(RequestMsgType(type));
        qv::QVAnyPacking::pack(payload, r->mutable_payload());
        // The type is part of the notification's name, so the answer reaches whoever listens for
        // that number; the id inside then ties it to the request.
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type), QVariant::fromValue(QVPBResponsePtr(r)));
    }
    // The records stand for all of the user's alerts, of whatever security, because the list
    // request carries no filter. Picking out the ones for the open security is left to the page.
    void answerList(const QList<StockRemindVo>& records)
    {
        StockRemindListResponse list;
        for (const StockRemindVo& r : records)
            *list.add_data() = r;
        answer(StockRemindListRequestMsgType, list);
    }
    void answerOk(int type)
    {
        CommonBoolResponse ok;
        ok.set_success(true);
        answer(type, ok);
    }
    // The ids in the order of the page's rows, so a comparison checks sorting as well as content.
    QStringList pageIds()
    {
        QStringList out;
        for (const auto& e : page()->arrWarningList())
            out << QString::fromStdString(e.record->id());
        return out;
    }
};

TEST_F(StockAlertWindow, OpeningOnASecurityWithoutAlertsOpensTheEditor)
{
    window->show();
    window->setStockWarningRequest(tencent());
    EXPECT_EQ(window->selectedSegment(), 0);
    ASSERT_GE(count(StockRemindListRequestMsgType), 1);
    const auto& request = static_cast<const StockRemindGetRequest&>(*last(StockRemindListRequestMsgType).message);
    // All three filters are empty: the request asks for every alert, even though the window was
    // opened on one security.
    EXPECT_TRUE(request.stockcode().empty() && request.exchangetype().empty() && request.remindfreq() == 0);
    // True from opening until the first list answer. That answer decides whether the editor is
    // open, and the flag then drops.
    EXPECT_TRUE(page()->shouldUpdateEditState());

    // The only alert belongs to another security, so for this one the list counts as empty: the
    // label shows 0 and the editor opens.
    answerList({vo("9", "AAPL", "20000", 1)});
    EXPECT_FALSE(page()->shouldUpdateEditState());
    EXPECT_TRUE(page()->isEditState()) << "no alert of the security: the editor opens for a new one";
    // The open editor pushes the list down by exactly its own height.
    EXPECT_EQ(page()->scrollTopVGap(), page()->editVc()->height());
    EXPECT_FALSE(page()->btnAddWarning()->isEnabled());
    EXPECT_EQ(page()->lblWarningCount()->text(), u"已设置预警（0）");
    EXPECT_EQ(page()->editVc()->height(), 208) << "an HK share with the feature: one box row";

    // Saving a new alert sends 104; its success closes the panel and fetches the list twice.
    page()->quoteFeed().stockEntity()->setLastPrice(QStringLiteral("400"));
    page()->updateStockInfo();
    page()->editVc()->valueField()->setText(QStringLiteral("420"));
    // Stops here if the button is disabled: click() on a disabled button does nothing, and the
    // checks below would then fail for a less obvious reason.
    ASSERT_TRUE(page()->editVc()->saveButton()->isEnabled());
    const int listsBefore = count(StockRemindListRequestMsgType);
    page()->editVc()->saveButton()->click();
    ASSERT_EQ(count(StockRemindSetRequestMsgType), 1);
    const auto& set = static_cast<const StockRemindSetRequest&>(*last(StockRemindSetRequestMsgType).message);
    EXPECT_EQ(set.stockcode(), "00700.HK");
    EXPECT_EQ(set.exchangetype(), "10000");
    EXPECT_EQ(set.reminds(0).remindvalue(), "420");
    answerOk(StockRemindSetRequestMsgType);
    EXPECT_FALSE(page()->isEditState());
    EXPECT_EQ(count(StockRemindListRequestMsgType), listsBefore + 2) << "the page's refresh and the notification";
}

TEST_F(StockAlertWindow, AlertsOfTheSecurityCloseTheEditorAndDeletesGoThroughTheWindow)
{
    window->show();
    window->setStockWarningRequest(tencent());
    // Record 3 belongs to another security and is left out. Of the other two, 2 is on and 1 is
    // off, so the rows come out as 2, 1 although the answer has them the other way round.
    answerList({vo("1", "00700.HK", "10000", 0), vo("2", "00700.HK", "10000", 1), vo("3", "AAPL", "20000", 1)});
    EXPECT_FALSE(page()->isEditState());
    EXPECT_EQ(pageIds(), (QStringList{"2", "1"})) << "switched-on first";
    EXPECT_EQ(page()->lblWarningCount()->text(), u"已设置预警（2）");

    // Deleting while the editor is open does nothing.
    page()->addNewWarningClick();
    ASSERT_TRUE(page()->isEditState());
    page()->rowDelete(0, page()->stockRemindParam(0));
    EXPECT_EQ(pageIds().size(), 2);
    EXPECT_EQ(count(StockRemindDeleteRequestMsgType), 0);
    page()->cancelEditState();

    // Both calls name row 0. The first removes alert 2, alert 1 moves up into its place, and the
    // second removes that one, so the last request carries id 1. No answer has arrived at this
    // point.
    page()->rowDelete(0, page()->stockRemindParam(0));
    page()->rowDelete(0, page()->stockRemindParam(0));
    EXPECT_TRUE(pageIds().isEmpty()) << "rows go at once";
    ASSERT_EQ(count(StockRemindDeleteRequestMsgType), 2);
    EXPECT_EQ(static_cast<const StockRemindDelRequest&>(*last(StockRemindDeleteRequestMsgType).message).remindids(0), 1);

    QObject observer;
    QList<QObject*> posts;
    // Collects the object each post carries, which shows who sent it.
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVStockWarningListService::kStockWarningPushNotification,
                                                      [&](const QVNotification& n) { posts << n.object(); });
    const int lists = count(StockRemindListRequestMsgType);
    // Answers the second delete only. One success gives one notification, with the window's
    // service as its object, and one new list request.
    answerOk(StockRemindDeleteRequestMsgType);
    EXPECT_EQ(posts, (QList<QObject*>{&window->service()}));
    EXPECT_EQ(count(StockRemindListRequestMsgType), lists + 1);
    EXPECT_TRUE(page()->isEditState()) << "the last alert gone: the editor opens for a new one";
}

TEST_F(StockAlertWindow, AllAlertsTabSwitchesEditsAndOutsideChanges)
{
    window->show();
    // Without a security the window opens on its second segment, the one with all alerts.
    window->myWarningListRequest(std::nullopt);
    EXPECT_EQ(window->selectedSegment(), 1);
    // Rows and tab numbers here count securities, not alerts. Alerts 1 and 3 share a share code,
    // so the Hong Kong tab shows 1 and has one row with two item views, whose height is 41 + 2 *
    // 26 = 93.
    answerList({vo("1", "00700.HK", "10000", 1), vo("2", "AAPL", "20000", 1), vo("3", "00700.HK", "10000", 1)});
    QVStockMyWarningNew* all = window->myWarningNew();
    EXPECT_EQ(all->lists().tabTitle(0), u"港股市场(1)");
    ASSERT_EQ(all->numberOfRows(), 1);
    QVStockMyWarningTableCell* cell = all->cellAtRow(0);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->itemViews().size(), 2);
    EXPECT_EQ(all->heightOfRow(0), 41 + 2 * 26);

    // Switching off sends 112 with status "0"; its success refetches nothing on this tab.
    cell->itemViews()[0]->switchClick();
    ASSERT_EQ(count(StockRemindModifyRequestMsgType), 1);
    const auto& change = static_cast<const StockRemindModifyRequest&>(*last(StockRemindModifyRequestMsgType).message);
    EXPECT_EQ(change.param(0).remindid(), "1");
    EXPECT_EQ(change.param(0).status(), "0");
    const int lists = count(StockRemindListRequestMsgType);
    answerOk(StockRemindModifyRequestMsgType);
    EXPECT_EQ(count(StockRemindListRequestMsgType), lists);

    // An alert push handled elsewhere refetches, and the tabs rebuild from the answer.
    QVNotificationCenter::defaultCenter().postNotification(QVStockWarningListService::kStockWarningPushNotification);
    EXPECT_EQ(count(StockRemindListRequestMsgType), lists + 1);
    // The Hong Kong alerts are missing from the new answer, so their tab falls to 0 while the US
    // tab keeps its one security.
    answerList({vo("2", "AAPL", "20000", 1)});
    EXPECT_EQ(all->lists().tabTitle(0), u"港股市场(0)");
    EXPECT_EQ(all->lists().tabTitle(1), u"美股市场(1)");

    // Delete all of a security: nothing without confirmation, one request for all with it.
    all->selectTab(1);
    ASSERT_EQ(all->numberOfRows(), 1);
    // Stands in for the modal question, which would otherwise block the test until somebody
    // answered it.
    all->confirmDeleteAll = [] { return false; };
    // The cell is asked for again at each use, because the rows have been rebuilt and the tab
    // changed since the earlier pointer was taken.
    all->cellAtRow(0)->deleteClick();
    EXPECT_EQ(count(StockRemindDeleteRequestMsgType), 0);
    all->confirmDeleteAll = [] { return true; };
    all->cellAtRow(0)->deleteClick();
    EXPECT_EQ(count(StockRemindDeleteRequestMsgType), 1);
    // The tab's number falls as soon as the request is sent, without an answer.
    EXPECT_EQ(all->lists().tabTitle(1), u"美股市场(0)");
}

TEST_F(StockAlertWindow, EditingFromAllAlertsOpensTheEditorOnThatAlert)
{
    window->show();
    window->myWarningListRequest(std::nullopt);
    // Remind type 3 instead of the default 1, so the check on the editor's kind cannot pass by
    // accident with a first or default choice.
    answerList({vo("5", "00700.HK", "10000", 1, 3)});
    QVStockMyWarningTableCell* cell = window->myWarningNew()->cellAtRow(0);
    ASSERT_TRUE(cell);
    cell->itemViews()[0]->editClick();
    EXPECT_EQ(window->selectedSegment(), 0);
    ASSERT_TRUE(page()->isEditState());
    EXPECT_EQ(page()->editVc()->model().currentKind(), 3);
    EXPECT_EQ(page()->editVc()->valueField()->text(), u"10");
    // Elsewhere a list answer with an alert for the open security closes the editor. Here the user
    // asked for the editor, so the same answer must leave it alone.
    answerList({vo("5", "00700.HK", "10000", 1, 3)});
    EXPECT_TRUE(page()->isEditState()) << "the list answer leaves the editor open";

    // Saving the edited alert goes to the window as a change; its success closes the panel.
    page()->editVc()->valueField()->setText(QStringLiteral("6"));
    page()->editVc()->saveButton()->click();
    // An existing alert is saved through the window's service as a modify request with its id. The
    // page's set request serves new alerts, so none may be sent.
    EXPECT_EQ(count(StockRemindSetRequestMsgType), 0);
    ASSERT_EQ(count(StockRemindModifyRequestMsgType), 1);
    const auto& change = static_cast<const StockRemindModifyRequest&>(*last(StockRemindModifyRequestMsgType).message);
    EXPECT_EQ(change.param(0).remindid(), "5");
    EXPECT_EQ(change.param(0).remindvalue(), "6");
    answerOk(StockRemindModifyRequestMsgType);
    EXPECT_FALSE(page()->isEditState());
}

TEST_F(StockAlertWindow, EditPanelHeightFollowsTheSessions)
{
    window->show();
    window->setStockWarningRequest(tencent());
    answerList({});
    EXPECT_EQ(page()->editVc()->height(), 208);
    UserModel::currentUser().whiteList().supportStockWarningAskBid = false;
    // The same window moves to another security, so the panel has to work out its height afresh:
    // 208 with the extra row, 150 here.
    window->setStockWarningRequest(
        QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10006")));
    answerList({});
    EXPECT_EQ(page()->editVc()->height(), 150) << "an index has no extra sessions";
}

TEST_F(StockAlertWindow, HeaderColoursInBothSkins)
{
    for (int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        window->setStockWarningRequest(tencent());
        const auto stock = page()->quoteFeed().stockEntity();
        ASSERT_TRUE(stock);
        stock->setLastPrice(QStringLiteral("420.2"));
        stock->setHighAndLow(QStringLiteral("-3.4"));
        stock->setHighAndLowLimited(QStringLiteral("-0.80%"));
        stock->setStatus(QStringLiteral("0"));
        page()->updateStockInfo();
        EXPECT_TRUE(page()->priceLabel()->text().endsWith(u"↓"));
        // Looked up after the switch, since the name stands for a different colour in each skin.
        const QColor fall = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_main_fall"));
        EXPECT_EQ(page()->priceLabel()->palette().color(QPalette::WindowText), fall);
        EXPECT_EQ(page()->highAndLowLimitedLabel()->palette().color(QPalette::WindowText), fall);
        // Only the status changes. The price change is still negative, so grey has to win over the
        // falling colour.
        stock->setStatus(QStringLiteral("1"));
        page()->updateStockInfo();
        EXPECT_EQ(page()->priceLabel()->palette().color(QPalette::WindowText), QColor(Qt::lightGray))
            << "a snapshot that cannot trade is grey";
    }
    // The skin manager is shared by the whole process, so later tests get the first skin back.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
}

TEST_F(StockAlertWindow, AQuotePermissionChangeShowsOrHidesTheRefreshButton)
{
    bool live = false;
    // Replaces the fixture's fixed answer with one read from a local variable. Changing the
    // variable alone tells the page nothing; it asks again when the permission switch is
    // announced.
    page()->quoteFeed().supportAutoRefresh = [&live](const QVStockItem&) { return live; };
    window->setStockWarningRequest(tencent());
    // isHidden() reads the button's own state. isVisible() would be false here in any case,
    // because the window is not shown in this test.
    EXPECT_FALSE(page()->bmpRefreshBtn()->isHidden()) << "a Hong Kong share refreshed by hand";
    // Real-time Hong Kong quotes granted: the button goes without waiting for a redraw.
    live = true;
    page()->quoteFeed().hqPermissionSwitch(1);
    EXPECT_TRUE(page()->bmpRefreshBtn()->isHidden());
    live = false;
    page()->quoteFeed().hqPermissionSwitch(1);
    EXPECT_FALSE(page()->bmpRefreshBtn()->isHidden());
    // A change of US rights does not concern a Hong Kong share.
    live = true;
    // The hook would now answer true, so asking again would hide the button. That it stays proves
    // the page ignored the US change.
    page()->quoteFeed().hqPermissionSwitch(2);
    EXPECT_FALSE(page()->bmpRefreshBtn()->isHidden());
}

TEST_F(StockAlertWindow, ReturnInTheDeleteAllQuestionDeletesNothing)
{
    window->myWarningListRequest(std::nullopt);
    answerList({vo("1", "00700.HK", "10000", 1), vo("2", "00700.HK", "10000", 1)});
    QVStockMyWarningNew* all = window->myWarningNew();
    ASSERT_EQ(all->numberOfRows(), 1);
    // The page's own question: Return answers it with its default button.
    QStringList asked;
    // deleteClick() does not return while the question is open, as a modal box runs its own event
    // loop. The timer fires inside that loop and presses the key; ticks without a box do nothing.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked << box->informativeText();
        QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(10);
    all->cellAtRow(0)->deleteClick();
    answer.stop();
    // Exactly one entry: the question did appear, and the first Return closed it. Without this
    // check the test would also pass if the click did nothing.
    ASSERT_EQ(asked, QStringList{QStringLiteral("确定删除该股票下所有预警?")});
    EXPECT_EQ(count(StockRemindDeleteRequestMsgType), 0);
    EXPECT_EQ(all->numberOfRows(), 1);
}

TEST_F(StockAlertWindow, ADelayedSecurityShowsTheDelayTipThatLeadsToRealTimeQuotes)
{
    // No US rights in this process: a US share is quoted 15 minutes late.
    QList<qint64> switched;
    QVStockWarningSettingNew::Hooks hooks;
    // The hook takes the place of the jump to the real-time quotes offer, so the click can be
    // counted without leaving the window.
    hooks.switchDelayMarket = [&](qint64 banner) { switched << banner; };
    window->setPageHooks(hooks);
    window->setStockWarningRequest(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
    EXPECT_FALSE(page()->delayTipsBtn()->isHidden());
    EXPECT_TRUE(page()->bmpRefreshBtn()->isHidden()) << "a delayed quote has no manual refresh";
    QTest::mouseClick(page()->delayTipsBtn(), Qt::LeftButton);
    EXPECT_EQ(switched.size(), 1);
    // The tip belongs to the security, not the window: moving on to the Hong Kong share takes it
    // away again.
    window->setStockWarningRequest(tencent());
    EXPECT_TRUE(page()->delayTipsBtn()->isHidden());
}

} // namespace
