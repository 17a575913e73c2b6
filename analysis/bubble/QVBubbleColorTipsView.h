#pragma once

#include "models/strategy/QVBubbleColors.h"
#include "ui/controls/QVBaseView.h"

#include <QColor>

// The colour legend under the bubble chart: one row of boxes along its top that explains the
// chart's colouring (warrant kinds, issuers, rise/fall bands or amount steps; nothing for the
// uniform colour). The bubble chart screen copies the chart's colour id and extremes into it
// after each reload.
class QVBubbleColorTipsView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVBubbleColorTipsView(QWidget* parent = nullptr);

    QString colorID() const { return m_colorID; }
    void setColorID(const QString& id) { m_colorID = id; }
    QString maxValue() const { return m_maxValue; }
    void setMaxValue(const QString& v) { m_maxValue = v; }
    QString minValue() const { return m_minValue; }
    void setMinValue(const QString& v) { m_minValue = v; }
    // Text colour of the amount strip ("kTheme_t_explain" until set).
    QColor volAmountColor() const;
    void setVolAmountColor(const QColor& c) { m_volAmountColor = c; }
    double leftGap() const { return m_leftGap; }

    void reloadData();
    // Text colour of a label drawn inside a box of this fill.
    static QColor boxLabelColor(const QColor& fill);
    // The boxes the last paint drew (view coordinates).
    const std::vector<qv::bubble::LegendBox>& boxes() const { return m_boxes; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_colorID, m_maxValue, m_minValue;
    QColor m_volAmountColor;
    double m_leftGap = qv::bubble::kLegendLeftGap;
    std::vector<qv::bubble::LegendBox> m_boxes;
};
