/*
 * Translates between stored key codes with their modifier bits and Qt's keys and modifiers, and
 * gives the display text of a code. The key rows are the source: on first use they are turned into
 * two hash tables, one from code to row and one from Qt key to code, and the alias rows are added
 * to the second only. Lookups read these tables without changing them, while the modifier
 * conversions work on the bits alone. Function-key numbers come from a separate list.
 */
#include "data/shortcuts/QVShortcutKeys.h"

#include "data/shortcuts/QVShortCut.h"

#include <QHash>

#include <array>

namespace qv::shortcutkeys {

namespace {

// The pair of qtKey and keypad has to be unique, as the code has to be, because both directions
// are looked up from these rows. With a repeated pair only the later row's code could be reached
// from Qt.
struct KeyRow {
    qint64 code;
    int qtKey;
    // Tells apart keys that share a Qt key: Qt::Key_1 is code 18 on the main keyboard and 83 on
    // the keypad.
    bool keypad;
    const char16_t* text; // display text (US layout; fixed glyphs for the special keys)
};

// Every key the table knows, one row per stored key code.
constexpr std::array kRows = {
    KeyRow{0, Qt::Key_A, false, u"A"},          KeyRow{1, Qt::Key_S, false, u"S"},
    KeyRow{2, Qt::Key_D, false, u"D"},          KeyRow{3, Qt::Key_F, false, u"F"},
    KeyRow{4, Qt::Key_H, false, u"H"},          KeyRow{5, Qt::Key_G, false, u"G"},
    KeyRow{6, Qt::Key_Z, false, u"Z"},          KeyRow{7, Qt::Key_X, false, u"X"},
    KeyRow{8, Qt::Key_C, false, u"C"},          KeyRow{9, Qt::Key_V, false, u"V"},
    KeyRow{11, Qt::Key_B, false, u"B"},         KeyRow{12, Qt::Key_Q, false, u"Q"},
    KeyRow{13, Qt::Key_W, false, u"W"},         KeyRow{14, Qt::Key_E, false, u"E"},
    KeyRow{15, Qt::Key_R, false, u"R"},         KeyRow{16, Qt::Key_Y, false, u"Y"},
    KeyRow{17, Qt::Key_T, false, u"T"},         KeyRow{18, Qt::Key_1, false, u"1"},
    KeyRow{19, Qt::Key_2, false, u"2"},         KeyRow{20, Qt::Key_3, false, u"3"},
    KeyRow{21, Qt::Key_4, false, u"4"},         KeyRow{22, Qt::Key_6, false, u"6"},
    KeyRow{23, Qt::Key_5, false, u"5"},         KeyRow{24, Qt::Key_Equal, false, u"="},
    KeyRow{25, Qt::Key_9, false, u"9"},         KeyRow{26, Qt::Key_7, false, u"7"},
    KeyRow{27, Qt::Key_Minus, false, u"-"},     KeyRow{28, Qt::Key_8, false, u"8"},
    KeyRow{29, Qt::Key_0, false, u"0"},         KeyRow{30, Qt::Key_BracketRight, false, u"]"},
    KeyRow{31, Qt::Key_O, false, u"O"},         KeyRow{32, Qt::Key_U, false, u"U"},
    KeyRow{33, Qt::Key_BracketLeft, false, u"["}, KeyRow{34, Qt::Key_I, false, u"I"},
    KeyRow{35, Qt::Key_P, false, u"P"},         KeyRow{36, Qt::Key_Return, false, u"\u21A9"},
    KeyRow{37, Qt::Key_L, false, u"L"},         KeyRow{38, Qt::Key_J, false, u"J"},
    KeyRow{39, Qt::Key_Apostrophe, false, u"'"}, KeyRow{40, Qt::Key_K, false, u"K"},
    KeyRow{41, Qt::Key_Semicolon, false, u";"}, KeyRow{42, Qt::Key_Backslash, false, u"\\"},
    KeyRow{43, Qt::Key_Comma, false, u","},     KeyRow{44, Qt::Key_Slash, false, u"/"},
    KeyRow{45, Qt::Key_N, false, u"N"},         KeyRow{46, Qt::Key_M, false, u"M"},
    KeyRow{47, Qt::Key_Period, false, u"."},    KeyRow{48, Qt::Key_Tab, false, u"\u21E5"},
    KeyRow{49, Qt::Key_Space, false, u"Space"}, KeyRow{50, Qt::Key_QuoteLeft, false, u"`"},
    KeyRow{51, Qt::Key_Backspace, false, u"\u232B"}, KeyRow{53, Qt::Key_Escape, false, u"\u238B"},
    KeyRow{64, Qt::Key_F17, false, u"F17"},     KeyRow{65, Qt::Key_Period, true, u"."},
    KeyRow{67, Qt::Key_Asterisk, true, u"*"},   KeyRow{69, Qt::Key_Plus, true, u"+"},
    KeyRow{71, Qt::Key_Clear, true, u"\u2327"}, KeyRow{75, Qt::Key_Slash, true, u"/"},
    KeyRow{76, Qt::Key_Enter, true, u"\u2305"}, KeyRow{78, Qt::Key_Minus, true, u"-"},
    KeyRow{79, Qt::Key_F18, false, u"F18"},     KeyRow{80, Qt::Key_F19, false, u"F19"},
    KeyRow{81, Qt::Key_Equal, true, u"="},      KeyRow{82, Qt::Key_0, true, u"0"},
    KeyRow{83, Qt::Key_1, true, u"1"},          KeyRow{84, Qt::Key_2, true, u"2"},
    KeyRow{85, Qt::Key_3, true, u"3"},          KeyRow{86, Qt::Key_4, true, u"4"},
    KeyRow{87, Qt::Key_5, true, u"5"},          KeyRow{88, Qt::Key_6, true, u"6"},
    KeyRow{89, Qt::Key_7, true, u"7"},          KeyRow{91, Qt::Key_8, true, u"8"},
    KeyRow{92, Qt::Key_9, true, u"9"},          KeyRow{96, Qt::Key_F5, false, u"F5"},
    KeyRow{97, Qt::Key_F6, false, u"F6"},       KeyRow{98, Qt::Key_F7, false, u"F7"},
    KeyRow{99, Qt::Key_F3, false, u"F3"},       KeyRow{100, Qt::Key_F8, false, u"F8"},
    KeyRow{101, Qt::Key_F9, false, u"F9"},      KeyRow{103, Qt::Key_F11, false, u"F11"},
    KeyRow{105, Qt::Key_F13, false, u"F13"},    KeyRow{106, Qt::Key_F16, false, u"F16"},
    KeyRow{107, Qt::Key_F14, false, u"F14"},    KeyRow{109, Qt::Key_F10, false, u"F10"},
    KeyRow{111, Qt::Key_F12, false, u"F12"},    KeyRow{113, Qt::Key_F15, false, u"F15"},
    KeyRow{114, Qt::Key_Help, false, u"?"},     KeyRow{115, Qt::Key_Home, false, u"\u2196"},
    KeyRow{116, Qt::Key_PageUp, false, u"\u21DE"}, KeyRow{117, Qt::Key_Delete, false, u"\u2326"},
    KeyRow{118, Qt::Key_F4, false, u"F4"},      KeyRow{119, Qt::Key_End, false, u"\u2198"},
    KeyRow{120, Qt::Key_F2, false, u"F2"},      KeyRow{121, Qt::Key_PageDown, false, u"\u21DF"},
    KeyRow{122, Qt::Key_F1, false, u"F1"},      KeyRow{123, Qt::Key_Left, false, u"\u2190"},
    KeyRow{124, Qt::Key_Right, false, u"\u2192"}, KeyRow{125, Qt::Key_Down, false, u"\u2193"},
    KeyRow{126, Qt::Key_Up, false, u"\u2191"},
};

// Keys that arrive as another key's shifted symbol on the US layout, and PC keys that sit where
// the table's keys sit (Insert in place of Help).
struct AliasRow {
    int qtKey;
    qint64 code;
};
// These serve only the way from Qt to a code: Qt::Key_Exclam gives 18, but 18 gives back
// Qt::Key_1. Each code here needs a row in kRows, or the result would have neither a Qt key nor a
// text.
constexpr std::array kAliases = {
    AliasRow{Qt::Key_Exclam, 18},      AliasRow{Qt::Key_At, 19},         AliasRow{Qt::Key_NumberSign, 20},
    AliasRow{Qt::Key_Dollar, 21},      AliasRow{Qt::Key_Percent, 23},    AliasRow{Qt::Key_AsciiCircum, 22},
    AliasRow{Qt::Key_Ampersand, 26},   AliasRow{Qt::Key_Asterisk, 28},   AliasRow{Qt::Key_ParenLeft, 25},
    AliasRow{Qt::Key_ParenRight, 29},  AliasRow{Qt::Key_Underscore, 27}, AliasRow{Qt::Key_Plus, 24},
    AliasRow{Qt::Key_BraceLeft, 33},   AliasRow{Qt::Key_BraceRight, 30}, AliasRow{Qt::Key_Bar, 42},
    AliasRow{Qt::Key_Colon, 41},       AliasRow{Qt::Key_QuoteDbl, 39},   AliasRow{Qt::Key_Less, 43},
    AliasRow{Qt::Key_Greater, 47},     AliasRow{Qt::Key_Question, 44},   AliasRow{Qt::Key_AsciiTilde, 50},
    AliasRow{Qt::Key_Insert, 114},     AliasRow{Qt::Key_Backtab, 48},
};

struct Index {
    // Points into kRows, whose static storage keeps the pointers valid.
    QHash<qint64, const KeyRow*> byCode;
    QHash<quint64, qint64> byQtKey; // (qtKey << 1 | keypad) -> code
};

// Packs the key and the keypad flag into one number, the flag in the lowest bit: Qt::Key_1 is 49,
// so the main key packs to 98 and the keypad key to 99. Widening to 64 bits before the shift keeps
// the top bit.
quint64 qtKeyIndex(int key, bool keypad)
{
    return (quint64(quint32(key)) << 1) | (keypad ? 1u : 0u);
}

// Built on the first call and shared by all lookups; C++ makes the initialisation of a local
// static thread-safe.
const Index& index()
{
    static const Index built = [] {
        Index i;
        for (const KeyRow& r : kRows) {
            i.byCode.insert(r.code, &r);
            i.byQtKey.insert(qtKeyIndex(r.qtKey, r.keypad), r.code);
        }
        // Aliases come after the rows and give way to them, so a shifted symbol cannot displace a
        // real key. Qt::Key_Asterisk has a row only with the keypad flag (67), so its alias to 28
        // is entered for the main keyboard.
        for (const AliasRow& a : kAliases)
            if (!i.byQtKey.contains(qtKeyIndex(a.qtKey, false)))
                i.byQtKey.insert(qtKeyIndex(a.qtKey, false), a.code);
        return i;
    }();
    return built;
}

} // namespace

QKeyCombination qtKeyForCode(qint64 keyCode)
{
    // A code without a row, such as 10, gives a null pointer here.
    const KeyRow* row = index().byCode.value(keyCode);
    if (!row)
        return QKeyCombination(Qt::Key_unknown);
    return QKeyCombination(row->keypad ? Qt::KeypadModifier : Qt::NoModifier, Qt::Key(row->qtKey));
}

qint64 codeForQtKey(int key, bool keypad)
{
    // Letters may come lower-case from synthetic events.
    if (key >= 'a' && key <= 'z')
        key = key - 'a' + 'A';
    const Index& i = index();
    auto it = i.byQtKey.constFind(qtKeyIndex(key, keypad));
    if (it != i.byQtKey.constEnd())
        return *it;
    if (keypad) { // a keypad key the table has only on the main keyboard
        // An arrow key reported with the keypad flag, for example, has no keypad row and ends here
        // at its code, 123 to 126. There is no fallback the other way: Qt::Key_Enter without the
        // flag gives kUnassigned, as only keypad row 76 has it.
        it = i.byQtKey.constFind(qtKeyIndex(key, false));
        if (it != i.byQtKey.constEnd())
            return *it;
    }
    return QVShortCut::kUnassigned;
}

// Not reversible for Command: kCommand with kShift becomes Ctrl and Shift, which
// flagsForQtModifiers turns into kControl with kShift. Control and Command together collapse into
// one Ctrl.
Qt::KeyboardModifiers qtModifiersForFlags(quint64 flags)
{
    Qt::KeyboardModifiers m;
    if (flags & QVShortCut::kShift)
        m |= Qt::ShiftModifier;
    // Command is the primary modifier of the table's keys (copy, close, the default move keys);
    // on this desktop that is Ctrl, as Control is: the Super key (Qt's Meta) belongs to the
    // desktop itself. Stored flags keep their own bits.
    if (flags & (QVShortCut::kControl | QVShortCut::kCommand))
        m |= Qt::ControlModifier;
    if (flags & QVShortCut::kOption)
        m |= Qt::AltModifier;
    return m;
}

// Never yields kCommand. The keypad modifier is dropped as well, so it has to reach codeForQtKey
// through that function's own argument.
quint64 flagsForQtModifiers(Qt::KeyboardModifiers modifiers)
{
    quint64 f = 0;
    if (modifiers & Qt::ShiftModifier)
        f |= QVShortCut::kShift;
    if (modifiers & Qt::ControlModifier)
        f |= QVShortCut::kControl;
    if (modifiers & Qt::AltModifier)
        f |= QVShortCut::kOption;
    // Meta (the Super key) is none of the table's modifiers.
    return f;
}

// A text does not identify a key: codes 18 and 83 both give "1".
QString keyText(qint64 keyCode)
{
    const KeyRow* row = index().byCode.value(keyCode);
    return row ? QString::fromUtf16(row->text) : QString();
}

int functionKeyNumber(qint64 keyCode)
{
    // The codes do not follow the key numbers (F1 is 122, F2 is 120), so each is listed. The list
    // repeats the function-key rows of kRows and has to change together with them.
    static const QHash<qint64, int> numbers{{122, 1},  {120, 2},  {99, 3},   {118, 4},  {96, 5},
                                            {97, 6},   {98, 7},   {100, 8},  {101, 9},  {109, 10},
                                            {103, 11}, {111, 12}, {105, 13}, {107, 14}, {113, 15},
                                            {106, 16}, {64, 17},  {79, 18},  {80, 19}};
    return numbers.value(keyCode, 0);
}

} // namespace qv::shortcutkeys
