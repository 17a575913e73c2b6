// The indicator selector bar and its list-order sheet: stored selections per chart family, the
// three-indicator limit, the host's reports, the list order, layout and pictures.
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "indicator/settings/QVKlineTechIdxSettingVC.h"
#include "indicator/settings/QVTechIdxMenuView.h"
#include "indicator/settings/QVTechIdxSettingsServices.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/WidgetProbe.h"
#include "ui/shortcuts/QVShortcutKeyWC.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the selector bar and the order sheet against a recording host, mostly by calling their
// methods directly instead of sending mouse events. A case that needs a stored state writes the
// preferences first and makes the bar or sheet afterwards, then compares the lists the widget
// holds, the buttons lit in its rows and the values stored back. Host keeps reports in arrival
// order, so some cases clear them once the preparing steps are done. Account, skin, language and
// services are set through process-wide calls and outlive the widgets of a case.
struct Report {
    QString what;
    qint64 type;
    bool main;
    bool operator==(const Report&) const = default;
};

class Host : public QVTechIdxMenuViewDelegate {
public:
    // Selections and deselections share one list, so a case can compare kind, order and number of
    // reports in a single step.
    void techIdxMenuDidSelType(QVTechIdxMenuView*, qint64 type, bool main) override { reports.append({"sel", type, main}); }
    void techIdxMenuDidDeSelType(QVTechIdxMenuView*, qint64 type, bool main) override { reports.append({"desel", type, main}); }
    void techIdxMenuDidReloadMainTypes(QVTechIdxMenuView*, const QList<qint64>&, const QList<qint64>&) override { ++reloads; }
    void techIdxMenuDidSelChip(QVTechIdxMenuView*, bool on) override { chips.append(on); }
    QList<Report> reports;
    QList<bool> chips;
    int reloads = 0;
};

class TechIdxSelector : public ::testing::Test {
protected:
    // The account id is fixed so that the preferences belong to a known account, and chip support
    // is forced off so that the sheet's row count does not depend on the surroundings.
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVKlineTechIdxSettingVC::setSupportStockChipForTesting(false);
    }
    // The override is static and would carry over into later tests; nullopt takes it away again.
    void TearDown() override { QVKlineTechIdxSettingVC::setSupportStockChipForTesting(std::nullopt); }
    // The host is passed to the constructor, so reports made while the bar builds itself are
    // recorded too. It is a fixture member and therefore outlives the bars a test body holds.
    std::unique_ptr<QVTechIdxMenuView> bar(qint64 chartType, int width = 1400)
    {
        auto b = std::make_unique<QVTechIdxMenuView>(chartType, &host);
        b->resize(width, 25);
        b->show();
        return b;
    }
    // A key that was never written gives an invalid QVariant, whose toList() is empty. An empty
    // result therefore means either nothing stored or an empty list stored.
    static QList<qint64> stored(const char* key)
    {
        QList<qint64> out;
        for (const QVariant& v : QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key)).toList())
            out.append(v.toLongLong());
        return out;
    }
    // Reads the lit buttons and turns their indexes back into types, independently of mainCharts()
    // and volCharts(), so a case can show that the row and the list agree. The row must exist: a
    // time-sharing bar has no main row, so main has to be false there.
    static QList<qint64> onTypes(QVTechIdxMenuView& b, bool main)
    {
        QList<qint64> out;
        QVMultiSelSegmentView* row = main ? b.mainIdxMenu() : b.techIdxMenu();
        for (int i : row->selectedIndexes())
            out.append(b.volTypeWithMenuIndex(i, main));
        return out;
    }
    // Calls the row's click handler with the button found for the type. The type has to be offered
    // by the bar: for one that is not, menuIndexOfVolType gives -1, which is no valid index into
    // arrBtn().
    static void click(QVTechIdxMenuView& b, qint64 type)
    {
        const bool main = KLineCommon::isMainIndexTypes(type);
        QVMultiSelSegmentView* row = main ? b.mainIdxMenu() : b.techIdxMenu();
        row->buttonDidClick(row->arrBtn().at(int(b.menuIndexOfVolType(type, main))));
    }
    Host host;
};

} // namespace

TEST_F(TechIdxSelector, ANewAccountsKLineAndTimeSharingBars)
{
    auto k = bar(2);
    EXPECT_TRUE(k->mainCharts().isEmpty());
    // With nothing stored, a K-line bar starts with type 0 (VOL) chosen, while the time-sharing
    // bar below starts with no selection.
    EXPECT_EQ(k->volCharts(), QList<qint64>{0});
    EXPECT_EQ(onTypes(*k, false), QList<qint64>{0});
    EXPECT_FALSE(k->stockChipSelected());
    EXPECT_EQ(k->validMainTechIdxTypes(), (QList<qint64>{1000, 1002, 1001, 1003, 1004, 1005}));
    // 22 sub types and the 6 main ones above add up to the 28 rows of the order sheet.
    EXPECT_EQ(k->validVolTechIdxTypes().size(), 22);
    ASSERT_TRUE(k->btnStockChip() && k->btnTechIdxSetting());

    auto fs = bar(0);
    EXPECT_EQ(fs->validVolTechIdxTypes(), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(fs->volCharts().isEmpty());
    EXPECT_EQ(fs->mainIdxMenu(), nullptr);
    EXPECT_EQ(fs->btnStockChip(), nullptr);
    EXPECT_EQ(fs->btnTechIdxSetting(), nullptr);
    EXPECT_EQ(fs->techIdxMenu()->x(), 0);
    // One reload report for each of the two bars, sent without any selection having been made.
    EXPECT_EQ(host.reloads, 2);
}

TEST_F(TechIdxSelector, AtMostThreeSubIndicators)
{
    auto k = bar(2);
    // The bar starts with {0}. Clicking 1 and 2 gives {0, 1, 2}; clicking 3 would make four, so
    // the oldest, 0, drops out and {1, 2, 3} is left.
    for (qint64 t : {1, 2, 3})
        click(*k, t);
    EXPECT_EQ(k->volCharts(), (QList<qint64>{1, 2, 3})) << "a fourth click keeps the three chosen last";
    EXPECT_EQ(onTypes(*k, false), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(stored("QVKLineTechIdxTypes"), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(host.reports.last(), (Report{"sel", 3, false}));

    // An applied list is cut at the other end than a clicked one: of {4, 5, 6, 7, 8} the first
    // three stay, and the previous {1, 2, 3} is replaced as a whole.
    k->selectVolTechIdxType({4, 5, 6, 7, 8});
    EXPECT_EQ(k->volCharts(), (QList<qint64>{4, 5, 6})) << "an applied list keeps its first three";
    EXPECT_EQ(stored("QVKLineTechIdxTypes"), (QList<qint64>{4, 5, 6}));
    EXPECT_EQ(stored("QVFSTechIdxTypes"), QList<qint64>{}) << "the other family is left alone";
}

TEST_F(TechIdxSelector, TheTwoWaysOfRemovingTheOnlyMainIndicator)
{
    auto k = bar(2);
    k->selectMainTechIdxTypes({1002});
    EXPECT_EQ(stored("QVKLineMainTechIdxTypes"), QList<qint64>{1002});
    host.reports.clear();
    // A click on a lit button goes through the segment row, which reports the deselected type
    // itself.
    click(*k, 1002);
    EXPECT_TRUE(k->mainCharts().isEmpty());
    EXPECT_EQ(stored("QVKLineMainTechIdxTypes"), QList<qint64>{});
    EXPECT_EQ(host.reports, (QList<Report>{{"desel", 1002, true}})) << "the segment reports the type";

    k->selectMainTechIdxTypes({1002});
    host.reports.clear();
    // The same removal through the toggle method takes another path: the host gets a selection of
    // -1 and no deselection. A host has to handle both forms to notice that the main list became
    // empty.
    k->seletMoreTechIdxType(1002);
    EXPECT_TRUE(k->mainCharts().isEmpty());
    EXPECT_EQ(host.reports, (QList<Report>{{"sel", -1, true}})) << "a toggle reports the empty list as -1";
    EXPECT_TRUE(onTypes(*k, true).isEmpty());

    auto fs = bar(0);
    fs->selectMainTechIdxTypes({1000});
    EXPECT_TRUE(fs->mainCharts().isEmpty()) << "no main indicators on the time-sharing chart";
}

TEST_F(TechIdxSelector, AStoredSelectionNamingADisabledTypeIsDropped)
{
    QVariantList pairs = KLineCommon::defaultTechIdxesTabArr();
    // The stored pairs of type and enabled flag follow the order of defaultMainAndVolIdxTypes(),
    // so the index found there is also the place of the pair.
    const qsizetype macd = KLineCommon::defaultMainAndVolIdxTypes().indexOf(1);
    pairs[macd] = QVariantList{1, false};
    QVPreferenceManager::setPreferenceValue(pairs, QStringLiteral("QVKLineTechIdxCurrentTypes"));
    QVPreferenceManager::setPreferenceValue(QVariantList{0, 1, 2}, QStringLiteral("QVKLineTechIdxTypes"));
    auto k = bar(2);
    // Of the stored {0, 1, 2}, type 1 is disabled in the list and falls out; the others keep their
    // order. The button is missing as well, hence the index of -1.
    EXPECT_EQ(k->volCharts(), (QList<qint64>{0, 2}));
    EXPECT_EQ(k->menuIndexOfVolType(1, false), -1);
}

TEST_F(TechIdxSelector, TheChipToggleIsStoredAndReported)
{
    auto k = bar(2);
    k->btnStockChip()->click();
    EXPECT_TRUE(k->stockChipSelected());
    EXPECT_TRUE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVSupportKChipState"))));
    k->setStockChipSelected(true);
    EXPECT_EQ(host.chips, QList<bool>{true}) << "the same state again reports nothing";
    // The state is kept per account and not per chart type: a bar for chart type 3 starts with
    // what was switched on in the one for type 2.
    auto again = bar(3);
    EXPECT_TRUE(again->stockChipSelected());
}

TEST_F(TechIdxSelector, ANarrowBarPutsTheRestOfTheSubRowInMore)
{
    auto k = bar(2, 700);
    QVMultiSelSegmentView* sub = k->techIdxMenu();
    // QRect::right() is the last column inside the rectangle, so right() + 1 is the first free
    // one. The sub row starts there without a gap.
    EXPECT_EQ(sub->x(), k->mainIdxMenu()->geometry().right() + 1);
    // From the right edge, 25 go to the settings button and 42 to the chip button: the sub row
    // ends at 700 - 25 - 42 = 633, and what does not fit goes behind the More button.
    EXPECT_EQ(sub->geometry().right() + 1, 700 - 25 - 42);
    EXPECT_NE(sub->hideIdx(), QVMultiSelSegmentView::kAllFit);
    EXPECT_TRUE(sub->btnMore()->isVisible());
    EXPECT_EQ(k->btnStockChip()->geometry(), QRect(700 - 25 - 42, 0, 42, 25));
    EXPECT_EQ(k->btnTechIdxSetting()->geometry(), QRect(700 - 25, 0, 25, 25));

    auto wide = bar(2, 2400);
    // The summed length is fractional; cutting it to an integer and adding 1 keeps the row from
    // being narrower than its buttons. A length of 812.4, for example, gives 813.
    EXPECT_EQ(wide->techIdxMenu()->width(), int(wide->techIdxMenu()->totalBtnLength()) + 1);
    EXPECT_EQ(wide->techIdxMenu()->hideIdx(), QVMultiSelSegmentView::kAllFit);
}

TEST_F(TechIdxSelector, TheChipButtonHoldsItsTitleInEachLanguage)
{
    // 42 points hold the Chinese title; the English one takes what it needs, still left of the
    // settings button, the sub row ending where it begins.
    for (const int language : {int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::English)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto k = bar(2, 700);
        const QPushButton* chip = k->btnStockChip();
        ASSERT_TRUE(chip);
        const std::string what = chip->text().toStdString();
        // The text's width in the button's own font plus 8 for the margins. This grows with the
        // wording, while the 42 checked next is a fixed lower bound.
        EXPECT_GE(chip->width(), chip->fontMetrics().horizontalAdvance(chip->text()) + 8) << what;
        EXPECT_GE(chip->width(), 42) << what;
        EXPECT_EQ(chip->geometry().right() + 1, k->btnTechIdxSetting()->x()) << what;
        EXPECT_EQ(k->techIdxMenu()->geometry().right() + 1, chip->x()) << what;
    }
    // The language is a process-wide setting, and other cases compare Chinese wording such as the
    // sheet's window title.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(TechIdxSelector, SettingsButtonsReachTheSettingsWindow)
{
    QList<qint64> opened;
    QVTechIdxSettingsServices services;
    services.selectTechType = [&](qint64 t) { opened << t; };
    QVTechIdxSettingsServices::install(services);
    auto k = bar(2);
    k->showConfigWithType(1);
    EXPECT_EQ(opened, QList<qint64>{1});
    // Installing an empty set drops the lambda, which refers to the local list and must not be
    // called after this test returns. It also shows that a request without a handler does nothing.
    QVTechIdxSettingsServices::install({});
    k->showConfigWithType(2);
    EXPECT_EQ(opened, QList<qint64>{1});
}

// ---- The list-order sheet ----

TEST_F(TechIdxSelector, SheetOfANewAccountAndAStoredListOfTheWrongLength)
{
    // The row bands named below are the white skin's.
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVKlineTechIdxSettingVC sheet;
    ASSERT_EQ(sheet.tableView()->count(), 28);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(sheet.tableView()->item(i)->checkState(), Qt::Checked);
        EXPECT_EQ(sheet.dataArrM().at(i).type, KLineCommon::defaultMainAndVolIdxTypes().at(i));
    }
    // Bands go by row index, starting at 0: even rows take the tinted colour, odd rows white.
    EXPECT_EQ(sheet.tableView()->item(0)->background().color(), QColor(0xF6, 0xF7, 0xFB));
    EXPECT_EQ(sheet.tableView()->item(1)->background().color(), QColor(Qt::white));

    QVariantList pairs = KLineCommon::defaultTechIdxesTabArr();
    pairs.removeLast();
    // The false flag tells the two outcomes apart. Had the 27 entries been used, the first row
    // would be unselected; finding it selected shows that the whole stored list was passed over.
    pairs[0] = QVariantList{1000, false};
    QVPreferenceManager::setPreferenceValue(pairs, QStringLiteral("QVKLineTechIdxCurrentTypes"));
    QVKlineTechIdxSettingVC again;
    EXPECT_TRUE(again.dataArrM().first().isSelected) << "27 entries: the default list";
}

TEST_F(TechIdxSelector, SheetDragsFollowTheirRules)
{
    QVKlineTechIdxSettingVC sheet;
    QList<QList<QVKlineTechIdxSettingModel>> handed;
    sheet.setUpdateIdxBlock([&](const QList<QVKlineTechIdxSettingModel>& m) { handed << m; });
    const auto order = [&] {
        QList<qint64> t;
        for (const auto& m : sheet.dataArrM())
            t << m.type;
        return t.mid(0, 4);
    };
    // The target is the row's final index: taking 1000 out of {1000, 1002, 1001, 1003} and putting
    // it back at index 2 gives {1002, 1001, 1000, 1003}.
    EXPECT_TRUE(sheet.acceptDrop(0, 2)) << "MA onto row 2";
    EXPECT_EQ(order(), (QList<qint64>{1002, 1001, 1000, 1003}));
    // Row 27 is already last, so a drop below the end moves nothing. It returns false and the
    // update block is not called.
    EXPECT_FALSE(sheet.acceptDrop(27, 28)) << "the last row below the end";
    EXPECT_EQ(handed.size(), 1);
    EXPECT_TRUE(sheet.acceptDrop(3, 28));
    EXPECT_EQ(sheet.dataArrM().last().type, 1003) << "below the end: the last place";
    // With 1000 still among the first rows and 1003 gone to the end, five main types are left in
    // front, so VOL has moved up from row 6 to row 5.
    EXPECT_TRUE(sheet.acceptDrop(5, 0));
    EXPECT_EQ(sheet.dataArrM().first().type, 0) << "row 5 (VOL) up to row 0";
    EXPECT_EQ(handed.size(), 3);
    EXPECT_EQ(handed.last().size(), 28);
    EXPECT_EQ(sheet.tableView()->item(0)->text(), u"VOL");
}

TEST_F(TechIdxSelector, SheetKeyboardAndHeldBackChips)
{
    QVPreferenceManager::setPreferenceValue(
        [] {
            QVariantList p = KLineCommon::defaultTechIdxesTabArr();
            // The entry is replaced and not appended, so the list keeps the length of 28 that the
            // sheet accepts.
            p[27] = QVariantList{9000, true}; // a list that names the chips in place of DMI
            return p;
        }(),
        QStringLiteral("QVKLineTechIdxCurrentTypes"));
    QVKlineTechIdxSettingVC sheet;
    EXPECT_EQ(sheet.tableView()->count(), 27) << "the chips are held back";
    QList<QVKlineTechIdxSettingModel> handed;
    sheet.setUpdateIdxBlock([&](const QList<QVKlineTechIdxSettingModel>& m) { handed = m; });
    sheet.show();
    sheet.tableView()->setFocus();
    sheet.tableView()->setCurrentRow(0);
    QTest::keyClick(sheet.tableView(), Qt::Key_Down);
    QTest::keyClick(sheet.tableView(), Qt::Key_Space);
    // The sheet shows 27 rows but hands over 28 entries. Leaving the hidden one out would store a
    // list of the wrong length, and the next sheet would fall back to the default order.
    ASSERT_EQ(handed.size(), 28) << "the held-back entry goes with the list";
    EXPECT_FALSE(handed.at(1).isSelected) << "Space unchecks BOLL";
    EXPECT_EQ(handed.last().type, 9000);
}

TEST_F(TechIdxSelector, UncheckingInTheSheetRebuildsTheBarAndStoresTheList)
{
    auto k = bar(2);
    k->selectMainTechIdxTypes({1000, 1002});
    k->techIdxSettingBtnClick();
    ASSERT_TRUE(k->techIdxSettingWindow() && k->techIdxSettingWindow()->isVisible());
    EXPECT_EQ(k->techIdxSettingWindow()->windowTitle(), u"指标设置");
    EXPECT_EQ(k->techIdxSettingWindow()->size(), QSize(200, 528));
    QVKlineTechIdxSettingVC* sheet = k->techIdxSettingVC();
    sheet->setRowChecked(1, false); // BOLL
    // An unchecked row stays in the sheet, so unchecking BOLL does not shift the rows after it:
    // six main types fill rows 0 to 5 and VOL is still row 6.
    sheet->setRowChecked(6, false); // VOL
    const QVariantList pairs = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVKLineTechIdxCurrentTypes")).toList();
    ASSERT_EQ(pairs.size(), 28);
    EXPECT_EQ(pairs.at(0).toList(), (QVariantList{1000, true}));
    EXPECT_EQ(pairs.at(1).toList(), (QVariantList{1002, false}));
    // One button less in each row, 6 - 1 and 22 - 1, at once after the unchecking; the remaining
    // selections follow later.
    EXPECT_EQ(k->mainIdxMenu()->arrBtn().size(), 5);
    EXPECT_EQ(k->techIdxMenu()->arrBtn().size(), 21);
    EXPECT_EQ(k->menuIndexOfVolType(1002, true), -1);
    // The selections still offered come back after the segment rows' short delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->mainCharts() == QList<qint64>{1000}; }, qvtest::deadlineMs(10000)));
    EXPECT_TRUE(k->volCharts().isEmpty()) << "VOL left the selection";
    EXPECT_EQ(stored("QVKLineTechIdxTypes"), QList<qint64>{});
    EXPECT_EQ(stored("QVKLineMainTechIdxTypes"), QList<qint64>{1000});
    // The host hears of VOL leaving although no button of the bar was clicked.
    EXPECT_TRUE(host.reports.contains(Report{"desel", 0, false}));
    k.reset();
}

TEST_F(TechIdxSelector, PictureWithThreeSubIndicatorsInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        // Stored before the bar is made in this round, as the bar takes its selection from the
        // preference when it is built.
        QVPreferenceManager::setPreferenceValue(QVariantList{1, 2, 3}, QStringLiteral("QVKLineTechIdxTypes"));
        QWidget frame;
        frame.resize(900, 25);
        QPalette p = frame.palette();
        p.setColor(QPalette::Window, qvtest::skinColor("kTheme_kmain_bg"));
        frame.setPalette(p);
        frame.setAutoFillBackground(true);
        // The frame owns the bar and deletes it at the end of each round, so the second skin gets
        // a newly built one.
        auto* k = new QVTechIdxMenuView(2, &host, &frame);
        k->resize(900, 25);
        frame.show();
        EXPECT_EQ(k->volCharts(), (QList<qint64>{1, 2, 3}));
        const QImage shot = qvtest::saveShot(frame, QStringLiteral("tech-selector-%1.png").arg(skin));
        // More than 10 matching pixels are asked for, so a stray pixel of that colour does not
        // pass for a drawn title.
        EXPECT_GT(qvtest::countColor(shot, shot.rect(), qvtest::skinColor("kTheme_btnc_h"), 40), 10)
            << "the selected titles are drawn in the highlight colour";
    }
}
