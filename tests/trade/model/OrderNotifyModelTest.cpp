// The desktop notice of a condition-order push: title by trigger type, and the sentence of each
// trigger type and condition type with its sides, units, code parts, prices and reasons,
// including the pushes that give no notice.
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "proto/push.pb.h"
#include "trade/model/condorder/QVOrderNotifyModel.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace notify_test {

// The base push, a Hong Kong price condition, from which the cases start and change only what they
// test. Values that could be mixed up differ on purpose: trigger price 320.000 against order price
// 320.200, and order volume 100 against volume 200.
StockCondOrderNotify hkPush(const char* trigger, const char* condType)
{
    StockCondOrderNotify p;
    p.set_triggertype(trigger);
    p.set_condtype(condType);
    p.set_stockcode("00700");
    p.set_exchangetype("K");
    p.set_datatype("10000");
    p.set_securitynamechs("腾讯控股");
    p.set_securitynametw("騰訊控股");
    p.set_securitynameen("TENCENT");
    p.set_buyorsell("1");
    p.set_cond1type("1");
    p.set_cond1value("320.000");
    // Price type "4" prints a typed price; a market order needs "8".
    p.set_cond1pricetype("4");
    p.set_orderprice("320.200");
    p.set_ordervolume("100");
    p.set_volume("200");
    return p;
}

// 2026-03-02 10:30:00 Hong Kong time, in seconds.
QString hkMoment()
{
    // The zone is given explicitly, so the moment is the same whatever zone the machine runs in.
    return QString::number(QDateTime(QDate(2026, 3, 2), QTime(10, 30, 0), QTimeZone("Asia/Hong_Kong")).toSecsSinceEpoch());
}

// The push is stored by value, so a block can go on changing its own copy after adding a case. An
// empty text means that no notice is expected.
struct Case {
    const char* what;
    StockCondOrderNotify push;
    QString text;
};


TEST(OrderNotifyModel, TitlesByTriggerType)
{
    // "3" reads as expired and "4" to "7" as voided. The others, "8" and the empty type included,
    // take the triggered title.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "条件单触发提醒"}, {"2", "条件单触发提醒"}, {"3", "条件单过期提醒"}, {"4", "条件单失效提醒"},
        {"5", "条件单失效提醒"}, {"6", "条件单失效提醒"}, {"7", "条件单失效提醒"}, {"8", "条件单触发提醒"},
        {"", "条件单触发提醒"}};
    for (const auto& [trigger, title] : cases)
        EXPECT_EQ(QVOrderNotifyModel::pushTitle(hkPush(trigger, "1")), QString::fromUtf8(title)) << trigger;
}

TEST(OrderNotifyModel, SentencesPerTriggerAndConditionType)
{
    // Language 0 selects the simplified Chinese names. The configuration is shared by the whole
    // process, so it is set here and not assumed.
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    std::vector<Case> cases;
    // Takes the push by value, which makes each call a snapshot. Fields set for one case stay set
    // for the later cases of its block unless they are overwritten.
    const auto add = [&](const char* what, StockCondOrderNotify p, const char* text) {
        cases.push_back({what, std::move(p), QString::fromUtf8(text)});
    };

    // Triggered.
    add("price", hkPush("1", "1"), "价格 涨至 320.000,触发 买入 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
    {
        auto p = hkPush("1", "1");
        // Type "8" replaces the order price 320.200 by the word for market price. Condition type
        // "2" turns the rise into a fall.
        p.set_cond1pricetype("8");
        p.set_cond1type("2");
        p.set_buyorsell("2");
        add("market order, fall, sell", p, "价格 跌至 320.000,触发 卖出 腾讯控股 (00700);委托数量:100 股,委托价格:市价");
    }
    {
        auto p = hkPush("1", "2");
        p.set_cond1value(hkMoment().toStdString());
        add("time alone", p, "时间到达2026/03/02 10:30:00,触发 买入 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
        // Three more zeros make the seconds milliseconds, and the sentence must still show the
        // same time. The second condition is then joined on with "and".
        p.set_cond1value((hkMoment() + QStringLiteral("000")).toStdString());
        p.set_cond2type("2");
        p.set_cond2value("300.000");
        add("time with price, milliseconds", p,
            "时间到达2026/03/02 10:30:00且 价格 跌至 300.000,触发 买入 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
    }
    {
        // Condition type "3" joins two prices with "or": the first is the rise to take profit, the
        // second the fall that stops the loss.
        auto p = hkPush("1", "3");
        p.set_buyorsell("2");
        p.set_cond2type("2");
        p.set_cond2value("280.000");
        add("take-profit or stop-loss", p,
            "价格涨至320.000或 价格 跌至 280.000,触发 卖出 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
    }
    {
        auto p = hkPush("1", "4");
        // The watched security differs from the traded one: the price is that of 00005, while the
        // order is for 00700.
        p.set_goalsecuritycode("00005");
        p.set_goalsecuritynamechs("汇丰控股");
        add("associated", p,
            "汇丰控股 00005 的价格 涨至 320.000,触发 买入 腾讯控股(00700);委托数量:100 股,委托价格:320.200");
    }
    {
        auto p = hkPush("1", "5");
        p.set_buyorsell("2");
        p.set_cond1type("3");
        p.set_cond1value("5");
        // Track type "2" adds the percent sign and "1" prints a plain price difference. With the
        // price change empty, the 5 has to come from the condition value.
        p.set_cond1tracktype("2");
        p.set_cond1pricechange("");
        add("trailing percent", p, "最高点 回落超过 5%,触发 卖出 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
        p.set_cond1tracktype("1");
        p.set_cond1pricechange("0.5");
        p.set_cond1value("0.5");
        // An activation value adds the "≥ 330" part after the high point; without it that part is
        // left out.
        p.set_activationvalue("330");
        add("trailing spread with activation", p,
            "最高点 ≥ 330 回落超过 0.5,触发 卖出 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
    }
    {
        auto p = hkPush("1", "11");
        p.set_cond1type("4");
        p.set_cond1value("3");
        p.set_cond1tracktype("2");
        p.set_cond1pricechange("3");
        add("rebound", p, "最低点 反弹超过 3%,触发 买入 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
    }
    {
        auto p = hkPush("1", "10");
        p.set_buyorsell("1");
        // Step type "1" means percent, "0" an amount. A rise uses upStep, giving 2%, and the grid
        // sells although the push says buy.
        p.set_features(R"({"stepType":"1","upStep":"2","downStep":"1.5","basePrice":"300"})");
        add("grid up sells whatever the side", p,
            "距基准价上涨 2%,触发 卖出 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
        // A fall uses downStep, so 1.5 is printed, without a percent sign. The base price is
        // absent and not needed for this sentence.
        p.set_cond1type("2");
        p.set_features(R"({"stepType":"0","upStep":"2","downStep":"1.5"})");
        add("grid down buys", p, "距基准价下跌 1.5,触发 买入 腾讯控股 (00700);委托数量:100 股,委托价格:320.200");
    }
    {
        auto p = hkPush("1", "1");
        p.set_stockcode("AAPL260320C200000");
        p.set_exchangetype("P");
        // This data type counts in contracts, not shares, and drops the bracketed code. The space
        // before it stays, so the expected text has a blank ahead of the semicolon.
        p.set_datatype("20010");
        p.set_securitynamechs("苹果 260320 200.0 购");
        add("US option: no code part, contracts", p,
            "价格 涨至 320.000,触发 买入 苹果 260320 200.0 购 ;委托数量:100 张,委托价格:320.200");
        p.set_stockcode("HSI2603");
        p.set_exchangetype("F");
        // A future also counts in contracts but keeps its code. Side "4" reads as a short sale.
        p.set_datatype("10010");
        p.set_securitynamechs("恒指2603");
        p.set_buyorsell("4");
        add("future keeps its code, contracts, short sell", p,
            "价格 涨至 320.000,触发 沽空 恒指2603 (HSI2603);委托数量:100 张,委托价格:320.200");
    }
    add("unknown condition type", hkPush("1", "9"), "");

    // Triggered but failed.
    {
        auto p = hkPush("2", "1");
        // For a failed trigger the reason takes the place of the quantity and price.
        p.set_errormsg("资金不足");
        add("failed price", p, "价格 涨至 320.000,触发 买入 腾讯控股 (00700),下单失败;原因:资金不足");
        p.set_condtype("2");
        p.set_cond1value(hkMoment().toStdString());
        p.set_cond2type("1");
        p.set_cond2value("330");
        add("failed time with price", p,
            "时间到达 2026/03/02 10:30:00且 价格 涨至 330,触发 买入 腾讯控股 (00700),下单失败;原因:资金不足");
        p.set_condtype("3");
        p.set_cond1value("320.000");
        p.set_cond2type("2");
        p.set_cond2value("280");
        add("failed take-profit", p,
            "价格 涨至 320.000或 价格 跌至 280,触发 买入 腾讯控股 (00700),下单失败;原因:资金不足");
        p.set_condtype("4");
        // Empties the value left over from the take-profit case, as an associated order has only
        // one condition here.
        p.set_cond2value("");
        p.set_goalsecuritycode("00005");
        p.set_goalsecuritynamechs("汇丰控股");
        add("failed associated", p, "汇丰控股 00005 的价格 涨至 320.000,触发 买入 腾讯控股(00700),下单失败;原因:资金不足");
        // A failed grid order gives no text, although a triggered one does.
        p.set_condtype("10");
        add("failed grid: nothing", p, "");
    }

    // Expired.
    {
        // Expired orders print the volume 200, not the order volume 100, and a typed price comes
        // from the condition value, hence 320.000.
        auto p = hkPush("3", "1");
        add("expired price, typed", p, "买入 腾讯控股 (00700) 价格条件单 已过期;委托数量:200 股,委托价格:320.000");
        p.set_condtype("2");
        // Price type "5" is a bid and the price field holds its level: 5 gives the fifth bid.
        p.set_cond1pricetype("5");
        p.set_cond1price("5");
        add("expired time, bid 5", p, "买入 腾讯控股 (00700) 时间条件单 已过期;委托数量:200 股,委托价格:买五价");
        // Take-profit has a price for each side. The first is ask level 10, the second a market
        // order.
        p.set_condtype("3");
        p.set_buyorsell("2");
        p.set_cond1pricetype("6");
        p.set_cond1price("10");
        p.set_cond2pricetype("8");
        add("expired take-profit", p,
            "卖出 腾讯控股 (00700) 止盈止损条件单 已过期;委托数量:200 股,止盈委托价格:卖十价,止损委托价格:市价单");
        // An expired grid order is named without side, volume or price.
        p.set_condtype("10");
        add("expired grid", p, "腾讯控股 (00700) 网格条件单 已过期");
        p.set_condtype("11");
        p.set_cond1pricetype("6");
        // Level 3 has no name, so the price stays blank while the rest of the sentence is still
        // given.
        p.set_cond1price("3");
        add("expired rebound, unknown level", p, "卖出 腾讯控股 (00700) 反弹买入条件单 已过期;委托数量:200 股,委托价格:");
        p.set_condtype("4");
        // The level "3" is still set but plays no part, as this price type has a fixed name.
        p.set_cond1pricetype("1");
        add("expired associated", p, "卖出 腾讯控股 (00700) 关联条件单 已过期;委托数量:200 股,委托价格:最新价");
        p.set_condtype("5");
        p.set_cond1pricetype("3");
        add("expired trailing", p, "卖出 腾讯控股 (00700) 跟踪止损条件单 已过期;委托数量:200 股,委托价格:卖一价");
    }

    // Voided.
    {
        auto p = hkPush("4", "1");
        // Status "8" means a position too small and "9" an ex-rights event. The first gives a
        // sentence for take-profit and trailing orders, but none for a price order.
        p.set_status("8");
        add("voided price, position short: nothing", p, "");
        p.set_status("9");
        add("voided price, ex-rights", p, "腾讯控股(00700)发生了除权行为,委托的条件单已自动作废.如有需要,请及时新建条件单.");
        p.set_condtype("3");
        p.set_status("8");
        add("voided take-profit, position short", p,
            "腾讯控股 (00700) 持仓不足,委托的止盈止损条件单已自动作废.如有需要,请及时新建条件单.");
        p.set_condtype("5");
        add("voided trailing, position short", p,
            "腾讯控股 (00700) 持仓不足,委托的跟踪止损条件单已自动作废.如有需要,请及时新建条件单.");
        p.set_condtype("4");
        p.set_status("");
        // With the status cleared, the error type alone gives the reason, and it concerns the
        // tracked security.
        p.set_errortype("ORDER_INVALID");
        add("voided associated, tracked ex-rights", p,
            "腾讯控股 (00700) 的跟踪股票发生了除权行为,委托的条件单已自动作废.如有需要,请及时新建条件单.");
        p.set_errortype("RELATED_CONTRACT_EXPIRE");
        add("voided associated, tracked contract expired", p,
            "腾讯控股 (00700) 跟踪的期货合约已到期,委托的条件单已自动作废.如有需要,请重新设置.");
        p.set_condtype("10");
        // Cleared so that the status decides again; the grid order then names its own type in the
        // ex-rights sentence.
        p.set_errortype("");
        p.set_status("9");
        add("voided grid, ex-rights", p, "腾讯控股(00700)发生了除权行为,委托的网格条件单已自动作废.如有需要,请及时新建条件单.");
        p.set_condtype("2");
        p.set_exchangetype("F");
        p.set_stockcode("HSI2603");
        p.set_securitynamechs("恒指2603");
        // Status "9" is still set, so the expired contract must win over the ex-rights text.
        p.set_errortype("FUTURE_CONTRACT_EXPIRE");
        add("voided futures contract expired", p, "恒指2603(HSI2603)的合约已到期,委托的条件单已自动作废.如有需要,请重新设置.");
        // Only status "9" is left now. On exchange "F" it gives no notice.
        p.set_errortype("");
        add("voided futures, ex-rights status does not apply", p, "");
    }

    // Grid sleep and wake-up.
    {
        auto p = hkPush("5", "10");
        // The reason for sleeping is read from the features JSON.
        p.set_features(R"({"sleepMsg":"持仓达到上限","basePrice":"300.5"})");
        add("grid sleeps", p, "腾讯控股 (00700) 的网格条件单进入休眠,原因: 持仓达到上限");
        // Waking uses the direction of the first condition and the base price from the features.
        p.set_triggertype("6");
        p.set_cond1type("2");
        add("grid wakes", p, "价格 跌至 基准价 300.5,腾讯控股 (00700) 的网格条件单解除休眠.");
        // Text that is not JSON leaves the base price blank, and the notice is still given.
        p.set_features("not json");
        add("grid wakes, features unreadable", p, "价格 跌至 基准价 ,腾讯控股 (00700) 的网格条件单解除休眠.");
        p.set_condtype("1");
        add("wake of another type: nothing", p, "");
        // Trigger "7" speaks of a whole market. The condition type is still "1" and the security
        // is still set, but only the exchange shapes the sentence.
        p.set_triggertype("7");
        add("all of Hong Kong", p, "港股市场的网格条件单均已解除休眠.");
        p.set_exchangetype("P");
        add("all of the US", p, "美股市场的网格条件单均已解除休眠.");
        p.set_exchangetype("t");
        add("all A-shares", p, "A股市场的网格条件单均已解除休眠.");
        p.set_exchangetype("");
        add("no exchange reads Hong Kong", p, "港股市场的网格条件单均已解除休眠.");
    }
    add("unknown trigger type", hkPush("9", "1"), "");

    // The cases are compared after all of them are collected, and each failure prints its own
    // description.
    for (const Case& c : cases)
        EXPECT_EQ(QVOrderNotifyModel::charactersSpliceWithInfo(c.push), c.text) << c.what;
}

TEST(OrderNotifyModel, NamesFollowTheLanguageAndFallBackToTheDataCentre)
{
    // The data centre is shared by the process. It is emptied here so that the one security below
    // is its only content, and again at the end.
    QVDataCenter::resetForTesting();
    auto known = std::make_shared<QVStockModel>();
    known->initWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    known->setCnName(QStringLiteral("汇丰控股"));
    known->setFtName(QStringLiteral("滙豐控股"));
    known->setEnName(QStringLiteral("HSBC HOLDINGS"));
    // Stored under the code with its suffix, so a push carrying the bare "00005" is found only if
    // the suffix is added.
    QVDataCenter::shareInstance().setStock(known, QStringLiteral("00005.HK"));

    StockCondOrderNotify p = hkPush("1", "1");
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // Languages 1 and 3 both take the traditional name.
    const std::pair<int, const char*> languages[] = {{0, "腾讯控股"}, {1, "騰訊控股"}, {2, "TENCENT"}, {3, "騰訊控股"}};
    for (const auto& [language, name] : languages) {
        config.setLocalizedType(language);
        EXPECT_EQ(QVOrderNotifyModel::_searchStockDataWithCode(p, false), QString::fromUtf8(name)) << language;
    }
    // No name in the push: the code, then the code with the exchange's suffix.
    p.set_securitynamechs("");
    p.set_securitynametw("");
    // The bare code is not in the data centre; exchange "K" turns it into 00005.HK, which is.
    p.set_stockcode("00005");
    config.setLocalizedType(0);
    EXPECT_EQ(QVOrderNotifyModel::_searchStockDataWithCode(p, false), QStringLiteral("汇丰控股"));
    config.setLocalizedType(2);
    // The English name is emptied only now, so the fallback has to follow the language in its
    // choice of name too.
    p.set_securitynameen("");
    EXPECT_EQ(QVOrderNotifyModel::_searchStockDataWithCode(p, false), QStringLiteral("HSBC HOLDINGS"));
    p.set_exchangetype("P");
    EXPECT_EQ(QVOrderNotifyModel::_searchStockDataWithCode(p, false), QString()) << "no suffix outside K, t, v";
    config.setLocalizedType(0);
    // The flag picks the tracked security instead of the traded one. Its code already has the
    // suffix, so it is found although the exchange is still "P".
    p.set_goalsecuritycode("00005.HK");
    EXPECT_EQ(QVOrderNotifyModel::_searchStockDataWithCode(p, true), QStringLiteral("汇丰控股"));
    QVDataCenter::resetForTesting();
}

TEST(OrderNotifyModel, PriceTypeNamesAndTimes)
{
    // Types 5 and 6 depend on the level, and only 1, 5 and 10 have names; the other types ignore
    // it. An unknown type or level gives an empty text.
    const std::tuple<int, const char*, const char*> cases[] = {
        {1, "", "最新价"},   {2, "", "买一价"},   {3, "", "卖一价"},    {4, "", "指定价"},  {5, "10", "买十价"},
        {5, "5", "买五价"},  {5, "1", "买一价"},  {5, "2", ""},         {6, "10", "卖十价"}, {6, "5", "卖五价"},
        {6, "1", "卖一价"},  {6, "", ""},         {8, "", "市价单"},    {7, "", ""},         {0, "", ""}};
    for (const auto& [type, level, name] : cases)
        EXPECT_EQ(QVOrderNotifyModel::priceTypeMatchIdentifWithType(type, QString::fromLatin1(level)),
                  QString::fromUtf8(name))
            << type << "/" << level;
    // The same moment on each market's clock, whatever the machine's zone.
    const QString seconds = QString::number(QDateTime(QDate(2026, 7, 1), QTime(21, 30), QTimeZone::utc()).toSecsSinceEpoch());
    // 21:30 UTC plus 8 hours is 05:30 on the next day, so the date has to change as well.
    EXPECT_EQ(QVOrderNotifyModel::timeText(seconds, QStringLiteral("K")), QStringLiteral("2026/07/02 05:30:00"));
    // New York is on daylight time in July, 4 hours behind UTC, which gives 17:30 on the same day.
    // A fixed winter offset would give 16:30.
    EXPECT_EQ(QVOrderNotifyModel::timeText(seconds, QStringLiteral("P")), QStringLiteral("2026/07/01 17:30:00"));
    EXPECT_EQ(QVOrderNotifyModel::timeText(seconds + QStringLiteral("000"), QStringLiteral("K")),
              QStringLiteral("2026/07/02 05:30:00"));
    // An empty time gives an empty text, not the epoch date.
    EXPECT_EQ(QVOrderNotifyModel::timeText(QString(), QStringLiteral("K")), QString());
}

} // namespace notify_test
