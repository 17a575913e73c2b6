// The option calculator's contract list: beside the form, the contracts of the calculator's
// underlying for one expiry, filtered by type (calls or puts) and moneyness, from the server's
// option chain (request 10148 through the strategy request handler). A click hands a contract
// to the calculator, a double click hands it over and closes the list. Owned by the calculator
// controller, which places its view and hears its two delegate calls.
#pragma once

#include "models/analysis/options/QVOptionChainModels.h"
#include "data/security/QVStockItem.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/table/QVTableView.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBaseView;
class QVButton;
class QVOptionCaculatorListVc;
class QVTableRowView;
class ExpireDateVO;
namespace qv {
class OptionCaculatorListModel;
}

// What the list tells the calculator.
class QVOptionCaculatorListVcDelegate {
public:
    virtual ~QVOptionCaculatorListVcDelegate() = default;
    virtual void optionCaculatorListVcFoldBtnClick(QVOptionCaculatorListVc*) = 0;
    // needFold: a double click (the list closes); a single click hands the contract over only.
    virtual void optionCaculatorListVcSelectOptionStock(QVOptionCaculatorListVc*, const QVStockItem&, bool needFold) = 0;
};

class QVOptionCaculatorListVc : public QWidget,
                                public QVStrategyReqHandlerDelegate,
                                public QVStrategyDropDrowMenuViewDelegate,
                                public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kMenuHeight = 22;
    static constexpr qint64 kNoRow = -1;

    explicit QVOptionCaculatorListVc(QWidget* parent = nullptr);
    ~QVOptionCaculatorListVc() override;

    void setDelegate(QVOptionCaculatorListVcDelegate* delegate) { m_delegate.set(delegate); }

    // The underlying: its expiries are asked, then (with an expiry) its contracts.
    void configDataWithStock(const QVStockItem& stock);
    // The calculator's current expiry ("yyyy/MM/dd").
    void setCurrntExpireDateStr(const QString& expiry);
    void requestDueDateListData();
    void requestDataList();
    // 1 calls, any other value puts (the menu's choice follows silently).
    void setCallType(quint64 type);

    quint64 callOrPutType() const { return m_callOrPutType; }
    quint64 priceType() const { return m_priceType; }
    const QString& dueDateStr() const { return m_dueDateStr; }
    qint64 selectRow() const { return m_selectRow; }
    const QList<QVUsOptionModel>& dataArray() const { return m_dataArrayM; }
    std::optional<QVStockItem> stock() const { return m_stock; }

    // The request path of the option list (the strategy request handler unless replaced in tests).
    using OptionListRequester = std::function<void(const QVStockItem& underlying, const ExpireDateVO* expiry)>;
    void setOptionListRequester(OptionListRequester requester) { m_requester = std::move(requester); }

    // Parts.
    QVStrategyDropDrowMenuView* typeDropMenuView() const { return m_typeDropMenuView; }
    QVStrategyDropDrowMenuView* dueDtopMenuView() const { return m_dueDtopMenuView; }
    QVStrategyDropDrowMenuView* InOrOutPriceDtopMenuView() const { return m_InOrOutPriceDtopMenuView; }
    QVTableView* tableView() const { return m_tableView; }
    QVButton* foldBtn() const { return m_foldBtn; }
    // The text a row shows ("--" without a name).
    QString rowText(int row) const;

    // QVStrategyReqHandlerDelegate
    void strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2& data,
                                      bool isReqExpire) override;
    // QVStrategyDropDrowMenuViewDelegate
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* menu,
                                                         const QVDropDownMenuItem& item) override;
    // QVTableViewEventDelegate
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;
    // The table's selection moved to a row (none: -1).
    void tableViewSelectionDidChange(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void handOver(qint64 row, bool needFold);
    void paintRowViews();
    void paintRowView(QVTableRowView* view, bool chosen);

    qv::WeakDelegate<QVOptionCaculatorListVcDelegate> m_delegate;
    QVBaseView* m_topBgView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QVStrategyDropDrowMenuView* m_typeDropMenuView = nullptr;
    QVStrategyDropDrowMenuView* m_dueDtopMenuView = nullptr;
    QVStrategyDropDrowMenuView* m_InOrOutPriceDtopMenuView = nullptr;
    QVTableView* m_tableView = nullptr;
    QVButton* m_foldBtn = nullptr;
    std::unique_ptr<qv::OptionCaculatorListModel> m_model;
    std::unique_ptr<QVStrategyReqHandler> m_requestHandle;
    OptionListRequester m_requester;
    std::optional<QVStockItem> m_stock;
    QList<QVUsOptionModel> m_dataArrayM;
    QString m_dueDateStr;
    quint64 m_callOrPutType = 1;
    quint64 m_priceType = 0;
    qint64 m_selectRow = kNoRow;
    bool m_updatingSelection = false;
};
