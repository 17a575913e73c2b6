// The code cell of the combination table: a tick box titled with the code; a click asks the
// table to toggle the row's part in the analysis.
#pragma once

#include "analysis/options/combination/QVOptionCombinBaseCellView.h"

#include <functional>

class QCheckBox;

class QVOptionCombinCodeCellView : public QVOptionCombinBaseCellView {
    Q_OBJECT
public:
    explicit QVOptionCombinCodeCellView(QWidget* parent = nullptr);
    QCheckBox* codeBtn() const { return m_codeBtn; }
    void setSelectBtnClickBlock(std::function<void(qint64 row)> block) { m_selectBtnClickBlock = std::move(block); }
    void codeBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* m_codeBtn = nullptr;
    std::function<void(qint64)> m_selectBtnClickBlock;
};
