// Ticket quantities: the debounced request of the maxima, which maximum serves by side, account
// and position, the panel's rows and value texts, the presets pop-up (tabs, rows, choices, lock,
// deletion), the fills from presets and the custom quantity editor.
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/model/quantity/QVDealSetNumModel.h"
#include "trade/model/quantity/QVMaxCanBuySellModel.h"
#include "trade/model/quantity/QVMaxQuantityAnswer.h"
#include "trade/model/quantity/QVMaxQuantityDebounce.h"
#include "trade/model/quantity/QVQuantityFill.h"

#include "data/prefs/QVPreferenceManager.h"

#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so that the Chinese titles and messages expected below compare
// equal to the model's strings whatever the locale.
QString quantityRulesText(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds one maximum-quantity answer; the figures are texts, as the record carries them. The cases
// pass status 2 with a negative position for a short holding and status 1 for a long one.
MaxAvailableAssetVo answer(int status, const char* position, const char* cash, const char* longOpen,
                           const char* longClose, const char* shortOpen, const char* shortClose)
{
    MaxAvailableAssetVo vo;
    vo.set_positionstatus(status);
    vo.set_position(position);
    vo.set_cashavailabletoopen(cash);
    vo.set_longopenavailable(longOpen);
    vo.set_longcloseavailable(longClose);
    vo.set_shortopenavailable(shortOpen);
    vo.set_shortcloseavailable(shortClose);
    vo.set_cashavailableamount("50000.00");
    return vo;
}

// Each case starts with the default preset lists of a fresh account.
class QuantityPresets : public testing::Test {
protected:
    // The preset lists and the custom-only switch are reached through static functions and stored
    // in preferences, so they outlive a model object. Without the removals, a preset appended by
    // one case would shift the rows another case expects.
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000064"); });
        // Lists and switches are kept per trade type: 0 Hong Kong, 1 A-shares, 2 US, 3 futures.
        for (int t = 0; t < 4; ++t) {
            QVPreferenceManager::removePreferenceValueByKey(QVDealNumLockModel::listKey(t));
            QVPreferenceManager::removePreferenceValueByKey(QVDealNumLockModel::customOnlyKey(t));
        }
    }
    // Puts an empty provider back, so that tests running later in the same process do not see this
    // account.
    void TearDown() override { QVPreferenceManager::setCurrentAccountProvider({}); }

    // Collects the shown texts of the first four cells, which are the system presets as long as
    // the custom-only view is off. The texts may be shortened, such as "1K" for 1000.
    QStringList values(QVDealNumLockModel& m)
    {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << m.cell(i).value;
        return out;
    }
};

} // namespace

TEST(MaxQuantity, FiveEditsSendOneRequestHalfASecondAfterTheLast)
{
    // The lambda given to setClock holds this variable by reference, so assigning to it moves the
    // debounce's time without any waiting.
    qint64 now = 0;
    int fired = 0;
    QVMaxQuantityDebounce debounce([&] { ++fired; });
    debounce.setClock([&] { return now; });
    for (int i = 0; i < 5; ++i) {
        now = i * 100;
        debounce.edit();
    }
    // The edits fall at 0, 100, 200, 300 and 400 ms. Each one restarts the wait, so the request is
    // due at 400 + 500 = 900 ms and 899 is still too early.
    now = 899;
    debounce.poll();
    EXPECT_EQ(fired, 0);
    now = 900;
    debounce.poll();
    EXPECT_EQ(fired, 1);
    // A further poll at the same time sends nothing: the request that went out used up the pending
    // edit.
    debounce.poll();
    EXPECT_EQ(fired, 1);
    // An empty price is replaced by the last price for type 5. A typed "0" is not the same as
    // empty: for type 3 it goes out unchanged on the next line.
    EXPECT_EQ(QVMaxQuantityDebounce::requestPrice(QString(), quantityRulesText("3.50"), 5), quantityRulesText("3.50")) << "market order: last price";
    EXPECT_EQ(QVMaxQuantityDebounce::requestPrice(quantityRulesText("0"), quantityRulesText("3.50"), 3), quantityRulesText("0"));
}

// With a short position, buying means closing it. The buy maximum is therefore the short-close
// figure, 300, not the cash 1000 or the long-open 5000, and selling more takes the short-open
// figure, 800.
TEST(MaxQuantity, HongKongMarginShortPosition)
{
    QVMaxQuantityAnswer::Ticket t;
    t.tradeType = 0;
    t.isMargin = t.supportsShort = true;
    const auto o = QVMaxQuantityAnswer::read(answer(2, "-300", "1000", "5000", "0", "800", "300"), t);
    EXPECT_EQ(o.maxBuyNum, quantityRulesText("300"));
    EXPECT_EQ(o.buyNum, 300);
    EXPECT_EQ(o.maxSellNum, quantityRulesText("800"));
    EXPECT_EQ(o.stockShortType, 1);
    EXPECT_EQ(o.fillQuantity, quantityRulesText("300"));
    QVMaxCanBuySellModel panel;
    // Feeding takes both the answer and the ticket, because the titles and the number of visible
    // rows depend on the side and account as well as on the figures.
    QVMaxQuantityAnswer::feedPanel(panel, o, t);
    EXPECT_TRUE(panel.rows()[0].visible);
    EXPECT_EQ(panel.rows()[0].title, quantityRulesText("平仓"));
    EXPECT_EQ(panel.rows()[0].value, quantityRulesText("300"));
    EXPECT_FALSE(panel.rows()[1].visible);

    // Selling the same: the short-sale maximum; with both sides shown, close and open short.
    panel.isBuy = false;
    // Rebuilds the rows for the changed side from the answer fed earlier; no second feedPanel is
    // needed.
    panel.changeBuySellDire();
    EXPECT_EQ(panel.rows()[0].title, quantityRulesText("沽空"));
    // With both sides shown, the buy-side row comes first even though the panel is still set to
    // sell.
    panel.showType = 1;
    panel.changeBuySellDire();
    EXPECT_EQ(panel.rows()[0].title, quantityRulesText("平仓"));
    EXPECT_EQ(panel.rows()[1].title, quantityRulesText("沽空"));
    EXPECT_EQ(panel.rows()[1].value, quantityRulesText("800"));

    // A long position of a margin account, both sides: four rows.
    const auto longHeld = QVMaxQuantityAnswer::read(answer(1, "500", "1000", "5000", "500", "800", "0"), t);
    // The same ticket with a long position reads other fields: buying takes long-open, 5000 rather
    // than the cash 1000, and selling takes long-close, 500 rather than the short-open 800.
    EXPECT_EQ(longHeld.maxBuyNum, quantityRulesText("5000"));
    EXPECT_EQ(longHeld.maxSellNum, quantityRulesText("500"));
    // A copy, so that the one-sided ticket stays as it was. Here showType is set on the ticket and
    // reaches the panel through feedPanel.
    QVMaxQuantityAnswer::Ticket both = t;
    both.showType = 1;
    QVMaxCanBuySellModel four;
    QVMaxQuantityAnswer::feedPanel(four, longHeld, both);
    // Cash buying and selling come first, then the financed purchase and the short sale. The short
    // position above needed just two rows for the same account.
    const QStringList titles{four.rows()[0].title, four.rows()[1].title, four.rows()[2].title, four.rows()[3].title};
    EXPECT_EQ(titles, (QStringList{quantityRulesText("可买"), quantityRulesText("可卖"), quantityRulesText("融资"), quantityRulesText("沽空")}));
}

TEST(MaxQuantity, CashAndAShareMarginAccounts)
{
    // A cash account: the cash maximum fills; one row per side.
    QVMaxQuantityAnswer::Ticket cash;
    // The margin flag is left at its default, which makes this a cash ticket.
    cash.tradeType = 0;
    const auto o = QVMaxQuantityAnswer::read(answer(1, "800", "1200", "1200", "800", "0", "0"), cash);
    EXPECT_EQ(o.maxBuyNum, quantityRulesText("1200"));
    EXPECT_EQ(o.fillQuantity, quantityRulesText("1200"));
    QVMaxCanBuySellModel panel;
    QVMaxQuantityAnswer::feedPanel(panel, o, cash);
    EXPECT_EQ(panel.rows()[0].title, quantityRulesText("可买"));
    EXPECT_EQ(panel.rows()[0].value, quantityRulesText("1200"));
    EXPECT_FALSE(panel.rows()[1].visible);

    // An A-share margin account with both sides: three rows from the margin record, signs removed.
    QVMaxQuantityAnswer::Ticket margin;
    margin.tradeType = 1;
    margin.isMargin = true;
    margin.showType = 1;
    // Traced to the rows: cash "-2000" becomes "2000" in row 0, long-close "-300" becomes "300" in
    // row 1, and long-open "-9000" becomes "9000" in row 2.
    const auto m = QVMaxQuantityAnswer::read(answer(1, "300", "-2000", "-9000", "-300", "0", "0"), margin);
    QVMaxCanBuySellModel three;
    QVMaxQuantityAnswer::feedPanel(three, m, margin);
    // Stops the case if the third row is hidden, since its texts would then say nothing. The
    // fourth row, the short sale in the Hong Kong case, has no place here.
    ASSERT_TRUE(three.rows()[2].visible);
    EXPECT_FALSE(three.rows()[3].visible);
    EXPECT_EQ(three.rows()[0].title, quantityRulesText("可买"));
    EXPECT_EQ(three.rows()[0].value, quantityRulesText("2000"));
    EXPECT_EQ(three.rows()[1].title, quantityRulesText("可卖"));
    EXPECT_EQ(three.rows()[1].value, quantityRulesText("300"));
    EXPECT_EQ(three.rows()[2].title, quantityRulesText("融资"));
    EXPECT_EQ(three.rows()[2].value, quantityRulesText("9000"));
}

TEST(MaxQuantity, FuturesAndValueTexts)
{
    QVMaxCanBuySellModel panel;
    panel.tradeType = 3;
    panel.isMargin = true;
    panel.showType = 1;
    // Sets up the rows before an answer has arrived. Such a row reads "--", and a click must yield
    // an empty text so that the dashes never reach the quantity field.
    panel.initScreenData();
    EXPECT_EQ(QVMaxCanBuySellModel::compactText(panel.rows()[0].value), quantityRulesText("--"));
    EXPECT_TRUE(panel.clickValue(0).isEmpty()) << "a row without an answer fills nothing";
    SpTradeQueryBuySellAmountResponse sp;
    // Negative means two contracts short. Buying then closes, up to the short-buy maximum 2, and
    // selling adds to the short, up to the short-sell maximum 7.
    sp.set_positionamount(-2);
    sp.set_maxshortbuyamount(2);
    sp.set_maxshortsellamount(7);
    panel.setSpBuySellAmountModel(&sp);
    EXPECT_EQ(panel.rows()[0].title, quantityRulesText("平仓"));
    EXPECT_EQ(panel.rows()[0].value, quantityRulesText("2"));
    EXPECT_EQ(panel.rows()[1].title, quantityRulesText("沽空"));
    EXPECT_EQ(panel.rows()[1].value, quantityRulesText("7"));

    // The compact text shortens large figures to a unit, while the full text keeps each digit and
    // groups them in threes.
    EXPECT_TRUE(QVMaxCanBuySellModel::compactText(quantityRulesText("12345678")).endsWith(u'M'));
    EXPECT_EQ(QVMaxCanBuySellModel::fullText(quantityRulesText("12345678")), quantityRulesText("12,345,678"));
    // The minus sign does not count as a digit when the groups are formed.
    EXPECT_EQ(QVMaxCanBuySellModel::fullText(quantityRulesText("-1234567")), quantityRulesText("-1,234,567"));
    EXPECT_EQ(QVMaxCanBuySellModel::fullText(quantityRulesText("99")), quantityRulesText("99"));
    QVMaxCanBuySellModel stock;
    stock.showType = 0;
    stock.setQueryCanBuy(quantityRulesText("12345678"));
    // A click yields the full text, not the compact one, so the filled quantity is not rounded to
    // what the row displays.
    EXPECT_EQ(stock.clickValue(0), quantityRulesText("12,345,678"));
}

TEST_F(QuantityPresets, TabsBySideAccountAndPosition)
{
    QVDealNumLockModel m;
    m.tradeType = 0;
    // Tabs appear when there is a choice of funds to make. A cash account has one source, so the
    // list is empty.
    EXPECT_TRUE(m.tabTitles().isEmpty()) << "a cash account buying";
    m.isMarginAmount = true;
    EXPECT_EQ(m.tabTitles(), (QStringList{quantityRulesText("现金"), quantityRulesText("融资")}));
    m.queryCanBuy = quantityRulesText("1000");
    m.marginCanBuy = quantityRulesText("4000");
    // Despite its name, this value acts as the lot size to which the preset quantities are rounded
    // down.
    m.stepPrice = 100;
    EXPECT_EQ(m.cell(0).value, quantityRulesText("1K"));
    // The choice also reports whether it was made on the margin tab, so the caller can tell which
    // funds the quantity is based on.
    EXPECT_FALSE(m.choose(0).margin);
    // The second tab switches the source from queryCanBuy to marginCanBuy, so the same cell goes
    // from 1K to 4K.
    m.currentIndex = 1;
    EXPECT_EQ(m.cell(0).value, quantityRulesText("4K"));
    EXPECT_TRUE(m.choose(0).margin);

    QVDealNumLockModel sell;
    sell.isBuy = false;
    sell.isShortDeal = true;
    // On the sell side orderShortType selects the single tab: 0 the held position, 2 borrowed
    // shares. Once isShortDeal is off there is no tab, although the type is still 2.
    sell.orderShortType = 0;
    EXPECT_EQ(sell.tabTitles(), QStringList{quantityRulesText("持仓")});
    sell.orderShortType = 2;
    EXPECT_EQ(sell.tabTitles(), QStringList{quantityRulesText("融券")});
    sell.isShortDeal = false;
    EXPECT_TRUE(sell.tabTitles().isEmpty());

    QVDealNumLockModel futures;
    futures.tradeType = 3;
    // The margin flag brings no tabs for futures. Their system presets are fixed contract counts,
    // which need no maximum to be set.
    futures.isMarginAmount = true;
    EXPECT_TRUE(futures.tabTitles().isEmpty());
    EXPECT_EQ(values(futures), (QStringList{quantityRulesText("1"), quantityRulesText("2"), quantityRulesText("3"), quantityRulesText("5")}));
}

TEST_F(QuantityPresets, SystemRowsAreWholeLotsFromOneLotUp)
{
    QVDealNumLockModel m;
    m.queryCanBuy = quantityRulesText("1000");
    m.stepPrice = 100;
    // With 1000 available and a lot of 100, a third is 333 and a quarter 250; both are cut down to
    // whole lots, 300 and 200.
    EXPECT_EQ(values(m), (QStringList{quantityRulesText("1K"), quantityRulesText("500"), quantityRulesText("300"), quantityRulesText("200")}));
    EXPECT_EQ(m.cell(0).title, quantityRulesText("最大可买"));
    EXPECT_EQ(m.cell(1).title, quantityRulesText("买入1/2仓"));
    // Below one lot there is nothing to round to, or each row would show 0. The fractions are cut
    // to whole shares instead: 50 / 3 gives 16 and 50 / 4 gives 12.
    m.queryCanBuy = quantityRulesText("50");
    EXPECT_EQ(values(m), (QStringList{quantityRulesText("50"), quantityRulesText("25"), quantityRulesText("16"), quantityRulesText("12")}));
    // Without a maximum the cell shows dashes rather than 0.
    m.queryCanBuy.clear();
    EXPECT_EQ(m.cell(0).value, quantityRulesText("--"));
    // Selling reads queryCanSell and changes the titles with it; the buy maximum plays no part.
    m.isBuy = false;
    m.queryCanSell = quantityRulesText("800");
    EXPECT_EQ(m.cell(0).title, quantityRulesText("最大可卖"));
}

TEST_F(QuantityPresets, OwnPresetsLockAndDeletion)
{
    QVDealNumLockModel m;
    // The three forms an own preset can take: a fraction, a share count with its unit and a
    // grouped number. They are numbered in the order of appending, and the unit is left out of the
    // shown value.
    for (const char* e : {"2/5仓", "500股", "1,234"})
        QVDealNumLockModel::append(0, quantityRulesText(e));
    EXPECT_EQ(m.cell(4).title, quantityRulesText("自定义1"));
    EXPECT_EQ(m.cell(5).title, quantityRulesText("自定义2"));
    EXPECT_EQ(m.cell(5).value, quantityRulesText("500"));
    // The hover flag tells own presets from system ones; it matches what deleteItem accepts
    // further down.
    EXPECT_TRUE(m.cell(5).hover);
    EXPECT_FALSE(m.cell(0).hover);
    EXPECT_EQ(m.choose(5).position, 5);

    QVDealNumLockModel::setCustomOnly(0, true);
    EXPECT_EQ(m.items(), (QStringList{quantityRulesText("2/5仓"), quantityRulesText("500股"), quantityRulesText("1,234")}));
    EXPECT_EQ(m.cell(1).title, quantityRulesText("自定义2"));
    // The position counts as in the full view, so the second own preset is 4 system cells + 1 = 5
    // whether or not the system cells are shown.
    EXPECT_EQ(m.choose(1).position, 5);
    QVDealNumLockModel::setCustomOnly(0, false);

    // Lock "1,234" (index 7), delete an own preset before it: the same entry stays locked.
    QVDealNumLockModel::setSelectRow(0, 7);
    // Stored rows run one ahead of the cells: row 0 stands for no lock, rows 1 to 4 are the system
    // presets, and own presets start at row 5. Row 7 is therefore cell 6.
    EXPECT_EQ(m.lockButton().title, quantityRulesText("已锁定1,234"));
    ASSERT_TRUE(m.deleteItem(4)); // "2/5仓"
    // Cell 4 was row 5, so the rows behind it move up by one. The lock is stored as a row number
    // and has to move from 7 to 6, or it would point past the end of the list.
    EXPECT_EQ(QVDealNumLockModel::selectRow(0), 6);
    EXPECT_EQ(QVDealNumLockModel::data(0).at(6), quantityRulesText("1,234"));
    // Deleting the locked entry removes the lock.
    ASSERT_TRUE(m.deleteItem(5));
    // After the first deletion "1,234" is cell 5, which is row 6, the locked one. The lock falls
    // back to row 0, meaning none.
    EXPECT_EQ(QVDealNumLockModel::selectRow(0), 0);
    EXPECT_FALSE(m.lockButton().locked);
    EXPECT_EQ(m.lockButton().title, quantityRulesText("不锁定"));
    EXPECT_FALSE(m.deleteItem(2)) << "system presets stay";
    // Five built-in rows and the remaining "500股" make six; the refused deletion took nothing
    // away.
    EXPECT_EQ(QVDealNumLockModel::data(0).size(), 6);

    // The custom-only view without own presets is empty (the pop-up shows its placeholder).
    QVDealNumLockModel::setCustomOnly(1, true);
    QVDealNumLockModel ashare;
    ashare.tradeType = 1;
    // The switch was set for trade type 1, so the model has to be of that type to see it.
    EXPECT_TRUE(ashare.items().isEmpty());
}

TEST_F(QuantityPresets, FillsFromPresets)
{
    QVDealNumLockModel::append(0, quantityRulesText("2/5仓"));
    QVDealNumLockModel::append(0, quantityRulesText("1,234"));
    QVDealNumLockModel::append(0, quantityRulesText("11/12仓"));
    QVDealNumLockModel::append(0, quantityRulesText("20,000"));
    // Rows in this list: 0 one lot, 1 to 4 whole, half, third and quarter, 5 "2/5仓", 6 "1,234", 7
    // "11/12仓", 8 "20,000".
    const QStringList hk = QVDealNumLockModel::data(0);
    QVQuantityFill::Ticket t;
    t.lot = 500;
    t.maxBuyNum = quantityRulesText("12300");
    t.buyNum = 12300;
    const QString base = QVQuantityFill::base(t, false, true);
    // Each result is cut to lots of 500. Row 5: 12300 × 2/5 = 4920, giving 4,500. Row 7: 12300 ×
    // 11/12 = 11275, giving 11,000. Row 8: 20000 is first limited to 12300, giving 12,000. Row 0
    // fills a single lot.
    struct Case {
        int k;
        const char* expected;
    } cases[] = {{1, "12,000"}, {2, "6,000"}, {3, "4,000"}, {4, "3,000"}, {5, "4,500"},
                 {6, "1,000"},  {7, "11,000"}, {8, "12,000"}, {0, "500"}};
    for (const Case& c : cases)
        EXPECT_EQ(QVQuantityFill::fill(t, hk, base, c.k), std::optional<QString>(quantityRulesText(c.expected))) << c.k;
    // An optional without a value means the field is left alone. That differs from an empty text,
    // which clears the field, as the cases further down show.
    EXPECT_FALSE(QVQuantityFill::fill(t, hk, base, 20).has_value()) << "beyond the list: nothing";

    // Below one lot every preset fills one lot.
    for (int k : {0, 1, 2, 3, 4})
        EXPECT_EQ(QVQuantityFill::fill(t, hk, quantityRulesText("300"), k), std::optional<QString>(quantityRulesText("500"))) << k;

    // A-share sells keep odd shares; a share number above the maximum fills the maximum itself.
    QVDealNumLockModel::append(1, quantityRulesText("5000"));
    // The appended 5000 is row 5, the first own preset of the A-share list.
    const QStringList cn = QVDealNumLockModel::data(1);
    QVQuantityFill::Ticket a;
    a.tradeType = 1;
    a.isBuy = false;
    a.lot = 100;
    a.maxSellNum = quantityRulesText("1050");
    EXPECT_EQ(QVQuantityFill::fill(a, cn, a.maxSellNum, 1), std::optional<QString>(quantityRulesText("1,050")));
    // The odd shares are kept for the whole position only: half of 1050 is 525, which is still cut
    // to 500.
    EXPECT_EQ(QVQuantityFill::fill(a, cn, a.maxSellNum, 2), std::optional<QString>(quantityRulesText("500")));
    EXPECT_EQ(QVQuantityFill::fill(a, cn, a.maxSellNum, 5), std::optional<QString>(quantityRulesText("1,050")));

    // The odd-lot type: fractions of the maximum without lots; share numbers give the maximum.
    a.entrustType = 7;
    // Half of 1050 stays 525 here, against 500 from the ordinary fill above.
    EXPECT_EQ(QVQuantityFill::oddLotFill(a, cn, quantityRulesText("1050"), 2), std::optional<QString>(quantityRulesText("525")));
    EXPECT_EQ(QVQuantityFill::oddLotFill(a, cn, quantityRulesText("1050"), 5), std::optional<QString>(quantityRulesText("1,050")));
    // For this order type the ordinary fill returns an empty text, so a caller has to use
    // oddLotFill to get a quantity.
    EXPECT_EQ(QVQuantityFill::fill(a, cn, quantityRulesText("1050"), 2), std::optional<QString>(QString())) << "odd lot empties";

    // No lot yet empties the field; no security fills nothing.
    QVQuantityFill::Ticket none = t;
    // With a lot of 0 no rounding is possible, so the field is cleared rather than filled.
    none.lot = 0;
    EXPECT_EQ(QVQuantityFill::fill(none, hk, base, 1), std::optional<QString>(QString()));
    // The lot is still 0, yet the result is now no value: the missing security is decided ahead of
    // the missing lot.
    none.hasCode = false;
    EXPECT_FALSE(QVQuantityFill::fill(none, hk, base, 1).has_value());
    // The unit is accepted in its traditional form too, not just as the simplified "仓" that the
    // stored presets use.
    EXPECT_EQ(QVQuantityFill::fraction(quantityRulesText("11/12倉")), std::make_optional(std::make_pair(qint64(11), qint64(12))));
    // Reads a compact text back into a number: the sign is dropped and K multiplies by a thousand,
    // so "-1.5K" becomes 1,500.
    EXPECT_EQ(QVQuantityFill::fillAll(quantityRulesText("-1.5K")), quantityRulesText("1,500"));
}

TEST_F(QuantityPresets, CustomQuantityEditor)
{
    QVDealSetNumModel editor;
    editor.tradeType = 0;
    // The fraction is reduced before it is shown, 6/8 to 3/4. With one part missing, both sides
    // turn into dashes, even though the 8 was given.
    EXPECT_EQ(editor.fractionPreview(quantityRulesText("6"), quantityRulesText("8")), quantityRulesText("3/4仓位"));
    EXPECT_EQ(editor.fractionPreview(quantityRulesText(""), quantityRulesText("8")), quantityRulesText("-/-仓位"));
    struct Case {
        const char* a;
        const char* b;
        const char* message;
        bool saved;
    } cases[] = {{"4", "4", "分子不能等于分母！", false},
                 {"5", "4", "分子不能大于分母！", false},
                 {"", "4", "分子不能为空！", false},
                 {"3", "", "分母不能为空！", false},
                 {"6", "8", "添加成功!", true}};
    // One editor serves all the cases, and the message is shown in red exactly when nothing was
    // saved.
    for (const Case& c : cases) {
        const auto r = editor.addPosition(quantityRulesText(c.a), quantityRulesText(c.b));
        EXPECT_EQ(r.message, quantityRulesText(c.message)) << c.a << "/" << c.b;
        EXPECT_EQ(r.saved, c.saved);
        EXPECT_EQ(r.red, !c.saved);
    }
    // The preset is stored reduced and with the short unit "仓", while the preview ends in "仓位".
    EXPECT_EQ(QVDealNumLockModel::data(0).last(), quantityRulesText("3/4仓"));

    // A fraction field holds six digits; the seventh is cut off and the value is not rejected.
    EXPECT_EQ(QVDealSetNumModel::capFractionField(quantityRulesText("1234567")), quantityRulesText("123456"));
    EXPECT_EQ(QVDealSetNumModel::capFractionField(quantityRulesText("999999")), quantityRulesText("999999"));
    // The number field is grouped as well as cut: of six digits five remain, and "12,345" is six
    // characters long with its separator.
    const QString field = QVDealSetNumModel::capNumberField(quantityRulesText("123456"));
    EXPECT_EQ(field, quantityRulesText("12,345"));
    EXPECT_TRUE(editor.addNumber(field).saved);
    EXPECT_TRUE(editor.addNumber(field).saved);
    // Rows 0 to 4 are built in and row 5 is the "3/4仓" saved above, so the numbers start at row 6.
    // A duplicate is accepted and kept as a second row.
    EXPECT_EQ(QVDealNumLockModel::data(0).mid(6), (QStringList{quantityRulesText("12,345"), quantityRulesText("12,345")})) << "added twice";
    EXPECT_EQ(editor.addNumber(QString()).message, quantityRulesText("数量不能为空！"));

    QVDealSetNumModel futures;
    futures.tradeType = 3;
    EXPECT_FALSE(futures.fractionRowVisible());
    // For futures the filter leaves digits alone: the sign and the letter are both dropped.
    EXPECT_EQ(futures.filterField(quantityRulesText("-12a")), quantityRulesText("12"));
    EXPECT_TRUE(futures.addNumber(quantityRulesText("7")).saved);
    EXPECT_EQ(QVDealNumLockModel::data(3).last(), quantityRulesText("7"));
}

TEST_F(QuantityPresets, AutomaticFillStateAndUsageEvents)
{
    const QStringList hk = QVDealNumLockModel::data(0);
    QVQuantityFill::Ticket t;
    t.lot = 100;
    t.maxBuyNum = quantityRulesText("1000");
    QVQuantityFill::State state;
    state.isLevClick = true;
    // The state is passed by reference and changed by the call. The book's flag is used up here,
    // which is why the same call two lines later does fill.
    auto a = QVQuantityFill::fillTradeNumberStyle(state, t, hk, quantityRulesText("1000"), 1);
    EXPECT_FALSE(a.setsField) << "the quantity from the order book survives one fill";
    EXPECT_FALSE(state.isLevClick);
    a = QVQuantityFill::fillTradeNumberStyle(state, t, hk, quantityRulesText("1000"), 1);
    EXPECT_EQ(a.text, quantityRulesText("1,000"));
    state.isAllTrade = true;
    // The whole-quantity flag outranks the preset: row 0 alone would give one lot of 100, but the
    // given maximum is filled without its sign.
    a = QVQuantityFill::fillTradeNumberStyle(state, t, hk, quantityRulesText("-2500"), 0);
    EXPECT_EQ(a.text, quantityRulesText("2,500"));
    EXPECT_FALSE(state.autoRefNum) << "a whole-quantity fill ends automatic filling";
    // Automatic filling is off after the previous call, so a valid preset no longer touches the
    // field.
    EXPECT_FALSE(QVQuantityFill::fillTradeNumberStyle(state, t, hk, quantityRulesText("1000"), 1).setsField);

    // A click on a book level turns the refill off; the maxima that follow leave the book's
    // quantity and its one pass alone, so the fill after a direction change still keeps it.
    QVQuantityFill::State book{false, true, false};
    a = QVQuantityFill::fillTradeNumberStyle(book, t, hk, quantityRulesText("1000"), 1);
    // The refill switch is looked at before the book's flag, so this call returns early and leaves
    // the flag set. The amount still has to be recomputed, because the maxima may have changed.
    EXPECT_FALSE(a.setsField);
    EXPECT_TRUE(a.recomputeAmount);
    EXPECT_TRUE(book.isLevClick) << "no automatic fill ran, so the pass is not spent";
    book.autoRefNum = true; // the direction changed
    EXPECT_FALSE(QVQuantityFill::fillTradeNumberStyle(book, t, hk, quantityRulesText("1000"), 1).setsField)
        << "the book's quantity survives the direction change";
    // The call before this one spent the flag, so the preset fills again.
    EXPECT_EQ(QVQuantityFill::fillTradeNumberStyle(book, t, hk, quantityRulesText("1000"), 1).text, quantityRulesText("1,000"));

    // The locking event yields the market, the preset's label without its unit and the code passed
    // in. It is given when the two row numbers agree, here 2 and 2.
    EXPECT_EQ(QVQuantityFill::positionsEventParams(quantityRulesText("Trade_Position_locking"), 2, 0, hk, 2, quantityRulesText("Q1")),
              std::make_optional(QStringList{quantityRulesText("HK"), quantityRulesText("1/2"), quantityRulesText("Q1")}));
    EXPECT_EQ(QVQuantityFill::positionsEventParams(quantityRulesText("Trade_Position_locking"), 1, 1, hk, 1, quantityRulesText("Q1")),
              std::make_optional(QStringList{quantityRulesText("CN"), quantityRulesText("全仓"), quantityRulesText("Q1")}));
    // Rows 2 and 3 differ, so there is no event to send.
    EXPECT_FALSE(QVQuantityFill::positionsEventParams(quantityRulesText("Trade_Position_locking"), 2, 0, hk, 3, quantityRulesText("Q1")).has_value());
    // The clicks event carries two values instead of three.
    EXPECT_EQ(QVQuantityFill::positionsEventParams(quantityRulesText("Trade_position_clicks"), 0, 2, hk, 0, QString()),
              std::make_optional(QStringList{quantityRulesText("US"), QString()}));
}
