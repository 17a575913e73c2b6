#pragma once

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/security/QVStockItem.h"
#include "strategy/model/similar/QVSimilarIncomeStatistics.h"
#include "strategy/similar/QVSimilarListView.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/windows/QVDragWindow.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QToolButton;
class QVBaseView;
class QVLabel;
class QVScrollView;
class QVSimilarIncomeStatisticsView;
class QVSimilarKLineStockChartView;

// The similar-K-line forecast window of one security: it asks the smart-tracking service which
// securities moved, over some past stretch, most like this security's latest N day bars (N the
// analysis period, searching its market or its industry), then draws over the latest candles the
// band that the best and the worst match took over the M forecast days, the distribution of all
// matches' gains, and the list of matches with their mini charts. The dialog router makes it once
// and keeps it; closing hides it and keeps its data.
//
// What makes it ask: a new security, a menu choice, and the router's 3-second refresh while the
// window is visible (the forecast while there are no rows, and the K-lines still missing). A
// forecast or K-line request still pending is not sent again by the refresh unless it has gone
// unanswered for 10 s; answers to requests made before the last clear (new security or menu
// choice) are dropped. The source's K-line and the rows' go through two handlers, so a row from
// the source's own history is never taken for the source.
class QVSimilarKLineWc : public QVDragWindow,
                         public QVStrategyDropDrowMenuViewDelegate,
                         public ChartViewDataRequestHandelDelegate,
                         public QVSimilarListViewDelegate {
    Q_OBJECT
public:
    static inline const QString kPreferenceKey = QStringLiteral("kSimilarPreferenceKey");
    static inline const QString kPreferenceRangeKey = QStringLiteral("kPreferenceRangeKey");
    static inline const QString kPreferenceAnalyzeKey = QStringLiteral("kPreferenceAnalyzeKey");
    static inline const QString kPreferenceForeKey = QStringLiteral("kPreferenceForeKey");
    static constexpr int kTitleBarHeight = 22;
    static constexpr int kRowRequestStaggerMs = 100;
    // A request not answered within this time may be sent again by the refresh.
    static constexpr int kRequestRetryMs = 10000;

    // The post of the signed form; success gets the whole answer.
    using Poster = std::function<void(const QString& host, const QString& path, const QJsonObject& form,
                                      std::function<void(const QJsonValue&)> success,
                                      std::function<void(const QString&)> fail)>;
    // A day K-line request (forward-adjusted) through one of the window's handlers.
    using KLineSender = std::function<void(ChartVIewDataRequestHandel* handle, const QString& code, qint64 limit,
                                           const QString& dataType, const QString& startTime)>;

    explicit QVSimilarKLineWc(QWidget* parent = nullptr);
    ~QVSimilarKLineWc() override;

    // Wiring (the defaults: the shared networking and the handlers' own requests).
    void setPoster(Poster poster) { m_poster = std::move(poster); }
    void setKLineSender(KLineSender sender) { m_klineSender = std::move(sender); }
    void setHostUrl(std::function<QString()> host) { m_host = std::move(host); }
    void setOpenStock(std::function<void(const QVStockItem&)> open);
    // Milliseconds on a monotonic clock, for telling a pending request from a lost one.
    void setClock(std::function<qint64()> clock) { m_now = std::move(clock); }

    // Shows the window for that security.
    void setStockItem(const QVStockItem& stock);
    // Fills in what is missing (the router's 3-second refresh while the window is visible).
    void refreshData();

    // QVStrategyDropDrowMenuViewDelegate
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                         const QVDropDownMenuItem& item) override;
    // ChartViewDataRequestHandelDelegate
    void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel* handle, const HqHistoryQueryKlineResponse& reply,
                                             const QString& stockCode, bool reqIncrease) override;
    void chartDataHandlerDidFail(ChartVIewDataRequestHandel* handle, const ChartDataRequestFailure& failure) override;
    // QVSimilarListViewDelegate
    void listViewSelectDidChangedWithRow(QVSimilarListView* list, int row) override;

    // The source header was clicked: the stock module opens the source.
    void stockBgViewClick();

    // ---- state, for the router and tests
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const QString& analyzePeriod() const { return m_analyzePeriod; }
    const QString& forecastPeriod() const { return m_forecastPeriod; }
    const std::shared_ptr<QVSimilarKLineModel>& currentModel() const { return m_currentModel; }
    const qv::SimilarRows& modelMrr() const { return *m_modelMrr; }
    const std::shared_ptr<QVSimilarKLineModel>& maxModel() const { return m_maxModel; }
    const std::shared_ptr<QVSimilarKLineModel>& minModel() const { return m_minModel; }
    bool hasDrawForecast() const { return m_hasDrawForecast; }
    bool stockBtnSelect() const { return m_stockBtnSelect; }
    ChartVIewDataRequestHandel* sourceHandle() const { return m_sourceHandle; }
    ChartVIewDataRequestHandel* rowHandle() const { return m_rowHandle; }

    QVStrategyDropDrowMenuView* rangeDropView() const { return m_rangeDropView; }
    QVStrategyDropDrowMenuView* periodDropView() const { return m_periodDropView; }
    QVStrategyDropDrowMenuView* forecastDropView() const { return m_forecastDropView; }
    QVSimilarKLineStockChartView* stockChartView() const { return m_stockChartView; }
    QVSimilarIncomeStatisticsView* incomeStaView() const { return m_incomeStaView; }
    QVSimilarListView* listView() const { return m_listView; }
    QVScrollView* scrollView() const { return m_scrollView; }
    QVBaseView* titleBar() const { return m_titleBar; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    QVBaseView* stockBgView() const { return m_stockBgView; }
    QVBaseView* similarBgView() const { return m_similarBgView; }
    QVBaseView* topView() const { return m_topView; }
    QVLabel* forecastLabel() const { return m_forecastLabel; }
    QVLabel* stockNameLabel() const { return m_stockNameLabel; }
    QVLabel* stockCodeLabel() const { return m_stockCodeLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleBar();
    void buildMenus();
    void buildHeader();
    void layoutWindow();
    void requestData();
    void requestListData();
    void requestSourceStockKlineData();
    void requestKlineDatas();
    void requestKLineDataWithModel(const std::shared_ptr<QVSimilarKLineModel>& model, qint64 limit);
    void setForecastLoading(bool loading);
    void handleForecastAnswer(quint64 serial, const QJsonValue& answer);
    void drawBandWhenReady();
    void clearData();
    void updateUI();
    void layoutUI();
    void layoutStrip();
    void updateMaketTypeStr();
    void savePreference();
    void readPreference();
    void handleDropViewClickEvent();
    void paintHeader();
    void renewHandles();
    QString hostUrl() const;
    bool stillPending(qint64 sentAt) const { return sentAt >= 0 && m_now() - sentAt < kRequestRetryMs; }

    Poster m_poster;
    KLineSender m_klineSender;
    std::function<QString()> m_host;
    std::function<void(const QVStockItem&)> m_openStockHook;

    std::optional<QVStockItem> m_stockItem;
    QString m_analyzePeriod;
    QString m_forecastPeriod;
    std::shared_ptr<QVSimilarKLineModel> m_currentModel;
    std::shared_ptr<qv::SimilarRows> m_modelMrr;
    // The rows of the last answer sorted by gain, smallest first, as the income chart shows them.
    qv::SimilarRows m_incomeRows;
    QHash<QString, std::shared_ptr<QVSimilarKLineModel>> m_dataMap;
    std::shared_ptr<QVSimilarKLineModel> m_maxModel;
    std::shared_ptr<QVSimilarKLineModel> m_minModel;
    QPointer<ChartVIewDataRequestHandel> m_sourceHandle;
    QPointer<ChartVIewDataRequestHandel> m_rowHandle;
    bool m_hasDrawForecast = false;
    bool m_stockBtnSelect = false;
    QSize m_currentSize;
    // The forecast request of the moment: answers of older ones are dropped.
    quint64 m_forecastSerial = 0;
    // When the pending forecast and source K-line requests were sent (-1: none pending).
    qint64 m_forecastSentAt = -1;
    qint64 m_sourceSentAt = -1;
    // Rows whose K-line request is scheduled or in flight, with when it was scheduled.
    QHash<const QVSimilarKLineModel*, qint64> m_rowPending;
    QElapsedTimer m_clock;
    std::function<qint64()> m_now;

    QVBaseView* m_titleBar = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QToolButton* m_closeButton = nullptr;
    QVBaseView* m_topView = nullptr;
    QVBaseView* m_similarBgView = nullptr;
    QVLabel* m_similarLabel = nullptr;
    QVBaseView* m_forecastBgView = nullptr;
    QVLabel* m_forecastLabel = nullptr;
    QVBaseView* m_menuBgView = nullptr;
    QVBaseView* m_menuLineView = nullptr;
    QVBaseView* m_stockBgView = nullptr;
    QVLabel* m_stockNameLabel = nullptr;
    QVLabel* m_stockCodeLabel = nullptr;
    QVBaseView* m_stockChartBgView = nullptr;
    QVBaseView* m_maxIndView = nullptr;
    QVLabel* m_maxTitLabel = nullptr;
    QVBaseView* m_minIndView = nullptr;
    QVLabel* m_minTitLabel = nullptr;
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_documentView = nullptr;
    QVStrategyDropDrowMenuView* m_rangeDropView = nullptr;
    QVStrategyDropDrowMenuView* m_periodDropView = nullptr;
    QVStrategyDropDrowMenuView* m_forecastDropView = nullptr;
    QVSimilarKLineStockChartView* m_stockChartView = nullptr;
    QVSimilarIncomeStatisticsView* m_incomeStaView = nullptr;
    QVSimilarListView* m_listView = nullptr;
};
