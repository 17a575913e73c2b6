#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButtonLayout.h"
#include "ui/common/WeakDelegate.h"

#include <QPixmap>
#include <QPointer>

class QEnterEvent;
class QMouseEvent;
class QVButton;
class QVLabel;

// Told about the pointer and the mouse over a QVButton. All optional.
class QVButtonProtocol {
public:
    virtual ~QVButtonProtocol() = default;
    // The pointer entered / left (only with supportHover), after the button changed its look.
    virtual void qvButtonMouseEntered(QVButton* button, QEvent* event) { Q_UNUSED(button); Q_UNUSED(event); }
    virtual void qvButtonMouseExited(QVButton* button, QEvent* event) { Q_UNUSED(button); Q_UNUSED(event); }
    // A press while enabled, before the action; `event` is null for a key press.
    virtual void qvButtonMouseDown(QVButton* button, QMouseEvent* event) { Q_UNUSED(button); Q_UNUSED(event); }
    // Every release, enabled or not.
    virtual void qvButtonMouseUp(QVButton* button, QMouseEvent* event) { Q_UNUSED(button); Q_UNUSED(event); }
};

// The kit's light button: a title, an image, or both side by side or stacked, with hover
// colours and images. It acts on mouse-down (no pressed look, no tracking): the delegate hears
// the press, then the target's action runs. A disabled button (enable false) still hovers and
// reports releases but sends nothing. `state` is the owner's (segment and tab bars use 1 for the
// selected item); the button draws nothing from it. With a focus policy set by the owner, Space
// and Return press it.
class QVButton : public QVBaseView {
    Q_OBJECT
public:
    explicit QVButton(QWidget* parent = nullptr);
    QVButton(const QString& title, const QPixmap& image, bool supportHover, QWidget* parent = nullptr);
    ~QVButton() override;

    using Action = std::function<void(QVButton*)>;
    // The action runs while the target lives.
    void addTarget(QObject* target, Action action);
    QObject* target() const { return m_target; }

    void setDelegate(QVButtonProtocol* delegate) { m_delegate = delegate; }
    QVButtonProtocol* delegate() const { return m_delegate.get(); }

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setFont(const QFont& font);
    void setTitleColor(const qv::ThemeColor& color);
    const qv::ThemeColor& titleColor() const { return m_titleColor; }
    void setHoverTitleColor(const qv::ThemeColor& color) { m_hoverTitleColor = color; }
    const qv::ThemeColor& hoverTitleColor() const { return m_hoverTitleColor; }
    void setDefaultBgColor(const qv::ThemeColor& color) { m_defaultBgColor = color; }
    const qv::ThemeColor& defaultBgColor() const { return m_defaultBgColor; }
    void setHoverBgColor(const qv::ThemeColor& color) { m_hoverBgColor = color; }
    const qv::ThemeColor& hoverBgColor() const { return m_hoverBgColor; }
    // A null image is ignored.
    void setImage(const QPixmap& image);
    const QPixmap& image() const { return m_image; }
    void setHoverImage(const QPixmap& image) { m_hoverImage = image; }
    const QPixmap& hoverImage() const { return m_hoverImage; }
    void setSupportHover(bool on);
    bool supportHover() const { return m_supportHover; }
    void setEnable(bool on);
    bool enable() const { return m_enable; }
    void setIsVertical(bool on) { m_isVertical = on; }
    bool isVertical() const { return m_isVertical; }
    void setCustomMargin(bool on) { m_customMargin = on; }
    bool customMargin() const { return m_customMargin; }
    void setState(qint64 state) { m_state = state; }
    qint64 state() const { return m_state; }
    void setAlignMent(Qt::Alignment alignment);
    Qt::Alignment alignMent() const { return m_alignment; }

    QVLabel* lblTitle() const { return m_lblTitle; }
    // Exists once an image has been given.
    QWidget* imgView() const;
    bool isHovered() const { return m_hovered; }

    // Lays the title and image out for the current size (also done when the size changes).
    void layoutFrame();

signals:
    // Sent with the action, on every enabled press.
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class ImageView;
    void initUI(const QString& title);
    void ensureImageView();
    void press(QMouseEvent* event);

    QString m_title;
    qv::ThemeColor m_titleColor, m_hoverTitleColor, m_defaultBgColor, m_hoverBgColor;
    QPixmap m_image, m_hoverImage;
    bool m_supportHover = false;
    bool m_enable = true;
    bool m_isVertical = false;
    bool m_customMargin = false;
    bool m_hovered = false;
    qint64 m_state = 0;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QSize m_recordedSize{0, 0};
    QVLabel* m_lblTitle = nullptr;
    ImageView* m_imgView = nullptr;
    qv::WeakDelegate<QVButtonProtocol> m_delegate;
    QPointer<QObject> m_target;
    Action m_action;
};
