#pragma once

#include "data/security/QVStockItem.h"
#include "ui/controls/QVSegmentView.h"

#include <QJsonObject>
#include <QVariant>
#include <QWidget>

#include <functional>

class DrawViewBgColor;
class QLabel;
class QPushButton;
class QVCompreListVC;
struct QVNotification;

// The composite ranking module of the panel cards: for one ranking market (0 Hong Kong, 1 US,
// 2 A-share, 3 warrants and CBBC) three ranking lists side by side under a strip of board tabs:
// today's change, 5-minute speed, and amplitude with volume ratio. The lists fetch their own
// rankings; the module picks their list types from the tab, refreshes them in trading hours and
// when the market opens or the quote push becomes ready, and keeps the tab in the saved layout.
class QVComplexPanelVC : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");
    static inline const QString kTabIndexKey = QStringLiteral("tabIndex");
    static inline const QString kHqPushInitSuccess = QStringLiteral("KQVNotificationHqPushInitSuccess");
    static constexpr int kTitleHeight = 30;
    static constexpr int kTabHeight = 30;

    struct ListTypes {
        qint64 today = 0, fiveMinutes = 1, amplitude = 2;
        qint64 marketType = 0;
        bool operator==(const ListTypes&) const = default;
    };
    // The list types and market of a ranking market's tab.
    static ListTypes listTypesFor(qint64 panelType, qint64 tab);
    static QStringList tabTitles(qint64 panelType);
    static QString title(qint64 panelType);
    // The module id of a ranking market in the layout, and back (-1 for others).
    static int moduleIdFor(qint64 panelType);
    static qint64 panelTypeForModuleId(int moduleId);

    explicit QVComplexPanelVC(qint64 panelType, QWidget* parent = nullptr);
    ~QVComplexPanelVC() override;
    static QVComplexPanelVC* createComplexPanelWithType(qint64 panelType, QWidget* parent = nullptr);

    void setBehaviorDict(const QVariant& record) { m_behaviorDict = record; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    QString identifier() const { return m_identifier; }
    // What the card hears (each optional).
    std::function<void(QVComplexPanelVC*)> selectCurrentModule;
    std::function<void(const QVStockItem&)> doubleClickSelectRow;
    std::function<void(QVComplexPanelVC*, const QJsonObject&)> getComplexPannelListUserBehaviorCallBack;
    // Whether a market trades now (default: the market clock's rule).
    std::function<bool(qint64 marketType)> isTradingTime;

    void viewDidLoad();
    void refreshComplexPanelData();
    void manualRefreshPanelData();
    QJsonObject getComplexPannelListUserBehavior() const;
    QVariantMap copyDescriptor() const;
    void removeAction();
    // "KSMarketOpenTypeNotification" (object: the open type).
    void marketOpenType(const QVNotification& notification);

    qint64 panelType() const { return m_panelType; }
    qint64 marketType() const { return m_types.marketType; }
    int currentTab() const { return m_currentTab; }
    const ListTypes& listTypes() const { return m_types; }
    QVCompreListVC* list(int column) const;
    QWidget* divider(int index) const;
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    DrawViewBgColor* titView() const { return m_titView; }
    QLabel* titName() const { return m_titName; }

    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateListTypes();
    QVCompreListVC* makeList(int column);
    void applyTheme();
    void layoutLists();

    qint64 m_panelType = 0;
    int m_currentTab = 0;
    ListTypes m_types;
    QVariant m_behaviorDict;
    QString m_identifier;
    bool m_loaded = false;
    DrawViewBgColor* m_titView = nullptr;
    QLabel* m_titName = nullptr;
    QPushButton* m_removeBtn = nullptr;
    DrawViewBgColor* m_tabBgView = nullptr;
    QVSegmentView* m_tabMenu = nullptr;
    QVCompreListVC* m_lists[3] = {nullptr, nullptr, nullptr};
    DrawViewBgColor* m_lines[2] = {nullptr, nullptr};
};
