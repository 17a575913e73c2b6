// The chart card of the custom pages: styles, stored period, keys, the style window, the header
// and the reports to its canvas.

#include "chart/module/KLineTimeChartFactory.h"
#include "core/base/QVLocalized.h"
#include "chart/model/ChartDataDriver.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "data/session/UserModel.h"
#include "tests/support/ChartCodesPort.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/panels/QVPanelTabVC.h"
#include "tests/support/NamedSecurities.h"
#include "tests/support/WidgetProbe.h"
#include "trade/workspace/QVTradeChartsVC.h"
#include "quote/modules/QVQuoteVC.h"
#include "quote/model/QVQuoteViewModel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVTipsButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimeZone>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString tc(const char* text)
{
    return QString::fromUtf8(text);
}

// What the canvas hears from a card.
struct ChartsRecorder : QVPanelCommonDelegate, DealChartsDelegate {
    QList<qint64> styles;
    QList<QString> codes;
    QList<QVariantMap> behaviours;
    void panelModuleVC(QWidget*, const std::optional<QVStockItem>& stock, qint64 selectType, const QSizeF&) override
    {
        styles.append(selectType);
        codes.append(stock ? stock->securityCode() : QString());
    }
    void tradeChartsView(QVTradeChartsVC*, const QVariantMap& userBehavior) override { behaviours.append(userBehavior); }
};

class TradeChartsModule : public testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000138"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    // A card as the canvas makes it: header off, the stored record, delete button, delegates.
    std::unique_ptr<QVTradeChartsVC> card(qint64 style, const QVariantMap& record = {}, bool delBtn = true)
    {
        std::unique_ptr<QVTradeChartsVC> c(QVTradeChartsVC::initWithTradeChartsStockItem(
            QVStockItem::itemWithCode(tc("00005.HK"), tc("n5"), tc("10000")), style, false));
        c->setBehaviorDict(record);
        c->setIsShowDelBtn(delBtn);
        c->setIdentifier(tc("0"));
        c->setDelegate(&recorder);
        c->setPanelCommonDelegate(&recorder);
        c->resize(480, 320);
        c->show();
        return c;
    }
    ChartsRecorder recorder;
};

} // namespace

TEST_F(TradeChartsModule, RestoredCardOpensTheFullModuleOnItsPeriodAndStoresAPeriodChange)
{
    auto c = card(2, {{tc("selectStyle"), 2}, {tc("kIndex"), 5}, {tc("moduleId"), 1}});
    c->initializeStyleTypeKline(2);
    ASSERT_TRUE(c->klineTimeChartView());
    EXPECT_EQ(c->klineTimeChartView()->pageType(), 2);
    EXPECT_EQ(c->chartViewType(), 5);
    // The stored period is selected once the module has been built.
    QTRY_COMPARE(c->klineTimeChartView()->chartViewType(), qint64(5));
    EXPECT_EQ(c->currentChartView(), c->klineTimeChartView());
    EXPECT_FALSE(c->fsView());
    EXPECT_FALSE(c->dayView());
    ASSERT_FALSE(recorder.styles.isEmpty());
    EXPECT_EQ(recorder.styles.last(), 2);

    // The week K-line: the canvas is told the record with "kIndex" 3.
    recorder.behaviours.clear();
    c->klineTimeChartView()->setChartViewType(3);
    ASSERT_FALSE(recorder.behaviours.isEmpty());
    const QVariantMap stored = recorder.behaviours.last();
    EXPECT_EQ(stored.value(tc("kIndex")).toInt(), 3);
    EXPECT_EQ(stored.value(tc("selectStyle")).toInt(), 2);
    EXPECT_EQ(stored.value(tc("moduleId")).toInt(), 1);
    EXPECT_EQ(stored.value(tc("code")).toString(), tc("00005.HK"));
    EXPECT_EQ(c->behaviorDict(), stored);

    // A style outside 0-2 leaves no chart and is still reported; the load of such a style
    // shows the day K-line.
    c->initializeStyleTypeKline(7);
    EXPECT_EQ(c->currentChartView(), nullptr);
    QTRY_VERIFY(!c->klineTimeChartView());
    EXPECT_EQ(recorder.styles.last(), 7);
    auto other = card(7);
    EXPECT_TRUE(other->dayView() && other->dayView()->isVisible());
    EXPECT_FALSE(other->fsView());
}

TEST_F(TradeChartsModule, ReturnCyclesTheStylesAndTheArrowsZoomOnlyTheDayKline)
{
    auto c = card(0);
    ASSERT_TRUE(c->fsView());
    EXPECT_TRUE(recorder.styles.isEmpty()) << "loading the view tells the canvas nothing";
    const QList<qint64> expected = {1, 2, 0, 1};
    for (qint64 style : expected) {
        c->addKeyboardRemoveEvents(13);
        EXPECT_EQ(c->selectIndex(), style);
        EXPECT_EQ(recorder.styles.last(), style);
        ASSERT_TRUE(c->currentChartView()) << style;
        EXPECT_TRUE(c->currentChartView()->isVisible()) << style;
    }
    EXPECT_EQ(recorder.styles, expected);
    // The time-sharing and day controllers are kept and re-attached, not made again.
    KLineTimeChartFactory* fs = c->fsView();
    KLineTimeChartFactory* day = c->dayView();
    c->addKeyboardRemoveEvents(13);
    c->addKeyboardRemoveEvents(13);
    c->addKeyboardRemoveEvents(13);
    EXPECT_EQ(c->fsView(), fs);
    EXPECT_EQ(c->dayView(), day);
    ASSERT_EQ(c->selectIndex(), 1);
    EXPECT_FALSE(fs->isVisible());

    // The arrows change no style (they zoom the day K-line; the zoom itself needs bars, see the
    // canvas's live test).
    const int before = int(recorder.styles.size());
    for (quint16 key : {quint16(63232), quint16(63233)})
        c->addKeyboardRemoveEvents(key);
    EXPECT_EQ(c->selectIndex(), 1);
    EXPECT_EQ(recorder.styles.size(), before);
    const int reports = int(recorder.styles.size());
    c->addKeyboardRemoveEvents('a');
    EXPECT_EQ(recorder.styles.size(), reports);
}

TEST_F(TradeChartsModule, StylePickerOpensLeftOfAButtonNearTheScreenEdge)
{
    // The table of the window's corner: below the button, moved left by its width near the edge.
    struct Row {
        QRect button;
        int screenRight;
        QPoint corner;
    };
    const Row rows[] = {
        {QRect(100, 50, 30, 30), 1920, QPoint(100, 80)},
        {QRect(1590, 50, 30, 30), 1920, QPoint(1590, 80)}, // 1590 + 320 = 1910 fits
        {QRect(1700, 50, 30, 30), 1920, QPoint(1380, 80)},
        {QRect(1900, 10, 30, 30), 1920, QPoint(1580, 40)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(QVTradeChartsVC::stylePopOrigin(r.button, r.screenRight), r.corner) << r.button.x();

    // A card at the screen's right edge: the picker opens to the left of its style button, marks
    // the current style, and a choice switches the card.
    auto c = card(1);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const int screenRight = screen->geometry().right() + 1;
    c->move(screenRight - c->width(), 100);
    QTRY_VERIFY(c->setStyleBtn()->isVisible());
    const QPoint buttonAt = c->setStyleBtn()->mapToGlobal(QPoint(0, 0));
    c->changeStyleAction(c->setStyleBtn());
    ASSERT_TRUE(c->stylePopWindow());
    EXPECT_TRUE(c->stylePopWindow()->isVisible());
    EXPECT_EQ(c->stylePopWindow()->frameGeometry().topLeft().x(), buttonAt.x() - QVTradeChartsVC::kPopWidth);
    ASSERT_TRUE(c->panelTabVC());
    EXPECT_EQ(c->panelTabVC()->selectIndex(), 1);
    EXPECT_EQ(c->panelTabVC()->imageArray(), QVTradeChartsVC::styleImages());
    QVPopWindow* pop = c->stylePopWindow();
    c->panelTabVC()->selectItemReloadData(2);
    EXPECT_EQ(c->selectIndex(), 2);
    EXPECT_TRUE(c->klineTimeChartView());
    // Made once and kept.
    c->changeStyleAction(c->setStyleBtn());
    EXPECT_EQ(c->stylePopWindow(), pop);
    pop->popDownWindow();

    // Without the delete button there is no style button either.
    auto bare = card(0, {}, false);
    EXPECT_FALSE(bare->delBtn()->isVisible());
    EXPECT_FALSE(bare->setStyleBtn()->isVisible());
}

TEST_F(TradeChartsModule, HeaderHeightFollowsTheFieldCount)
{
    struct Row {
        qsizetype fields;
        int height;
    };
    const Row rows[] = {{12, 99}, {6, 59}, {15, 119}, {13, 119}, {1, 39}};
    for (const Row& r : rows) {
        std::unique_ptr<QVTradeChartsVC> c(QVTradeChartsVC::initWithTradeChartsStockItem(
            QVStockItem::itemWithCode(tc("00005.HK"), tc("n5"), tc("10000")), 0, true));
        c->fieldCount = [n = r.fields](const QVStockItem&) { return n; };
        c->resize(480, 400);
        c->show();
        ASSERT_TRUE(c->stockBaseInfoVC());
        EXPECT_EQ(c->baseInfoHeight(), r.height) << r.fields;
        ASSERT_TRUE(c->fsView());
        EXPECT_EQ(c->fsView()->geometry().top(), QVTradeChartsVC::kTopHeight + r.height) << r.fields;
    }
    // The canvas's cards have no header: the chart sits under the top bar.
    auto c = card(0);
    EXPECT_FALSE(c->stockBaseInfoVC());
    EXPECT_EQ(c->baseInfoHeight(), 0);
    EXPECT_EQ(c->fsView()->geometry().top(), QVTradeChartsVC::kTopHeight);
}

TEST_F(TradeChartsModule, SecurityChangesSearchChoicesAndTheCopyRecord)
{
    auto c = card(1);
    ASSERT_TRUE(c->dayView());
    // Another security: the current style's chart follows, the canvas hears of it.
    c->setStockItem(QVStockItem::itemWithCode(tc("00388.HK"), tc("n388"), tc("10000")));
    EXPECT_EQ(c->dayView()->stockItem().securityCode(), tc("00388.HK"));
    EXPECT_EQ(c->stockName()->text(), tc("n388"));
    ASSERT_EQ(recorder.codes.size(), 1);
    EXPECT_EQ(recorder.codes.last(), tc("00388.HK"));
    // The same code again, or none: nothing, nobody told.
    c->setStockItem(QVStockItem::itemWithCode(tc("00388.HK"), tc("n388"), tc("10000")));
    c->setStockItem(std::nullopt);
    EXPECT_EQ(recorder.codes.size(), 1);
    // Picking the security already shown in the search box changes no chart but reports.
    auto entry = std::make_shared<QVStockModel>();
    entry->initWithCode(tc("00388.HK"), tc("n388"), tc("10000"));
    c->stockItemChangedWithSearchItem(entry);
    EXPECT_EQ(recorder.codes.size(), 2);
    EXPECT_EQ(recorder.styles.last(), 1);
    // The other style's chart keeps its old security until its style is set up again.
    c->initializeStyleTypeKline(0);
    ASSERT_TRUE(c->fsView());
    EXPECT_EQ(c->fsView()->stockItem().securityCode(), tc("00388.HK"));

    // The copy record: class, security, market 0, style, trade type 0, the behaviour record.
    const QVariantList control = c->copyDescriptor().value(tc("control")).toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(0).toString(), tc("QVTradeChartsVC"));
    EXPECT_EQ(control.at(1).toMap().value(tc("code")).toString(), tc("00388.HK"));
    EXPECT_EQ(control.at(2).toInt(), 0);
    EXPECT_EQ(control.at(3).toInt(), 0);
    EXPECT_EQ(control.at(4).toInt(), 0);
    EXPECT_EQ(control.at(5).toMap().value(tc("moduleId")).toInt(), 1);
    // A security without a name carries "" as its name.
    auto unnamed = card(0);
    unnamed->setStockItem(QVStockItem::itemWithCode(tc("00011.HK"), QString(), tc("10000")));
    const QVariantMap security = unnamed->copyDescriptor().value(tc("control")).toList().at(1).toMap();
    EXPECT_EQ(security.value(tc("name")).toString(), QString());
    EXPECT_EQ(security.value(tc("code")).toString(), tc("00011.HK"));

    // A card without a security shows the default one.
    std::unique_ptr<QVTradeChartsVC> empty(QVTradeChartsVC::initWithTradeChartsStockItem(std::nullopt, 0, false));
    empty->show();
    ASSERT_TRUE(empty->stockItem());
    EXPECT_EQ(empty->stockItem()->securityCode(), tc("00700.HK"));
    // Named by the card itself, in the interface's language, whatever the security master holds.
    EXPECT_EQ(empty->stockItem()->name(), QVLocalizedString("腾讯控股"));
    EXPECT_EQ(empty->stockItem()->dataType(), tc("10000"));
    EXPECT_FALSE(empty->getQuoteUserBehavior().value(tc("code")).toString().isEmpty());
}

// A security linked in from a watchlist card carries the quote server's simplified name; the chart
// card's and the quote card's headers name it in the interface language, as the security master
// has it.
TEST_F(TradeChartsModule, TheHeadersNameALinkedSecurityInTheInterfaceLanguage)
{
    int language = 0;
    const qvtest::NamedSecurities master({{"AAPL", "卡德拉", "卡德拉", "CALDRA DEVICES INC"},
                                          {"00388.HK", "灏琛交易所", "灝琛交易所", "HAOCHEN EXCHANGES"}},
                                         [&] { return language; });
    struct Case {
        int language;
        const char* code;
        const char* dataType;
        const char* carried;
        const char* shown;
    };
    const Case cases[] = {
        {2, "AAPL", "20000", "卡德拉", "CALDRA DEVICES INC"},
        {2, "00388.HK", "10000", "灏琛交易所", "HAOCHEN EXCHANGES"},
        {1, "AAPL", "20000", "卡德拉", "卡德拉"},
        {1, "00388.HK", "10000", "灏琛交易所", "灝琛交易所"},
        {0, "AAPL", "20000", "卡德拉", "卡德拉"},
        {2, "00011.HK", "10000", "n11", "n11"}, // unknown to the master: the name carried
    };
    auto c = card(1);
    QVQuoteVC quote(QVStockItem::itemWithCode(tc("00005.HK"), tc("n5"), tc("10000")), 0);
    quote.viewDidLoad();
    for (const Case& k : cases) {
        language = k.language;
        const QVStockItem linked = QVStockItem::itemWithCode(tc(k.code), tc(k.carried), tc(k.dataType));
        c->setStockItem(linked);
        quote.viewModel()->loadWithStock(linked);
        EXPECT_EQ(c->stockName()->text().toStdString(), std::string(k.shown)) << k.code << " in language " << k.language;
        EXPECT_EQ(quote.stockName()->text().toStdString(), std::string(k.shown)) << k.code << " in language " << k.language;
    }
}

TEST_F(TradeChartsModule, PicturesInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QString tag = skin == QVSkinThemeManager::kDarkSkinID ? tc("dark") : tc("white");
        for (qint64 style : {0, 1, 2}) {
            auto c = card(style);
            c->initializeStyleTypeKline(style);
            QTest::qWait(0);
            const QImage shot = qvtest::saveShot(*c, QStringLiteral("trade-charts-card-%1-%2.png").arg(style).arg(tag));
            const QColor bar = QVSkinThemeManager::shareSkinManager().colorForName(tc("kTheme_kmain_bg2"));
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(c->width() / 2, 2, 40, 20), bar)) << style << tag.toStdString();
            // The chart fills the card under the top bar with the chart background.
            ASSERT_TRUE(c->currentChartView());
            EXPECT_EQ(c->currentChartView()->geometry().bottom(), c->height() - 1);
        }
    }
}

// The page's periodic refresh beside the chart module's own minute ticks: a US security whose
// market is not shown, on the time-sharing chart, is asked once a period, not once by the tick and
// once more by the refresh; a manual refresh still asks.
TEST_F(TradeChartsModule, PeriodicRefreshAsksWhatTheChartsOwnTickDidNotAsk)
{
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    std::unique_ptr<QVTradeChartsVC> c(QVTradeChartsVC::initWithTradeChartsStockItem(
        QVStockItem::itemWithCode(tc("AAPL"), tc("Apple"), tc("20000")), 2, false));
    c->setDelegate(&recorder);
    c->setPanelCommonDelegate(&recorder);
    c->resize(480, 320);
    c->show();
    c->initializeStyleTypeKline(2);
    KlineTimeChartSwitchView* chart = c->klineTimeChartView();
    ASSERT_TRUE(chart);
    chart->setChartViewType(0);
    auto port = std::make_shared<qvtest::ChartCodesPort>();
    QDateTime clock(QDate(2026, 12, 16), QTime(15, 0), QTimeZone::utc());
    qv::ChartDataDriver& d = chart->driver();
    d.setPort(port);
    d.setClock([&clock] { return clock; });
    chart->currentChartEntity()->records.append(std::make_shared<TimeChartRecordEntity>());
    d.changeStock = false;
    d.changeKlineType = false;
    d.isKlineReqReturn = true;
    d.lastReqTime = clock;
    const QDateTime start = clock;
    c->refreshChartsData(true);
    for (int k = 1; k <= 10; ++k) {
        clock = start.addSecs(3 * k);
        d.timeChartStepOverMinute();
        clock = start.addMSecs(3000 * k + 1500);
        c->refreshChartsData(true);
    }
    EXPECT_EQ(port->codes.size(), 10);
    const qsizetype periodic = port->codes.size();
    c->refreshChartsData(false);
    EXPECT_GT(port->codes.size(), periodic);
    d.setClock({});
    UserModel::currentUser().marketPermission().displayUSMarket = true;
}
