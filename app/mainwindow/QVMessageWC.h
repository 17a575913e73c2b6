#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QVNotification;

// The message centre window in its least form: the five message categories with their unread
// counts (asked for on the platform connection), the selected category's page, and the unread
// report that drives the main window's red dot. The message lists themselves are not part of it
// yet; the page says so. The main window owns it; closing hides it.
class QVMessageWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUnreadCountRequestType = 11;
    enum Category { System = 0, Personal, StockDeliverRemind, StockRemind, RiskRemind, CategoryCount };

    explicit QVMessageWC(QWidget* parent = nullptr);
    ~QVMessageWC() override;

    // Called after each unread-count answer: true when any category has unread messages.
    void setUnreadMsgCountBlock(std::function<void(bool)> block) { m_unreadBlock = std::move(block); }
    // Asks for the unread counts (request 11).
    void queryUnreadMsgCount();
    // Reloads the selected category (now: at once).
    void refreshCurrentTabMessageInfo(bool now);
    void switchToMessagePage(int index);

    int unreadCount(Category category) const { return m_counts[category]; }
    int currentPage() const;
    int reloads() const { return m_reloads; }
    static QString categoryTitle(int category);

private:
    void unreadCountAnswered(const QVNotification& notification);
    void showCounts();

    std::function<void(bool)> m_unreadBlock;
    std::array<int, CategoryCount> m_counts{};
    QListWidget* m_list = nullptr;
    QLabel* m_page = nullptr;
    int m_reloads = 0;
};
