#pragma once

#include "data/security/QVStockItem.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/screener.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <functional>
#include <optional>

class HqWarrantDataVO;

// The list data of the warrant screener's result table (list type 5000, the warrant columns):
// a screening (10056) gives the whole ordered code list; the rows shown are a copy of it in which
// the refresh window (20 rows above the first visible row to 20 below the last, at most 149) is
// kept fresh by warrant details (71), re-sorted locally between server re-sorts, and patched by
// ordered refreshes (10056 with offset and limit). Alert marks (107) and pushes of the visible
// rows as in every market list. Screener mode re-screens through its host; saved-plan mode with
// its stored conditions. Main thread only.
class QVWarrantStrategyTableModel : public QVBaseMarketListModel {
    Q_OBJECT
public:
    static constexpr qint64 kListType = 5000;
    static constexpr int kScreeningRequest = 10056;
    static constexpr int kDetailRequest = 71;
    static constexpr qint64 kWindowMargin = 20;
    static constexpr qint64 kWindowMax = 149;
    static constexpr int kOrderedAfterSeconds = 6;
    static inline const QString kOrderedSuffix = QStringLiteral("__reqOrdered");
    static inline const QString kSortedRefSuffix = QStringLiteral("__sortedRef");
    static inline const QString kBmpSuffix = QStringLiteral("__bmp");
    static inline const QString kPbLimit = QStringLiteral("100");

    explicit QVWarrantStrategyTableModel(bool isWarrantStrategyView, QObject* parent = nullptr);
    ~QVWarrantStrategyTableModel() override;

    bool isWarrantStrategyView() const { return m_isWarrantStrategyView; }
    // Whether the user reads Hong Kong level-2 quotes (the session's entitlement unless set).
    void setLv2Provider(std::function<bool()> provider) { m_lv2 = std::move(provider); }
    bool canReadLv2() const;

    // ---- host callbacks (all optional)
    std::function<void()> requestDataBlock;
    std::function<void()> refreshBmpBlock;
    std::function<void(qint64 count)> screenResultBlock;
    std::function<void(const std::shared_ptr<QVStockModel>& stock)> tableGridSelectBlock;

    // ---- host operations
    void filtrateWithConditions(const QList<HqPickerConditionVo>& conditions, const std::optional<QVStockItem>& item);
    void refreshWarrantStrategyTableData();
    void removeDataReload();
    void refreshBMP();
    // The banner switch's model side: the window is cleared and one of the two actions runs by
    // the entitlement (the grid lays out the banner).
    void switchLv2AndBmp(const std::function<void()>& withLv2, const std::function<void()>& without);
    // A header click: "num" is not sortable; ascending is the grid descriptor's flag.
    void sortDescriptorsDidChange(const QString& identifier, bool ascending);
    // The grid's selection changed. From then on the selection stays on the securities chosen
    // while the rows move (a live re-sort), and keeps its row only when none of them is listed.
    // A fresh screen selects its first row, which stays selected through the details that put
    // the screened rows in order.
    void selectionDidChange(const QList<qint64>& rows);
    // Selects the row holding the security (a security chosen again after a rebuild).
    void selectSecurity(const QString& code);
    // Re-screen as the mode says (host in screener mode, stored conditions otherwise).
    void screenAgain();
    void refreshBtnClick() { screenStored(); }

    // ---- state
    const QList<HqPickerConditionVo>& conditions() const { return m_conditions; }
    const std::optional<QVStockItem>& item() const { return m_item; }
    const QList<Row>& onlyCodesNamesArr() const { return m_codes; }
    RowRange lastRefRange() const { return m_window; }
    bool isReorderRefreshing() const { return m_isReorderRefreshing; }
    bool warrantFirstIn() const { return m_firstIn; }
    QString pbLimit() const { return m_pbLimit; }

    // ---- steps (public for tests)
    // The refresh window of a visible range over n codes, as (start, length); none when nothing
    // is visible or the list is empty.
    static RowRange refreshWindow(RowRange visible, qint64 codeCount);
    QList<Row> getVisibleDataArr();
    std::optional<HqWarrantsPickerQueryListRequest> warrantsPickerReqObj() const;
    // One screening request (10056), its answers taken by requestWarrantDataCallback.
    void sendScreening(const HqWarrantsPickerQueryListRequest& req, const QString& id);
    void reqVisibleOrderedWarrantList();
    void refreshSortedTableList();
    void refreshTableList();
    void refreshWarrantStcokDetailWithRequest(const QList<Row>& rows, const QString& requestId);
    void requestWarrantDataCallback(const PBResponse& response);
    void pbRefWarrantDetailListCallBack(const PBResponse& response);
    // The 71 request of rows: securityCodes as compact JSON, "securityCode" before "dataType".
    HqRealTimeRefreshWarrantsRequest detailRequestOf(const QList<Row>& rows) const;
    static QString securityCodesText(const QList<std::pair<QString, QString>>& codeAndType);

    // ---- cells
    // The cell text of a column at a row, or nothing (row or column out of range); *color gets
    // the text colour.
    std::optional<QString> cellText(qint64 column, qint64 row, QColor* color = nullptr);
    // The table's own rule for an identifier, or nothing where the engine formats.
    std::optional<QString> tableCellText(const QString& identifier, qint64 row) const;
    static QString warrantTypeText(const QString& type);
    static QString issuerText(const QString& code);
    ColorRole _getTxtColor(const QString& value, const QString& compare) const override;

    // ---- base steps replaced
    bool judgeCurrentViewIsHKView() const override { return true; }
    bool judgeCurrentViewIsHqList() const override { return false; }
    void _requestStockFundationInfoList(bool) override { screenAgain(); }
    void manualRefreshVisibleListDetailData() override;
    void refreshVisibleDataSuported() override;
    void threeSecondEvent() override { refreshWarrantStrategyTableData(); }
    void subcribePushCallbackWithNotify(const StatisticsNotify& push) override;
    void subOneLvPushCallBack(const OrderBookNotify& push) override;
    void hqPermissionSwitch(int mask) override;
    void hqInitSuccess() override;
    void didReceiveWarmingNotyEvent(const QVNotification&) override { refreshStockWarningSign(); }
    void gridScrollBegan();
    void gridScrollEnded();

private:
    void screenStored();
    void applyDetailAnswer(const HqWarrantDataVO& record);
    void sortWindow();
    void followSelectedSecurities();
    // Gives the first selected security to the panel beside the table and to the main window.
    void tellSelection();
    void sortAfterPush();
    void redrawUnlessReordering();

    bool m_isWarrantStrategyView = true;
    std::function<bool()> m_lv2;
    QList<HqPickerConditionVo> m_conditions;
    std::optional<QVStockItem> m_item;
    QList<Row> m_codes;
    RowRange m_window{-1, 0};
    bool m_isReorderRefreshing = false;
    bool m_firstIn = false;
    QString m_toldCode; // the security tellSelection() last gave
    bool m_firstRowHeld = false; // a fresh screen's first row, until the details that follow
    QString m_pbLimit = kPbLimit;
    qint64 m_orderedStart = 0;
};
