/*
 * Shared ground for the picker tests: a fixed account and skin, colour lookup, direct mouse events
 * and a temporary time zone. The skin manager is one shared object, so a skin chosen by a test
 * stays on until the next SetUp() puts white back.
 */
#pragma once

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace pickertest {

inline void useSkin(int skinID)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    auto& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(skinID);
    skin.updateRedGreenColor(false);
}

// Resolves the name in the current skin; a colour kept across useSkin() is out of date.
inline QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

inline const char* skinName(int skinID)
{
    return skinID == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark";
}

// Mouse events sent straight to a widget, with the left button held where it should be.
inline void mouse(QWidget* w, QEvent::Type type, const QPointF& at)
{
    // Qt's buttons() gives the state after the event, so a release no longer includes the left
    // button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    // sendEvent() returns after the handler has run, so results can be checked at once. The event
    // goes to w even for a point outside it.
    QApplication::sendEvent(w, &event);
}
inline void pressAt(QWidget* w, const QPointF& at) { mouse(w, QEvent::MouseButtonPress, at); }
inline void dragTo(QWidget* w, const QPointF& at) { mouse(w, QEvent::MouseMove, at); }
inline void releaseAt(QWidget* w, const QPointF& at) { mouse(w, QEvent::MouseButtonRelease, at); }

// Runs the test body with TZ set to a zone, then puts the previous zone back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The value is copied because setenv() may invalidate the pointer from getenv().
        if (const char* old = std::getenv("TZ")) {
            m_had = true;
            m_old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            ::setenv("TZ", m_old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Tells an unset TZ from an empty one, so the destructor restores the right state.
    bool m_had = false;
    std::string m_old;
};

// Every test starts in the white skin.
class PickersTest : public ::testing::Test {
protected:
    void SetUp() override { useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

} // namespace pickertest
