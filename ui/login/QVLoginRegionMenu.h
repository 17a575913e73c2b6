#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// One row of the dialling-code menu: "+86" and the region's name; the chosen region is ticked.
struct QVLoginRegionItem {
    QString title;
    QString subtitle;
    bool selected = false;
};

// The dialling-code menu of the login window, behind a small interface so that the window does
// not depend on which menu control shows it.
class QVLoginRegionMenu {
public:
    using Chosen = std::function<void(int index)>;
    virtual ~QVLoginRegionMenu() = default;
    // Shows the items with the menu's top-left corner at a global point; chosen runs with the
    // row picked (never for a dismissal).
    virtual void popUp(const QList<QVLoginRegionItem>& items, const QPoint& globalTopLeft, Chosen chosen) = 0;
    virtual void popDown() = 0;
    virtual bool isShown() const = 0;
    // The items last given (tests).
    virtual QList<QVLoginRegionItem> items() const = 0;
    // The window that shows the menu (tests drive it with keys).
    virtual QWidget* menuWindow() const = 0;

    // The menu of the login window (296 x 130 points, at most 142 high).
    static std::unique_ptr<QVLoginRegionMenu> create(QWidget* owner);
};
