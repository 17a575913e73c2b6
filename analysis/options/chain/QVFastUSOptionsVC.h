#pragma once

#include "models/strategy/options/QVUsOptionChainModel.h"
#include "data/security/QVStockItem.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVUsOptionChainVc;

// The quote page's "期权链" tab: one option chain (quote-page source, one expiry at a time, the T
// layout) filling the tab, fed with the page's security, or with its underlying when the page
// shows a US option contract. The chain's "more" button opens the US option chain of the
// strategy centre with the expiry last picked, "analyse" the analysis centre's option page, and
// a double click opens the contract on the stock page.
class QVFastUSOptionsVC : public QWidget, public QVUsOptionChainVcDelegate {
    Q_OBJECT
public:
    explicit QVFastUSOptionsVC(QWidget* parent = nullptr);
    ~QVFastUSOptionsVC() override;

    // Where the tab's buttons and double clicks go (the main window); unset: nothing happens.
    struct Navigation {
        std::function<void(const QVStockItem& underlying, const QString& expireDate)> openUsOptionChain;
        std::function<void(const QVStockItem& underlying)> openOptionAnalysis;
        std::function<void(const QVStockItem& contract)> openStock;
        // The security master's entry of a code (the data centre by default).
        std::function<std::optional<QVStockItem>(const QString& code)> lookUp;
    };
    void setNavigation(Navigation navigation) { m_nav = std::move(navigation); }

    void setStockItem(const QVStockItem& item);
    void refreshAction();
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const std::optional<QVStockItem>& relateEntity() const { return m_relateEntity; }
    const QString& expireDate() const { return m_expireDate; }
    QVUsOptionChainVc* optionChainVc();
    // Kept for the host; the tab's double click has its fixed action.
    std::function<void(const QVStockItem&)> doubleClickRowBlock;

    void optionChainVcMoreBtnClick(QObject* chain) override;
    void optionChainVcAnalyzeBtnClick(QObject* chain) override;
    void optionChainVcDidSelectExpireDate(QVUsOptionChainModel* chain, const QString& expireDate) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isOptionContract() const;
    void handleOptionStock();
    std::optional<QVStockItem> underlyingForButtons() const;

    Navigation m_nav;
    std::optional<QVStockItem> m_stockItem;
    std::optional<QVStockItem> m_relateEntity;
    QString m_expireDate;
    QVUsOptionChainVc* m_chain = nullptr;
};
