// The option chain of the combination page: the underlying's expiries and, for the chosen one,
// a strike row per strike with the call's and the put's bid and ask. A click on a bid picks the
// contract as a sell leg, on an ask as a buy leg, a second click on the same side drops it; at
// most four contracts are picked, and every accepted change (or a refused fifth pick) is told to
// the delegate. The data and its requests are the US option chain model's (source 3); this view
// shows one expiry at a time. The page owns it.
#pragma once

#include "analysis/model/options/QVUsOptionChainModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QMenu;
class QStandardItemModel;
class QVLabel;
class QVOptionCombinChainView;
class QVTableView;

class QVOptionCombinChainViewDelegate {
public:
    virtual ~QVOptionCombinChainViewDelegate() = default;
    // The picked contracts in pick order, or none with the flag set when a fifth was refused.
    virtual void optionChainVcDidSelectOptionsToCaculate(QVOptionCombinChainView*,
                                                         const std::optional<QList<QVOptionsModelPtr>>& /*options*/,
                                                         bool /*isMoreThanMaxCount*/)
    {
    }
    // Whether the option calculator can be opened, and the contract the user asked it for.
    virtual bool canShowOptionCaculator() const { return false; }
    virtual void showOptionCaculatorWithOptionStock(const QVStockModel& /*option*/) {}
};

class QVOptionCombinChainView : public QWidget, public QVUsOptionChainVcDelegate {
    Q_OBJECT
public:
    static constexpr quint64 kCombinationSource = 3;
    static constexpr int kMaxPicks = 4;
    // Columns of the strike table.
    enum Column { kCallBid = 0, kCallAsk, kStrike, kPutBid, kPutAsk, kColumnCount };

    explicit QVOptionCombinChainView(QWidget* parent = nullptr);
    ~QVOptionCombinChainView() override;

    void setDelegate(QVOptionCombinChainViewDelegate* delegate) { m_delegate = delegate; }
    // The underlying's price the chain heard (with its strikes or its own quote), on each change.
    void setLastPriceChangedBlock(std::function<void(const QString& price)> block) { m_lastPriceChanged = std::move(block); }
    QVUsOptionChainModel& model() { return *m_model; }

    // ---- The page's operations.
    void setSelectItem(const QVStockItem& underlying) { m_model->setSelectItem(underlying); }
    void setLastPrice(const QString& price) { m_model->setLastPrice(price); }
    void setCallOrPutType(quint64 type) { m_model->setCallOrPutType(type); }
    void setPriceType(quint64 type) { m_model->setPriceType(type); }
    void configSaveDataWithExpireDate(const QString& date, const QString& strikeCount)
    {
        m_model->configSaveDataWithExpireDate(date, strikeCount);
    }
    // Drops the picks whose side became 0 (deleted or cleared in the table) and redraws.
    void optionStateChangedEvent();
    void refreshAction() { m_model->refreshAction(); }

    // A click on a price cell of a row of the shown expiry.
    void clickPrice(int row, Column column);
    // The context menu of a price cell: the option calculator on its contract (none when the
    // calculator cannot be opened or the cell has no contract).
    QMenu* contextMenuFor(int row, Column column);
    const QList<QVOptionsModelPtr>& picks() { return m_model->cacuDataMrr(); }

    QComboBox* expiryBox() const { return m_expiryBox; }
    QVTableView* tableView() const { return m_tableView; }
    int rowCount() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The chain follows market openings and permission switches while it is on screen.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void reloadTable();
    QVOptionsModelPtr legAt(int row, Column column) const;
    void applyTheme();

    std::unique_ptr<QVUsOptionChainModel> m_model;
    QVOptionCombinChainViewDelegate* m_delegate = nullptr;
    QVLabel* m_expiryTitle = nullptr;
    QComboBox* m_expiryBox = nullptr;
    QVTableView* m_tableView = nullptr;
    QStandardItemModel* m_items = nullptr;
    std::function<void(const QString&)> m_lastPriceChanged;
    QString m_reportedPrice;
};
