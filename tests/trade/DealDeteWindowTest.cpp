// The order confirmation window: the title and confirm button by order kind, the Return key,
// the do-not-remind box and what confirming with it saves, the counter hiding the box, the
// pre-check link, and how Hong Kong, US and A-share confirmations look in both skins.
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/confirm/QVConfirmPrefSync.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/support/typeless/ForeignInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The literals in this test are UTF-8 Chinese, so they go through fromUtf8. Comparisons with
// widget texts and preference keys then run on QString on both sides.
QString dealWindowText(const char* text)
{
    return QString::fromUtf8(text);
}

// Stands in for the order ticket as the window's delegate and logs each call in order. The tests
// compare whole lists, so a repeated or missing call shows up as well as a wrong value. Confirming
// logs true in answers, cancelling logs false.
struct Recorder : QObject, QVDealStockDelegate {
    void deteDealStockWindow(QVDealDeteWindow*, const StockEntrustRequest* m, bool isOrder) override
    {
        answers << isOrder;
        // A null request is logged as an empty string, so prices keeps the same length as answers
        // and the two lists can be read index by index.
        prices << (m ? QString::fromStdString(m->entrustprice()) : QString());
    }
    void conditionOrderTrade(bool forced) override { conditionCalls << forced; }
    QList<bool> answers;
    QStringList prices;
    QList<bool> conditionCalls;
};

// Market and stock type are raw numbers here. The tests pair market 0 with tradeType 0 for Hong
// Kong, 1 with 1 for A-shares and 2 with 2 for the US, and a new case has to keep the two in step.
QVStockItem stock(const char* code, qint64 market, qint64 stockType, const char* dataType)
{
    QVStockItem it;
    it.setSecurityCode(dealWindowText(code));
    it.setDataType(dealWindowText(dataType));
    it.setMarketType(market);
    it.setStockType(stockType);
    return it;
}

// Values are strings, as the request carries them: side "1" is a buy and "2" a sell. The exchange
// defaults to Hong Kong's "K"; the US cases pass "P" and the A-share case "t".
StockEntrustRequest order(const char* price, const char* amount, const char* side, const char* type,
                          const char* exchange = "K")
{
    StockEntrustRequest m;
    // The code is the same for all orders built here, the US and A-share ones included. What
    // identifies the security in those tests is the stock item given through setInputs.
    m.set_stockcode("00700");
    m.set_entrustprice(price);
    m.set_entrustamount(amount);
    m.set_entrustbs(side);
    m.set_entrusttype(type);
    m.set_exchangetype(exchange);
    return m;
}

// Gives the tests one fixed environment, so heights and notices depend on what a test sets itself
// and no server answer can arrive in the middle of it.
QVDealConfirmEnvironment quietEnvironment()
{
    QVDealConfirmEnvironment env;
    env.hkMarginStatus = dealWindowText("1");
    env.agtMarginStatus = dealWindowText("1");
    env.displayUSMarket = false; // no pre-check traffic in these tests
    return env;
}

// The preferences, the language and the skin are shared by the whole process, so the fixture puts
// them in a known state around each test. A test that leaves early through an ASSERT still gets
// its language and account provider reset in TearDown.
class DealDeteWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The account is fixed before the keys are removed, so the removal and the test's later
        // reads run under the same account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000061"); });
        // The counter must start from nothing. A count left by an earlier test would hide the
        // do-not-remind box sooner and make the window 25 px lower than the heights expected here.
        QVPreferenceManager::removePreferenceValueByKey(dealWindowText(QVDealConfirmSheet::kConfirmationNumKey));
        QVPreferenceManager::removePreferenceValueByKey(dealWindowText(QVDealConfirmSheet::kOrderConfirmationKey));
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
        QVPreferenceManager::setCurrentAccountProvider({});
    }

    // A Hong Kong limit order window, shown.
    std::unique_ptr<QVDealDeteWindow> hkWindow(const char* title, const char* side, Recorder* recorder = nullptr,
                                               const QString& times = QString())
    {
        auto w = std::make_unique<QVDealDeteWindow>();
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would delete
        // it a second time, and checks made after confirm or cancel would read a dead object.
        w->setDeleteOnClose(false);
        QVDealConfirmEnvironment env = quietEnvironment();
        env.orderConfirmationTimes = times;
        w->setEnvironment(env);
        w->setDelegate(recorder);
        QVDealConfirmInputs in;
        in.setStockItem(stock("00700.HK", 0, 1, "10000"));
        in.tradeType = 0;
        in.name = dealWindowText("腾讯控股");
        in.lastPrice = dealWindowText("368.200");
        // The cash is set far below the order's worth: 368.2 × 200 = 73,640 against 1,000. That is
        // what brings up the margin notice on a buy, which the height and notice colour checks
        // rely on.
        in.enableBalance = dealWindowText("1000");
        w->setInputs(in);
        w->setTitleName(dealWindowText(title));
        w->setPromChecked(false);
        w->setEntrustModel(order("368.2", "200", side, "3"));
        w->show();
        return w;
    }
};

} // namespace

TEST_F(DealDeteWindowTest, TitleAndConfirmButtonByOrderKind)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    {
        auto w = hkWindow("委托卖出确认", "2");
        EXPECT_EQ(w->confirmButton()->text(), dealWindowText("卖出"));
        EXPECT_EQ(w->confirmBackground(), skins.colorForName(dealWindowText("kTheme_Deal_sellBg")));
        EXPECT_EQ(w->titleLabel()->text(), dealWindowText("委托卖出确认"));
        EXPECT_EQ(w->width(), 330);
    }
    {
        auto w = hkWindow("委托买入确认", "1");
        EXPECT_EQ(w->confirmButton()->text(), dealWindowText("买入"));
        EXPECT_EQ(w->confirmBackground(), skins.colorForName(dealWindowText("kTheme_Deal_buyBg")));
    }
    {
        // No order model is set and the window is never shown: the change flag and the title alone
        // must settle the button's text and colour. The button reads differently from the title
        // here, so one cannot be a copy of the other.
        QVDealDeteWindow w;
        w.setDeleteOnClose(false);
        w.setIsChangeOrder(true);
        w.setTitleName(dealWindowText("改单确认"));
        EXPECT_EQ(w.confirmButton()->text(), dealWindowText("确认改单"));
        EXPECT_EQ(w.confirmBackground(), skins.colorForName(dealWindowText("kTheme_btnc_h")));
        EXPECT_EQ(w.titleLabel()->text(), dealWindowText("改单确认"));
    }
    // In English the buy test looks for the English word.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    const QString buyWord = QVLocalizedString("买入");
    // Without a translation the lookup could hand back the Chinese word, and the check below would
    // pass without testing the English match at all.
    ASSERT_NE(buyWord, dealWindowText("买入"));
    QVDealDeteWindow english;
    english.setDeleteOnClose(false);
    // Upper case on purpose: "Buy" becomes "BUY ORDER", so the match has to ignore case and to
    // find the word inside a longer title.
    english.setTitleName(buyWord.toUpper() + dealWindowText(" ORDER"));
    EXPECT_EQ(english.confirmBackground(), skins.colorForName(dealWindowText("kTheme_Deal_buyBg")));
    // The same window is retitled, so the colour must be worked out again at each setTitleName and
    // not kept from the first title.
    english.setTitleName(dealWindowText("Confirm sell order"));
    EXPECT_EQ(english.confirmBackground(), skins.colorForName(dealWindowText("kTheme_Deal_sellBg")));
}

// The ticket names its confirmation by the simplified wording: in English the buy window still
// confirms with "Buy", and the title strip, the security's name and the do-not-remind box are
// shown whole in the window's width.
TEST_F(DealDeteWindowTest, EnglishConfirmationNamesItsSideAndShowsEveryTextWhole)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    // The title goes in as the simplified wording and is expected back translated in the strip and
    // in the window's system title. The button word is looked up separately from the title.
    const struct {
        const char* title;
        const char* side;
        const char* button;
    } cases[] = {{"委托买入确认", "1", "买入"}, {"委托卖出确认", "2", "卖出"}};
    for (const auto& c : cases) {
        auto w = hkWindow(c.title, c.side);
        EXPECT_EQ(w->confirmButton()->text(), QVLocalizedString(c.button)) << c.title;
        EXPECT_EQ(w->titleLabel()->text(), QVLocalizedString(c.title));
        EXPECT_EQ(w->windowTitle(), QVLocalizedString(c.title));
    }
    // The name as the sheet builds it, in English: on one line, or wrapped under the code with
    // the room of its second line.
    for (const char* name : {"YEZHAO HOLDINGS", "YEZHAO HOLDINGS INTERNATIONAL GROUP LIMITED"}) {
        // Built by hand because the name varies, which hkWindow does not allow. The remaining
        // inputs match its Hong Kong buy.
        auto w = std::make_unique<QVDealDeteWindow>();
        w->setDeleteOnClose(false);
        w->setEnvironment(quietEnvironment());
        QVDealConfirmInputs in;
        in.setStockItem(stock("00700.HK", 0, 1, "10000"));
        in.tradeType = 0;
        in.name = dealWindowText(name);
        in.lastPrice = dealWindowText("368.200");
        in.enableBalance = dealWindowText("1000");
        w->setInputs(in);
        w->setTitleName(dealWindowText("委托买入确认"));
        w->setPromChecked(false);
        w->setEntrustModel(order("368.2", "200", "1", "3"));
        w->show();
        // The name's length keeps the two pictures apart: 15 characters for the short name and 43
        // for the long one, giving confirm-hk-buy-english-15.png and
        // confirm-hk-buy-english-43.png.
        qvtest::saveShot(*w, dealWindowText("confirm-hk-buy-english-%1.png").arg(qstrlen(name)));
        // The search is recursive, so texts nested in row containers are checked along with direct
        // children, and a row added later is covered without touching this test.
        for (QWidget* child : w->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(w.get()))
                continue;
            auto* label = qobject_cast<QLabel*>(child);
            auto* box = qobject_cast<QCheckBox*>(child);
            // Keeps plain, non-empty labels and check boxes. Rich text labels are left out, as is
            // any widget that is neither. Past this point a null label means that box is set,
            // which the next line depends on.
            if ((!label || label->text().isEmpty() || label->textFormat() == Qt::RichText) && !box)
                continue;
            const std::string text = (label ? label->text() : box->text()).toStdString();
            if (label && label->wordWrap()) {
                // A row may give up a little of its line's room, never a line.
                const int need = label->heightForWidth(label->width());
                EXPECT_LE(need - label->height(), label->fontMetrics().height() / 2) << text << " loses a line";
            } else {
                EXPECT_LE(child->sizeHint().width(), child->width()) << text << " is cut";
            }
            // A child's own geometry is relative to its parent, which may be a nested container,
            // so its corner is mapped into window coordinates before it is held against the
            // window's edges.
            const QRect r(child->mapTo(w.get(), QPoint(0, 0)), child->size());
            EXPECT_LE(r.right(), w->width()) << text;
            EXPECT_LE(r.bottom(), w->height()) << text;
        }
    }
}

TEST_F(DealDeteWindowTest, ReturnTwiceConfirmsOnce)
{
    Recorder recorder;
    auto w = hkWindow("委托买入确认", "1", &recorder);
    QSignalSpy finished(w.get(), &QVDealDeteWindow::finished);
    QTest::keyClick(w.get(), Qt::Key_Return);
    // The second Return comes when the window has already confirmed and hidden itself. It must add
    // no answer, no condition call and no second finished signal, since a repeat would place the
    // order twice.
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_EQ(recorder.answers, QList<bool>{true});
    EXPECT_EQ(recorder.conditionCalls, QList<bool>{false});
    EXPECT_EQ(recorder.prices, QStringList{dealWindowText("368.2")});
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DealDeteWindowTest, TheBoxSavesOnlyOnConfirm)
{
    const QString key = dealWindowText(QVDealConfirmSheet::kOrderConfirmationKey);
    {
        Recorder recorder;
        auto w = hkWindow("委托买入确认", "1", &recorder);
        // The box is ticked before cancelling, so there is something that could be saved by
        // mistake. Ticking alone must not write the preference.
        w->promButton()->setChecked(true);
        w->cancel();
        EXPECT_EQ(recorder.answers, QList<bool>{false});
        // SetUp removed the key, so true is what the unset preference reads as. A ticked box that
        // had been saved would read false, as the confirm half shows.
        EXPECT_TRUE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(key))) << "cancel saves nothing";
        EXPECT_TRUE(QVConfirmPrefSync::pending().isEmpty());
    }
    {
        auto w = hkWindow("委托买入确认", "1");
        w->promButton()->setChecked(true);
        w->confirm();
        // The local preference turns false at once, without waiting for the server. The pending
        // record checked next holds the same choice as "0".
        EXPECT_FALSE(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(key)));
        // Until the server has said yes the save waits to be sent again.
        EXPECT_EQ(QVConfirmPrefSync::pending().value(dealWindowText("prefType")).toString(), dealWindowText("93"));
        EXPECT_EQ(QVConfirmPrefSync::pending().value(dealWindowText("prefValue")).toString(), dealWindowText("0"));
        // SetUp does not clear the pending save, so it is removed here. Left behind, it would
        // break any later check that nothing is pending, such as the one in the first half of this
        // test.
        QVPreferenceManager::removePreferenceValueByKey(QVConfirmPrefSync::kPendingKey);
    }
}

TEST_F(DealDeteWindowTest, CounterHidesTheBoxFromTheThirdWindow)
{
    QList<int> heights;
    QList<bool> shown;
    for (int i = 0; i < 3; ++i) {
        // Each window is destroyed at the end of its turn, so the count has to live outside it.
        // With a limit of "2" the first and second windows show the box and the third does not.
        auto w = hkWindow("委托买入确认", "1", nullptr, dealWindowText("2"));
        heights << w->height();
        shown << w->promButton()->isVisible();
    }
    EXPECT_EQ(shown, (QList<bool>{true, true, false}));
    EXPECT_EQ(heights.at(0), 240 + 20) << "one notice: the margin use";
    // The notice's 20 px stay and the box's 25 px go: 240 + 20 - 25 = 235, against 260 for the
    // first window.
    EXPECT_EQ(heights.at(2), 240 + 20 - 25);

    // Turning the box on and off again leaves the window at its first height.
    auto w = hkWindow("委托买入确认", "1");
    const int first = w->height();
    w->promButton()->setChecked(true);
    // A ticked box makes the window 10 px taller. The change must be undone exactly when it is
    // unticked, or repeated clicks would make the window creep.
    EXPECT_EQ(w->height(), first + 10);
    w->promButton()->setChecked(false);
    EXPECT_EQ(w->height(), first);
}

TEST_F(DealDeteWindowTest, PreCheckLinkOpensThePriceConditionOrder)
{
    Recorder recorder;
    auto w = hkWindow("委托买入确认", "1", &recorder);
    QVariantMap seen;
    // The hook is static, shared by all windows, and the lambda holds a reference to the local
    // map, so it must be cleared before that map goes out of scope.
    QVDealDeteWindow::setCondOrderHook([&seen](const QVStockItem&, const QVariantMap& base) { seen = base; });
    // The answer is handed straight to the callback, because the quiet environment sends no
    // pre-check of its own.
    w->checkPriceEntrustCallBackDataInfo({{dealWindowText("respCode"), dealWindowText("219093")}, {dealWindowText("respMsg"), dealWindowText("价格偏离较大")}});
    EXPECT_TRUE(w->noticeLabel()->isVisible());
    // The label holds markup, so the ">" of the link's wording is looked for in its escaped form.
    EXPECT_TRUE(w->noticeLabel()->text().contains(dealWindowText("用价格条件单&gt;")));
    EXPECT_EQ(w->height(), w->sheet().stopProLossHeight + 30);
    // With no position given, QTest clicks the centre of the label.
    QTest::mouseClick(w->noticeLabel(), Qt::LeftButton);
    EXPECT_TRUE(recorder.answers.isEmpty()) << "the link closes without an answer";
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(seen.contains(dealWindowText("CondOrder")));
    const CondOrder c = seen.value(dealWindowText("CondOrder")).value<CondOrder>();
    // The condition order is filled from the order shown: the price stays the string "368.2",
    // while the amount "200" and side "1" arrive as the numbers 200 and 1.
    EXPECT_EQ(c.condprice(), "368.2");
    EXPECT_EQ(c.volume(), 200);
    EXPECT_EQ(c.buyorsell(), 1);
    EXPECT_EQ(c.entrustflag(), "0");
    EXPECT_EQ(seen.value(dealWindowText("palceOrderType")).toInt(), 2);
    // Drops the lambda along with its reference to the local map, so a link clicked in a later
    // test cannot write into a dead variable.
    QVDealDeteWindow::setCondOrderHook({});
}

TEST_F(DealDeteWindowTest, ConfirmationsInBothSkins)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        const QString suffix = skin == 0 ? dealWindowText("white") : dealWindowText("dark");
        {
            // Hong Kong margin buy above cash: a sell-coloured confirm and the red notice.
            auto w = hkWindow("委托卖出确认", "2");
            const QImage shot = qvtest::saveShot(*w, dealWindowText("confirm-hk-sell-%1.png").arg(suffix));
            // The button's geometry is relative to its parent. Adding the parent's position gives
            // picture coordinates as long as that parent sits directly in the window; one more
            // level of nesting would need mapTo.
            const QRect button = w->confirmButton()->geometry().translated(w->confirmButton()->parentWidget()->pos());
            // The point lies a third of the button's height below its centre, under the glyphs: on
            // a 30 px button, 10 px down. The centre itself could fall on a stroke of the text and
            // give the wrong colour.
            EXPECT_TRUE(qvtest::colorAt(shot, button.center() + QPoint(0, button.height() / 3),
                                        skins.colorForName(dealWindowText("kTheme_Deal_sellBg")), 12))
                << suffix.toStdString();
            // The cancel button and the title strip: white and light grey on the white skin's
            // body, the skin's button and title colours on the dark one, with readable titles.
            const bool dark = skin == QVSkinThemeManager::kDarkSkinID;
            const QRect cancel = w->cancelButton()->geometry().translated(w->cancelButton()->parentWidget()->pos());
            const QColor cancelFill = dark ? skins.colorForName(dealWindowText("kTheme_btnc_nor")) : QColor(Qt::white);
            // Four pixels in from the corner is past the border and still clear of the button's
            // text.
            EXPECT_TRUE(qvtest::colorAt(shot, cancel.topLeft() + QPoint(4, 4), cancelFill, 6)) << suffix.toStdString();
            const QColor cancelText = dark ? skins.colorForName(dealWindowText("kTheme_t_main")) : QColor(Qt::black);
            // Text is anti-aliased, so pixels near the text colour are counted with a wide
            // tolerance and no single pixel is tested. More than 10 matches mean the title is
            // really drawn and readable.
            EXPECT_GT(qvtest::countColor(shot, cancel, cancelText, 40), 10) << suffix.toStdString();
            const QColor bar = dark ? skins.colorForName(dealWindowText("kTheme_pop_tit")) : QColor(0xED, 0xED, 0xED);
            EXPECT_EQ(w->titleBarColor(), bar) << suffix.toStdString();
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(4, 4), bar, 4)) << suffix.toStdString();
            const QColor title = dark ? skins.colorForName(dealWindowText("kTheme_t_main")) : QColor(0x29, 0x29, 0x29);
            EXPECT_GT(qvtest::countColor(shot, QRect(0, 0, w->width(), 30), title, 40), 20) << suffix.toStdString();
            if (dark) {
                // The confirm button shows where it is: its edge stands 3:1 against the dark body
                // around it (the skin's sell colour is a deep blue hardly apart from the body).
                const int middle = button.center().y();
                // Compares a pixel on the button's left edge with one 4 px outside it at the same
                // height. Moving the border or changing the margin there changes what is being
                // measured.
                EXPECT_GE(qvtest::contrastRatio(QColor(shot.pixel(button.left(), middle)),
                                                QColor(shot.pixel(button.left() - 4, middle))),
                          3.0);
                // The opposite check: light colours from the white skin must be gone from the dark
                // picture. A few matching pixels are allowed.
                EXPECT_LT(qvtest::countColor(shot, cancel, QColor(Qt::white), 30), 5) << "no white cancel button";
                EXPECT_LT(qvtest::countColor(shot, QRect(0, 0, w->width(), 30), QColor(0xED, 0xED, 0xED), 30), 5);
            }
        }
        {
            auto w = hkWindow("委托买入确认", "1");
            const QImage shot = qvtest::saveShot(*w, dealWindowText("confirm-hk-buy-%1.png").arg(suffix));
            ASSERT_TRUE(w->noticeLabel()->isVisible());
            const QRect notice = w->noticeLabel()->geometry().translated(w->noticeLabel()->parentWidget()->pos());
            EXPECT_GT(qvtest::countColor(shot, notice, skins.colorForName(dealWindowText("kTheme_t_err")), 40), 10)
                << "red notice text " << suffix.toStdString();
        }
        {
            // The US case is built by hand, since hkWindow fixes the Hong Kong stock and exchange.
            // It gets no available balance, and its height is 266 px.
            auto w = std::make_unique<QVDealDeteWindow>();
            w->setDeleteOnClose(false);
            QVDealConfirmEnvironment env = quietEnvironment();
            w->setEnvironment(env);
            QVDealConfirmInputs in;
            in.setStockItem(stock("AAPL", 2, 1, "20000"));
            in.tradeType = 2;
            in.name = dealWindowText("苹果");
            in.lastPrice = dealWindowText("190.00");
            w->setInputs(in);
            w->setTitleName(dealWindowText("委托买入确认"));
            StockEntrustRequest m = order("190.5", "30", "1", "3", "P");
            m.set_sessiontype(3);
            w->setEntrustModel(m);
            w->show();
            qvtest::saveShot(*w, dealWindowText("confirm-us-%1.png").arg(suffix));
            EXPECT_EQ(w->height(), 240 + 26);
            // A market order's session: black on the white skin, the skin's text on the dark one.
            StockEntrustRequest market = order("0", "30", "1", "5", "P");
            market.set_sessiontype(0);
            // The model is replaced while the window is open, so the quantity row must be rebuilt
            // for the new order. The colour is then read from the label's palette, which needs no
            // new picture.
            w->setEntrustModel(market);
            const QColor session =
                w->rowValueLabel(QVDealConfirmSheet::Quantity)->palette().color(QPalette::WindowText);
            EXPECT_EQ(session, skin == QVSkinThemeManager::kDarkSkinID
                                   ? skins.colorForName(dealWindowText("kTheme_t_main"))
                                   : QColor(Qt::black))
                << suffix.toStdString();
        }
        {
            auto w = std::make_unique<QVDealDeteWindow>();
            w->setDeleteOnClose(false);
            w->setEnvironment(quietEnvironment());
            QVDealConfirmInputs in;
            in.setStockItem(stock("600519.SH", 1, 1, "30000"));
            in.tradeType = 1;
            in.name = dealWindowText("贵州茅台");
            in.enableBalance = dealWindowText("1000");
            w->setInputs(in);
            w->setTitleName(dealWindowText("委托买入确认"));
            w->setEntrustModel(order("1500", "100", "1", "3", "t"));
            w->show();
            qvtest::saveShot(*w, dealWindowText("confirm-ashare-%1.png").arg(suffix));
            // Unlike the other fixed heights this one is given as a whole, so a change to the base
            // height or a notice's height has to be carried over here by hand.
            EXPECT_EQ(w->height(), 265);
        }
        {
            // The amendment's and the grid's confirm titles on the skin's accent (a bright yellow
            // in the dark skin): they read at least 3:1.
            QVDealDeteWindow amend;
            amend.setDeleteOnClose(false);
            amend.setEnvironment(quietEnvironment());
            amend.setIsChangeOrder(true);
            amend.setTitleName(dealWindowText("改单确认"));
            QVDealDeteWindow grid;
            grid.setDeleteOnClose(false);
            grid.setEnvironment(quietEnvironment());
            // A grid window gets its content from this dictionary and is given neither stock
            // inputs nor an order model.
            grid.setGridCondDict({{"gridMinLimit", "9"}, {"gridMaxLimit", "12"}, {"basePrice", "10"}, {"stepType", "1"},
                                  {"upStep", "2"}, {"downStep", "3"}, {"amountMin", "100"}, {"buyAmount", "200"}});
            for (QVDealDeteWindow* w : {&amend, &grid}) {
                w->show();
                // Lets pending layout and paint events run before the picture is taken; the
                // button's geometry read below depends on that layout.
                QApplication::processEvents();
                const QImage shot = qvtest::renderWidget(*w);
                const QRect button = w->confirmButton()->geometry().translated(w->confirmButton()->parentWidget()->pos());
                EXPECT_EQ(w->confirmBackground(), skins.colorForName(dealWindowText("kTheme_btnc_h")));
                // Only the middle of the button is measured: a quarter of the width is cut from
                // each side and 3 px from top and bottom. On a 100 px button that leaves pixels 25
                // to 75, so the border and the body around it do not count as ink.
                EXPECT_GE(qvtest::inkContrast(shot, button.adjusted(button.width() / 4, 3, -button.width() / 4, -3)), 3.0)
                    << w->confirmButton()->text().toStdString() << " " << suffix.toStdString();
            }
        }
    }
    // The skin manager is shared and TearDown leaves the skin alone, so tests outside this fixture
    // would otherwise start on the dark skin.
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(DealDeteWindowTest, AnOpenWindowFollowsASkinSwitch)
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    auto w = hkWindow("委托买入确认", "1");
    // Taken once and used for both skins, which holds because a skin switch changes colours and
    // not the layout.
    const QRect cancel = w->cancelButton()->geometry().translated(w->cancelButton()->parentWidget()->pos());
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(*w), cancel.topLeft() + QPoint(4, 4), QColor(Qt::white), 6));
    skins.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    // The window is neither reopened nor given its data again, so the new colours can only come
    // from its own reaction to the switch.
    const QImage dark = qvtest::renderWidget(*w);
    EXPECT_TRUE(qvtest::colorAt(dark, cancel.topLeft() + QPoint(4, 4),
                                skins.colorForName(dealWindowText("kTheme_btnc_nor")), 6));
    EXPECT_TRUE(qvtest::colorAt(dark, QPoint(4, 4), skins.colorForName(dealWindowText("kTheme_pop_tit")), 4));
    EXPECT_EQ(w->titleLabel()->palette().color(QPalette::WindowText), skins.colorForName(dealWindowText("kTheme_t_main")));
    // Switching back checks the other direction too and leaves the shared skin as the test found
    // it.
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    EXPECT_TRUE(qvtest::colorAt(qvtest::renderWidget(*w), QPoint(4, 4), QColor(0xED, 0xED, 0xED), 4));
}

TEST_F(DealDeteWindowTest, AShortSellWithItsBorrowRateRowKeepsEveryRowWhole)
{
    // Runs the same short sell through several order types, because the rows shown can differ by
    // type and each set has to fit beside the borrow rate row.
    for (const char* type : {"0", "2", "3", "5"}) {
        auto w = std::make_unique<QVDealDeteWindow>();
        w->setDeleteOnClose(false);
        w->setEnvironment(quietEnvironment());
        QVDealConfirmInputs in;
        in.setStockItem(stock("00700.HK", 0, 0, "10000"));
        in.tradeType = 0;
        in.name = s("腾讯控股");
        in.lastPrice = s("368.200");
        in.askPrice = s("368.400");
        in.shortType = 1;
        w->setInputs(in);
        w->setTitleName(s("委托卖出确认"));
        w->setPromChecked(false);
        w->setEntrustModel(order("368.2", "200", "2", type));
        w->show();
        QCoreApplication::processEvents();
        // Counts the labels checked. Without this and the borrow rate flag, a window that showed
        // no rows would pass the loop below without a single check.
        int rows = 0;
        bool borrowRate = false;
        for (QLabel* label : w->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
                continue;
            borrowRate = borrowRate || label->text() == s("融券参考利率");
            ++rows;
            // Squashed rows are cut to half their glyphs; whole ones keep at least the glyphs' height.
            EXPECT_GE(label->height(), label->fontMetrics().ascent() + label->fontMetrics().descent() - 2)
                << "type " << type << ": " << label->text().toStdString() << " is " << label->height() << " px high";
            EXPECT_GE(label->mapTo(w.get(), QPoint(0, 0)).y() + label->height(), 0);
            // The label's lower edge is mapped into the window, so a row pushed out at the bottom
            // fails even when it has its full height.
            EXPECT_LE(label->mapTo(w.get(), QPoint(0, label->height())).y(), w->height()) << label->text().toStdString();
        }
        EXPECT_TRUE(borrowRate) << "type " << type;
        EXPECT_GE(rows, 6) << "type " << type;
    }
}

// The window's watch sees the keys of every object of the program, those of libraries built
// without type information too (a web page's content item): their Escape cancels nothing and
// reaches them untouched; the window's own Escape still cancels.
TEST_F(DealDeteWindowTest, EscapeOfAnObjectOfATypeTheWatchCannotReadCancelsNothing)
{
    Recorder recorder;
    auto w = hkWindow("委托买入确认", "1", &recorder);
    QObject holder;
    QObject* foreign = qvtest::makeObjectWithoutTypeInfo(&holder);
    // True means the key reached the object; the two checks after it show that the window neither
    // answered nor closed on the way.
    EXPECT_TRUE(qvtest::handInputToObjectWithoutTypeInfo(foreign, {Qt::Key_Escape}));
    EXPECT_TRUE(recorder.answers.isEmpty());
    EXPECT_TRUE(w->isVisible());
    // The same key sent to the window itself must still cancel, which shows that the earlier
    // Escape was ignored because of its target and not because the watch had stopped working.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(recorder.answers, QList<bool>{false});
    EXPECT_FALSE(w->isVisible());
}

// Escape cancels, from the window or from the window the order came from; the Return that
// confirmed goes no further (a field of another window does not also take it), and the window
// the order came from gets the keyboard back.
TEST_F(DealDeteWindowTest, EscapeCancelsAndTheConfirmingReturnGoesNoFurther)
{
    QWidget from;
    auto* field = new QLineEdit(&from);
    from.resize(300, 200);
    from.show();
    from.activateWindow();
    // Activation is asynchronous and decided by the window system, so the test stops here if it
    // never comes; the later focus checks would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&from));
    int fieldReturns = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&] { ++fieldReturns; });
    {
        Recorder recorder;
        auto w = hkWindow("委托买入确认", "1", &recorder);
        // The key goes to a field of another window while the confirmation is open. The
        // confirmation must take it and also swallow it, or one press would confirm the order and
        // trigger the field too.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(recorder.answers, QList<bool>{true});
        EXPECT_EQ(fieldReturns, 0) << "the confirming Return reached another window";
        // The window object is still alive here, only closed. Its hold on the Return key must
        // therefore end when it closes and not when it is destroyed.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(fieldReturns, 1) << "once the window is gone, Return is the field's again";
    }
    {
        Recorder recorder;
        auto w = hkWindow("委托买入确认", "1", &recorder);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_EQ(recorder.answers, QList<bool>{false});
        EXPECT_FALSE(w->isVisible());
    }
    {
        // Opened over the window the order came from, which kept the keyboard: Escape there too.
        Recorder recorder;
        // Has both a parent and a unique_ptr. The pointer goes out of scope before the parent
        // does, and a QObject destroyed first takes itself off its parent's list, so it is deleted
        // once.
        auto w = std::make_unique<QVDealDeteWindow>(&from);
        w->setDeleteOnClose(false);
        w->setEnvironment(quietEnvironment());
        w->setDelegate(&recorder);
        QVDealConfirmInputs in;
        in.setStockItem(stock("00700.HK", 0, 1, "10000"));
        in.tradeType = 0;
        w->setInputs(in);
        w->setEntrustModel(order("368.2", "200", "1", "3"));
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_EQ(recorder.answers, QList<bool>{false});
        // The keyboard returns through the event loop some time after the close, so this waits
        // with a deadline and does not check at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &from; }, qvtest::deadlineMs(5000)))
            << "the keyboard went nowhere";
    }
}
