#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QString>
#include <QVariantMap>

#include <limits>

class QKeyEvent;

// One key combination of the hot-key table: a key code and modifier flags bound to one table
// entry (its KeyId) with the entry's description. The stored and synchronised form keeps the
// table's own key codes and modifier bits (see QVShortcutKeys.h); conversion to and from Qt keys
// goes through one table there. Plain value type, main thread.
class QVShortCut {
public:
    // Modifier bits of the stored form.
    static constexpr quint64 kShift = 0x20000;
    static constexpr quint64 kControl = 0x40000;
    static constexpr quint64 kOption = 0x80000;
    static constexpr quint64 kCommand = 0x100000;
    static constexpr quint64 kModifierMask = kShift | kControl | kOption | kCommand; // 0x1E0000
    // Key code of an entry without a key, and of "no key at all".
    static constexpr qint64 kUnassigned = -1;
    static constexpr qint64 kNoKey = std::numeric_limits<qint64>::max();

    QVShortCut() = default;
    // The flags are kept to the four modifiers.
    QVShortCut(qint64 keyCode, quint64 modifierFlags);
    static QVShortCut shortcutWithKeyCode(qint64 keyCode, quint64 modifierFlags) { return {keyCode, modifierFlags}; }
    // From a key press: the key's code (keypad keys included) and the four modifiers only.
    static QVShortCut shortcutWithEvent(const QKeyEvent& event);
    static QVShortCut fromKeyCombination(QKeyCombination combination);
    void setEvent(const QKeyEvent& event);

    qint64 keyCode() const { return m_keyCode; }
    void setKeyCode(qint64 keyCode) { m_keyCode = keyCode; }
    quint64 modifierFlags() const { return m_modifierFlags; }
    // Stored unchanged (unmasked).
    void setModifierFlags(quint64 flags) { m_modifierFlags = flags; }
    QString keyId() const { return m_keyId; }
    void setKeyId(const QString& keyId) { m_keyId = keyId; }
    QString keyDesc() const { return m_keyDesc; }
    void setKeyDesc(const QString& keyDesc) { m_keyDesc = keyDesc; }

    bool isAssigned() const { return m_keyCode != kUnassigned && m_keyCode != kNoKey; }

    // The native-style numbers: the key code (0 for "no key") and the modifier bits as
    // command 0x100, shift 0x200, option 0x800, control 0x1000.
    quint32 carbonKeyCode() const;
    quint32 carbonFlags() const;

    // Display texts: modifier glyphs in the order ⌃⌥⇧⌘; the key's text ("F5", "↑", "L"; empty
    // for no key); the text compared with menu key equivalents; glyphs then key text.
    QString modifierFlagsString() const;
    QString keyCodeString() const;
    QString keyCodeStringForKeyEquivalent() const;
    QString description() const;
    // The combination as a Linux desktop writes it, for the screens: "Ctrl+Shift+L", "F5",
    // "Ctrl+Alt+K" (Control or Command as Ctrl, Option as Alt, Shift, then the key); only the
    // modifiers with a trailing "+" when there is no key.
    QString displayText() const;

    // The combination as Qt keys (Control and Command are Ctrl, Option is Alt); an empty
    // combination for an unassigned entry or a key without a Qt counterpart.
    QKeyCombination keyCombination() const;
    QKeySequence keySequence() const;

    // Equal KeyId, key code and modifier flags.
    bool operator==(const QVShortCut& other) const;
    // Same key code and modifier flags, whatever the entry.
    bool sameCombination(const QVShortCut& other) const
    {
        return m_keyCode == other.m_keyCode && m_modifierFlags == other.m_modifierFlags;
    }
    // A copy carries the combination only (no KeyId, no description).
    QVShortCut copy() const { return QVShortCut(m_keyCode, m_modifierFlags, Unmasked{}); }

    // The archived form: {"KeyCode": code (-1 for no key), "ModifierFlags": flags}; reading takes
    // the code as unsigned capped at "no key" (so -1 reads back as no key) and the flags unmasked.
    QVariantMap archive() const;
    static QVShortCut unarchive(const QVariantMap& archive);

private:
    struct Unmasked {};
    QVShortCut(qint64 keyCode, quint64 modifierFlags, Unmasked) : m_keyCode(keyCode), m_modifierFlags(modifierFlags) {}

    qint64 m_keyCode = kNoKey;
    quint64 m_modifierFlags = 0;
    QString m_keyId;
    QString m_keyDesc;
};

size_t qHash(const QVShortCut& shortcut, size_t seed = 0);
