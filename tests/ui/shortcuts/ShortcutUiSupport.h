#pragma once

// The shortcut screens' tests: a logged-in account with the desktop hot-key backend (offscreen,
// so every entry is an application shortcut), alerts answered by the test, beeps counted.
#include "tests/data/ShortcutTestSupport.h"

#include "ui/shortcuts/QVDesktopHotKeyBackend.h"
#include "ui/shortcuts/QVShortcutAlert.h"
#include "ui/shortcuts/QVShortcutView.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace shortcutui {

class ShortcutUiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVShortcutMonitor::sharedMonitor().setBackend(std::make_unique<QVDesktopHotKeyBackend>());
        QVShortcutAlert::setRunner([this](const QVShortcutAlert& alert, QWidget*) {
            alerts << alert;
            return answers.isEmpty() ? 1000 : answers.takeFirst();
        });
        QVShortcutView::setBeeper([this] { ++beeps; });
    }
    void TearDown() override
    {
        QVShortcutView::endCurrentRecording();
        QVShortcutAlert::setRunner(nullptr);
        QVShortcutView::setBeeper(nullptr);
    }

    // Shows a window and waits until it is the active one.
    static void activate(QWidget& w)
    {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QVShortcutDataCenter& dc() { return login.dc(); }
    qint64 storedCode(const QString& keyId) const
    {
        const QVariantMap table =
            QVPreferenceManager::getPreferenceValueByKey(QVShortcutDataCenter::kHotKeyPreferenceKey).toMap();
        for (const QVariant& g : table)
            for (const QVariant& e : g.toList())
                if (e.toMap().value(QStringLiteral("KeyId")).toString() == keyId)
                    return e.toMap().value(QStringLiteral("KeyCode")).toLongLong();
        return -2; // not stored
    }
    const QVHotKey* hotKey(const QString& keyId) const
    {
        return QVShortcutMonitor::sharedMonitor().hotKeyForKeyId(keyId);
    }

    shortcuttest::LoggedIn login;
    QList<QVShortcutAlert> alerts;
    QList<int> answers;
    int beeps = 0;
};

} // namespace shortcutui
