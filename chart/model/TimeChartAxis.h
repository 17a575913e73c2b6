#pragma once

// The time axis of the time-sharing chart without widgets: how many minute slots a day has, which
// texts its labels carry, where the labels and the vertical rules stand. Four kinds of axis: fixed
// day axes (Hong Kong stocks and day futures, A shares), the grey market, Hong Kong futures with a
// night session (two date labels), and axes walked from the day's trading periods (US, Singapore,
// the newer Hong Kong futures). Coordinates are the chart's own (bottom-left origin).

#include "models/chart/KLineCommon.h"

#include <QDate>
#include <QList>
#include <QTimeZone>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace qv {

// Hong Kong futures types whose axis is walked from their trading periods.
inline bool isNewHKFuturesType(qint64 stockType)
{
    return stockType == 1201 || (stockType >= 1205 && stockType < 2200);
}
// Hong Kong futures that trade the evening before.
inline bool isNightSessionFutures(qint64 marketType, qint64 stockType)
{
    return marketType == 0 && (stockType == 1000 || stockType == 1002 || stockType == 1204);
}

// What decides the slots and label texts of a day.
struct TimeTagsInput {
    qint64 marketType = 0;
    qint64 stockType = 0;
    bool isPreIpo = false;
    bool isEarlyClose = false;
    bool isKcbCyb = false;
    double xWidth = 0;
    // The server's axis marks (their dates), for the two date labels of night futures.
    QStringList scaleDates;
    // The server clock's date and time of day (Hong Kong wall clock), when no marks came; without a
    // time the evening's reading (the night session opened today).
    QDate today;
    QTime time;
    // The day's trading periods where the axis follows them (nothing when the market has none).
    std::optional<KLineCommon::TradingDay> periods;
};
// Each member is set only when the day changes it.
struct TimeTags {
    std::optional<qint64> maxCount;
    std::optional<QStringList> tips;
};
TimeTags timeTags(const TimeTagsInput& in);

// A server axis-mark date as a label: "20260315" and "0315" both read "03/15"; other texts as
// they are.
QString scaleDateLabel(const QString& date);
// The two date labels of a night-futures axis: the first mark's date and the fourth's (the
// last's when fewer came). Without marks, those of the trading day the clock is in: the evening its
// night session opened (today from 17:15 on a weekday, else the weekday before) and the next
// calendar day; without a time, today and the next day.
std::pair<QString, QString> nightFuturesDates(const QStringList& scaleDates, const QDate& today,
                                              const QTime& time = QTime());

// One time label: its text, frame (whole points) and alignment; a hidden label is not shown.
struct TimeAxisLabel {
    QString text;
    QRectF frame;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool visible = true;
};

// The labels and rules of one draw.
struct TimeAxisLayout {
    std::vector<TimeAxisLabel> labels;
    // Thin rules, as offsets from the plot's left edge (what the indicator panes repeat).
    std::vector<double> ruleOffsets;
    // The bold separator (lunch break or midnight), as an offset; fixed axes only.
    std::optional<double> separatorOffset;
    // Absolute x of the separator, or of the middle of a grey-market day (read by the depth map).
    std::optional<double> coordMidDateX;
    // Rules are walked from the periods (drawn from the offsets, no separator).
    bool sessionRules = false;
    // The session pass had no periods: the previous draw's labels and rules stand.
    bool keepPrevious = false;
};

struct TimeAxisInput {
    qint64 marketType = 0;
    qint64 stockType = 0;
    bool isPreIpo = false;
    bool isKcbCyb = false;
    QStringList tips;
    std::optional<KLineCommon::TradingDay> periods;
    qint64 maxCount = 0;
    double xWidth = 0;
    double volBarWidth = 0;
    double bottomGap = 16;
    QRectF priceFrame, volumeFrame, bottomFrame;
};
TimeAxisLayout timeAxisLayout(const TimeAxisInput& in);

// Hides the labels that would touch the one before them on a narrow axis (their text widths
// measured by the caller, in order), keeping the first and the last: a label is shown whole and
// apart from its neighbours, or not at all. `gap` is the least room between two texts.
void hideCrowdedTimeLabels(std::vector<TimeAxisLabel>& labels, const std::vector<double>& textWidths, double gap = 4);

// The minutes between two labels of a walked axis, from the width of one hour.
int sessionLabelStep(double hourWidth);

// The slot of a wall-clock minute on a day of periods (nothing outside them): the order in which
// the chart lays minutes out.
std::optional<qint64> slotOfMinute(const KLineCommon::TradingDay& day, int hour, int minute);

// The wall-clock minute that begins a slot (hours past 24 wrap); nothing past the day's end.
std::optional<std::pair<int, int>> minuteOfSlot(const KLineCommon::TradingDay& day, qint64 slot);

// A day's minutes laid out on its slots: each record goes to the slot of the minute it began
// (records are stamped with their end); a slot without trades after a traded one carries that
// minute's price, average and running totals with no volume; slots before the first trade hold
// placeholders. Records outside the day's periods (another session's) are left out.
QList<std::shared_ptr<QVChartRecord>> alignMinutesToSlots(const QList<std::shared_ptr<QVChartRecord>>& records,
                                                         const KLineCommon::TradingDay& day, const QTimeZone& zone);

} // namespace qv
