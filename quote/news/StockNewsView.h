#pragma once

#include "quote/model/StockNewsFeed.h"

#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMessageBox;
class QTableWidget;
class QVStockNewsWindowControler;
class StockNewsCell;

// The news, announcement or research list of one security in the stock page's information bar:
// one to three columns by width, pages of 50 loaded as the user scrolls to the bottom, a
// double click opening the item (news in the reader window, announcements and research in the
// news web window, a spreadsheet offered for download). The bar owns one per kind.
class StockNewsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kScrollEndMs = 500;

    static std::unique_ptr<StockNewsView> newsViewWithStock(const QVStockItem& stock);
    explicit StockNewsView(const QVStockItem& stock, QWidget* parent = nullptr);
    ~StockNewsView() override;

    void refreshWithStock(const QVStockItem& stock, qint64 type);
    void cleanDatas();

    StockNewsFeed& feed() { return m_feed; }
    const QVStockItem& stockItem() const { return m_feed.stockItem(); }
    qint64 newsType() const { return m_feed.newsType(); }
    QTableWidget* tableView() const { return m_table; }
    QLabel* lblTips() const { return m_tips; }
    QLabel* noNewsImgView() const { return m_noNewsImg; }
    int columnCount() const { return m_columns; }
    qint64 selectedRow() const { return m_selectedRow; }
    qint64 clickedColumn() const { return m_clickedColumn; }
    StockNewsCell* cellAt(int row, int column) const;
    QVStockNewsWindowControler* newsWindowVc() const { return m_newsWindow.get(); }

    // A click and a double click on a cell (row, column of the grid).
    void clickCell(int row, int column);
    void doubleClickCell(int row, int column);
    // The scroll view's end of a scroll (0.5 s after the last movement).
    void scrollViewScrollDidEnd();
    // Opens an item (reader window, web window or download question).
    void tableViewDidDoubleClick(const QVNewsItem& item);

    // The download question for a spreadsheet item, given the file's name: true to download
    // (tests replace it; unset: a modal alert with 确认 and 取消).
    std::function<bool(const QString& fileName)> askDownload;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadTable();
    bool runDownloadAlert(const QString& fileName);
    void applySkin();
    void selectCell(qint64 row, qint64 column);
    void configCell(int row, int column);
    QColor rowBgColor(int row) const;

    StockNewsFeed m_feed;
    QTableWidget* m_table = nullptr;
    QLabel* m_tips = nullptr;
    QLabel* m_noNewsImg = nullptr;
    int m_columns = 1;
    QSize m_lastSize;
    qint64 m_selectedRow = -1;
    qint64 m_clickedRow = -1;
    qint64 m_clickedColumn = -1;
    QTimer m_scrollEnd;
    std::unique_ptr<QVStockNewsWindowControler> m_newsWindow;
    std::unique_ptr<QMessageBox> m_alertView;
};
