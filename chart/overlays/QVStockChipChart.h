#pragma once

// The chip histogram beside the day K-line: one horizontal bar per price on the K-line's own
// price axis (same range, axis type and gaps), as long as the chips at that price, coloured
// against the reference price (the K bar's close); the dashed average-cost line with its price.

#include "chart/model/StockChipFeed.h"

#include <QSize>
#include <QWidget>

#include <optional>

class QVTipLabel;

class QVStockChipChart : public QWidget {
    Q_OBJECT
public:
    explicit QVStockChipChart(QWidget* parent = nullptr);

    void setChipDatas(const std::optional<HqChipResponse>& data) { m_chipDatas = data; }
    void setStockItem(const QVStockItem& stock) { m_stock = stock; }
    void setKlineMaxPrice(double v) { m_max = v; }
    void setKlineMinPrice(double v) { m_min = v; }
    void setKCoordsType(qint64 t) { m_coordsType = t; }
    void setPriceTopGap(double v) { m_topGap = v; }
    void setPriceBtmGap(double v) { m_btmGap = v; }
    void setLastKPrice(const QString& price) { m_lastKPrice = price; }
    double klineMaxPrice() const { return m_max; }
    double klineMinPrice() const { return m_min; }
    double priceTopGap() const { return m_topGap; }
    double priceBtmGap() const { return m_btmGap; }
    const QString& lastKPrice() const { return m_lastKPrice; }
    // Recomputes the volume range and the bars, and redraws.
    void reloadData();
    const qv::StockChipGeometry& geometryNow() const { return m_geometry; }
    // The average-cost text box (view coordinates), empty when not drawn.
    QRect avgPriceBox() const { return m_avgBox; }
    QVTipLabel* avgPriceLine() const { return m_avgPriceLine; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont avgFont() const;

    std::optional<HqChipResponse> m_chipDatas;
    QVStockItem m_stock;
    double m_max = 0;
    double m_min = 0;
    qint64 m_coordsType = 0;
    double m_topGap = 18;
    double m_btmGap = 18;
    QString m_lastKPrice;
    QSize m_currentSize;
    qv::StockChipGeometry m_geometry;
    QRect m_avgBox;
    QString m_avgText;
    QVTipLabel* m_avgPriceLine = nullptr;
};
