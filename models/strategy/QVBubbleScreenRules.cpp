/*
 * Holds the bubble chart screen's field menus and works out what to request, how much of it and
 * when. Selections are menu positions, not ids, so the menus, the initial selections and the
 * disabled entries depend on one another's order. filterKeys and chartIds resolve the same
 * positions, one to request keys and the other to chart ids. The load functions share the segment
 * size, the gap and the cap of 20, so changing one of these constants moves several rules
 * together. The menus are static lists built on first use; nothing else is kept between calls.
 */
#include "models/strategy/QVBubbleScreenRules.h"

#include "core/common/CommonTools.h"

#include <QtGlobal>

#include <algorithm>

namespace qv::bubblescreen {

namespace {

// A key is given only where the request names the field differently from the chart. The title
// pointer is stored without copying the text, so it must be a literal or otherwise outlive the
// static lists.
FieldEntry entry(const char* title, const char* id, const char* key = nullptr)
{
    return {title, QString::fromLatin1(id), QString::fromLatin1(key ? key : id)};
}

// The empty key makes filterKeys leave this entry out of the request, while chartIds still returns
// its id.
const FieldEntry& uniformEntry()
{
    static const FieldEntry e{QT_TRID_NOOP("无变量"), QStringLiteral("ColID_Wbl"), QString()};
    return e;
}

} // namespace

// Returns a reference to a static list, so pointers to its entries stay valid. New entries belong
// at the end unless the positions in initialSelections, disabledEntries and moveOffDisabled are
// changed along with them. A type other than the warrant type gets the stock list.
const FieldEntries& axisFields(qint64 strategyType)
{
    static const FieldEntries warrants{
        entry(QT_TRID_NOOP("成交量"), "volume"),         entry(QT_TRID_NOOP("成交额"), "turnOver"),
        entry(QT_TRID_NOOP("溢价"), "premium"),          entry(QT_TRID_NOOP("价内价外"), "priceInOut", "priceInOutRate"),
        entry(QT_TRID_NOOP("街货占比"), "streetGoodRatio"), entry(QT_TRID_NOOP("振幅"), "swing"),
        entry(QT_TRID_NOOP("打和点"), "breakevenPoint"), entry(QT_TRID_NOOP("到期日"), "dueDate"),
        entry(QT_TRID_NOOP("行使价"), "strikePrice"),    entry(QT_TRID_NOOP("对冲值"), "delta"),
        entry(QT_TRID_NOOP("引伸波幅"), "impliedVolatili"), entry(QT_TRID_NOOP("有效杠杆"), "leverage"),
        entry(QT_TRID_NOOP("收回价"), "recoveryPrice"),  entry(QT_TRID_NOOP("距收回价"), "ColID_JHSJ", "recoveryPriceRate")};
    static const FieldEntries stocks{
        entry(QT_TRID_NOOP("总市值"), "totalMarketCap"),
        entry(QT_TRID_NOOP("流通市值"), "floatMarketCap", "comShsVal"),
        entry(QT_TRID_NOOP("市盈率ᵀᵀᴹ"), "peTtm", "peTTM"),
        entry(QT_TRID_NOOP("PEG"), "peg"),
        entry(QT_TRID_NOOP("市净率MRQ"), "pbNew"),
        entry(QT_TRID_NOOP("成交额"), "turnOver"),
        entry(QT_TRID_NOOP("成交量"), "volume"),
        entry(QT_TRID_NOOP("股息率ᵀᵀᴹ"), "dividendRatioTTM"),
        entry(QT_TRID_NOOP("营收增长率"), "revenueGrowthRatio"),
        entry(QT_TRID_NOOP("主营毛利率"), "mainGrossProfitRatio"),
        entry(QT_TRID_NOOP("销售净利率"), "saleNetProfitRatio"),
        entry(QT_TRID_NOOP("资产负债率"), "assetsLiabilityRatio"),
        entry(QT_TRID_NOOP("净利润增长率"), "netProfitGrowthRatio"),
        entry(QT_TRID_NOOP("净资产收益率"), "roe"),
        entry(QT_TRID_NOOP("总资产收益率"), "roa"),
        entry(QT_TRID_NOOP("流动比率"), "currentRatio"),
        entry(QT_TRID_NOOP("速动比率"), "quickRatio"),
        entry(QT_TRID_NOOP("今日涨幅"), "highAndLowLimited"),
        entry(QT_TRID_NOOP("1周涨幅"), "highAndLowLimitedWeek"),
        entry(QT_TRID_NOOP("1月涨幅"), "highAndLowLimitedMonth"),
        entry(QT_TRID_NOOP("3月涨幅"), "highAndLowLimited3Month"),
        entry(QT_TRID_NOOP("6月涨幅"), "highAndLowLimited6Month"),
        entry(QT_TRID_NOOP("1年涨幅"), "highAndLowLimitedYear"),
        entry(QT_TRID_NOOP("今年涨幅"), "highAndLowLimitedThisYear"),
        entry(QT_TRID_NOOP("Beta值"), "beta")};
    return isWarrant(strategyType) ? warrants : stocks;
}

// The uniform entry must stay first in both lists: position 0 is the initial colour and the one
// moveOffDisabled falls back to.
const FieldEntries& colorFields(qint64 strategyType)
{
    static const FieldEntries warrants{uniformEntry(),
                                       entry(QT_TRID_NOOP("种类"), "warrantType"),
                                       entry(QT_TRID_NOOP("发行人"), "issuer"),
                                       entry(QT_TRID_NOOP("价内价外"), "priceInOut", "priceInOutRate"),
                                       entry(QT_TRID_NOOP("涨跌幅"), "highAndLowLimited"),
                                       entry(QT_TRID_NOOP("成交量"), "volume"),
                                       entry(QT_TRID_NOOP("成交额"), "turnOver")};
    static const FieldEntries stocks{uniformEntry(),
                                     entry(QT_TRID_NOOP("市值"), "totalMarketCap"),
                                     entry(QT_TRID_NOOP("成交量"), "volume"),
                                     entry(QT_TRID_NOOP("成交额"), "turnOver"),
                                     entry(QT_TRID_NOOP("涨跌幅"), "highAndLowLimited"),
                                     entry(QT_TRID_NOOP("1周涨幅"), "highAndLowLimitedWeek"),
                                     entry(QT_TRID_NOOP("1月涨幅"), "highAndLowLimitedMonth"),
                                     entry(QT_TRID_NOOP("3月涨幅"), "highAndLowLimited3Month"),
                                     entry(QT_TRID_NOOP("6月涨幅"), "highAndLowLimited6Month"),
                                     entry(QT_TRID_NOOP("1年涨幅"), "highAndLowLimitedYear"),
                                     entry(QT_TRID_NOOP("今年涨幅"), "highAndLowLimitedThisYear")};
    return isWarrant(strategyType) ? warrants : stocks;
}

const FieldEntries& sizeFields(qint64 strategyType)
{
    // The last entry has a chart id of its own but requests "premium", as the premium axis does.
    // The chart can thus tell the two uses apart although the data is the same.
    static const FieldEntries warrants{uniformEntry(),
                                       entry(QT_TRID_NOOP("振幅"), "swing"),
                                       entry(QT_TRID_NOOP("成交量"), "volume"),
                                       entry(QT_TRID_NOOP("成交额"), "turnOver"),
                                       entry(QT_TRID_NOOP("街货占比"), "streetGoodRatio"),
                                       entry(QT_TRID_NOOP("杠杆比率"), "leverageRatio"),
                                       entry(QT_TRID_NOOP("溢价负相关"), "ColID_YjFxg", "premium")};
    static const FieldEntries stocks{uniformEntry(),
                                     entry(QT_TRID_NOOP("市值"), "totalMarketCap"),
                                     entry(QT_TRID_NOOP("流通市值"), "floatMarketCap", "comShsVal"),
                                     entry(QT_TRID_NOOP("成交量"), "volume"),
                                     entry(QT_TRID_NOOP("成交额"), "turnOver"),
                                     entry(QT_TRID_NOOP("市盈率ᵀᵀᴹ"), "peTtm", "peTTM"),
                                     entry(QT_TRID_NOOP("振幅"), "swing"),
                                     entry(QT_TRID_NOOP("换手率"), "turnOverRatio"),
                                     entry(QT_TRID_NOOP("3日平均换手率"), "avgTurnoverRate")};
    return isWarrant(strategyType) ? warrants : stocks;
}

Selections initialSelections(qint64 strategyType)
{
    // Positions in the menus above: warrants start with streetGoodRatio across and strikePrice up,
    // stocks with totalMarketCap across and peTtm up. Colour and size start uniform.
    return isWarrant(strategyType) ? Selections{4, 8, 0, 0} : Selections{0, 2, 0, 0};
}

Disabled disabledEntries(qint64 strategyType)
{
    if (strategyType != 3)
        return {};
    // Positions in the stock menus: axis 1 and 5 are floatMarketCap and turnOver, colour 3 is
    // turnOver, size 2 and 4 are floatMarketCap and turnOver. Inserting an entry before one of
    // them would disable the wrong field.
    return {{1, 5}, {3}, {2, 4}};
}

// For type 3, horizontal 5 and vertical 1 become 0 and 2. Entry 0 is in none of the disabled sets,
// so the fallback is itself selectable. Positions outside a menu pass through unchanged.
Selections moveOffDisabled(const Selections& s, qint64 strategyType)
{
    const Disabled d = disabledEntries(strategyType);
    Selections out = s;
    if (d.axis.contains(out.hor))
        out.hor = 0;
    if (d.axis.contains(out.ver))
        out.ver = d.axis.contains(2) ? 0 : 2;
    if (d.color.contains(out.color))
        out.color = 0;
    if (d.size.contains(out.size))
        out.size = 0;
    return out;
}

namespace {
// Turns a position outside the list into null, which filterKeys skips and chartIds shows as an
// empty id.
const FieldEntry* entryAt(const FieldEntries& list, int index)
{
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}
} // namespace

// The initial warrant selections 4, 8, 0, 0 give streetGoodRatio, strikePrice and
// relationLastPrice, as both uniform entries drop out. A field chosen twice appears twice, so a
// key's place in the list does not tell which selection it came from.
QStringList filterKeys(const Selections& s, qint64 strategyType)
{
    QStringList keys;
    const auto add = [&](const FieldEntries& list, int index) {
        if (const FieldEntry* e = entryAt(list, index); e && !e->key.isEmpty())
            keys << e->key;
    };
    add(axisFields(strategyType), s.hor);
    add(axisFields(strategyType), s.ver);
    add(colorFields(strategyType), s.color);
    add(sizeFields(strategyType), s.size);
    if (isWarrant(strategyType))
        keys << QStringLiteral("relationLastPrice");
    return keys;
}

// Unlike filterKeys, each selection keeps its own slot here, so an empty id does not shift the
// others.
ChartIds chartIds(const Selections& s, qint64 strategyType)
{
    const auto idOf = [](const FieldEntries& list, int index) {
        const FieldEntry* e = entryAt(list, index);
        return e ? e->id : QString();
    };
    return {idOf(axisFields(strategyType), s.hor), idOf(axisFields(strategyType), s.ver),
            idOf(colorFields(strategyType), s.color), idOf(sizeFields(strategyType), s.size)};
}

QList<Segment> segmentsOf(int count)
{
    QList<Segment> out;
    // 2500 codes give [0, 1000), [1000, 2000) and [2000, 2500), delayed by 0, 0.2 and 0.4 s.
    // Exactly 2000 give two segments with no empty third, and a count of 0 gives none.
    for (int i = 0; i * kSegmentSize < count; ++i)
        out.append({i, i * kSegmentSize, std::min(count, (i + 1) * kSegmentSize), kSegmentGapSeconds * i});
    return out;
}

// No value means that no allowance applies, which differs from "0", an allowance of nothing.
std::optional<QString> segmentRealTimeCount(const QVBubbleModels& models, const Segment& segment, bool canReadLv2)
{
    if (canReadLv2)
        return std::nullopt;
    int n = 0;
    // i is a position in the whole list, so the cap covers all segments together: one starting at
    // 1000 never enters the loop and returns "0". If three of the first 20 models are indexes and
    // the rest qualify, the first segment returns "17". Null models are not counted.
    for (int i = segment.begin; i < segment.end && i < models.size() && i < kBasicQuoteCap; ++i) {
        const QVBubbleModel* m = models[i].get();
        if (m && m->marketType() == 0 && !CommonTools::isIndexType(int(m->stockType())) &&
            !CommonTools::isFuturesType(int(m->stockType())))
            ++n;
    }
    return QString::number(std::min(n, kBasicQuoteCap));
}

// Counts entries without looking at their market or type: 7 give "7" and 300 give "20".
std::optional<QString> warrantRealTimeCount(int entries, bool canReadLv2)
{
    if (canReadLv2)
        return std::nullopt;
    return QString::number(std::min(entries, kBasicQuoteCap));
}

int keptResults(int count, qint64 strategyType, bool canReadLv2, qint64 relatedMarketType)
{
    // Level 2 is tested first and lifts the cap for warrants and stocks alike.
    if (canReadLv2)
        return count;
    if (isWarrant(strategyType))
        return std::min(count, kBasicQuoteCap);
    // Without Level 2, 50 stock results are cut to 20 for related market 0 and stay 50 for another
    // market; 12 stay 12 in both cases.
    return relatedMarketType == 0 && count >= kBasicQuoteCap ? kBasicQuoteCap : count;
}

bool refreshReloadsSegments(double secondsSinceStart, int reqCount, int currentReqCount)
{
    // The segments start spread out by the gap, so the wait grows with their number: three need
    // more than 5.6 s. Equal counts mean the load is complete, and then no amount of time triggers
    // a reload.
    return secondsSinceStart > 5.0 + kSegmentGapSeconds * reqCount && currentReqCount != reqCount;
}

QPoint hoverPopTopLeft(const QPoint& pointer, const QSize& popSize, const QRect& screen)
{
    const int mx = pointer.x(), my = pointer.y(), w = popSize.width(), h = popSize.height();
    // On a screen starting at 0, a pop-up 200 wide goes to x = 292 for a pointer at 500. At 205 it
    // would start at -3, so it moves to 221; at 150 it has no room on the left at all and moves to
    // 158.
    int x = mx - w - 8;
    if (mx - w < 0)
        x = mx + 8;
    else if (mx - w - 8 < screen.left())
        x = mx + 16;
    int y = my - h - 8;
    // With the screen's top at 0, a pop-up 100 high and a pointer at y = 60 would start at -48, so
    // it hangs at 68 instead.
    if (y < screen.top())
        y = my + 8;
    return {x, y};
}

qint64 planKindOf(qint64 strategyType)
{
    return strategyType == 1 || strategyType == 2 || strategyType == 3 || strategyType == 6 ? strategyType : 8;
}

// The results 2, 3 and 6 pass through planKindOf unchanged, and 3 is the type that disabledEntries
// restricts.
qint64 strategyTypeOfMarket(int marketType) { return marketType == 0 ? 2 : marketType == 2 ? 3 : 6; }

} // namespace qv::bubblescreen
