#pragma once

#include "analysis/model/ccass/QVStockTransferPromptModel.h"
#include "data/security/QVStockItem.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/search/QVStockSearchVc.h"
#include "ui/table/QVTableView.h"

#include <QLabel>
#include <QPointer>

#include <limits>
#include <optional>

class QVStockTransferPromptViewController;

class QVStockTransferPromptViewControllerDelegate {
public:
    virtual ~QVStockTransferPromptViewControllerDelegate() = default;
    // A notice was picked: its stock (none when the data centre does not know the code).
    virtual void transferControllerSelectChanged(QVStockTransferPromptViewController* list,
                                                 const std::optional<QVStockItem>& item)
    {
        (void)list, (void)item;
    }
};

// One row of the notice list: the level dot, the date and the kind's sentence with the stock
// (link colour) and the moved share (focus colour) picked out. Paints itself into a row's rect.
class QVStockTransferPromptTableCellView {
public:
    static constexpr const char* kIdentifier = "QVStockTransferPromptTableCellView";
    static constexpr int kDotSize = 12;

    void setModel(const std::optional<QVStockTransferMessageModel>& model);
    const std::optional<QVStockTransferMessageModel>& model() const { return m_model; }
    // The sentence and the colour name of each of its characters' runs: (start, length, colour).
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        QString colorName;
    };
    const QString& sentence() const { return m_sentence; }
    QList<Run> runs() const;
    QString dotColorName() const;
    void paint(QPainter& painter, const QRect& rect) const;

private:
    std::optional<QVStockTransferMessageModel> m_model;
    QString m_sentence;
};

// The panel "非市场大额股份转移提示" of the CCASS statistics page: a filter bar (scope search box,
// kind and level drop-downs), the count of notices and their list, 100 a page, the next page asked
// at the end of the list. A click shows the notice's stock on the page's chart; a double click
// posts the jump to the by-stock query around the notice's date. The statistics page owns it.
class QVStockTransferPromptViewController : public QVBaseView,
                                            public QVTableViewEventDelegate,
                                            public QVStockSearchVcDelegate,
                                            public QVStrategyDropDrowMenuViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kNoRow = std::numeric_limits<qint64>::max();
    static constexpr int kRowHeight = 48;
    static constexpr int kHeaderHeight = 28;
    static constexpr int kFilterHeight = 36;
    static constexpr int kCountHeight = 24;

    explicit QVStockTransferPromptViewController(QWidget* parent = nullptr);
    ~QVStockTransferPromptViewController() override;

    void setDelegate(QVStockTransferPromptViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    // Set-up, then the first page; runs once (also on the first show).
    void viewDidLoad();

    // Asks for the first page again.
    void refreshData() { m_model->requeDataList(false); }
    // Asks for the first page only while the list holds no notice.
    void timerEvent();

    QVStockTransferPromptModel* model() const { return m_model; }
    const QList<QVStockTransferMessageModel>& dataArrayM() const { return m_model->dataArrayM(); }
    qint64 currentSelecRow() const { return m_currentSelecRow; }
    void setCurrentSelecRow(qint64 row) { m_currentSelecRow = row; }
    QVTableView* tableView() const { return m_tableView; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc; }
    QVStrategyDropDrowMenuView* warehouseDropMenuView() const { return m_warehouseDropMenuView; }
    QVStrategyDropDrowMenuView* actionDropMenuView() const { return m_actionDropMenuView; }
    QLabel* countLabel() const { return m_countLabel; }
    QVLabel* headerTitleLabel() const { return m_headerTitleLabel; }
    // The cell of a row as it is painted.
    QVStockTransferPromptTableCellView cellAt(int row) const;
    void reloadTable();

    // ---- user actions as the table, the search box, the drop-downs and the scroller give them
    void tableViewSelectionDidChange(int row);
    void doubleClickRow(int row);
    void scrollViewScrollDidEnd();
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                         const QVDropDownMenuItem& item) override;
    void dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView* view,
                                                         const QList<QVDropDownMenuItem>& items) override;

protected:
    using QVBaseView::timerEvent;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Rows;
    class CellDelegate;
    void setup();
    void setupSearchView();
    void setupDropView();
    void readMenuPreference();
    void readSearchHistoryPreference();
    void updateCountLabel();
    void layoutViews();
    void markRow(int row, bool chosen);

    QPointer<QVStockTransferPromptModel> m_model;
    qv::WeakDelegate<QVStockTransferPromptViewControllerDelegate> m_delegate;
    qint64 m_currentSelecRow = kNoRow;
    bool m_loaded = false;
    bool m_appeared = false;

    QPointer<QVBaseView> m_headerBgView;
    QPointer<QVLabel> m_headerTitleLabel;
    QPointer<QVBaseView> m_headerBottomLineView;
    QPointer<QVBaseView> m_selectBgView;
    QPointer<QVBaseView> m_selecLineView;
    QPointer<QVBaseView> m_stockSearchBgView;
    QPointer<QVStockSearchVc> m_stockSearchVc;
    QPointer<QVStrategyDropDrowMenuView> m_warehouseDropMenuView;
    QPointer<QVStrategyDropDrowMenuView> m_actionDropMenuView;
    QPointer<QLabel> m_countLabel;
    QPointer<QVTableView> m_tableView;
    Rows* m_rows = nullptr;
};
