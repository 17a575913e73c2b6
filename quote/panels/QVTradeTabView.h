#pragma once

#include "quote/panels/QVToolBarVC.h"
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

// The card strip of the panel workspace: the home tab, one tab per card, the "+" tab, and the
// tool buttons (module palette, save page, snapping). A double click on a tab renames it; its
// close mark (or its menu) removes it after the delegate agrees. The palette lives in a small tool
// window above the main window, opened and closed by the palette button.
class QVTradeTabView : public QWidget, public QVToolBarVCDelegate {
    Q_OBJECT
public:
    struct Colors {
        qv::ThemeColor defBg, selectBg, hovBg, txt, hovTxt, selectTxt;
    };
    static constexpr int kHeight = 30;

    QVTradeTabView(const QStringList& titles, bool isNeedHover, const Colors& colors, const QFont& font,
                   int defaultCards, bool canAddTab, bool showHomePage, QVTradeTabViewDelegate* delegate,
                   QWidget* parent = nullptr);
    ~QVTradeTabView() override;

    const QStringList& names() const { return m_names; }
    int selectedIndex() const { return m_selected; }
    void selectTabCard(int index);
    void addTabCardAction(bool autoAdd);
    void modifyAppointTabText(int index, const QString& text);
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

    // Hit areas of the strip (tests click them): the home tab is index -1.
    QRect tabRect(int index) const;
    QRect closeRect(int index) const;
    QRect addRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The palette window goes with the strip: hidden while the workspace is out of sight, back
    // when it returns.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString newTabName() const;
    int tabAt(const QPoint& p) const;
    int tabWidth(int index) const;
    void layoutButtons();
    void finishRename();
    void updateToolTips();

    QStringList m_names;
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
