#pragma once

#include "strategy/model/similar/QVSimilarIncomeStatistics.h"
#include "strategy/similar/QVSimilarListSortView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <QList>

#include <functional>
#include <memory>

class QVLabel;
class QVSimilarListCellView;
class QVSimilarListView;
class QVStockItem;

class QVSimilarListViewDelegate {
public:
    virtual ~QVSimilarListViewDelegate() = default;
    // The user chose a row (the list has opened its security already).
    virtual void listViewSelectDidChangedWithRow(QVSimilarListView*, int row) { (void)row; }
};

// The list of the similar-K-line window: the header "相似股票" with the similarity and gain sort
// headers, and one 163-point row per match. The rows are the window's own array, shared, not
// copied: the list sorts it in place, so a row index means the same match to both. Choosing a row
// opens its security in the stock module. The list does not scroll: the window scrolls it whole.
class QVSimilarListView : public QVBaseView, public QVSimilarListSortViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 40;
    static inline const QString kKeyMatchingDegree = QStringLiteral("matchingDegree");
    static inline const QString kKeyGain = QStringLiteral("forecastPercentageGain");
    using Rows = std::shared_ptr<qv::SimilarRows>;

    static QVSimilarListView* listView(QWidget* parent = nullptr);
    explicit QVSimilarListView(QWidget* parent = nullptr);
    ~QVSimilarListView() override;

    void setDelegate(QVSimilarListViewDelegate* delegate) { m_delegate.set(delegate); }
    // How a chosen row's security is opened (the stock module by default).
    void setOpenStock(std::function<void(const QVStockItem&)> open) { m_openStock = std::move(open); }

    // Both periods as decimal texts; the gain header reads "后续%@日涨幅" with the forecast days.
    void configAnalyzeStrForecastStr(const QString& analyze, const QString& forecast);
    // The window's rows (null or empty: the empty text shows); sorted in place at once.
    void setDataSourceWithArr(Rows rows);
    void reloadData();
    void reloadDataWithRow(int row);
    void cancelSelectRow();
    // Chooses a row as a click does; rows outside the array are ignored, and so is the row
    // already chosen.
    void selectRow(int row);

    const Rows& modelMrr() const { return m_rows; }
    const QString& sortKey() const { return m_sortKey; }
    int sortDirection() const { return m_sortDirection; }
    const QString& analyzePeriod() const { return m_analyzePeriod; }
    const QString& forecastPeriod() const { return m_forecastPeriod; }
    int chosenRow() const { return m_chosenRow; }

    QVSimilarListSortView* similSortView() const { return m_similSortView; }
    QVSimilarListSortView* increaseSortView() const { return m_increaseSortView; }
    QVLabel* emptyLabel() const { return m_emptyLabel; }
    // While the forecast is asked the empty list reads as loading, not as "no data".
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    QVLabel* similStockLabel() const { return m_similStockLabel; }
    bool isTableShown() const;
    // The cell of a row on screen (null outside the rows).
    QVSimilarListCellView* cellAt(int row) const;

    void sortViewDidSortChangedWithKeyDirection(QVSimilarListSortView* view, const QString& key, int direction) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sortDataArray();
    void layoutList();
    void fillCell(int row);
    int rowCount() const { return m_rows ? int(m_rows->size()) : 0; }

    qv::WeakDelegate<QVSimilarListViewDelegate> m_delegate;
    std::function<void(const QVStockItem&)> m_openStock;
    Rows m_rows;
    QString m_sortKey;
    int m_sortDirection = 0;
    QString m_analyzePeriod;
    QString m_forecastPeriod;
    int m_chosenRow = -1;
    QVBaseView* m_headerView = nullptr;
    QVLabel* m_similStockLabel = nullptr;
    QVLabel* m_emptyLabel = nullptr;
    bool m_loading = false;
    QVBaseView* m_topLine = nullptr;
    QVBaseView* m_bottomLine = nullptr;
    QWidget* m_tableView = nullptr;
    QVSimilarListSortView* m_similSortView = nullptr;
    QVSimilarListSortView* m_increaseSortView = nullptr;
    QList<QVSimilarListCellView*> m_cells;
};
