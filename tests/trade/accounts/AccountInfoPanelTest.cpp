// The account summary panel and the unified buying power window offscreen: columns per account
// kind, the net-assets font rule, the fast list, the arrows after net assets and "最大购买力",
// the futures currency switching every futures panel, the risk-level page and its window, the
// cash breakdown, the funds menu, masking while locked, and pictures in both skins.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/futures_trade.pb.h"
#include "tests/support/WidgetProbe.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsServices.h"
#include "trade/accounts/QVUnifyPurPowerWC.h"
#include "ui/web/WebTitleStrip.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVTradeModelPtr summaryAnswer(const char* json)
{
    return std::make_shared<QVTradeModel>(QVTradeModel::modelWithJSON(QJsonDocument::fromJson(QByteArray(json)).object()));
}

// The page windows without a web engine: a plain view, the address remembered.
QStringList loadedPages;
void pagesWithoutEngine()
{
    QVUnifyPurPowerWC::hooks().makePage = [](QWidget* parent) { return new QWidget(parent); };
    QVUnifyPurPowerWC::hooks().loadPage = [](QWidget*, const QString& address) { loadedPages << address; };
}

struct PanelRequests {
    int holdings = 0, futures = 0;
};

// The panel with its requests counted and answered by nothing.
void counted(QVAccountInfoVC& panel, PanelRequests& sent, bool allowed = true)
{
    auto& r = panel.infoViewModel().requests();
    r.holdings = [&sent](const QString&, bool, bool, bool) { ++sent.holdings; };
    r.unitedBuyPower = [](const QString&) {};
    r.futuresHolds = [&sent](int) { ++sent.futures; };
    r.positionPrices = [](QList<QVPositionModel>&) {};
    r.memberPreference = [](int) {};
    panel.setGate([allowed](int) { return allowed; });
}

QVAccountListCell* cellOf(const QVAccountInfoVC& panel, quint64 code)
{
    for (QVAccountListCell* c : panel.cells())
        if (!c->titleLabel()->text().isEmpty() && c->fundInfoType() == code)
            return c;
    return nullptr;
}

class AccountInfoPanel : public ::testing::Test {
protected:
    QStringList popped;
    QList<int> funds;
    int signUps = 0;
    void SetUp() override
    {
        UserModel::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVClientConfig::resetForTesting();
        QVAccountsServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        pagesWithoutEngine();
        auto& s = QVAccountsServices::current();
        s.popUpMenu = [this](QMenu* m, const QPoint&) { popped << m->objectName(); };
        s.fundsAction = [this](int tag) { funds << tag; };
        s.unifyPurPower = [this] { ++signUps; };
        s.openUrl = [](const QString&) {};
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        QVUnifyPurPowerWC::resetHooksForTesting();
        QVAccountsServices::resetForTesting();
        QVClientConfig::resetForTesting();
        QVPreferenceManager::resetForTesting();
        UserModel::resetForTesting();
    }
};

} // namespace

TEST_F(AccountInfoPanel, ColumnsPerAccountKindAndTheNetAssetsFont)
{
    struct Case {
        int tradeType;
        const char* margin; // the user's margin status of every market
        int columns;
    };
    for (const Case& c : {Case{1, "1", 3}, Case{1, "0", 1}, Case{0, "0", 2}, Case{2, "0", 2}, Case{2, "1", 4},
                          Case{0, "1", 4}, Case{3, "0", 4}}) {
        UserModel& u = UserModel::currentUser();
        u.setHkMarginStatus(c.margin);
        u.setUsMarginStatus(c.margin);
        u.setAgtMarginStatus(c.margin);
        std::unique_ptr<QVAccountInfoVC> panel(QVAccountInfoVC::createAccountBalanceWith(c.tradeType, false, c.tradeType));
        EXPECT_EQ(panel->columnCount(), c.columns) << c.tradeType << " margin " << c.margin;
        EXPECT_EQ(panel->subScrollWidth(), 220.0 * c.columns);
        EXPECT_EQ(panel->cells().size(), 4 * c.columns);
        // Cells past the figures are blank and show no arrow.
        QVAccountListCell* last = panel->cells().last();
        if (panel->infoViewModel().dataArray().size() < panel->cells().size()) {
            EXPECT_TRUE(last->titleLabel()->text().isEmpty());
            EXPECT_FALSE(last->powerBtnShown());
        }
    }

    // Up to 16 characters at 20 points, 17 or more at 15; a figure wider or taller than its box
    // at the size it would take steps down until it fits, whole.
    UserModel::currentUser().setHkMarginStatus("0");
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    const auto shownWhole = [&hk] {
        return hk->balanceTxt()->sizeHint().width() <= QVAccountInfoVC::kBalanceWidth;
    };
    struct BalanceCase {
        const char* assets;
        qsizetype characters;
        double largest; // the figure's size at most
        bool exactly;   // and at least
    };
    const BalanceCase balances[] = {{"872400", 10, 20, false}, {"1234567890.50", 16, 19.5, false}, {"12345678901.50", 17, 15, false}};
    for (const BalanceCase& c : balances) {
        const QByteArray answer = QStringLiteral(R"({"exchangeType": "K", "marketStatistics": {"totalAssetsValue": "%1", "cash": "1"}})")
                                      .arg(QLatin1String(c.assets))
                                      .toUtf8();
        hk->infoViewModel().refreshAccountListInfo(summaryAnswer(answer.constData()));
        const QString text = hk->infoViewModel().balanceText();
        ASSERT_EQ(text.size(), c.characters) << text.toStdString();
        EXPECT_LE(qv::fontPixels(hk->balanceTxt()->font()), c.largest) << text.toStdString();
        if (c.exactly)
            EXPECT_EQ(qv::fontPixels(hk->balanceTxt()->font()), c.largest) << text.toStdString();
        EXPECT_TRUE(shownWhole()) << text.toStdString() << " needs " << hk->balanceTxt()->sizeHint().width();
        // Its line fits the box's height too, or the commas lose their tails and read as points.
        EXPECT_LE(hk->balanceTxt()->sizeHint().height(), hk->balanceTxt()->height()) << text.toStdString();
        EXPECT_LE(QFontMetricsF(hk->balanceTxt()->font()).height(), QVAccountInfoVC::kBalanceHeight) << text.toStdString();
        EXPECT_TRUE(hk->balanceTxt()->text().startsWith(text.left(text.indexOf(u'.')))) << text.toStdString();
    }
    // Locked: the amount is masked.
    hk->setGate([](int) { return false; });
    hk->reloadData();
    EXPECT_EQ(hk->balanceTxt()->text(), QVAccountInfoViewModel::kMasked);
    for (QVAccountListCell* c : hk->cells())
        if (!c->titleLabel()->text().isEmpty())
            EXPECT_EQ(c->infoMsg(), QVAccountInfoViewModel::kMasked) << c->titleLabel()->text().toStdString();
}

// Today's P/L and its rate stand left of the figures' grid whole, the rate's "%" too, however
// long the amount.
TEST_F(AccountInfoPanel, TodaysProfitAndItsRateKeepTheirUnitWhenTheAmountIsLong)
{
    UserModel::currentUser().setHkMarginStatus("0");
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    hk->resize(1080, 156);
    hk->show();
    for (const char* profit : {"-120.5", "-3384.25", "-123456.78", "+12345678.90"}) {
        SCOPED_TRACE(profit);
        const QByteArray answer = QStringLiteral(R"({"exchangeType": "K", "showTodayProfit": true, "marketStatistics":
            {"totalAssetsValue": "957316", "cash": "500000", "todayProfit": "%1", "todayProfitRate": "-0.0094",
             "keepTodayProfit": "%1", "keepTodayProfitRate": "-0.0094"}})")
                                      .arg(QLatin1String(profit))
                                      .toUtf8();
        hk->infoViewModel().refreshAccountListInfo(summaryAnswer(answer.constData()));
        QApplication::processEvents();
        const QLabel* rate = hk->dayProLossRateTxt();
        ASSERT_TRUE(rate->text().endsWith(u'%')) << rate->text().toStdString();
        EXPECT_GE(rate->width(), rate->sizeHint().width());
        // The figures' grid starts at 190 and lies over whatever reaches under it.
        EXPECT_LE(rate->geometry().right(), 190) << rate->text().toStdString();
        EXPECT_LT(hk->dayProLossTxt()->geometry().right(), rate->geometry().left());
        EXPECT_GE(hk->dayProLossTxt()->width(), hk->dayProLossTxt()->sizeHint().width());
    }
}

TEST_F(AccountInfoPanel, ADelayedHongKongUserRefreshesOnlyByHand)
{
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    hk->setCanReadLv2([] { return false; });
    hk->refreshData();
    hk->refreshData();
    EXPECT_EQ(sent.holdings, 0);
    hk->manualRefreshData();
    EXPECT_EQ(sent.holdings, 1);
    hk->show();
    EXPECT_EQ(sent.holdings, 2) << "appearing asks";
    hk->setCanReadLv2([] { return true; });
    hk->refreshData();
    EXPECT_EQ(sent.holdings, 3);
}

TEST_F(AccountInfoPanel, TheFastListAndTheArrows)
{
    UserModel::currentUser().setUsMarginStatus("1");
    std::unique_ptr<QVAccountInfoVC> us(QVAccountInfoVC::createAccountBalanceWith(2, true, 2));
    PanelRequests sent;
    counted(*us, sent);
    us->resize(230, 400);
    us->reloadData();
    // One row per figure, net assets first.
    ASSERT_EQ(us->cells().size(), us->infoViewModel().dataArray().size());
    EXPECT_EQ(us->cells().first()->fundInfoType(), 0u);
    EXPECT_EQ(us->cells().size(), 16);
    // The arrow after "最大购买力" opens the sign-up; net assets has none outside futures.
    QVAccountListCell* power = cellOf(*us, 9);
    ASSERT_TRUE(power);
    EXPECT_TRUE(power->powerBtnShown());
    EXPECT_FALSE(us->cells().first()->powerBtnShown());
    power->powerBtn()->click();
    EXPECT_EQ(signUps, 1);
    EXPECT_FALSE(us->cashTypeSwitchBtn()) << "no currency arrow outside the account layout";

    // Futures in the fast layout: the arrow after net assets opens the currency menu.
    std::unique_ptr<QVAccountInfoVC> fast(QVAccountInfoVC::createAccountBalanceWith(3, true, 3));
    counted(*fast, sent);
    fast->reloadData();
    ASSERT_TRUE(fast->cells().first()->powerBtnShown());
    fast->cells().first()->powerBtn()->click();
    EXPECT_EQ(popped, QStringList{"accountCashMenu"});
    EXPECT_FALSE(cellOf(*fast, 9)->powerBtnShown()) << "no sign-up arrow on a futures panel";
    // A seven-digit figure in the narrow fast column takes a smaller font, never a cut.
    {
        QVAccountListCell* first = fast->cells().first();
        first->setIsFastDeal(true);
        first->resize(QVAccountInfoVC::kFastTitleWidth + 4 + 74 + 4, 30);
        for (const QString& figure : {QStringLiteral("1,069,070.80"), QStringLiteral("-12,345,678.00"), QStringLiteral("880.50")}) {
            first->setInfoMsg(figure);
            QLabel* label = first->infoLabel();
            const QString shown = label->text();
            EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(shown), label->width() + 0.5) << figure.toStdString();
            EXPECT_FALSE(shown.contains(QChar(0x2026))) << figure.toStdString();
            // Only trailing decimal zeros may go.
            EXPECT_TRUE(figure.startsWith(shown)) << shown.toStdString();
        }
        first->setInfoMsg(QStringLiteral("880.50"));
        EXPECT_EQ(first->infoLabel()->text(), QStringLiteral("880.50")) << "a figure that fits is left whole";
    }
    // The account layout's cells too: a figure wider than the room beside its title takes a
    // smaller font, where the right-aligned label used to cut its leading digits.
    {
        std::unique_ptr<QVAccountInfoVC> wide(QVAccountInfoVC::createAccountBalanceWith(3, false, 3));
        wide->reloadData();
        QVAccountListCell* power = wide->cells().at(1);
        power->setTitle(QStringLiteral("最大购买力"));
        const double titleW = QFontMetricsF(power->titleLabel()->font()).horizontalAdvance(power->titleLabel()->text()) + 5;
        power->resize(int(std::ceil(10 + titleW + 22 + 80 + 10)), 30);
        power->setInfoMsg(QStringLiteral("83.40"));
        EXPECT_EQ(power->infoLabel()->text(), QStringLiteral("83.40")) << "a figure that fits is left whole";
        const QFont full = power->infoLabel()->font();
        for (const QString& figure : {QStringLiteral("1,283,438.40"), QStringLiteral("-12,345,678.00")}) {
            power->setInfoMsg(figure);
            QLabel* label = power->infoLabel();
            const QString shown = label->text();
            EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(shown), label->width() + 0.5) << figure.toStdString();
            EXPECT_TRUE(figure.startsWith(shown) && !shown.isEmpty()) << shown.toStdString();
            EXPECT_LT(qv::fontPixels(label->font()), qv::fontPixels(full)) << figure.toStdString();
            EXPECT_GT(label->x(), power->titleLabel()->geometry().right()) << "the figure stays clear of its title";
        }
        power->setInfoMsg(QStringLiteral("83.40"));
        EXPECT_EQ(power->infoLabel()->font(), full) << "the full size comes back with a figure that fits";
    }
    // In the account layout, the arrow beside the net-assets title.
    std::unique_ptr<QVAccountInfoVC> page(QVAccountInfoVC::createAccountBalanceWith(3, false, 3));
    counted(*page, sent);
    ASSERT_TRUE(page->cashTypeSwitchBtn() && !page->cashTypeSwitchBtn()->isHidden());
    page->cashTypeSwitchBtn()->click();
    EXPECT_EQ(popped.size(), 2);
    std::unique_ptr<QVAccountInfoVC> hkPage(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    EXPECT_TRUE(hkPage->cashTypeSwitchBtn()->isHidden());
}

TEST_F(AccountInfoPanel, ChoosingDollarsSwitchesEveryFuturesPanel)
{
    std::unique_ptr<QVAccountInfoVC> a(QVAccountInfoVC::createAccountBalanceWith(3, false, 3));
    std::unique_ptr<QVAccountInfoVC> b(QVAccountInfoVC::createAccountBalanceWith(3, true, 3));
    PanelRequests sentA, sentB;
    counted(*a, sentA);
    counted(*b, sentB);
    a->show();
    b->show();
    const QString hkdTitle = a->balanceTit()->text();
    QMenu* menu = a->cashMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    const int before = sentB.futures;
    menu->actions().at(1)->trigger(); // 美元
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey("QVFuturesCashTypeKey").toInt(), 1);
    EXPECT_EQ(a->infoViewModel().cashType(), 1);
    EXPECT_EQ(b->infoViewModel().cashType(), 1) << "the other panel follows";
    EXPECT_GT(sentB.futures, before) << "and asks again";
    EXPECT_NE(a->balanceTit()->text(), hkdTitle);
    EXPECT_TRUE(a->cashMenu()->actions().at(1)->isChecked());
    // A panel made later starts in dollars.
    std::unique_ptr<QVAccountInfoVC> later(QVAccountInfoVC::createAccountBalanceWith(3, false, 3));
    EXPECT_EQ(later->balanceTit()->text(), a->balanceTit()->text());
    EXPECT_TRUE(later->riskLevelAddress().endsWith("?fromType=P"));
}

TEST_F(AccountInfoPanel, RiskLevelPageFundsMenuAndCashBreakdown)
{
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue("https://broker.example/risk"), "AccountRiskLevel");
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue("https://broker.example/sp"), "RISK_LEVEL_FUTURES");
    std::unique_ptr<QVAccountInfoVC> ashare(QVAccountInfoVC::createAccountBalanceWith(1, false, 1));
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    std::unique_ptr<QVAccountInfoVC> us(QVAccountInfoVC::createAccountBalanceWith(2, false, 2));
    EXPECT_EQ(ashare->riskLevelAddress(), QStringLiteral("https://broker.example/risk?fromType=A"));
    EXPECT_EQ(hk->riskLevelAddress(), QStringLiteral("https://broker.example/risk?fromType=K"));
    EXPECT_EQ(us->riskLevelAddress(), QStringLiteral("https://broker.example/risk?fromType=P"));

    // Twice: the first window goes, a new one shows; closing it refreshes the panel.
    PanelRequests sent;
    counted(*hk, sent);
    hk->createAccountRiskLevelWC();
    QPointer<QVUnifyPurPowerWC> first = hk->unifyPurPowerWC();
    ASSERT_TRUE(first && first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("风险水平详情"));
    EXPECT_EQ(first->urlString(), QStringLiteral("https://broker.example/risk?fromType=K"));
    EXPECT_EQ(first->size(), QSize(400, 700));
    const int beforeSecond = sent.holdings;
    hk->createAccountRiskLevelWC();
    EXPECT_EQ(sent.holdings, beforeSecond) << "the replaced window's close refreshes nothing";
    QTRY_VERIFY(!first);
    QVUnifyPurPowerWC* second = hk->unifyPurPowerWC();
    ASSERT_TRUE(second && second->isVisible());
    second->close();
    EXPECT_EQ(sent.holdings, beforeSecond + 1);

    // The funds menu: three items without a sign-up page, four with one; tags beyond do nothing.
    EXPECT_EQ(hk->moreMenu()->actions().size(), 3);
    QVClientConfig::shareClientConfig().urls().setValueForKey(QJsonValue("https://broker.example/upp"),
                                                              "UnifiedPurchasingPowerSettings");
    QMenu* more = hk->moreMenu();
    ASSERT_EQ(more->actions().size(), 4);
    more->actions().at(3)->trigger();
    hk->moreMenuAction(7);
    EXPECT_EQ(funds, QList<int>{3});

    // The cash breakdown of a futures panel, left of a row near the right edge of the screen.
    std::unique_ptr<QVAccountInfoVC> sp(QVAccountInfoVC::createAccountBalanceWith(3, false, 3));
    counted(*sp, sent);
    SpTradeQueryHoldsListResponse answer;
    SpFundInfoVo* fund = answer.mutable_fundinfo();
    fund->set_cashbalhkd("1000");
    fund->set_cashbalusd("20");
    sp->infoViewModel().spHoldsListCallBack(&answer);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    sp->move(screen.right() - 300, 100);
    sp->show();
    QVAccountListCell* cash = cellOf(*sp, 4);
    ASSERT_TRUE(cash);
    cash->titleHover(true);
    ASSERT_TRUE(sp->popWindow() && sp->popWindow()->isVisible());
    EXPECT_LT(sp->popWindow()->x(), cash->mapToGlobal(QPoint(0, 0)).x()) << "opened to the left";
    EXPECT_EQ(sp->detailsInfoVC()->infoArray().size(), sp->infoViewModel().getCashBalancePopViewInfo().size());
    cash->titleHover(false);
    EXPECT_FALSE(sp->popWindow()->isVisible());
    // Locked: no breakdown.
    sp->setGate([](int) { return false; });
    cash->titleHover(true);
    EXPECT_FALSE(sp->popWindow()->isVisible());
}

// Every risk level reads at 3:1 or more on the summary's background in both skins.
TEST_F(AccountInfoPanel, RiskLevelsReadInBothSkins)
{
    UserModel::currentUser().setHkMarginStatus("1");
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    hk->resize(1080, 156);
    hk->show();
    for (const char* status : {"1", "2", "3", "4"}) {
        const QByteArray answer = QStringLiteral(R"({"exchangeType": "K", "marketStatistics": {"totalAssetsValue": "1000", "cash": "1"},
            "controlAccount": {"marginAccStatus": "%1", "marginRatio": "300"}})")
                                      .arg(QLatin1String(status))
                                      .toUtf8();
        hk->infoViewModel().refreshAccountListInfo(summaryAnswer(answer.constData()));
        for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
            QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
            QApplication::processEvents();
            QVAccountListCell* risk = cellOf(*hk, 12);
            ASSERT_TRUE(risk);
            ASSERT_FALSE(risk->infoMsg().isEmpty());
            const QImage shot = qvtest::renderWidget(*hk);
            QLabel* value = risk->infoLabel();
            const QRect area = value->contentsRect().translated(value->mapTo(hk.get(), QPoint()));
            EXPECT_GE(qvtest::inkContrast(shot, area), 3.0) << risk->infoMsg().toStdString() << " in skin " << skin;
        }
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A margin account's four columns of large figures at the widths the trade page gives the panel
// (1920 and 1366 pixels wide screens, one wider and one between): every figure is whole in its label, and
// where the grid scrolls sideways the panel asks for its scroll bar's height, so the bar covers
// neither the bottom row nor today's P/L once given it.
TEST_F(AccountInfoPanel, EveryFigureIsWholeAndInSightAtEachWidth)
{
    UserModel::currentUser().setHkMarginStatus("1");
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    hk->infoViewModel().refreshAccountListInfo(summaryAnswer(
        R"({"exchangeType": "K", "showTodayProfit": true, "marketStatistics": {"totalAssetsValue": "88842616.69",
            "totalMarketCap": "12842616.69", "longMarketValue": "12842616.69", "shortMarketValue": "1842616.69",
            "cash": "76000000.00", "frozenBalance": "842616.69", "ipoWayBalance": "3842616.69", "gfFetchBalanceT": "75842616.69",
            "fineIntegral": "842616.69", "buyPower": "188842616.69", "buyPowerMoney": "98842616.69",
            "buyPowerShortMarket": "28842616.69", "keepTodayProfit": "-1842616.69", "keepTodayProfitRate": "-0.0126"},
            "controlAccount": {"marginAccStatus": "1", "marginRatio": "300", "totalInitMargin": "5842616.69",
            "totalMaintenMargin": "4842616.69", "marginCall": "842616.69"}})"));
    hk->show();
    ASSERT_EQ(hk->columnCount(), 4);
    int asked = 0;
    QObject::connect(hk.get(), &QVAccountInfoVC::neededHeightChanged, hk.get(), [&asked](int) { ++asked; });
    for (int width : {1400, 1105, 900, 551}) {
        hk->resize(width, QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight);
        hk->resize(width, hk->neededHeight());
        QApplication::processEvents();
        auto* scroll = hk->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        const QScrollBar* bar = scroll->horizontalScrollBar();
        const int barTop = bar->isVisible() ? bar->mapTo(hk.get(), QPoint()).y() : hk->height();
        EXPECT_EQ(hk->neededHeight() > QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight, bar->isVisible())
            << width;
        int filled = 0;
        for (QVAccountListCell* c : hk->cells()) {
            if (c->infoMsg().isEmpty())
                continue;
            ++filled;
            QLabel* value = c->infoLabel();
            EXPECT_EQ(value->text(), c->infoMsg()) << c->titleLabel()->text().toStdString() << " " << c->width() << " " << value->width() << " at " << width;
            EXPECT_GE(value->width() + 1, QFontMetricsF(value->font()).horizontalAdvance(value->text())) << c->infoMsg().toStdString() << " at " << width;
            EXPECT_GE(value->x(), c->titleLabel()->geometry().right()) << c->infoMsg().toStdString() << " over its title at " << width;
            EXPECT_LE(value->mapTo(hk.get(), QPoint(0, value->height())).y(), barTop) << c->infoMsg().toStdString() << " at " << width;
        }
        EXPECT_GE(filled, 15);
        if (width == 1400)
            EXPECT_FALSE(bar->isVisible()) << "the four columns fit";
        if (width == 551)
            EXPECT_TRUE(bar->isVisible()) << "the four columns scroll";
        QLabel* day = hk->dayProLossTxt();
        EXPECT_EQ(day->text(), QStringLiteral("-1,842,616.69"));
        EXPECT_LE(day->mapTo(hk.get(), QPoint(0, day->height())).y(), barTop) << "today's P/L at " << width;
        // The columns share the room; each at least kColumnWidth where the panel holds them.
        int columns = 0;
        for (int w : hk->columnWidths()) {
            columns += w;
            if (!bar->isVisible() && width >= 190 + 4 * QVAccountInfoVC::kColumnWidth + 40)
                EXPECT_GE(w, QVAccountInfoVC::kColumnWidth) << width;
        }
        if (!bar->isVisible())
            EXPECT_LE(190 + columns, width);
    }
    EXPECT_GE(asked, 1) << "the host hears of the scroll bar's height";
}

// A strip that scrolls shows only the figures wholly in its view: a column its edge would cut (the
// cash column among them at the start) stays hidden until it is scrolled into view, and every
// figure shows whole at some position of the bar.
TEST_F(AccountInfoPanel, AFigureTheStripsEdgeWouldCutWaitsUntilItIsScrolledIntoView)
{
    UserModel::currentUser().setHkMarginStatus("1");
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    hk->infoViewModel().refreshAccountListInfo(summaryAnswer(
        R"({"exchangeType": "K", "showTodayProfit": true, "marketStatistics": {"totalAssetsValue": "872346.78",
            "totalMarketCap": "409340.00", "longMarketValue": "409340.00", "cash": "463006.78", "frozenBalance": "36051.86",
            "ipoWayBalance": "0", "gfFetchBalanceT": "426954.92", "buyPower": "1388842.69", "buyPowerMoney": "926954.92",
            "keepTodayProfit": "1250.00", "keepTodayProfitRate": "0.0031"},
            "controlAccount": {"marginAccStatus": "1", "marginRatio": "300", "totalInitMargin": "5842.69",
            "totalMaintenMargin": "4842.69", "marginCall": "0"}})"));
    hk->show();
    auto* scroll = hk->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->horizontalScrollBar();
    for (int width : {420, 551, 640}) {
        hk->resize(width, QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight);
        hk->resize(width, hk->neededHeight());
        QApplication::processEvents();
        ASSERT_TRUE(bar->isVisible()) << width;
        QSet<QVAccountListCell*> seen;
        bool netAssetsSeen = false;
        for (int at : {0, bar->maximum() / 3, bar->maximum() / 2, 2 * bar->maximum() / 3, bar->maximum(), 0}) {
            bar->setValue(at);
            QApplication::processEvents();
            const QRect view = scroll->viewport()->rect();
            for (QVAccountListCell* c : hk->cells()) {
                if (c->titleLabel()->text().isEmpty() || !c->isVisibleTo(hk.get()))
                    continue;
                seen.insert(c);
                const QRect inView(c->mapTo(scroll->viewport(), QPoint()), c->size());
                EXPECT_TRUE(view.contains(inView)) << c->titleLabel()->text().toStdString() << " cut at " << width << ", bar at " << at;
            }
            QLabel* net = hk->findChild<QLabel*>(QStringLiteral("balanceTxt"));
            ASSERT_TRUE(net);
            if (net->isVisibleTo(hk.get())) {
                netAssetsSeen = true;
                EXPECT_TRUE(view.contains(QRect(net->mapTo(scroll->viewport(), QPoint()), net->size())))
                    << "net assets cut at " << width << ", bar at " << at;
            }
        }
        EXPECT_TRUE(netAssetsSeen) << width;
        for (QVAccountListCell* c : hk->cells())
            if (!c->titleLabel()->text().isEmpty())
                EXPECT_TRUE(seen.contains(c)) << c->titleLabel()->text().toStdString() << " never shows at " << width;
    }
    // (cells() gives a list by value: one copy for both ends.)
    const auto cells = hk->cells();
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(),
                            [](QVAccountListCell* c) { return c->titleLabel()->text() == QVLocalizedString("现金可取"); }))
        << "the strip carries the cash column";
}

// A strip too narrow for its columns scrolls them with a bar of the skin: its track the strip's
// ground, its knob showing on it, in both skins and after a switch.
TEST_F(AccountInfoPanel, TheScrollBarTakesTheSkin)
{
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    hk->infoViewModel().refreshAccountListInfo(summaryAnswer(
        R"({"exchangeType": "K", "marketStatistics": {"totalAssetsValue": "88842616.69", "cash": "76000000.00",
            "totalMarketCap": "12842616.69", "buyPower": "188842616.69"}})"));
    hk->show();
    // (Narrow enough that the two columns scroll in their compact form too.)
    hk->resize(360, QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight);
    hk->resize(360, hk->neededHeight());
    QApplication::processEvents();
    auto* scroll = hk->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    auto& themes = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        themes.switchThemeStyleByID(skin);
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(*hk, QStringLiteral("account_summary_bar_%1.png").arg(skin));
        const QRect track(bar->mapTo(hk.get(), QPoint()), bar->size());
        const QColor ground = themes.colorForName("kTheme_kmain_bg");
        // The far end of the track, past the knob at the start.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(track.right() - 2, track.center().y()), ground, 6)) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(track.right() - 2, track.top()), ground, 6)) << skin;
        EXPECT_GE(qvtest::inkContrast(shot, track), 3.0) << "the knob shows in skin " << skin;
    }
    themes.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(AccountInfoPanel, PicturesInBothSkins)
{
    UserModel::currentUser().setUsMarginStatus("1");
    std::unique_ptr<QVAccountInfoVC> us(QVAccountInfoVC::createAccountBalanceWith(2, false, 2));
    PanelRequests sent;
    counted(*us, sent);
    us->resize(1080, 156);
    us->infoViewModel().refreshAccountListInfo(summaryAnswer(
        R"({"exchangeType": "P", "showTodayProfit": true, "marketStatistics": {"totalAssetsValue": "95000.5",
            "cash": "80000", "totalMarketCap": "15000.5", "keepTodayProfit": "-120.5", "keepTodayProfitRate": "-0.0126"}})"));
    us->show();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QApplication::processEvents();
        const QImage shot = qvtest::saveShot(*us, QStringLiteral("account_summary_%1.png").arg(skin));
        auto& themes = QVSkinThemeManager::shareSkinManager();
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(us->width() - 5, us->height() - 5), themes.colorForName("kTheme_kmain_bg"), 12))
            << skin;
        // Today's loss in the fall colour.
        const QRect loss = us->dayProLossTxt()->geometry().translated(us->dayProLossTxt()->parentWidget()->mapTo(us.get(), QPoint()));
        EXPECT_TRUE(qvtest::hasColor(shot, loss, us->infoViewModel().dayProLossColor(), 40)) << skin;
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);

    // The fast layout while locked: every value masked.
    std::unique_ptr<QVAccountInfoVC> fast(QVAccountInfoVC::createAccountBalanceWith(0, true, 0));
    counted(*fast, sent, false);
    fast->resize(230, 300);
    fast->show();
    fast->reloadData();
    const QImage masked = qvtest::saveShot(*fast, QStringLiteral("account_fast_locked.png"));
    EXPECT_TRUE(qvtest::colorAt(masked, QPoint(QVAccountInfoVC::kFastTitleWidth, 150),
                                QVSkinThemeManager::shareSkinManager().colorForName("kTheme_l_grid"), 12));
    for (QVAccountListCell* c : fast->cells())
        EXPECT_EQ(c->infoMsg(), QVAccountInfoViewModel::kMasked);
}

TEST(UnifyPurPowerWindow, AgreeBoxColoursTheConfirmTitle)
{
    pagesWithoutEngine();
    QVUnifyPurPowerWC w(0);
    EXPECT_EQ(w.size(), QSize(400, 700));
    EXPECT_EQ(w.confirmTitleColor(), QVUnifyPurPowerWC::kNotSelColor);
    w.agreeBtn()->setChecked(true);
    EXPECT_EQ(w.confirmTitleColor(), QVUnifyPurPowerWC::kSelectColor);
    EXPECT_GE(qvtest::contrastRatio(w.confirmTitleColor(), Qt::white), 3.0) << "the chosen title reads on the white window";
    w.agreeBtn()->setChecked(false);
    EXPECT_EQ(w.confirmTitleColor(), QColor(0x99, 0x99, 0x99));
    w.confirmBtn()->setText("OK");
    w.agreeBtn()->setChecked(true);
    EXPECT_EQ(w.confirmTitleColor(), QColor(0x99, 0x99, 0x99)) << "another title";
    // An empty address: a blank page; a resize leaves the page's frames alone until a page is
    // set. The page stands below the title strip that holds the close control.
    const int strip = QVWebTitleStrip::kHeight;
    w.show();
    w.resize(500, 800);
    QApplication::processEvents();
    EXPECT_EQ(w.bgView()->size(), QSize(400, 700 - strip));
    EXPECT_EQ(w.titleStrip()->geometry(), QRect(0, 0, 500, strip));
    w.setUrlString(QString());
    ASSERT_TRUE(w.webView());
    w.setUrlString(QStringLiteral("https://broker.example/page"));
    w.resize(420, 720);
    QApplication::processEvents();
    EXPECT_EQ(w.bgView()->geometry(), QRect(0, strip, 420, 720 - strip));
    EXPECT_EQ(w.webView()->size(), QSize(420, 720 - strip));
    int closed = 0;
    w.setWinClosedBlock([&closed] { ++closed; });
    w.close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(loadedPages.last(), QStringLiteral("https://broker.example/page"));
    QVUnifyPurPowerWC::resetHooksForTesting();
}

TEST_F(AccountInfoPanel, FastListTitlesAreWholeAndTheCurrencyArrowFollowsItsTitle)
{
    // Dollars: the longest net-assets title and the exchange-rate titles "汇率(HKD/USD)".
    QVPreferenceManager::setPreferenceValue(1, QStringLiteral("QVFuturesCashTypeKey"));
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        std::unique_ptr<QVAccountInfoVC> fast(QVAccountInfoVC::createAccountBalanceWith(3, true, 3));
        PanelRequests sent;
        counted(*fast, sent);
        fast->resize(230, 400);
        fast->show();
        fast->reloadData();
        QApplication::processEvents();
        ASSERT_EQ(fast->cells().size(), 12);
        for (QVAccountListCell* cell : fast->cells()) {
            QLabel* title = cell->titleLabel();
            const double drawn = QFontMetricsF(title->font()).horizontalAdvance(title->text());
            EXPECT_LE(drawn, title->contentsRect().width() + 0.5) << "a title is drawn whole: " << title->text().toStdString();
            EXPECT_LE(title->geometry().right(), QVAccountInfoVC::kFastTitleWidth) << title->text().toStdString();
            EXPECT_FALSE(title->text().contains(QChar(0x2026))) << title->text().toStdString();
        }
        QVAccountListCell* first = fast->cells().first();
        EXPECT_EQ(first->titleLabel()->text(), QVLocalizedString("资产净值(美元)"));
        ASSERT_TRUE(first->powerBtnShown());
        // The arrow comes after its title's text, inside the title column, and shows on the row.
        const QRect arrow = first->powerBtn()->geometry();
        const double titleEnd = first->titleLabel()->x()
                                + QFontMetricsF(first->titleLabel()->font()).horizontalAdvance(first->titleLabel()->text());
        EXPECT_GE(arrow.left() + 0.5, titleEnd) << "the arrow does not sit on its title";
        EXPECT_LE(arrow.right(), QVAccountInfoVC::kFastTitleWidth) << "the arrow stays left of the column line";
        const QImage shot = qvtest::saveShot(*first, QStringLiteral("account_fast_currency_arrow_%1.png").arg(skin));
        const QRect glyph = arrow.adjusted(3, 3, -3, -3);
        EXPECT_GT(qvtest::inkContrast(shot, glyph), 1.5) << "the arrow is drawn, skin " << skin;
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// The trade page of a 1920-point screen gives the summary 1106 points: a margin account with
// short positions shows its four columns there, the margin column included, without a scroll bar
// (only "最大购买力" keeps room for its arrow after the title).
TEST_F(AccountInfoPanel, AShortMarginAccountShowsEveryColumnOnAFullHdTradePage)
{
    UserModel::currentUser().setHkMarginStatus("1");
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    PanelRequests sent;
    counted(*hk, sent);
    hk->infoViewModel().refreshAccountListInfo(summaryAnswer(
        R"({"exchangeType": "K", "showTodayProfit": true, "marketStatistics": {"totalAssetsValue": "271790",
            "totalMarketCap": "-28210", "longMarketValue": "82550", "shortMarketValue": "110760", "cash": "300000",
            "frozenBalance": "0", "ipoWayBalance": "0", "gfFetchBalanceT": "300000", "fineIntegral": "0",
            "buyPower": "300000", "buyPowerMoney": "300000", "buyPowerShortMarket": "300000",
            "keepTodayProfit": "-200", "keepTodayProfitRate": "-0.001"},
            "controlAccount": {"marginAccStatus": "1", "marginRatio": "350.12", "totalInitMargin": "96655.00",
            "totalMaintenMargin": "67658.50", "marginCall": "0.00"}})"));
    hk->show();
    hk->resize(1106, QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight);
    QApplication::processEvents();
    auto* scroll = hk->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ(hk->neededHeight(), QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight);
    int shown = 0;
    for (QVAccountListCell* c : hk->cells()) {
        if (c->titleLabel()->text().isEmpty())
            continue;
        EXPECT_TRUE(c->isVisibleTo(hk.get())) << c->titleLabel()->text().toStdString();
        EXPECT_EQ(c->infoLabel()->text(), c->infoMsg()) << c->titleLabel()->text().toStdString();
        EXPECT_GE(c->infoLabel()->x(), c->titleLabel()->geometry().right()) << c->titleLabel()->text().toStdString();
        if (c->powerBtnShown())
            EXPECT_GE(c->infoLabel()->x(), c->powerBtn()->geometry().right()) << "the arrow keeps its room";
        ++shown;
    }
    EXPECT_EQ(shown, 15);
}

// A futures position in a currency without a rate into the display currency is left out of the
// totals; the trade page's summary says so under its net assets, as the fast list does under its
// figures, and the note goes when every position converts again.
TEST_F(AccountInfoPanel, TheTradePageSaysWhenAFuturesPositionIsLeftOutOfTheTotals)
{
    std::unique_ptr<QVAccountInfoVC> page(QVAccountInfoVC::createAccountBalanceWith(3, false, 3));
    PanelRequests sent;
    counted(*page, sent);
    page->resize(1106, QVAccountInfoVC::kHeaderHeight + QVAccountInfoVC::kDocumentHeight);
    page->show();
    SpTradeQueryHoldsListResponse answer;
    SpFundInfoVo* f = answer.mutable_fundinfo();
    f->set_assetbalance("1268000");
    f->mutable_cycrateusd()->set_tohkd("7.8");
    SpHoldsVo* nk = answer.add_holdslist();
    nk->set_stockcode("NKmain");
    nk->set_currentqty("1");
    nk->set_costprice("33300");
    nk->set_contractvalue("500");
    nk->set_ccy("JPY");
    nk->set_profitloss("-167500");
    page->infoViewModel().spHoldsListCallBack(&answer);
    QApplication::processEvents();
    QLabel* note = page->unconvertedNoteLabel();
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisibleTo(page.get()));
    EXPECT_EQ(note->text(), QVLocalizedString("部分持仓未折算"));
    // Under the net-assets figure, clear of it, whole and inside the left block.
    const QRect figure = page->balanceTxt()->geometry();
    EXPECT_GE(note->y(), figure.bottom());
    EXPECT_LE(note->geometry().bottom(), QVAccountInfoVC::kDocumentHeight);
    EXPECT_LE(note->geometry().right(), 190);
    EXPECT_LE(QFontMetricsF(note->font()).horizontalAdvance(note->text()), note->width() + 0.5);
    // The English and traditional notes are whole in the same box.
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::TraditionalChinese)}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        page->infoViewModel().spHoldsListCallBack(&answer);
        QApplication::processEvents();
        EXPECT_EQ(note->text(), QVLocalizedString("部分持仓未折算"));
        EXPECT_NE(note->text(), u"部分持仓未折算");
        EXPECT_LE(QFontMetricsF(note->font()).horizontalAdvance(note->text()), note->width() + 0.5) << note->text().toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    page->infoViewModel().spHoldsListCallBack(&answer);

    // A yen rate arrives: nothing is left out.
    answer.mutable_fundinfo()->mutable_cycratejpy()->set_tohkd("0.052");
    page->infoViewModel().spHoldsListCallBack(&answer);
    QApplication::processEvents();
    EXPECT_FALSE(note->isVisibleTo(page.get()));

    // Stock panels have no such note.
    std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
    EXPECT_FALSE(hk->unconvertedNoteLabel() && hk->unconvertedNoteLabel()->isVisibleTo(hk.get()));
}

// A card module shorter than the strip needs (a page template gives it 136 points): the strip
// scrolls up and down as well, so today's P/L and the fourth figure of each column are reached
// whole; with the height it needs, it does not scroll up and down.
TEST_F(AccountInfoPanel, AShortCardModuleReachesEveryFigureByScrolling)
{
    UserModel::currentUser().setUsMarginStatus("1");
    std::unique_ptr<QVAccountInfoVC> us(QVAccountInfoVC::createAccountBalanceWith(2, false, 2, nullptr, true, true));
    PanelRequests sent;
    counted(*us, sent);
    us->infoViewModel().refreshAccountListInfo(summaryAnswer(
        R"({"exchangeType": "P", "showTodayProfit": true, "marketStatistics": {"totalAssetsValue": "92466.5",
            "cash": "80000", "totalMarketCap": "12466.5", "longMarketValue": "12466.5", "keepTodayProfit": "903.5",
            "keepTodayProfitRate": "0.0781", "buyPower": "86233.25"}})"));
    us->show();
    auto* scroll = us->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    us->resize(476, 136);
    QApplication::processEvents();
    QScrollBar* down = scroll->verticalScrollBar();
    ASSERT_TRUE(down->isVisible()) << "the short strip scrolls up and down";
    down->setValue(down->maximum());
    QApplication::processEvents();
    const QRect view = scroll->viewport()->rect();
    const auto inView = [&](QWidget* w) { return view.contains(QRect(w->mapTo(scroll->viewport(), QPoint()), w->size())); };
    EXPECT_TRUE(inView(us->dayProLossTxt())) << "today's P/L";
    EXPECT_TRUE(inView(us->dayProLossRateTxt())) << "its rate";
    QVAccountListCell* cash = cellOf(*us, 4);
    ASSERT_TRUE(cash);
    EXPECT_TRUE(inView(cash)) << "the fourth figure of the first column";
    EXPECT_FALSE(down->geometry().intersects(us->dayProLossRateTxt()->geometry().translated(
        us->dayProLossRateTxt()->parentWidget()->mapTo(scroll, QPoint()))))
        << "the bar leaves the rate alone";

    us->resize(476, us->neededHeight());
    QApplication::processEvents();
    EXPECT_FALSE(down->isVisible()) << "at the height it needs";
    EXPECT_EQ(down->value(), 0);
}

// In English the header reads the market's whole word and "Account 60000001" with its space; the
// account title starts after the tag, clear of it.
TEST_F(AccountInfoPanel, TheHeaderReadsWholeInEnglish)
{
    UserModel::currentUser().setStockAccount(QStringLiteral("60000001"));
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        std::unique_ptr<QVAccountInfoVC> hk(QVAccountInfoVC::createAccountBalanceWith(0, false, 0));
        hk->resize(700, 200);
        hk->show();
        QCoreApplication::processEvents();
        auto* tag = hk->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively);
        QLabel* account = hk->findChild<QLabel*>(QStringLiteral("accountTit"));
        ASSERT_TRUE(account);
        EXPECT_EQ(account->text(), QStringLiteral("Account 60000001"));
        for (QLabel* l : hk->findChildren<QLabel*>())
            if (l != account && l->parentWidget() == account->parentWidget() && l->geometry().right() < account->x() && !l->text().isEmpty()) {
                tag = l;
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << "the tag is cut: " << l->text().toStdString();
            }
        ASSERT_TRUE(tag);
        EXPECT_FALSE(tag->geometry().intersects(account->geometry()));
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// In English the fast lists' titles either read whole inside the title column or, too long for
// it at the smallest font step ("Short-sell buying power" beside its arrow), end in an ellipsis
// at the column's line with the whole title as their tip; none runs past the line cut mid-letter.
TEST_F(AccountInfoPanel, FastListTitlesTooLongInEnglishAreCutWithTheirWholeTitleAsTip)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    int cut = 0;
    for (const qint64 tradeType : {qint64(0), qint64(2), qint64(3)}) {
        SCOPED_TRACE(tradeType);
        std::unique_ptr<QVAccountInfoVC> fast(QVAccountInfoVC::createAccountBalanceWith(tradeType, true, tradeType));
        PanelRequests sent;
        counted(*fast, sent);
        fast->resize(230, 400);
        fast->show();
        fast->reloadData();
        QApplication::processEvents();
        ASSERT_FALSE(fast->cells().isEmpty());
        for (QVAccountListCell* cell : fast->cells()) {
            QLabel* title = cell->titleLabel();
            if (title->text().isEmpty())
                continue;
            SCOPED_TRACE(title->text().toStdString());
            const double drawn = QFontMetricsF(title->font()).horizontalAdvance(title->text());
            EXPECT_LE(drawn, title->contentsRect().width() + 0.5) << "the title is drawn inside its frame";
            EXPECT_LE(title->geometry().right(), QVAccountInfoVC::kFastTitleWidth);
            if (title->text().endsWith(QChar(0x2026))) {
                ++cut;
                EXPECT_FALSE(title->toolTip().isEmpty()) << "a cut title has its whole text as tip";
                EXPECT_TRUE(title->toolTip().startsWith(title->text().chopped(1))) << title->toolTip().toStdString();
            } else {
                EXPECT_TRUE(title->toolTip().isEmpty());
            }
        }
    }
    EXPECT_GT(cut, 0) << "the longest English titles do not fit the column";
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
