#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/push/QVMarketSubcribePushManager.h"
#include "ui/connection/QVNetWarningWc.h"
#include "ui/statusbar/QVStatusBarServices.h"

#include <QDateTime>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ClockView;
class QAction;
class QLabel;
class QPushButton;
class QVMarqueeView;
class QVStockModel;
class QVTipsButton;
class PBResponse;
namespace google::protobuf {
class Message;
}

// The strip at the foot of the main window. From right to left: the connection icon with the
// server-node menu, the trading states of the US, A-share (only with that entitlement) and Hong
// Kong markets with their flags, the dual clock, and the index marquee with its carousel button.
//
// The main window calls refreshEvent on its 3-second tick: for a logged-in user the marquee's
// quotes (request 74) and then the markets' trading states and the user's quote entitlements
// (request 45) are asked; an entitlement that differs from the session's is written there and
// announced ("KQVNotificationHqPermissionSwitch" with the change mask, and
// "KQVNotifyUSDepthBookPermissionChange"). serverNetworkLinks follows the connections. Main
// thread only.
class QVStatusBarView : public QWidget, public QVMarketSubcribePushManagerDelegate {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    // What the bar reads of and sends through the socket layer; tests replace them.
    struct Hooks {
        // (connection 0 platform / 1 quote / 2 quote push, type, message, request id)
        std::function<void(int, quint32, const google::protobuf::Message&, const QString&)> send;
        // Init flags of the three connections, by connection number.
        std::function<bool(int)> inited;
        // The node manager's connected state: 0 all up, 1 connecting, 2 given up.
        std::function<int()> connectedState;
        // A user is logged in.
        std::function<bool()> hasLogin;
        // The clock of the throttles and the state window's 30-second rule.
        DelayTimeModel::Clock clock;
        // The local time of day (show type 3).
        std::function<QTime()> localTime;
        // The usage report of a node switch ("/user/action/add").
        std::function<void(const QString& oldCode, const QString& newCode)> reportNodeSwitch;
    };

    explicit QVStatusBarView(QWidget* parent = nullptr);
    QVStatusBarView(QWidget* parent, Hooks hooks);
    ~QVStatusBarView() override;

    void setServices(QVStatusBarServices services);
    const QVStatusBarServices& services() const { return m_services; }

    // ---- market states and entitlements
    void refreshEvent();
    void stockMarketOpenedInfo();
    void stockMarketOpenCallback(const PBResponse& response);
    void stockWhiteListQueryNotification();
    QString codeHK() const { return m_codeHK; }
    QString codeSH() const { return m_codeSH; }
    QString codeUS() const { return m_codeUS; }
    QLabel* usLabel() const { return m_usLabel; }
    QLabel* shLabel() const { return m_shLabel; }
    QLabel* hkLabel() const { return m_hkLabel; }
    QLabel* usIcon() const { return m_usIcon; }
    QLabel* hsIcon() const { return m_hsIcon; }
    QLabel* hkIcon() const { return m_hkIcon; }
    ClockView* clockView() const { return m_clockView; }

    // ---- connections
    void serverNetworkLinks();
    void localNetworkChangeHandle(int status);
    bool localNetConnected() const { return m_localNetConnected; }
    QVTipsButton* tipsButton() const { return m_tipsButton; }
    QString tipImageName() const { return m_tipImage; }
    QString tipText() const { return m_tipText; }
    QSizeF tipSize() const;
    void _showIpNodesListMenu();
    bool _fetchIPListAndCheckedReconnect();
    bool _resetUpIpNodesListMenu();
    void _updateNodeMenuState();
    void _updateNodesMenuDataSources();
    void _ipMenuClick(int tag);
    QMenu* ipNodeListMenu();
    bool ipMenuOpen() const { return m_ipMenuOpen; }
    void setIpMenuOpen(bool open) { m_ipMenuOpen = open; }
    QVNetWarningWc* ipStateWc();
    bool hasIpStateWc() const { return m_ipStateWc != nullptr; }
    void updateConnectStateWinFrame();
    void delayOpenConnectStateWin();
    // Shows the state window; false when it could not (window hidden, already shown, all up).
    bool openConnectStateWin();
    void delayCloseConnectStateWin();
    void closeConnectStateWin();
    DelayTimeModel& delayModel() { return m_delayModel; }
    // How often the state window was opened (tests).
    int stateWinOpenCount() const { return m_stateWinOpens; }

    // ---- marquee
    using StockPtr = std::shared_ptr<QVStockModel>;
    int showType() const { return m_showType; }
    void menuItemClick(int tag);
    void marqueeTypeDidChanged(QObject* sender);
    void reloadMarqueeData(bool renewPushes = true);
    // How often the marquee's push subscription was renewed (cancelled and asked again).
    int pushRenewals() const { return m_pushRenewals; }
    void setupMarqueeData();
    void configCurrentMarqueeDataArr();
    void settingWcDidChangedDatasource(const QVariant& rows);
    void hqPermissionSwitch(int mask);
    void refreshMarqueeDetailData();
    void pbDetailListCallBack(const PBResponse& response);
    void _reloadLimitedMarqueeView();
    QList<StockPtr> getCurrentTimeMarqueeData() const;
    QList<StockPtr> getAutoSwitchMarqueeData() const;
    const QList<StockPtr>& usArray() const { return m_usArray; }
    const QList<StockPtr>& khsArray() const { return m_khsArray; }
    const QList<StockPtr>& marqueeArr() const { return m_marqueeArr; }
    QVMarqueeView* marqueeView() const { return m_marqueeView; }
    QMenu* popBtnMenu();
    QPushButton* carouselButton() const { return m_carouselButton; }
    DelayTimeModel& marqueeDelayModel() { return m_marqueeDelayModel; }
    // Codes requested by the last request 74, in order.
    QStringList lastRequestedCodes() const { return m_lastRequestedCodes; }

    // Push manager delegate.
    void subcribePushCallbackWithNotify(const StatisticsNotify& notify) override;
    void subOneLvPushCallBack(const OrderBookNotify& notify) override;

signals:
    // The connection icon's tip changed (its lookup key).
    void linkTipChanged(const QString& tip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpUI();
    void initStockIconFrame();
    void layoutBar();
    void setupMarqueeView();
    void netWorkTipView(const QString& image, const QString& tip);
    void configKhsDataWithKhsStocks(const QList<struct QVKHSSettingModel>& rows);
    void renewPushSubscription();
    void _updateConnectStateWin();
    QAction* makeConnectStateItem();
    void styleConnectStateItem(QAction* item);
    void send(int connection, quint32 type, const google::protobuf::Message& message, const QString& id);
    QDateTime now() const;
    void recolour();

    Hooks m_hooks;
    QVStatusBarServices m_services;
    // market states
    QLabel* m_usLabel = nullptr;
    QLabel* m_shLabel = nullptr;
    QLabel* m_hkLabel = nullptr;
    QLabel* m_usIcon = nullptr;
    QLabel* m_hsIcon = nullptr;
    QLabel* m_hkIcon = nullptr;
    QLabel* m_clockImage = nullptr;
    ClockView* m_clockView = nullptr;
    QString m_codeHK = QStringLiteral("----"), m_codeSH = QStringLiteral("----"), m_codeUS = QStringLiteral("----");
    // The trading-state questions on their way: request id and the permission's told-level count
    // when it went out (a few; the oldest goes first).
    QList<QPair<QString, quint64>> m_tradeStatusAsked;
    // connections
    bool m_localNetConnected = true;
    bool m_ipMenuOpen = false;
    QVTipsButton* m_tipsButton = nullptr;
    QString m_tipImage, m_tipText;
    QPointer<QMenu> m_ipNodeListMenu;
    QPointer<QVNetWarningWc> m_ipStateWc;
    DelayTimeModel m_delayModel;
    QTimer m_closeTimer;
    std::optional<QDateTime> m_userReconnectDate;
    int m_stateWinOpens = 0;
    // marquee
    int m_showType = 1;
    int m_autoCarouselTag = 0;
    QPushButton* m_carouselButton = nullptr;
    QPointer<QMenu> m_popBtnMenu;
    QVMarqueeView* m_marqueeView = nullptr;
    QList<StockPtr> m_usArray, m_khsArray, m_marqueeArr;
    QHash<QString, StockPtr> m_marqueeMap;
    std::unique_ptr<QVMarketSubcribePushManager> m_pushManager;
    DelayTimeModel m_marqueeDelayModel;
    QStringList m_lastRequestedCodes;
    int m_pushRenewals = 0;
};
