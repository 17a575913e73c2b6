// The stepper of the combination table's quantity and premium cells: a bordered box with a text
// field, minus and plus buttons, and a price-source drop button and a lock button that the
// quantity cell collapses. The owning cell does the stepping and the editing rules; the view
// reports its buttons to its delegate and mirrors the leg's lock state.
#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QWidget>

class QToolButton;
class QVCombinAnalyzeInputView;

class QVCombinAnalyzeInputViewDelegate {
public:
    virtual ~QVCombinAnalyzeInputViewDelegate() = default;
    // Plus (true) or minus (false).
    virtual void inputViewDidClickBtn(QVCombinAnalyzeInputView*, bool /*isAdd*/) {}
    virtual void inputViewDidClickDropBtn(QVCombinAnalyzeInputView*, QToolButton* /*dropBtn*/) {}
    virtual void inputViewDidClickLockBtn(QVCombinAnalyzeInputView*, QToolButton* /*lockBtn*/) {}
};

class QVCombinAnalyzeInputView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLockImage = QStringLiteral("QVCommon_locktrade");
    static inline const QString kUnlockImage = QStringLiteral("QVCommon_locktrade_open");
    static constexpr int kButtonWidth = 16;
    // The minus and plus buttons inside the box.
    static constexpr int kStepButtonWidth = 14;
    // The field's text shrinks down to this size so that a long value shows whole.
    static constexpr double kMinFontSize = 7.0;

    explicit QVCombinAnalyzeInputView(QWidget* parent = nullptr);
    static QVCombinAnalyzeInputView* inputView(QWidget* parent = nullptr) { return new QVCombinAnalyzeInputView(parent); }

    void setDelegate(QVCombinAnalyzeInputViewDelegate* delegate) { m_delegate.set(delegate); }
    QWidget* bgView() const { return m_bgView; }
    TextFiledCursorSet* textField() const { return m_textField; }
    QToolButton* minusBtn() const { return m_minusBtn; }
    QToolButton* addBtn() const { return m_addBtn; }
    QToolButton* dropBtn() const { return m_dropBtn; }
    QToolButton* lockBtn() const { return m_lockBtn; }

    bool isLock() const { return m_isLock; }
    void setIsLock(bool lock);
    // The image the lock button shows now.
    QString lockImageName() const { return m_isLock ? kLockImage : kUnlockImage; }

    // Layout widths: the box, and the drop and lock buttons (0 collapses them).
    int bgViewWidth() const { return m_bgViewWidth; }
    void setBgViewWidth(int width);
    void setDropBtnWidth(int width);
    void setLockBtnWidth(int width);
    int dropBtnWidth() const { return m_dropWidth; }
    int lockBtnWidth() const { return m_lockWidth; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();
    void layoutViews();
    void fitText();

    qv::WeakDelegate<QVCombinAnalyzeInputViewDelegate> m_delegate;
    QWidget* m_bgView = nullptr;
    TextFiledCursorSet* m_textField = nullptr;
    QToolButton* m_minusBtn = nullptr;
    QToolButton* m_addBtn = nullptr;
    QToolButton* m_dropBtn = nullptr;
    QToolButton* m_lockBtn = nullptr;
    bool m_isLock = false;
    double m_fontSize = 0;
    int m_bgViewWidth = 80;
    int m_dropWidth = kButtonWidth;
    int m_lockWidth = kButtonWidth;
};
