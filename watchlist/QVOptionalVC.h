#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "watchlist/QVOptionalTabViewVC.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVSubOptionalStockVC;
class QVStockItem;

// Told which group the watchlist page shows (the market page records its place).
class QVOptionalVCDelegate {
public:
    virtual ~QVOptionalVCDelegate() = default;
    virtual void saveDataWithMarketType(int marketType, const QString& subType, const QVariant& secondInfo) = 0;
};

// The market module's watchlist page, its first tab "自选": the full group tab strip over the
// watchlist table. It decides which group is shown (the all-stocks group, or under smart show the
// Hong Kong or US show group by the Hong Kong time of day), keeps strip and table in step when
// groups are chosen, added, deleted, reloaded or renamed, forwards the table's messages to the
// market page and hands it the 3-second tick and the move hot keys. Main thread.
class QVOptionalVC : public QWidget, public QVOptionalTabViewVcDelegate, public MarketSendDataDelegate {
    Q_OBJECT
public:
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    static constexpr int kStripHeight = 30;

    explicit QVOptionalVC(QWidget* parent = nullptr);
    ~QVOptionalVC() override;

    void setDelegate(MarketSendDataDelegate* delegate) { m_delegate = delegate; }
    void setSaveDataDelegate(QVOptionalVCDelegate* delegate) { m_saveDataDelegate = delegate; }

    QVOptionalTabViewVC* tabViewVC() const { return m_tabViewVC; }
    QVSubOptionalStockVC* stockVC() const { return m_stockVC; }
    GroupPtr currentGroup() const { return m_currentGroup; }

    // ---- The market page's calls
    void refreshAllStock();
    void updateMenuGroupsData();
    void selectLastGroupWithGroupId(const QString& groupId);
    // Shows exactly that group, smart show aside (a page rebuilt for a skin switch comes back on
    // the group the user left it on); false when no local group has the id.
    bool showGroupWithGroupId(const QString& groupId);
    void hotKeyEventForMoveupOptional();
    void hotKeyEventForMoveDownOptional();

    // ---- Group choice
    void selectedGroupWithGroup(const GroupPtr& group);
    void _selectDefaultGroup();
    void reloadLocalStockList();
    void smartShowCloudSetChangedNotyEvent();
    void hqInitSuccess();

    // ---- Strip delegate
    void itemClickEventWithGroup(const GroupPtr& group) override { selectedGroupWithGroup(group); }
    void deleteGroupWithGroup(const GroupPtr& group, qint64 index) override;

    // ---- Table messages, forwarded
    void sendData(const QVariantMap& data) override;
    void refreshLayoutRightView(bool show) override;
    void threeSecondsRefresh() override;
    void selectChangedWithVc(QVBaseMarketListModel* model, const std::shared_ptr<QVStockModel>& stock) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addObservers();
    void removeObservers();
    // The smart-show candidate id (steps 1 and 2 of the start-up rule); checkLocal: fall back to
    // the system group when no local group has the configured id.
    QString smartShowGroupId(bool checkLocal) const;

    QVOptionalTabViewVC* m_tabViewVC = nullptr;
    QVSubOptionalStockVC* m_stockVC = nullptr;
    GroupPtr m_currentGroup;
    bool m_needUpdateSelectItem = false;
    MarketSendDataDelegate* m_delegate = nullptr;
    QVOptionalVCDelegate* m_saveDataDelegate = nullptr;
    QList<quint64> m_observers;
    bool m_observing = false;
};
