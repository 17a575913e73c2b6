#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "analysis/shortsell/QVStockIndicatorViewItem.h"
#include "ui/common/WeakDelegate.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QVStockIndicatorView;

// What the legend tells its chart when the user switches a line on or off.
class QVStockIndicatorViewDelegate {
public:
    virtual ~QVStockIndicatorViewDelegate() = default;
    // The records now switched on, in legend order. A delegate that does not take this call
    // gets the toggled record instead (the default passes it on).
    virtual void stockIndicatorViewSelectStatusChanged(QVStockIndicatorView* view,
                                                       const QList<QVHistoryStockItemModel*>& selected);
    virtual void stockIndicatorViewSelectStatusChangedWithModel(QVStockIndicatorView*, QVHistoryStockItemModel*) {}
};

// The legend bar of the history line charts: one entry per line, three to a row (row 0 at the
// top, rows 22 points apart), each with its colour marker, name and current value. A click on an
// entry switches its line on or off and tells the delegate; hover values replace the records
// with the same rankIndex and keep the user's on/off choices. The records belong to the host and
// must outlive their use here (until the next setInfoModels); selection lives in their select
// flags. The compact thumbnail style drops the values and sizes entries by their names.
// Main thread only.
class QVStockIndicatorView : public QWidget, public QVStockIndicatorViewItemDelegate {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr double kRowHeight = 22;
    static constexpr double kItemHeight = 20;
    static constexpr double kDefaultItemMargin = 60;

    explicit QVStockIndicatorView(QWidget* parent = nullptr);
    ~QVStockIndicatorView() override;

    // Keeps the list itself, binds the records to entries and lays them out; an empty list
    // clears the legend.
    void setInfoModels(const QList<QVHistoryStockItemModel*>& models);
    const QList<QVHistoryStockItemModel*>& infoModels() const { return m_models; }
    // Hover values: each new record takes the place (and the select flag) of the shown record of
    // the same rankIndex (the last match wins); an empty list changes nothing.
    void updatePercentsWithModels(const QList<QVHistoryStockItemModel*>& models);
    // Binds the records to the entries again, making entries only when their number changed.
    void reloadData();
    void layoutUI();

    void setThumbStyle(bool thumb) { m_thumbStyle = thumb; }
    bool thumbStyle() const { return m_thumbStyle; }
    void setCanClick(bool can) { m_canClick = can; }
    bool canClick() const { return m_canClick; }
    // The gap between entries; 0 or less means 60.
    void setItemMargin(double margin) { m_itemMargin = margin; }
    double itemMargin() const { return m_itemMargin; }
    void setDelegate(QVStockIndicatorViewDelegate* delegate) { m_delegate.set(delegate); }

    const QList<QVStockIndicatorViewItem*>& items() const { return m_items; }
    // The height that shows every row of the records given.
    static double heightForCount(qsizetype count);
    // The entry frames for the records and width, in the legend's (top-left) coordinates.
    QList<QRect> itemFrames() const;

    // The record being toggled, while the delegate is told about it (null otherwise).
    QVHistoryStockItemModel* toggledModel() const { return m_toggled; }

    // An entry was clicked: flips its record, binds again and tells the delegate.
    void stockIndicatorViewItemDidSelectWithIndex(QVStockIndicatorViewItem* item, qint64 index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyStyle(QVStockIndicatorViewItem* item);

    QList<QVHistoryStockItemModel*> m_models;
    QList<QVStockIndicatorViewItem*> m_items;
    bool m_thumbStyle = false;
    bool m_canClick = true;
    double m_itemMargin = 0;
    QSize m_currentSize;
    QVHistoryStockItemModel* m_toggled = nullptr;
    qv::WeakDelegate<QVStockIndicatorViewDelegate> m_delegate;
};
