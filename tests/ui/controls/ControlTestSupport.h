/*
 * Drives a widget with enter, leave, mouse and key events built on the stack and sent straight to
 * it, so its handlers have run by the time the helper returns. Pointer events land on the widget's
 * centre. The fixture sets the shared skin manager to a known state before each test and does not
 * restore it afterwards.
 */
#pragma once

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace controltest {

inline void useSkin(int skinID)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(skinID);
    skin.updateRedGreenColor(false);
}

inline QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

inline void hover(QWidget* w)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent event(p, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &event);
}

inline void unhover(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

inline void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, p, w->mapToGlobal(p), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

inline void release(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    // The button is named as the cause but is missing from the held set, because it is already up
    // when a release is delivered.
    QMouseEvent up(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

inline bool key(QWidget* w, int code)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, code == Qt::Key_Space ? QStringLiteral(" ") : QString());
    const bool handled = QApplication::sendEvent(w, &event);
    // Both halves count: a key event starts out accepted, so a handler that calls ignore() is what
    // turns the answer to false.
    return handled && event.isAccepted();
}

// Every test starts in the white skin with red rising.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace controltest
