/*
 * Keeps the committed quantity in m_countStr, apart from the text being typed in the field. Step
 * clicks and the end of editing update m_countStr first and then call commit, which reports it
 * with the row; setCountStr changes both without reporting.
 */
#include "analysis/options/combination/QVOptionsCombinCountCellView.h"

#include "analysis/model/options/QVOptionCombinInputRules.h"

using Rules = qv::QVOptionCombinInputRules;

QVOptionsCombinCountCellView::QVOptionsCombinCountCellView(QWidget* parent) : QVOptionCombinBaseCellView(parent)
{
    m_inputView = QVCombinAnalyzeInputView::inputView(this);
    m_inputView->setDelegate(this);
    m_inputView->setBgViewWidth(kBoxWidth);
    // Zero widths leave out the drop and lock buttons, which the shared input view offers for
    // prices.
    m_inputView->setDropBtnWidth(0);
    m_inputView->setLockBtnWidth(0);
    m_inputView->textField()->setResponDelegate(this);
    // textEdited fires for user edits only, so the setText calls in this class do not re-enter
    // textDidChange.
    connect(m_inputView->textField(), &QLineEdit::textEdited, this, [this](const QString& t) { textDidChange(t); });
}

void QVOptionsCombinCountCellView::resizeEvent(QResizeEvent* event)
{
    QVOptionCombinBaseCellView::resizeEvent(event);
    // In a cell 100 wide the box starts at 18 and is 80 wide; at 60 it starts at 0 and shrinks to
    // 58.
    m_inputView->setGeometry(std::max(0, width() - 2 - kBoxWidth), 4, std::min(kBoxWidth, width() - 2),
                             std::max(0, height() - 8));
}

void QVOptionsCombinCountCellView::setCountStr(const QString& countStr)
{
    if (countStr.isEmpty())
        return;
    m_countStr = countStr;
    m_inputView->textField()->setText(countStr);
}

void QVOptionsCombinCountCellView::commit()
{
    if (m_inputCountChangedBlock)
        m_inputCountChangedBlock(m_countStr, rowIdx());
}

void QVOptionsCombinCountCellView::inputViewDidClickBtn(QVCombinAnalyzeInputView*, bool isAdd)
{
    // Text still being typed is ignored as a starting point. No result means no step: field and
    // quantity stay as they are and nothing is reported.
    const std::optional<QString> next = Rules::steppedCount(m_countStr, isAdd);
    if (!next)
        return;
    m_countStr = *next;
    m_inputView->textField()->setText(m_countStr);
    commit();
}

void QVOptionsCombinCountCellView::textDidChange(const QString& text)
{
    // An empty field is allowed while typing, so the user can clear it and enter a new number.
    if (text.isEmpty())
        return;
    const QString kept = Rules::countWhileTyping(text);
    if (kept != text)
        m_inputView->textField()->setText(kept);
}

void QVOptionsCombinCountCellView::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    if (m_textFieldFocusChangedBlock)
        m_textFieldFocusChangedBlock(true);
}

void QVOptionsCombinCountCellView::txtFieldDidResignFirstResponder(TextFiledCursorSet* field)
{
    const QString text = field->text();
    // Leaving the field empty restores the committed quantity without a report.
    if (text.isEmpty()) {
        field->setText(m_countStr);
    } else if (text != m_countStr) {
        m_countStr = text;
        commit();
    }
    if (m_textFieldFocusChangedBlock)
        m_textFieldFocusChangedBlock(false);
}
