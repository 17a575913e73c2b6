#pragma once

#include "analysis/tracking/QVSmartMarketTrackingListVc.h"
#include "analysis/tracking/QVSmartMarketTrackingTabDelegate.h"
#include "analysis/tracking/QVTrackingTabServices.h"
#include "watchlist/QVOptionalTabViewVC.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QVBaseView;
class QVNewIPOEmptyVc;

// The smart tracking card's watchlist-group tab: a compact strip of the user's watchlist groups
// and, below, the event list of the chosen group (track type 1), or a notice when the group is
// the Hong Kong or US system group and the user lacks those quotes. Every group switch asks the
// card to save. Owned by the card. Main thread.
class QVSmartMarketTrackingOptionalVc : public QWidget,
                                        public QVSmartMarketTrackingListVcDelegate,
                                        public QVOptionalTabViewVcDelegate {
    Q_OBJECT
public:
    explicit QVSmartMarketTrackingOptionalVc(const QVTrackingTabServices& services, QWidget* parent = nullptr);
    ~QVSmartMarketTrackingOptionalVc() override;

    void setDelegate(QVSmartMarketTrackingOptionalVcDelegate* delegate) { m_delegate = delegate; }
    void setLocSettingConfigs(const QVTrackingSections& configs);
    void setSecondInfo(const QVariantMap& info);
    void requestListDataWithSettingChanged(bool changed);
    void refreshEvent();

    const QString& currentGroupId() const { return m_currentGroupId; }
    const QVariantMap& secondInfo() const { return m_secondInfo; }
    QVOptionalTabViewVC* optionalMenuVc() const { return m_optionalMenuVc; }
    QVSmartMarketTrackingListVc* listVc() const { return m_listVc; }
    QVNewIPOEmptyVc* emptyVc() const { return m_emptyVc; }
    QWidget* currentView() const { return m_currentView; }

    // Refills the strip from the watchlist, sorted by display order.
    void configOptionalData();
    void optionalItemClickWithGroup(const GroupPtr& group);
    void hqPermissionSwitch(qint64 mask);

    // Strip and list.
    void itemClickEventWithGroup(const GroupPtr& group) override { optionalItemClickWithGroup(group); }
    bool answersReloadGoupDate() const override { return true; }
    void reloadGoupDate() override { configOptionalData(); }
    void deleteGroupWithGroup(const GroupPtr& group, qint64 index) override;
    void listVcMouseClickEvent() override;
    void listVcDoubleClickEventWithSelectItem(const QVStockModel& stock) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString systemIndexOf(const QString& groupId) const;
    QWidget* getCurrentViewWithGroupID(const QString& groupId);
    void changeViewWithGroupID(const QString& groupId);
    void handlePermissionChange();
    void layoutContent();

    QVTrackingTabServices m_services;
    qv::WeakDelegate<QVSmartMarketTrackingOptionalVcDelegate> m_delegate;
    QString m_currentGroupId;
    QVariantMap m_secondInfo;
    QVTrackingSections m_configs;
    QVBaseView* m_topMenuView = nullptr;
    QVOptionalTabViewVC* m_optionalMenuVc = nullptr;
    QVSmartMarketTrackingListVc* m_listVc = nullptr;
    QVNewIPOEmptyVc* m_emptyVc = nullptr;
    QPointer<QWidget> m_currentView;
};
