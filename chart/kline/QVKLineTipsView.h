#pragma once

// The K-line chart's tips box: the date, an optional superimposed name row, then open, high, low,
// close, change, change percentage, volume, turnover amount and turnover rate of the bar under the
// crosshair, on a translucent bordered box. The chart shows one for its own security and one per
// superimposed security; the box can live in a borderless pop window of its own.
// QVKLineTimeTipsLabel is the small value tag beside the price or time axis.

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVPopWindow.h"

#include <QList>
#include <QPointer>
#include <QSize>

class QVChartRecord;
class QVLabel;
class KLineChartEntity;

class QVKLineTipsView : public QVBaseView, public QVPopWindowDelegate {
    Q_OBJECT
public:
    explicit QVKLineTipsView(bool superimposed = false, QWidget* parent = nullptr);
    static QVKLineTipsView* klineTipsView(bool superimposed) { return new QVKLineTipsView(superimposed); }
    ~QVKLineTipsView() override;

    // Fills every row from a bar and the entity's quote model.
    void updateData(const QVChartRecord& record, const KLineChartEntity& entity);

    // The box's height: the chart's own box hides the turnover rows of an index.
    static double heightFor(bool isIndex, bool superimposed, bool hkIndex = true);
    static constexpr double kWidth = 140;

    bool isSuperimposeTipsView() const { return m_superimposed; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    QVLabel* lblName() const { return m_name; }
    QVLabel* lblTime() const { return m_time; }
    const QList<QVLabel*>& lblTipsArray() const { return m_captions; }
    // The width that holds every caption and value of the rows shown whole.
    int requiredWidth() const;
    const QList<QVLabel*>& valueLabels() const { return m_values; }
    int layoutCount() const { return m_layoutCount; }

    // The pop window, made on first use; shown at a global frame without taking focus.
    QVPopWindow* popWindow();
    void showTipsWindow(const QRect& globalFrame);
    QRect windowFrame() const;
    void dismissWindow();

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRows();

    bool m_superimposed = false;
    double m_fontNo = 11.0;
    QSize m_currentSize;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QVLabel* m_time = nullptr;
    QVLabel* m_name = nullptr;
    int widestCaption() const;
    QList<QVLabel*> m_captions;
    QList<QVLabel*> m_values;
    QPointer<QVPopWindow> m_popWindow;
    QPointer<QWidget> m_popContent;
    int m_layoutCount = 0;
};

class QVKLineTimeTipsLabel : public QVBaseView {
    Q_OBJECT
public:
    explicit QVKLineTimeTipsLabel(QWidget* parent = nullptr);

    QVLabel* lblText() const { return m_text; }
    double leftGap() const { return m_leftGap; }
    double rightGap() const { return m_rightGap; }
    // The gaps take effect at the next change of size.
    void setLeftGap(double gap) { m_leftGap = gap; }
    void setRightGap(double gap) { m_rightGap = gap; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_text = nullptr;
    double m_leftGap = 0;
    double m_rightGap = 0;
    QSize m_currentSize;
};
