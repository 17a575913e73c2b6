#pragma once

#include "ui/dialogs/QVMessageCentreState.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QVMsgInfoTabViewCell;
class QVMsgTabViewCell;
struct QVNotification;
class QVStockItem;

// The message centre: four category tabs on the left (system announcements, order messages,
// stock reminders, risk warnings) with a red dot on each that has unread messages, and the
// selected category's messages on the right, 100 a page, the next page asked for when the list
// is pulled past its end. Stock reminders of tradable securities offer buy and sell (the fast
// trade window); the risk-warning tab offers the risk-warning settings.
//
// What makes it ask the platform connection: request 11 (unread counts) from the main window at
// the socket's init, every 60 s and on message pushes, after a tab selection and after a page
// asked for with the flag; request 12 (a page) on a tab selection, on a refresh (coalesced to one
// a second; the one after an unread answer not while the list is paged past its first page) and
// on a pull past the end (never while a page is outstanding). The main window
// makes it once per login and keeps it; closing hides it; Escape closes it.
class QVMessageWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUnreadCountRequestType = 11;
    static constexpr int kMessageListRequestType = 12;
    static constexpr int kBottomBarHeight = 30;
    static constexpr int kEmptyRowHeight = 52;

    explicit QVMessageWC(QWidget* parent = nullptr);
    ~QVMessageWC() override;

    // Told after each unread answer whether anything at all is unread.
    void setUnreadMsgCountBlock(std::function<void(bool)> block) { m_unreadMsgCountBlock = std::move(block); }
    // Opens the fast trade window for a stock reminder's security with a side (0 buy, 1 sell).
    std::function<void(const QVStockItem& item, int side)> openFastTrade;
    // The risk-setting button: the settings window's prompts page.
    std::function<void()> openRiskSettings;

    // Asks for the unread counts (request 11).
    void queryUnreadMsgCount();
    // A coalesced reload of the selected category; the flag asks for the counts afterwards.
    void refreshCurrentTabMessageInfo(bool needBlock);
    // Selects a tab (0 to 3) unless it is selected already.
    void switchToMessagePage(int index);
    // Requests one page of the selected category from an offset (the state decides the offset).
    void reqMessageInfo(int offset);
    void riskReminderJump();

    qv::MessageCentreState& state() { return m_state; }
    int leftSelRow() const { return m_state.leftSelRow(); }
    bool isScrolling() const { return m_scrolling; }
    bool bottomBarVisible() const;
    int bottomBarHeight() const;
    QVMsgTabViewCell* tabCell(int tab) const { return m_tabCells.at(std::size_t(tab)); }
    // The message cells shown, in list order.
    QList<QVMsgInfoTabViewCell*> messageCells() const;
    QScrollArea* messageScrollView() const { return m_rightScrView; }
    QPushButton* riskRemBtn() const { return m_riskRemBtn; }
    // The height of a message's row: its content laid out at the list's width minus 32, plus 52.
    int rowHeight(const InternalMsg& message) const;
    // The selection of the tab table (a click on a tab): the counts, then a refresh at once.
    void tabSelectionChanged(int tab);
    // The list's scroll report (also the pull past the end of a wheel at the bottom).
    void scrollViewDidScroll(double offsetY);
    // Buy or sell from a row (what a cell's block calls).
    void tradeFromRow(int row, int side);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void unreadCountAnswered(const QVNotification& notification);
    void messagesAnswered(const QVNotification& notification);
    void delayRefresh(bool needBlock);
    void sendPage(const qv::MessageCentreState::PageRequest& request);
    void reloadTabs();
    void reloadMessages();
    void listBoundsChanged();
    double documentHeight() const;
    double viewHeight() const;

    qv::MessageCentreState m_state;
    std::function<void(bool)> m_unreadMsgCountBlock;
    std::array<QVMsgTabViewCell*, qv::MessageCentreState::kTabCount> m_tabCells{};
    QScrollArea* m_rightScrView = nullptr;
    QWidget* m_listView = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_bottonView = nullptr;
    QPushButton* m_riskRemBtn = nullptr;
    QList<QVMsgInfoTabViewCell*> m_cells;
    bool m_scrolling = false;
    QTimer m_scrollTimer;
    // Ends a pull past the end: the list springs back within its bounds.
    QTimer m_bounceTimer;
    double m_pull = 0;
};
