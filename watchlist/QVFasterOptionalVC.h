#pragma once

#include "data/security/QVStockItem.h"
#include "watchlist/QVFasterOptionalStockListBaseVC.h"
#include "watchlist/QVOptionalTabViewVC.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class DrawViewBgColor;
class QLabel;
class QToolButton;

// The compact watchlist: a narrow panel beside another screen that shows one watchlist group
// with live quotes. Source 0 is the stock page's left column, 1 the trade page, 2 a panel card.
// A title bar, the compact group tab strip and the list; the module picks the group shown
// (smart Hong Kong / US display on pages, the saved group otherwise), follows the host's stock
// into the right group, handles group clicks and deletions from the strip, remembers the group
// and relays the list's choices to the host. Main thread only.
class QVFasterOptionalVC : public QWidget, public QVOptionalTabViewVcDelegate {
    Q_OBJECT
public:
    using GroupPtr = QVOptionalTabViewVC::GroupPtr;
    using StockPtr = QVFasterOptionalStockListBaseVC::StockPtr;
    static constexpr int kTitleHeight = 30;
    static constexpr int kMenuHeight = 30;
    static constexpr double kStockAddedDelaySeconds = 0.2;
    // Posted with the card's identifier when a panel card's close button is pressed.
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");

    // The group the host wants first (the saved group of pages, a card's "vGroupId") is given at
    // creation: the view is built at once.
    static QVFasterOptionalVC* fasterOptionalVcWithSource(quint64 source, const QString& saveGroupId = {},
                                                          QWidget* parent = nullptr);
    explicit QVFasterOptionalVC(quint64 source, const QString& saveGroupId = {}, QWidget* parent = nullptr);
    ~QVFasterOptionalVC() override;

    // While on, a page's list (not a panel card's) that goes remembers the group it showed, and
    // the next list of that page opens on it instead of its default: the window rebuilt for a
    // skin keeps the group the user was looking at. Turning it on forgets earlier groups.
    static void keepGroupsAcrossRebuild(bool keep);

    quint64 source() const { return m_source; }
    QString saveGroupId() const { return m_saveGroupId; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    bool needFindStockGroup() const { return m_needFindStockGroup; }
    void setNeedFindStockGroup(bool on) { m_needFindStockGroup = on; }
    bool firstSelFlag() const { return m_firstSelFlag; }
    bool needUpdateSelectItem() const { return m_needUpdateSelectItem; }
    GroupPtr selectGroup() const { return m_selectGroup; }
    const QVStockItem& stockItem() const { return m_stockItem; }
    int topViewHeight() const { return m_topViewHeight; }
    QVOptionalTabViewVC* tabViewVC();
    QVFasterOptionalStockListBaseVC* listVc();
    QToolButton* delBtn() const { return m_delBtn; }
    QToolButton* typeClickBtn() const { return m_typeClickBtn; }
    QWidget* menuTopLine() const { return m_menuTopLine; }
    QLabel* topTit() const { return m_topTit; }
    // The title bar; on a panel card its right-click menu copies and pastes the card.
    DrawViewBgColor* topMenuView() const { return m_topMenuView; }

    // ---- Host callbacks (called only while set)
    std::function<void(QVFasterOptionalVC* module, const QVariantMap& behaviour)> statesChangedCallback;
    std::function<void(const QVStockItem& stock)> fastOpHandle;
    std::function<void(QVFasterOptionalVC* module, const QVStockItem& stock)> fastHandleSelectRow;
    std::function<void(const QVStockItem& stock)> fastOpDetailsHandle;
    std::function<void(const QVStockItem& stock)> fastOpDealHandle;
    std::function<void(const QString& identifier)> fastHandleBlock;

    // ---- The host's calls
    void selectStockChanged(const QVStockItem& stock);
    void refreshAllStock();
    void BMPManualRefreshData();
    QVariantMap getFasterOptionalVCUserBehavior() const;
    // The creation data of a panel card (its layout stores it).
    QVariantMap panelCreateNeedData() const;
    bool selectItemWithGroup(const GroupPtr& group);
    void hotKeyEventForMoveupOptional();
    void hotKeyEventForMoveDownOptional();
    // A main-window key action by name; false for names the module does not take.
    bool keyAction(const QString& action);

    // ---- The strip's calls
    void itemClickEventWithGroup(const GroupPtr& group) override;
    void deleteGroupWithGroup(const GroupPtr& group, qint64 index) override;

    // ---- Notifications
    void reloadStockList();
    void sucessStockList();
    void stockWhiteListQueryNotification();

    // ---- Actions
    void optionalSettingBtnAction();
    void fromSupViewRemAction();

    // ---- Lookups
    static qint64 _rowOfStock(const QVStockItem& stock, const QList<QVStockItem>& list);
    qint64 getGroupIndexWithGroupID(const QString& groupId);
    static bool isEqualStockMarketType(const QVStockItem& a, const QVStockItem& b);

    void _configDefaultSelGroup();
    void _reloadGroupCollectionView();

    // The delayed step after a stock was added (tests run it by hand).
    using Scheduler = std::function<void(double seconds, QObject* context, std::function<void()> action)>;
    void setScheduler(Scheduler scheduler) { m_scheduler = std::move(scheduler); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    // The title's colour, the lines, the card's menu bar and the buttons' pictures of the skin on screen.
    void applySkin();
    void layoutParts();

    quint64 m_source = 0;
    QString m_saveGroupId;
    QString m_identifier;
    bool m_needFindStockGroup = false;
    bool m_firstSelFlag = false;
    bool m_needUpdateSelectItem = false;
    GroupPtr m_selectGroup;
    QVStockItem m_stockItem;
    int m_topViewHeight = kTitleHeight;
    QVOptionalTabViewVC* m_tabViewVC = nullptr;
    QVFasterOptionalStockListBaseVC* m_listVc = nullptr;
    DrawViewBgColor* m_topMenuView = nullptr;
    QLabel* m_topTit = nullptr;
    QToolButton* m_delBtn = nullptr;
    QToolButton* m_typeClickBtn = nullptr;
    QWidget* m_menuView = nullptr;
    QWidget* m_menuTopLine = nullptr;
    Scheduler m_scheduler;
    quint64 m_whiteListObserver = 0;
};
