/*
 * Picks the help text for a security's tick list from its market type and stock type, and pairs it
 * with the height the tip adds under the text. The lookup is a chain of early returns: the first
 * matching case wins, so the order of the cases matters. Texts of several lines are localised line
 * by line and joined with newlines; a combination that matches no case gives an empty text and a
 * pad of 0.
 */
#include "quote/ticks/PerTradeLegend.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString joinedLegendLines(std::initializer_list<const char*> lines)
{
    QStringList out;
    // An empty entry skips the localiser and stays an empty line; that is how the blank line
    // before the closing note is made.
    for (const char* line : lines)
        out << (*line ? QVLocalizedString(line) : QString());
    return out.join(u'\n');
}

} // namespace

namespace qv::ticks {

std::pair<QString, int> perTradeLegend(qint64 markType, qint64 stockType)
{
    // Futures are known by stock type alone, so they are tested before the markets, whose legends
    // would otherwise be returned for them.
    if (CommonTools::isFuturesType(int(stockType)))
        return {QVLocalizedString("'R' - 特定条件/价格交易，或报告交易"), 10};
    // Options come before the general case for market 2, which would catch them too.
    if (markType == 2 && CommonTools::isUSOptionTypeStockType(int(markType), int(stockType)))
        return {joinedLegendLines({QT_TRID_NOOP("'C1':取消除最后报告或开盘报告以外的交易报告 "), QT_TRID_NOOP("'C2':取消上次报告的交易"),
                              QT_TRID_NOOP("'C3':取消当天第一笔交易"),
                              QT_TRID_NOOP("'C4':该交易是当天针对该特定期权合约唯一报告的交易，现予以取消"),
                              QT_TRID_NOOP("'O1':交易报告延迟且顺序错误"), QT_TRID_NOOP("'O2':开盘交易报告延迟且顺序错误"),
                              QT_TRID_NOOP("'U1':交易在正常交易时间之外执行"), QT_TRID_NOOP("'U2':交易在正常交易时间之外执行"), "",
                              QT_TRID_NOOP("注:点击“?”按钮查看更多")}),
                20};
    if (markType == 2)
        return {joinedLegendLines({QT_TRID_NOOP("'　' : 自动对盘"), QT_TRID_NOOP("'Ａ' : 收购"), QT_TRID_NOOP("'Ｂ' : 批量交易"), QT_TRID_NOOP("'Ｃ' : 现金交易"), QT_TRID_NOOP("'Ｄ' : 分销"),
                              QT_TRID_NOOP("'Ｆ' : 跨市场交易"), QT_TRID_NOOP("'Ｇ' : 批量卖出"), QT_TRID_NOOP("'Ｈ' : 离价交易"), QT_TRID_NOOP("'Ｉ' : 碎股交易"),
                              QT_TRID_NOOP("'Ｋ' : 第127条交易（纽交所规则）或第155条交易"), QT_TRID_NOOP("'Ｌ' : 延迟交易"), "",
                              QT_TRID_NOOP("注：点击“?”按钮查看更多")}),
                10};
    if (markType == 1)
        return {joinedLegendLines({QT_TRID_NOOP("'↑' - 外盘,以卖一或更高的价格主动买入股票"), QT_TRID_NOOP("'↓' - 内盘,以买一或更低的价格主动卖出股票"),
                              QT_TRID_NOOP("'‒' - 中性盘,以买一价与卖一价撮合成交")}),
                10};
    if (markType == 0)
        return {joinedLegendLines({QT_TRID_NOOP("'　' : 自动对盘"), QT_TRID_NOOP("'Ｐ' : 开市前成交盘"), QT_TRID_NOOP("'Ｍ' : 非自动对盘"), QT_TRID_NOOP("'Ｙ' : 同一证券商自动对盘"),
                              QT_TRID_NOOP("'Ｘ' : 同一证券商非自动对盘"), QT_TRID_NOOP("'Ｄ' : 碎股交易"), QT_TRID_NOOP("'Ｕ' : 竞价交易"),
                              QT_TRID_NOOP("'＊' : 交易的一方不是香港交易所的成员，属于场外交易"),
                              QT_TRID_NOOP("' ↑ ' : 主动买入（外盘），即以卖一价或更高的价格成交股票"),
                              QT_TRID_NOOP("' ↓ ' : 主动卖出（内盘），即以买一价或更低的价格成交股票"),
                              QT_TRID_NOOP("' ◆ ' : 中性盘，即以买一价与卖一价之间的价格撮合成交"), "", QT_TRID_NOOP("注：点击“?”按钮查看更多")}),
                10};
    return {QString(), 0};
}


} // namespace qv::ticks
