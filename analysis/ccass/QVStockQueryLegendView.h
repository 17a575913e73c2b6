#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "ui/controls/QVBaseView.h"

#include <functional>

// The legend of one chart of the trend panel: its lines in rows of three, each with its colour
// mark, name and the value of the date shown (the latest or the hovered one). A click on an entry
// reports its index so that the chart shows or hides that line; a hidden line's mark is hollow.
class QVStockQueryLegendView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;

    explicit QVStockQueryLegendView(bool bordered, QWidget* parent = nullptr);

    void setInfoModels(const QList<QVHistoryStockItemModel>& models);
    // New values for the entries shown (the hover and its end).
    void updatePercentsWithModels(const QList<QVHistoryStockItemModel>& models) { setInfoModels(models); }
    const QList<QVHistoryStockItemModel>& infoModels() const { return m_models; }
    void setSelectStatusChangedBlock(std::function<void(int index)> block) { m_changed = std::move(block); }

    QRectF entryRect(int index) const;
    // The text an entry shows: its name and value.
    static QString entryText(const QVHistoryStockItemModel& model);

protected:
    void paintContent(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_bordered;
    QList<QVHistoryStockItemModel> m_models;
    std::function<void(int)> m_changed;
};
