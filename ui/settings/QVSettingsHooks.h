#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the settings window and its pages need of the layers above them (the main window, the
// web stack, the shortcuts page). The application shell installs them once; each one left
// empty falls back as its comment says.
struct QVSettingsHooks {
    // The main window is closed, released and set up again (a changed skin or convention), then
    // brought to the front. Empty: nothing is rebuilt (screens keep their colours until built
    // again).
    std::function<void()> rebuildMainWindow;
    // Opens the signed-in web page of a target ("11001" login password, "11002" trade password)
    // with the fallback address for a refused or failed jump. Empty: the fallback address opens
    // in the desktop's browser.
    std::function<void(const QString& target, const QString& fallbackUrl)> openWebTarget;
    // Makes the shortcuts page (page type 5) as a child of parent. Empty: the window shows a
    // notice that the page is not available in this build.
    std::function<QWidget*(QWidget* parent)> makeShortcutsPage;
    // Asks a yes/no question in a modal alert with the warning icon ("确认" / "取消"); true for
    // "确认". Empty: a modal message box.
    std::function<bool(const QString& message, const QString& informativeText)> confirm;
    // The broker's web site, the fallback of the password pages (a deployment setting). Empty:
    // the client configuration's feedback page address.
    std::function<QString()> brokerSiteUrl;

    static QVSettingsHooks& current();
    static void resetForTesting();
};
