#pragma once

#include "proto/warrant_futures_quote.pb.h"
#include "ui/controls/QVThemeColor.h"

#include <QList>
#include <QWidget>

class QVBaseView;
class QVLabel;

// One price zone row of the CBBC street distribution table: the zone's bounds, a horizontal bar
// for its outstanding quantity over five scale lines, the quantity and its one-day change, and
// the "重货区" label over the bar of the heaviest zones. The page hands it its record, then sets
// the bar's length, thickness and colour, the label's visibility and the change's colour.
class QVBarChartCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIntervalWidth = 112;  // the bounds' column; the bar starts after it
    static constexpr int kScaleLength = 304;    // four scale steps
    static constexpr int kTextGap = 6;

    explicit QVBarChartCell(QWidget* parent = nullptr);

    // Stores the record, resets the look (upDataUI) and fills the texts.
    void setDetailModel(const HqOutstandingDetailVO& model);
    const HqOutstandingDetailVO& detailModel() const { return m_detailModel; }
    // Text colours "kTheme_t_main", the bar "kTheme_Deal_buyBg", the scale lines "kTheme_Notes_line".
    void upDataUI();

    void setBarChartWidth(int width);
    int barChartWidth() const { return m_barChartWidth; }
    void setBarChartHeight(double height);
    double barChartHeight() const { return m_barChartHeight; }
    void setBarColor(const qv::ThemeColor& color);
    void setChangeColor(const qv::ThemeColor& color);
    void setHeavyLabelHidden(bool hidden);

    QVLabel* intervalTxt() const { return m_intervalTxt; }
    QVLabel* zhqTxt() const { return m_zhqTxt; }
    QVLabel* numTxt() const { return m_numTxt; }
    QVLabel* changeTxt() const { return m_changeTxt; }
    QVBaseView* barChartView() const { return m_barChartView; }
    const QList<QVBaseView*>& scaleLines() const { return m_lines; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();

    QVLabel* m_intervalTxt = nullptr;
    QVLabel* m_zhqTxt = nullptr;
    QVLabel* m_numTxt = nullptr;
    QVLabel* m_changeTxt = nullptr;
    QVBaseView* m_barChartView = nullptr;
    QList<QVBaseView*> m_lines;
    int m_barChartWidth = 1;
    double m_barChartHeight = 14;
    HqOutstandingDetailVO m_detailModel;
};
