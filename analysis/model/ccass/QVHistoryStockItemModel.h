#pragma once

#include "analysis/model/ccass/QVHistoryStockLineChartModel.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

// One line of a multi-line history chart with what its legend shows: a participant's share of a
// stock over time, a sum of top holders, a concentration ratio or a closing price. Texts are
// values; the point list, the screen points and rankInfo are shared with whoever else holds them
// (copy() shares them too). A new record has every text null, every flag false and every number 0.
// Main thread only.
class QVHistoryStockItemModel {
public:
    using Points = std::shared_ptr<QList<QVHistoryStockLineChartModel>>;
    using ScreenPoints = std::shared_ptr<QList<QPointF>>;
    using RankInfo = std::shared_ptr<QHash<QString, QString>>;

    QString code() const { return m_code; }
    void setCode(const QString& v) { m_code = v; }
    bool needShowCode() const { return m_needShowCode; }
    void setNeedShowCode(bool v) { m_needShowCode = v; }
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString holdingPercent() const { return m_holdingPercent; }
    void setHoldingPercent(const QString& v) { m_holdingPercent = v; }
    QString maxHoldingPercent() const { return m_maxHoldingPercent; }
    void setMaxHoldingPercent(const QString& v) { m_maxHoldingPercent = v; }
    QString minHoldingPercent() const { return m_minHoldingPercent; }
    void setMinHoldingPercent(const QString& v) { m_minHoldingPercent = v; }
    QString startTradeDate() const { return m_startTradeDate; }
    void setStartTradeDate(const QString& v) { m_startTradeDate = v; }
    QString endTradeDate() const { return m_endTradeDate; }
    void setEndTradeDate(const QString& v) { m_endTradeDate = v; }
    QString holdingPercentShow() const { return m_holdingPercentShow; }
    void setHoldingPercentShow(const QString& v) { m_holdingPercentShow = v; }
    // Invalid: the legend's normal text colour.
    QColor percentColor() const { return m_percentColor; }
    void setPercentColor(const QColor& v) { m_percentColor = v; }
    qint64 rankIndex() const { return m_rankIndex; }
    void setRankIndex(qint64 v) { m_rankIndex = v; }
    QColor showColor() const { return m_showColor; }
    void setShowColor(const QColor& v) { m_showColor = v; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& v) { m_borderColor = v; }
    bool isSelect() const { return m_select; }
    void setSelect(bool v) { m_select = v; }
    bool isSquare() const { return m_square; }
    void setSquare(bool v) { m_square = v; }
    bool hiddenPercent() const { return m_hiddenPercent; }
    void setHiddenPercent(bool v) { m_hiddenPercent = v; }
    // The points in date order (null until set).
    Points dataArray() const { return m_dataArray; }
    void setDataArray(Points v) { m_dataArray = std::move(v); }
    // One screen point per entry of dataArray, written by the chart that lays the line out.
    ScreenPoints pointArray() const { return m_pointArray; }
    void setPointArray(ScreenPoints v) { m_pointArray = std::move(v); }
    QString hoverString() const { return m_hoverString; }
    void setHoverString(const QString& v) { m_hoverString = v; }
    double maxPrice() const { return m_maxPrice; }
    void setMaxPrice(double v) { m_maxPrice = v; }
    double minPrice() const { return m_minPrice; }
    void setMinPrice(double v) { m_minPrice = v; }
    // Trade date -> the line's value text that day; made empty on the first read, never null.
    RankInfo rankInfo() const;
    void setRankInfo(RankInfo v) { m_rankInfo = std::move(v); }

    // The first point whose date equals the text exactly, or nothing.
    const QVHistoryStockLineChartModel* searchChartModelWithDateString(const QString& date) const;
    // The screen point nearest in x (the earlier on a tie); (0, 0) without points.
    QPointF searchPointWithX(double x) const;
    // A new record with the fields a legend needs carried over: needShowCode, hiddenPercent,
    // percentColor, hoverString and rankInfo are not; the point lists and colours are shared.
    QVHistoryStockItemModel copy() const;

private:
    QString m_code;
    bool m_needShowCode = false;
    QString m_name;
    QString m_holdingPercent;
    QString m_maxHoldingPercent;
    QString m_minHoldingPercent;
    QString m_startTradeDate;
    QString m_endTradeDate;
    QString m_holdingPercentShow;
    QColor m_percentColor;
    qint64 m_rankIndex = 0;
    QColor m_showColor;
    QColor m_borderColor;
    bool m_select = false;
    bool m_square = false;
    bool m_hiddenPercent = false;
    Points m_dataArray;
    ScreenPoints m_pointArray;
    QString m_hoverString;
    double m_maxPrice = 0;
    double m_minPrice = 0;
    mutable RankInfo m_rankInfo;
};
