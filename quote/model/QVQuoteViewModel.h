#pragma once

#include "data/security/QVStockItem.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

class QVQuoteViewModel;
struct QVNotification;

// The quote module that owns a view model (held weakly).
class QVQuoteViewModelDelegate {
public:
    virtual ~QVQuoteViewModelDelegate() = default;
    // Refresh every visible sub-view.
    virtual void quoteVMDidRefreshQuoteData(QVQuoteViewModel* viewModel) = 0;
    // Manual refresh of delayed quotes.
    virtual void quoteVMDidBMPManualRefresh(QVQuoteViewModel* viewModel) = 0;
    // The show type (0 list, 1 grid) of the broker queue the current style shows.
    virtual qint64 quoteVMGetBrokerShowType(QVQuoteViewModel* viewModel) = 0;
};

// The state of one quote module of the panel workspace: the security shown, the panel style
// (0-4), the order-book depth (0 five levels, 1 ten, 2 one) and the user-behaviour record the
// workspace keeps in the module's entry of the layout document. It applies the depth rules per
// market and quote permission, reloads the security when the Hong Kong quote level changes, and
// tells its module through three blocks and the delegate what to reload or rebuild; it sends no
// request itself. The module owns it for its whole life. Main thread.
class QVQuoteViewModel : public QObject {
    Q_OBJECT
public:
    using ReloadStockBlock = std::function<void(const QVStockItem& stock, bool changed)>;
    using QuoteTypeChangedBlock = std::function<void(qint64 style)>;
    using BuySellLevTypeChangedBlock = std::function<void(qint64 depth)>;

    static inline const QString kHqPermissionSwitchNotification = QStringLiteral("KQVNotificationHqPermissionSwitch");

    explicit QVQuoteViewModel(QObject* parent = nullptr);
    ~QVQuoteViewModel() override;

    // A view model showing the security in the style, listening to permission changes.
    static std::unique_ptr<QVQuoteViewModel> viewModelWithStock(const std::optional<QVStockItem>& stock,
                                                                qint64 panelStyle);

    // Listening to "KQVNotificationHqPermissionSwitch" (registered once).
    void addObserver();
    void removeObserver();

    // Shows a security: the depth is recomputed only when it changes market kind (code and
    // data type both differ); the module reloads and refreshes.
    void loadWithStock(const QVStockItem& stock);
    void switchPanelType(qint64 style);
    // The depth; the block runs when it changes.
    void setBuySellLevType(qint64 depth);
    qint64 buySellLevType() const { return m_levType; }
    // The same value without the block.
    void setLevType(qint64 depth) { m_levType = depth; }
    qint64 levType() const { return m_levType; }
    // The depth rule for the shown security.
    void resetLevType();
    // A Hong Kong security (not futures, not grey market) seen at level "LV1".
    bool isHKLv1() const;
    void refreshQuoteData();
    void BMPManualRefreshData();

    // The restored user-behaviour record (any value; only a non-empty dictionary is read).
    void setupQuoteUserBehavior(const QVariant& record);
    // Builds, keeps and returns the record: "level", "broker", "code", "selectStyle", "moduleId" 2.
    QJsonObject updateAndGetQuoteUserBehavior();
    // The kept depth (flag set; 0 for A-share and US securities) or broker show type.
    qint64 getFiveLevTypeOrBrokerTypeFromCache(bool depth) const;

    // The permission notification's handler.
    void lev2SwitchAction(const QVNotification& notification);

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    void setStockItem(const std::optional<QVStockItem>& stock) { m_stockItem = stock; }
    qint64 panelType() const { return m_dealPanelType; }
    qint64 dealPanelType() const { return m_dealPanelType; }
    void setDealPanelType(qint64 style) { m_dealPanelType = style; }
    const QVariant& behaviorDict() const { return m_behaviorDict; }
    QVQuoteViewModelDelegate* delegate() const { return m_delegateIsObject && !m_delegateObject ? nullptr : m_delegate; }
    // A QObject delegate is held weakly; any other must outlive the view model or be reset.
    void setDelegate(QVQuoteViewModelDelegate* delegate);
    void setReloadStockBlock(ReloadStockBlock block) { m_reloadStockBlock = std::move(block); }
    void setQuoteTypeChangedBlock(QuoteTypeChangedBlock block) { m_quoteTypeChangedBlock = std::move(block); }
    void setBuySellLevTypeChangedBlock(BuySellLevTypeChangedBlock block) { m_buySellLevTypeChangedBlock = std::move(block); }

private:
    std::optional<QVStockItem> m_stockItem;
    qint64 m_dealPanelType = 0;
    qint64 m_levType = 0;
    QVariant m_behaviorDict;
    QVQuoteViewModelDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    bool m_observing = false;
    ReloadStockBlock m_reloadStockBlock;
    QuoteTypeChangedBlock m_quoteTypeChangedBlock;
    BuySellLevTypeChangedBlock m_buySellLevTypeChangedBlock;
};
