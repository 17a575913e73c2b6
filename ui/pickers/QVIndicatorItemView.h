#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/pickers/QVIndicatorModel.h"

#include <QWidget>

class QVBaseView;
class QVIndicatorItemView;
class QVLabel;
class QVTipsButton;

// Told when a click switched a legend entry.
class QVIndicatorItemViewDelegate {
public:
    virtual ~QVIndicatorItemViewDelegate() = default;
    virtual void itemViewSelectChangedWithModel(const QVIndicatorModelPtr& model) { Q_UNUSED(model); }
};

// One legend entry: a colour marker (a 10 x 10 square or a 2-point line), the title, optionally
// the value (shown only while the entry is on) and a help icon with its tip. While cancelSelect
// allows it, a click (or Space with the focus) switches the entry and tells the delegate.
class QVIndicatorItemView : public QWidget {
    Q_OBJECT
public:
    explicit QVIndicatorItemView(QWidget* parent = nullptr);
    ~QVIndicatorItemView() override;

    void setCancelSelect(bool on) { m_cancelSelect = on; }
    bool cancelSelect() const { return m_cancelSelect; }
    // The value label, 55 points wide, or nothing.
    void setNeedValueLabel(bool on);
    bool needValueLabel() const { return m_needValueLabel; }
    // The marker, 10 points wide, or nothing.
    void setNeedColorView(bool on);
    bool needColorView() const { return m_needColorView; }
    void setModel(QVIndicatorModelPtr model);
    const QVIndicatorModelPtr& model() const { return m_model; }
    void setDelegate(QVIndicatorItemViewDelegate* delegate) { m_delegate = delegate; }
    QVIndicatorItemViewDelegate* delegate() const { return m_delegate.get(); }
    // Point size of both labels; the application font's while 0.
    void setFontSize(double size);
    double fontSize() const { return m_fontSize; }

    // Refreshes colours, fonts and the value after a switch (selectable models only).
    void updateViewItem();
    // A click on the entry.
    void bgBtnClick();

    QVBaseView* colorView() const { return m_colorView; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* valueLabel() const { return m_valueLabel; }
    QVTipsButton* tipBtn() const { return m_tipBtn; }
    // The marker's width and height of the moment.
    QSize markerSize() const;

    QSize sizeHint() const override { return {90, 24}; }
    // The width that shows the marker, the whole title, the value and the tip button.
    int fittingWidth() const;
    // Width of the value label: 0 without one.
    int valueWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();
    void applyFont();
    void layoutViews();

    bool m_cancelSelect = false;
    bool m_needValueLabel = false;
    bool m_needColorView = true;
    double m_fontSize = 0.0;
    QVIndicatorModelPtr m_model;
    qv::WeakDelegate<QVIndicatorItemViewDelegate> m_delegate;
    QVBaseView* m_colorView = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_valueLabel = nullptr;
    QVTipsButton* m_tipBtn = nullptr;
};
