/*
 * Looks up the help text of an indicator by its name in a table that is built once and then only
 * read. Nothing here calculates: the formulas, periods and thresholds are prose for the reader, so
 * editing one alters no indicator value, and a change to a calculation does not reach its text.
 * Names and texts both serve as lookup keys, the names in this table and the texts in the
 * translation tables, so their exact spelling matters.
 */
#include "models/indicator/QVTechIndexModels.h"

#include <QHash>

// The help text of every indicator, kept in the models' info field as the key of its localised
// text (the simplified-Chinese wording; the translation tables hold the other languages).
namespace qv {

// Matches the name exactly, with no trimming, case folding or prefix search: "DMA" finds its text,
// "dma" finds none, and "MA" and "MACD" are separate entries. Some keys are Chinese names, and
// there the form of the letters counts as well: the price-earnings and price-sales keys end in
// superscript letters, while the price-to-book key ends in plain MRQ although the title inside its
// text is written with superscripts. A caller that spells such a name the other way gets nothing.
QString techIndexHelpText(const QString& name)
{
    // Built on the first call and shared by later ones; C++ runs this initialisation once even if
    // several threads arrive together. Entry order has no meaning. Adjacent literals are joined as
    // they stand, so without a \n two source lines become one line of text, as with the PDI, MDI
    // and ADX formulas of DMI. Thresholds do not read alike everywhere: WR measures down from the
    // high, so with high 20, low 10 and close 12 it is 80, near the bottom of the range, and high
    // values mean oversold, the opposite of RSI.
    static const QHash<QString, QString> texts{
        {QStringLiteral("ARBR"),
         QStringLiteral("ARBR人气意愿指标\n"
                        "AR人气指标以当日开盘价为基准，比较N日内最高价与开盘价之差的总和和开盘价与最低价之差的总和，反映市场交易人气。\n"
                        "BR意愿指标以前一日收盘价为基准，比较N日内最高价与昨收之差的总和和昨收与最低价之差的总和，反映买卖意愿。\n"
                        "AR = N日内(H-O)之和 / N日内(O-L)之和 × 100；BR = N日内(H-PC)之和 / N日内(PC-L)之和 × 100。\n"
                        "AR在80至120之间为盘整，过高需防回落，过低可能见底；BR在70至150之间为盘整，BR大于300需防回落。")},
        {QStringLiteral("BOLL"),
         QStringLiteral("BOLL布林轨道\n"
                        "布林线由约翰·布林格提出，利用统计学中的标准差求出股价的波动区间。\n"
                        "中轨为N日收盘价的移动平均，上轨为中轨加上K倍标准差，下轨为中轨减去K倍标准差。\n"
                        "股价在上下轨之间运行；触及上轨有压力，触及下轨有支撑；轨道收窄往往预示变盘。")},
        {QStringLiteral("CCI"),
         QStringLiteral("CCI商品通道指标\n"
                        "CCI衡量价格偏离其统计平均的程度，用于发现超买超卖。\n"
                        "TP = (最高价+最低价+收盘价)/3；CCI = (TP - TP的N日均值) / (0.015 × TP的N日平均绝对偏差)。\n"
                        "CCI高于+100为超买区，低于-100为超卖区，在两者之间为常态区间。")},
        {QStringLiteral("DMA"),
         QStringLiteral("DMA平均差\n"
                        "DMA线上穿AMA线为买入信号，下穿为卖出信号。\n"
                        "DMA = 短期收盘均价 - 长期收盘均价；AMA = DMA的M日简单平均。\n"
                        "常用参数为10、50、10。")},
        {QStringLiteral("KDJ"),
         QStringLiteral("KDJ随机指标\n"
                        "随机指标由乔治·莱恩提出，通过一段时间内的最高价、最低价和收盘价计算未成熟随机值RSV。\n"
                        "RSV = (收盘价-N日最低价)/(N日最高价-N日最低价) × 100；K为RSV的平滑，D为K的平滑，J = 3K - 2D。\n"
                        "1. K、D在80以上为超买区，20以下为超卖区。\n2. K上穿D为金叉，下穿为死叉。\n"
                        "3. J大于100或小于0时表示价格走到极端。\n4. 指标与价格背离时应留意反转。\n"
                        "5. 高位两次死叉信号更可靠。\n6. 低位两次金叉信号更可靠。\n7. 盘整行情中KDJ参考意义较大。\n"
                        "8. 单边行情中KDJ容易钝化。\n9. 宜与其他指标配合使用。")},
        {QStringLiteral("MA"),
         QStringLiteral("MA移动平均线\n"
                        "移动平均线是一段时间内收盘价的算术平均，常用周期为5、10、20、60、120、250日。\n"
                        "1. 均线向上、价格在均线之上为多头。\n2. 均线向下、价格在均线之下为空头。\n"
                        "3. 短期均线上穿长期均线为金叉。\n4. 短期均线下穿长期均线为死叉。\n"
                        "5. 价格远离均线后有向均线回归的倾向。\n6. 均线多头排列时回踩均线可视为支撑。\n"
                        "7. 均线空头排列时反弹至均线可视为压力。\n8. 均线粘合后的发散往往决定新的方向。")},
        {QStringLiteral("MACD"),
         QStringLiteral("MACD指数平滑移动平均线\n"
                        "DIF = 短期EMA - 长期EMA；DEA = DIF的M日EMA；MACD柱 = 2 × (DIF - DEA)。\n"
                        "1. DIF与DEA在零轴以上为多头市场，以下为空头市场。\n2. DIF上穿DEA为买入参考。\n"
                        "3. DIF下穿DEA为卖出参考。\n4. 柱线由负转正表示动能转强。\n"
                        "5. 价格创新高而DIF未创新高为顶背离。\n6. 价格创新低而DIF未创新低为底背离。")},
        {QStringLiteral("RSI"),
         QStringLiteral("RSI（相对强弱指标）：副图指标\n"
                        "RSI = N日内上涨幅度之和 / N日内涨跌幅度绝对值之和 × 100，RSI1、RSI2、RSI3分别使用三个周期。\n"
                        "1. RSI在50以上为强势，50以下为弱势。\n2. 高于上限值为超买区。\n3. 低于下限值为超卖区。\n"
                        "4. 短期RSI上穿长期RSI为买入参考。\n5. 短期RSI下穿长期RSI为卖出参考。\n"
                        "6. 顶背离预示上涨乏力。\n7. 底背离预示下跌乏力。\n8. 单边行情中RSI容易钝化。\n"
                        "9. 周期越短越灵敏。\n10. 宜与价格形态配合判断。")},
        {QStringLiteral("VOL"),
         QStringLiteral("VOL成交量\n"
                        "收盘价高于开盘价的K线对应的成交量柱画为空心红柱，其余画为实心绿柱。\n"
                        "三条均量线为N日成交量的简单平均，常用周期为5、10、20日。")},
        {QStringLiteral("VOLV"),
         QStringLiteral("VOLV虚拟成交量\n"
                        "画法与VOL相同：上涨为空心红柱，其余为实心绿柱，并有三条均量线。\n"
                        "交易时段内，当前K线以虚线柱表示按历史量比预测的整根K线成交量。")},
        {QStringLiteral("EMV"),
         QStringLiteral("EMV简易波动指标\n"
                        "EMV将价格变化与成交量结合，衡量价格在少量成交下移动的难易程度。\n"
                        "EMV由下往上穿过零轴为买入参考，由上往下穿过零轴为卖出参考；EMVA为EMV的均线。")},
        {QStringLiteral("EMA"),
         QStringLiteral("EMA指数平均数指标\n"
                        "EMA对收盘价做指数加权平均，越近的价格权重越大，比简单均线更灵敏。\n"
                        "常用周期为5、10、20、60、120、250日。")},
        {QStringLiteral("WR"),
         QStringLiteral("WR威廉指标\n"
                        "WR表示收盘价在N日价格区间中的相对位置。\n"
                        "WR = (N日最高价 - 收盘价) / (N日最高价 - N日最低价) × 100。\n"
                        "WR高于上限值为超卖区，低于下限值为超买区。")},
        {QStringLiteral("MTM"),
         QStringLiteral("MTM动量指标\n"
                        "MTM = 当日收盘价 - N日前收盘价，反映价格变动的速度；MTMMA为MTM的均线。\n"
                        "MTM上穿零轴为买入参考，下穿零轴为卖出参考。")},
        {QStringLiteral("OBV"),
         QStringLiteral("OBV能量潮\n"
                        "OBV由葛兰维提出，把成交量与价格涨跌结合。\n"
                        "收盘价上涨时累加当日成交量，下跌时累减，持平不变。\n"
                        "1. OBV上升表示买盘增强。\n2. OBV下降表示卖盘增强。\n3. 价涨量减为顶背离。\n"
                        "4. 价跌量增为底背离。\n5. 宜与价格走势配合使用。")},
        {QStringLiteral("PSY"),
         QStringLiteral("PSY心理线\n"
                        "PSY为N日内上涨天数占N的百分比，反映投资者心理。\n"
                        "PSY = N日内上涨天数 / N × 100；PSYMA为PSY的均线。\n"
                        "1. 25至75为常态区。\n2. 高于75为超买。\n3. 低于25为超卖。\n"
                        "4. 高于90或低于10为极端。\n5. 两次探顶或探底信号更可靠。\n6. 宜与成交量配合。")},
        {QStringLiteral("VR"),
         QStringLiteral("VR容量指标\n"
                        "VR为N日内上涨日成交量与下跌日成交量之比，衡量买卖力量。\n"
                        "VR = (上涨日成交量之和 + 平盘日成交量之和/2) / (下跌日成交量之和 + 平盘日成交量之和/2) × 100。\n"
                        "1. 40至70为低价区。\n2. 80至150为安全区。\n3. 160至450为获利区。\n4. 450以上为警戒区。\n"
                        "5. 低价区放量可考虑买入。\n6. 警戒区应注意风险。\n7. VRMA为VR的均线。")},
        {QStringLiteral("换手率"),
         QStringLiteral("换手率\n"
                        "换手率为一段时间内成交量占流通股本的百分比。\n"
                        "换手率 = 成交量 / 流通股本 × 100%。")},
        {QStringLiteral("市盈率ᵀᵀᴹ"),
         QStringLiteral("市盈率TTM（Trailing Twelve Months）\n"
                        "以最近十二个月的净利润计算的市盈率，并给出所属行业的市盈率作对照。\n"
                        "市盈率TTM = 收盘价 × 总股本 / 最近四个季度净利润之和。")},
        {QStringLiteral("市净率MRQ"),
         QStringLiteral("市净率ᴹᴿᴼ̴ （most recent quarter）：副图指标\n"
                        "以最近一个季度的净资产计算的市净率，并给出所属行业的市净率作对照。\n"
                        "市净率MRQ = 收盘价 × 总股本 / 最近一季净资产。")},
        {QStringLiteral("市销率ᵀᵀᴹ"),
         QStringLiteral("市销率TTM（Trailing Twelve Months）\n"
                        "以最近十二个月的营业收入计算的市销率，并给出所属行业的市销率作对照。\n"
                        "市销率TTM = 收盘价 × 总股本 / 最近四个季度营业收入之和。")},
        {QStringLiteral("DMI"),
         QStringLiteral("DMI（动向指标）:副图指标\n"
                        "DMI由PDI、MDI、ADX、ADXR四条线组成，判断趋势的方向和强弱。\n"
                        "PDI上穿MDI为买入参考，PDI下穿MDI为卖出参考；ADX上升表示趋势增强。\n"
                        "TR为真实波幅；PDI = N日+DM之和/N日TR之和 × 100；MDI = N日-DM之和/N日TR之和 × 100；"
                        "ADX为DX的M日平均，ADXR为ADX与M日前ADX的平均。")},
        {QStringLiteral("ATR"),
         QStringLiteral("ATR，全称为Average True Range。真实波幅，主要用来反映股票的震荡幅度和节奏。\n"
                        "TR = max(最高价-最低价, |最高价-昨收|, |最低价-昨收|)。\n"
                        "ATR为TR的N日平均，N可取1至300。")},
        {QStringLiteral("HV"),
         QStringLiteral("历史波动率（HV）：\n"
                        "根据过去N个周期收盘价的对数收益率计算的标准差并年化，反映价格过去的波动程度。")},
        {QStringLiteral("IV"),
         QStringLiteral("隐含波动率（IV）：\n"
                        "由期权的市场价格按定价模型反推出的波动率，反映市场对标的未来波动的预期。")},
        {QStringLiteral("SAR"),
         QStringLiteral("SAR 原名是Stop and Reverse，即停损转向点。\n"
                        "SAR在价格下方时为多头，价格跌破SAR为转向点；在价格上方时为空头，价格升破SAR为转向点。\n"
                        "1. 价格在SAR之上可持有。\n2. 价格跌破SAR应考虑卖出。\n3. 价格升破SAR可考虑买入。\n"
                        "4. 加速因子随新高或新低递增。\n5. 加速因子不超过极限值。\n"
                        "6. 盘整行情中信号较多，应谨慎。\n7. 宜与趋势类指标配合使用。")},
        {QStringLiteral("VWAP"),
         QStringLiteral("VWAP（成交量加权平均价）：主图指标\n"
                        "VWAP为当日成交额与成交量之比，表示当日市场的平均成交成本。\n"
                        "价格在VWAP之上说明买方占优，之下说明卖方占优。")},
        {QStringLiteral("BBI"),
         QStringLiteral("BBI(多空指数)：主图指标 \n"
                        "BBI为多条不同周期均线的平均，常用3日、6日、12日、24日四条均线。\n"
                        "价格在BBI之上为多头，之下为空头。")},
        {QStringLiteral("筹码"),
         QStringLiteral("筹码分布指标内容如下：\n"
                        "根据每日成交的价格分布与换手率推算持仓成本的分布，显示各价位上的筹码数量和获利比例。")},
    };
    // An unknown name gives a null QString, which also tests as empty, and adds no entry to the
    // table. The returned string shares its data with the table until the caller changes its copy,
    // so returning it by value is cheap and the table stays as it was. What comes back is the
    // simplified-Chinese wording whatever language is in use; translating it is left to the code
    // that shows it. An edited text therefore needs the same edit in the translation tables, or
    // the lookup with the new wording finds no translation.
    return texts.value(name);
}

} // namespace qv
