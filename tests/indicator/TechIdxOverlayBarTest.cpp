// The main-chart indicator overlay bar and its tips rows: heights and order of the rows, the
// fold state, the superimposed-stock row, the values, colours and switches of a row.
#include "models/chart/KLineChartRecordEntity.h"
#include "ui/chart/QVStockSuperimposeTipsVC.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/settings/QVTechConfigView.h"
#include "core/base/QVLocalized.h"
#include "indicator/settings/QVTechIdxOverlayBar.h"
#include "indicator/settings/QVTechIdxTipsVC.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the overlay bar and a single tips row, each against its own recording host. Bar cases set
// a list of types, lay the bar out and read its height, row positions and the lists reported; row
// cases set one type, feed it the values of record() and read labels, buttons and colours.
// Indicator models come from the shared QVTechPreferenceStore, so a switch set through model()
// shows in a row and can last beyond one test, which is why some cases put it back. The picture
// cases paint the widgets and measure colours in the image.
class BarHost : public TechIdxOverlayBarDelegate {
public:
    void techIdxBarSelMainTypes(QVTechIdxOverlayBar*, const QList<qint64>& types) override { lists.append(types); }
    void techIdxBarDidClickConfig(QVTechIdxOverlayBar*, qint64 type) override { configs.append(type); }
    // Keeps the code alone, since the item is passed by reference and may not live beyond the
    // call.
    void techIdxBarCloseSuperimposeStock(QVTechIdxOverlayBar*, const QVStockItem& s) override { closed.append(s.securityCode()); }
    QList<QList<qint64>> lists;
    QList<qint64> configs;
    QStringList closed;
};

// Stands in for the chart around a tips row. A case fills selected to say which types the chart
// already shows, and reads configs and replaced to see what the row asked for; a replacement is
// kept as the pair of old and new type.
class RowHost : public TechIdxTipsVcDelegate {
public:
    std::optional<QList<qint64>> techIdxTipsGetAllTypes(QVTechIdxTipsVC*) override { return std::nullopt; }
    QList<qint64> techIdxTipsGetSelTechTypes(QVTechIdxTipsVC*) override { return selected; }
    void techIdxTipsDidReplaceWithType(QVTechIdxTipsVC*, qint64 o, qint64 n) override { replaced.append({o, n}); }
    void techIdxTipsDidClickConfig(QVTechIdxTipsVC*, qint64 type) override { configs.append(type); }
    QList<qint64> selected;
    QList<qint64> configs;
    QList<QPair<qint64, qint64>> replaced;
};

// Codes are plain Latin-1, while names may be Chinese and have to be read as UTF-8.
QVStockItem stock(const char* code, const char* name)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString::fromUtf8(name), QStringLiteral("10000"));
}

std::shared_ptr<KLineChartRecordEntity> record()
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    auto ma = std::make_shared<MAItem>();
    for (int n = 1; n <= 7; ++n)
        *ma->line(n) = TechValue(12.3456 + n);
    r->setMaObj(ma);
    r->setBollObj(BollItem::bollWithMid(TechValue(10.5), TechValue(11.25), TechValue(9.75)));
    auto sar = SARItem::SARItemWith(TechValue(9.8765));
    // The trend picks the colour of the SAR label: with -1 the row uses the skin's rise colour,
    // which SarAndBollLabels relies on.
    sar->trend = -1;
    r->setSarObj(sar);
    return r;
}

class OverlayBar : public ::testing::Test {
protected:
    void SetUp() override { QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); }); }
    // Builds a bar that is laid out and shown. The fold state is written on each call, so a state
    // left by an earlier bar does not leak in, and before the bar is made, which takes it from the
    // preference. The types are set with false, which keeps the host from being told; its lists
    // therefore start empty.
    std::unique_ptr<QVTechIdxOverlayBar> bar(const QList<qint64>& types, bool fold = false)
    {
        QVPreferenceManager::setPreferenceValue(fold, QVTechIdxOverlayBar::kFoldStateKey);
        auto b = std::make_unique<QVTechIdxOverlayBar>();
        b->setDelegate(&host);
        b->setChartViewType(2);
        b->resize(600, 10);
        b->setPLeftTop(QPoint(0, 0));
        b->selectTechTypes(types, false);
        b->layoutTechIdxOverlayBar();
        b->show();
        return b;
    }
    // Gives the visible rows from top to bottom. The sort by y matters because the order of the
    // row array need not be the order on screen, and hidden rows stay in that array after folding.
    // The bar itself must be shown, or isVisible() is false for its rows.
    static QList<qint64> shownRows(QVTechIdxOverlayBar& b)
    {
        QList<QVTechIdxTipsVC*> rows;
        for (QVTechIdxTipsVC* r : b.arrTechIdxTipsVC())
            if (r->isVisible())
                rows << r;
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* c) { return a->y() < c->y(); });
        QList<qint64> types;
        for (auto* r : rows)
            types << r->currentTechIdxType();
        return types;
    }
    BarHost host;
};

} // namespace

// The expected heights are sums of strips of 20: the stock row if shown, each visible indicator
// row and, from two indicators on, the fold button. Three folded give 20 + 20 = 40; three expanded
// with stocks give 20 + 60 + 20 = 100. With no indicator the empty view takes one strip, and a
// lone indicator ignores the fold state because there is no button to undo it.
TEST_F(OverlayBar, HeightsAndRowsByCase)
{
    struct Case {
        const char* what;
        QList<qint64> types;
        bool fold;
        bool stocksOnPercent;
        int height;
        QList<qint64> shown;
        bool foldButton;
        int rowsMade;
    };
    const Case cases[] = {
        {"nothing drawn", {}, false, false, 20, {}, false, 0},
        {"one indicator, fold ignored", {1000}, true, false, 20, {1000}, false, 1},
        {"one indicator with stocks", {1000}, false, true, 40, {1000}, false, 1},
        {"three folded", {1000, 1002, 1003}, true, false, 40, {1000}, true, 1},
        {"three expanded with stocks", {1002, 1000, 1003}, false, true, 100, {1002, 1000, 1003}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = bar(c.types, c.fold);
        if (c.stocksOnPercent) {
            // The bar was already laid out without stocks, so the height checked below also shows
            // that these setters lay it out again.
            b->setArrSuperimposeItems({stock("00005.HK", "汇丰控股")});
            b->setIsKlinePercentScale(true);
        }
        EXPECT_EQ(b->height(), c.height);
        EXPECT_EQ(b->techIdxEmptyView()->isVisible(), c.types.isEmpty());
        EXPECT_EQ(b->btnFold()->isVisible(), c.foldButton);
        EXPECT_EQ(b->stockOverlayBgView()->isVisible(), c.stocksOnPercent);
        EXPECT_EQ(shownRows(*b), c.shown);
        EXPECT_EQ(b->arrTechIdxTipsVC().size(), c.rowsMade) << "rows are made when shown";
        if (c.stocksOnPercent && c.types.size() == 3) {
            EXPECT_EQ(b->stockOverlayBgView()->y(), 0);
            const QList<QVTechIdxTipsVC*>& rows = b->arrTechIdxTipsVC();
            for (int i = 0; i < 3; ++i) {
                auto* row = b->techIdxTipsForType(c.types.at(i));
                // The stock row takes the first 20, so the indicator rows follow at 20, 40 and 60
                // in the order of the list.
                EXPECT_EQ(row->y(), 20 + 20 * i);
                // The top indicator row takes the tool bar colour, the ones below it the plain
                // background.
                EXPECT_EQ(row->palette().color(QPalette::Window), i == 0 ? b->toolBarBgColor() : b->bgColor());
            }
            EXPECT_EQ(rows.size(), 3);
            EXPECT_EQ(b->btnFold()->geometry(), QRect(9, 80, 20, 20));
        }
        if (c.types.isEmpty())
            EXPECT_EQ(b->techIdxEmptyView()->palette().color(QPalette::Window), b->toolBarBgColor());
    }
}

TEST_F(OverlayBar, TheSameTypesInAnotherOrderChangeNothing)
{
    auto b = bar({1000, 1001, 1002});
    const int maY = b->techIdxTipsForType(1000)->y();
    // The lists are compared as sets when deciding whether to report and lay out, yet the new
    // order is stored. The rows on screen keep their places until a real change comes.
    b->selectTechTypes({1002, 1000, 1001}, true);
    EXPECT_TRUE(host.lists.isEmpty());
    EXPECT_EQ(b->techIdxTipsForType(1000)->y(), maY) << "no new layout";
    EXPECT_EQ(b->arrTechIdxTypes(), (QList<qint64>{1002, 1000, 1001})) << "the order is kept all the same";
    // One type fewer is a real change, so the host gets the list, in the order passed here.
    b->selectTechTypes({1002, 1000}, true);
    EXPECT_EQ(host.lists, (QList<QList<qint64>>{{1002, 1000}}));
}

TEST_F(OverlayBar, FoldButtonStoresTheStateAndRelaysOut)
{
    auto b = bar({1000, 1002});
    EXPECT_EQ(b->height(), 60);
    b->btnFold()->click();
    EXPECT_TRUE(b->isFold());
    // Two expanded rows and the button make 60; folding hides the second row and leaves 40.
    EXPECT_EQ(b->height(), 40);
    EXPECT_EQ(b->arrTechIdxTipsVC().size(), 2) << "a folded row stays, hidden";
    EXPECT_EQ(shownRows(*b), QList<qint64>{1000});
    EXPECT_TRUE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(QVTechIdxOverlayBar::kFoldStateKey)));
    auto again = bar({1000, 1002}, true);
    // Checked and folded are opposites: a stored fold state of true gives an unchecked button.
    EXPECT_FALSE(again->btnFold()->isChecked()) << "the button's on state means expanded";
}

TEST_F(OverlayBar, MenusAndRowsChangeTheList)
{
    auto b = bar({});
    b->menuItemClick(1002);
    EXPECT_EQ(b->arrTechIdxTypes(), QList<qint64>{1002});
    b->menuItemClick(1002);
    EXPECT_EQ(host.lists.size(), 1) << "a type already shown changes nothing";
    // The list is {1002} and 1005 is not in it, so there is no place to replace; the new type goes
    // to the front and 1002 is lost. The null sender shows that the bar works from the types and
    // not from the row.
    b->techIdxTipsDidReplaceWithType(nullptr, 1005, 1001);
    EXPECT_EQ(b->arrTechIdxTypes(), QList<qint64>{1001}) << "a type not listed replaces the first";
    b->selectTechTypes({1000, 1001}, false);
    b->techIdxTipsDidClose(nullptr, 1000);
    EXPECT_EQ(b->arrTechIdxTypes(), QList<qint64>{1001});
    b->techIdxTipsDidClickConfig(nullptr, 1001);
    EXPECT_EQ(host.configs, QList<qint64>{1001});
    // -1 stands for no type: the entry is taken out, and -1 itself never lands in the list. The
    // bar falls back to the height of its empty view.
    b->techIdxTipsDidReplaceWithType(nullptr, 1001, -1);
    EXPECT_TRUE(b->arrTechIdxTypes().isEmpty());
    EXPECT_EQ(b->height(), 20);
}

TEST_F(OverlayBar, StockTipsWidthsColoursAndClose)
{
    auto b = bar({1000});
    b->setIsKlinePercentScale(true);
    // The names cover both ends: an empty one that needs the minimum width and a long one that
    // goes beyond it.
    b->setArrSuperimposeItems({stock("A", ""), stock("B", "长江和记实业有限公司"), stock("C", "c"), stock("D", "d")});
    const QList<QRect> frames = b->superimposeTipFrames();
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames.at(0), QRect(14, 0, 41, 20)) << "a 41-point minimum";
    EXPECT_GT(frames.at(1).width(), 41);
    // The first tip starts at 14 and is 41 wide; with a gap of 8 the second starts at 63.
    EXPECT_EQ(frames.at(1).x(), 14 + 41 + 8);
    EXPECT_EQ(b->superimposeColorWithIndex(0), QColor(0xD9, 0x79, 0xB7));
    EXPECT_EQ(b->superimposeColorWithIndex(3), QColor(255, 128, 0)) << "the fourth is orange";
    b->setChartViewType(0);
    // The colour depends on the chart type as well as the index, so changing the type has to
    // change the colours of stocks already set.
    EXPECT_EQ(b->superimposeColorWithIndex(1), QColor(0xAD, 0xAD, 0xAD));
    b->setChartViewType(2);
    b->setIsKlinePercentScale(false);
    EXPECT_FALSE(b->stockOverlayBgView()->isVisible()) << "no stock row without the percentage axis";
    b->setArrSuperimposeItems({stock("A", "a")});
    // The frames follow the new list even while the stock row is hidden, and the four earlier ones
    // are gone.
    EXPECT_EQ(b->superimposeTipFrames().size(), 1);
}

// ---- The tips row ----

class TipsRow : public ::testing::Test {
protected:
    void SetUp() override { QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); }); }
    // Gives a visible top-level row that already has its host and size when the type is set. It is
    // wide enough for seven labels, the last of which ends at 6 * 112 + 110 = 782.
    std::unique_ptr<QVTechIdxTipsVC> row(qint64 type)
    {
        auto r = std::make_unique<QVTechIdxTipsVC>();
        r->setDelegate(&host);
        r->resize(900, 20);
        r->show();
        r->setCurrentTechIdxType(type);
        return r;
    }
    // Returns the shared model and no copy of it: a value set on it is seen by rows made later and
    // stays for later cases.
    static std::shared_ptr<QVTechIndexBaseModel> model(const char* name)
    {
        return QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(QString::fromUtf8(name));
    }
    // Reads the Disabled colour group, since a switched-off line is a disabled label and is
    // painted from that group. The same call is used for lines that are on, so their colour has to
    // be set for this group too.
    static QColor textColour(QLabel* l) { return l->palette().color(QPalette::Disabled, QPalette::WindowText); }
    RowHost host;
};

TEST_F(TipsRow, NoTypeShowsTheTitleAClosedEyeAndEmptyLabels)
{
    auto r = row(-1);
    EXPECT_EQ(r->btnTechNam()->text(), u"指标");
    EXPECT_EQ(r->currentTechIdxPrefModel(), nullptr);
    EXPECT_TRUE(r->isConfigBarShown());
    EXPECT_TRUE(r->btnHide()->isVisible());
    const QImage closedEye = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVCommon_eye_close")).pixmap(16, 16).toImage();
    EXPECT_EQ(r->btnHide()->image().toImage(), closedEye);
    // The record does hold values, but a row without a type has no lines to put them in, so the
    // seven labels stay empty.
    r->updateValue(record());
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(r->label(n)->text(), u"");
}

TEST_F(TipsRow, ValuesPrefixesAndDimmedLines)
{
    auto ma = model("MA");
    ma->setValueForKey(false, QStringLiteral("haveMA2"));
    auto r = row(1000);
    r->updateValue(record());
    const qlonglong p1 = ma->valueForKey(QStringLiteral("movingAvgPeriod1")).toLongLong();
    const qlonglong p2 = ma->valueForKey(QStringLiteral("movingAvgPeriod2")).toLongLong();
    EXPECT_EQ(r->label(1)->text(), QStringLiteral("MA%1: 13.346").arg(p1));
    EXPECT_EQ(r->label(2)->text(), QStringLiteral("MA%1: ").arg(p2)) << "a line that is off shows its prefix";
    QColor dim = ma->valueForKey(QStringLiteral("ma2Color")).value<QColor>();
    // The expected colour is built in the same two steps as in the row: first 30 % opacity, then
    // the shade that still reads on the chart's ground.
    dim.setAlphaF(0.3f);
    EXPECT_EQ(textColour(r->label(2)), qv::readableShade(dim, qvtest::skinColor("kTheme_kmain_bg")))
        << "its line's colour at 30 %, as far as it still reads on the chart";
    EXPECT_EQ(textColour(r->label(1)).alpha(), 255);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(r->label(n)->width(), 110) << "whatever its text";
        // Each label is 110 wide with a gap of 2, so label 3 starts at 224. Fixed places keep the
        // values from jumping sideways as their texts change length.
        EXPECT_EQ(r->label(n)->x(), (n - 1) * 112);
    }
    r->updateValue(nullptr);
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(r->label(n)->text(), u"") << "a nil record";
}

TEST_F(TipsRow, SarAndBollLabels)
{
    model("SAR")->setValueForKey(false, QStringLiteral("haveSar"));
    auto sar = row(1003);
    sar->updateValue(record());
    EXPECT_EQ(sar->label(1)->text(), u"BB:");
    QColor rise = qvtest::skinColor("kTheme_main_rise");
    rise.setAlphaF(0.3f);
    EXPECT_EQ(textColour(sar->label(1)), qv::readableShade(rise, qvtest::skinColor("kTheme_kmain_bg")))
        << "the trend's colour at 30 %, as far as it still reads";
    // SAR leaves label 4 hidden. isVisibleTo asks about the label up to the row and does not
    // depend on whether the window is on screen.
    EXPECT_TRUE(sar->label(2)->isVisibleTo(sar.get()));
    EXPECT_FALSE(sar->label(4)->isVisibleTo(sar.get()));

    auto boll = row(1002);
    boll->updateValue(record());
    EXPECT_EQ(boll->label(1)->text(), u"MID: 10.500");
    EXPECT_EQ(boll->label(3)->text(), u"LOWER: 9.750");
    // A click where the hidden label 5 would be changes nothing.
    QObject observer;
    int posted = 0;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVTechConfigView::kChangeTechPerferNotification,
                                                      [&](const QVNotification&) { ++posted; });
    // A hidden label keeps its geometry, so its centre can still be clicked. The point is mapped
    // from the labels' background view to the row, as the click is sent to the row.
    const QPoint at = boll->tipsBgView()->mapTo(boll.get(), boll->label(5)->geometry().center());
    QTest::mouseClick(boll.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(posted, 0);
    // A click on label 2 switches UPPER and announces BOLL.
    const bool upper = model("BOLL")->valueForKey(QStringLiteral("haveUPPER")).toBool();
    QTest::mouseClick(boll.get(), Qt::LeftButton, {}, boll->tipsBgView()->mapTo(boll.get(), boll->label(2)->geometry().center()));
    EXPECT_EQ(model("BOLL")->valueForKey(QStringLiteral("haveUPPER")).toBool(), !upper);
    EXPECT_EQ(posted, 1);
    // Neither updateValue nor another refresh is called here; the row has to change through the
    // notification posted by its own click.
    EXPECT_EQ(boll->label(2)->isEnabled(), !upper) << "the row follows its own announcement";
}

// Over the chart, in both skins, every label of the row reads at 3:1: a line colour too pale (or
// too dark) for the chart and a switched-off line's dimmed colour take a shade that reads, and the
// switched-off line stays fainter than it is when on.
TEST_F(TipsRow, EveryLabelReadsOverTheChartInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        const bool white = skin == QVSkinThemeManager::kWhiteSkinID;
        auto ma = model("MA");
        ma->setValueForKey(white ? QColor(0xFF, 0xE0, 0xF0) : QColor(0x30, 0x18, 0x40), QStringLiteral("ma1Color"));
        ma->setValueForKey(white ? QColor(0xC0, 0x30, 0x7A) : QColor(0xE8, 0x5C, 0xA8), QStringLiteral("ma3Color"));
        ma->setValueForKey(true, QStringLiteral("haveMA1"));
        ma->setValueForKey(false, QStringLiteral("haveMA3"));
        QWidget chart;
        // The row is painted over a filled parent, since contrast can only be measured against a
        // known ground.
        chart.setAutoFillBackground(true);
        QPalette p = chart.palette();
        p.setColor(QPalette::Window, qvtest::skinColor("kTheme_kmain_bg"));
        chart.setPalette(p);
        chart.resize(900, 20);
        auto* r = new QVTechIdxTipsVC(&chart);
        r->setDelegate(&host);
        r->resize(900, 20);
        chart.show();
        r->setCurrentTechIdxType(1000);
        r->updateValue(record());
        // Paints the chart anew on each call, so a measurement taken after a switch shows the new
        // state.
        const auto inkOf = [&](int n) {
            const QImage shot = qvtest::renderWidget(chart);
            return qvtest::inkContrast(shot, QRect(r->label(n)->mapTo(&chart, QPoint(0, 0)), r->label(n)->size()));
        };
        for (int n = 1; n <= 7; ++n)
            if (r->label(n)->isVisible() && !r->label(n)->text().isEmpty())
                EXPECT_GE(inkOf(n), 2.95) << "skin " << skin << " " << r->label(n)->text().toStdString();
        const double off = inkOf(3);
        ma->setValueForKey(true, QStringLiteral("haveMA3"));
        // The model was changed directly and not by a click on the row, so the row is told to read
        // its switches again.
        r->updateTechIdxPreferenceState();
        EXPECT_GT(inkOf(3), off + 0.3) << "skin " << skin << ": a line off stays fainter";
    }
    // Clears what the shared store holds, so the odd colours set above do not reach later cases.
    QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt);
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(TipsRow, MenuPicksReplaceOrDoNothing)
{
    auto r = row(1000);
    host.selected = {1000, 1002};
    // 1002 is already among the chart's types, and taking it would show the same indicator twice;
    // the row keeps its type and the host hears nothing.
    r->menuItemClick(1002);
    EXPECT_EQ(r->currentTechIdxType(), 1000) << "a type already on the chart";
    EXPECT_TRUE(host.replaced.isEmpty());
    r->menuItemClick(-1);
    // The row puts its title back by itself, without waiting for the host to act on the report.
    EXPECT_EQ(r->btnTechNam()->text(), u"指标");
    EXPECT_EQ(host.replaced, (QList<QPair<qint64, qint64>>{{1000, -1}})) << "关闭全部 reports -1";
}

TEST_F(TipsRow, HiddenIndicatorShowsTheBarAndHoverShowsItsButtons)
{
    auto r = row(1000);
    EXPECT_FALSE(r->isConfigBarShown());
    // The hide button flips the flag in the shared model. Hidden values leave the row with nothing
    // but its buttons, so the button bar comes up even without the pointer.
    r->btnHideAction();
    EXPECT_FALSE(model("MA")->showTechIdx());
    EXPECT_TRUE(r->isConfigBarShown());
    EXPECT_FALSE(r->tipsBgView()->isVisible());
    EXPECT_FALSE(r->btnConfig()->isVisible()) << "settings and close only while hovering";
    r->setIsEditState(true);
    r->btnHideAction();
    EXPECT_TRUE(model("MA")->showTechIdx());
    EXPECT_TRUE(r->btnConfig()->isVisible()) << "edit state shows the whole bar";
    // With the indicator shown again and the edit state over, neither reason for the button bar is
    // left.
    r->setIsEditState(false);
    EXPECT_FALSE(r->isConfigBarShown());
}

// The pointer over the name button brings the button bar in place of the values; it stays while
// the pointer moves onto the bar and goes when the pointer moves on to the values or leaves.
TEST_F(TipsRow, ThePointerOverTheNameShowsTheBarUntilItMovesPastIt)
{
    // The flag lives in the shared model; were it off, the bar would be shown for that reason and
    // the checks on hovering would prove nothing.
    model("MA")->setShowTechIdx(true);
    auto r = row(1000);
    const auto move = [&](QPoint at) {
        // The events go straight to the row and need no real pointer, so this case covers the
        // row's own handlers; the next one brings in the child widgets.
        QMouseEvent e(QEvent::MouseMove, at, r->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(r.get(), &e);
    };
    const QPoint onName = r->btnTechNam()->geometry().center();
    QEnterEvent enter(onName, onName, r->mapToGlobal(onName));
    QApplication::sendEvent(r.get(), &enter);
    EXPECT_TRUE(r->isHoverIn());
    EXPECT_TRUE(r->isEditState());
    EXPECT_TRUE(r->isConfigBarShown());
    EXPECT_FALSE(r->tipsBgView()->isVisible());
    const QRect bar = r->configBgView()->geometry();
    // right() is the last column still inside the bar, so this tests its very edge; 10 further is
    // clearly outside.
    move(QPoint(bar.right(), bar.center().y()));
    EXPECT_TRUE(r->isEditState()) << "over the bar";
    move(QPoint(bar.right() + 10, bar.center().y()));
    EXPECT_FALSE(r->isEditState()) << "past the bar";
    EXPECT_FALSE(r->isConfigBarShown());
    EXPECT_TRUE(r->tipsBgView()->isVisible());
    // Coming back to the name by a plain move is enough: the pointer never left the row, so there
    // is no second enter event.
    move(onName);
    EXPECT_TRUE(r->isEditState());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(r.get(), &leave);
    EXPECT_FALSE(r->isHoverIn());
    EXPECT_FALSE(r->isEditState());
    EXPECT_FALSE(r->isConfigBarShown());
}

// The same walk with the window system's own pointer events (enter, leave and moves go to the
// widget under the pointer, children included): the bar's buttons stay while the pointer crosses
// from the name onto each of them, and a click on the settings button reaches the host.
TEST_F(TipsRow, TheBarStaysWhileThePointerMovesOntoItsButtons)
{
    // Both states matter: for a hidden indicator the bar is up before the pointer comes, and the
    // hover has to add the settings and close buttons.
    for (const bool shown : {true, false}) {
        model("MA")->setShowTechIdx(shown);
        QWidget window;
        window.resize(900, 60);
        auto r = row(1000);
        r->setParent(&window);
        r->setGeometry(0, 20, 900, 20);
        // Changing the parent hides a widget in Qt; showing the window brings the row back along
        // with it.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto at = [&](QWidget* w) { return w->mapTo(&window, w->rect().center()); };
        // The row covers y from 20 to 39, so y 5 lies above it. Starting outside makes the move to
        // the name a real entry.
        QTest::mouseMove(&window, QPoint(450, 5));
        ASSERT_FALSE(r->isHoverIn());
        const QPoint name = at(r->btnTechNam());
        QTest::mouseMove(&window, name);
        ASSERT_TRUE(r->isEditState()) << shown;
        ASSERT_TRUE(r->btnConfig()->isVisible()) << shown;
        // Onto each button of the bar, one pixel at a time from the name's centre.
        for (HoverButton* b : {r->btnHide(), r->btnConfig(), r->btnClose()}) {
            const QPoint to = at(b);
            // Each button is approached again from the name, in steps of one pixel, so a gap
            // between two buttons, where the bar could vanish, would be hit.
            for (int x = name.x(); x <= to.x(); ++x) {
                QTest::mouseMove(&window, QPoint(x, name.y()));
                ASSERT_TRUE(r->isEditState()) << shown << " x " << x;
                ASSERT_TRUE(b->isVisible()) << shown << " x " << x;
            }
        }
        // The host serves both rounds, so the count is compared with the one just before the
        // click.
        const int before = host.configs.size();
        QTest::mouseClick(r->btnConfig(), Qt::LeftButton);
        EXPECT_EQ(host.configs.size(), before + 1) << shown;
        // Away from the row: the bar goes.
        QTest::mouseMove(&window, QPoint(450, 55));
        EXPECT_FALSE(r->isEditState());
        EXPECT_FALSE(r->isHoverIn());
        r->setParent(nullptr);
    }
    model("MA")->setShowTechIdx(true);
}

// The "指标" name button holds its wording and fold arrow whole in every language, on the main
// chart's empty row and on an indicator's tips row, and the row's tools start after it.
TEST_F(TipsRow, TheNameButtonIsWholeInEachLanguage)
{
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        auto r = row(-1);
        auto overlay = std::make_unique<QVTechIdxOverlayBar>();
        for (const HoverButton* b : {r->btnTechNam(), overlay->btnTechNam()}) {
            // The margin of 16 beside the text is for the fold arrow.
            const int text = b->fontMetrics().horizontalAdvance(b->text());
            EXPECT_GE(b->width(), text + 16) << language << " " << b->text().toStdString();
        }
        EXPECT_GT(r->configBgView()->x(), r->btnTechNam()->geometry().right()) << language;
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The stock row lies at y 0 to 19 and the MA row right below it, which is where the two search
// areas are placed. The MA area starts at x 70 so that it looks at the values and not at the name
// button.
TEST_F(OverlayBar, PictureOfTheExpandedBarInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        auto b = bar({1000, 1002, 1003});
        b->setArrSuperimposeItems({stock("00005.HK", "汇丰控股"), stock("00941.HK", "中国移动")});
        b->setIsKlinePercentScale(true);
        b->updateValue(record());
        const QImage shot = qvtest::saveShot(*b, QStringLiteral("tech-overlay-%1.png").arg(skin));
        EXPECT_EQ(shot.height(), 100);
        auto ma = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(QStringLiteral("MA"));
        EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(70, 20, 500, 20), ma->valueForKey(QStringLiteral("ma1Color")).value<QColor>()))
            << "MA's first value in its line colour";
        EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(0, 0, 200, 20), QColor(0xD9, 0x79, 0xB7))) << "the first stock's colour";
        // Stock names are measured one by one, as each has its own colour and one may read on a
        // skin where another does not.
        for (QVStockSuperimposeTipsVC* tip : b->findChildren<QVStockSuperimposeTipsVC*>()) {
            const QRect name(tip->lblName()->mapTo(b.get(), QPoint(0, 0)), tip->lblName()->size());
            EXPECT_GE(qvtest::inkContrast(shot, name), 2.95) << "skin " << skin << " " << tip->lblName()->text().toStdString();
        }
    }
}
