// The watchlist's pop-ups: the group pop-up's entries and tick rules per operation, what its OK
// sends, its closing on any screen's success; the group name window's rules while typing and its
// server answers; the display preferences and menu descriptions of the UI components.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "models/watchlist/QVOptionalNotyBody.h"
#include "watchlist/ui/QVOptionalAddGroupWc.h"
#include "watchlist/ui/QVOptionalAlertWc.h"
#include "watchlist/ui/QVOptionalGroupOperateVC.h"
#include "watchlist/ui/QVOptionalGroupWc.h"
#include "tests/support/typeless/ForeignInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <QMessageBox>

#include <QTextLayout>

#include <gtest/gtest.h>

using namespace watchlistui;
using Groups = QVOptionalGroupOperateVC::Groups;

namespace {

QStringList names(const Groups& groups)
{
    QStringList out;
    for (const auto& g : groups)
        out << (g ? g->name : QStringLiteral("?"));
    return out;
}

QList<bool> ticks(const QVOptionalGroupOperateVC& vc)
{
    QList<bool> out;
    for (QCheckBox* b : vc.checkBoxes())
        out << b->isChecked();
    return out;
}

void click(QVOptionalGroupOperateVC& vc, int index)
{
    vc.checkBoxes()[index]->click();
}

QVOptionalGroupOperateVC& popUp(QVOptionalStocksManager& m, const QList<QVStockItem>& stocks, int type,
                                const QVOptionalStocksManager::GroupPtr& source = nullptr)
{
    m.uiComponets().popOptionalGroupWindowWithStocks(stocks, type, source);
    return *host(m).operateVC(type);
}

} // namespace

TEST(WatchlistPopup, EntriesAndPresetTicksPerOperation)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    const auto tech = m.getLocalGroupModelWithGroupId("C1");
    const auto bank = m.getLocalGroupModelWithGroupId("C2");
    const auto hongKong = m.getLocalGroupModelWithGroupId("S1");
    struct Case {
        const char* what;
        int type;
        QList<QVStockItem> stocks;
        QVOptionalStocksManager::GroupPtr source; // the group shown where it was asked
        QStringList entries;
        QList<bool> ticked;
    };
    const QList<QVStockItem> twoGroups{item("00700.HK", "10000"), item("00005.HK", "10000")};
    const Case cases[] = {
        {"add a stock of Tech", 0, {item("00700.HK", "10000")}, tech, {"添加自选", "Bank", "Empty"}, {true, false, false}},
        {"add with nothing selected", 0, {}, tech, {"添加自选"}, {true}},
        // Asked inside a group it is listed in, a delete starts on that group alone.
        {"delete a stock of two groups, asked in Tech", 1, twoGroups, tech, {"删除自选", "Tech", "Bank"}, {false, true, false}},
        {"delete a stock of two groups, asked in Bank", 1, twoGroups, bank, {"删除自选", "Tech", "Bank"}, {false, false, true}},
        {"delete a stock of two groups, asked without a group", 1, twoGroups, nullptr, {"删除自选", "Tech", "Bank"},
         {true, true, true}},
        {"delete a stock of two groups, asked in a system group", 1, twoGroups, hongKong, {"删除自选", "Tech", "Bank"},
         {true, true, true}},
        {"delete a stock of no own group", 1, {item("09988.HK", "10000")}, tech, {"删除自选"}, {true}},
        {"move AAPL out of Tech", 2, {item("AAPL", "20000")}, tech, {"Bank", "Empty"}, {false, false}},
        {"copy AAPL", 3, {item("AAPL", "20000")}, tech, {"Bank", "Empty"}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& vc = popUp(m, c.stocks.isEmpty() ? QList<QVStockItem>{item("ZZZ", "")} : c.stocks, c.type, c.source);
        if (c.stocks.isEmpty())
            vc.setMenuArr(m.uiComponets().configGroupData(c.type, {}));
        EXPECT_EQ(names(vc.menuArr()), c.entries);
        EXPECT_EQ(ticks(vc), c.ticked);
        EXPECT_EQ(host(m).optionalGroupWc()->contentView(), &vc);
        EXPECT_TRUE(host(m).optionalGroupWc()->isVisible());
    }
    // No system group is ever listed; the prompt and the new-group button follow the type.
    EXPECT_EQ(host(m).operateVC(1)->descLabel()->text(), "请选择删除的分组：");
    EXPECT_TRUE(host(m).operateVC(1)->addNewGroupBtn()->isHidden());
    EXPECT_FALSE(host(m).operateVC(2)->addNewGroupBtn()->isHidden());
}

TEST(WatchlistPopup, TickRulesAndWhatOkSends)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    const auto tech = m.getLocalGroupModelWithGroupId("C1");
    const auto bank = m.getLocalGroupModelWithGroupId("C2");
    const auto empty = m.getLocalGroupModelWithGroupId("C3");

    // Add: the whole-watchlist entry cannot be unticked; alone it adds to the watchlist only.
    auto& add = popUp(m, {item("00700.HK", "10000")}, 0);
    click(add, 0);
    EXPECT_EQ(ticks(add), QList<bool>({true, false, false}));
    auto c = add.confirmRequest();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->groups.isEmpty());
    EXPECT_TRUE(c->isSys);
    click(add, 2);
    click(add, 1);
    c = add.confirmRequest();
    EXPECT_EQ(c->groups, Groups({empty, bank})); // from the bottom up
    EXPECT_FALSE(c->isSys);

    // Delete with several groups: all ticked sends the whole watchlist; unticking one group sends
    // the rest; unticking the whole-watchlist entry clears everything and OK sends nothing.
    auto& del = popUp(m, {item("00700.HK", "10000"), item("00005.HK", "10000")}, 1);
    c = del.confirmRequest();
    EXPECT_TRUE(c->isSys);
    click(del, 1);
    EXPECT_EQ(ticks(del), QList<bool>({true, false, true}));
    c = del.confirmRequest();
    EXPECT_EQ(c->groups, Groups({bank}));
    EXPECT_FALSE(c->isSys);
    click(del, 0);
    EXPECT_EQ(ticks(del), QList<bool>({false, false, false}));
    EXPECT_FALSE(del.confirmRequest());
    click(del, 0);
    EXPECT_EQ(ticks(del), QList<bool>({true, true, true}));

    // Delete with a single group: unticking it leaves the whole watchlist.
    auto& one = popUp(m, {item("AAPL", "20000")}, 1);
    EXPECT_EQ(names(one.menuArr()), QStringList({"删除自选", "Tech"}));
    click(one, 1);
    c = one.confirmRequest();
    EXPECT_TRUE(c->groups.isEmpty());
    EXPECT_TRUE(c->isSys);

    // Move: nothing ticked at first (OK sends nothing); any number of groups may be ticked.
    auto& move = popUp(m, {item("AAPL", "20000")}, 2, tech);
    EXPECT_FALSE(move.confirmRequest());
    click(move, 0);
    click(move, 1);
    c = move.confirmRequest();
    EXPECT_EQ(c->groups, Groups({empty, bank}));
    EXPECT_EQ(move.sourceGroup(), tech);

    // OK hands the choice to the manager (no connection here: the attempt is reported).
    SentRequests sent;
    move.okBtn()->click();
    add.okBtnClick();
    EXPECT_EQ(sent.types(), QList<int>({QVOptionalStocksManager::kMoveStocks, QVOptionalStocksManager::kAddStocks}));
    // The pop-up stays open until a success arrives.
    EXPECT_TRUE(host(m).optionalGroupWc()->isVisible());
}

TEST(WatchlistPopup, NewGroupFromInsideIsListedAndTickedInCopy)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    const auto tech = m.getLocalGroupModelWithGroupId("C1");
    auto created = std::make_shared<QVOptionalGroupOperateModel>();
    created->name = "Growth";
    created->groupId = "C9";
    created->isSystem = "0";
    m.addGroupToGroupArrayWithGroup(created);

    auto& copy = popUp(m, {item("AAPL", "20000")}, 3, tech);
    click(copy, 0);
    copy.optionalAddGroupWindow(nullptr, created);
    EXPECT_EQ(names(copy.menuArr()), QStringList({"Bank", "Empty", "Growth"}));
    EXPECT_EQ(ticks(copy), QList<bool>({false, false, true})); // earlier ticks reset
    EXPECT_FALSE(copy.operateGroup());

    auto& add = popUp(m, {item("AAPL", "20000")}, 0);
    add.optionalAddGroupWindow(nullptr, created);
    EXPECT_EQ(names(add.menuArr()), QStringList({"添加自选", "Bank", "Empty", "Growth"}));
    EXPECT_EQ(ticks(add), QList<bool>({true, false, false, false}));

    // A created group without a name changes nothing.
    auto nameless = std::make_shared<QVOptionalGroupOperateModel>();
    click(add, 3);
    add.optionalAddGroupWindow(nullptr, nameless);
    EXPECT_EQ(ticks(add), QList<bool>({true, false, false, true}));
}

TEST(WatchlistPopup, DocumentHeightAndClosingOnAnyScreensSuccess)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QVOptionalGroupOperateVC vc(2);
    Groups ten;
    for (int i = 0; i < 10; ++i) {
        auto g = std::make_shared<QVOptionalGroupOperateModel>();
        g->name = QStringLiteral("G%1").arg(i);
        g->groupId = QString::number(i);
        ten << g;
    }
    vc.setMenuArr(ten);
    EXPECT_EQ(vc.documentView()->height(), 217);
    EXPECT_EQ(vc.documentView()->width(), 256);
    EXPECT_EQ(vc.checkBoxes()[9]->geometry().top(), 3 + 21 * 9);

    auto& add = popUp(m, {item("00700.HK", "10000")}, 0);
    int hostBlock = 0;
    add.setOkBtnClickBlock([&] { ++hostBlock; });
    ASSERT_TRUE(host(m).optionalGroupWc()->isVisible());
    // Another screen's delete succeeded.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QVOptionalStocksManager::kDeleteStockSuccess);
    EXPECT_EQ(hostBlock, 1);
    EXPECT_FALSE(host(m).optionalGroupWc()->isVisible());

    // Logout drops the pop-up window and the alert; the next pop-up opens a fresh window.
    popUp(m, {item("00700.HK", "10000")}, 0);
    m.uiComponets().showCrossMarketAlert();
    ASSERT_TRUE(host(m).hasOptionalGroupWc() && host(m).hasAlertWc());
    m.uiComponets().delllocWindows();
    EXPECT_FALSE(host(m).hasOptionalGroupWc());
    EXPECT_FALSE(host(m).hasAlertWc());
    popUp(m, {item("00700.HK", "10000")}, 0);
    EXPECT_TRUE(host(m).optionalGroupWc()->isVisible());
    EXPECT_EQ(host(m).optionalGroupWc()->contentView(), host(m).operateVC(0));
}

// The list of groups is white from its top, with no entries and with some (no black strip
// where the entries' document lies).
TEST(WatchlistPopup, TheGroupListHasNoBlackStrip)
{
    sessionWithGroups();
    for (int n : {0, 2}) {
        SCOPED_TRACE(n);
        QVOptionalGroupOperateVC vc(3);
        Groups entries;
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<QVOptionalGroupOperateModel>();
            g->name = QStringLiteral("G%1").arg(i);
            g->groupId = QString::number(i);
            entries << g;
        }
        vc.setMenuArr(entries);
        vc.resize(300, 230);
        vc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vc));
        const QImage shot = vc.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect doc(vc.documentView()->mapTo(&vc, QPoint(0, 0)), vc.documentView()->size());
        int dark = 0;
        for (int y = doc.top(); y <= doc.bottom(); ++y)
            for (int x = doc.left(); x <= doc.right(); ++x)
                if (shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 60)
                    ++dark;
        // The check boxes' marks and names are dark, but far from filling their rows.
        EXPECT_LT(dark, doc.width() * doc.height() / 10) << "dark pixels in the list";
        EXPECT_EQ(qGray(shot.pixel(doc.right() - 2, doc.top() + 1)), 255) << "the list's top right corner";
    }
}

// The group pop-up takes the skin it is shown in, also when it was made in the other one (the
// window host keeps it): a dark ground and list under the dark skin, the light look under the
// white one, its prompt readable on both. A copy with no other custom group lists none and says
// how to make one.
TEST(WatchlistPopup, FollowsTheSkinAndHintsWhenNoGroupIsListed)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    auto& themes = QVSkinThemeManager::shareSkinManager();
    const auto luma = [](const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); };
    const auto strongestIn = [&](const QImage& shot, const QRect& r, const QColor& ground) {
        double strongest = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.rect().contains(x, y))
                    strongest = std::max(strongest, std::abs(luma(shot.pixelColor(x, y)) - luma(ground)));
        return strongest;
    };
    for (const int first : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        themes.switchThemeStyleByID(first);
        QVOptionalGroupOperateVC& copy = popUp(m, {item("00700.HK", "10000")}, 3);
        copy.setMenuArr({});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host(m).optionalGroupWc()));
        for (const int id : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(id));
            themes.switchThemeStyleByID(id);
            const QImage shot = copy.grab().toImage();
            const QColor ground = shot.pixelColor(4, 4);
            const QRect doc(copy.documentView()->mapTo(&copy, QPoint(0, 0)), copy.documentView()->size());
            const QColor list = shot.pixelColor(doc.right() - 2, doc.top() + 1);
            // Below the entries, the rest of the list.
            QWidget* viewport = copy.documentView()->parentWidget();
            // The list's document covers the scroll view: no ground but its own shows (on the
            // screen the scroll view's own showed the platform's light grey under the dark skin).
            EXPECT_GE(copy.documentView()->height(), viewport->height()) << "the document ends above the list's bottom";
            EXPECT_GE(copy.documentView()->width(), viewport->width()) << "the document ends left of the list's right edge";
            const QPoint below = viewport->mapTo(&copy, QPoint(viewport->width() / 2, viewport->height() - 4));
            EXPECT_LE(qvtest::colorDistance(shot.pixelColor(below), list), 8) << "one ground for the whole list";
            // And on the screen, as the window's own painting leaves it (not a grab of the widget).
            QWidget* window = copy.window();
            window->repaint();
            QCoreApplication::processEvents();
            const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
            if (!screen.isNull()) {
                const qreal ratio = screen.devicePixelRatio();
                const QPoint at = viewport->mapTo(window, QPoint(viewport->width() / 2, viewport->height() - 4)) * ratio;
                const QPoint inDoc = copy.documentView()->mapTo(window, QPoint(copy.documentView()->width() - 2, 1)) * ratio;
                EXPECT_LE(qvtest::colorDistance(screen.pixelColor(at), screen.pixelColor(inDoc)), 8)
                    << "one ground for the whole list on screen";
                if (id == QVSkinThemeManager::kDarkSkinID)
                    EXPECT_LT(luma(screen.pixelColor(at)), 0.35) << "the list's ground on screen under the dark skin";
            }
            if (first == id)
                qvtest::saveShot(copy, QStringLiteral("group-popup-%1.png").arg(id));
            if (id == QVSkinThemeManager::kDarkSkinID) {
                EXPECT_LT(luma(ground), 0.35) << "the pop-up's ground under the dark skin";
                EXPECT_LT(luma(list), 0.35) << "the list's ground under the dark skin";
            } else {
                EXPECT_GT(luma(ground), 0.85);
                EXPECT_GT(luma(list), 0.95);
            }
            EXPECT_GT(strongestIn(shot, copy.descLabel()->geometry(), ground), 0.45) << "the prompt";
            ASSERT_TRUE(copy.emptyHintLabel()->isVisible()) << "an empty list says how to make a group";
            EXPECT_TRUE(copy.emptyHintLabel()->text().contains(QVLocalizedString("新建分组")));
            const QRect hint(copy.emptyHintLabel()->mapTo(&copy, QPoint(0, 0)), copy.emptyHintLabel()->size());
            EXPECT_GT(strongestIn(shot, hint, list), 0.35) << "the hint on the list";
            // Its lines as the label wraps them: none holds only the text's last character or two.
            for (const QString& piece : copy.emptyHintLabel()->text().split(u'\n')) {
                QTextLayout layout(piece, copy.emptyHintLabel()->font());
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(copy.emptyHintLabel()->width());
                    EXPECT_GE(line.textLength(), 4) << "a line of its own for "
                                                   << piece.mid(line.textStart(), line.textLength()).toStdString();
                }
                layout.endLayout();
            }
        }
        // Listed groups take the hint away.
        auto g = std::make_shared<QVOptionalGroupOperateModel>();
        g->name = QStringLiteral("G1");
        g->groupId = QStringLiteral("1");
        copy.setMenuArr({g});
        EXPECT_FALSE(copy.emptyHintLabel()->isVisible());
        host(m).optionalGroupWc()->close();
    }
    themes.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST(WatchlistPopup, ClickElsewhereDismissesOnlyWithTheMonitor)
{
    sessionWithGroups();
    QVOptionalGroupOperateVC content(0);
    QVOptionalGroupWc window;
    window.setContentView(&content);
    window.showCentered();
    QWidget other;
    other.resize(100, 100);
    other.show();
    QWidget sub;
    sub.setProperty(QVOptionalGroupWc::kSubWindowProperty, true);
    sub.resize(50, 50);
    sub.show();

    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible()) << "no monitor without becomeFirstResponder";
    window.becomeFirstResponder();
    QTest::mouseClick(&content, Qt::LeftButton);
    QTest::mouseClick(&sub, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.hasClickMonitor());
    window.setContentView(nullptr);
}

// The click monitor sees the presses of every object of the program, those of libraries built
// without type information too (a web page's content item): they are no click elsewhere and
// reach their object untouched; a press in another window still dismisses.
TEST(WatchlistPopup, PressesOfObjectsOfTypesTheMonitorCannotReadDismissNothing)
{
    sessionWithGroups();
    QVOptionalGroupOperateVC content(0);
    QVOptionalGroupWc window;
    window.setContentView(&content);
    window.showCentered();
    window.becomeFirstResponder();
    QObject holder;
    QObject* foreign = qvtest::makeObjectWithoutTypeInfo(&holder);
    EXPECT_TRUE(qvtest::handInputToObjectWithoutTypeInfo(foreign));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.hasClickMonitor());
    QWidget other;
    other.resize(100, 100);
    other.show();
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    window.setContentView(nullptr);
}

// ---------------------------------------------------------------- name window

TEST(WatchlistNameWindow, NameRulesWhileTyping)
{
    sessionWithGroups();
    QVOptionalAddGroupWc w(QVOptionalAddGroupWc::kNewGroup);
    w.showCentered();
    struct Case {
        const char* typed;
        const char* shown;
        bool okEnabled;
        bool error;
    };
    const Case cases[] = {
        {"五个汉字组", "五个汉字组", true, false},
        {"五个汉字组六", "五个汉字组六", false, true},
        {"abcdefghij", "abcdefghij", true, false},
        {"abcdefghijk", "abcdefghijk", false, true},
        {"ab三个字", "ab三个字", true, false},
        {"Tech ", "Tech", true, false},          // a trailing blank goes at once
        {"Te\xF0\x9F\x98\x80" "ch", "Tech", true, false}, // a pasted emoji is removed
        {"Tech\xEF\xBC\xA1", "Tech", true, false}, // a full-width letter fails the character check
        {"a-b", "a-", true, false},               // only the last character goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.textField()->setText(QString::fromUtf8(c.typed));
        w.controlTextDidChange();
        EXPECT_EQ(w.textField()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(w.okBtn()->isEnabled(), c.okEnabled);
        EXPECT_EQ(w.errorTextField()->text().isEmpty(), !c.error);
        if (c.error) {
            EXPECT_EQ(w.errorTextField()->text(), "分组名称不能超过5个汉字/10个字符");
        }
    }
    // Typing goes the same way.
    w.textField()->clear();
    QTest::keyClicks(w.textField(), "ab c");
    EXPECT_EQ(w.textField()->text(), "abc");
}

TEST(WatchlistNameWindow, ServerAnswersAndRenames)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    QVOptionalAddGroupWc first(QVOptionalAddGroupWc::kNewGroup);
    QVOptionalAddGroupWc second(QVOptionalAddGroupWc::kNewGroup);
    first.showCentered();
    second.showCentered();
    struct Host : QVOptionalAddGroupWcDelegate {
        QVOptionalStocksManager::GroupPtr got;
        void optionalAddGroupWindow(QVOptionalAddGroupWc*, const QVOptionalStocksManager::GroupPtr& g) override { got = g; }
    } hostOfFirst;
    first.setDelegate(&hostOfFirst);

    SentRequests sent;
    first.textField()->setText("Growth");
    first.okBtnClick();
    EXPECT_EQ(sent.types(), QList<int>({QVOptionalStocksManager::kAddGroup}));
    EXPECT_TRUE(first.textField()->text().isEmpty()) << "the field is cleared at once";
    // (The failed send answered as a refusal without a known code: nothing shows.)
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(first.errorTextField()->text().isEmpty());

    auto post = [](const QVariantMap& obj) {
        QVNotificationCenter::defaultCenter().postNotification(
            QVOptionalNotyBody::kNotificationName, nullptr,
            QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kAddGroupResult, obj));
    };
    post({{QVOptionalNotyBody::kReponsCodeKey, 20031}, {QVOptionalNotyBody::kReponsMsgKey, "分组名称已存在"}});
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.errorTextField()->text(), "分组名称已存在");
    EXPECT_EQ(second.errorTextField()->text(), "分组名称已存在");

    auto created = std::make_shared<QVOptionalGroupOperateModel>();
    created->name = "Growth";
    created->groupId = "C9";
    post({{QVOptionalNotyBody::kReponsCodeKey, 0},
          {QVOptionalNotyBody::kReponsMsgKey, ""},
          {QVOptionalNotyBody::kGroupKey, QVariant::fromValue(QVOptionalGroupPtr(created))}});
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible()) << "every open name window closes";
    EXPECT_EQ(hostOfFirst.got, created);
    EXPECT_TRUE(first.errorTextField()->text().isEmpty());

    // Rename: a name any group has (its own included) is refused with the alert.
    ScriptedAlerts alerts;
    const auto tech = m.getLocalGroupModelWithGroupId("C1");
    m.uiComponets().showRenameGroupWindowWithGroup(tech);
    QVOptionalAddGroupWc* rename = host(m).renameGroupWc();
    EXPECT_EQ(rename->textField()->placeholderText(), "Tech(2)");
    EXPECT_EQ(rename->descLabel()->text(), "请输入分组新名称：");
    rename->textField()->setText("Tech");
    rename->okBtnClick();
    ASSERT_EQ(alerts.asked.size(), 1);
    EXPECT_EQ(alerts.asked[0].informativeText, "该分组已存在，请重新输入");
    {
        // The alert as it would run: 330 x 145, its text on one line.
        const std::unique_ptr<QMessageBox> alert = qv::optionalalert::makeAlert(alerts.asked[0]);
        alert->show();
        EXPECT_GE(alert->width(), 330);
        EXPECT_GE(alert->height(), 145);
        EXPECT_LE(alert->width(), 420);
        alert->close();
    }
    EXPECT_TRUE(rename->isVisible());
    EXPECT_EQ(rename->textField()->text(), "Tech");
    sent.clear();
    rename->textField()->setText("Tech2");
    rename->okBtnClick();
    EXPECT_EQ(sent.types(), QList<int>({QVOptionalStocksManager::kRenameGroup}));
    EXPECT_FALSE(rename->isVisible());
}

// ---------------------------------------------------------------- UI components

TEST(WatchlistUiComponents, FirstLoginDefaultsAndToggles)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000001"); });
    QVOptionalStocksManager& m = sessionWithGroups();
    QVOptUIComponets ui(&m);
    EXPECT_TRUE(ui.needSmartShowGroup);
    EXPECT_TRUE(ui.showBgColor);
    EXPECT_TRUE(ui.showPrePrice);
    EXPECT_FALSE(ui.showNoteColumn);
    EXPECT_EQ(ui.currentStyle, 0u);
    EXPECT_EQ(ui.hkShowGroupId, "S1");
    EXPECT_EQ(ui.usShowGroupId, "S2");
    // A stored empty id still falls back to the system group.
    QVPreferenceManager::setPreferenceValue(QString(""), QVOptUIComponets::kHkShowGroupKey);
    ui.readFastOptionalPreference();
    EXPECT_EQ(ui.hkShowGroupId, "S1");

    int sortPosts = 0, notePosts = 0;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVOptUIComponets::kSmartSortChangedNotification,
                                                      [&](const QVNotification&) { ++sortPosts; });
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVOptUIComponets::kShowNoteChangedNotification,
                                                      [&](const QVNotification&) { ++notePosts; });
    ui.changeSmartGroupState();
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVOptUIComponets::kSmartShowGroupKey).toBool());
    EXPECT_EQ(sortPosts + notePosts, 0) << "the smart group switch posts nothing";
    const bool sortBefore = ui.needSmartSort();
    ui.changeSmartSortState();
    EXPECT_EQ(sortPosts, 1);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVOptUIComponets::kSmartSortKey).toBool(), !sortBefore);
    ui.changeShowNoteState();
    EXPECT_EQ(notePosts, 1);
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVOptUIComponets::kShowNoteColumnKey).toBool());

    // The Hong Kong period, both ends included.
    const struct {
        int minutes;
        bool hk;
    } times[] = {{8 * 60, true}, {18 * 60 + 30, true}, {7 * 60 + 59, false}, {18 * 60 + 31, false}};
    for (const auto& t : times) {
        QVOptUIComponets::setTimeOfDayForTesting([&] { return t.minutes; });
        EXPECT_EQ(QVOptUIComponets::isHKMarketTradeTime(), t.hk) << t.minutes;
    }
    QVOptUIComponets::setTimeOfDayForTesting({});
}

TEST(WatchlistUiComponents, MenuDescriptionsAndAlerts)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    EXPECT_EQ(QVOptUIComponets::baseMenuInfo().size(), 13);
    const QVariantMap compact = QVOptUIComponets::getMenuInfoWithSourceType(0);
    const QVariantMap note0 = compact.value(QVOptUIComponets::kMenuItemIDEditorsNote).toMap();
    EXPECT_EQ(note0.value(QVOptUIComponets::kTitleKey).toString(), "编辑备注");
    EXPECT_FALSE(note0.contains(QVOptUIComponets::kSubItemsKey));
    const QVariantMap note1 =
        QVOptUIComponets::getMenuInfoWithSourceType(1).value(QVOptUIComponets::kMenuItemIDEditorsNote).toMap();
    EXPECT_EQ(note1.value(QVOptUIComponets::kTitleKey).toString(), "备注");
    const QVariantList sub = note1.value(QVOptUIComponets::kSubItemsKey).toList();
    ASSERT_EQ(sub.size(), 2);
    EXPECT_EQ(sub[0].toMap().value(QVOptUIComponets::kIdentifierKey).toString(), "kMenuSubItemIDEditorsNote");
    EXPECT_EQ(sub[1].toMap().value(QVOptUIComponets::kTitleKey).toString(), "列表显示备注");
    const QVariantList smart = compact.value(QVOptUIComponets::kMenuItemIDSmartShow)
                                   .toMap()
                                   .value(QVOptUIComponets::kSubItemsKey)
                                   .toList();
    ASSERT_EQ(smart.size(), 2);
    EXPECT_EQ(smart[0].toMap().value(QVOptUIComponets::kIdentifierKey).toString(), "kMenuItemIDSmartGroup");

    // The cross-market alert switches smart sort off on "关闭"; the sort alerts call back.
    m.uiComponets().setNeedSmartSort(true);
    m.uiComponets().showCrossMarketAlert();
    QVOptionalAlertWc* alert = host(m).alertWc();
    EXPECT_FALSE(alert->cancelBtn()->isHidden());
    EXPECT_TRUE(alert->titleLabel()->isHidden());
    alert->confirmBtn()->click();
    EXPECT_FALSE(m.uiComponets().needSmartSort());
    EXPECT_FALSE(alert->isVisible());
    int called = 0;
    m.uiComponets().showOptSortAlertWithType(1, [&] { ++called; });
    EXPECT_EQ(alert->informativeLabel()->text(), "置底操作将在恢复默认排序之后生效");
    EXPECT_TRUE(alert->cancelBtn()->isHidden());
    alert->confirmBtn()->click();
    EXPECT_EQ(called, 1);
    m.uiComponets().showOptSortAlertWithType(3, [&] { ++called; });
    alert->cancelBtn()->click();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(alert->isVisible());
}

// The watchlist alert's question reads in both skins, also when the window was first shown in
// the other skin (the window host keeps it across a skin switch).
TEST(WatchlistUiComponents, TheAlertsQuestionReadsInBothSkins)
{
    QVOptionalStocksManager& m = sessionWithGroups();
    auto& themes = QVSkinThemeManager::shareSkinManager();
    const auto luma = [](const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); };
    for (const int first : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        themes.switchThemeStyleByID(first);
        m.uiComponets().showOptSortAlertWithType(2, [] {});
        QVOptionalAlertWc* alert = host(m).alertWc();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
        for (const int id : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(id));
            themes.switchThemeStyleByID(id);
            m.uiComponets().showOptSortAlertWithType(2, [] {});
            const QImage shot = alert->grab().toImage();
            const QColor ground = shot.pixelColor(4, 4);
            const QRect text = alert->informativeLabel()->geometry();
            double strongest = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    strongest = std::max(strongest, std::abs(luma(shot.pixelColor(x, y)) - luma(ground)));
            EXPECT_GT(strongest, 0.45) << "the question against the window's ground";
        }
        alert->close();
    }
    themes.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}
