#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QWidget>

class QVInputView;
class QLabel;
class QToolButton;

// What an input view tells its owner. Every method is optional.
class QVInputViewDelegate {
public:
    virtual ~QVInputViewDelegate() = default;
    // A click on the enabled field (after addClickGesture).
    virtual void textfieldDidClick(QVInputView*, TextFiledCursorSet*) {}
    virtual void textfieldTextDidChange(QVInputView*, TextFiledCursorSet*) {}
    virtual void txtFieldDidBecomeFirstResponder(QVInputView*, TextFiledCursorSet*) {}
    virtual void txtFieldDidResignFirstResponder(QVInputView*, TextFiledCursorSet*) {}
    // Minus (tag 2) or plus (tag 3) clicked; the owner does the stepping.
    virtual void btnClickEvent(QVInputView*, int /*tag*/) {}
    // Editing ended with a text that is not a number: the field shows the last valid value again.
    virtual void inputViewDidRejectText(QVInputView*, const QString& /*rejected*/) {}
};

// A title, a number field and minus/plus buttons in one row (the price, date and volatility
// inputs of the option profit analysis). The owner performs the stepping; the view keeps the last
// valid number and puts it back when the user leaves a text that is not a number.
class QVInputView : public QWidget, private TextFiledCursorSetResponderDelegate {
    Q_OBJECT
public:
    static constexpr int kMinusTag = 2;
    static constexpr int kPlusTag = 3;

    explicit QVInputView(QWidget* parent = nullptr);
    ~QVInputView() override;

    // A new input view (the kit's usual way of making one).
    static QVInputView* inputView(QWidget* parent = nullptr) { return new QVInputView(parent); }

    QLabel* titleLabel() const { return m_titleLabel; }
    QWidget* tfBgView() const { return m_tfBgView; }
    TextFiledCursorSet* textfield() const { return m_textfield; }
    QToolButton* minusBtn() const { return m_minusBtn; }
    QToolButton* addBtn() const { return m_addBtn; }

    // Layout widths: the field's background box, the field's inset inside it, the title's
    // leading space.
    void setTfBgViewWidth(int width);
    void setTfLeadingWidth(int width);
    void setTitleLeadingWidth(int width);

    void setDelegate(QVInputViewDelegate* delegate) { m_delegate.set(delegate); }
    QVInputViewDelegate* delegate() const { return m_delegate.get(); }

    // The field's text as shown, and the last text that was a number.
    void setText(const QString& text);
    QString lastValidText() const { return m_lastValid; }
    // Whether a text is a number the view accepts (plain decimal, optional sign).
    static bool isNumberText(const QString& text);

    void disableAddAndMinusBtn();
    void enableAddAndMinusBtn();
    void addClickGesture();

    // The action of both buttons.
    void btnClickEvent(QToolButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;
    void textChanged();
    // Puts the last valid number back when the text is not one; true when the text was kept.
    bool validateText();
    void applyColors();

    QLabel* m_titleLabel = nullptr;
    QWidget* m_tfBgView = nullptr;
    TextFiledCursorSet* m_textfield = nullptr;
    QToolButton* m_minusBtn = nullptr;
    QToolButton* m_addBtn = nullptr;
    class QHBoxLayout* m_layout = nullptr;
    class QHBoxLayout* m_boxLayout = nullptr;
    qv::WeakDelegate<QVInputViewDelegate> m_delegate;
    QString m_lastValid;
    bool m_clickGesture = false;
};
