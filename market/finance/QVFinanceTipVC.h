#pragma once

#include "market/model/FinanceChartModel.h"

#include <QWidget>

class QVFinanceTipDelegate {
public:
    virtual ~QVFinanceTipDelegate() = default;
    // A pointer move over the tip, at a point on the screen.
    virtual void financeTipMouseMoved(const QPointF& globalPos) = 0;
};

// The floating panel of one report period of a financial chart: a title "%@年%@" with the
// period's year and report kind, and a row per figure (swatch colour on the row title, value).
// Setting the index fills it; an empty list keeps what it shows, an index beyond the list
// shows no panel. Pointer moves over it go to its delegate (the chart).
class QVFinanceTipVC : public QWidget {
    Q_OBJECT
public:
    static QVFinanceTipVC* createFinanceTipWindowWithMarketType(qint64 marketType);
    explicit QVFinanceTipVC(QWidget* parent = nullptr);

    void setDelegate(QVFinanceTipDelegate* delegate) { m_delegate = delegate; }
    void setMarketType(qint64 v) { m_marketType = v; }
    void setFinanceType(int v) { m_financeType = v; }
    void setDataArray(const QList<qv::FinanceChartModel::Period>& periods) { m_dataArray = periods; }
    void setIndex(int index);

    int index() const { return m_index; }
    // The panel shown (a finance type), -1 for none.
    int shownPanel() const { return m_shownPanel; }
    const QString& title() const { return m_title; }
    const QList<qv::FinanceChartModel::TipRow>& rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QVFinanceTipDelegate* m_delegate = nullptr;
    qint64 m_marketType = 0;
    int m_financeType = 0;
    int m_index = -1;
    int m_shownPanel = -1;
    QList<qv::FinanceChartModel::Period> m_dataArray;
    QString m_title;
    QList<qv::FinanceChartModel::TipRow> m_rows;
};
