// The broker monitor window offscreen: the style page in both skins (pictures probed on a row's
// colours and its style sample), the form driven through its widgets (seat filter, save, edit,
// delete, warnings), and the suggestion pop-up of the four broker fields with its keys and picks.
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/basic_data.pb.h"
#include "quote/broker/QVBroMonSetCell.h"
#include "quote/broker/QVBrokerMonitorStyleVC.h"
#include "quote/broker/QVBrokerMonitorVC.h"
#include "tests/support/FastServerClock.h"
#include "quote/broker/QVMonitorCell.h"
#include "quote/broker/QVMonitorPopVC.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/table/QVAlertRowColorTbView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimeZone>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using controltest::skin;

std::shared_ptr<HqBasicDataQueryCurrentSehkEpVo> seat(const char* code, const char* broker, const char* name,
                                                      const char* nameEn)
{
    auto vo = std::make_shared<HqBasicDataQueryCurrentSehkEpVo>();
    vo->set_code(code);
    vo->set_brokercode(broker);
    vo->set_name(name);
    vo->set_nametd(name);
    vo->set_nameen(nameEn);
    return vo;
}

QVariant seatStyle(const char* target, bool bold, const char* text, const char* border, const char* bg)
{
    return QVariantList{QString::fromUtf8(target),
                        QVariantList{bold, QString::fromLatin1(text), QString::fromLatin1(border), QString::fromLatin1(bg)},
                        QStringLiteral("1")};
}

// Types text the way a keyboard (or an input method) delivers it, one character an event.
void typeText(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

class BrokerMonitorView : public ::testing::Test {
protected:
    QList<QVBrokerMonitorAlert> alerts;
    int answer = 1000;
    int alterPosts = 0;
    QObject observer;

    void SetUp() override
    {
        controltest::useSkin(0);
        QVPreferenceManager::setHouseBrokerNumber(QStringLiteral("6998"));
        QVPreferenceManager::setPreferenceValue(QVariantList{}, QString::fromLatin1(QVPreferenceManager::kBrokerMonitorStyleKey));
        QVClientConfig::resetForTesting();
        QVTradeBrokers::Table table;
        for (const auto& vo : {seat("1021", "1021", "砚池证券", "YANCHI SECURITIES"),
                               seat("1022", "1021", "砚池证券", "YANCHI SECURITIES"),
                               seat("1024", "1021", "砚池证券", "YANCHI SECURITIES"),
                               seat("1146", "1146", "岫云证券", "XIUYUN SECURITIES"),
                               seat("6998", "6998", "瑞曦证券", "RUIXI SECURITIES")})
            table.insert(QString::fromStdString(vo->code()), vo);
        QVClientConfig::shareClientConfig().tradeBrokers().setTradeBrokersVo(table);
        QVBrokerMonitorAlert::setRunner([this](const QVBrokerMonitorAlert& a) {
            alerts << a;
            return answer;
        });
        QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("QVBrokerMonitorAlterSetKey"),
                                                          [this](const QVNotification&) { ++alterPosts; });
    }
    void TearDown() override
    {
        QVNotificationCenter::defaultCenter().removeObserver(&observer);
        QVBrokerMonitorAlert::setRunner({});
        QVClientConfig::resetForTesting();
        controltest::useSkin(0);
    }

    static QStringList storedTargets()
    {
        QStringList out;
        for (const BrokerMonitorStyle& s : BrokerMonitorStyles::storedStyles())
            out << s.target;
        return out;
    }
};

TEST_F(BrokerMonitorView, StylePageInBothSkinsDrawsRowBandsAndEachEntrysSample)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        QVPreferenceManager::setPreferenceValue(
            QVariantList{seatStyle("0120~0135", true, "#0076BA", "#EE210A", "#FFFC66"),
                         seatStyle("0042", false, "#######", "#######", "#######"),
                         seatStyle("1021", false, "#FFFFFF", "#######", "#004D80")},
            QString::fromLatin1(QVPreferenceManager::kBrokerMonitorStyleKey));
        QVBrokerMonitorStyleVC page;
        page.resize(520, 306);
        page.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(page.styles().setStyleArr.size(), 3);
        const QImage shot = qvtest::saveShot(page, QStringLiteral("broker-monitor-styles-%1.png").arg(skinID));
        QVAlertRowColorTbView* list = page.secSetTab();
        const auto inPage = [&](int row, const QPoint& inCell) {
            QVBroMonSetCell* cell = page.cellAt(row);
            return cell->mapTo(&page, inCell);
        };
        for (int row = 0; row < 3; ++row) {
            QVBroMonSetCell* cell = page.cellAt(row);
            ASSERT_NE(cell, nullptr);
            // The band: rows 0 and 2 "#F9F9F9", row 1 "#FFFFFF" (beside the target's text).
            const QPoint band = inPage(row, QPoint(cell->width() / 2 - 2, 2));
            EXPECT_TRUE(qvtest::colorAt(shot, band, row % 2 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF9, 0xF9, 0xF9)))
                << "skin " << skinID << " row " << row;
        }
        // Row 0's sample "1234": yellow background inside a red 1-point border, blue bold text.
        const QRect sample = page.cellAt(0)->sampleRect();
        EXPECT_TRUE(qvtest::colorAt(shot, inPage(0, sample.topLeft() + QPoint(2, 2)), QColor(0xFF, 0xFC, 0x66)));
        EXPECT_TRUE(qvtest::colorAt(shot, inPage(0, QPoint(sample.left(), sample.center().y())), QColor(0xEE, 0x21, 0x0A)));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(inPage(0, sample.topLeft()), sample.size()), QColor(0x00, 0x76, 0xBA), 40));
        EXPECT_TRUE(page.cellAt(0)->styleLal()->font().bold());
        // Row 1 has no colours: black text on the row's own band, no border.
        EXPECT_TRUE(qvtest::colorAt(shot, inPage(1, sample.topLeft() + QPoint(2, 2)), QColor(0xFF, 0xFF, 0xFF)));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(inPage(1, sample.topLeft()), sample.size()), Qt::black, 60));
        // Row 2: white text on dark blue.
        EXPECT_TRUE(qvtest::colorAt(shot, inPage(2, sample.topLeft() + QPoint(2, 2)), QColor(0x00, 0x4D, 0x80)));
        EXPECT_EQ(page.cellAt(0)->name()->text(), u"0120~0135");
        // A chosen row (edit) is drawn "#E1ECF9".
        page.modificationSetBtnAction(1);
        const QImage chosen = qvtest::saveShot(page, QStringLiteral("broker-monitor-styles-%1-edit.png").arg(skinID));
        EXPECT_TRUE(qvtest::colorAt(chosen, inPage(1, QPoint(page.cellAt(1)->width() / 2 - 2, 2)), QColor(0xE1, 0xEC, 0xF9)));
        (void)list;
    }
}

TEST_F(BrokerMonitorView, TheFormSavesEditsAndDeletesThroughItsWidgets)
{
    QVBrokerMonitorStyleVC page;
    page.resize(520, 306);
    page.show();
    // The broker radio button is chosen at first: only the name field takes text.
    EXPECT_TRUE(page.borkerBtn()->isChecked());
    EXPECT_TRUE(page.brokersTxt()->isEnabled());
    EXPECT_FALSE(page.firSeatNoTxt()->isEnabled());
    page.setNoBtn()->click();
    EXPECT_FALSE(page.brokersTxt()->isEnabled());
    EXPECT_TRUE(page.firSeatNoTxt()->isEnabled());

    // The seat fields keep digits only, at most four.
    QTest::keyClicks(page.firSeatNoTxt(), QStringLiteral("12,3a45"));
    EXPECT_EQ(page.firSeatNoTxt()->text(), u"1234");

    // A range whose ends are equal is stored as one seat; the form clears, the list grows, the
    // panels are told.
    page.firSeatNoTxt()->setText(QStringLiteral("0120"));
    page.secSeatNoTxt()->setText(QStringLiteral("0120"));
    page.fontBoldBtn()->click();
    page.colorWellSelectColorCallBack(page.baseOfColorBtn(), QColor(0xFF, 0xFC, 0x66), QStringLiteral("#FFFC66"));
    page.saveSetBtn()->click();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(storedTargets(), QStringList{QStringLiteral("0120")});
    EXPECT_EQ(alterPosts, 1);
    EXPECT_TRUE(page.firSeatNoTxt()->text().isEmpty());
    ASSERT_NE(page.cellAt(0), nullptr);
    EXPECT_TRUE(page.cellAt(0)->styleLal()->font().bold());

    // Warnings come as the "警告" alert and keep the form.
    page.firSeatNoTxt()->setText(QStringLiteral("0135"));
    page.secSeatNoTxt()->setText(QStringLiteral("0120"));
    page.saveSetBtn()->click();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].informativeText, QVLocalizedString("您的第一个席位号大于第二个席位号。"));
    EXPECT_EQ(alerts[0].title, QVLocalizedString("警告"));
    EXPECT_EQ(page.firSeatNoTxt()->text(), u"0135");
    page.secSeatNoTxt()->setText(QString());
    page.firSeatNoTxt()->setText(QStringLiteral("0120"));
    page.saveSetBtn()->click();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[1].informativeText, QVLocalizedString("设置列表中已有重复对象。"));

    // A broker by name (typed in full: the code comes from the name table).
    page.resetBtn()->click();
    page.borkerBtn()->click();
    page.brokersTxt()->setText(QStringLiteral("岫云证券"));
    page.saveSetBtn()->click();
    EXPECT_EQ(storedTargets(), (QStringList{QStringLiteral("0120"), QStringLiteral("岫云证券--1146")}));
    page.brokersTxt()->setText(QStringLiteral("no such broker"));
    page.saveSetBtn()->click();
    EXPECT_EQ(alerts.last().informativeText, QVLocalizedString("券商名称不正确"));

    // Edit through the row's button: the form takes the entry, the reset button reads "取消",
    // a save replaces the entry in its place.
    page.resetBtn()->click();
    page.cellAt(1)->modBtn()->click();
    EXPECT_EQ(page.resetBtn()->text(), QVLocalizedString("取消"));
    EXPECT_TRUE(page.borkerBtn()->isChecked());
    EXPECT_EQ(page.brokersTxt()->text(), u"岫云证券");
    EXPECT_EQ(page.brokerCodeOfField(), u"1146");
    page.colorWellSelectColorCallBack(page.fontColorBtn(), QColor(0xEE, 0x21, 0x0A), QStringLiteral("#EE210A"));
    page.saveSetBtn()->click();
    EXPECT_EQ(page.resetBtn()->text(), QVLocalizedString("重置"));
    ASSERT_EQ(BrokerMonitorStyles::storedStyles().size(), 2);
    EXPECT_EQ(BrokerMonitorStyles::storedStyles()[1].textColor, u"#EE210A");

    // Delete asks first: "取消" keeps the entry, "确认" removes it.
    const int posted = alterPosts;
    answer = 1001;
    page.cellAt(0)->remBtn()->click();
    EXPECT_EQ(alerts.last().title, QVLocalizedString("删除确认"));
    EXPECT_EQ(storedTargets().size(), 2);
    answer = 1000;
    page.cellAt(0)->remBtn()->click();
    EXPECT_EQ(storedTargets(), QStringList{QStringLiteral("岫云证券--1146")});
    EXPECT_EQ(alterPosts, posted + 1);
    page.cellAt(0)->remBtn()->click();
    EXPECT_TRUE(storedTargets().isEmpty());
    EXPECT_EQ(page.secSetTab()->model()->rowCount(), 0);
}

TEST_F(BrokerMonitorView, SuggestionsDropUnderTheFieldAndTheKeysMoveAndPick)
{
    QVBrokerMonitorWC window;
    QVBrokerMonitorVC* monitor = window.broMonitorVC();
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.windowTitle(), QVLocalizedString("经纪监察"));
    QLineEdit* search = monitor->firStyleTxt();

    // Digits list seat numbers with names, row 0 selected, under the field at 4 field heights.
    QTest::keyClicks(search, QStringLiteral("10"));
    ASSERT_TRUE(monitor->isPopUpShown());
    QVMonitorPopVC* list = monitor->monitorPopVC();
    ASSERT_EQ(list->dataArray().size(), 3);
    EXPECT_TRUE(list->isNumStr());
    EXPECT_EQ(list->identifier(), u"0");
    EXPECT_EQ(list->selectRow(), 0);
    EXPECT_EQ(list->cellAt(1)->code()->text(), u"1022");
    EXPECT_EQ(list->cellAt(1)->name()->text(), u"砚池证券");
    QVPopWindow* pop = monitor->popWindow();
    EXPECT_EQ(pop->geometry().topLeft(), search->mapToGlobal(QPoint(0, search->height())));
    EXPECT_EQ(pop->height(), 4 * search->height());
    EXPECT_EQ(pop->width(), search->width());

    // Up stops at the first row, Down at the last.
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(list->selectRow(), 0);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(list->selectRow(), 2);
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(list->selectRow(), 1);

    // Return picks the selected row: the seat list takes every seat of that broker, the field
    // shows the seat and the name, the seat is selected, the pop-up closes.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_FALSE(monitor->isPopUpShown());
    EXPECT_EQ(search->text(), u"1022 砚池证券");
    ASSERT_EQ(monitor->seatsArray().size(), 3);
    EXPECT_EQ(monitor->selectRow(), 1);
    EXPECT_EQ(monitor->seatCellAt(1)->code()->text(), u"1022");

    // A name lists names only; an empty text closes the list.
    search->clear();
    typeText(search, QStringLiteral("岫"));
    ASSERT_TRUE(monitor->isPopUpShown());
    EXPECT_FALSE(list->isNumStr());
    EXPECT_EQ(list->cellAt(0)->code()->text(), u"岫云证券");
    EXPECT_TRUE(list->cellAt(0)->name()->text().isEmpty());
    QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_FALSE(monitor->isPopUpShown());

    // The style tab's fields: the broker name field lists names and takes the broker code; a
    // seat field's pop-up is three fields wide and a pick shows the seat number. Neither pick
    // touches the supervision tab's seat list.
    monitor->selectTab(1);
    EXPECT_EQ(window.windowTitle(), QVLocalizedString("样式设置"));
    QVBrokerMonitorStyleVC* styles = monitor->styleVC();
    typeText(styles->brokersTxt(), QStringLiteral("瑞"));
    ASSERT_TRUE(monitor->isPopUpShown());
    QTest::keyClick(styles->brokersTxt(), Qt::Key_Return);
    EXPECT_EQ(styles->brokersTxt()->text(), u"瑞曦证券");
    EXPECT_EQ(styles->brokerCodeOfField(), u"6998");
    styles->setNoBtn()->click();
    QTest::keyClicks(styles->secSeatNoTxt(), QStringLiteral("11"));
    ASSERT_TRUE(monitor->isPopUpShown());
    EXPECT_EQ(pop->width(), 3 * styles->secSeatNoTxt()->width());
    EXPECT_TRUE(list->isNumStr());
    const QRect row0 = list->tableView()->visualRect(list->tableView()->model()->index(0, 0));
    QTest::mouseClick(list->tableView()->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_FALSE(monitor->isPopUpShown());
    EXPECT_EQ(styles->secSeatNoTxt()->text(), u"1146");
    EXPECT_EQ(monitor->seatsArray().size(), 3);
}

TEST_F(BrokerMonitorView, LongBrokerNamesWidenTheSuggestionsRatherThanBeingCut)
{
    QVTradeBrokers::Table table = QVClientConfig::shareClientConfig().tradeBrokers().tradeBrokersVo();
    for (const char* code : {"2237", "2238", "2241", "2243", "2246"}) {
        const auto vo = seat(code, "2237", "北辰启明证券有限公司", "NORTHSTAR DAWN SECURITIES LIMITED");
        table.insert(QString::fromLatin1(code), vo);
    }
    QVClientConfig::shareClientConfig().tradeBrokers().setTradeBrokersVo(table);
    QVBrokerMonitorWC window;
    QVBrokerMonitorVC* monitor = window.broMonitorVC();
    window.show();
    QCoreApplication::processEvents();
    QLineEdit* search = monitor->firStyleTxt();

    // More rows than fit: the scroll bar shows and still every label keeps its whole text.
    for (const QString& typed : {QStringLiteral("22"), QStringLiteral("北辰")}) {
        SCOPED_TRACE(typed.toStdString());
        search->clear();
        typeText(search, typed);
        ASSERT_TRUE(monitor->isPopUpShown());
        QVMonitorPopVC* list = monitor->monitorPopVC();
        ASSERT_GE(list->dataArray().size(), typed == u"22" ? 5 : 1);
        EXPECT_GE(monitor->popWindow()->width(), search->width());
        EXPECT_EQ(monitor->popWindow()->height(), 4 * search->height());
        QCoreApplication::processEvents();
        for (int r = 0; r < list->dataArray().size(); ++r) {
            QVMonitorCell* cell = list->cellAt(r);
            ASSERT_NE(cell, nullptr);
            for (QLabel* label : {cell->code(), cell->name()})
                EXPECT_GE(label->width(), label->sizeHint().width()) << r << " " << label->text().toStdString();
        }
    }
}

TEST_F(BrokerMonitorView, TheRoutersBrokerTextFindsTheBrokerAndSelectsTheSeat)
{
    QVBrokerMonitorVC monitor;
    monitor.selectTab(1);
    monitor.setSeaIdent(QStringLiteral("砚池证券"));
    EXPECT_EQ(monitor.selectedTab(), 0);
    ASSERT_EQ(monitor.seatsArray().size(), 3);
    EXPECT_EQ(monitor.firStyleTxt()->text(), u"砚池证券");
    monitor.setSelectSeatsRow(QStringLiteral("1024"));
    EXPECT_EQ(monitor.selectRow(), 2);
    monitor.setSelectSeatsRow(QStringLiteral("9999"));
    EXPECT_EQ(monitor.selectRow(), 2);
    // A text that finds nothing empties the seat list.
    monitor.setSeaIdent(QStringLiteral("nothing like it"));
    EXPECT_TRUE(monitor.seatsArray().isEmpty());
}

// Hovering a tab button underlines it with a 1-point light-blue line along its bottom edge; moving
// to the other tab moves the line there, and leaving both removes it.
TEST_F(BrokerMonitorView, AHoveredTabIsUnderlinedUntilThePointerLeaves)
{
    QVBrokerMonitorVC monitor;
    monitor.resize(520, 338);
    monitor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    for (QPushButton* tab : {monitor.secBtn(), monitor.firBtn()}) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(tab, &enter);
        QWidget* line = monitor.tabHoverLine();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->parentWidget(), tab);
        EXPECT_EQ(line->geometry(), QRect(0, tab->height() - 1, tab->width(), 1));
        const QImage shot = tab->grab().toImage();
        EXPECT_EQ(shot.pixelColor(tab->width() / 2, tab->height() - 1), QColor(0x7D, 0xC4, 0xFF));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tab, &leave);
        EXPECT_FALSE(line->isVisible());
    }
}

// The update time the window opens with is the server's time now as the status bar shows it: on a
// server clock 20 times as fast it is neither the last answer's time nor the tick-counted fields'.
TEST_F(BrokerMonitorView, ItsUpdateTimeIsTheShownTimeOfAFastServer)
{
    qvtest::FastServerClock server;
    ASSERT_TRUE(server.run(QDateTime(QDate(2026, 12, 29), QTime(10, 0), QTimeZone("Asia/Hong_Kong")), 60));
    QVBrokerMonitorVC monitor;
    EXPECT_EQ(monitor.updateTimeLbl()->text(), QStringLiteral("2026-12-29 10:43:20"));
}

// The level labels (买1, 卖4) of the two lists read clearly on the lists' light rows in both skins:
// the side's deal colour draws them where it is strong enough, else it is their badge.
TEST_F(BrokerMonitorView, LevelLabelsReadClearlyInBothSkins)
{
    for (const int skinID : {0, 1}) {
        controltest::useSkin(skinID);
        for (const bool buy : {true, false}) {
            QVBroMonitorCell list(buy);
            list.resize(240, 3 * QVBroMonitorCell::kRowHeight);
            list.setRows({{QStringLiteral("1"), QStringLiteral("00700.HK"), QStringLiteral("380.200"), QStringLiteral("腾云"), {}},
                          {QStringLiteral("4"), QStringLiteral("00005.HK"), QStringLiteral("61.550"), QStringLiteral("汇银"), {}}});
            const QImage shot = qvtest::saveShot(list, QStringLiteral("broker-monitor-levels-%1-%2.png").arg(skinID).arg(buy));
            const QColor deal = skin(buy ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
            for (int row = 0; row < 2; ++row) {
                const QRect level(0, row * QVBroMonitorCell::kRowHeight, qv::BrokerPanel::kLevelColumnWidth,
                                  QVBroMonitorCell::kRowHeight);
                EXPECT_GE(qvtest::inkContrast(shot, level), 3.0) << "skin " << skinID << " buy " << buy << " row " << row;
                // The side's deal colour stays in the label, as ink or as badge.
                EXPECT_GT(qvtest::countColor(shot, level, deal, 6), 0) << "skin " << skinID << " buy " << buy;
            }
        }
    }
}

} // namespace
