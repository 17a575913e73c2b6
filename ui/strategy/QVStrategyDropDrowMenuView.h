#pragma once

#include "core/common/QVDropDownMenuItem.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/menu/QVDropDownMutiSelectMenuView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <limits>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QVBaseView;
class QVLabel;
class QVTipLabel;
class QVStrategyDropDrowMenuView;

// What a drop-down tells its owner; every choice the user makes, never the owner's own updates.
class QVStrategyDropDrowMenuViewDelegate {
public:
    virtual ~QVStrategyDropDrowMenuViewDelegate() = default;
    virtual void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*, const QVDropDownMenuItem&) {}
    virtual void dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(QVStrategyDropDrowMenuView*,
                                                                          const QVDropDownMenuItem&,
                                                                          const QVDropDownMenuItem&)
    {
    }
    virtual void dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView*,
                                                                 const QList<QVDropDownMenuItem>&)
    {
    }
    // The user chose the entry already current: a value lets the choice run as a new one (true)
    // or drops it; nothing (not answered) drops it.
    virtual std::optional<bool> dropMenuShouldRepeatSelect(QVStrategyDropDrowMenuView*, const QVDropDownMenuItem&)
    {
        return std::nullopt;
    }
};

// The drop-down selector of the screening screens: an optional title on the left and a framed
// button showing the current choice. A click opens a menu (one choice, a second level where
// entries have sub-items) or a pop-up window with the kit's check-box list (several choices).
// The widget keeps a default item, shows a choice that differs from it by recolouring the
// button, tells its delegate of every choice of the user and never of the owner's updates.
// Styles: 0 one choice with title, 1 several with title, 2 one choice filling the widget, 3 as 2
// with the current item's icon, 4 several filling the widget, 5 several with letters, 6 as 0
// for two-level conditions.
class QVStrategyDropDrowMenuView : public QWidget, public QVDropDownMutiSelectMenuViewDelegate, public QVPopWindowDelegate {
    Q_OBJECT
public:
    using Item = QVDropDownMenuItem;
    using Items = QList<QVDropDownMenuItem>;
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static constexpr int kButtonWidth = 156;
    static constexpr int kButtonHeight = 22;

    static QVStrategyDropDrowMenuView* dropMenuViewWithStyle(uint style, const std::optional<Item>& defaultSelItem,
                                                             const QString& identifier, const QString& menuName,
                                                             QWidget* parent = nullptr);
    static QVStrategyDropDrowMenuView* dropMenuViewWithStyle(uint style, QWidget* parent = nullptr);
    QVStrategyDropDrowMenuView(uint style, const std::optional<Item>& defaultSelItem, const QString& identifier,
                               const QString& menuName, QWidget* parent = nullptr);
    ~QVStrategyDropDrowMenuView() override;

    uint style() const { return m_style; }
    bool canMutiSelect() const { return m_style == 1 || m_style == 4 || m_style == 5; }
    bool hasLeftTitleLabel() const { return m_style == 0 || m_style == 1 || m_style == 5 || m_style == 6; }
    bool hasSecondMenu() const { return m_style == 6; }

    // ---- properties
    const QString& viewID() const { return m_viewID; }
    void setDropViewID(const QString& id);
    const QString& menuName() const { return m_menuName; }
    void setViewTitle(const QString& title);
    void setMenuTitle(const QString& title);
    QString menuTitle() const;
    const std::optional<Item>& orginSelectItem() const { return m_orginSelectItem; }
    void setOrginSelectItem(const std::optional<Item>& item) { m_orginSelectItem = item; }
    const std::optional<Item>& selectItem() const { return m_selectItem; }
    void setSelectItem(const std::optional<Item>& item) { m_selectItem = item; }
    const std::optional<Item>& secondSelectItem() const { return m_secondSelectItem; }
    void setSecondSelectItem(const std::optional<Item>& item) { m_secondSelectItem = item; }
    const std::optional<Item>& selSubItem() const { return m_selSubItem; }
    const Items& mutiSelectItems() const { return m_mutiSelectItems; }
    void setMutiSelectItems(const Items& items) { m_mutiSelectItems = items; }
    const Items& menuItems() const { return m_menuItems; }
    void setMenuItems(const Items& items);
    qint64 currentselectIndex() const { return m_currentselectIndex; }
    void setCurrentselectIndex(qint64 index) { m_currentselectIndex = index; }
    bool hasChanged() const { return m_hasChanged; }
    void setHasChanged(bool changed);
    bool isSelectAll() const { return m_isSelectAll; }
    bool needHighLight() const { return m_needHighLight; }
    void setNeedHighLight(bool on) { m_needHighLight = on; }
    bool showAllLvTitle() const { return m_showAllLvTitle; }
    void setShowAllLvTitle(bool on) { m_showAllLvTitle = on; }
    bool showSelectState() const { return m_showSelectState; }
    void setShowSelectState(bool on) { m_showSelectState = on; }
    bool autoMutiWinSize() const { return m_autoMutiWinSize; }
    void setAutoMutiWinSize(bool on) { m_autoMutiWinSize = on; }
    bool enable() const { return m_enable; }
    void setEnable(bool on);
    const qv::ThemeColor& bgColor() const { return m_bgColor; }
    void setBgColor(const qv::ThemeColor& color);
    const qv::ThemeColor& borderColor() const { return m_borderColor; }
    void setBorderColor(const qv::ThemeColor& color);
    void setTitleColor(const qv::ThemeColor& color);
    const QString& leftTipStr() const { return m_leftTipStr; }
    void setLeftTipStr(const QString& tip);
    const QString& tipText() const { return m_tipText; }
    void setTipText(const QString& tip) { m_tipText = tip; }
    double dropBtnW() const { return m_dropBtnW; }
    void setDropBtnW(double width);
    double dropBtnRightMargin() const { return m_dropBtnRightMargin; }
    // Lays the button out again with the new margin.
    void setDropBtnRightMargin(double margin);
    void setDelegate(QVStrategyDropDrowMenuViewDelegate* delegate) { m_delegate.set(delegate); }
    QVStrategyDropDrowMenuViewDelegate* delegate() const { return m_delegate.get(); }

    // ---- owner's list and choice operations (silent)
    void updateMenuItems(const Items& items);
    void updateSelectItem(const Item& item);
    void updateSelectItem(const Item& item, const Items& menuItems);
    void updateSelectItemSecondItem(const std::optional<Item>& first, const std::optional<Item>& second);
    void updateSelectTitleWithIdex(qint64 index);
    void updateSelectTitleWithIdex(qint64 index, qint64 secondIndex);
    void updateSelectItems(const Items& items);
    void setSingleSelectItem(const std::optional<Item>& item);
    void setMutiSelectArray(const Items& items);
    void setOrginItemWithItem(const std::optional<Item>& item);
    void resetDropView();
    void setMutiTitleWithSelectItems(const Items& items);

    // ---- opening and closing (public for the owners' keyboard paths and tests)
    void menuBtnClick();
    void showMenuView();
    void dismissMenuView();
    void menuItemClickEvent(QAction* entry);
    void secondIndexItemClickEvent(QAction* entry);
    void dropMutiViewItemStateChanged(QVDropDownMutiSelectMenuView* view, const Items& selectItems) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;

    // ---- parts
    QVTipLabel* titleLabel() const { return m_titleLabel; }
    QVBaseView* menuButton() const { return m_menuButton; }
    QVLabel* menuTitleLabel() const { return m_menuTitleLabel; }
    QLabel* menuIconView() const { return m_menuIconView; }
    QLabel* triangleImgView() const { return m_triangleImgView; }
    QMenu* dropMenu() const { return m_dropMenu; }
    QVDropDownMutiSelectMenuView* mutiSelectView() const { return m_mutiSelectView; }
    QVPopWindow* popWindow() const { return m_popWindow; }
    QAction* currentSelectItem() const { return m_currentSelectItem; }
    QAction* currentSecSelItem() const { return m_currentSecSelItem; }
    // The triangle's image name and the border's colour name of the moment (for checks).
    const QString& triangleImageName() const { return m_triangleName; }
    const QString& borderColorName() const { return m_borderNow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void layoutControls();
    void repaintChanged();
    void setBorder(const QString& themeName);
    void setIcon(const QString& name);
    void setTitleInsetFor(const std::optional<Item>& item);
    void buildMenu();
    qint64 indexOfItemId(const QString& itemId) const;
    qint64 indexOfTitle(const QString& title) const;

    uint m_style = 0;
    QString m_viewID;
    QString m_menuName;
    std::optional<Item> m_orginSelectItem;
    std::optional<Item> m_selectItem;
    std::optional<Item> m_secondSelectItem;
    std::optional<Item> m_selSubItem;
    Items m_mutiSelectItems;
    Items m_menuItems;
    qint64 m_currentselectIndex = kNotFound;
    QPointer<QAction> m_currentSelectItem;
    QPointer<QAction> m_currentSecSelItem;
    bool m_secondOnRecord = false; // a second-level entry was put on record (it may be gone since)
    bool m_hasChanged = false;
    bool m_isSelectAll = false;
    bool m_needHighLight = true;
    bool m_showAllLvTitle = true;
    bool m_showSelectState = true;
    bool m_autoMutiWinSize = false;
    bool m_enable = true;
    qv::ThemeColor m_bgColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg"));
    qv::ThemeColor m_borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_borderColor"));
    QString m_leftTipStr;
    QString m_tipText;
    double m_dropBtnW = 0;
    double m_dropBtnRightMargin = 15;
    double m_titleInset = 3;
    qv::WeakDelegate<QVStrategyDropDrowMenuViewDelegate> m_delegate;

    QVTipLabel* m_titleLabel = nullptr;
    QVBaseView* m_menuButton = nullptr;
    QVLabel* m_menuTitleLabel = nullptr;
    QLabel* m_menuIconView = nullptr;
    QLabel* m_triangleImgView = nullptr;
    QMenu* m_dropMenu = nullptr;
    QPointer<QVDropDownMutiSelectMenuView> m_mutiSelectView; // inside the pop-up window: goes with it
    QPointer<QVPopWindow> m_popWindow; // a child of the window: it may go first
    QString m_triangleName;
    QString m_borderNow;
    QString m_iconName;
};
