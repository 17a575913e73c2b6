#pragma once

#include "analysis/tracking/QVSmartDropView.h"
#include "analysis/tracking/QVSmartMarketTrackingListVc.h"
#include "analysis/tracking/QVSmartMarketTrackingTabDelegate.h"
#include "analysis/tracking/QVTrackingTabServices.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QVBaseView;
class QVNewIPOEmptyVc;

// The smart tracking card's all-market tab: one drop-down per market (Hong Kong, US, A-shares)
// in its bar and, below, the event list of the chosen market or of one of its indices or
// boards, or a notice when the user's quotes do not allow that market. It turns the drop-downs'
// state into the list's scope record (track type 0), tells the card when to save, restores a
// saved choice and follows quote-permission changes. Owned by the card. Main thread.
class QVSmartMarketTrackingAllMarketVc : public QWidget,
                                         public QVSmartMarketTrackingListVcDelegate,
                                         public QVSmartDropViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 28;

    explicit QVSmartMarketTrackingAllMarketVc(const QVTrackingTabServices& services, QWidget* parent = nullptr);
    ~QVSmartMarketTrackingAllMarketVc() override;

    void setDelegate(QVSmartMarketTrackingAllMarketVcDelegate* delegate) { m_delegate = delegate; }
    void setLocSettingConfigs(const QVTrackingSections& configs);
    void configSecondInfo(const QVariantMap& info);
    void requestListDataWithSettingChanged(bool changed);
    void refreshEvent();

    qint64 currentIndex() const { return m_currentIndex; }
    QVSmartDropView* currentDropView() const { return m_currentDropView; }
    const QVariantMap& secondInfo() const { return m_secondInfo; }
    bool isCostomType() const { return m_isCostomType; }
    QVSmartDropView* hkDropView() const { return m_hkDropView; }
    QVSmartDropView* usDropView() const { return m_usDropView; }
    QVSmartDropView* hsDropView() const { return m_hsDropView; }
    QVSmartMarketTrackingListVc* listVc() const { return m_listVc; }
    QVNewIPOEmptyVc* emptyVc() const { return m_emptyVc; }
    QWidget* currentView() const { return m_currentView; }
    QVBaseView* topView() const { return m_topView; }

    static qint64 getCurrentTypeWithCurrentIdx(qint64 index);
    // Lays the drop-downs out again (the A-share one only with A-share quotes).
    void setupDropView();
    void hqPermissionSwitch(qint64 mask);

    // Drop-downs and list.
    void dropViewClickEventWithDropView(QVSmartDropView* view) override;
    void dropViewSelectStockWithDropView(QVSmartDropView* view, bool isSeleAll,
                                         const std::optional<QVStockItem>& stock) override;
    void listVcMouseClickEvent() override;
    void listVcDoubleClickEventWithSelectItem(const QVStockModel& stock) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* getCurrentViewWithCurrentType(qint64 marketType);
    void changeViewWithCurrentType(qint64 marketType);
    void applyPermissionRule(qint64 newType, qint64 oldType);
    QVariantMap recordOf(QVSmartDropView* view) const;
    void handlePermissionChange();
    void layoutContent();
    QVNewIPOEmptyVc* emptyView(const QString& title);

    QVTrackingTabServices m_services;
    bool m_isCostomType = false;
    QVTrackingSections m_configs;
    qint64 m_currentIndex = 0;
    qv::WeakDelegate<QVSmartMarketTrackingAllMarketVcDelegate> m_delegate;
    QVariantMap m_secondInfo;
    QVSmartDropView* m_currentDropView = nullptr;
    QVBaseView* m_topView = nullptr;
    QVSmartMarketTrackingListVc* m_listVc = nullptr;
    QVNewIPOEmptyVc* m_emptyVc = nullptr;
    QPointer<QWidget> m_currentView;
    QVSmartDropView* m_hkDropView = nullptr;
    QVSmartDropView* m_usDropView = nullptr;
    QVSmartDropView* m_hsDropView = nullptr;
};
