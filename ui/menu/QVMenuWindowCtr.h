#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/RestartableTimer.h"
#include "ui/menu/QVMenuItem.h"
#include "ui/menu/QVMenuLineCells.h"
#include "ui/menus/RoundWindowFrameView.h"
#include "ui/windows/QVBorderlessWindow.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVMenuDefaultCell;
class QVMenuTableView;
class QVMenuWindowCtr;
class QVScrollView;

// The owner's side of a menu window. Defaults are what happens when an owner says nothing.
class QVMenuWindowDelegate {
public:
    virtual ~QVMenuWindowDelegate() = default;
    virtual void popMenuWillClose(QVMenuWindowCtr* menu) { (void)menu; }
    // No answer: the highlight is cleared and the menu closes.
    virtual std::optional<bool> popMenuShouldCloseAfterSelectingRow(QVMenuWindowCtr* menu, int row)
    {
        (void)menu, (void)row;
        return std::nullopt;
    }
    virtual bool popMenuShouldClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool atDetailIcon)
    {
        (void)menu, (void)item, (void)atDetailIcon;
        return true;
    }
    virtual void popMenuDidClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool atDetailIcon)
    {
        (void)menu, (void)item, (void)atDetailIcon;
    }
    virtual void popMenuMoveInItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item) { (void)menu, (void)item; }
    virtual void popETFMenuPopDownETFItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item)
    {
        (void)menu, (void)item;
    }
    // True when the delegate configured the cell itself.
    virtual bool popMenuCellViewForItem(QVMenuWindowCtr* menu, QVMenuDefaultCell* cell, const std::shared_ptr<QVMenuItem>& item)
    {
        (void)menu, (void)cell, (void)item;
        return false;
    }
    virtual std::optional<double> popMenuHeightForItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item)
    {
        (void)menu, (void)item;
        return std::nullopt;
    }
};

// The program's own pop-up menu: a frameless top-level window with rounded corners listing
// QVMenuItem rows, highlighting the row under the pointer, opening a row's submenu beside it
// after a 0.15 s rest, reporting clicks (also on a row's detail icon) and closing itself and
// its parents. Keyboard: Up/Down move the highlight, Return clicks, Right opens the submenu,
// Left goes back to the parent, Escape closes the chain. One controller per owner, reused at
// every opening; a submenu belongs to its item.
class QVMenuWindowCtr : public QVBorderlessWindow, public TableDetectionDelegate {
    Q_OBJECT
public:
    explicit QVMenuWindowCtr(QWidget* parent = nullptr);
    ~QVMenuWindowCtr() override;

    static constexpr double kVerticalGap = 4;
    static constexpr int kSubmenuDelayMs = 150;
    static constexpr int kETFMenuHeight = 208;

    void setMenuDelegate(QVMenuWindowDelegate* delegate) { m_delegate.set(delegate); }
    QVMenuWindowCtr* parentMenu() const { return m_parentMenu; }
    void setParentMenu(QVMenuWindowCtr* parent) { m_parentMenu = parent; }

    void setMenuItems(const QVMenuItemList& items);
    const QVMenuItemList& menuItems() const { return m_items; }
    void reloadData(const QVMenuItemList& items);
    void highlightMenuItemAtIndex(int row);
    int mouseOverRow() const { return m_mouseOverRow; }

    void setMaxWinHeight(double height) { m_maxWinHeight = height; }
    double maxWinHeight() const { return m_maxWinHeight; }
    void setIsUSETF(bool etf) { m_isUSETF = etf; }
    bool isUSETF() const { return m_isUSETF; }
    void setIsLoginAreaCode(bool area) { m_isLoginAreaCode = area; }
    bool isLoginAreaCode() const { return m_isLoginAreaCode; }
    void setIsCancelIntervalBgColor(bool cancel) { m_isCancelIntervalBgColor = cancel; }

    void setTxtColor(const qv::ThemeColor& c) { m_txtColor = c; }
    void setBgColor(const qv::ThemeColor& c);
    void setHoverColor(const qv::ThemeColor& c) { m_hoverColor = c; }
    void setHighLightColor(const qv::ThemeColor& c) { m_highLightColor = c; }
    void setOddColor(const qv::ThemeColor& c) { m_oddColor = c; }
    void setEventColor(const qv::ThemeColor& c) { m_eventColor = c; }
    // How the line-sample rows draw their line (the owner's own sample); see QVMenuEditLineCell.
    void setLineSamplePainter(QVMenuEditLineCell::SamplePainter painter) { m_lineSamplePainter = std::move(painter); }

    // Window frame in screen coordinates; the list takes its width.
    void setFrame(const QRect& frame);
    void setHeaderView(QWidget* header);

    void popUpContextMenuAtPoint(const QPoint& screenPoint);
    void popUpSubmenuAtPoint(const QPoint& screenPoint);
    void closeWindow();
    bool isOpen() const { return isVisible(); }

    QVMenuTableView* tableView() const { return m_table; }
    QVScrollView* scrollView() const { return m_scroll; }
    QWidget* cellAtRow(int row) const;
    double heightOfRow(int row);
    // The item whose submenu is marked open (null for none).
    std::shared_ptr<QVMenuItem> openSubmenuItem() const { return m_openSubmenuItem; }

    // TableDetectionDelegate (window coordinates).
    void mouseMovedIntoLocation(const QPoint& location) override;
    void mouseMovedOutOfViewToLoc(const QPoint& location) override;
    void mouseDownAtLocation(const QPoint& location) override;
    void escapeKeyPressed() override;

    // Key status as the window system reports it (also called by tests).
    void windowDidBecomeKey();
    void windowDidResignKey();

    // Tests inject the rest timer and the pointer position (screen coordinates).
    void setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory);
    static void setCursorProbe(std::function<QPoint()> probe);
    // Screen area whose right edge limits placement (the primary screen until set).
    static void setScreenAreaProbe(std::function<QRect()> probe);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutContent();
    bool placeAt(const QPoint& p, bool submenu);
    void rebuildCells();
    void reloadTable();
    void configureCell(int row);
    void restartRestTimer();
    void upTime();
    void displaySubmenuForRow(int row);
    void makeKeyAndFront();
    void clickRow(int row, bool atDetailIcon);
    void moveKeyboardRow(int step);
    int rowAtWindowLocation(const QPoint& location) const;
    double contentHeight(bool forPopup);
    static QRect screenArea();
    static QPoint cursorPos();

    qv::WeakDelegate<QVMenuWindowDelegate> m_delegate;
    QPointer<QVMenuWindowCtr> m_parentMenu;
    QVMenuItemList m_items;
    int m_mouseOverRow = -1;
    double m_maxWinHeight = 0;
    bool m_isUSETF = false;
    bool m_isLoginAreaCode = false;
    bool m_isCancelIntervalBgColor = false;
    qv::ThemeColor m_txtColor, m_bgColor, m_hoverColor, m_highLightColor;
    QVMenuEditLineCell::SamplePainter m_lineSamplePainter;
    qv::ThemeColor m_oddColor = qv::ThemeColor::named(QStringLiteral("kTheme_grid_item"));
    qv::ThemeColor m_eventColor = qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex"));
    std::unique_ptr<qv::RestartableTimer> m_subMenuTimer;
    RoundWindowFrameView* m_frame = nullptr; // the base window's frame view, made in the constructor
    QWidget* m_content = nullptr;
    QWidget* m_headerBgView = nullptr;
    QPointer<QWidget> m_headerView;
    QVScrollView* m_scroll = nullptr;
    QVMenuTableView* m_table = nullptr;
    QPoint m_popUpPoint;
    std::shared_ptr<QVMenuItem> m_openSubmenuItem;
    bool m_movingBackToParent = false;
    bool m_closing = false;
};
