#pragma once

#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "watchlist/model/QVWatchlistQuotes.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PBResponse;
class QVStockModel;

// The data side of the mini window: which watchlist rows rotate (Hong Kong, A-share and Singapore
// rows by day, US rows by night on the UTC+8 server clock, or a rotation that starts at a stock
// picked in the pane), their quotes by request 74 in five kinds told apart by the request id, and
// when they are asked for (opening, every slide, the 3-second tick, the 18-second day/night
// check, permission changes, the refresh button). The rotating view is reached through hooks.
// Answers are merged into the row models on the main thread only.
class QVAppMiniModel : public QObject {
    Q_OBJECT
public:
    using StockPtr = std::shared_ptr<QVStockModel>;
    using Stocks = QVOptionalGroupOperateModel::Stocks;

    static inline const QString kTopThree = QStringLiteral("topThree");
    static inline const QString kBmp = QStringLiteral("bmp");
    static inline const QString kAll = QStringLiteral("all");
    static inline const QString kCurrent = QStringLiteral("current");
    static inline const QString kBmpCurrent = QStringLiteral("bmpCurrent");
    static constexpr int kHKQuoteLevelBit = 1;

    // What the data side asks of the rotating row view and the window (all optional).
    struct ViewHooks {
        // Restart the rotation with these rows (or stay on the current security while paused).
        std::function<void(const Stocks& rows, const StockPtr& currentItem)> reloadDataArrWithDataArr;
        // New rows and quotes from the next slide on.
        std::function<void(const Stocks& rows)> refreshData;
        std::function<void()> reloadCurrentStockDataWhenMouseHover;
        // The rotating view's current index (-1 when none).
        std::function<qint64()> currentIndex;
        std::function<bool()> isHovered;
        std::function<void()> setupTimer;
        std::function<void()> cleanData;
        // The mini window is on screen.
        std::function<bool()> isShown;
        std::function<void(bool hidden)> setRefreshButtonHidden;
        // The watchlist pane reloads its quotes.
        std::function<void()> refreshPane;
    };

    explicit QVAppMiniModel(QObject* parent = nullptr);
    ~QVAppMiniModel() override;

    void setViewHooks(ViewHooks hooks) { m_view = std::move(hooks); }
    void setRequestSender(qv::watchlistquotes::RequestSender sender) { m_sender = std::move(sender); }
    // The server clock in milliseconds since 1970 (the session's synchronised clock unless set).
    void setServerTimeSource(std::function<qint64()> source) { m_serverTime = std::move(source); }

    // ---- Fields
    const Stocks& dataArray() const { return m_dataArray; }
    const Stocks& changedArrM() const { return m_changedArrM; }
    const Stocks& copiedArrM() const { return m_copiedArrM; }
    bool haveClickOneStock() const { return m_haveClickOneStock; }
    StockPtr currentItem() const { return m_currentItem; }
    void setCurrentItem(const StockPtr& item) { m_currentItem = item; }
    bool pauseTimerManual() const { return m_pauseTimerManual; }
    void setPauseTimerManual(bool v) { m_pauseTimerManual = v; }

    // ---- Periods
    // YES when the server time lies strictly between start and end ("HH:mm", UTC+8, minutes).
    static bool judgeTimeByStartAndEnd(const QString& start, const QString& end, qint64 serverMs);
    bool isDayTime() const;
    void queryCurrentTime();
    Stocks getOptionalStock(bool day) const;
    Stocks getOptionalStock(bool day, qint64 beginIndex) const;

    // ---- Events
    void viewDidLoad();
    void clickOneOptionalStock(const StockPtr& model);
    // The rotating view finished a slide.
    void cycleRefreshCallback();
    void setupTimer();
    void threeSecondsRefresh();
    void queryCurrentTimeAndUpdateData();
    void hqPermissionSwitch(int mask);
    void bmpRefreshBtnClick();
    void cycleViewDidScroll(const StockPtr& item) { m_currentItem = item; }

    // ---- Requests
    void queryTopThreeStocks();
    void bmpQueryStockData();
    void refreshOptionalStock();
    void refreshCurrentStock();
    void bmpQueryCurrentStock();
    static QString assembleStringParam(const Stocks& rows);
    void requestSimpleDetail(const Stocks& rows, const QString& reqId);
    // The answer; may be called on any thread, the merge runs on the main thread.
    void pbSimpleDetailListCallBack(const PBResponse& response);

private:
    StockPtr rowFromEntry(const QVStockModel& entry) const;
    QString requestId(const QString& suffix);
    static bool realTimeUser();
    // The watchlist was answered (request 138).
    void watchlistArrived();
    // The first quotes of the period's rows (and the refresh button's place for them).
    void askPeriodQuotes();

    ViewHooks m_view;
    qv::watchlistquotes::RequestSender m_sender;
    std::function<qint64()> m_serverTime;
    Stocks m_dataArray;
    Stocks m_changedArrM;
    Stocks m_copiedArrM;
    bool m_haveClickOneStock = false;
    StockPtr m_currentItem;
    bool m_pauseTimerManual = false;
    quint64 m_permissionObserver = 0;
};
