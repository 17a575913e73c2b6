/*
 * Claims key combinations from the X server so that they arrive even when another program has the
 * focus. grab() turns a combination into key codes and a modifier mask, asks the server for them
 * under each lock state and records the result by id; nativeEventFilter() looks incoming key
 * events up in those records and calls the press handler. ungrab() and the destructor give the
 * keys back. Requests are buffered by xcb, so the paths that keep or release a grab end with a
 * flush.
 */
#include "ui/shortcuts/QVX11KeyGrabber.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace {
Q_LOGGING_CATEGORY(lcGrab, "qv.shortcuts.x11")

constexpr quint16 kLock = XCB_MOD_MASK_LOCK;
constexpr quint16 kNumLock = XCB_MOD_MASK_2;
constexpr quint16 kRelevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
// A grab matches the exact modifier state, so each key is grabbed four times: plain, with Caps
// Lock, with Num Lock and with both. Otherwise a hot key would go dead while a lock is on.
constexpr quint16 kVariants[] = {0, kLock, kNumLock, kLock | kNumLock};
constexpr quint8 kBadAccess = 10;

QKeyCombination normalised(QKeyCombination c)
{
    const Qt::KeyboardModifiers keep =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;
    int key = c.key();
    if (key >= 'a' && key <= 'z')
        key = key - 'a' + 'A';
    return QKeyCombination(c.keyboardModifiers() & keep, Qt::Key(key));
}
} // namespace

std::unique_ptr<QVX11KeyGrabber> QVX11KeyGrabber::create()
{
    if (QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    if (!it.rem)
        return nullptr;
    std::unique_ptr<QVX11KeyGrabber> g(new QVX11KeyGrabber(c, it.data->root));
    // Grabbed keys come as raw events for the root window, so they are picked up before Qt turns
    // them into key events.
    qGuiApp->installNativeEventFilter(g.get());
    return g;
}

QVX11KeyGrabber::QVX11KeyGrabber(xcb_connection_t* connection, quint32 root)
    : m_connection(connection), m_root(root), m_symbols(xcb_key_symbols_alloc(connection))
{
}

QVX11KeyGrabber::~QVX11KeyGrabber()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    for (const Grab& g : std::as_const(m_grabs))
        ungrabVariants(g.keycodes, g.modifiers);
    // The ungrab requests have to leave the buffer here; the connection comes from Qt and stays
    // open.
    xcb_flush(m_connection);
    if (m_symbols)
        xcb_key_symbols_free(m_symbols);
}

quint32 QVX11KeyGrabber::keysymForQtKey(int key, bool keypad)
{
    // Keypad keys have keysyms of their own: keypad 5 gives 0xffb0 + 5 = 0xffb5. A keypad key
    // without a case here, such as Home, falls through to the common table below.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0xffb0 + quint32(key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Enter: return 0xff8d;
        case Qt::Key_Asterisk: return 0xffaa;
        case Qt::Key_Plus: return 0xffab;
        case Qt::Key_Minus: return 0xffad;
        case Qt::Key_Period: return 0xffae;
        case Qt::Key_Slash: return 0xffaf;
        case Qt::Key_Equal: return 0xffbd;
        case Qt::Key_Clear: return 0xff0b;
        default: break;
        }
    }
    // Tested before the printable range, which also covers the capitals: Key_A must give the
    // keysym of 'a' (0x61), not 0x41.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return quint32('a' + (key - Qt::Key_A));
    if (key >= 0x20 && key <= 0x7e)
        return quint32(key); // digits and punctuation: the same code
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + quint32(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Help: return 0xff6a;
    case Qt::Key_Clear: return 0xff0b;
    default: return 0;
    }
}

quint16 QVX11KeyGrabber::x11Modifiers(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Alt gives 4 | 8 = 12. The keypad flag has no X modifier; it counts only in the choice
    // of the keysym.
    quint16 m = 0;
    if (modifiers & Qt::ShiftModifier)
        m |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        m |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        m |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        m |= XCB_MOD_MASK_4;
    return m;
}

QList<quint8> QVX11KeyGrabber::keycodesFor(QKeyCombination combination)
{
    QList<quint8> out;
    const quint32 sym = keysymForQtKey(combination.key(), combination.keyboardModifiers().testFlag(Qt::KeypadModifier));
    if (!sym || !m_symbols)
        return out;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, sym);
    if (!codes)
        return out;
    // One keysym can sit on several key codes, and all of them are kept. The list ends with
    // XCB_NO_SYMBOL and belongs to the caller, hence the free().
    for (xcb_keycode_t* k = codes; *k != XCB_NO_SYMBOL; ++k)
        if (!out.contains(*k))
            out.append(*k);
    std::free(codes);
    return out;
}

bool QVX11KeyGrabber::grabVariants(const QList<quint8>& keycodes, quint16 modifiers, bool* accessRefused)
{
    // All requests are sent before the first answer is awaited, which saves waiting for the server
    // after each one; two key codes make eight requests.
    QList<xcb_void_cookie_t> cookies;
    for (quint8 code : keycodes)
        for (quint16 v : kVariants)
            cookies << xcb_grab_key_checked(m_connection, 1, m_root, quint16(modifiers | v), code,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    bool refused = false;
    for (const xcb_void_cookie_t& cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            refused = true;
            if (accessRefused && error->error_code == kBadAccess)
                *accessRefused = true;
            std::free(error);
        }
    }
    // All or nothing: if one variant is refused, the ones that were granted are released too.
    // Ungrabbing does not touch the grabs of other clients.
    if (refused) {
        ungrabVariants(keycodes, modifiers);
        xcb_flush(m_connection);
        return false;
    }
    return true;
}

void QVX11KeyGrabber::ungrabVariants(const QList<quint8>& keycodes, quint16 modifiers)
{
    for (quint8 code : keycodes)
        for (quint16 v : kVariants)
            xcb_ungrab_key(m_connection, code, m_root, quint16(modifiers | v));
}

bool QVX11KeyGrabber::grab(quint32 id, QKeyCombination combination)
{
    combination = normalised(combination);
    // A combination already held here is refused without asking the server, which would accept a
    // second grab from the same client.
    if (holds(combination))
        return false;
    const QList<quint8> codes = keycodesFor(combination);
    if (codes.isEmpty()) {
        qCInfo(lcGrab) << "no key code for" << combination;
        return false;
    }
    const quint16 mods = x11Modifiers(combination.keyboardModifiers());
    if (!grabVariants(codes, mods, nullptr)) {
        qCInfo(lcGrab) << "the X server refused the grab of" << combination;
        return false;
    }
    xcb_flush(m_connection);
    m_grabs.insert(id, Grab{combination, codes, mods});
    return true;
}

void QVX11KeyGrabber::ungrab(quint32 id)
{
    auto it = m_grabs.find(id);
    if (it == m_grabs.end())
        return;
    ungrabVariants(it->keycodes, it->modifiers);
    xcb_flush(m_connection);
    m_grabs.erase(it);
}

bool QVX11KeyGrabber::holds(QKeyCombination combination) const
{
    combination = normalised(combination);
    for (const Grab& g : m_grabs)
        if (g.combination == combination)
            return true;
    return false;
}

bool QVX11KeyGrabber::isTakenByAnotherClient(QKeyCombination combination)
{
    combination = normalised(combination);
    if (holds(combination))
        return false;
    const QList<quint8> codes = keycodesFor(combination);
    if (codes.isEmpty())
        return false;
    const quint16 mods = x11Modifiers(combination.keyboardModifiers());
    // The test is a trial grab, undone at once when it succeeds. Only an access refusal counts as
    // taken; a failure of another kind answers false.
    bool taken = false;
    if (!grabVariants(codes, mods, &taken))
        return taken;
    ungrabVariants(codes, mods);
    xcb_flush(m_connection);
    return false;
}

bool QVX11KeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is cleared before the type is
    // compared.
    const quint8 type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (key->event != m_root)
        return false; // a key of one of our own windows: Qt's
    // With Num Lock on, Ctrl+Alt arrives as 4 | 8 | 16 = 28 and is reduced to 12, the stored mask.
    const quint16 mods = key->state & kRelevant;
    for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
        if (it->modifiers != mods || !it->keycodes.contains(key->detail))
            continue;
        // The matching release is consumed too, without a call.
        if (type == XCB_KEY_PRESS && m_onPress)
            m_onPress(it.key());
        return true;
    }
    return false;
}
