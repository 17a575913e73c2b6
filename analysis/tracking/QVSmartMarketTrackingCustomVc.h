#pragma once

#include "analysis/tracking/QVSmartMarketTrackingListVc.h"
#include "analysis/tracking/QVSmartMarketTrackingTabDelegate.h"
#include "analysis/tracking/QVTrackingTabServices.h"
#include "ui/search/QVStockSearchVc.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QVLabel;
class QVNewIPOEmptyVc;
class QVTipsButton;

// The smart tracking card's custom-stock tab: a search box for one security (a stock, an
// index, an industry or concept board, or a Hong Kong futures type) and, below, the event list
// scoped to it (track type 2): a board's or index's constituents, or the stock itself. A notice
// replaces the list when the security's market needs quotes the user lacks. Every pick asks the
// card to save. Owned by the card. Main thread.
class QVSmartMarketTrackingCustomVc : public QWidget,
                                      public QVSmartMarketTrackingListVcDelegate,
                                      public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    static constexpr int kSearchHeight = 26;
    static inline const QList<qint64> kStockTypes = {0, 1, 202, 203, 7, 8, 1000};

    explicit QVSmartMarketTrackingCustomVc(const QVTrackingTabServices& services, QWidget* parent = nullptr);
    ~QVSmartMarketTrackingCustomVc() override;

    void setDelegate(QVSmartMarketTrackingCustomVcDelegate* delegate) { m_delegate = delegate; }
    void setLocSettingConfigs(const QVTrackingSections& configs);
    void setSecondInfo(const QVariantMap& info);
    void requestListDataWithSettingChanged(bool changed);
    void refreshEvent();
    // Picks a security (none: the saved code is unknown).
    void selectStock(const std::optional<QVStockItem>& stock);

    const std::optional<QVStockItem>& searchSelectItem() const { return m_searchSelectItem; }
    const QVariantMap& secondInfo() const { return m_secondInfo; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QVSmartMarketTrackingListVc* listVc() const { return m_listVc; }
    QVNewIPOEmptyVc* emptyVc() const { return m_emptyVc; }
    QWidget* currentView() const { return m_currentView; }
    QVLabel* searchStockNameLabel() const { return m_nameLabel; }
    QVTipsButton* helpBtn() const { return m_helpBtn; }
    void hqPermissionSwitch(qint64 mask);

    // Search box and list.
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void listVcMouseClickEvent() override;
    void listVcDoubleClickEventWithSelectItem(const QVStockModel& stock) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* getCurrentViewWithCurrentType(qint64 marketType);
    void changeViewWithCurrentType(qint64 marketType);
    void layoutContent();

    QVTrackingTabServices m_services;
    qv::WeakDelegate<QVSmartMarketTrackingCustomVcDelegate> m_delegate;
    std::optional<QVStockItem> m_searchSelectItem;
    QVariantMap m_secondInfo;
    QVTrackingSections m_configs;
    QWidget* m_searchBgView = nullptr;
    QVLabel* m_nameLabel = nullptr;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QVSmartMarketTrackingListVc* m_listVc = nullptr;
    QVNewIPOEmptyVc* m_emptyVc = nullptr;
    QPointer<QWidget> m_currentView;
    QVTipsButton* m_helpBtn = nullptr;
};
