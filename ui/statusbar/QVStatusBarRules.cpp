/*
 * Holds the status bar's decisions as functions that work from their arguments alone and keep no
 * state that affects a result. Callers pass in connection flags, texts, dates and times and get
 * back texts, colours, sizes or ranges to use. The two transfer functions belong together:
 * transferCheck tells whether to ask, transferRange for which days.
 */
#include "ui/statusbar/QVStatusBarRules.h"

#include "net/nodes/QVServerIPNode.h"

#include <QRegularExpression>

#include <cmath>

namespace qv::statusbar {

std::optional<LinkTip> linkTip(bool localNet, bool hqUp, bool ptUp, bool hqPushUp)
{
    const QString down = QStringLiteral("QVCommon_unlink");
    if (!localNet)
        return LinkTip{down, QStringLiteral("网络断开")};
    if (hqPushUp) {
        if (hqUp && ptUp)
            return LinkTip{QStringLiteral("QVCommon_link"), QStringLiteral("已连接")};
        if (hqUp)
            return LinkTip{down, QStringLiteral("交易断开")};
        // A missing quote connection is named before a missing platform one, so this text also
        // covers both being down.
        return LinkTip{down, QStringLiteral("行情断开")};
    }
    if (hqUp && ptUp)
        return LinkTip{down, QStringLiteral("[行情断开]")};
    if (hqUp)
        return LinkTip{down, QStringLiteral("[服务断开]")};
    if (!ptUp)
        return LinkTip{down, QStringLiteral("服务断开")};
    // Reached only with hqUp and hqPushUp false and ptUp true.
    return std::nullopt;
}

TipSize tipSize(double textWidth, double textHeightAt114)
{
    // A text 121 wide gets a width of 120 and the wrapped height; one 80 wide gets 90 x 18.
    if (textWidth > 120)
        return {120, textHeightAt114};
    return {textWidth + 10, 18};
}

NodeGrade nodeGrade(const QVServerIPNode& node)
{
    const QVIPItem* first = node.quoteItem();
    if (!first)
        return {QString(), QColor(Qt::black)};
    // Any packet loss or an average above 250 gives the lowest grade, however good the other
    // values are. Without loss, 100 is still "(优)" and 180 is "(良)".
    if (first->reachable && first->percentPacketLoss <= 0 && first->avgRespTime <= 250) {
        if (first->avgRespTime > 100)
            return {QStringLiteral("  (良)"), QColor(QStringLiteral("#CC6600")), true};
        return {QStringLiteral("  (优)"), QColor(QStringLiteral("#1AA665"))};
    }
    return {QStringLiteral("  (差)"), QColor(QStringLiteral("#E6162D"))};
}

bool isConnectedNode(const QVServerIPNode& node, const QString& hqCode, const QString& hqPushCode,
                     const QString& ptCode)
{
    // A node with fewer than three addresses is not reported as connected, even if its code
    // matches.
    if (node.ipList.size() < 3)
        return false;
    return node.code == hqCode || node.code == hqPushCode || node.code == ptCode;
}

QString connectStateText(int connectedState)
{
    switch (connectedState) {
    case 0:
        return QStringLiteral("已连接");
    case 1:
        return QStringLiteral("连接中...");
    default:
        return QStringLiteral("已断线，点击重连");
    }
}

bool timeWindowShowsKHS(const QTime& now, const QTime& start, const QTime& end)
{
    if (!start.isValid() || !end.isValid())
        return true;
    // The end is exclusive: for 09:00 to 16:00, 09:00 counts and 16:00 does not.
    return start <= now && now < end;
}

int clockNumber(const QString& beijingText)
{
    static const QRegularExpression re(QStringLiteral("(\\d{2}):(\\d{2}):\\d{2}"));
    const QRegularExpressionMatch m = re.match(beijingText);
    if (!m.hasMatch())
        return 0;
    // "09:05:12" gives 905. Midnight gives 0 as well, so callers cannot tell it from unreadable
    // text.
    return m.captured(1).toInt() * 100 + m.captured(2).toInt();
}

bool isThirdSecond(double timeInterval)
{
    // 0 and 6.0 pass, 6.5 and 7.0 do not.
    return std::floor(timeInterval) == timeInterval && std::fmod(timeInterval, 3.0) == 0;
}

TransferCheck transferCheck(const QString& switchValue, const QString& storedDate, const QString& tipsTime)
{
    // The switch is tested before the dates, and an empty value counts as switched on.
    if (!switchValue.isEmpty() && switchValue == u"0")
        return TransferCheck::SwitchedOff;
    if (storedDate == tipsTime)
        return TransferCheck::DoneToday;
    return TransferCheck::Ask;
}

TransferRange transferRange(const QString& storedDate, const QString& tipsTime, const QDate& lastSyncedDate)
{
    TransferRange r;
    // Without a stored date, a last sync on the 10th starts the range on the 3rd.
    r.startDate = !storedDate.isEmpty() ? storedDate : lastSyncedDate.addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
    r.endDate = tipsTime;
    return r;
}

AnalysisRange analysisRange(const QString& date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return {};
    // Counts calendar days, weekends included: a trade on the 10th gives the 8th to the 9th.
    const QDate end = d.addDays(-1);
    return {end.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")), end.toString(QStringLiteral("yyyy-MM-dd"))};
}

} // namespace qv::statusbar
