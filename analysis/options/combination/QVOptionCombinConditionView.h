// The condition panel of the combination page: the underlying's search box (US securities, with
// the recent underlyings offered when it opens), its price, the call/put and moneyness pickers of
// the chain, and a more button that opens the full option chain. It reports each choice to its
// delegate. The price is the one the chain asks for its underlying on every tick, so the panel
// sends no request of its own. The page owns it.
#pragma once

#include "data/security/QVStockModel.h"
#include "ui/search/QVStockSearchVc.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QPushButton;
class QVLabel;
class QVOptionCombinConditionView;

class QVOptionCombinConditionViewDelegate {
public:
    virtual ~QVOptionCombinConditionViewDelegate() = default;
    virtual void conditionVcSearchStockChangedWithStock(QVOptionCombinConditionView*, const QVStockModel&) {}
    // Picker key ("kTypeKey" or "kPriceTypeKey") and the chosen index.
    virtual void conditionVcConditionChangedWithConditionID(QVOptionCombinConditionView*, const QString& /*key*/,
                                                            quint64 /*type*/)
    {
    }
    virtual void conditionVcMoreBtnClickWithStock(QVOptionCombinConditionView*, const QVStockModel&) {}
};

class QVOptionCombinConditionView : public QWidget, public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kUSMarket = 2;

    explicit QVOptionCombinConditionView(QWidget* parent = nullptr);
    ~QVOptionCombinConditionView() override;

    void setDelegate(QVOptionCombinConditionViewDelegate* delegate) { m_delegate = delegate; }
    // The recent underlyings the search box offers.
    void configHistoryItems(const QList<QVStockItem>& items);
    // Shows a usable security as the current one (its price unknown until told).
    void configStockItem(const QVStockItem& item);
    // The underlying's price as the chain last heard it.
    void setPrice(const QString& price);

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QString price() const { return m_price; }
    QVStockSearchVc* searchVc() const { return m_searchVc.get(); }
    QComboBox* callOrPutBox() const { return m_callOrPutBox; }
    QComboBox* moneynessBox() const { return m_moneynessBox; }
    QPushButton* moreBtn() const { return m_moreBtn; }
    QVLabel* priceLabel() const { return m_priceLabel; }

    // ---- Answers.
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool searchVCValidateStock(QVStockSearchVc* box, const QVStockModel& entry) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();

    QVOptionCombinConditionViewDelegate* m_delegate = nullptr;
    std::unique_ptr<QVStockSearchVc> m_searchVc;
    QVLabel* m_nameLabel = nullptr;
    QVLabel* m_priceLabel = nullptr;
    QComboBox* m_callOrPutBox = nullptr;
    QComboBox* m_moneynessBox = nullptr;
    QPushButton* m_moreBtn = nullptr;
    std::optional<QVStockItem> m_stockItem;
    QString m_price;
};
