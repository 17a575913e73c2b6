#include "data/shortcuts/QVShortCut.h"

#include "data/shortcuts/QVShortcutKeys.h"

#include <QHash>
#include <QKeyEvent>

namespace keys = qv::shortcutkeys;

QVShortCut::QVShortCut(qint64 keyCode, quint64 modifierFlags)
    : m_keyCode(keyCode), m_modifierFlags(modifierFlags & kModifierMask)
{
}

QVShortCut QVShortCut::shortcutWithEvent(const QKeyEvent& event)
{
    QVShortCut s;
    s.setEvent(event);
    return s;
}

QVShortCut QVShortCut::fromKeyCombination(QKeyCombination combination)
{
    const Qt::KeyboardModifiers m = combination.keyboardModifiers();
    qint64 code = keys::codeForQtKey(combination.key(), m.testFlag(Qt::KeypadModifier));
    // Key codes are 16-bit; an unknown key keeps no code of its own.
    if (code != kUnassigned)
        code &= 0xFFFF;
    return QVShortCut(code, keys::flagsForQtModifiers(m));
}

void QVShortCut::setEvent(const QKeyEvent& event)
{
    const QVShortCut s = fromKeyCombination(event.keyCombination());
    m_keyCode = s.m_keyCode;
    m_modifierFlags = s.m_modifierFlags;
}

quint32 QVShortCut::carbonKeyCode() const
{
    return m_keyCode == kNoKey ? 0u : quint32(m_keyCode);
}

quint32 QVShortCut::carbonFlags() const
{
    quint32 f = 0;
    if (m_modifierFlags & kCommand)
        f |= 0x100;
    if (m_modifierFlags & kShift)
        f |= 0x200;
    if (m_modifierFlags & kOption)
        f |= 0x800;
    if (m_modifierFlags & kControl)
        f |= 0x1000;
    return f;
}

QString QVShortCut::modifierFlagsString() const
{
    QString s;
    if (m_modifierFlags & kControl)
        s += QChar(0x2303);
    if (m_modifierFlags & kOption)
        s += QChar(0x2325);
    if (m_modifierFlags & kShift)
        s += QChar(0x21E7);
    if (m_modifierFlags & kCommand)
        s += QChar(0x2318);
    return s;
}

QString QVShortCut::keyCodeString() const
{
    if (!isAssigned())
        return QString();
    return keys::keyText(m_keyCode);
}

QString QVShortCut::keyCodeStringForKeyEquivalent() const
{
    const QString text = keyCodeString();
    if (text.size() <= 1)
        return text.toLower();
    if (m_keyCode == 49)
        return QStringLiteral(" ");
    if (const int n = keys::functionKeyNumber(m_keyCode))
        return QString(QChar(0xF704 + n - 1));
    return QString();
}

QString QVShortCut::description() const
{
    return modifierFlagsString() + keyCodeString();
}

QString QVShortCut::displayText() const
{
    // Qt's own names of keys and modifiers on this desktop ("Return", "Home", "Ctrl+Shift+L");
    // a digit of the keypad reads as its digit.
    if (const QKeyCombination c = keyCombination(); c.key() != Qt::Key_unknown)
        return QKeySequence(QKeyCombination(c.keyboardModifiers() & ~Qt::KeypadModifier, c.key()))
            .toString(QKeySequence::NativeText);
    QString s;
    if (m_modifierFlags & (kControl | kCommand))
        s += QStringLiteral("Ctrl+");
    if (m_modifierFlags & kOption)
        s += QStringLiteral("Alt+");
    if (m_modifierFlags & kShift)
        s += QStringLiteral("Shift+");
    return s + keyCodeString();
}

QKeyCombination QVShortCut::keyCombination() const
{
    if (!isAssigned())
        return QKeyCombination(Qt::Key_unknown);
    const QKeyCombination key = keys::qtKeyForCode(m_keyCode);
    if (key.key() == Qt::Key_unknown)
        return key;
    return QKeyCombination(key.keyboardModifiers() | keys::qtModifiersForFlags(m_modifierFlags), key.key());
}

QKeySequence QVShortCut::keySequence() const
{
    const QKeyCombination c = keyCombination();
    return c.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(c);
}

bool QVShortCut::operator==(const QVShortCut& other) const
{
    return m_keyId == other.m_keyId && sameCombination(other);
}

QVariantMap QVShortCut::archive() const
{
    return {{QStringLiteral("KeyCode"), m_keyCode == kNoKey ? qint64(-1) : m_keyCode},
            {QStringLiteral("ModifierFlags"), m_modifierFlags}};
}

QVShortCut QVShortCut::unarchive(const QVariantMap& archive)
{
    const quint64 raw = quint64(archive.value(QStringLiteral("KeyCode")).toLongLong());
    const qint64 code = raw > quint64(kNoKey) ? kNoKey : qint64(raw);
    return QVShortCut(code, archive.value(QStringLiteral("ModifierFlags")).toULongLong(), Unmasked{});
}

size_t qHash(const QVShortCut& shortcut, size_t seed)
{
    return qHash(quint64(shortcut.keyCode()) + shortcut.modifierFlags(), seed);
}
