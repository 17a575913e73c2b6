// The combination table's widgets: the premium cell's source menu, lock, steps, typing and
// focus; the quantity cell's typing, steps and commits; the direction header's switch icon and
// its hit test; the rows the table shows for the underlying and the legs; the fold button and
// its stored state; the header bar's colours in both skins.
#include "analysis/options/combination/QVCombinAnaDirecHeaderCell.h"
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "analysis/options/combination/QVOptionCombinCodeCellView.h"
#include "analysis/options/combination/QVOptionCombinHeaderView.h"
#include "analysis/options/combination/QVOptionCombinTitleCellView.h"
#include "analysis/options/combination/QVOptionsCombinCountCellView.h"
#include "analysis/options/combination/QVOptionsCombinDeleteCellView.h"
#include "analysis/options/combination/QVOptionsCombinPriceCellView.h"
#include "analysis/options/profit/QVOptionProfitParamsVc.h"
#include "ui/controls/QVScrollView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace optioncombintabletest {

QVOptsProfitStockModelPtr row(const QString& code, bool buy)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setSecurityCode(code);
    quote->setAskPrice(QStringLiteral("2.50"));
    quote->setBidPrice(QStringLiteral("2.30"));
    quote->setLastPrice(QStringLiteral("2.41"));
    quote->setMidPrice(QStringLiteral("2.40"));
    auto leg = QVOptionsModel::modelWithModel(quote);
    leg->isBuy = buy;
    leg->priceType = buy ? 2 : 1;
    auto r = std::make_shared<QVOptsProfitStockModel>(leg);
    r->setSelPriceType(buy ? 0 : 3);
    return r;
}

// Focus in, the text typed character by character, focus away.
void typeInto(TextFiledCursorSet* field, const QString& text, QWidget* away)
{
    field->setFocus();
    QApplication::processEvents();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClicks(field, QString(c));
    away->setFocus();
    QApplication::processEvents();
}

class OptionCombinTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000003"); });
        host.resize(400, 60);
        away = new QToolButton(&host);
        away->setFocusPolicy(Qt::StrongFocus);
        host.show();
        host.activateWindow();
    }
    void TearDown() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider({});
    }
    QWidget host;
    QToolButton* away = nullptr;
};

TEST_F(OptionCombinTable, ThePremiumCellsSourceMenuAndLock)
{
    auto r = row("AAPL240621C100", true);
    QVOptionsCombinPriceCellView cell(&host);
    int changed = 0;
    cell.setInputPriceChangedBlock([&changed](QVOptionsCombinPriceCellView*) { ++changed; });
    cell.setModel(r);
    cell.show();
    TextFiledCursorSet* field = cell.inputView()->textField();
    EXPECT_EQ(field->text(), u"2.50");

    // The menu opens with the current source marked and no other.
    cell.inputView()->dropBtn()->click();
    QStringList marked;
    for (QAction* a : cell.dropMenu()->actions())
        if (a->isChecked())
            marked << a->data().toString();
    EXPECT_EQ(marked, QStringList{"ASK"});
    cell.dropMenu()->hide();

    // Picking last, then ask: the source, the unlocked leg and the field follow.
    r->setIsLock(true);
    cell.selectPriceSource("LAST");
    EXPECT_EQ(r->selPriceType(), 1u);
    EXPECT_FALSE(r->isLock());
    EXPECT_EQ(field->text(), u"2.41");
    cell.selectPriceSource("ASK");
    EXPECT_EQ(r->selPriceType(), 0u);
    EXPECT_EQ(field->text(), u"2.50");
    EXPECT_EQ(changed, 2);

    // The lock button flips the leg's lock and the image.
    cell.inputView()->lockBtn()->click();
    EXPECT_TRUE(r->isLock());
    EXPECT_EQ(cell.inputView()->lockImageName(), QVCombinAnalyzeInputView::kLockImage);
    cell.inputView()->lockBtn()->click();
    EXPECT_FALSE(r->isLock());
    EXPECT_EQ(changed, 4);

    // Without a premium the menu and the lock do nothing.
    auto empty = row("AAPL240621C105", true);
    empty->optionsModel->selectPrice.clear();
    QVOptionsCombinPriceCellView bare(&host);
    bare.setModel(empty);
    EXPECT_EQ(bare.inputView()->textField()->text(), u"--");
    bare.inputView()->dropBtn()->click();
    bare.inputView()->lockBtn()->click();
    EXPECT_FALSE(empty->isLock());
    EXPECT_TRUE(bare.dropMenu()->isHidden());
}

TEST_F(OptionCombinTable, ThePremiumCellsStepsTypingAndFocus)
{
    auto r = row("AAPL240621C100", true);
    QVOptionsCombinPriceCellView cell(&host);
    cell.resize(140, 32);
    int changed = 0;
    QList<bool> focus;
    cell.setInputPriceChangedBlock([&changed](QVOptionsCombinPriceCellView*) { ++changed; });
    cell.setTextFieldFocusChangedBlock([&focus](bool f) { focus << f; });
    cell.setModel(r);
    cell.show();
    TextFiledCursorSet* field = cell.inputView()->textField();

    // Steps lock the leg and move the premium the position is analysed with.
    cell.inputView()->addBtn()->click();
    EXPECT_TRUE(r->isLock());
    EXPECT_EQ(field->text(), u"3.50");
    EXPECT_EQ(r->lockPrice(), u"3.50");
    EXPECT_EQ(r->optionsModel->selectPrice, u"3.50");
    cell.inputView()->addBtn()->click();
    EXPECT_EQ(field->text(), u"4.50");
    for (int i = 0; i < 5; ++i)
        cell.inputView()->minusBtn()->click();
    EXPECT_EQ(field->text(), u"0.50"); // the step below 0 is ignored
    EXPECT_EQ(changed, 6);

    // A third decimal is cut, a price above the limit becomes the limit.
    typeInto(field, "1.234", away);
    EXPECT_EQ(r->optionsModel->selectPrice, u"1.23");
    EXPECT_EQ(focus, (QList<bool>{true, false}));
    typeInto(field, "100001", away);
    EXPECT_EQ(field->text(), u"100000.00");

    // Leaving the field empty brings the premium back.
    field->setFocus();
    QApplication::processEvents();
    field->clear();
    away->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->text(), r->optionsModel->selectPrice);
}

// The field's text area (a frameless line edit keeps 2 points a side) holds the text whole.
bool showsWhole(TextFiledCursorSet* field, const QString& text)
{
    field->setText(text);
    QApplication::processEvents();
    const QMargins m = field->textMargins();
    return field->fontMetrics().horizontalAdvance(text) <= field->width() - 4 - m.left() - m.right();
}

TEST_F(OptionCombinTable, TheFieldsShowTheirLargestValuesWhole)
{
    // The premium's limit and a four-digit stock price, with and without the source button; a
    // short value keeps the field's own size.
    auto r = row("AAPL240621C100", true);
    for (const bool drop : {true, false}) {
        QVOptionsCombinPriceCellView cell(&host);
        cell.resize(140, 32);
        cell.setModel(r);
        cell.setNeedDrop(drop);
        cell.show();
        QApplication::processEvents();
        for (const QString& text : {QStringLiteral("100000.00"), QStringLiteral("1234.56")})
            EXPECT_TRUE(showsWhole(cell.inputView()->textField(), text)) << text.toStdString() << " drop " << drop;
        TextFiledCursorSet* field = cell.inputView()->textField();
        field->setText(QStringLiteral("100000.00"));
        const double shrunk = qv::fontPixels(field->font());
        field->setText(QStringLiteral("2.50"));
        EXPECT_GT(qv::fontPixels(field->font()), shrunk);
        QVCombinAnalyzeInputView fresh;
        EXPECT_EQ(qv::fontPixels(field->font()), qv::fontPixels(fresh.textField()->font()));
    }
    QVOptionsCombinCountCellView count(&host);
    count.resize(90, 32);
    count.setCountStr(QStringLiteral("100000"));
    count.show();
    QApplication::processEvents();
    EXPECT_TRUE(showsWhole(count.inputView()->textField(), QStringLiteral("100000")));
}

TEST_F(OptionCombinTable, TheQuantityCellsTypingStepsAndCommits)
{
    QVOptionsCombinCountCellView cell(&host);
    cell.resize(90, 32);
    cell.setRowIdx(2);
    QList<std::pair<QString, qint64>> commits;
    cell.setInputCountChangedBlock([&commits](const QString& c, qint64 r) { commits.append({c, r}); });
    cell.setCountStr("1");
    cell.show();
    TextFiledCursorSet* field = cell.inputView()->textField();
    EXPECT_FALSE(cell.inputView()->dropBtn()->isVisible());
    EXPECT_FALSE(cell.inputView()->lockBtn()->isVisible());

    cell.inputView()->minusBtn()->click(); // 1 does not go below 1
    EXPECT_EQ(cell.countStr(), u"1");
    EXPECT_TRUE(commits.isEmpty());
    cell.inputView()->addBtn()->click();
    EXPECT_EQ(field->text(), u"2");
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits[0], std::make_pair(QString("2"), qint64(2)));

    // A leading "0" is dropped as it is typed; the same text again commits nothing.
    commits.clear();
    typeInto(field, "02", away);
    EXPECT_EQ(field->text(), u"2");
    EXPECT_TRUE(commits.isEmpty());
    typeInto(field, "35", away);
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits[0].first, u"35");

    cell.setCountStr("100000");
    commits.clear();
    cell.inputView()->addBtn()->click();
    EXPECT_EQ(cell.countStr(), u"100000");
    EXPECT_TRUE(commits.isEmpty());
    // An empty text is not stored.
    cell.setCountStr(QString());
    EXPECT_EQ(cell.countStr(), u"100000");
}

TEST_F(OptionCombinTable, TheDirectionIconSitsTenPointsFromTheRightAndTakesTheSwitch)
{
    const QRectF icon = QVCombinAnaDirecHeaderCell::imageFrameIn(QRectF(180, 0, 80, 24));
    EXPECT_EQ(icon, QRectF(236, 5, 14, 14));

    QVOptionCombinCaculateVc table;
    table.model().setRequestSender([](auto, auto, bool) {});
    table.setup();
    table.resize(900, 277);
    table.show();
    table.model().setStockItem(QVStockItem("AAPL", "Apple", "20000"));
    auto sell = row("AAPL240621C100", false)->optionsModel;
    table.configOptions({sell});
    (void)qvtest::renderWidget(table); // the header draws its icon and keeps the square
    QVOptionCombinHeaderView* header = table.headerView();
    const int direction = 4;
    const QRect column = header->columnRect(direction);
    const QRectF square = header->directionCell(direction)->switchImgFrame();
    EXPECT_EQ(square, QRectF(column.right() + 1 - 24, 5, 14, 14));
    table.headerClicked(direction, QPoint(int(square.left()) - 2, 12));
    EXPECT_FALSE(sell->isBuy);
    table.headerClicked(direction, square.center().toPoint());
    EXPECT_TRUE(sell->isBuy);
    EXPECT_EQ(sell->priceType, 2u);
}

TEST_F(OptionCombinTable, RowsShowTheUnderlyingAndTheLegs)
{
    QVOptionCombinCaculateVc table;
    table.model().setRequestSender([](auto, auto, bool) {});
    table.setup();
    table.resize(900, 277);
    table.show();
    table.model().setStockItem(QVStockItem("AAPL", "Apple", "20000"));
    table.configOptions({row("AAPL240621C100", true)->optionsModel, row("AAPL240621P95", false)->optionsModel});
    ASSERT_EQ(table.rowsShown(), 3);

    auto text = [&](int r, const char* id) {
        return static_cast<QVOptionCombinTitleCellView*>(table.cellAt(r, id))->titleLabel()->text();
    };
    EXPECT_EQ(text(0, "buyType"), u"股票");
    EXPECT_EQ(text(2, "direction"), u"卖出");
    EXPECT_TRUE(static_cast<QVOptionsCombinDeleteCellView*>(table.cellAt(0, "delete"))->closeBtn()->isHidden());
    EXPECT_FALSE(static_cast<QVOptionsCombinDeleteCellView*>(table.cellAt(1, "delete"))->closeBtn()->isHidden());
    EXPECT_FALSE(static_cast<QVOptionsCombinPriceCellView*>(table.cellAt(0, "lastPrice"))->needDrop());
    EXPECT_TRUE(static_cast<QVOptionsCombinPriceCellView*>(table.cellAt(1, "lastPrice"))->needDrop());
    auto* code = static_cast<QVOptionCombinCodeCellView*>(table.cellAt(2, "securityCode"));
    EXPECT_EQ(code->codeBtn()->text(), u"AAPL");
    EXPECT_TRUE(code->codeBtn()->isChecked());

    // The tick box and the delete button reach the rows they stand in.
    code->codeBtn()->click();
    EXPECT_FALSE(table.model().rowModel(2)->hasSelected);
    static_cast<QVOptionsCombinDeleteCellView*>(table.cellAt(1, "delete"))->closeBtn()->click();
    EXPECT_EQ(table.model().rowCount(), 2);
    QTRY_COMPARE(table.rowsShown(), 2);
    EXPECT_EQ(text(1, "direction"), u"卖出");
}

// A leg's direction reads at 4.5:1 in both skins and after a switch, and buy and sell differ.
TEST_F(OptionCombinTable, TheLegsDirectionsReadAndDifferInBothSkins)
{
    QVOptionCombinCaculateVc table;
    table.model().setRequestSender([](auto, auto, bool) {});
    table.setup();
    table.resize(900, 277);
    table.show();
    table.model().setStockItem(QVStockItem("AAPL", "Apple", "20000"));
    table.configOptions({row("AAPL240621C100", true)->optionsModel, row("AAPL240621P95", false)->optionsModel});
    ASSERT_EQ(table.rowsShown(), 3);
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        controltest::useSkin(skinID);
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(table, QStringLiteral("option-combin-directions-%1.png").arg(skinID));
        QColor inks[2];
        for (int r : {1, 2}) {
            QVLabel* label = static_cast<QVOptionCombinTitleCellView*>(table.cellAt(r, "direction"))->titleLabel();
            EXPECT_EQ(label->text(), r == 1 ? u"买入" : u"卖出");
            inks[r - 1] = label->textColor();
            EXPECT_GE(qvtest::contrastRatio(label->textColor(), controltest::skin("kTheme_kmain_bg")), 4.5)
                << label->text().toStdString() << " in skin " << skinID;
            const QRect area(label->mapTo(&table, QPoint()), label->size());
            EXPECT_GE(qvtest::inkContrast(shot, area), 3.0) << label->text().toStdString() << " in skin " << skinID;
        }
        EXPECT_GT(qvtest::colorDistance(inks[0], inks[1]), 60) << "buy and sell look alike in skin " << skinID;
    }
}

// The part of each table (the legs, the result figures) a scroll view's viewport shows, in the
// scroll view's own coordinates; every shown cell of the document lies wholly inside it.
testing::AssertionResult noCellCutByTheEdge(QVScrollView* area, QWidget* document, const char* what)
{
    const QRect view(QPoint(0, 0), area->viewport()->size());
    int shown = 0;
    for (QObject* child : document->children()) {
        auto* cell = qobject_cast<QWidget*>(child);
        if (!cell || cell->width() >= document->width() || !cell->isVisibleTo(area))
            continue;
        const QRect at(cell->mapTo(area->viewport(), QPoint(0, 0)), cell->size());
        if (at.intersects(view) && !view.contains(at))
            return testing::AssertionFailure() << what << ": a cell at x " << at.x() << " width " << at.width()
                                               << " is cut by a viewport " << view.width() << " wide";
        shown += at.intersects(view) ? 1 : 0;
    }
    if (shown == 0)
        return testing::AssertionFailure() << what << ": nothing shown";
    return testing::AssertionSuccess();
}

// On a small screen the page leaves the table less room than its fixed columns take: it scrolls
// sideways, and a column at either edge of the scroll shows once it is wholly in view (its
// header title too), never a sliver of its figures.
TEST_F(OptionCombinTable, ColumnsAtTheEdgeOfTheSidewaysScrollAreNeverCut)
{
    QVOptionCombinCaculateVc table;
    table.model().setRequestSender([](auto, auto, bool) {});
    table.setup();
    table.resize(934, 277);
    table.show();
    table.model().setStockItem(QVStockItem("AAPL", "Apple", "20000"));
    table.configOptions({row("AAPL240621C100", true)->optionsModel, row("AAPL240621P95", false)->optionsModel});
    QApplication::processEvents();
    ASSERT_EQ(table.rowsShown(), 3);
    ASSERT_GT(table.tableView()->width(), table.scrollView()->viewport()->width()) << "the columns are wider than the room";
    QVOptionProfitParamsVc* figures = table.paramsVc();
    ASSERT_GT(figures->tableView()->width(), figures->scrollView()->viewport()->width());

    const auto check = [&](const char* where) {
        QApplication::processEvents();
        EXPECT_TRUE(noCellCutByTheEdge(table.scrollView(), table.tableView(), "legs")) << where;
        EXPECT_TRUE(noCellCutByTheEdge(figures->scrollView(), figures->tableView(), "result figures")) << where;
        // A header title is drawn exactly where its column's cells show.
        for (int c = 0; c < table.headerView()->columnCount(); ++c) {
            const QRect column = table.headerView()->columnRect(c);
            const int left = -table.tableView()->x();
            const bool whole = column.x() >= left && column.right() + 1 <= left + table.scrollView()->viewport()->width();
            EXPECT_EQ(table.headerView()->isColumnShown(c), whole) << where << " column " << c;
        }
    };
    check("at the start");
    EXPECT_TRUE(table.cellAt(1, "securityCode")->isVisible());
    EXPECT_FALSE(table.cellAt(1, "delete")->isVisible()) << "past the right edge";
    EXPECT_FALSE(figures->cellForColumn(QStringLiteral("theta"))->isVisible()) << "the last figure, past the right edge";

    table.scrollView()->scrollToRight();
    figures->scrollView()->scrollToRight();
    check("scrolled to the right");
    EXPECT_TRUE(table.cellAt(1, "delete")->isVisible()) << "the last column once it is in view";
    EXPECT_TRUE(table.cellAt(2, "theta")->isVisible());
    EXPECT_TRUE(figures->cellForColumn(QStringLiteral("theta"))->isVisible());
    EXPECT_FALSE(table.cellAt(1, "securityCode")->isVisible()) << "past the left edge";

    // Wide enough for every column: everything shows.
    table.resize(1400, 277);
    check("wide");
    for (const char* id : {"securityCode", "vega", "delete"})
        EXPECT_TRUE(table.cellAt(2, id)->isVisible()) << id;
    // A row the table takes away stays hidden.
    static_cast<QVOptionsCombinDeleteCellView*>(table.cellAt(1, "delete"))->closeBtn()->click();
    QTRY_COMPARE(table.rowsShown(), 2);
    table.resize(934, 277);
    check("narrow again");
}

TEST_F(OptionCombinTable, TheFoldButtonStoresItsStateAndTheBarFollowsTheSkin)
{
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinID);
        controltest::useSkin(skinID);
        QVPreferenceManager::resetForTesting();
        QList<bool> told;
        QVOptionCombinCaculateVc table;
        table.setExpandBtnClickBlock([&told](bool e) { told << e; });
        table.setup();
        table.resize(900, 277);
        table.show();
        EXPECT_EQ(told, QList<bool>{true});
        EXPECT_EQ(table.expendBtn()->text(), u"收起期权组合");
        EXPECT_EQ(table.expendBtn()->imageName(), u"QVStock_bottomShrink");
        table.expendBtnClick();
        EXPECT_EQ(told, (QList<bool>{true, false}));
        EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey("QVCombinAnalysExpandStatus").toBool());
        EXPECT_EQ(table.expendBtn()->text(), u"展开期权组合");
        EXPECT_EQ(table.expendBtn()->imageName(), u"QVStock_bottomExpand");
        EXPECT_GT(table.expendBtn()->tipViewSize().width(), 5);
        EXPECT_EQ(table.expendBtn()->tipViewSize().height(), 20);

        const QImage shot = qvtest::renderWidget(table);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 13), controltest::skin("kTheme_kmain_bg2")));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 0), controltest::skin("kTheme_f_main")));
    }
}

// The bar's title reads whole in each language ("Option combination" in English), the tip beside
// it starting after it.
TEST_F(OptionCombinTable, TheBarsTitleStandsWholeInEachLanguage)
{
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        SCOPED_TRACE(language);
        qvtest::InterfaceLanguage shown(language);
        QVOptionCombinCaculateVc table;
        table.setup();
        table.resize(900, 277);
        table.show();
        const QVLabel* title = table.titleLabel();
        EXPECT_EQ(title->text(), QVLocalizedString("期权组合"));
        EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->width()) << title->text().toStdString();
        EXPECT_GT(table.tipsLabel()->x(), title->geometry().right());
    }
}

} // namespace optioncombintabletest
