#pragma once

// The boards a security belongs to (industries, concepts, indexes), asked with request 10007
// (infoType "1", at most 100 boards): one row per board with its change. The related stock list
// shows it as its "所属行业概念" tab and takes the first industry from it for its same-industry
// list; a double click on a row opens that board.

#include "data/security/QVStockItem.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

struct QVNotification;

class QVSpecifiedSectionVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRequestType = 10007;
    static constexpr double kRowHeight = 24;
    struct Board {
        QString code;
        QString name;
        QString rise;
        QString type; // "1" industry, "2" concept, "3" index
    };
    using BoardsBlock = std::function<void(const QVStockItem& stock, const QList<Board>& boards)>;
    using OpenBlock = std::function<void(const QVStockItem& board)>;

    explicit QVSpecifiedSectionVC(bool skinColors = true, QWidget* parent = nullptr);
    ~QVSpecifiedSectionVC() override;
    static QVSpecifiedSectionVC* specSectionVC(bool skinColors, QWidget* parent = nullptr);

    // A new security clears the list and asks; the same one with boards listed, or with its
    // request on the way, does nothing.
    void requestSpecifiedSectionWithItem(const QVStockItem& stock);
    void setBoardsBlock(BoardsBlock block) { m_boardsBlock = std::move(block); }
    void setOpenBlock(OpenBlock block) { m_openBlock = std::move(block); }
    const QList<Board>& boards() const { return m_boards; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    int requestCount() const { return m_requests; }
    void pbBelongBlockCallback(const QVNotification& notification);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<QVStockItem> m_stockItem;
    QList<Board> m_boards;
    BoardsBlock m_boardsBlock;
    OpenBlock m_openBlock;
    int m_requests = 0;
    bool m_pending = false;
};
