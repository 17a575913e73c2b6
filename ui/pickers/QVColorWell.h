#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVPopWindow.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QVColorPickerView;
class QVColorWell;

// Told about swatch picks. Optional.
class QVColorWellDelegate {
public:
    virtual ~QVColorWellDelegate() = default;
    // A swatch was picked: its colour and its palette text ("#######" for no colour).
    virtual void colorWellSelectColorCallBack(QVColorWell* well, const QColor& color, const QString& hexColorStr)
    {
        Q_UNUSED(well); Q_UNUSED(color); Q_UNUSED(hexColorStr);
    }
};

// A colour well that offers a fixed palette of 30 swatches (5 rows of 6) in a popover below it.
// The last swatch means "no colour": the clear colour, kept as the text "#######", and drawn
// white with a red diagonal. A press (or Space) opens the popover and a second one closes it;
// while it is open the arrows move over the swatches, Return picks and Escape closes. A pick
// sets the well's colour, emits colorChanged (bind to it to keep a model in step), closes the
// popover and tells the delegate the colour and its palette text.
class QVColorWell : public QWidget, public QVPopWindowDelegate {
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 6;
    static constexpr const char* kNoColorText = "#######";

    explicit QVColorWell(QWidget* parent = nullptr);
    ~QVColorWell() override;

    // The 30 palette texts, row by row / the 30 colours in the same order.
    static QStringList colorsForSave();
    static QList<QColor> colorsForPopover();

    void setDelegate(QVColorWellDelegate* delegate) { m_delegate = delegate; }
    QVColorWellDelegate* delegate() const { return m_delegate.get(); }
    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }
    void setAnimatePopover(bool on) { m_animatePopover = on; }
    bool animatePopover() const { return m_animatePopover; }

    // Takes the colour, emits colorChanged and closes the popover.
    void setColorAndClose(const QColor& color);
    // The same for a swatch, then tells the delegate its palette text.
    void setColorAndClose(const QColor& color, int row, int column);

    void showPopover();
    void closePopover();
    bool isPopoverShown() const;
    // The popover and its content, made on first use.
    QVPopWindow* popover();
    QVColorPickerView* popoverView();

    QSize sizeHint() const override { return {44, 23}; }

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void qvPopWindowMouseDown(QVPopWindow* window, QEvent* event) override;

private:
    qv::WeakDelegate<QVColorWellDelegate> m_delegate;
    QColor m_color{Qt::transparent};
    bool m_animatePopover = false;
    // A press on the well closed the open popover: the press itself must not open it again.
    bool m_pressClosedPopover = false;
    QPointer<QVPopWindow> m_popover;
    QPointer<QVColorPickerView> m_popoverView;
};
