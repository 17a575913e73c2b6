#pragma once

#include "analysis/model/buyback/QVRepoModel.h"
#include "analysis/model/ccass/QVHistoryStockItemModel.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <optional>

class QVRepoHistoryInfoView;

// One company's daily closing line over the chosen range with a circle on every day the company
// bought back its shares. The pointer draws a dashed crosshair with date and price tips; within
// 7 points of a circle that circle grows and the info box shows the day. The history page feeds
// the line and the records and may choose a day from the list. Points are worked out when the
// line, the records or the size change, never while painting.
class QVRepoHistoryChartView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCycleRadius = 7;
    static constexpr double kMargin = 10;  // the plot's margins left, right (no axis labels) and top
    static constexpr double kAxisGap = 5;  // from a value label to the plot's right side

    struct Circle {
        QPointF point;
        int index = -1; // record index in repoModelArray
    };

    explicit QVRepoHistoryChartView(QWidget* parent = nullptr);
    ~QVRepoHistoryChartView() override;

    // The text colour of the crosshair's tips: legible on their background in both skins.
    static QColor tipTextColor();

    void setPriceModel(const std::optional<QVHistoryStockItemModel>& model);
    void setRepoModelArray(const QList<QVRepoModel>& records);
    void setCurrentCycleIndex(int index);
    void cleanChartData();

    const std::optional<QVHistoryStockItemModel>& priceModel() const { return m_priceModel; }
    const QList<QVRepoModel>& repoModelArray() const { return m_repoModelArray; }
    int currentCycleIndex() const { return m_currentCycleIndex; }
    const QList<Circle>& repoPointArray() const { return m_repoPointArray; }
    QList<QPointF> pointArray() const;
    double currentX() const { return m_currentX; }
    QVRepoHistoryInfoView* infoView();
    bool isInfoViewShown() const;
    int redrawRequests() const { return m_redrawRequests; }

    // The pointer at p (view coordinates, y from the top); nothing: it left the chart.
    void handleMouseMovedActionWithPoint(const QPointF& p);
    void mouseLeft();
    bool hasCrosshair() const { return m_crosshair.has_value(); }
    QString dateTipText() const { return m_dateTip; }
    QString priceTipText() const { return m_priceTip; }
    QRectF dateTipRect() const { return m_dateTipRect; }
    QRectF priceTipRect() const { return m_priceTipRect; }
    // The plot's right side: the price axis is labelled in the margin right of it, as wide as
    // its labels need.
    double plotRight() const;
    // Where each label of the price axis is drawn (view coordinates, y from the top), bottom to
    // top; none without a price range.
    QList<QPair<QString, QRectF>> valueAxisLabels() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void caculateDataOnCoordinateValues();
    void caculateRepoDataOnCoordinateValues();
    void setupInfoView();
    void requestRedraw();
    bool hasScale() const;
    QStringList axisTexts() const;

    std::optional<QVHistoryStockItemModel> m_priceModel;
    QList<QVRepoModel> m_repoModelArray;
    int m_currentCycleIndex = -1;
    QHash<QString, QPointF> m_pointDict;
    QList<Circle> m_repoPointArray;
    double m_currentX = 0;
    QSize m_currentSize;
    QVRepoHistoryInfoView* m_infoView = nullptr;
    std::optional<QPointF> m_crosshair; // (vertical x, horizontal y)
    QString m_dateTip, m_priceTip;
    QRectF m_dateTipRect, m_priceTipRect;
    int m_redrawRequests = 0;
};
