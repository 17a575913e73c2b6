// The maximum panel, the presets pop-up with its lock list, and the custom quantity editor as
// widgets: what they draw in both skins, clicks that fill or choose, and the editor's messages.
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/quantity/QVDealLockCell.h"
#include "trade/quantity/QVDealLockVC.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/quantity/QVDealSetNumVC.h"
#include "trade/quantity/QVMaxCanBuySellView.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so the Chinese texts below compare equal to the widgets' texts
// whatever the local 8-bit encoding is.
QString quantityWidgetsText(const char* text)
{
    return QString::fromUtf8(text);
}

// Preferences, the account provider and the skin are shared by the whole process, so each test
// starts by putting them in a known state. What a test stores stays after it ends, until the next
// SetUp removes it.
class QuantityWidgets : public testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the removals, so the clean-up and the test body run under the same
        // account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000064"); });
        // Trade types 0 to 3 each have a preset list and a custom-only flag. An own preset left by
        // another test would change the cell counts and the last list entry that the tests check.
        for (int t = 0; t < 4; ++t) {
            QVPreferenceManager::removePreferenceValueByKey(QVDealNumLockModel::listKey(t));
            QVPreferenceManager::removePreferenceValueByKey(QVDealNumLockModel::customOnlyKey(t));
        }
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        // A test may end early in the dark skin through a failed ASSERT, so the skin is put back
        // here and not only at the end of a test body.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider({});
    }
};

} // namespace

TEST_F(QuantityWidgets, PanelDrawsAndFillsInBothSkins)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The switch comes before the panel is built, and each skin gets a panel of its own.
        skins.switchThemeStyleByID(skin);
        QVMaxCanBuySellView panel;
        panel.resize(260, QVMaxCanBuySellView::kBothSidesHeight);
        // Layout 1 shows both sides, which is why the panel has the taller height and valueRect(1)
        // is checked as well as valueRect(0).
        panel.model().showType = 1;
        panel.model().isMargin = false;
        QString filled;
        panel.setBuySellNumBlock([&](const QString& q) { filled = q; });
        panel.setQueryCanBuy(quantityWidgetsText("12345678"));
        panel.setQueryCanSell(quantityWidgetsText("800"));
        panel.changeBuySellDire();
        const QImage shot = qvtest::saveShot(panel, quantityWidgetsText("max-panel-%1.png").arg(skin));
        const QRect buy = panel.valueRect(0);
        const QRect sell = panel.valueRect(1);
        // An empty rectangle would make the colour counts and the click point meaningless, so the
        // test stops here.
        ASSERT_FALSE(buy.isEmpty());
        // A count of matching pixels inside the value's own rectangle shows that the side's colour
        // was painted there, without depending on exact glyph shapes.
        EXPECT_GT(qvtest::countColor(shot, buy, skins.colorForName(quantityWidgetsText("kTheme_Deal_buyBg")), 4), 20) << skin;
        EXPECT_GT(qvtest::countColor(shot, sell, skins.colorForName(quantityWidgetsText("kTheme_Deal_sellBg")), 4), 20) << skin;
        QTest::mouseClick(&panel, Qt::LeftButton, {}, buy.center());
        // The query was given as plain digits, 12345678, and the block receives it grouped.
        EXPECT_EQ(filled, quantityWidgetsText("12,345,678"));
    }
    // No answer: "--", and a click fills nothing.
    QVMaxCanBuySellView empty;
    empty.resize(260, QVMaxCanBuySellView::kOneSideHeight);
    QString filled;
    empty.setBuySellNumBlock([&](const QString& q) { filled = q; });
    empty.initScreenData();
    QTest::mouseClick(&empty, Qt::LeftButton, {}, empty.valueRect(0).center());
    EXPECT_TRUE(filled.isEmpty());
}

TEST_F(QuantityWidgets, PresetsPopUpInBothSkins)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    // Added once, outside the loop, so both skins show the same single own preset. It has to be
    // stored before list(0) is read for the pop-up.
    QVDealNumLockModel::append(0, quantityWidgetsText("2/5仓"));
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        QVDealNumLockPopVC pop;
        QList<std::tuple<bool, bool, int>> chosen;
        // The block gets margin, direction and position as a tuple entry, so the number of calls
        // can be checked as well as their values.
        pop.setNumLockBlock([&](bool margin, bool buy, int position) { chosen.append({margin, buy, position}); });
        pop.setTradeType(0);
        pop.setIsBuy(true);
        pop.setQueryCanBuy(quantityWidgetsText("1000"));
        pop.setStepPrice(100);
        pop.setShowDataDict(QVDealNumLockModel::list(0));
        pop.resize(pop.preferredSize());
        pop.show();
        EXPECT_EQ(pop.preferredSize(), QSize(260, 175)) << "a cash account has no tab strip";
        // Four built-in presets, the own one and a last cell without a title make six. The own
        // preset therefore sits at index 4.
        ASSERT_EQ(pop.cells().size(), 6);
        // The first cell stands for the whole maximum: 1000 is shown shortened to 1K.
        EXPECT_EQ(pop.cells().at(0)->value(), quantityWidgetsText("1K"));
        EXPECT_EQ(pop.cells().at(4)->title(), quantityWidgetsText("自定义1"));
        const QImage shot = qvtest::saveShot(pop, quantityWidgetsText("presets-popup-%1.png").arg(skin));
        const QColor bg = skins.colorForName(quantityWidgetsText("kTheme_kmain_bg"));
        // A skin without a valid colour under this name skips the background check instead of
        // failing it.
        if (bg.isValid())
            EXPECT_GT(qvtest::countColor(shot, QRect(0, 0, 260, 60), bg, 4), 1000) << skin;
        QTest::mouseClick(pop.cells().at(1), Qt::LeftButton);
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(std::get<2>(chosen.first()), 1);
        // Clicking a cell chooses a quantity once but locks nothing, so the button keeps its
        // unlocked text.
        EXPECT_EQ(pop.lockButton()->text(), quantityWidgetsText("不锁定"));
    }
}

// The rows a text's ink takes, drawn at the top (or the bottom) of a tall box with the cell's
// font: what a line needs, with the glyphs of a fallback font too.
int inkRows(const QString& text, bool atBottom)
{
    QImage image(300, 100, QImage::Format_ARGB32);
    // With a fully transparent start, a pixel with any alpha at all is ink, soft glyph edges
    // included.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&image);
        p.setFont(QVDealLockCell::textFont());
        p.setPen(Qt::black);
        p.drawText(image.rect(), Qt::AlignHCenter | (atBottom ? Qt::AlignBottom : Qt::AlignTop), text);
    }
    int first = -1, last = -1;
    // One ink pixel is enough to count a row. The first such row is kept, and the last is moved
    // down with each row found.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    // No ink at all, as for an empty text, needs no rows.
    if (first < 0)
        return 0;
    // Counted from the edge the text is aligned to, so the gap between that edge and the ink is
    // included. At the bottom, first ink in row 84 gives 100 - 84 = 16; at the top, last ink in
    // row 15 gives 15 + 1 = 16.
    return atBottom ? image.height() - first : last + 1;
}

TEST_F(QuantityWidgets, PresetCellsHoldBothLinesWhole)
{
    QVDealNumLockModel::append(0, quantityWidgetsText("2/5仓"));
    QVDealNumLockPopVC pop;
    pop.setTradeType(0);
    pop.setIsBuy(true);
    pop.setQueryCanBuy(quantityWidgetsText("1000"));
    pop.setStepPrice(100);
    pop.setShowDataDict(QVDealNumLockModel::list(0));
    pop.resize(pop.preferredSize());
    pop.show();
    int checked = 0;
    for (QVDealLockCell* cell : pop.cells()) {
        // The spare cell has no title and so no lines to measure.
        if (cell->title().isEmpty())
            continue;
        ++checked;
        // The title is measured from the bottom of its box and the value from the top, the edges
        // where the two lines meet inside the cell.
        const std::string what = (cell->title() + u' ' + cell->value()).toStdString();
        // The own preset's value is a Chinese text ("2/5仓"), as tall as the titles.
        EXPECT_GE(cell->titleRect().height(), inkRows(cell->title(), true)) << what;
        EXPECT_GE(cell->valueRect().height(), inkRows(cell->value(), false)) << what;
        // QRect::bottom() is the last row inside the rectangle, so a title ending in row 24 with a
        // value starting in row 25 passes.
        EXPECT_LE(cell->titleRect().bottom(), cell->valueRect().top());
        EXPECT_TRUE(cell->rect().contains(cell->valueRect())) << what;
    }
    // Four built-in presets and the own one. Without this count the test would pass even if the
    // loop had skipped every cell.
    EXPECT_EQ(checked, 5);
}

TEST_F(QuantityWidgets, PresetsBarHasItsPicturesAndFollowsASkinSwitch)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVDealNumLockPopVC pop;
    pop.setTradeType(0);
    pop.setIsBuy(true);
    pop.setShowDataDict(QVDealNumLockModel::list(0));
    pop.resize(pop.preferredSize());
    pop.show();
    EXPECT_FALSE(pop.lockButton()->icon().isNull()) << "the open lock before 不锁定";
    EXPECT_FALSE(pop.settingsButton()->icon().isNull());
    // An icon's cache key changes with its contents, so it can tell two pictures apart without
    // comparing pixels.
    const qint64 open = pop.lockButton()->icon().cacheKey();

    // Kept by its form, the pop-up opens again after a switch to the dark skin.
    skins.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    pop.setShowDataDict(QVDealNumLockModel::list(0));
    const QColor main = skins.colorForName(quantityWidgetsText("kTheme_t_main"));
    const QColor bg = skins.colorForName(quantityWidgetsText("kTheme_kmain_bg"));
    // The list type is spelled out because the three pointers may differ in type, and a plain
    // braced list could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{pop.lockButton(), pop.settingsButton(), pop.customOnlyBox()}) {
        // Both text roles are checked because buttons and check boxes can draw their text with
        // different palette roles.
        EXPECT_EQ(w->palette().color(QPalette::ButtonText), main) << w->metaObject()->className();
        EXPECT_EQ(w->palette().color(QPalette::WindowText), main) << w->metaObject()->className();
        EXPECT_GE(qvtest::contrastRatio(main, bg), 4.5);
    }

    // Locked, the button shows the closed lock.
    QVariantMap locked = QVDealNumLockModel::list(0);
    locked.insert(quantityWidgetsText("selectRow"), 2);
    QVPreferenceManager::setPreferenceValue(locked, quantityWidgetsText("dealHKBuySelectNum"));
    pop.setShowDataDict(QVDealNumLockModel::list(0));
    EXPECT_TRUE(pop.lockButton()->text().startsWith(quantityWidgetsText("已锁定")));
    EXPECT_NE(pop.lockButton()->icon().cacheKey(), open);
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(QuantityWidgets, LockListLocksAndTheButtonFollows)
{
    QVDealNumLockPopVC pop;
    // 99 is neither of the positions expected below, so a block that was never called would show.
    int position = 99;
    pop.setNumLockBlock([&](bool, bool, int p) { position = p; });
    pop.setTradeType(0);
    pop.setShowDataDict(QVDealNumLockModel::list(0));
    QVDealLockVC lockList;
    // The list reports a clicked row to the pop-up, which updates its button and calls the block
    // set above. That is how a click in one widget reaches position.
    lockList.setDelegate(&pop);
    lockList.setTradeType(0);
    lockList.reloadData();
    // The unlock row comes first, then the four built-in presets. With nothing stored, the unlock
    // row is the selected one.
    ASSERT_EQ(lockList.cells().size(), 5);
    EXPECT_TRUE(lockList.cells().at(0)->isSelectRow());
    lockList.clickRow(2);
    // Row 0 is the unlock row, so a position is its row less one: row 2 gives position 1, the half
    // position, and row 0 gives -1. The model keeps the row, not the position.
    EXPECT_EQ(position, 1);
    EXPECT_EQ(QVDealNumLockModel::selectRow(0), 2);
    EXPECT_EQ(pop.lockButton()->text(), quantityWidgetsText("已锁定1/2仓"));
    lockList.clickRow(0);
    EXPECT_EQ(position, -1) << "不锁定";
    EXPECT_EQ(pop.lockButton()->text(), quantityWidgetsText("不锁定"));

    // Custom only, with nothing of one's own: the placeholder.
    pop.show();
    pop.screenNumAction();
    EXPECT_TRUE(pop.customOnlyBox()->isChecked());
    EXPECT_TRUE(pop.placeholder()->isVisible());
}

TEST_F(QuantityWidgets, EditorMessagesAndDigitCaps)
{
    QVDealSetNumVC editor;
    editor.setTradeType(0);
    // The messages can only report themselves visible while the editor is shown.
    editor.show();
    QTest::keyClicks(editor.numeratorField(), quantityWidgetsText("1234567"));
    // The field takes six digits, and the seventh key is dropped.
    EXPECT_EQ(editor.numeratorField()->text(), quantityWidgetsText("123456"));
    // Typed keys add to what is there, so the field is emptied before the fraction is entered.
    editor.numeratorField()->clear();
    QTest::keyClicks(editor.numeratorField(), quantityWidgetsText("6"));
    QTest::keyClicks(editor.denominatorField(), quantityWidgetsText("8"));
    // The fraction is reduced: 6/8 divided by 2 is 3/4. The preview ends in 仓位, while the stored
    // preset checked below ends in 仓.
    EXPECT_EQ(editor.positionPreview()->text(), quantityWidgetsText("3/4仓位"));
    editor.addPositionAction();
    EXPECT_TRUE(editor.positionMessage()->isVisible());
    // Each of the two forms has its own message label, and adding a position must not raise the
    // other one.
    EXPECT_FALSE(editor.numberMessage()->isVisible());
    EXPECT_EQ(editor.positionMessage()->text(), quantityWidgetsText("添加成功!"));
    EXPECT_EQ(QVDealNumLockModel::data(0).last(), quantityWidgetsText("3/4仓"));
    // This keeps the event loop running so the message can hide by itself. It goes on as soon as
    // that happens, and 5000 ms is only the longest wait.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.positionMessage()->isVisible(), 5000);

    QTest::keyClicks(editor.numberField(), quantityWidgetsText("123456"));
    // This field takes five digits: the sixth key is dropped, and the separator does not count
    // towards the limit.
    EXPECT_EQ(editor.numberField()->text(), quantityWidgetsText("12,345"));
    EXPECT_EQ(editor.numberPreview()->text(), quantityWidgetsText("12,345"));
    editor.addNumAction();
    EXPECT_EQ(QVDealNumLockModel::data(0).last(), quantityWidgetsText("12,345"));

    editor.hide();
    EXPECT_TRUE(editor.numberField()->text().isEmpty()) << "the form starts empty again";
    EXPECT_EQ(editor.numberPreview()->text(), quantityWidgetsText("--"));
    // The same editor is used again for another trade type, so it must hold nothing from the
    // entries above.
    editor.setTradeType(3);
    editor.show();
    EXPECT_FALSE(editor.positionRow()->isVisible()) << "futures: numbers only";
    // The number field is empty since the editor was hidden, so adding now reports the missing
    // number.
    editor.addNumAction();
    EXPECT_EQ(editor.numberMessage()->text(), quantityWidgetsText("数量不能为空！"));
}

TEST_F(QuantityWidgets, EditorTextsFollowASkinSwitch)
{
    // Made in one skin, shown after a switch to the other: every title, preview and the unit
    // read in the skin shown.
    QVDealSetNumVC editor;
    editor.setTradeType(0);
    editor.show();
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    // The fixture starts in the white skin, so dark comes first to make the first pass a real
    // change, and the second pass switches back.
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        skins.switchThemeStyleByID(skin);
        // Lets updates that the switch has posted reach the labels before their palettes are read.
        QCoreApplication::processEvents();
        const QColor main = skins.colorForName(QStringLiteral("kTheme_t_main"));
        // The search goes through all levels of children, so a label added to the editor later is
        // checked too.
        for (QLabel* l : editor.findChildren<QLabel*>()) {
            // The two message labels are not held to the main text colour.
            if (l == editor.positionMessage() || l == editor.numberMessage())
                continue;
            EXPECT_EQ(l->palette().color(QPalette::WindowText), main) << skin << " " << l->text().toStdString();
        }
    }
}

// A margin account's panel on a short-selling market ("Buy 1.523K  Margin 1.523K", "Sell 1.522K
// Short sell 1.522K") reads whole in the three languages in the room the stock ticket gives it:
// every title and value it paints within the panel (a smaller font step where the panel is narrow), each as wide as its text, none over another.
TEST_F(QuantityWidgets, ThePanelsTextsAreWholeInTheThreeLanguages)
{
    // The panels receive a pointer to this object, so it is declared outside the loops and
    // outlives each of them.
    MaxAvailableAssetVo vo;
    vo.set_positionstatus(1);
    vo.set_cashavailabletoopen("1523456");
    vo.set_longopenavailable("1523456");
    vo.set_longcloseavailable("1522456");
    vo.set_shortopenavailable("1522456");
    vo.set_shortcloseavailable("1522456");
    // Three languages, two layouts, two directions and three widths make 36 cases. The skip below
    // takes out 6, the two-sided layout at width 180, and leaves 30.
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English})
        for (const int showType : {0, 1})
            for (const bool buy : {true, false})
                for (const int width : {180, 200, 260}) {
                    if (showType == 1 && width < 200)
                        continue; // the ticket gives both sides at least 200 points
                    // Names the case in each failure message, as the checks inside are the same
                    // for all of them.
                    SCOPED_TRACE(testing::Message() << "language " << language << " layout " << showType << " buy " << buy
                                                    << " width " << width);
                    // Set before the panel is built, so that its texts are made in this language.
                    ASSERT_TRUE(QVLocalizer::setLanguage(language));
                    QVMaxCanBuySellView panel;
                    panel.setIsShortTrade(true);
                    panel.setShowType(showType);
                    panel.setIsBuy(buy);
                    panel.resize(width, showType == 0 ? QVMaxCanBuySellView::kOneSideHeight
                                                      : QVMaxCanBuySellView::kBothSidesHeight);
                    panel.setMaxAvailableAssetVo(&vo);
                    const QList<QVMaxCanBuySellView::Shown> shown = panel.shownTexts();
                    // Two rows with a title and a value each make four texts a side, so four for
                    // one side and eight for both. Without this, an empty list would pass the loop
                    // below.
                    ASSERT_GE(shown.size(), showType == 0 ? 4 : 8) << "two rows a side";
                    for (qsizetype i = 0; i < shown.size(); ++i) {
                        const auto& s = shown[i];
                        const std::string what = s.text.toStdString();
                        EXPECT_FALSE(s.text.isEmpty());
                        // Measured with the font the text was painted in, so a smaller step is
                        // judged by its own width.
                        EXPECT_GE(s.rect.width(), QFontMetrics(s.font).horizontalAdvance(s.text)) << what << " whole";
                        EXPECT_TRUE(panel.rect().contains(s.rect)) << what << " inside the panel";
                        // QFontInfo gives the size of the font really used, while
                        // QFont::pixelSize() is -1 for a font set in points.
                        EXPECT_GE(QFontInfo(s.font).pixelSize(), 10) << what << " readable";
                        // Starting at i + 1 compares each pair once, 28 pairs for eight texts.
                        // Rectangles that only touch do not intersect.
                        for (qsizetype j = i + 1; j < shown.size(); ++j)
                            EXPECT_FALSE(s.rect.intersects(shown[j].rect))
                                << what << " over " << shown[j].text.toStdString();
                    }
                }
    // The language is shared by the process and TearDown leaves it alone. The other tests compare
    // Simplified Chinese texts.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
