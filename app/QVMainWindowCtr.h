#pragma once

#include <QMainWindow>

#include <functional>

class QMenu;

// The main window of the terminal. Its content is set up after a member login; before that only
// the menus exist, with the login-dependent items disabled.
class QVMainWindowCtr : public QMainWindow {
    Q_OBJECT
public:
    // The tags of the window menu's items that need a logged-in user.
    static constexpr int kLoginMenuTagTrade = 2;
    static constexpr int kLoginMenuTagAccount = 3;

    explicit QVMainWindowCtr(QWidget* parent = nullptr);

    // The window menu; an item's tag is its action's data().
    QMenu* winMenuMain() const { return m_winMenuMain; }
    // Items tagged 2 or 3 are enabled exactly while a user is logged in; others are left alone.
    void updateTopMenuState();
    // What the application menu's About item does.
    void setAboutAction(std::function<void()> action) { m_about = std::move(action); }

private:
    QMenu* m_winMenuMain = nullptr;
    std::function<void()> m_about;
};
