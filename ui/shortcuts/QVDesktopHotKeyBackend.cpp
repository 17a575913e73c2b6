/*
 * Registers each shortcut in one of two places: with the X11 grabber when one exists and the entry
 * answers at any time, otherwise with the shared key router. Presses from both come back through
 * reportPress with the same id. The table of registered keys remembers which way each id went, so
 * that unregistering undoes the right one.
 */
#include "ui/shortcuts/QVDesktopHotKeyBackend.h"

#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/shortcuts/QVShortcutMonitor.h"
#include "data/shortcuts/QVShortcutValidator.h"
#include "ui/shortcuts/QVShortcutKeyRouter.h"
#include "ui/shortcuts/QVX11KeyGrabber.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
Q_LOGGING_CATEGORY(lcDesktopKeys, "qv.shortcuts")

QList<QVMenuKeyItem> itemsOf(const QList<QAction*>& actions)
{
    QList<QVMenuKeyItem> items;
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        QVMenuKeyItem item;
        // Drops the mnemonic mark, so "&File" is compared and shown as "File".
        item.title = a->text().remove(u'&');
        item.shortcuts = a->shortcuts();
        // Submenus are walked recursively and stay nested under their item.
        if (QMenu* sub = a->menu())
            item.submenu = itemsOf(sub->actions());
        items << item;
    }
    return items;
}

// Every menu bar of the application's windows.
QList<QVMenuKeyItem> applicationMenus()
{
    QList<QVMenuKeyItem> items;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QList<QMenuBar*> bars = w->findChildren<QMenuBar*>();
        // findChildren leaves out the widget itself, so a menu bar that is its own top-level
        // window is added here.
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            bars << bar;
        for (QMenuBar* bar : bars)
            items << itemsOf(bar->actions());
    }
    return items;
}
} // namespace

QVDesktopHotKeyBackend::QVDesktopHotKeyBackend() : m_grabber(QVX11KeyGrabber::create())
{
    if (m_grabber)
        m_grabber->setPressHandler([this](quint32 id) { reportPress(id); });
    else
        qCInfo(lcDesktopKeys).noquote() << "no system-wide hot keys on the" << QGuiApplication::platformName()
                                        << "platform: every shortcut answers in the terminal's windows only";
    QVShortcutKeyRouter& router = QVShortcutKeyRouter::shared();
    // The router is shared and its handler captures this object, which is why the destructor has
    // to take the handler out again.
    router.setHotKeyHandler(this, [this](quint32 id) { return reportPress(id); });
}

QVDesktopHotKeyBackend::~QVDesktopHotKeyBackend()
{
    QVShortcutKeyRouter& router = QVShortcutKeyRouter::shared();
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
        router.removeHotKey(it.key());
    router.removeHotKeyHandler(this);
}

void QVDesktopHotKeyBackend::install()
{
    QVShortcutMonitor::sharedMonitor().setBackend(std::make_unique<QVDesktopHotKeyBackend>());
    QVShortcutValidator::sharedValidator().setMainMenuProvider(applicationMenus);
}

bool QVDesktopHotKeyBackend::registerHotKey(quint32 id, const QVShortCut& shortcut)
{
    const QKeyCombination combination = shortcut.keyCombination();
    if (combination.key() == Qt::Key_unknown)
        return false;
    // A combination can be held once, even by the same id, so a changed entry must be unregistered
    // before it is registered again.
    for (const Key& k : std::as_const(m_keys))
        if (k.combination == combination)
            return false;
    Key key{combination, false};
    if (m_grabber && QVShortcutDataCenter::answersAnyTime(shortcut.keyId())) {
        // A failed grab is reported to the caller and nothing is recorded; the key does not fall
        // back to the router.
        if (!m_grabber->grab(id, combination))
            return false;
        key.global = true;
    } else {
        QVShortcutKeyRouter::shared().addHotKey(id, combination);
    }
    m_keys.insert(id, key);
    return true;
}

bool QVDesktopHotKeyBackend::unregisterHotKey(quint32 id)
{
    auto it = m_keys.find(id);
    if (it == m_keys.end())
        return false;
    // The global flag is set only after a successful grab, so m_grabber is not null here.
    if (it->global)
        m_grabber->ungrab(id);
    else
        QVShortcutKeyRouter::shared().removeHotKey(id);
    m_keys.erase(it);
    return true;
}

bool QVDesktopHotKeyBackend::isTakenBySystem(const QVShortCut& shortcut)
{
    const QKeyCombination combination = shortcut.keyCombination();
    // Combinations this process has grabbed itself do not count as taken, and without a grabber
    // the answer is false.
    if (!m_grabber || combination.key() == Qt::Key_unknown || m_grabber->holds(combination))
        return false;
    return m_grabber->isTakenByAnotherClient(combination);
}
