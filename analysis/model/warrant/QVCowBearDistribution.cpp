/*
 * Turns the bear and bull zones of one answer into table rows, bar lengths, marks, a selected row
 * and screening conditions. The row index ties it together: bears come first, then the division
 * row, the bulls and the scale row. rowKind decodes an index for heights and bars, while the
 * selection methods do the same arithmetic on their own, so a change to the row layout has to
 * reach both. Zones enter through setZones, which also renews the scale step that bar lengths
 * depend on. The selected row outlives an answer and is corrected only in applyDetailAnswer.
 */
#include "analysis/model/warrant/QVCowBearDistribution.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>

// The step comes from the largest quantity of both lists, so it is recomputed after both are
// stored. The selected row is left alone here.
void QVCowBearDistribution::setZones(const QList<HqOutstandingDetailVO>& bears, const QList<HqOutstandingDetailVO>& bulls)
{
    m_bears = bears;
    m_bulls = bulls;
    computeScaleStep();
}

// With 3 bears and 2 bulls the rows are 0 to 6: a selected row 6 stays, while 7 or -1 becomes 0,
// and the result is 4, the first bull. Without bulls the returned index is that of the scale row.
int QVCowBearDistribution::applyDetailAnswer(const QList<HqOutstandingDetailVO>& bears,
                                             const QList<HqOutstandingDetailVO>& bulls)
{
    setZones(bears, bulls);
    if (m_selectRow == -1 || m_selectRow >= bearCount() + bullCount() + 2)
        m_selectRow = 0;
    return bearCount() + 1;
}

// One group is enough to bring in both the division and the scale row. With no zones there are no
// rows, which makes rowKind answer None for every index.
int QVCowBearDistribution::rowCount() const
{
    return isEmpty() ? 0 : bearCount() + bullCount() + 2;
}

// The tests build on each other in this order. With 3 bears and 2 bulls, rows 0 to 2 are bears, 3
// is the division, 4 and 5 are bulls and 6 is the scale.
QVCowBearDistribution::RowKind QVCowBearDistribution::rowKind(int row) const
{
    const int b = bearCount(), u = bullCount();
    if (row < 0 || row >= rowCount())
        return RowKind::None;
    if (row < b)
        return RowKind::Bear;
    if (row == b)
        return RowKind::Division;
    if (row <= b + u)
        return RowKind::Bull;
    return RowKind::Scale;
}

// The pointer leads into the stored lists, so it must not be kept across the next setZones.
// Division, scale and out-of-range rows give null.
const HqOutstandingDetailVO* QVCowBearDistribution::zoneAt(int row) const
{
    switch (rowKind(row)) {
    case RowKind::Bear:
        return &m_bears[row];
    case RowKind::Bull:
        // Skips the bears and the division row: with 3 bears, row 4 is bull 0.
        return &m_bulls[row - bearCount() - 1];
    default:
        return nullptr;
    }
}

// Null for exactly the rows where zoneAt is null, so a caller that has checked zoneAt may
// dereference this result.
const QList<HqOutstandingDetailVO>* QVCowBearDistribution::groupOf(int row) const
{
    switch (rowKind(row)) {
    case RowKind::Bear:
        return &m_bears;
    case RowKind::Bull:
        return &m_bulls;
    default:
        return nullptr;
    }
}

// Zone rows grow to fill a tall box. Five zones need more than 32 x 5 + 78 = 238; a box of 328
// then gives (328 - 78) / 5 = 50 each. At 238 both formulas give 32, so the height does not jump.
// Asking for both groups also keeps the divisor above 0.
double QVCowBearDistribution::barRowHeight(double boxHeight) const
{
    const int zones = bearCount() + bullCount();
    if (hasBothGroups() && boxHeight > kBarRowHeight * zones + kBoxReserve)
        return (boxHeight - kBoxReserve) / zones;
    return kBarRowHeight;
}

double QVCowBearDistribution::rowHeight(int row, double boxHeight) const
{
    switch (rowKind(row)) {
    case RowKind::Division:
        return kDivisionRowHeight;
    case RowKind::Scale:
        return kScaleRowHeight;
    default:
        return barRowHeight(boxHeight);
    }
}

// ---------------------------------------------------------------- bars

qint64 QVCowBearDistribution::scaleStepForLargest(qint64 largest)
{
    // Four steps cover the largest quantity, rounded up; no zones (largest -1) gives 1.
    return largest / 4 + (largest % 4 != 0 ? 1 : 0);
}

// Both groups share one step, so their bars can be compared. A largest quantity of 10 gives step 3
// and ticks 3, 6, 9 and 12; if all quantities are 0 the step is 0, which scaledLength catches
// before dividing.
void QVCowBearDistribution::computeScaleStep()
{
    qint64 largest = -1;
    for (const QList<HqOutstandingDetailVO>* group : {&m_bears, &m_bulls})
        for (const HqOutstandingDetailVO& zone : *group)
            largest = std::max(largest, qv::textLongLongValue(QString::fromStdString(zone.num())));
    m_scaleStep = scaleStepForLargest(largest);
}

namespace {

// The integer part of num / (4 step) x length; 0 when the step is 0 (all quantities 0).
qint64 scaledLength(const QString& num, qint64 step, double length)
{
    if (step <= 0)
        return 0;
    // For quantity 10, step 3 and length 304 this is 10 / 12 x 304 = 253.3, cut to 253.
    return qv::integerPartOf(qv::textDoubleValue(num) / (4.0 * double(step)) * length).value_or(0);
}

QString numOf(const HqOutstandingDetailVO& zone)
{
    return QString::fromStdString(zone.num());
}

} // namespace

// Lengths below 2 become 1, so a zone with quantity 0 still shows a sliver. The cap comes before
// the cast because the length is computed in 64 bits.
int QVCowBearDistribution::barWidthFor(const QString& num, qint64 step)
{
    const qint64 w = scaledLength(num, step, kFullScale);
    return w < 2 ? 1 : int(std::min<qint64>(w, INT_MAX));
}

int QVCowBearDistribution::barWidth(int row) const
{
    const HqOutstandingDetailVO* zone = zoneAt(row);
    return zone ? barWidthFor(numOf(*zone), m_scaleStep) : 0;
}

// Zones tied for the group's largest quantity all pass the loop. The width test then uses the step
// shared by both groups, so the top zone of a much smaller group can fail it: at step 3, quantity
// 1 gives 27 and no label, quantity 2 gives 54 and a label.
bool QVCowBearDistribution::showsHeavyLabel(int row) const
{
    const HqOutstandingDetailVO* zone = zoneAt(row);
    if (!zone)
        return false;
    const double value = qv::textDoubleValue(numOf(*zone));
    for (const HqOutstandingDetailVO& other : *groupOf(row))
        if (qv::textDoubleValue(numOf(other)) > value)
            return false;
    return scaledLength(numOf(*zone), m_scaleStep, kHeavyLabelScale) >= kHeavyLabelMinWidth;
}

// Signs are dropped, so -500 outranks +300. Ties are all marked, including a group whose changes
// are all 0.
bool QVCowBearDistribution::hasLargestChange(int row) const
{
    const HqOutstandingDetailVO* zone = zoneAt(row);
    if (!zone)
        return false;
    const double change = std::fabs(qv::textDoubleValue(QString::fromStdString(zone->changenum())));
    for (const HqOutstandingDetailVO& other : *groupOf(row))
        if (std::fabs(qv::textDoubleValue(QString::fromStdString(other.changenum()))) > change)
            return false;
    return true;
}

// ---------------------------------------------------------------- selection

QVCowBearDistribution::Selection QVCowBearDistribution::selectionDidChange(int row)
{
    const int b = bearCount(), u = bullCount();
    Selection out;
    if (row < 0 || row > b + u + 1)
        return out;
    // With both groups the division and scale rows cannot be chosen; with one group they can
    // (and screen nothing).
    if (hasBothGroups() && (row == b || row == b + u + 1))
        return out;
    out.taken = true;
    // Read before the overwrite, so the caller can clear the old highlight. Choosing the selected
    // row again counts as taken, with previousRow equal to row.
    out.previousRow = m_selectRow;
    m_selectRow = row;
    return out;
}

// Checks the range itself because setSelectRow accepts any value. -1, the division row and the
// scale row leave zone null and give no screening.
std::optional<QVCowBearDistribution::Screening> QVCowBearDistribution::screeningOfSelectedRow() const
{
    const int b = bearCount(), u = bullCount();
    const HqOutstandingDetailVO* zone = nullptr;
    bool isBear = false;
    if (m_selectRow >= 0 && m_selectRow < b) {
        zone = &m_bears[int(m_selectRow)];
        isBear = true;
    } else if (m_selectRow > b && m_selectRow < b + u + 1) {
        zone = &m_bulls[int(m_selectRow) - b - 1];
    }
    if (!zone)
        return std::nullopt;
    Screening s;
    s.isBear = isBear;
    HqPickerConditionVo type;
    type.set_key("warrantTypeList");
    type.set_pickfieldtype("2");
    type.add_value(std::string(isBear ? "4" : "3"));
    HqPickerConditionVo status;
    status.set_key("securityStatus");
    status.set_pickfieldtype("1");
    HqPickerConditionVo price;
    price.set_key("recoveryPrice");
    price.set_pickfieldtype("6");
    // The zone's bounds go out as the server's own text, unparsed, and the title repeats the same
    // text.
    price.set_minval(zone->from());
    price.set_maxval(zone->to());
    s.conditions = {type, status, price};
    s.title = QVLocalizedString("只衍生品符合回收价") + QString::fromStdString(zone->from()) + u'~'
              + QString::fromStdString(zone->to());
    return s;
}

// ---------------------------------------------------------------- texts

QString QVCowBearDistribution::intervalText(const HqOutstandingDetailVO& zone)
{
    return QString::fromStdString(zone.from()) + u'~' + QString::fromStdString(zone.to());
}

// The number is parsed only to decide on the plus sign; the text itself is kept: "1200" gives
// "[+1200]", "-300" gives "[-300]" and "0" gives "[0]".
QString QVCowBearDistribution::changeText(const QString& changeNum)
{
    return qv::textDoubleValue(changeNum) > 0 ? QStringLiteral("[+%1]").arg(changeNum) : QStringLiteral("[%1]").arg(changeNum);
}

QString QVCowBearDistribution::ratioText(const QString& ratio)
{
    return ratio + u'%';
}

QString QVCowBearDistribution::textOrNoValue(const QString& text)
{
    return text.isEmpty() ? kNoValueText : text;
}

bool QVCowBearDistribution::ratiosBothZero(const QString& bullRatio, const QString& bearRatio)
{
    return qv::textDoubleValue(bullRatio) == 0 && qv::textDoubleValue(bearRatio) == 0;
}

double QVCowBearDistribution::bullPartWidth(const QString& bullRatio, const QString& bearRatio)
{
    // A ratio outside 0..100 would push the bear part out of the 100-point bar.
    return ratiosBothZero(bullRatio, bearRatio) ? 50 : std::clamp(qv::textDoubleValue(bullRatio), 0.0, 100.0);
}
