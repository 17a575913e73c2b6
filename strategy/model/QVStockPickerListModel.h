#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "models/strategy/QVStockPickerRules.h"
#include "models/strategy/QVStrategyConditionModel.h"

#include <functional>
#include <memory>

// The list data of the stock picker's result grid (list type 7000): the rows come from a
// screening (request 10050, in the server's order, the whole list without paging) instead of
// the market's sorted code list; quotes for the rows around the visible ones come as in every
// market list (10104), with the picker's market codes and real-time allowance. Each screening
// carries a generation in its request id and only the latest one's answer fills the rows.
// Columns: the result-set view shows the base columns of the picker column list (column type
// 16) in the user's order plus one column per chosen condition; the full-list view shows the
// ordinary market-list columns. Main thread only.
class QVStockPickerListModel : public QVBaseMarketListModel {
    Q_OBJECT
public:
    static constexpr qint64 kListType = 7000;
    static constexpr int kScreeningRequest = 10050;
    static constexpr int kNoMarket = 4;
    static constexpr quint64 kPickerColumnsType = 16;

    explicit QVStockPickerListModel(QObject* parent = nullptr);
    ~QVStockPickerListModel() override;

    // ---- owner's operations
    int marketType() const { return m_marketType; }
    // A different market: stored, the selection forgotten (the next answer selects row 0), the
    // conditions dropped; the rows stay. Returns whether it changed.
    bool setMarketType(int market);
    // The market stored without the setter's effects (the grid's load stores "no market").
    void resetMarketType(int market) { m_marketType = market; }
    quint64 pickType() const { return m_pickType; }
    const QStringList& changedViewIds() const { return m_changedViewIds; }
    void pickTypeHadChangedWithType(quint64 pickType, const QStringList& changedViewIds);
    void requestStockPickerWithConditionArr(const QVStrategyConditionModels& conditions);
    const QVStrategyConditionModels& currentConditions() const { return m_currentConditions; }
    void clearDataSource();
    // The count of every accepted screening answer (0 for an empty one).
    std::function<void(quint64 count)> filteredFinishedBlock;
    // The sort key and order a screening sends, for the grid's header arrow.
    std::function<void(const QString& key, const QString& order)> sortMarkBlock;

    // ---- columns
    QVTableViewColumnsManager& pickerColumnsManager();
    // The picker column list in the user's order, and its records by identifier.
    QList<QVariantMap> pickerColumnList();
    QVariantMap pickerColumnInfo(const QString& identifier);
    // The records the grid shows for the pick type (also stored as the list's column records).
    QList<QVariantMap> pickerColumnRecords();
    void configPickerColumns();
    // The ordinary columns of the full-list view (the base list's own set for its list type).
    const QList<QVariantMap>& fullListColumns() const { return m_fullListColumns; }
    void setFullListColumns(const QList<QVariantMap>& columns) { m_fullListColumns = columns; }
    // Saves a new picker column list and shows it.
    void savePickerColumnList(const QList<QVariantMap>& list);

    // ---- base list steps replaced
    bool judgeCurrentViewIsHKView() const override { return m_marketType == 0; }
    bool judgeCurrentViewIsUSView() const override { return m_marketType == 2; }
    bool judgeCurrentViewIsHSView() const override { return m_marketType == 1; }
    bool judgeCurrentViewIsHqList() const override { return false; }
    QString queryDetailRequestMarket() const override { return qv::picker::detailMarketType(m_marketType); }
    void _requestStockFundationInfoList(bool manual) override;
    void pbRequestStockFundationInfoListCallback(const PBResponse& response) override;
    void manualRefreshVisibleListDetailData() override;
    void refreshVisibleDataSuported() override;
    void _pbReqStocklistDetai(const QList<Row>& rows, bool manual) override;
    void pbRefreshDetailDataCallback(const PBResponse& response) override;
    void threeSecondEvent() override;
    void hqPermissionSwitch(int mask) override;
    void hqInitSuccess() override;
    // A stock alert was set or fired: the alert marks of the visible rows are asked for again.
    void didReceiveWarmingNotyEvent(const QVNotification&) override { refreshStockWarningSign(); }

    // The rows the last detail request covered (tests and the benchmark).
    qv::marketlist::RowRange lastDetailWindow() const { return m_lastWindow; }
    const qv::picker::ScreeningGenerations& generations() const { return m_generations; }
    QString lastScreeningRequestId() const { return m_lastScreeningId; }
    // Rows from a screening answer's codes (the answer handler's step, public for the benchmark).
    void applyScreeningCodes(const QStringList& codes);
    // Permission banner rule hook (the grid lays out its banners); bit 1 or 2 of a change.
    std::function<void(int mask)> permissionBlock;

private:
    void refreshDetailWindow(bool manual);

    int m_marketType = kNoMarket;
    quint64 m_pickType = 0;
    QStringList m_changedViewIds;
    QVStrategyConditionModels m_currentConditions;
    std::unique_ptr<QVTableViewColumnsManager> m_pickerColumns;
    QList<QVariantMap> m_fullListColumns;
    qv::picker::ScreeningGenerations m_generations;
    QString m_lastScreeningId;
    qv::marketlist::RowRange m_lastWindow;
};
