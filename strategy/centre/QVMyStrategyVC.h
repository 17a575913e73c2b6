#pragma once

#include "models/strategy/options/QVUsOptionChainModel.h"
#include "ui/strategy/QVStrategyDelegate.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/common/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include <QMessageBox>
class QScrollArea;
class QVBaseView;
class QVButton;
class QVLabel;
class QVMyStrategyCell;
class QVMyStrategyTableRowView;
class QVNewIPOEmptyVc;
class QVStockPickerListVC;
class QVTipsButton;
class QVUsOptionChainVc;
class QVWarrantStrategyTableVC;
namespace qv {
class DelayTimer;
}

// The saved-plan page of the strategy centre: the user's plans in server order on the left
// (pages of 200, reordered by drag and drop, copied, deleted, edited through the centre) and
// the selected plan run on the right in the result screen of its kind: a warrant plan in the
// warrant result table, a stock-picker plan in the picker's result grid, a US option plan in the
// option chain (an expired plan shows an empty chain that asks for nothing). The three previews
// are made on first use and kept; one is on screen at a time. Owned by the strategy centre.
class QVMyStrategyVC : public QWidget,
                       public QVStrategyReqHandlerDelegate,
                       public MarketSendDataDelegate,
                       public QVUsOptionChainVcDelegate {
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;
    static constexpr int kSelectDebounceMs = 100;
    static constexpr int kLeftWidth = 270;
    static constexpr int kRowHeight = 70;
    static constexpr int kRowSpacing = 10;
    static constexpr int kPagingMargin = 5;
    static inline const QString kDragType = QStringLiteral("MyTableCellViewDataType");

    explicit QVMyStrategyVC(QWidget* parent = nullptr);
    ~QVMyStrategyVC() override;

    // While set, a page going away remembers the plan it had selected, and the next page made
    // selects that plan again once its list comes (a rebuild of the main window for a skin keeps
    // the user's place). Setting it forgets what an earlier rebuild remembered.
    static void keepSelectionAcrossRebuild(bool keep);

    // ---- the centre's operations
    void requestMyStrategyListData() { requestMyStrategyListDataWithLoadMore(false); }
    void requestMyStrategyListDataWithLoadMore(bool loadMore);
    void refreshMyStrategy();
    void setSelectRow(qint64 row) { m_selectedRow = row; }
    qint64 selectedRow() const { return m_selectedRow; }
    void setEditModelID(const QString& id) { m_editModelID = id; }
    const QString& editModelID() const { return m_editModelID; }
    void setDelegate(QVMyStrategyVCDelegate* delegate) { m_delegate.set(delegate); }
    using PlanBlock = std::function<void(const QVStrataryMyPlanModel&)>;
    void setClickCellBtnBlock(PlanBlock block) { m_clickCellBtnBlock = std::move(block); }

    // ---- list
    const QList<QVStrataryMyPlanModel>& leftDataArrM() const { return m_leftDataArrM; }
    const QList<QVStrataryMyPlanModel>& filteredDataMrr() const { return m_filteredDataMrr; }
    qint64 dataOffset() const { return m_dataOffset; }
    bool isRequesting() const { return m_isRequesting; }
    qint64 myStrategyPlanType() const { return m_myStrategyPlanType; }
    // The list's selection moved to row r (a click, a key, or the page itself).
    void tableViewSelectionDidChange(qint64 row);
    // The list's scroll ended: the next page when one of the last five rows is visible.
    void listScrollDidEnd();
    // A drop of the dragged row `from` at row `to`; false when refused.
    bool acceptDrop(qint64 from, qint64 to);
    void copyPlan(const QVStrataryMyPlanModel& plan);
    void deletePlan(const QVStrataryMyPlanModel& plan, qint64 row);
    void editPlan(const QVStrataryMyPlanModel& plan);
    void foldBtnClick();
    void refreshBtnClick() { refreshMyStrategy(); }

    // ---- views (for the centre and checks)
    QVMyStrategyTableRowView* rowViewAt(qint64 row) const;
    QVMyStrategyCell* cellAt(qint64 row) const;
    QScrollArea* listView() const { return m_scroll; }
    QVStockPickerListVC* stockPickerVC() const { return m_stockPickerVC; }
    QVWarrantStrategyTableVC* warrantVC() const { return m_warrantVC; }
    QVUsOptionChainVc* usOptionChainVc() const { return m_usOptionChainVc; }
    QVNewIPOEmptyVc* emptyVc() const { return m_emptyVc; }
    QWidget* currentPreview() const;
    QWidget* leftView() const { return m_leftView; }
    QVLabel* countLabel() const { return m_countLabel; }
    QVButton* refreshBtn() const { return m_refreshBtn; }
    QVTipsButton* foldBtn() const { return m_foldBtn; }
    QMessageBox* expiredAlert() const { return m_expiredAlert; }
    QVStrategyReqHandler* reqHandler() const { return m_reqHandler.get(); }

    // ---- plan service answers
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*, const std::optional<QList<QVStrataryMyPlanModel>>& plans) override;
    void strategyReqDidSortMyStrategyData(QVStrategyReqHandler*, bool ok) override;
    void strategyReqDidDeleteMyStrategyData(QVStrategyReqHandler*, bool ok) override;
    void strategyReqDidCopyMyStrategyData(QVStrategyReqHandler*, bool ok) override;

    // ---- picker grid
    void selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock) override;
    void sendData(const QVariantMap& data) override;
    // A result row's trade item (warrant table or picker grid).
    void tradeResultRow(const std::shared_ptr<QVStockModel>& stock);

    // ---- option chain
    void updateRequstDataCountLabelWithCount(qint64 count) override;
    void optionTableVcSelectChangeWithOptionStock(const std::shared_ptr<QVOptionsModel>& leg) override;
    void listVcDidClickRightItem(const QString& itemTitle) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUI();
    void reloadList();
    void layoutRows();
    void previewSelected();
    void selectTableViewWithModel(const QVStrataryMyPlanModel& plan);
    void removeCurrentPreview();
    void updateCountLabel(const QString& format, qint64 count);
    // The security selected in the shown preview's results; empty when none.
    QString previewedResultCode() const;
    void reselectHeldResult();
    void requestStrategyPlansSort();
    bool visible(const QVStrataryMyPlanModel& plan) const;
    QVWarrantStrategyTableVC* makeWarrantVC();
    QVUsOptionChainVc* makeUsOptionChainVc();
    // Kind 8: configures the chain from the plan; false when the plan could not be read (the
    // chain is then left empty).
    bool previewOptionPlan(const QVStrataryMyPlanModel& plan);
    void showExpiredAlert();

    qv::WeakDelegate<QVMyStrategyVCDelegate> m_delegate;
    PlanBlock m_clickCellBtnBlock;
    std::unique_ptr<QVStrategyReqHandler> m_reqHandler;
    QList<QVStrataryMyPlanModel> m_leftDataArrM;
    QList<QVStrataryMyPlanModel> m_filteredDataMrr;
    qint64 m_dataOffset = 0;
    bool m_isRequesting = false;
    qint64 m_selectedRow = -1;
    qint64 m_deleteRow = -1;
    qint64 m_myStrategyPlanType = 0;
    QString m_editModelID;
    // The security to select again in the previewed plan's results once they come (a rebuild).
    QString m_heldResultCode;
    QString m_heldResultExpiry; // an option contract's
    qv::DelayTimer* m_tableSelTimer = nullptr;
    qv::DelayTimer* m_scrollEndTimer = nullptr;

    QWidget* m_leftView = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listContent = nullptr;
    QList<QVMyStrategyTableRowView*> m_rowViews;
    QList<QVMyStrategyCell*> m_cells;
    QVBaseView* m_midVerLineView = nullptr;
    QVBaseView* m_rightTopView = nullptr;
    QVLabel* m_countLabel = nullptr;
    QVButton* m_refreshBtn = nullptr;
    QVTipsButton* m_foldBtn = nullptr;
    QVBaseView* m_rightBottomView = nullptr;
    QVStockPickerListVC* m_stockPickerVC = nullptr;
    QVWarrantStrategyTableVC* m_warrantVC = nullptr;
    QVUsOptionChainVc* m_usOptionChainVc = nullptr;
    QVNewIPOEmptyVc* m_emptyVc = nullptr;
    QPointer<QMessageBox> m_expiredAlert;
    // Drag state of the list.
    qint64 m_pressRow = -1;
    QPoint m_pressPos;
};
