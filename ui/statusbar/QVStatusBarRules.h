#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

class QVIPItem;
class QVServerIPNode;

// The status bar's decisions without widgets: connection icon and tips, node grades, which
// marquee list a show type gives, and the clock's and the notice's date rules.
namespace qv::statusbar {

// ---- connection icon
struct LinkTip {
    QString image; // "QVCommon_link" / "QVCommon_unlink"
    QString text;  // the Chinese wording (lookup key)
};
// The icon and tip for the local network and the three connections' init flags; none for the
// combination quote down, platform up, quote push down (the icon then keeps what it shows).
std::optional<LinkTip> linkTip(bool localNet, bool hqUp, bool ptUp, bool hqPushUp);
// The tip's size from the text's width at 20 points height and its height at 114 points width:
// at most 120 wide (then as high as the text), else width + 10 by 18.
struct TipSize {
    double width = 0;
    double height = 0;
};
TipSize tipSize(double textWidth, double textHeightAt114);

// ---- node menu
inline constexpr int kConnectStateTag = 1685611372; // 'dxcl'
struct NodeGrade {
    QString text;  // "  (优)", "  (良)", "  (差)", empty for a node without addresses
    QColor color;  // "(良)": the white skin's accent, which the menu replaces with its skin's
    bool accent = false; // the grade is drawn in the skin's accent
};
NodeGrade nodeGrade(const QVServerIPNode& node);
// The node is in use on one of the three connections (it has all three addresses).
bool isConnectedNode(const QVServerIPNode& node, const QString& hqCode, const QString& hqPushCode,
                     const QString& ptCode);
// The connection-state item's text for a connected state (0 "已连接", 1 "连接中...", 2
// "已断线，点击重连"), as lookup key.
QString connectStateText(int connectedState);

// ---- marquee
// Whether show type 3 shows the Hong Kong / A-share list at the given time of day: yes when a
// bound is missing, else start <= now < end.
bool timeWindowShowsKHS(const QTime& now, const QTime& start, const QTime& end);

// ---- clock
// The hour and minute of a "MM/dd HH:mm:ss" text as hour * 100 + minute (0 when unreadable).
int clockNumber(const QString& beijingText);
// The tick's elapsed time is a whole multiple of 3 seconds.
bool isThirdSecond(double timeInterval);
// The holdings-transfer request range for a check on server date tipsTime ("yyyy-MM-dd"): none
// when the switch is "0" or today was checked; else from the stored date, or seven days before
// the last synchronised server date, to today.
struct TransferRange {
    QString startDate;
    QString endDate;
};
enum class TransferCheck { Ask, SwitchedOff, DoneToday };
TransferCheck transferCheck(const QString& switchValue, const QString& storedDate, const QString& tipsTime);
TransferRange transferRange(const QString& storedDate, const QString& tipsTime, const QDate& lastSyncedDate);

// ---- holdings-transfer notice
// The dates of the counting-analysis jump of a line traded on tradeDate ("yyyy-MM-dd"): two days
// before to one day before; empty texts for an unreadable date.
struct AnalysisRange {
    QString start;
    QString end;
};
AnalysisRange analysisRange(const QString& date);

} // namespace qv::statusbar
