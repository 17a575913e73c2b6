#pragma once

#include "net/trade/QVDealDataDelegate.h"
#include "proto/futures_trade.pb.h"
#include "trade/model/accounts/QVAccountBalanceModel.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "models/trade/accounts/QVTradeModel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QVTradeDataRequest;

// The data side of the account summary of one trade market (0 Hong Kong, 1 A-shares, 2 US,
// 3 futures): which rows it shows and their titles, the request cycle on the host's 3-second tick,
// the values and colours of every row, today's P/L texts and, for futures, the unrealised P/L,
// net assets and margin call recomputed from live prices in the chosen display currency. While
// the market's trading account is locked it sends nothing and every value reads "******". The
// panel calls refreshData on its tick and reads dataArray after updateViewBlock. Main thread only.
class QVAccountInfoViewModel : public QObject, public QVDealDataDelegate {
    Q_OBJECT
public:
    static inline const QString kMasked = QStringLiteral("******");

    // What the view model sends; by default through its own trade request facade. Tests and
    // benchmarks replace them.
    struct Requests {
        std::function<void(const QString& exchange, bool needShortBuyPower, bool ignoreUnitPower, bool force)> holdings;
        std::function<void(const QString& exchange)> unitedBuyPower;
        std::function<void(int cashType)> futuresHolds;
        std::function<void(QList<QVPositionModel>& positions)> positionPrices;
        std::function<void(int prefType)> memberPreference;
    };
    // What it reads of the session; by default the rule book, the user and the skin manager.
    struct Environment {
        std::function<bool(int tradeType)> allowShowData;
        std::function<bool(int tradeType)> isMarginAccount;
        std::function<bool(int tradeType)> supportsShort;
        std::function<QColor(const QString& name)> color;
    };

    static std::unique_ptr<QVAccountInfoViewModel> viewModelWithTradeType(int tradeType);
    explicit QVAccountInfoViewModel(QObject* parent = nullptr);
    ~QVAccountInfoViewModel() override;

    Requests& requests() { return m_requests; }
    Environment& environment() { return m_env; }

    // Stores the type, resets the counter, reads the account kind and the preferences, refreshes.
    void setTradeType(int tradeType);
    int tradeType() const { return m_tradeType; }
    bool isFastDeal() const { return m_isFastDeal; }
    void setIsFastDeal(bool value) { m_isFastDeal = value; }
    bool isMargin() const { return m_isMargin; }
    bool isPosiPrice() const { return m_isPosiPrice; }
    int cashType() const { return m_cashType; }
    // Stores the futures display currency in "QVFuturesCashTypeKey" and posts the notification of
    // that name (no object).
    void setCashType(int cashType);
    int refreshTimeInterval() const { return m_counter; }

    // ---- What the panel reads ----
    const QList<QVAccountBalanceModel>& dataArray() const { return m_rows; }
    // The net-assets figure of the main panel; its decimals (from the first ".") are drawn smaller.
    QString balanceText() const { return m_balanceText; }
    QString dayProLossValue() const { return m_dayValue; }
    QString dayProLossRateValue() const { return m_dayRate; }
    QColor dayProLossColor() const { return color(m_dayColorName); }
    QString dayProLossColorName() const { return m_dayColorName; }
    QString safeStatus() const { return m_safeStatus; }
    QColor safeStatusColor() const { return color(m_safeColorName); }
    // Futures: how many positions have no rate into the display currency and so are left out of the
    // converted totals, and the note the panel shows then ("部分持仓未折算"; empty otherwise).
    int unconvertedPositions() const { return m_unconverted; }
    QString unconvertedNote() const;
    std::shared_ptr<const QVTradeModel> tradeModel() const { return m_tradeModel; }
    const SpFundInfoVo& spFundInfoVo() const { return m_fund; }
    const SpFundInfoVo& tempSpFundInfoVo() const { return m_receivedFund; }
    const QList<SpHoldsVo>& originalDataArray() const { return m_original; }
    const QList<QVPositionModel>& holdListDataArray() const { return m_positions; }
    bool reqHqScuess() const { return m_reqHqScuess; }

    std::function<void()> updateViewBlock;
    std::function<void()> postNotificationBlock;

    // ---- Lifecycle, called by the panel ----
    void addObserver();
    void removeObserver();
    void viewAppearAddObserver();
    void viewDisappearRemoveObserver();

    // The 3-second tick: a request cycle when the data may be shown, else the placeholders.
    void refreshData();
    // One request cycle (force: past the holdings service's normal throttle).
    void requestDataAction(bool force);
    // Rebuilds the rows and calls updateViewBlock.
    void reloadData();
    // The placeholders: "--" (or "******" while locked) and "0.00" P/L.
    void lockIconUI();
    // The net-assets title; for futures after reading the display currency again.
    QString getCurrentBalanceTit();
    // The ten cash-detail rows of the futures account: (title, value) per currency and kind.
    QList<std::pair<QString, QString>> getCashBalancePopViewInfo() const;

    // ---- Rows ----
    // The kinds shown for a market and account kind, net assets (0) first in the fast window.
    static QList<uint> rowKinds(int tradeType, bool margin, bool fastDeal);
    // The title of a kind (localised); kind 0 by market, 18 and 19 by display currency.
    static QString rowTitle(uint kind, int tradeType, int cashType);
    static QString balanceTitle(int tradeType, int cashType);
    // Value and colour of one row from the last answers.
    void getCurrentFundInfo(QVAccountBalanceModel& row);
    void getCurrentSpFundInfo(QVAccountBalanceModel& row);
    // The exchange-rate text of the first (kind 18) or second (kind 19) pair; "0" when empty.
    QString getCurrentCashRate(bool firstPair) const;

    // ---- Answers ----
    // A holdings answer of any market (the broadcast "QVRefreshAccountOrderListKey").
    void refreshAccountListInfo(const QVTradeModelPtr& model);
    // Today's P/L texts and the headline of a stock account, then the rows.
    void refreshAccountDataRefresh(const std::optional<QVAssetInfoModel>& assets);
    void spHoldsListCallBack(const SpTradeQueryHoldsListResponse* answer) override;
    void getPositionCodesMarketInfo(const QList<const SimpleBysecurityCodesVO*>& list) override;
    void reqGetPrefWithMemberType(const QString& type, const QString& value) override;
    // "dealOrderBuySell": the counter restarts and the figures are asked at once.
    void orderEventReload();
    // "QVFuturesCashTypeKey": the display currency changed.
    void refreshFutureCashType();
    // "QVDealRefreshOrderListKey": the cost basis changed.
    void setPriceChangeRefreshList();

private:
    bool allowed() const;
    QColor color(const QString& name) const;
    QVTradeDataRequest& dataRequest();
    void installDefaultRequests();
    void setSafeStatus(const QString& code, const QString& ratio);
    void spAccountPositionChange(const QList<const SimpleBysecurityCodesVO*>& prices);
    void reComputePositionMarginLevel();
    void spAccountDataRefresh();
    void setBalanceFromText(const QString& text);

    int m_tradeType = 0;
    bool m_isFastDeal = false;
    bool m_isMargin = false;
    bool m_isPosiPrice = true;
    int m_cashType = 0;
    int m_counter = 0;
    QList<QVAccountBalanceModel> m_rows;
    QString m_balanceText;
    QString m_dayValue = QStringLiteral("0.00");
    QString m_dayRate = QStringLiteral("0.00%");
    QString m_dayColorName;
    QString m_safeStatus = QStringLiteral("--");
    QString m_safeColorName;
    std::shared_ptr<const QVTradeModel> m_tradeModel;
    SpFundInfoVo m_fund;
    SpFundInfoVo m_receivedFund;
    QList<SpHoldsVo> m_original;
    // Each received position's last P/L in its own currency, kept while no price arrives for it.
    QList<std::optional<double>> m_lastPnl;
    // The received positions' figures as numbers, read once per holds answer.
    struct Leg {
        QString code, ccy;
        qint64 qty = 0;
        double cost = 0, contractValue = 0, ccyRate = 0;
    };
    QList<Leg> m_legs;
    QList<QVPositionModel> m_positions;
    int m_unconverted = 0;
    bool m_reqHqScuess = false;
    Requests m_requests;
    Environment m_env;
    std::unique_ptr<QVTradeDataRequest> m_dataRequest;
};
