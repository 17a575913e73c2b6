#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"

#include <QList>
#include <QWidget>

#include <functional>

// The legend bar of the history line charts: one item per line, a marker in the line's colour (a
// short line, or a square), its name and, unless the line hides it, its value text. The owner
// keeps the models; the bar reads them on every paint, so reloadData after changing a value is
// enough. When clicking is allowed, a click on an item flips its selection and tells the owner.
class QVStockIndicatorView : public QWidget {
    Q_OBJECT
public:
    explicit QVStockIndicatorView(QWidget* parent = nullptr);
    ~QVStockIndicatorView() override;

    // The models stay owned by the caller and must outlive their use here (until the next call).
    void setInfoModels(const QList<QVHistoryStockItemModel*>& models);
    const QList<QVHistoryStockItemModel*>& infoModels() const { return m_models; }
    void reloadData() { update(); }
    void setThumbStyle(bool thumb) { m_thumbStyle = thumb; }
    bool thumbStyle() const { return m_thumbStyle; }
    void setCanClick(bool can) { m_canClick = can; }
    void setItemMargin(double margin) { m_itemMargin = margin; }
    double itemMargin() const { return m_itemMargin; }
    void setSelectStatusChanged(std::function<void(QVHistoryStockItemModel&)> block) { m_selectChanged = std::move(block); }

    // The text an item shows: its name, then its value unless hidden.
    static QString itemText(const QVHistoryStockItemModel& model);
    // Where each item is drawn, left to right.
    QList<QRectF> itemRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<QVHistoryStockItemModel*> m_models;
    bool m_thumbStyle = false;
    bool m_canClick = false;
    double m_itemMargin = 24;
    std::function<void(QVHistoryStockItemModel&)> m_selectChanged;
};
