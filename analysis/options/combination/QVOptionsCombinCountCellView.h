// The quantity cell of the combination table: a stepper over the committed quantity (1 to
// 100000). Steps start from the committed quantity; a typed one is committed when the field
// loses the focus and differs. Each commit is reported with the row through
// inputCountChangedBlock.
#pragma once

#include "analysis/options/combination/QVCombinAnalyzeInputView.h"
#include "analysis/options/combination/QVOptionCombinBaseCellView.h"

#include <functional>

class QVOptionsCombinCountCellView : public QVOptionCombinBaseCellView,
                                     public QVCombinAnalyzeInputViewDelegate,
                                     private TextFiledCursorSetResponderDelegate {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 80;

    explicit QVOptionsCombinCountCellView(QWidget* parent = nullptr);

    // Only a non-empty text is stored and shown.
    void setCountStr(const QString& countStr);
    const QString& countStr() const { return m_countStr; }
    QVCombinAnalyzeInputView* inputView() const { return m_inputView; }

    void setInputCountChangedBlock(std::function<void(const QString& count, qint64 row)> block)
    {
        m_inputCountChangedBlock = std::move(block);
    }
    void setTextFieldFocusChangedBlock(std::function<void(bool focused)> block)
    {
        m_textFieldFocusChangedBlock = std::move(block);
    }

    void inputViewDidClickBtn(QVCombinAnalyzeInputView*, bool isAdd) override;
    void textDidChange(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;
    void commit();

    QString m_countStr;
    QVCombinAnalyzeInputView* m_inputView = nullptr;
    std::function<void(const QString&, qint64)> m_inputCountChangedBlock;
    std::function<void(bool)> m_textFieldFocusChangedBlock;
};
