#pragma once

#include "tests/support/TestEnvironment.h"
#include "tests/support/typeless/NoTypeInfoObject.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTest>

#include <initializer_list>

namespace qvtest {

// Hands an object of a class without type information (makeObjectWithoutTypeInfo) what a web
// page's content item gets from the user: a left press and release, a move, a wheel turn, and a
// press and release of each key of `keys` (a letter's carrying its text); then a plain event
// sent and one posted. Answers whether every one of them reached the object, which it does only
// where no application-wide watch took it on the way.
inline bool handInputToObjectWithoutTypeInfo(QObject* object, std::initializer_list<Qt::Key> keys = {Qt::Key_Escape, Qt::Key_A})
{
    const int before = eventsSeenByObjectWithoutTypeInfo(object);
    int handed = 0;
    const QPointF at(5, 5);
    auto send = [&](QEvent* event) {
        QCoreApplication::sendEvent(object, event);
        ++handed;
    };
    QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    send(&press);
    send(&release);
    send(&move);
    send(&wheel);
    for (Qt::Key key : keys) {
        const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(u'a' + (key - Qt::Key_A))) : QString();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        send(&down);
        send(&up);
    }
    QEvent plain(QEvent::User);
    send(&plain);
    QCoreApplication::postEvent(object, new QEvent(QEvent::User));
    ++handed;
    return QTest::qWaitFor([&] { return eventsSeenByObjectWithoutTypeInfo(object) - before >= handed; }, deadlineMs(5000))
        && eventsSeenByObjectWithoutTypeInfo(object) - before == handed;
}

} // namespace qvtest
