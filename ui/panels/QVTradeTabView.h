#pragma once

#include "ui/panels/QVToolBarVC.h"
#include "ui/controls/QVThemeColor.h"

#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QToolButton;
class QVTradeTabView;

// What the card strip of the panel workspace tells its owner.
class QVTradeTabViewDelegate {
public:
    virtual ~QVTradeTabViewDelegate() = default;
    virtual void tradeTabViewDidSelectIndex(QVTradeTabView* view, int index) { (void)view, (void)index; }
    virtual void addCardTabView(QVTradeTabView* view, const QStringList& names, int index, bool autoAdd)
    {
        (void)view, (void)names, (void)index, (void)autoAdd;
    }
    // Before a tab goes: false keeps it.
    virtual bool removeTabView(QVTradeTabView* view, const QStringList& names, int selected, int removed)
    {
        (void)view, (void)names, (void)selected, (void)removed;
        return true;
    }
    virtual void changeCardTabView(QVTradeTabView* view, const QStringList& names, int index)
    {
        (void)view, (void)names, (void)index;
    }
    virtual void createDesignationModuleView(int moduleType, int selectedCard) { (void)moduleType, (void)selectedCard; }
    virtual void setHasAdsorb() {}
    virtual void moduleClickAction() {}
};

class QLabel;

// One tab of the page tab strip: its title (centred, cut at the tail), the close mark at its left
// (shown on the selected or hovered tab unless fixed), a line at its right edge and along its
// bottom. It reports its clicks to the strip by its position.
class QVTradeTabCards : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseSize = 20;
    QVTradeTabCards(QVTradeTabView* strip, const QString& title, int position, int defCards, bool canRename);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    int defCards() const { return m_defCards; }
    void setDefCards(int count) { m_defCards = count; }
    bool canRename() const { return m_canRename; }
    bool isFixed() const;
    bool isSelectCard() const { return m_selected; }
    void setIsSelectCard(bool selected);
    bool closeShown() const;
    QRect closeRect() const;
    QLabel* txtFiled() const { return m_label; }
    QPointer<class QVTradeCardRenameWC> renameWindow;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void layoutLabel();
    QVTradeTabView* m_strip;
    QString m_title;
    int m_position = 0;
    int m_defCards = 0;
    bool m_canRename = true;
    bool m_selected = false;
    bool m_hover = false;
    QLabel* m_label = nullptr;
};

// The page tab strip above a stack of pages (the trade workspace's market tabs, the panel
// workspace's pages): optionally a home tab, one tab per title (150 points, all shrunk evenly when
// they do not fit), the "+" button and the tool buttons (module palette, save page, snapping).
// The first defCards tabs a tab saw at its creation stay fixed while they stand there: no close
// mark, no rename. A tab's close mark removes it after the delegate agrees; its menu (or a double
// click) opens the rename window. The palette lives in a small tool window above the main window,
// opened and closed by the palette button.
class QVTradeTabView : public QWidget, public QVToolBarVCDelegate {
    Q_OBJECT
public:
    struct Colors {
        qv::ThemeColor defBg, selectBg, hovBg, txt, hovTxt, selectTxt;
    };
    // The skin's strip colours and the 12-point medium font that the trade and panel workspaces use.
    static Colors standardColors();
    static QFont standardFont();
    static constexpr int kHeight = 30;
    // The tool box's window, title bar included.
    static constexpr int kToolWindowWidth = 360;
    static constexpr int kToolWindowHeight = 320;

    QVTradeTabView(const QStringList& titles, bool isNeedHover, const Colors& colors, const QFont& font,
                   int defaultCards, bool canAddTab, bool showHomePage, QVTradeTabViewDelegate* delegate,
                   QWidget* parent = nullptr);
    ~QVTradeTabView() override;

    const QStringList& names() const { return m_names; }
    int selectedIndex() const { return m_selected; }
    void selectTabCard(int index);
    void addTabCardAction(bool autoAdd);
    void modifyAppointTabText(int index, const QString& text);
    // Inserts a tab with this title at 0..count (an empty title inserts nothing).
    void addDesignatedTabCard(int index, const QString& name);
    // Apply to tabs created afterwards (and with existingToo to the tabs there now).
    void setDefCards(int count, bool existingToo = false);
    int defCards() const { return m_defCards; }
    void setCanRename(bool on) { m_canRename = on; }
    // The strip's height (kHeight unless its host gives another): tabs, buttons and the bottom
    // line are laid out in it.
    void setStripHeight(int height) { setFixedHeight(height); }
    // Changes the selection and its highlight without telling the delegate.
    void setSelectIndex(int index);
    // Whether a tab has neither close mark nor rename menu now.
    bool tabIsFixed(int index) const;
    bool tabCanRename(int index) const;
    // The rename window of a tab (made on its first rename and kept); opens it modal unless told not.
    class QVTradeCardRenameWC* renameWindow(int index, bool open = true);
    // Removes a tab after the delegate agrees (as its close mark does).
    void removeTabCard(int index);
    // Opens the in-place name editor of a tab.
    void beginRename(int index);
    QLineEdit* renameEditor() const { return m_editor; }

    QVToolBarVC* toolBarVC();
    QWidget* toolBarWindow() const { return m_toolWindow; }
    bool toolWindowShown() const;
    void toolBarClickAction();
    void closeToolWindow();
    void createDesignationVC(int moduleType) override;
    void sethasAdsorb();
    bool hasAdsorb() const { return m_hasAdsorb; }

    QToolButton* toolBarBtn() const { return m_toolBtn; }
    QToolButton* savePageBtn() const { return m_saveBtn; }
    QToolButton* magnetBtn() const { return m_magnetBtn; }

    const QList<QVTradeTabCards*>& tabCards() const { return m_cards; }
    // From the tabs.
    void clickTradeTabCardAction(int index) { selectTabCard(index); }
    void delTradeTabCardAction(int index) { removeTabCard(index); }
    const Colors& colors() const { return m_colors; }
    const QFont& titleFont() const { return m_font; }
    bool isNeedHover() const { return m_isNeedHover; }

    // Hit areas of the strip (tests click them): the home tab is index -1.
    QRect tabRect(int index) const;
    QRect closeRect(int index) const;
    QRect addRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The palette window goes with the strip: hidden while the workspace is out of sight, back
    // when it returns.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int tabAt(const QPoint& p) const;
    void layoutCards();
    void renumberCards();
    QVTradeTabCards* makeCard(const QString& title, int position);
    void layoutButtons();
    void finishRename();
    void updateToolTips();

    QStringList m_names;
    QList<QVTradeTabCards*> m_cards;
    int m_defCards = 0;
    bool m_canRename = true;
    Colors m_colors;
    QFont m_font;
    bool m_isNeedHover = true;
    bool m_canAddTab = true;
    bool m_showHomePage = true;
    int m_selected = -1;
    int m_hover = -2;
    bool m_hasAdsorb = true;
    QVTradeTabViewDelegate* m_delegate = nullptr;
    QToolButton* m_toolBtn = nullptr;
    QToolButton* m_saveBtn = nullptr;
    QToolButton* m_magnetBtn = nullptr;
    QPointer<QVToolBarVC> m_toolBar;
    QPointer<QWidget> m_toolWindow;
    bool m_toolWindowHiddenWithStrip = false;
    QPointer<QLineEdit> m_editor;
    int m_editing = -1;
};
