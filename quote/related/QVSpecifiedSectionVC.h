#pragma once

// The boards a security belongs to (industries, concepts, indexes), asked with request 10007
// (infoType "1", at most 100 boards, once per security): one row per board with its name, change,
// number of stocks and kind under a title row. Themed in the related-securities column; in the
// router's window with fixed light colours (white rows, black text, the chosen row #D9E9FC). A
// double click on a board opens its list in the market module (through the market lists' jump
// hook) and then shows the boards of that board; a Hong Kong board needs real-time Hong Kong
// quotes, an A-share index board opens nothing. The related column also takes the first industry
// from the answer.

#include "data/security/QVStockItem.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

struct QVNotification;

class QVSpecifiedSectionVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRequestType = 10007;
    static constexpr double kRowHeight = 20;
    static constexpr double kHeaderHeight = 20;
    struct Board {
        QString code;
        QString name;
        QString rise;
        QString type; // "1" industry, "2" concept, "3" index
        QString total;
    };
    using BoardsBlock = std::function<void(const QVStockItem& stock, const QList<Board>& boards)>;
    // The market place a board opens: market tab, list type, the board.
    struct Jump {
        int firstMenu = 0;
        qint64 secondMenu = 0;
        QVStockItem board;
    };

    explicit QVSpecifiedSectionVC(bool skinColors = true, QWidget* parent = nullptr);
    ~QVSpecifiedSectionVC() override;
    static QVSpecifiedSectionVC* specSectionVC(bool skinColors, QWidget* parent = nullptr);

    // A new security clears the list, names the window and asks; the same one with boards listed,
    // or with its request on the way, does nothing.
    void requestSpecifiedSectionWithItem(const QVStockItem& stock);
    void clearDataAction();
    void setBoardsBlock(BoardsBlock block) { m_boardsBlock = std::move(block); }
    const QList<Board>& boards() const { return m_boards; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    bool skinColor() const { return m_skinColor; }
    int requestCount() const { return m_requests; }
    int selectedRow() const { return m_selectedRow; }
    void selectRow(int row);
    void pbBelongBlockCallback(const QVNotification& notification);

    // The texts and colours of a cell (columns "sectionName", "zf", "stockCount", "type").
    static const QStringList& columnIds();
    QString cellText(const QString& column, int row, QColor* colour = nullptr) const;
    // The columns' widths, in the order of columnIds, and their titles: the change, count and
    // kind columns take their shares of the view, widened to their titles and widest texts in
    // the language; the board name takes the rest.
    QList<double> columnWidths() const;
    static QString columnTitle(int column);
    // A row's background: the chosen row's colour, the pointer's row the hover colour, else the
    // stripes.
    QColor rowBackground(int row) const;
    int hoverRow() const { return m_hoverRow; }
    // How far the rows are scrolled (points), and the furthest they go.
    double scrollY() const { return m_scrollY; }
    double maxScroll() const;
    void setScrollY(double y);
    // The place a board of a row opens, by the held security's market and the row's kind; none
    // for an A-share index board, another kind or market, or a Hong Kong board without real-time
    // Hong Kong quotes.
    std::optional<Jump> jumpForRow(int row) const;
    // The double click's work on a row: the jump, then the board's own boards.
    void openRow(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // More boards than fit scroll under the header.
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowAt(double y) const;
    std::optional<QVStockItem> m_stockItem;
    QList<Board> m_boards;
    BoardsBlock m_boardsBlock;
    bool m_skinColor = true;
    int m_selectedRow = -1;
    int m_hoverRow = -1;
    double m_scrollY = 0;
    int m_requests = 0;
    bool m_pending = false;
    QColor m_titleColor, m_oddColor, m_eventColor, m_selColor, m_hoverColor, m_asColor, m_desColor, m_bgColor, m_headerColor;
};
