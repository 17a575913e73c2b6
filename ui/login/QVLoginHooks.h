#pragma once

#include <functional>

// What the login window needs of the application shell, which this layer cannot reach: the
// main window and the per-login work the shell owns. The shell installs them once; each one left
// empty does nothing.
struct QVLoginHooks {
    // The main window controller builds its window for the logged-in member (before the login
    // window closes).
    std::function<void()> setUpMainWindow;
    // The main window comes to the front (after the login window closed).
    std::function<void()> showMainWindow;
    // The main window controller's post-login work, last of the hand-over.
    std::function<void()> handleLoginSuccessAction;
    // A failed or timed-out login: close the main window if it is visible and release its
    // content (the user model's logout is done by the login window itself).
    std::function<void()> closeMainWindow;
    // The shell's share of the first queries: the server address list and the watchlist's
    // first load (the login window itself asks for permissions, member state and preferences).
    std::function<void()> requestServerIPList;
    std::function<void()> initOptionalData;
    // Opens a web page (registration, find password) in the shell's web window; size in points.
    std::function<void(const QString& url, const QString& titleKey, int width, int height)> showCommonWebWin;
};
