#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "strategy/model/similar/QVKPatternItem.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class QVChartRecord;
class QTimer;

// One row of the pattern pick results: a quote snapshot with the service's figures.
class SimilarFormatModel : public QVStockModel {
public:
    bool mostSimilar = false;
    QString matchingDegree; // fraction (0.9231 is 92.31 %)
    QString hasAdded;
    QString higlow;         // change since the selected day, fraction
    QString maxHighLow;     // highest change after the selected day, fraction
    qint64 selState = 0;
};
using SimilarFormatRows = QList<std::shared_ptr<SimilarFormatModel>>;

// What the pick controller needs of the pattern results window.
class QVKSimilarResultsWindow {
public:
    virtual ~QVKSimilarResultsWindow() = default;
    virtual QString currentSelPeriod() const = 0; // the market scope selector
    virtual QString currentSelTime() const = 0;   // the selected day selector
    virtual void reloadData(const SimilarFormatRows& rows) = 0;
    virtual void setStockOrigin(const QVStockItem& stock) = 0;
    virtual void setCloseBlock(std::function<void()> block) = 0;
    // Brings the window to the front on a tab (0 results, 1 my patterns).
    virtual void openWithTab(int tab) = 0;
    virtual bool isVisible() const = 0;
    virtual void close() = 0;
    virtual void autoRefreshStockListDetail() = 0;
    virtual QSizeF windowSize() const = 0;
    virtual void setWindowOrigin(const QPointF& origin) = 0;

    // The window's requests back to the controller, installed when it is made.
    using SavePatternBlock = std::function<bool(const QVStockItem& stock, const QString& name, const QString& sid)>;
    virtual void setSelBlock(std::function<void(const SimilarFormatModel&)> block) { (void)block; }
    virtual void setReqChooseKlineBlock(std::function<void()> block) { (void)block; }
    virtual void setReqForMyPatternSelBlock(std::function<void(const QVKPatternItem&)> block) { (void)block; }
    virtual void setSavePatternBlock(SavePatternBlock block) { (void)block; }
    // A new pattern marked on a chart: saving no longer replaces the saved pattern being re-picked.
    virtual void endEditState() {}
};

// What it needs of the progress window.
class QVKSimilarProgressView {
public:
    virtual ~QVKSimilarProgressView() = default;
    virtual void showInFront() = 0;
    virtual void close() = 0;
    virtual bool isVisible() const = 0;
    virtual void setProgress(double percent) = 0; // animates the indicator
    virtual void stopAnimation() = 0;
    // The window's Cancel button.
    virtual void setCancelBlock(std::function<void()> block) = 0;
};

// The K-line pattern pick: posts the pick job of a stock's marked bars to the smart-tracking
// service every 0.8 s until it answers progress 100, shows the progress meanwhile, the time-out
// alert at the tenth tick, and the results; saves the pattern under a name.
//
// Departures from the plain poll, each for a fault: the progress window's Cancel stops the poll,
// cancels the request in flight and drops answers still to come (else the window came back at the
// next tick); cancelling aims at the pick request's own path; "重试" in the time-out alert starts
// the poll again with a fresh count (a single resend left an unfinished job hanging); requests go
// out on the main thread, and answers to a pick that a newer one replaced are dropped.
class QVKSimilarFormatHandler : public QObject {
    Q_OBJECT
public:
    static inline const QString kPickPath = QStringLiteral("/ccass/formchangestock/queryFormSimilarStock");
    static constexpr int kTickMs = 800;
    static constexpr int kTicksBeforeAlert = 9;

    // The post of the signed form; success gets the whole answer.
    using Poster = std::function<void(const QString& host, const QString& path, const QJsonObject& form,
                                      std::function<void(const QJsonValue&)> success,
                                      std::function<void(const QString&)> fail)>;
    using Canceller = std::function<void(const QString& url)>;
    // The modal alert: title, text, button titles; answers 1000 for the first button.
    using Alert = std::function<int(const QString& title, const QString& text, const QStringList& buttons)>;
    // A repeating timer: start(intervalMs, tick) creates it, pause and resume as the weak timer.
    struct Ticker {
        std::function<void(int intervalMs, std::function<void()> tick)> create;
        std::function<void()> pause;
        std::function<void()> resume; // a paused timer fires at once, a running one goes on
        std::function<bool()> exists;
    };
    using CloseBlock = std::function<void(const QVStockItem&)>;

    explicit QVKSimilarFormatHandler(QObject* parent = nullptr);
    ~QVKSimilarFormatHandler() override;

    // Wiring (the defaults: the shared networking, the weak timer; no windows until set).
    void setPoster(Poster poster) { m_poster = std::move(poster); }
    void setCanceller(Canceller canceller) { m_canceller = std::move(canceller); }
    void setAlert(Alert alert) { m_alert = std::move(alert); }
    void setTicker(Ticker ticker);
    void setResultsWindowFactory(std::function<QVKSimilarResultsWindow*()> factory) { m_resultsFactory = std::move(factory); }
    void setProgressViewFactory(std::function<QVKSimilarProgressView*()> factory) { m_progressFactory = std::move(factory); }
    void setHostUrl(std::function<QString()> host) { m_host = std::move(host); }
    void setMainWindowFrame(std::function<QRectF()> frame) { m_mainFrame = std::move(frame); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Opens a stock's page with day K-lines and the pattern range marked: the stock and the jump
    // ("extentKCount", "originBeginMatchDate", "preSelTime").
    using OpenStock = std::function<void(const QVStockItem& stock, const QVariantMap& jump)>;
    void setOpenStock(OpenStock open) { m_openStock = std::move(open); }

    // Starts a pick: the stock needs a code and a data type and the pick both dates (given, or
    // kept from the last pick); records, when given, replace the pattern's bars.
    void beginPickStock(const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                        const QList<std::shared_ptr<QVChartRecord>>& records, const QString& correspondMarket,
                        const QString& selectDay, CloseBlock closeBlock);
    void beginPickWithPattern(const QVKPatternItem& pattern);
    void openWinWithTab(int tab);

    QVKSimilarResultsWindow* similarListWc();
    QVKSimilarProgressView* progressWc();

    // The saved-pattern record of the current pick under a name (empty without a name).
    QVariantMap paramOfThumbKLine(const QList<std::shared_ptr<QVChartRecord>>& records, const QString& name);
    // Saves the current pattern first, replacing the saved one with that identity.
    bool savePattern(const QString& name, const QString& sid = {});
    static void deletePatternPreWithSid(const QString& sid) { QVKPatternStore::deleteWithSid(sid); }

    // Stops the poll, drops answers until the next send and cancels the pick requests in flight.
    void cancelAction();
    void closeAllWin();
    void autoRefreshStockListDetail();

    qint64 timerCount() const { return m_timerCount; }
    qint64 matchingKCount() const { return m_matchingKCount; }
    QString reqBeginDate() const { return m_reqBeginDate; }
    QString reqEndDate() const { return m_reqEndDate; }
    QString orgBeginMatchingDate() const { return m_orgBeginMatchingDate; }
    const QVStockItem& currentReqItem() const { return m_currentReqItem; }
    bool isPolling() const { return m_polling; }

private:
    static bool usable(const QVStockItem& stock);
    void innerBegin(const QVStockItem& stock, const QString& beginDate, const QString& endDate,
                    const QList<std::shared_ptr<QVChartRecord>>& records, const QString& correspondMarket,
                    const QString& selectDay, CloseBlock closeBlock);
    void send(const QVStockItem& stock, const QString& market, const QString& day, CloseBlock closeBlock);
    void handleAnswer(quint64 pick, const QJsonValue& answer);
    void turnOnTimer();
    void stopTimer();
    void timerRefresh();
    void reRequestPickStock();
    void installResultsBlocks(QVKSimilarResultsWindow* window);
    void openResultStock(const SimilarFormatModel& row);
    void closeProgressWin();
    QString pickUrl() const;

    Poster m_poster;
    Canceller m_canceller;
    Alert m_alert;
    Ticker m_ticker;
    std::function<QVKSimilarResultsWindow*()> m_resultsFactory;
    std::function<QVKSimilarProgressView*()> m_progressFactory;
    std::function<QString()> m_host;
    std::function<QRectF()> m_mainFrame;
    std::function<QDateTime()> m_clock;
    OpenStock m_openStock;
    QVKSimilarResultsWindow* m_results = nullptr;
    QVKSimilarProgressView* m_progress = nullptr;

    qint64 m_timerCount = 0;
    bool m_cancelPicker = false;
    bool m_polling = false;
    quint64 m_pickSerial = 0; // the pick answers belong to; a new begin makes a new one
    bool m_pickingSavedPattern = false;
    QVStockItem m_currentReqItem;
    QString m_orgBeginMatchingDate;
    qint64 m_matchingKCount = 0;
    QString m_reqBeginDate, m_reqEndDate;
    QList<std::shared_ptr<QVChartRecord>> m_reqArrRecords;
    CloseBlock m_closeBlock;
    QTimer* m_timer = nullptr;
};
