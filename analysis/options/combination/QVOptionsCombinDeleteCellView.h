// The delete cell of the combination table: a close button; a click asks the table to delete
// the row's leg.
#pragma once

#include "analysis/options/combination/QVOptionCombinBaseCellView.h"

#include <functional>

class QToolButton;

class QVOptionsCombinDeleteCellView : public QVOptionCombinBaseCellView {
    Q_OBJECT
public:
    explicit QVOptionsCombinDeleteCellView(QWidget* parent = nullptr);
    QToolButton* closeBtn() const { return m_closeBtn; }
    void setDeleteBtnClickBlock(std::function<void(qint64 row)> block) { m_deleteBtnClickBlock = std::move(block); }
    void closeBtnClickEvent();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_closeBtn = nullptr;
    std::function<void(qint64)> m_deleteBtnClickBlock;
};
