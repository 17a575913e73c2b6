#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/RestartableTimer.h"
#include "ui/menu/QVMenuItemDrawing.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QVMenuItemView;

inline constexpr char kSimulatedMenuItemHighlighted[] = "kSimulatedMenuItemHighlighted";
inline constexpr char kSimulatedMenuMouseHoverNotification[] = "kSimulatedMenuMouseHoverNotification";
inline constexpr char kSimulatedMenuWillOpenNotification[] = "kSimulatedMenuWillOpenNotification";
inline constexpr char kSimulatedMenuWillCloseNotification[] = "kSimulatedMenuWillCloseNotification";

// Told when an item of the drawn menu was chosen, after its blink.
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    virtual void didSelectedMenuItem(QVMenuItemView* item) { (void)item; }
};

// One row of the drawn menu (QVMenu): 19 high, the title at x 21 in 14-point type, a shortcut at
// the right end, the alternate texts while Alt is held. Choosing it blinks it off, on and off in
// 0.16 s before its delegate hears of it; the menu does not close by itself.
class QVMenuItemView : public QWidget, public QVMenuItemDrawing {
    Q_OBJECT
public:
    // A titled item is enabled; an untitled one starts disabled.
    explicit QVMenuItemView(const QString& title = {}, QObject* target = nullptr, QWidget* parent = nullptr);
    ~QVMenuItemView() override;
    static QVMenuItemView* menuItemViewWithTitle(const QString& title, QObject* target);

    static constexpr int kHeight = 19;
    static constexpr int kBlinkStepMs = 80;

    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    bool isEnabledItem() const { return m_enabled; }
    void setEnabledItem(bool enabled) { m_enabled = enabled; }
    bool altEnabled() const { return m_altEnabled; }
    void setAltEnabled(bool enabled) { m_altEnabled = enabled; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) override { m_highlighted = highlighted; }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString altTitle() const { return m_altTitle; }
    void setAltTitle(const QString& title) { m_altTitle = title; }
    QString shortcut() const { return m_shortcut; }
    void setShortcut(const QString& shortcut) { m_shortcut = shortcut; }
    QString altShortcut() const { return m_altShortcut; }
    void setAltShortcut(const QString& shortcut) { m_altShortcut = shortcut; }

    // Carried for the owner; the menu never performs them.
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    QByteArray selector() const { return m_selector; }
    void setSelector(const QByteArray& selector) { m_selector = selector; }
    QByteArray altSelector() const { return m_altSelector; }
    void setAltSelector(const QByteArray& selector) { m_altSelector = selector; }

    using Block = std::function<void(QVMenuItemView*)>;
    void setMouseHover(Block block) { m_mouseHover = std::move(block); }
    void setMouseOut(Block block) { m_mouseOut = std::move(block); }
    void setMouseUp(Block block) { m_mouseUp = std::move(block); }
    void setDelegate(MenuDelegate* delegate) { m_delegate.set(delegate); }

    // The texts drawn now: the alternate ones while Alt is held, when present and allowed.
    QString shownTitle() const;
    QString shownShortcut() const;
    QColor textColor() const;
    static QColor backgroundColor() { return QColor(0x34, 0x42, 0x57); }
    static void setOptionKeyProbe(std::function<bool()> probe);

    void redrawIfNeeded(QObject* highlighted) override;
    void fire() override;
    bool isSelectable() const override { return m_enabled; }
    // The blink's timer (tests inject one).
    void setBlinkTimer(std::unique_ptr<qv::RestartableTimer> timer);

    // The pointer entering and leaving the row, as the menu view reports them.
    void mouseEntered();
    void mouseExited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void blinkStep();

    qint64 m_tag = 0;
    bool m_enabled = false;
    bool m_altEnabled = false;
    bool m_highlighted = false;
    QString m_title, m_altTitle, m_shortcut, m_altShortcut;
    QVariant m_representedObject;
    QPointer<QObject> m_target;
    QByteArray m_selector, m_altSelector;
    Block m_mouseHover, m_mouseOut, m_mouseUp;
    qv::WeakDelegate<MenuDelegate> m_delegate;
    std::unique_ptr<qv::RestartableTimer> m_blinkTimer;
    int m_blinkPhase = 0;
};
