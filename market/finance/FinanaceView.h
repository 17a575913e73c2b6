#pragma once

#include "market/finance/QVFinanceTipVC.h"
#include "market/model/FinanceChartModel.h"
#include "ui/controls/QVPopWindow.h"

#include <QPointer>
#include <QWidget>

// The chart of one financial statement over the report periods of a security (0 income: revenue
// and profit bars; 1 balance sheet: assets and liability bars with the debt-ratio line on a right
// percentage axis; 2 cash flow: operating, investing and financing lines), with a six-line left
// axis, period labels and, while the pointer is over a period, a dashed cross line and the
// period's tip.
class FinanaceView : public QWidget, public QVPopWindowDelegate, public QVFinanceTipDelegate {
    Q_OBJECT
public:
    static FinanaceView* initWithType(int financeType, QWidget* parent = nullptr);
    explicit FinanaceView(QWidget* parent = nullptr);
    ~FinanaceView() override;

    void setFinanceType(int v) { m_financeType = v; }
    int financeType() const { return m_financeType; }
    void setMarketType(qint64 v) { m_marketType = v; }
    qint64 marketType() const { return m_marketType; }
    void setDataArray(const QList<qv::FinanceChartModel::Period>& periods);
    const QList<qv::FinanceChartModel::Period>& dataArray() const { return m_dataArray; }

    // The pointer at a point of the view (widget coordinates).
    void mouseMovedShowTips(const QPointF& at);
    void financeTipMouseMoved(const QPointF& globalPos) override;
    void qvPopWindowWillClosed(QVPopWindow*) override {}

    // ---- State, for tests ----
    const qv::FinanceChartModel::Scale& scale() const { return m_scale; }
    QStringList leftTexts() const { return m_leftTexts; }
    QStringList rightTexts() const { return m_rightTexts; }
    QPointF linePoint() const { return m_linePoint; } // y up; (0, 0): no period hovered
    int hoveredSlot() const { return m_hovered; }
    QVFinanceTipVC* financeTipVC();
    QVPopWindow* popWindow() const { return m_popWindow; }
    // Where the tip window's top-left corner went (global).
    QPoint tipOrigin() const { return m_tipOrigin; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTip(const QPointF& at, int index);
    // The pointer left the chart or its tip: both go unless it is now over the other one.
    void closeTipUnlessPointerOver();
    double toWidget(double y) const { return height() - y; }

    int m_financeType = 0;
    qint64 m_marketType = 0;
    QList<qv::FinanceChartModel::Period> m_dataArray;
    qv::FinanceChartModel::Scale m_scale;
    QStringList m_leftTexts, m_rightTexts;
    QPointF m_linePoint;
    int m_hovered = -1;
    QPointer<QVFinanceTipVC> m_tip; // a child of the tip window once shown
    QVPopWindow* m_popWindow = nullptr;
    QPoint m_tipOrigin;
};
