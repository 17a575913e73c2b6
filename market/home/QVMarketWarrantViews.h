#pragma once

// The bottom block of the market's right-hand panel while a warrant is selected: a title bar
// with the underlying's name, three tabs (warrants, CBBCs, inline warrants) and the paged,
// server-sorted list of the related securities of the chosen kind.

#include "data/security/QVStockItem.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/envelope.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVTabView.h"
#include "ui/table/QVTableView.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <optional>

class QLabel;
class QVTableHeaderView;

// The rows of one related-warrant list, as the table shows them.
class QVWarrantRowsModel : public QAbstractTableModel {
public:
    struct Column {
        QString identifier;
        QString header;
    };
    explicit QVWarrantRowsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setColumns(const QList<Column>& columns, int pageType);
    const QList<Column>& columns() const { return m_columns; }
    void setRows(const QList<HqWarrantDataVO>* rows) { m_rows = rows; }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    void refreshAll();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cell's text and colour name for a record in a column (QVWarrantRelatedRows' rules).
    static QString cellText(const HqWarrantDataVO& row, const QString& identifier, int pageType);
    static QString cellColorName(const HqWarrantDataVO& row, const QString& identifier, int pageType,
                                 bool inWatchlist);

private:
    QList<Column> m_columns;
    const QList<HqWarrantDataVO>* m_rows = nullptr;
    int m_pageType = 3;
};

class QVMarketWarrantRelatedView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    // Room beside a column's title (its insets; the sorted one's also its arrow) and beside a
    // cell's text.
    static constexpr int kHeaderRoom = 10;
    static constexpr int kSortedHeaderRoom = 22;
    static constexpr int kCellRoom = 10;
    static inline const QString kDefaultSortKey = QStringLiteral("highAndLowLimited");

    // A list for page type 3 (warrants, also CBBCs) or 9 (inline warrants); any other is 3.
    static QVMarketWarrantRelatedView* marketWarrantRelatedView(int pageType, QWidget* parent = nullptr);
    ~QVMarketWarrantRelatedView() override;

    int currentPageType() const { return m_currentPageType; }
    void setCurrentPageType(int pageType);
    // Loads the list of a security: a new code starts from the first page, the same code asks
    // for the next page; nothing asks again with the current offset.
    void requestCorrelationWarrant(const std::optional<QVStockItem>& stock);
    // The quotes of the rows on screen (request 71).
    void warrantStockRefresh();

    const std::optional<QVStockItem>& item() const { return m_item; }
    const QList<HqWarrantDataVO>& dataArray() const { return m_dataArray; }
    QString pbWarrantOffset() const { return m_pbWarrantOffset; }
    QString sortKey() const { return m_sortKey; }
    QString sortAsc() const { return m_sortAsc; }
    int selectRow() const { return m_selectRow; }
    bool isScrollViewing() const { return m_isScrollViewing; }
    QVTableView* tableView() const { return m_table; }
    QVWarrantRowsModel* rowsModel() const { return m_model; }
    // The identifiers of the table's columns, in order.
    QStringList columnIdentifiers() const;

    // Tests capture requests here (the quote socket by default).
    void setRequestSender(QVBaseMarketListModel::RequestSender sender) { m_sender = std::move(sender); }
    // The replies of requests 70 and 71.
    void handleListAnswer(const PBResponse& response);
    void handleRefreshAnswer(const PBResponse& response);

    // A click on a column header: the server sorts (first click from the largest value down).
    void sortByColumn(const QString& identifier);
    void selectRowAt(int row);
    void doubleClickRow(int row);
    // The scroll view's reports; an end at the bottom fetches the next page.
    void scrollViewBeginScroll();
    void scrollViewScrollDidEnd();
    // Whether the user's Hong Kong quotes are real time (tests set it; UserModel by default).
    static void setRealTimeProbe(std::function<bool()> probe);

protected:
    explicit QVMarketWarrantRelatedView(int createdPageType, QWidget* parent = nullptr);
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The left and right arrows move the visible area 100 points; false for other keys.
    bool scrollSideways(int key);
    void sendListRequest();
    void applyColumns();
    void applyHeaderArrows();
    void fitColumns();
    static bool canReadLv2();
    void send(int requestType, const google::protobuf::Message& message, const QString& requestId);

    int m_createdPageType = 3;
    int m_currentPageType = 3;
    std::optional<QVStockItem> m_item;
    QList<HqWarrantDataVO> m_dataArray;
    QString m_pbLimit = QStringLiteral("60");
    QString m_pbWarrantOffset = QStringLiteral("0");
    QString m_sortKey = kDefaultSortKey;
    QString m_sortAsc = QStringLiteral("DESC");
    bool m_sortAscendingFlag = true; // the header arrow's flag for the current sort
    int m_selectRow = -1;
    bool m_isScrollViewing = false;
    QVTableView* m_table = nullptr;
    QVTableHeaderView* m_header = nullptr;
    QVWarrantRowsModel* m_model = nullptr;
    QVBaseMarketListModel::RequestSender m_sender;
};

class QVMarketWarrantCBBCView : public QVBaseView, public QVTabViewDelegate {
    Q_OBJECT
public:
    static QVMarketWarrantCBBCView* marketWarrantCBBCView(QWidget* parent = nullptr);

    // The tab's page type: 3 warrants, 2 CBBCs, 9 inline warrants.
    static int pageTypeOfIndex(int index) { return index == 1 ? 2 : index == 2 ? 9 : 3; }

    void requestWithStockItem(const QVStockItem& stock);
    void refreshDetailUnderlyingStock();
    QLabel* titleTF() const { return m_titleTF; }
    QVTabView* tabView() const { return m_tabView; }
    int curentIndex() const { return m_curentIndex; }
    int currentTabType() const { return m_currentTabType; }
    QVMarketWarrantRelatedView* warrantView() const { return m_warrantView; }
    QVMarketWarrantRelatedView* limitedView() const { return m_limitedView; }
    // The list instance shown now.
    QVMarketWarrantRelatedView* shownList() const;
    void setRequestSender(const QVBaseMarketListModel::RequestSender& sender);

    void tabViewDidSelectIndex(QVTabView* view, int index) override;

protected:
    explicit QVMarketWarrantCBBCView(QWidget* parent = nullptr);
    void resizeEvent(QResizeEvent* event) override;

private:
    void showList(QVMarketWarrantRelatedView* list);

    QVBaseView* m_titleView = nullptr;
    QLabel* m_titleTF = nullptr;
    QVBaseView* m_fengeLineView = nullptr;
    QVBaseView* m_tabContentView = nullptr;
    QVBaseView* m_contentView = nullptr;
    QVTabView* m_tabView = nullptr;
    int m_curentIndex = 0;
    int m_currentTabType = 3;
    QVMarketWarrantRelatedView* m_warrantView = nullptr;
    QVMarketWarrantRelatedView* m_limitedView = nullptr;
    std::optional<QVStockItem> m_item;
};
