#pragma once

#include "analysis/alerts/QVStockWarningIitemView.h"
#include "analysis/model/alerts/QVStockWarningList.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVSegmentView.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMessageBox;
class QPushButton;
class QToolButton;
class QVStockMyWarningNew;

// One security's row of the all-alerts page: "code name" with a delete-all button, its alerts
// one alert row each (reused between fillings) and, from four alerts on, a fold button.
class QVStockMyWarningTableCell : public QWidget {
    Q_OBJECT
public:
    using RowBlock = std::function<void(int row)>;
    // The index path a cell hands on: the alert's position in the group, the cell's row.
    using RecordBlock = std::function<void(int item, int section, const QVStockRemindPtr& record)>;

    explicit QVStockMyWarningTableCell(QWidget* parent = nullptr);

    void setDelegate(WarningItemViewProtocol* delegate) { m_delegate.set(delegate); }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    void setWarningModel(const QVMyWarningModel* group);
    void setHighlightColor(const QColor& color);

    std::function<void(int row, const QVStockItem& stock)> deleteAll;
    RecordBlock editBlock;
    RecordBlock deleteBlock;
    RecordBlock switchBlock;
    RowBlock refreshBlock;

    void deleteClick();
    void foldAction();
    // The group folded or not, as the page keeps it.
    void setExpanded(bool expanded);

    QLabel* lblCodeName() const { return m_lblCodeName; }
    QPushButton* btnDelete() const { return m_btnDelete; }
    QToolButton* btnFolder() const { return m_btnFolder; }
    QList<QVStockWarningIitemView*> itemViews() const { return m_items; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateArrRemindVo(const QVStockRemindList& alerts);
    void updateFolderState();
    void layoutParts();

    qv::WeakDelegate<WarningItemViewProtocol> m_delegate;
    int m_row = 0;
    std::optional<QVStockItem> m_stock;
    int m_alertCount = 0;
    bool m_expanded = false;
    QLabel* m_lblCodeName = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QWidget* m_contentBgView = nullptr;
    QWidget* m_btmLine = nullptr;
    QToolButton* m_btnFolder = nullptr;
    QList<QVStockWarningIitemView*> m_items;
};

// The alert window's second tab: the member's alerts by market (Hong Kong, US, A-shares,
// futures), one row per security with its alerts. Deletes and switches change the lists at once
// and go to the window through the blocks, which sends the requests; the window rebuilds the
// lists when a new alert list arrives. Made by the window on first use and kept.
class QVStockMyWarningNew : public QWidget,
                            public QVSegmentViewDelegate,
                            public QVScrollViewDelegate,
                            public WarningItemViewProtocol {
    Q_OBJECT
public:
    static inline const QString kBorderColor = QStringLiteral("#CFCFCF");
    static inline const QString kHighlightColor = QStringLiteral("008CFF");

    explicit QVStockMyWarningNew(QWidget* parent = nullptr);

    // Blocks set once by the window.
    std::function<const QVStockRemindList&()> getWarningList;
    std::function<void(const QVStockRemindPtr&)> editBlock;
    std::function<void(const QVStockRemindPtr&)> modifyBlock;
    std::function<void(const QVStockRemindPtr&)> deleteBlock;
    std::function<void(const QVStockRemindList&)> deleteStockAll;
    // Asks the member to confirm deleting all alerts of a security (a modal question by default).
    std::function<bool()> confirmDeleteAll;
    // The question asked by default: "取消" is its default and escape button, so that Return alone
    // deletes nothing.
    static std::unique_ptr<QMessageBox> deleteAllQuestion();

    void reloadWarningListDatas();
    QList<QVMyWarningModel>& currentDataArr() { return m_lists.datasArrAtIdx(m_tabMenu->currentIndex()); }
    const QVStockMyWarningList& lists() const { return m_lists; }
    void selectTab(int index);

    int numberOfRows() { return int(currentDataArr().size()); }
    int heightOfRow(int row) const { return m_lists.rowHeight(m_tabMenu->currentIndex(), row); }
    QVStockMyWarningTableCell* cellAtRow(int row) const;
    void reloadTable();

    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    void scrollViewBeginScroll(QVScrollView* scrollView) override;
    void scrollViewScrollDidEnd(QVScrollView* scrollView) override;
    bool warningItemViewSupportHover(QVStockWarningIitemView* view, int row) override;
    bool isScrolling() const { return m_isScrolling; }

    QVSegmentView* tabMenu() const { return m_tabMenu; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateTabTitlesTips();
    void cellDeleteAll(int row);
    void cellDelete(int item, int section, const QVStockRemindPtr& record);
    void cellSwitch(int section, const QVStockRemindPtr& record);
    void cellRefresh(int row);
    void layoutParts();

    QVStockMyWarningList m_lists;
    QVSegmentView* m_tabMenu = nullptr;
    QWidget* m_headerBgView = nullptr;
    QWidget* m_line1 = nullptr;
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_tableView = nullptr;
    QList<QVStockMyWarningTableCell*> m_cells;
    bool m_isScrolling = false;
    QSize m_lastLayoutSize;
};
