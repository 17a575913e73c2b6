#pragma once

// The related stock list of the market pages' satellite column: for a stock (stock type 0 or
// 200) two tabs, "同行业股票列表" (the stocks of its industry board) and "所属行业概念" (the boards
// it belongs to); for any other security (an index) its constituents without tabs. It queries
// nothing itself: the lists are the compact related list (the same-industry ranking of a stock,
// the constituents of an index, without its title strip, an index's without the market value,
// the other columns 16 points wider) and the board list (10007). A double click on a stock opens
// its page in the main window.
//
// Hosting it as a plain widget: make it with the host as parent, call resetStockItem() for every
// newly selected stock or index and refreshStockListDetail() from the host's 3-second refresh.

#include "data/security/QVStockItem.h"
#include "ui/controls/QVTabView.h"

#include <QWidget>

#include <functional>
#include <optional>

class IndexStockList;
class QVSpecifiedSectionVC;

class QVRelatedStockListVC : public QWidget, public QVTabViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 20;
    static constexpr double kIndexColumnExtra = 16;
    // The opener of a double-clicked stock; unset, the main window's stock page (module 1).
    using OpenBlock = std::function<void(const QVStockItem&)>;

    explicit QVRelatedStockListVC(QWidget* parent = nullptr);
    ~QVRelatedStockListVC() override;
    static QVRelatedStockListVC* relatedStockListVC(QWidget* parent = nullptr);

    void resetStockItem(const QVStockItem& stock);
    void refreshStockListDetail();
    void tabViewDidSelectIndex(QVTabView* view, int index) override;
    void indexStockListDidSelectStock(const QVStockItem& stock);
    void setOpenBlock(OpenBlock block) { m_open = std::move(block); }

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QWidget* headerView() const { return m_headerView; }
    QVTabView* tabView() const { return m_tabView; }
    // Made on first access for the kind of the security shown.
    IndexStockList* indexStockList();
    QVSpecifiedSectionVC* specSectionList();
    bool hasIndexStockList() const { return m_indexStockList != nullptr; }
    QWidget* currentView();
    qint64 selectIdx() const { return m_selectIdx; }
    qint64 individualIdx() const { return m_individualIdx; }
    int tabBuilds() const { return m_tabBuilds; }
    // The kind of the related list (0 constituents, 1 same-industry; -1 none yet) and the security
    // it shows.
    qint64 listType() const { return m_listType; }
    QString listBoard() const { return m_listBoard; }
    static bool isStock(const QVStockItem& stock);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _reSetupTab(bool wantTabs);
    void _reSetupContent();
    void _reAddCurrentView();
    void loadCurrentList(const QVStockItem& stock);
    void showRelatedList(const QVStockItem& stock);
    void layoutContent();

    std::optional<QVStockItem> m_stockItem;
    QWidget* m_headerView = nullptr;
    QVTabView* m_tabView = nullptr;
    IndexStockList* m_indexStockList = nullptr;
    QVSpecifiedSectionVC* m_specSectionList = nullptr;
    qint64 m_selectIdx = 0;
    qint64 m_individualIdx = 0;
    int m_tabBuilds = 0;
    qint64 m_listType = -1;
    QString m_listBoard;
    bool m_indexKind = false;
    OpenBlock m_open;
};
