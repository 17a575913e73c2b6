#pragma once

#include "analysis/model/ipo/QVNewStockAnalyHeaderModel.h"

#include <QWidget>

#include <memory>

class QVLabel;

// A section header of the analyzer's condition column: its title in grey, 12 points from the
// left, centred vertically. Owned by the condition menu's column.
class QVNewStockAnalyHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit QVNewStockAnalyHeaderView(QWidget* parent = nullptr);

    const std::shared_ptr<QVNewStockAnalyHeaderModel>& model() const { return m_model; }
    // Shows the model's title (empty when the model has none).
    void setModel(const std::shared_ptr<QVNewStockAnalyHeaderModel>& model);
    // Shows a title without a model.
    void setTitle(const QString& title);
    QVLabel* titleLabel() const { return m_titleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_titleLabel = nullptr;
    std::shared_ptr<QVNewStockAnalyHeaderModel> m_model;
};
