// The option calculator's form: one row per row model, top to bottom, 30 points each (the
// underlying, the contract and its terms, the pricing inputs, the calculate button and the six
// results), and the "暂无期权" cover. The calculator controller makes it from its row models,
// fills it from the server's answers, reads the inputs back from the same models and hears the
// form's four events. The form keeps the volatility sources in step with what the user does.
#pragma once

#include "analysis/model/options/QVOptionCaculatorModel.h"
#include "analysis/options/calculator/QVOptionCaculatorItemView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

class QVOptionCaculatorView;
class QVUSOptionCaculatorEmptyView;

// What the form tells the calculator; every operation optional.
class QVOptionCaculatorViewDelegate {
public:
    virtual ~QVOptionCaculatorViewDelegate() = default;
    // The option-chain button of the contract row.
    virtual void optionCacalatorOptionBtnClick(QVOptionCaculatorView*) {}
    virtual void optionCacalatorStockChanged(QVOptionCaculatorView*, const QVStockItem&) {}
    // The refresh icon of the underlying price row.
    virtual void optionCacalatorShouldRefreshData(QVOptionCaculatorView*) {}
    virtual void optionCacalatorShouldCaculateData(QVOptionCaculatorView*) {}
};

class QVOptionCaculatorView : public QVBaseView, public QVOptionCaculatorItemViewDelegate {
    Q_OBJECT
public:
    static constexpr int kEmptyWidth = 278;
    static constexpr int kEmptyHeight = 327;

    static QVOptionCaculatorView* OptionCaculatorViewWithArray(const QList<QVOptionCaculatorModelPtr>& rows,
                                                               QWidget* parent = nullptr);
    QVOptionCaculatorView(const QList<QVOptionCaculatorModelPtr>& rows, QWidget* parent = nullptr);
    ~QVOptionCaculatorView() override;

    void setDelegate(QVOptionCaculatorViewDelegate* delegate) { m_delegate.set(delegate); }

    // Rows 1 to 11 from the base data: underlying, contract, start and due dates (wall-clock
    // readings), remaining-time text, underlying price, implied and historic volatility (percent).
    void configOptionCaculatorWithStock(const std::optional<QVStockItem>& stock,
                                        const std::optional<QVStockItem>& optionStock,
                                        const std::optional<QDateTime>& startDate,
                                        const std::optional<QDateTime>& dueDate, const QString& leftTime,
                                        const QString& price, const QString& impliedVol, const QString& historyVol);
    // The six results, in this argument order.
    void configOptionCaculatorWithPrice(const QString& price, const QString& delta, const QString& gamma,
                                        const QString& vega, const QString& theta, const QString& rho);
    // A refused pricing: its message in the theoretical price row (warning colour), the other five
    // results empty.
    void showPricingMessage(const QString& message);
    // The underlying or contract changed: results cleared, the custom volatility back to 50.
    void handleCodeChanged();
    // The row of an identifier: none for an unknown one, a new empty row for an empty one.
    QVOptionCaculatorModelPtr getCaculatorModelWithModelID(const QString& itemID) const;
    void setEmptyViewWithShow(bool show);
    void setCaculateBtnState(bool enabled);
    void reloadData();

    const QList<QVOptionCaculatorModelPtr>& dataArray() const { return m_dataArray; }
    QVOptionCaculatorItemView* itemView(const QString& itemID) const { return m_itemViewMap.value(itemID); }
    QVUSOptionCaculatorEmptyView* emptyView() const { return m_emptyView; }

    // QVOptionCaculatorItemViewDelegate
    void optionCaculatorOptionBtnClick(QVOptionCaculatorItemView*) override;
    void optionCaculatorItemViewSwithBtnClickWithId(QVOptionCaculatorItemView*, const QString& ID) override;
    void optionCaculatorItemViewSearchStock(QVOptionCaculatorItemView*, const QVStockItem&) override;
    void optionCaculatorItemViewIconBtnClickEvent(QVOptionCaculatorItemView*) override;
    void optionCaculatorItemViewRightBtnClickEvent(QVOptionCaculatorItemView*) override;
    void optionCaculatorItemViewDidStockPriceChangedEvent(QVOptionCaculatorItemView*) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRows();
    void setRowText(const QString& itemID, const QString& text);

    qv::WeakDelegate<QVOptionCaculatorViewDelegate> m_delegate;
    QList<QVOptionCaculatorModelPtr> m_dataArray;
    QHash<QString, QVOptionCaculatorModelPtr> m_map;
    QHash<QString, QVOptionCaculatorItemView*> m_itemViewMap;
    QList<QVOptionCaculatorItemView*> m_rows;
    QVUSOptionCaculatorEmptyView* m_emptyView = nullptr;
};
