// A value box of the profit tab's strip: the curve's line style, a date line with an optional
// help tip, a caption and the value at the hovered or current price. A click flips whether the
// box's curve is shown and tells the delegate; the tab owns the box and restyles it.
#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QWidget>

class QVBaseView;
class QVButton;
class QVLabel;
class QVOptionProfitPickView;
class QVTipsButton;

class QVOptionProfitPickViewDelegate {
public:
    virtual ~QVOptionProfitPickViewDelegate() = default;
    // The box was clicked and has already flipped `selected`.
    virtual void pickViewClickEvent(QVOptionProfitPickView* view) { (void)view; }
};

class QVOptionProfitPickView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIndicatorWidth = 12;
    static constexpr int kTipWidth = 14;
    static constexpr double kLineWidth = 2.0;

    explicit QVOptionProfitPickView(QWidget* parent = nullptr);
    static QVOptionProfitPickView* profitPickView(QWidget* parent = nullptr);

    void setDelegate(QVOptionProfitPickViewDelegate* delegate) { m_delegate.set(delegate); }
    QVOptionProfitPickViewDelegate* delegate() const { return m_delegate.get(); }

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool canSelect() const { return m_canSelect; }
    void setCanSelect(bool canSelect) { m_canSelect = canSelect; }
    bool isDashLine() const { return m_isDashLine; }
    void setIsDashLine(bool dash);
    QColor indicatorColor() const { return m_indicatorColor; }
    // Stores the colour and redraws the indicator line with it.
    void setIndicatorColor(const QColor& color);
    // Widths of the indicator strip and the tip button; 0 hides them.
    void setIndicatorWidth(int width);
    int indicatorWidth() const { return m_indicatorWidth; }
    void setTipButtonWidth(int width);
    int tipButtonWidth() const { return m_tipWidth; }
    // The width the date line and the caption with its value take, whole.
    int neededWidth() const;
    // The caption's and the value's size (11 points unless told) and the date line's (9.5).
    void setFigureFontSize(double points, double titlePoints = 9.5);

    QVButton* bgBtn() const { return m_bgBtn; }
    QVBaseView* indiView() const { return m_indiView; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    QVTipsButton* tipBtn() const { return m_tipBtn; }
    QVLabel* descLabel() const { return m_descLabel; }
    QVLabel* valueLabel() const { return m_valueLabel; }

    // The click on the box (also what its button sends).
    void bgBtnClick();
    // Lays the box out again (after its texts changed).
    void layoutViews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVButton* m_bgBtn = nullptr;
    QVBaseView* m_indiView = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QVTipsButton* m_tipBtn = nullptr;
    QVLabel* m_descLabel = nullptr;
    QVLabel* m_valueLabel = nullptr;
    qv::WeakDelegate<QVOptionProfitPickViewDelegate> m_delegate;
    bool m_selected = true;
    bool m_canSelect = true;
    bool m_isDashLine = false;
    QColor m_indicatorColor;
    int m_indicatorWidth = kIndicatorWidth;
    int m_tipWidth = kTipWidth;
};
