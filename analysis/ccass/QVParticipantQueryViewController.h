#pragma once

#include "analysis/ccass/QVParticipantSearchViewController.h"
#include "ui/controls/QVBaseView.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

class QVParticipantHistoryViewController;
class QVParticipantRightChartViewController;

// The by-participant tab of the CCASS hub: the holdings of one participant on one date (top
// left), the participant's five largest positions over twelve months under it (collapsible to
// its title bar), and the charts of the selected security on the right. The page sends nothing
// itself: it places the three areas, hands the hub's latest trade date and participant choice
// on, routes the holdings table's choices to the other two, relays every second tick of the hub
// and reports the time spent on it. The hub owns it. Main thread only.
class QVParticipantQueryViewController : public QVBaseView, public QVParticipantSearchViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kHistoryExpandedHeight = 400;
    static constexpr int kHistoryCollapsedHeight = 36;
    static inline const QString kStayKey = QStringLiteral("analyse_shucang_ccass_participantsTP");

    explicit QVParticipantQueryViewController(QWidget* parent = nullptr);
    ~QVParticipantQueryViewController() override;

    // Set-up: the three areas, the right one on the Hang Seng Index. Runs once; showing the tab
    // runs it too.
    void viewDidLoad();
    bool isViewLoaded() const { return m_loaded; }

    // The hub's latest trade dates ("yyyy/MM/dd", newest first): a new newest date becomes the
    // holdings table's date.
    void setDateArray(const QStringList& dateArray);
    const QStringList& dateArray() const { return m_dateArray; }
    // Another screen asks for a participant on a date.
    void selectParticipant(const QVParticipantModel& participant, const QDate& date);
    // The hub's tick count: even counts refresh the holdings table and the history pane.
    void timerEventWithReloadCount(quint64 count);

    void participantVcSelectStock(const std::shared_ptr<QVStockModel>& stock) override;
    void participantInfoChangedQuedate(const QVParticipantModel& participant, const QDate& date) override;

    QVParticipantSearchViewController* searchParticipantVc();
    QVParticipantHistoryViewController* historyChartVc();
    QVParticipantRightChartViewController* rightChartVc();
    QVBaseView* searchBgView() const { return m_searchBgView; }
    QVBaseView* historyChartBgView() const { return m_historyChartBgView; }
    QVBaseView* rightChartBgView() const { return m_rightChartBgView; }
    int historyHeight() const { return m_historyHeight; }

    // The fold handler given to the history pane.
    void expandHistory(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutAreas();

    bool m_loaded = false;
    QStringList m_dateArray;
    QPointer<QVBaseView> m_searchBgView;
    QPointer<QVBaseView> m_historyChartBgView;
    QPointer<QVBaseView> m_rightChartBgView;
    QPointer<QVParticipantSearchViewController> m_searchParticipantVc;
    QPointer<QVParticipantHistoryViewController> m_historyChartVc;
    QPointer<QVParticipantRightChartViewController> m_rightChartVc;
    int m_historyHeight = kHistoryExpandedHeight;
    QDateTime m_userEnterDate;
};
