/*
 * Presents the login regions in a general menu window, hidden behind the interface that create()
 * returns. popUp turns each region into a menu item tagged with its position, and a click comes
 * back through the menu delegate as that position, handed to the caller's callback. The window is
 * held by a guarded pointer that reads null once the window has been deleted elsewhere.
 */
#include "ui/login/QVLoginRegionMenu.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/login/QVLoginPalette.h"
#include "ui/menu/QVMenuWindowCtr.h"

#include <QPointer>

namespace {

// The menu window in the login region-code style: white rows, "#D9E9FC" under the pointer, the
// chosen region ticked.
class MenuWindowRegionMenu : public QVLoginRegionMenu, public QVMenuWindowDelegate {
public:
    static constexpr int kWidth = 296;
    static constexpr int kHeight = 130;
    static constexpr int kMaxHeight = 142;

    explicit MenuWindowRegionMenu(QWidget* owner) : m_menu(new QVMenuWindowCtr(owner))
    {
        m_menu->setIsUSETF(false);
        m_menu->setIsLoginAreaCode(true);
        m_menu->setIsCancelIntervalBgColor(true);
        m_menu->setMenuDelegate(this);
        m_menu->setTxtColor(qv::loginPalette::text());
        m_menu->setBgColor(qv::loginPalette::white());
        m_menu->setHoverColor(qv::loginPalette::hover());
        m_menu->setMaxWinHeight(kMaxHeight);
        m_menu->setFrame(QRect(0, 0, kWidth, kHeight));
    }
    ~MenuWindowRegionMenu() override
    {
        // The delegate is cleared before closing so the window cannot call back into an object
        // being destroyed. deleteLater leaves the deletion to the event loop, so a window still
        // handling an event is not deleted under it.
        if (m_menu) {
            m_menu->setMenuDelegate(nullptr);
            m_menu->closeWindow();
            m_menu->deleteLater();
        }
    }

    void popUp(const QList<QVLoginRegionItem>& items, const QPoint& globalTopLeft, Chosen chosen) override
    {
        // Items and callback are stored before the window opens, so a click finds both in place.
        // Each call replaces the previous pair.
        m_items = items;
        m_chosen = std::move(chosen);
        const QIcon tick = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVStockFuquanicon_sel"));
        QVMenuItemList list;
        for (int i = 0; i < items.size(); ++i) {
            auto item = std::make_shared<QVMenuItem>(items.at(i).title);
            item->subTitle = items.at(i).subtitle;
            // The tag carries the position back: clicking the third region calls the callback with
            // 2.
            item->tag = i;
            item->showIcon = items.at(i).selected;
            if (items.at(i).selected)
                item->image = tick;
            list << item;
        }
        m_menu->setMenuItems(list);
        m_menu->popUpContextMenuAtPoint(globalTopLeft);
    }

    void popDown() override
    {
        if (m_menu)
            m_menu->closeWindow();
    }
    bool isShown() const override { return m_menu && m_menu->isOpen(); }
    QList<QVLoginRegionItem> items() const override { return m_items; }

    void popMenuDidClickItem(QVMenuWindowCtr*, const std::shared_ptr<QVMenuItem>& item, bool atDetailIcon) override
    {
        // A click on an item's detail icon is not a choice, and an empty callback is allowed.
        if (!atDetailIcon && item && m_chosen)
            m_chosen(int(item->tag));
    }

    QWidget* menuWindow() const override { return m_menu; }

private:
    QPointer<QVMenuWindowCtr> m_menu;
    QList<QVLoginRegionItem> m_items;
    Chosen m_chosen;
};

} // namespace

std::unique_ptr<QVLoginRegionMenu> QVLoginRegionMenu::create(QWidget* owner)
{
    // The caller owns the result, and destroying it also closes the menu window.
    return std::make_unique<MenuWindowRegionMenu>(owner);
}
