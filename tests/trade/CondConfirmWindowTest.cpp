// The confirmation window filled by the condition forms: an order with attached take-profit and
// stop-loss legs (with a Hong Kong phase warning), a condition order's order and a grid order,
// their rows, heights and answers, rendered in both skins.
#include "trade/confirm/QVDealDeteWindow.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/member_settings.pb.h"
#include "tests/support/WidgetProbe.h"

#include <QLabel>
#include <QPushButton>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so the Chinese text typed in the tests compares equal to what the
// labels return.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Stands in for the form behind the window. Each call is appended to a list instead of overwriting
// a flag, so comparing with a one-element list checks the value and also that the call came
// exactly once.
struct Recorder : QObject, QVDealStockDelegate {
    void deteDealStockWindow(QVDealDeteWindow*, const StockEntrustRequest* m, bool isOrder) override
    {
        answers << isOrder;
        // The request is reduced to whether there was one, so the test keeps no pointer to it
        // after the call has returned.
        hadModel << (m != nullptr);
    }
    void conditionOrderTrade(bool forced) override { conditionCalls << forced; }
    QList<bool> answers, hadModel, conditionCalls;
};

// The data type is "10000" for every item, the US share and the warrant included; the tests tell
// their securities apart by market and stock type.
QVStockItem stock(const char* code, const char* name, qint64 market, qint64 stockType)
{
    QVStockItem it;
    it.setSecurityCode(s(code));
    it.setName(s(name));
    it.setDataType(s("10000"));
    it.setMarketType(market);
    it.setStockType(stockType);
    return it;
}

// Keeps the shared state the window depends on (account, confirmation preference, skin) the same
// before and after each test.
class CondConfirmWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The account is fixed before the preference is touched, so the removal below already runs
        // under the test's own account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000065"); });
        QVPreferenceManager::removePreferenceValueByKey(s(QVDealConfirmSheet::kConfirmationNumKey));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(s(QVDealConfirmSheet::kConfirmationNumKey));
        // The skin manager is shared by the whole process and the test of both skins finishes on
        // the dark one, so the white skin is put back for whatever runs next.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }

    // Builds the window with its environment and inputs but leaves it hidden, because the caller
    // still has to give it an order or a grid. Last price and previous close are both 10 and a lot
    // is 100.
    static std::unique_ptr<QVDealDeteWindow> window(int tradeType, const QVStockItem& item)
    {
        auto w = std::make_unique<QVDealDeteWindow>();
        // The unique_ptr owns the window. If closing deleted it too, the pointer would delete it a
        // second time.
        w->setDeleteOnClose(false);
        QVDealConfirmEnvironment env;
        env.hkMarginStatus = s("0");
        env.usMarginStatus = s("1");
        env.displayUSMarket = false;
        w->setEnvironment(env);
        QVDealConfirmInputs in;
        in.setStockItem(item);
        in.tradeType = tradeType;
        in.name = item.name();
        in.lastPrice = s("10.00");
        in.closePrice = 10;
        in.enableBalance = s("100000");
        in.lotSize = 100;
        w->setInputs(in);
        return w;
    }

    // Makes and shows the attached order at a chosen Hong Kong time, so two calls that differ in
    // the time alone can be compared: 9:10 brings the warning, 10:00 does not.
    static std::unique_ptr<QVDealDeteWindow> attachedWindow(int h, int m)
    {
        auto w = window(0, stock("00700.HK", "腾讯控股", 0, 1));
        // The offset is given as 8 × 3600 seconds east of UTC, so the moment does not depend on
        // the time zone of the machine.
        const QDateTime at(QDate(2026, 12, 16), QTime(h, m), QTimeZone(8 * 3600));
        // The moment is captured by value, as the window keeps the clock after this local variable
        // is gone. It is set before the order and the show, so the phase is judged at the pinned
        // time.
        w->setPhaseClock([at] { return at; });
        w->setTitleName(s("委托买入确认"));
        StockCondProfitLossOrderSetRequest o;
        o.set_entrustprice("95");
        o.set_entrusttype("0");
        o.set_volume(1000);
        o.set_buyorsell(1);
        o.set_cond1value("100");
        // The take-profit leg has a price type but no price, while the stop-loss leg below carries
        // its own 89.5; the test reads that 89.5 back from the stop-loss price row.
        o.set_condprice1type(2);
        o.set_cond2value("90");
        o.set_cond2price("89.5");
        o.set_condprice2type(1);
        w->setTradeModel(o);
        w->show();
        return w;
    }
};

} // namespace

TEST_F(CondConfirmWindowTest, AttachedOrderShowsItsLegsAndThePhaseWarning)
{
    auto w = attachedWindow(9, 10);
    // The window is named like its title strip, not after the program.
    EXPECT_EQ(w->windowTitle(), QVLocalizedString("委托买入确认"));
    EXPECT_TRUE(w->noticeLabel()->isVisible());
    EXPECT_TRUE(w->noticeLabel()->text().contains(s("9倍")));
    // The 30 is the share of the warning: the same order without it is expected at 285 further
    // down.
    EXPECT_EQ(w->height(), 285 + 30);
    EXPECT_TRUE(w->condRowValueLabel(QVCondConfirmSheet::TakeProfitTrigger)->isVisible());
    EXPECT_EQ(w->condRowValueLabel(QVCondConfirmSheet::TakeProfitTrigger)->text(), s("100"));
    EXPECT_EQ(w->condRowValueLabel(QVCondConfirmSheet::StopLossPrice)->text(), s("89.5"));
    EXPECT_EQ(w->rowTitleLabel(QVDealConfirmSheet::Condition)->text(), s("附加订单"));
    // The legs sit between the condition row and the buttons, and everything fits.
    const int legY = w->condRowValueLabel(QVCondConfirmSheet::StopLossPrice)->mapTo(w.get(), QPoint()).y();
    // Both positions are mapped to the window first, since a label's own coordinates are relative
    // to its parent and could not be compared across different parents.
    EXPECT_GT(legY, w->rowValueLabel(QVDealConfirmSheet::Condition)->mapTo(w.get(), QPoint()).y());
    EXPECT_LT(legY, w->confirmButton()->mapTo(w.get(), QPoint()).y());

    // The same order at 10:00 has no warning and the window is 30 lower.
    auto quiet = attachedWindow(10, 0);
    EXPECT_FALSE(quiet->noticeLabel()->isVisible());
    EXPECT_EQ(quiet->height(), 285);

    // Confirming answers with no stock order and the condition call; the form sends.
    Recorder r;
    quiet->setDelegate(&r);
    quiet->confirm();
    EXPECT_EQ(r.answers, QList<bool>{true});
    EXPECT_EQ(r.hadModel, QList<bool>{false});
    EXPECT_EQ(r.conditionCalls, QList<bool>{false});
}

// Follows a condition order, a new grid and a modified grid through the one window class, which
// lays its rows out differently for each.
TEST_F(CondConfirmWindowTest, ConditionOrderAndGridOrder)
{
    auto w = window(0, stock("00700.HK", "腾讯控股", 0, 1));
    w->setTitleName(s("委托买入确认"));
    w->setTypeName(s("价格条件"));
    w->setConditionText(s("当价格 ≥ 3.200 时触发"));
    w->setCondPriType(3);
    StockEntrustRequest m;
    m.set_stockcode("00700");
    // Given with one decimal on purpose: the price row and the stored request must both come back
    // as "3.100", so what the member reads is also what the window holds.
    m.set_entrustprice("3.1");
    m.set_entrustamount("1000");
    m.set_entrustbs("1");
    m.set_exchangetype("K");
    w->setCondOrderModel(m);
    w->show();
    EXPECT_EQ(w->rowValueLabel(QVDealConfirmSheet::Type)->text(), s("价格条件"));
    EXPECT_EQ(w->rowValueLabel(QVDealConfirmSheet::Price)->text(), s("3.100"));
    // 3.1 × 1000 = 3,100.00, with the thousands separator and two decimals.
    EXPECT_EQ(w->rowValueLabel(QVDealConfirmSheet::Amount)->text(), s("3,100.00"));
    EXPECT_EQ(w->rowValueLabel(QVDealConfirmSheet::Condition)->text(), s("当价格 ≥ 3.200 时触发"));
    // Asserted rather than expected, because the next line dereferences the model.
    ASSERT_TRUE(w->condOrderModel());
    EXPECT_EQ(w->condOrderModel()->entrustprice(), "3.100");
    EXPECT_EQ(w->height(), 220);

    auto g = window(0, stock("00700.HK", "腾讯控股", 0, 1));
    // The two prices are shown as given here, not worked out from the steps: 3% below the base of
    // 10 would be 9.70, yet the row must read 9.800.
    g->setGridPrices(s("9.800"), s("10.200"));
    g->setGridCondDict({{"gridMinLimit", "9"}, {"gridMaxLimit", "12"}, {"basePrice", "10"}, {"stepType", "1"},
                        {"upStep", "2"}, {"downStep", "3"}, {"buyAmount", "200"}, {"multiEntrust", "1"}});
    g->show();
    // No title was set on this window, so the text is the grid's own default.
    EXPECT_EQ(g->titleLabel()->text(), s("提交"));
    EXPECT_EQ(g->rowTitleLabel(QVDealConfirmSheet::Price)->text(), s("买入价格"));
    EXPECT_EQ(g->rowValueLabel(QVDealConfirmSheet::Price)->text(), s("9.800"));
    // A grid has two prices, and the second one takes the row that holds the quantity in other
    // orders.
    EXPECT_EQ(g->rowValueLabel(QVDealConfirmSheet::Quantity)->text(), s("10.200"));
    EXPECT_TRUE(g->rowValueLabel(QVDealConfirmSheet::Condition)->text().contains(s("2%")));
    EXPECT_EQ(g->height(), 350);

    // A modified grid is titled as an amendment, its confirm button too.
    auto amend = window(0, stock("00700.HK", "腾讯控股", 0, 1));
    // The flag is the one difference from the grid window above, so the other title and button
    // text can come from nothing else.
    amend->setIsChangeOrder(true);
    amend->setGridPrices(s("9.800"), s("10.200"));
    amend->setGridCondDict({{"gridMinLimit", "9"}, {"gridMaxLimit", "12"}, {"basePrice", "10"}, {"stepType", "1"},
                        {"upStep", "2"}, {"downStep", "3"}, {"buyAmount", "200"}, {"multiEntrust", "1"}});
    amend->show();
    EXPECT_EQ(amend->titleLabel()->text(), s("改单确认"));
    EXPECT_EQ(amend->windowTitle(), s("改单确认"));
    EXPECT_EQ(amend->confirmButton()->text(), s("确认改单"));
}

// A warrant (stock type 3 here) makes the window ask for the derivatives reminders, and the answer
// to that request sets the size again. The test makes sure that a condition order keeps its own
// size when the answer arrives.
TEST_F(CondConfirmWindowTest, ConditionOrderOfAWarrantIsSizedByTheReminderAnswer)
{
    auto w = window(0, stock("13500.HK", "窝轮", 0, 3));
    w->setTitleName(s("委托买入确认"));
    w->setTypeName(s("价格条件"));
    w->setConditionText(s("当价格 ≥ 0.320 时触发"));
    w->setCondPriType(3);
    StockEntrustRequest m;
    m.set_stockcode("13500");
    m.set_entrustprice("0.3");
    m.set_entrustamount("10000");
    m.set_entrustbs("1");
    m.set_exchangetype("K");
    w->setCondOrderModel(m);
    w->show();
    // Without the reminder being wanted, the callback below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(w->condSheet().wantsDerivativesRemind);
    // Used in the failure message alone, to show whether the answer changed the height or left a
    // wrong one.
    const int before = w->height();

    // Both reminders on: a stock order would ask for the warrant detail; the condition order
    // takes its own buy size at once and shows no stock-order notice.
    RiskRemindOption distance, days;
    distance.set_checked("1");
    distance.set_optionvalue("5");
    days.set_checked("1");
    days.set_optionvalue("10");
    // The answer is handed in directly, with no request behind it. The options are passed by
    // address and live on the stack until the test ends.
    w->getDerivativesRiskRemindCallBack({&distance, &days}, QString());
    // 220 is also the height of the condition order on an ordinary share, so the warrant gets no
    // extra room.
    EXPECT_EQ(w->height(), 220) << "was " << before;
    EXPECT_FALSE(w->noticeLabel()->isVisible());
    EXPECT_EQ(w->rowValueLabel(QVDealConfirmSheet::Type)->text(), s("价格条件"));
}

// Draws the three kinds of confirmation in each skin and checks pixels of the saved picture, since
// a wrong colour would not show in the label texts.
TEST_F(CondConfirmWindowTest, ConfirmationsInBothSkins)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        const QString suffix = skin == QVSkinThemeManager::kWhiteSkinID ? s("white") : s("dark");
        {
            auto w = attachedWindow(9, 10);
            const QImage shot = qvtest::saveShot(*w, s("confirm-attached-%1.png").arg(suffix));
            // A label's geometry is relative to its parent; shifting it by the parent's position
            // gives the place in the picture as long as that parent sits directly in the window.
            const QRect notice = w->noticeLabel()->geometry().translated(w->noticeLabel()->parentWidget()->pos());
            EXPECT_GT(qvtest::countColor(shot, notice, skins.colorForName(s("kTheme_t_err")), 40), 10) << suffix.toStdString();
            const QRect button = w->confirmButton()->geometry().translated(w->confirmButton()->parentWidget()->pos());
            // Sampled a third of the height below the centre, where the background is not covered
            // by the caption: on a button 30 high that is 10 below the middle.
            EXPECT_TRUE(qvtest::colorAt(shot, button.center() + QPoint(0, button.height() / 3),
                                        skins.colorForName(s("kTheme_Deal_buyBg")), 12))
                << suffix.toStdString();
        }
        {
            auto w = window(2, stock("AAPL", "苹果", 2, 1));
            w->setTitleName(s("委托卖出确认"));
            w->setTypeName(s("价格条件"));
            w->setConditionText(s("当价格 ≥ 200.00 时触发"));
            w->setCondPriType(1);
            // The inputs are read, changed and set again, so that the values filled in by window()
            // are kept alongside the two new ones.
            QVDealConfirmInputs in = w->inputs();
            in.shortType = 1;
            in.supportAfBfDeal = true;
            w->setInputs(in);
            StockEntrustRequest m;
            m.set_stockcode("AAPL");
            m.set_entrustprice("199.5");
            m.set_entrustamount("10");
            m.set_entrustbs("2");
            m.set_exchangetype("P");
            w->setCondOrderModel(m);
            w->show();
            qvtest::saveShot(*w, s("confirm-condition-us-%1.png").arg(suffix));
            // 65 more than the 220 of the Hong Kong condition order; here the short-sale row is
            // shown as well.
            EXPECT_EQ(w->height(), 285);
            EXPECT_TRUE(w->rowValueLabel(QVDealConfirmSheet::ShortSale)->isVisible());
        }
        {
            auto g = window(0, stock("00700.HK", "腾讯控股", 0, 1));
            g->setGridPrices(s("9.800"), s("10.200"));
            g->setGridCondDict({{"gridMinLimit", "9"}, {"gridMaxLimit", "12"}, {"basePrice", "10"}, {"stepType", "1"},
                                {"upStep", "2"}, {"downStep", "3"}, {"buyAmount", "200"}});
            g->show();
            const QImage shot = qvtest::saveShot(*g, s("confirm-grid-%1.png").arg(suffix));
            // The fixed light title bar in either skin, and the separator inside the text.
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 5), QColor(0xF5, 0xF5, 0xF5), 4)) << suffix.toStdString();
            const QLabel* cond = g->rowValueLabel(QVDealConfirmSheet::Condition);
            // The separator is looked for 10 below the middle of the condition label. With the
            // label at 200 and 100 high, that is 200 + 50 + 10 = 260 in the window.
            const int lineY = cond->mapTo(g.get(), QPoint(0, cond->height() / 2)).y() + 10;
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(g->width() / 2, lineY), QColor(0xDA, 0xDA, 0xDA), 6)) << suffix.toStdString();
            const QRect text = cond->geometry().translated(cond->parentWidget()->mapTo(g.get(), QPoint()));
            EXPECT_TRUE(qvtest::hasColor(shot, text, skins.colorForName(s("kTheme_t_sell")), 40)) << "coloured sell word";
            // The two prices and the quantity read on the window's body in either skin.
            const QColor body = skins.colorForName(s("kTheme_pop_bg"));
            for (auto row : {QVDealConfirmSheet::Price, QVDealConfirmSheet::Quantity, QVDealConfirmSheet::Amount}) {
                const QLabel* value = g->rowValueLabel(row);
                // 4.5 is the contrast WCAG AA asks of normal-size text. The colour is taken from
                // the label's palette, not from the picture, so smoothed glyph edges do not lower
                // the result.
                EXPECT_GE(qvtest::contrastRatio(value->palette().color(QPalette::WindowText), body), 4.5)
                    << suffix.toStdString() << " row " << int(row) << " " << value->text().toStdString();
            }
        }
    }
}
