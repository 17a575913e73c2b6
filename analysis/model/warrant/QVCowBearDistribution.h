#pragma once

#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QList>
#include <QString>

#include <optional>

// The widget-free state of the CBBC street distribution page: the bear and bull zones of the
// last detail answer, the rows of the zone table they make (bear zones, the division row, bull
// zones, the scale row), the scale step and each bar's length and marks, the selected row and
// what choosing a row does (highlight, screening conditions of its zone). The page owns one.
class QVCowBearDistribution {
public:
    enum class RowKind { None, Bear, Division, Bull, Scale };

    static constexpr double kBarRowHeight = 32;
    static constexpr double kDivisionRowHeight = 24;
    static constexpr double kScaleRowHeight = 30;
    static constexpr double kBoxReserve = 78;      // the box height not given to the zone rows
    static constexpr double kFullScale = 304;      // bar length of four scale steps
    static constexpr double kHeavyLabelScale = 324;
    static constexpr int kHeavyLabelMinWidth = 40;
    static constexpr double kBarThickness = 0.4375; // of the bar-row height
    static inline const QString kNoValueText = QStringLiteral("----/--/--");

    // ---- the answers
    void setZones(const QList<HqOutstandingDetailVO>& bears, const QList<HqOutstandingDetailVO>& bulls);
    // Takes a detail answer's zones and returns the row the zone table selects next (the first
    // row below the division row); the selected row falls back to 0 when it no longer fits.
    int applyDetailAnswer(const QList<HqOutstandingDetailVO>& bears, const QList<HqOutstandingDetailVO>& bulls);
    const QList<HqOutstandingDetailVO>& bears() const { return m_bears; }
    const QList<HqOutstandingDetailVO>& bulls() const { return m_bulls; }
    int bearCount() const { return int(m_bears.size()); }
    int bullCount() const { return int(m_bulls.size()); }
    bool hasBothGroups() const { return !m_bears.isEmpty() && !m_bulls.isEmpty(); }
    bool isEmpty() const { return m_bears.isEmpty() && m_bulls.isEmpty(); }

    // ---- rows
    int rowCount() const;
    RowKind rowKind(int row) const;
    // The zone of a bear or bull row.
    const HqOutstandingDetailVO* zoneAt(int row) const;
    double barRowHeight(double boxHeight) const;
    double rowHeight(int row, double boxHeight) const;

    // ---- bars
    // The step between scale ticks (the scale row shows s, 2s, 3s, 4s).
    qint64 scaleStep() const { return m_scaleStep; }
    static qint64 scaleStepForLargest(qint64 largest);
    // Bar length in points, at least 1.
    int barWidth(int row) const;
    static int barWidthFor(const QString& num, qint64 step);
    // The heavy-zone label over the bar: the group's largest quantity and wide enough.
    bool showsHeavyLabel(int row) const;
    // The change text stands out: no zone of the same group has a larger absolute change.
    bool hasLargestChange(int row) const;

    // ---- selection
    qint64 selectRow() const { return m_selectRow; }
    void setSelectRow(qint64 row) { m_selectRow = row; }
    // The outcome of the zone table's selection of a row.
    struct Selection {
        bool taken = false;       // the selection moved (highlight, selectRow, screening)
        qint64 previousRow = -1;  // the row losing its highlight
    };
    Selection selectionDidChange(int row);
    // Rows that can show the selected background (the scale row never does).
    bool canHighlight(qint64 row) const { return row >= 0 && row < bearCount() + bullCount() + 1; }

    // ---- screening the selected zone
    struct Screening {
        QList<HqPickerConditionVo> conditions;
        QString title;   // "只衍生品符合回收价" and the zone's bounds
        bool isBear = false;
    };
    // Nothing when the selected row is no zone (the result table is emptied then).
    std::optional<Screening> screeningOfSelectedRow() const;
    // The "more conditions" link opens the bear side when a bear row is selected.
    bool selectedRowIsBear() const { return m_selectRow >= 0 && m_selectRow < bearCount(); }

    // ---- texts
    static QString intervalText(const HqOutstandingDetailVO& zone);
    static QString changeText(const QString& changeNum);
    static QString ratioText(const QString& ratio);
    static QString textOrNoValue(const QString& text);
    // The width of the bull part of the split bar (50 when both ratios read 0).
    static double bullPartWidth(const QString& bullRatio, const QString& bearRatio);
    static bool ratiosBothZero(const QString& bullRatio, const QString& bearRatio);

private:
    const QList<HqOutstandingDetailVO>* groupOf(int row) const;
    void computeScaleStep();

    QList<HqOutstandingDetailVO> m_bears;
    QList<HqOutstandingDetailVO> m_bulls;
    qint64 m_scaleStep = 1;
    qint64 m_selectRow = -1;
};
