#pragma once

#include "net/trade/QVDealDataDelegate.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "models/trade/accounts/QVTradeModel.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QVTradeDataRequest;
class SimpleBysecurityCodesVO;

// The data side of a positions list of one trade market (0 Hong Kong, 1 A-shares, 2 US,
// 3 futures): its rows from the holdings answers of its market (stocks, the broadcast
// "QVRefreshAccountOrderListKey") or from the futures holdings (request 159), the derived texts of
// each row (sellable quantity, P/L on the chosen cost basis, P/L ratio, position ratio), the live
// prices of the held codes and, for futures, the P/L computed from them, the margin-ratio flags,
// and the refresh cycle on the host's 3-second tick. While the market's trading account is locked
// it sends nothing and holds no rows. rowsChanged tells the view to redraw. Main thread only.
class QVAccountsListModel : public QObject, public QVDealDataDelegate {
    Q_OBJECT
public:
    // A quote of a held code, from the holdings answer or from the quotes answer.
    struct Quote {
        QString securityCode, lastPrice, isRealTime, status, residualValue, preClosePrice, expireDate, hsgtFlag,
            lastTradeDate, settlementDateType, dataType, lotSize;
        bool hasPreClose = false;
    };
    struct Requests {
        std::function<void(const QString& exchange, bool needShortBuyPower, bool ignoreUnitPower, bool force)> holdings;
        std::function<void(const QString& exchange)> unitedBuyPower;
        std::function<void(int cashType)> futuresHolds;
        std::function<void(QList<QVPositionModel>& positions, bool needBasicInfo)> positionPrices;
        std::function<void(const QString& codes, std::function<void(bool ok, const QJsonArray& data)> done)> marginRatios;
        std::function<void(int prefType)> memberPreference;
    };
    struct Environment {
        std::function<bool(int tradeType)> allowShowData;
        std::function<bool()> canReadLv2;
        std::function<bool(int tradeType)> supportsShort;
        // The display order of the rows (the grid's sorting); none keeps the answer's order.
        std::function<void(QList<QVPositionModel>& rows)> sortRows;
    };

    QVAccountsListModel(int markType, int tradeType, bool fastTrade, QObject* parent = nullptr);
    ~QVAccountsListModel() override;

    Requests& requests() { return m_requests; }
    Environment& environment() { return m_env; }

    int tradeType() const { return m_tradeType; }
    int markType() const { return m_markType; }
    bool isFastTrade() const { return m_isFastTrade; }
    // The exchange text of the holdings requests: "K", else "P" for market type 2, else "v,t".
    QString exchangeType() const;

    const QList<QVPositionModel>& chiCangInfo() const { return m_rows; }
    const QList<Quote>& hqDataArray() const { return m_quotes; }
    std::shared_ptr<const QVTradeModel> tradeModel() const { return m_tradeModel; }
    int hkRefTime() const { return m_hkRefTime; }
    int cashType() const { return m_cashType; }
    bool isPosiPrice() const { return m_isPosiPrice; }
    bool showTodayProfit() const { return m_showTodayProfit; }
    bool reqHqScuess() const { return m_reqHqScuess; }
    bool derivativesDueRemind() const { return m_derivativesDueRemind; }
    bool optionDueRemind() const { return m_optionDueRemind; }
    int selectRow() const { return m_selectRow; }
    void setSelectRow(int row) { m_selectRow = row; }

    // ---- Host settings ----
    // The host's dictionary; with both "extraInfo" and "cloumWidth" the saved column order and
    // widths ([the first split on ",", the second split on ","]), else none.
    void setInfoDict(const QVariantMap& info);
    const QVariantMap& infoDict() const { return m_infoDict; }
    const QList<QStringList>& colmnArray() const { return m_colmnArray; }
    bool isShowDelBtn() const { return m_isShowDelBtn; }
    void setIsShowDelBtn(bool value) { m_isShowDelBtn = value; }
    bool needCopyMenu() const { return m_needCopyMenu; }
    void setNeedCopyMenu(bool value) { m_needCopyMenu = value; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& value) { m_identifier = value; }
    // The delete button of a trade-card module: "tradeRemoveSubViewNotification" with the identifier.
    void removeSelfAction();

    // ---- Lifecycle, called by the view ----
    // Load: observers for the list's life, the cost basis, the member preferences.
    void viewDidLoad();
    // Shown: the appearance observers and a forced holdings request.
    void viewDidAppear();
    void viewDidDisappear();

    // ---- Calls of the hosts ----
    void refreshPositionsList();
    void manualRefreshData();
    // "dealOrderBuySell".
    void reloadData();
    void removeScreenData();
    // The rows again through the sort hook and to the view (a new sort order).
    void reloadDisplay() { displayRefresh(); }

    // ---- Answers ----
    void refreshAccountListInfo(const QVTradeModelPtr& model);
    void spHoldsListCallBack(const SpTradeQueryHoldsListResponse* answer) override;
    void getPositionCodesMarketInfo(const QList<const SimpleBysecurityCodesVO*>& list) override;
    void reqGetPrefWithMemberType(const QString& type, const QString& value) override;
    void refreshFutureCashType();
    void setPriceChangeRefreshList();

    // ---- Row texts ----
    // "0" for a zero market value, last price or unified assets; else the share in percent with
    // two decimals, a non-zero share below 0.01 % shown as "0.01%" or "-0.01%".
    static QString positionRatioText(const QString& marketValue, const QString& lastPrice, const QString& unifiedAssets);
    // A futures row's P/L from its last price: profitLoss and profitLossBaseCcy ("" without price).
    static void reloadMarketValue(QVPositionModel& row);
    // The cost price a position shows wherever the trade screens show it: on the basis of the
    // positions list's cost column (the diluted cost unless the member chose the average purchase
    // price, preference "QVDealPosiPriceKey"), the other figure when that one is empty.
    static QString shownCostPrice(const QVPositionModel& row);
    // A stock row from a holding, on a cost basis, against the unified assets.
    static QVPositionModel stockRow(const QVHoldListModel& holding, bool posiPrice, const QString& unifiedAssets);

signals:
    void rowsChanged();
    // After every stock rebuild, once the quotes are merged (the reminders run then).
    void stockRowsChecked();
    // The Hong Kong quote level changed (a Hong Kong list): the delayed-quote prompt follows it.
    void hkQuoteLevelChanged();

private:
    bool allowed() const;
    QVTradeDataRequest& tradeReq();
    void installDefaultRequests();
    void reqAccountListData();
    void reqAccountsListView(bool force);
    void reqAccountListInfoCallBack();
    void reqForMarginRatios();
    void requestQuotes(bool needBasicInfo);
    void judgeCurrentPositionFlag();
    void displayRefresh();
    void reReqPrefAction();
    static void mergeQuote(QVPositionModel& row, const Quote& quote);
    // The quotes' indices per code, in answer order.
    QHash<QString, QList<qsizetype>> quotesByCode() const;

    int m_markType;
    int m_tradeType;
    bool m_isFastTrade;
    std::shared_ptr<const QVTradeModel> m_tradeModel;
    QList<QVPositionModel> m_rows;
    QList<Quote> m_quotes;
    int m_selectRow = -1;
    QVariantMap m_infoDict;
    QList<QStringList> m_colmnArray;
    bool m_isShowDelBtn = false;
    bool m_needCopyMenu = false;
    QString m_identifier;
    int m_hkRefTime = 0;
    int m_cashType = 0;
    bool m_isPosiPrice = true;
    bool m_derivativesDueRemind = false;
    bool m_optionDueRemind = false;
    bool m_showTodayProfit = false;
    bool m_reqHqScuess = false;
    Requests m_requests;
    Environment m_env;
    std::unique_ptr<QVTradeDataRequest> m_tradeReq;
};
