// Secondary windows open centred on the window they belong to, inside its screen.
#include "ui/controls/QVWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowPlacement, CentresOnTheAnchorsWindowInsideItsScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    struct Case {
        const char* what;
        QRect parent;  // the owner window, in screen coordinates relative to the available area
        QSize child;
        bool inside;   // whether the centred window lies inside the screen as it is
    };
    const Case cases[] = {
        {"a window in the middle", QRect(100, 100, 400, 300), QSize(200, 100), true},
        {"a small owner near the corner", QRect(20, 30, 200, 150), QSize(300, 200), false},
        {"an owner hanging off the right edge", QRect(available.width() - 100, 100, 400, 300), QSize(300, 200), false},
    };
    for (const Case& c : cases) {
        QWidget owner;
        owner.setGeometry(c.parent.translated(available.topLeft()));
        QWidget inner(&owner);
        QWidget child(nullptr, Qt::Tool);
        child.resize(c.child);
        qv::centerOnParentWindow(&child, &inner);
        const QRect placed(child.pos(), c.child);
        EXPECT_TRUE(available.contains(placed)) << c.what;
        EXPECT_FALSE(placed.topLeft() == QPoint(0, 0) && !c.parent.contains(QPoint(0, 0))) << c.what;
        if (c.inside)
            EXPECT_LE((placed.center() - owner.frameGeometry().center()).manhattanLength(), 2) << c.what;
    }
    // A window parented to its owner finds it without being told.
    QWidget owner;
    owner.setGeometry(QRect(150, 120, 400, 300).translated(available.topLeft()));
    QWidget child(&owner, Qt::Tool);
    child.resize(160, 90);
    qv::centerOnParentWindow(&child);
    EXPECT_LE((QRect(child.pos(), child.size()).center() - owner.frameGeometry().center()).manhattanLength(), 2);
    // Nothing to centre on: the middle of the screen.
    QWidget alone(nullptr, Qt::Tool);
    alone.resize(200, 100);
    qv::centerOnParentWindow(&alone);
    EXPECT_LE((QRect(alone.pos(), alone.size()).center() - available.center()).manhattanLength(), 2);
}
