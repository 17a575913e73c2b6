#pragma once

#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

#include <QMenu>
class QVLabel;
class QVMobileImgView;

// A themed text box with a drop-down arrow that pops a menu of titles and remembers the chosen
// index (-1, "not found", while nothing valid is chosen). Entries listed in unableTags are
// disabled; the chosen one is checked. Space, Return or Down open the menu; the arrows and
// Return pick in it.
class QVPopButton : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kNotFound = -1;

    explicit QVPopButton(QWidget* parent = nullptr);

    void setArrMenus(const QStringList& titles) { m_arrMenus = titles; }
    const QStringList& arrMenus() const { return m_arrMenus; }
    void setUnableTags(const QList<int>& tags) { m_unableTags = tags; }
    const QList<int>& unableTags() const { return m_unableTags; }
    using SelectedBlock = std::function<void(int index)>;
    void setSelectedBlock(SelectedBlock block) { m_selectedBlock = std::move(block); }

    void setSelectedIdx(int index);
    int selectedIdx() const;
    QString currentMenuTxt() const;

    QVLabel* lblText() const { return m_lblText; }
    QMenu* popMenu() const { return m_popMenu; }
    // Whether the border shows the open colour.
    bool isMenuOpen() const { return m_menuOpen; }
    // Rebuilds and pops the menu 4 points below the button's lower left corner.
    void menuButtonAction();
    // As if the user chose the entry.
    void chooseEntry(int index);

protected:
    void paintContent(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildMenu();
    void menuClosed();

    QStringList m_arrMenus;
    int m_selectedIdx = kNotFound;
    QList<int> m_unableTags;
    SelectedBlock m_selectedBlock;
    QVLabel* m_lblText = nullptr;
    QVMobileImgView* m_arrow = nullptr;
    QPointer<QMenu> m_popMenu;
    bool m_menuOpen = false;
};
