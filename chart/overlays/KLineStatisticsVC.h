#pragma once

// The range statistics panel: a small 210 x 230 child window of the main window titled
// "CODE 区间统计" with start and end, the number of bars, volume, amount, the range turnover,
// the change with its percentage and the amplitude of a range of K-line bars. Every fill asks the
// quote server for the share count (request 81) and shows the turnover when it arrives; until
// then the previous turnover stays. Closing the window runs the close callback.

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "chart/model/KLineStatisticsItem.h"
#include "ui/windows/QMSimpleWindow.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;
class QLabel;
class QWidget;

class KLineStatisticsVC : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 210;
    static constexpr int kHeight = 230;

    // `mainWindow`: the window the panel is a child of (may be null).
    explicit KLineStatisticsVC(QWidget* mainWindow);
    ~KLineStatisticsVC() override;

    void refreshData(const KLineStatisticsItem& item);
    void showStatisticsView();
    void closeStatisticsView();
    bool isShown() const;

    std::function<void()> closeActionCallback;
    const KLineStatisticsItem& dataItem() const { return m_item; }
    ChartVIewDataRequestHandel* reqHandel() const { return m_reqHandel.get(); }
    QMSimpleWindow* window() const { return m_window; }
    QWidget* view() const { return m_view; }

    QLabel* lblWinTitle() const { return m_lblWinTitle; }
    QLabel* lblStartDate() const { return m_values[0]; }
    QLabel* lblEndDate() const { return m_values[1]; }
    QLabel* lblPeriodCount() const { return m_values[2]; }
    QLabel* lblVolume() const { return m_values[3]; }
    QLabel* lblAmout() const { return m_values[4]; }
    QLabel* lblTurnOver() const { return m_values[5]; }
    QLabel* lblZdf() const { return m_values[6]; }
    QLabel* lblZf() const { return m_values[7]; }
    QLabel* caption(int i) const { return m_captions[i]; }

    // The share count answer (request 81).
    void chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel*, const QString& totShr) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColours();
    void setSignedColour(QLabel* label, int sign);

    QPointer<QWidget> m_mainWindow;
    QPointer<QMSimpleWindow> m_window;
    QWidget* m_view = nullptr;
    QLabel* m_lblWinTitle = nullptr;
    QLabel* m_captions[8] = {};
    QLabel* m_values[8] = {};
    int m_signs[2] = {0, 0};
    KLineStatisticsItem m_item;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandel;
};
