#include "data/shortcuts/QVShortcutValidator.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVSingleton.h"
#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/shortcuts/QVShortcutMonitor.h"

#include <QSet>

namespace {
constexpr qint64 kDelete = 51, kForwardDelete = 117, kReturn = 36, kSpace = 49, kEscape = 53;

bool isFunctionKey1To12(qint64 code)
{
    static const QSet<qint64> codes{122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
    return codes.contains(code);
}
} // namespace

QVShortcutValidator& QVShortcutValidator::sharedValidator()
{
    QVShortcutValidator& v = qv::Singleton<QVShortcutValidator>::instance();
    v.refreshTexts();
    return v;
}

void QVShortcutValidator::resetForTesting()
{
    qv::Singleton<QVShortcutValidator>::resetForTesting();
}

QVShortcutValidator::QVShortcutValidator()
{
    refreshTexts();
}

void QVShortcutValidator::refreshTexts()
{
    m_takByMenuTipDescF = QVLocalizedString("当前快捷键无法使用，因为它已用作菜单项“%1”的快捷键.");
    m_hadUsedTipTitleF = QVLocalizedString("按键组合“%1”无法使用");
    m_hadUsedBuT = QVLocalizedString("确认");
    m_hadUsedBySysTipDescF = QVLocalizedString(
        "当前按键组合无法使用，因为它已经用作其他系统全局快捷键。\n如果您真的想使用这个按键组合，大部分系统全局快捷键能在“系统偏好设置”里的“键盘”和“鼠标”面板中重设。");
}

bool QVShortcutValidator::isShortcutValid(const QVShortCut& shortcut) const
{
    const qint64 code = shortcut.keyCode();
    if (code == kDelete || code == kForwardDelete || code == kReturn || code == kSpace || code == kEscape)
        return false;
    const quint64 flags = shortcut.modifierFlags();
    if (flags & QVShortCut::kModifierMask) {
        if (flags & (QVShortCut::kControl | QVShortCut::kCommand))
            return true;
        if (flags & QVShortCut::kOption)
            return m_allowOption;
        return false; // Shift alone
    }
    return isFunctionKey1To12(code);
}

std::optional<QVShortCut> QVShortcutValidator::isShortcutAlreadyTakenInSettingWithCut(const QVShortCut& shortcut) const
{
    const QVShortcutDataCenter* dc = QVShortcutDataCenter::current();
    if (!dc)
        return std::nullopt;
    // Two stored combinations that press alike (Control+K and Command+K are both Ctrl+K here)
    // are the same keys.
    const QKeyCombination pressed = shortcut.keyCombination();
    for (int g = 0; g < 3; ++g)
        for (const QVShortCutRef& s : dc->hotKeysOfGroup(g)) {
            if (s->keyCode() == QVShortCut::kUnassigned || s->keyId() == shortcut.keyId())
                continue;
            if (s->sameCombination(shortcut) || (pressed.key() != Qt::Key_unknown && s->keyCombination() == pressed))
                return *s;
        }
    return std::nullopt;
}

bool QVShortcutValidator::isShortcutAlreadyTakenBySystem(const QVShortCut& shortcut, QString* explanation) const
{
    QVHotKeyBackend* backend = QVShortcutMonitor::sharedMonitor().backend();
    if (backend && backend->isTakenBySystem(shortcut)) {
        if (explanation)
            *explanation = m_hadUsedBySysTipDescF;
        return true;
    }
    if (!m_menuProvider)
        return false;
    return isShortcutAlreadyTakenInMenu(shortcut, m_menuProvider(), explanation);
}

bool QVShortcutValidator::isShortcutAlreadyTakenInMenu(const QVShortCut& shortcut, const QList<QVMenuKeyItem>& menu,
                                                       QString* explanation) const
{
    const QKeyCombination wanted = shortcut.keyCombination();
    if (wanted.key() == Qt::Key_unknown || shortcut.keyCodeStringForKeyEquivalent().isEmpty())
        return false;
    const auto normalised = [](QKeyCombination c) {
        // Only the four modifiers (and the keypad flag) take part.
        const Qt::KeyboardModifiers keep = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                           | Qt::MetaModifier | Qt::KeypadModifier;
        int key = c.key();
        if (key >= 'a' && key <= 'z')
            key = key - 'a' + 'A';
        return QKeyCombination(c.keyboardModifiers() & keep, Qt::Key(key));
    };
    const QKeyCombination target = normalised(wanted);
    for (const QVMenuKeyItem& item : menu) {
        if (!item.submenu.isEmpty() && isShortcutAlreadyTakenInMenu(shortcut, item.submenu, explanation))
            return true;
        for (const QKeySequence& seq : item.shortcuts) {
            if (seq.count() != 1 || normalised(seq[0]) != target)
                continue;
            if (explanation)
                *explanation = m_takByMenuTipDescF.arg(item.title);
            return true;
        }
    }
    return false;
}
