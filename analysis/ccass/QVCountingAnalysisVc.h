#pragma once

#include "analysis/centre/QVCountingAnalysisDelegate.h"
#include "analysis/model/ccass/QVParticipantModel.h"
#include "data/security/QVStockItem.h"
#include "market/home/QVMarketTabView.h"
#include "net/socket/QVSocketManager.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QVParticipantModel;
class QVCountingStatisticsViewController;
class QVHollowQueryViewController;
class QVHoldingHistoryChangedWC;
struct QVNotification;

// The CCASS tab of the analysis centre: a tab bar over five query pages (holding movements, by
// stock, by participant, buybacks, short selling) with the data vendor's disclaimer under the
// three CCASS pages. It fetches the reference dates the pages share (the 30 latest trade dates and
// the short-position report dates) at its start, again when the server day changes and on its
// 3-second tick while one is missing; passes the tick on to the pages; and turns the jumps posted
// by the pages' rows into a tab change and a call on the target page. The centre owns it.
class QVCountingAnalysisVc : public QVBaseView, public QVMarketTabViewDelegate {
    Q_OBJECT
public:
    enum CountingType { kStatistics = 0, kStockQuery = 1, kParticipantQuery = 2, kRepoQuery = 3, kHollowQuery = 4 };
    static constexpr int kTypeCount = 5;
    static constexpr int kTopHeight = 32;
    static inline const QString kNotifyShowHistoryWindow = QStringLiteral("KQVNotifyShowHistoryWindow");
    static inline const QString kNotifyJumpParticipantQuery = QStringLiteral("KQVNotifyJumpParticipantQuery");
    static inline const QString kHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");

    explicit QVCountingAnalysisVc(QWidget* parent = nullptr);
    ~QVCountingAnalysisVc() override;

    void setDelegate(QVCountingAnalysisDelegate* delegate) { m_delegate.set(delegate); }
    // Observes the jumps and asks for the participants and both date lists; runs once (also on
    // the first show or tick).
    void viewDidLoad();

    // ---- the analysis centre's calls
    // The 3-second tick.
    void timerReloadEvent();
    void selectStockQueryVcWithStockItem(const QVStockItem& stock, const QDate& start, const QDate& end);
    // Tab 2 on a participant and a holding date (another screen's participant query).
    void selectParticipantQueryVcWithModel(const QVParticipantModel& participant, const QDate& date);
    // Selects the tab of the type; types 1 and 4 take the stock and range of the info
    // ("kItemKey", "kStartDateKey", "kEndDateKey").
    void jumpToCountingModuleWithCoutingType(int type, const QVariantMap& info);
    // Selects the tab of a known type (the centre restores the saved sub-tab this way).
    void selectModuleWithCountingType(int type);
    int currentType() const { return m_currentType; }

    // ---- state
    const QStringList& dateArray() const { return m_dateArray; }
    const QStringList& nearly30DatesArray() const { return m_nearly30DatesArray; }
    const QStringList& hollowDateArray() const { return m_hollowDateArray; }
    qint64 timerEventReloadCount() const { return m_timerEventReloadCount; }
    QVMarketTabView* menuTableView() const { return m_menuTableView; }
    QWidget* contentView() const { return m_contentView; }
    QLabel* disclaimerLabel() const { return m_disclaimerLabel; }
    bool isDisclaimerShown() const;
    // The page of a type, made on first use.
    QWidget* pageOfType(int type);
    QWidget* existingPage(int type) const;
    QVCountingStatisticsViewController* countingStaticsVc();
    QVHollowQueryViewController* hollowQueryVc();
    QVCountingStatisticsViewController* existingStatisticsVc() const;
    QVHollowQueryViewController* existingHollowQueryVc() const;
    // The holding history window (made on the first "KQVNotifyShowHistoryWindow"; none before).
    QVHoldingHistoryChangedWC* historyWindow() const;
    // After a holdings row asked for it: centres the window, brings it to the front and opens or
    // selects the pair's tab.
    void showHistoryWindow(const QVStockItem& item, const QVParticipantModel& participant);

    // Accepts only a non-empty list: stores it and hands it to the pages that take dates.
    void setDateArray(const QStringList& dates);
    // Stores the report dates and hands them to the statistics and short-selling pages (making
    // the short-selling page when needed).
    void setHollowDateArray(const QStringList& dates);

    // ---- answers and test seams
    void pbTradeDatesCallback(const QVNotification& notification);
    void pbHollowDatesCallback(const QVNotification& notification);
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message* request, const QString& requestId)>;
    void setSender(Sender sender) { m_sender = std::move(sender); }
    // The server clock (default: the time stamper's).
    void setServerClock(std::function<QDateTime()> clock) { m_serverClock = std::move(clock); }

    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setup();
    void startObserving();
    void requestTradeDates();
    void requestHollowDates();
    void send(QVSocketManager::Connection connection, quint32 type, const google::protobuf::Message* request);
    QDateTime serverNow() const;
    // The day of month of the server's time now; 0 before the clock's first reading.
    static qint64 serverDayOfMonth();
    void selectTab(int type);
    void updateDisclaimer(bool shown);
    void layoutPage();
    void onStockTransferSelect(const QVNotification& note);
    void onHollowOrRepoJump(const QVNotification& note, int type);
    void onShowHistoryWindow(const QVNotification& note);

    qv::WeakDelegate<QVCountingAnalysisDelegate> m_delegate;
    QList<qint64> m_types;
    QHash<qint64, QString> m_menuInfo;
    int m_currentType = 0;
    QStringList m_dateArray;
    QStringList m_nearly30DatesArray;
    QStringList m_hollowDateArray;
    qint64 m_timerEventReloadCount = 0;
    qint64 m_lastReloadDay = 0;
    std::array<QPointer<QWidget>, kTypeCount> m_pages;
    QPointer<QVBaseView> m_topView;
    QPointer<QVBaseView> m_topLineView;
    QPointer<QVBaseView> m_contentView;
    QPointer<QVMarketTabView> m_menuTableView;
    QPointer<QLabel> m_disclaimerLabel;
    bool m_disclaimerShown = false;
    bool m_loaded = false;
    QPointer<QVHoldingHistoryChangedWC> m_historyWindow;
    Sender m_sender;
    std::function<QDateTime()> m_serverClock;
};
