#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "ui/controls/QVBaseView.h"

#include <functional>

// The legend of one chart of the trend panel: its lines in rows of three, each with its colour
// mark, name and the value of the date shown (the latest or the hovered one). A click on an entry
// reports its index so that the chart shows or hides that line; a hidden line's mark and name
// are grey and its value is left out.
class QVStockQueryLegendView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr double kLeftInset = 10;
    static constexpr double kItemGap = 60;
    static constexpr double kRowHeight = 22;
    static constexpr double kItemHeight = 20;
    static constexpr double kNameX = 16;
    static constexpr double kValueGap = 6;

    explicit QVStockQueryLegendView(bool bordered, QWidget* parent = nullptr);

    void setInfoModels(const QList<QVHistoryStockItemModel>& models);
    // New values for the entries shown (the hover and its end).
    void updatePercentsWithModels(const QList<QVHistoryStockItemModel>& models) { setInfoModels(models); }
    const QList<QVHistoryStockItemModel>& infoModels() const { return m_models; }
    void setSelectStatusChangedBlock(std::function<void(int index)> block) { m_changed = std::move(block); }

    QRectF entryRect(int index) const;
    // What an entry shows: its name ("--" without one) and, while its line is shown, its value
    // ("--" without one); a switched-off line shows no value.
    static QString nameText(const QVHistoryStockItemModel& model);
    static QString valueText(const QVHistoryStockItemModel& model);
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
