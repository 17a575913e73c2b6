#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QKeyCombination>
#include <QList>

#include <functional>
#include <memory>

struct xcb_connection_t;
struct _XCBKeySymbols;

// System-wide key grabs on X11: a key combination grabbed on the root window reaches this
// process whichever program has the focus. Each combination is grabbed with the Caps Lock and
// Num Lock variants, so that it answers whatever their state. Only the grabbed combinations are
// ever seen: nothing else of the keyboard reaches the filter. Main thread only.
class QVX11KeyGrabber : public QAbstractNativeEventFilter {
public:
    // A grabber on the application's X connection; null on any other platform.
    static std::unique_ptr<QVX11KeyGrabber> create();
    ~QVX11KeyGrabber() override;

    // False when the key has no key code on this keyboard or another client holds the
    // combination (the server refuses the grab).
    bool grab(quint32 id, QKeyCombination combination);
    void ungrab(quint32 id);
    // Whether another client holds the combination: a grab is tried and released at once. Never
    // call it for a combination this grabber holds.
    bool isTakenByAnotherClient(QKeyCombination combination);
    bool holds(QKeyCombination combination) const;

    // Told of a press of a grabbed combination by id.
    void setPressHandler(std::function<void(quint32 id)> handler) { m_onPress = std::move(handler); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X key symbol of a Qt key (0 when there is none) and the X modifier mask of Qt modifiers.
    static quint32 keysymForQtKey(int key, bool keypad);
    static quint16 x11Modifiers(Qt::KeyboardModifiers modifiers);

private:
    struct Grab {
        QKeyCombination combination;
        QList<quint8> keycodes;
        quint16 modifiers = 0;
    };
    QVX11KeyGrabber(xcb_connection_t* connection, quint32 root);
    // The key codes of the combination's key; empty when the keyboard has none.
    QList<quint8> keycodesFor(QKeyCombination combination);
    // Grabs every variant; false (with nothing left grabbed) when the server refuses one, and
    // then tells whether it refused because another client holds the combination.
    bool grabVariants(const QList<quint8>& keycodes, quint16 modifiers, bool* accessRefused);
    void ungrabVariants(const QList<quint8>& keycodes, quint16 modifiers);

    xcb_connection_t* m_connection;
    quint32 m_root;
    _XCBKeySymbols* m_symbols = nullptr;
    QHash<quint32, Grab> m_grabs;
    std::function<void(quint32)> m_onPress;
};
