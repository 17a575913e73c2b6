#pragma once

#include "ui/statusbar/QVStatusBarServices.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QVDataWarehouseWC;
class PBResponse;
struct QVTransferTip;
namespace google::protobuf {
class Message;
}

// The status bar's clock: the server clock as Beijing or US Eastern time, or by the Hong Kong
// display window of the day ("智能时间"); a click opens the mode menu with both times live. Its
// 0.5-second tick also reads member preferences 41 (US pre/after-hours trading) and 35 (the
// holdings-transfer notice switch) and runs the day's holdings-transfer check from 09:00 server
// time, which opens the notice window when the platform lists transfers. Main thread only.
class ClockView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSwitchKey = QStringLiteral("shucangLocalPopWindowTipsKey");
    static inline const QString kCheckedDateKey = QStringLiteral("MemberHoldTransferTips");

    struct Hooks {
        // The local time of day (the smart mode reads the machine's clock).
        std::function<QTime()> localTime;
        // The two connections' init flags (quote, platform).
        std::function<bool()> connectionsReady;
        // Sends a request on the platform connection.
        std::function<void(quint32 type, const google::protobuf::Message& message, const QString& requestId)> send;
    };

    explicit ClockView(QWidget* parent = nullptr, bool automaticTimer = true);
    ~ClockView() override;

    void setHooks(Hooks hooks);
    void setServices(QVStatusBarServices services);

    void turnOnTimer();
    void turnOffTimer();
    bool isTimerRunning() const { return m_timer.isActive(); }
    // One tick of the 0.5-second timer.
    void upDateWithTimer();

    QString getCurrentTime() const;   // "MM/dd HH:mm:ss", Beijing
    QString getCurrentUSTime() const; // the same in US Eastern time
    // Chooses the mode (0 Beijing, 1 US Eastern, 2 smart) as the menu does.
    void additem(int tag);
    int index() const { return m_index; }
    QString labelText() const;
    QMenu* typeDataMenu() const { return m_menu; }

    void reqGetLoginTradeLockTime(int prefType);
    // The clock's own questions (41, 35): one in flight at a time; one left unanswered for
    // kAskAgainSeconds of the clock's ticks is asked again.
    static constexpr double kAskAgainSeconds = 10;
    void askUntilAnswered(int prefType);
    void reqDataWarehouse(const QString& serverTime);
    void prefGetCallback(const PBResponse& response);
    void dataWarehouseCallback(const PBResponse& response);
    void reqDataWarehouseCallBack(const QList<QVTransferTip>& tips);

    bool firStart() const { return m_firStart; }
    bool preLaterDeal() const { return m_preLaterDeal; }
    double timeInterval() const { return m_timeInterval; }
    QString tipsTime() const { return m_tipsTime; }
    QVDataWarehouseWC* wareHouseWC() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString smartText() const;
    QString serverTimeText() const;
    void sendPlatform(quint32 type, const google::protobuf::Message& message, const QString& requestId);

    Hooks m_hooks;
    QVStatusBarServices m_services;
    QLabel* m_clockTxt = nullptr;
    QWidget* m_underline = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_items[3] = {nullptr, nullptr, nullptr};
    int m_index = 0;
    QTimer m_timer;
    bool m_automaticTimer = true;
    double m_timeInterval = 0;
    bool m_firStart = true;
    bool m_preLaterDeal = false;
    QHash<int, double> m_askedAt; // a question in flight: the tick it was asked at
    QString m_tipsTime;
    QPointer<QVDataWarehouseWC> m_wareHouseWC;
};
