#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "market/model/QVComparisonRecords.h"

#include <QString>

class PBResponse;

// The data side of the Hong Kong page's two comparison lists, on the market list's frame (rows,
// selection, remind signs of the visible rows, the right-hand panel): the AH list (request 10053)
// and the ADR list (10061). Both come sorted from the server in pages of 100, the next page
// asked at the end of the list; a header sort asks again from offset 0 and selects the first row
// of its answer. The 3-second refresh asks the AH list's first page again (its rows replaced by
// code, none added) and the ADR list's visible rows (replaced by code, then the list sorted on
// the client). A page answer counts only when it answers the latest page request (so its offset
// and sort are those in force); a refresh answer only when its sort is still the current one.
// No quote details and no pushes: every figure is the server's text. Main thread only.
class QVComparisonListData : public QVBaseMarketListModel {
    Q_OBJECT
public:
    enum class Kind { AH, ADR };
    static constexpr int kAHRequest = 10053;
    static constexpr int kADRRequest = 10061;
    static inline const QString kDefaultKey = QStringLiteral("hkHighAndLowLimited");
    static inline const QString kPageLimit = QStringLiteral("100");

    explicit QVComparisonListData(Kind kind, QObject* parent = nullptr);
    ~QVComparisonListData() override;

    Kind kind() const { return m_kind; }
    int requestType() const { return m_kind == Kind::AH ? kAHRequest : kADRRequest; }
    QString pbOffset() const { return m_pbOffset; }
    void setPbOffset(const QString& offset) { m_pbOffset = offset; }
    QString pbLimit() const { return m_pbLimit; }
    // The sort in force (the default until a header chose one).
    QString effectiveKey() const { return sortKey().isEmpty() ? kDefaultKey : sortKey(); }
    QString effectiveOrder() const { return sortAsc().isEmpty() ? QStringLiteral("DESC") : sortAsc(); }
    // The record of a row; null outside the rows.
    std::shared_ptr<QVComparisonRecord> recordAt(qint64 row) const;
    QVComparisonRow::Ptr comparisonRowAt(qint64 row) const;

    // ---- Requests
    // The page at pbOffset (AH, appended when it comes) or, for the ADR list, the first page
    // (nextPage false) or the page at pbOffset (true).
    void requestPage(bool nextPage);
    // The 3-second refresh: nothing while scrolling; the first page while empty; else the AH
    // list's first page or the ADR list's visible rows.
    void refreshList();
    // A header sort or a reload: the next answer selects row 0; from offset 0.
    void reloadFromStart();
    // The scroll ended with the list's bottom this far below the visible part: within 50 points
    // the next page is asked.
    void scrollEndedWithDistanceToBottom(double distance);
    static constexpr double kNextPageDistance = 50.0;

    void pageAnswer(const PBResponse& response);

    // ---- The list frame's steps, for these lists
    void _requestStockFundationInfoList(bool manual) override;
    void threeSecondEvent() override;
    void manualRefreshVisibleListDetailData() override {}
    void refreshVisibleDataSuported() override {}
    void subscribePush() override {}
    void cancelSubscribePush() override {}
    void sortVisibleData() override {}
    // Permission changes are the controller's (the banner and the first page); the quote
    // connection's init and the market openings are observed here while the list is shown.
    void hqPermissionSwitch(int) override {}
    void hqInitSuccess() override {}
    void didReceiveWarmingNotyEvent(const QVNotification&) override { refreshStockWarningSign(); }
    // The socket centre's "KQVNotificationHqInitSuccess" and "KSMarketOpenTypeNotification".
    void quoteConnectionReady();
    void marketOpenTypeChanged(int openType);
    // Forgets the remembered row (the grid's selection goes too).
    void forgetSelection() { setRecordedSelection({kNoRow}); }
    // Selects row 0 and shows it on the right when its Hong Kong share is effective.
    void selectRowAndUpdateRightView();

    // Answers applied so far, pages and refreshes (tests wait on it).
    int answersTaken() const { return m_answersTaken; }
    // Request ids (tests).
    QString lastPageRequestId() const { return m_lastPageId; }
    QString lastRefreshRequestId() const { return m_lastRefreshId; }

private:
    struct Sent {
        QString id, offset, key, order, tag;
    };
    void sendListRequest(const QString& offset, const QString& limit, const QString& tag, bool page);
    void applyPage(const Sent& sent, QList<std::shared_ptr<QVComparisonRecord>> records);
    void applyRefresh(QList<std::shared_ptr<QVComparisonRecord>> records);
    void reselect();
    void blinkChangedCells(const QVComparisonRow::Ptr& row, const QVComparisonRecord& before);

    Kind m_kind;
    QString m_pbOffset = QStringLiteral("0");
    QString m_pbLimit = kPageLimit;
    Sent m_lastPage;
    Sent m_lastRefresh;
    QString m_lastPageId, m_lastRefreshId;
    int m_answersTaken = 0;
};
