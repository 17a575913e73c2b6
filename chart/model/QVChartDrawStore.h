#pragma once

// Where a chart module's drawings live and how they travel. Time-sharing drawings are kept per
// security in the user database for one trading day ({"date": first minute's timestamp, "data":
// messages}), five-day drawings as a list that shrinks as days leave the five-day window, K-line
// drawings on the member service (query 87, save 90, delete 89, the pane 1000). One K-line save
// is under way at a time: a save asked for meanwhile goes out once the running one ends, and a
// save that is refused or not answered within 10 s ends it. An edit of a time-sharing or
// five-day chart, a K-line save and a deletion of the last local drawing are posted to the other
// modules of the same security and chart type ("QVKlineTimeCharDrawFinished",
// "QVKlineTimeCharDrawSavedFinished"), which ignore their own posts. Headless; main thread only.

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "chart/model/QVKDrawItem.h"
#include "core/base/QVNotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;

namespace qv {

using DrawItemList = QList<std::shared_ptr<QVKDrawItem>>;

class ChartDrawStore : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static inline const QString kDrawFinishedNotification = QStringLiteral("QVKlineTimeCharDrawFinished");
    static inline const QString kDrawSavedNotification = QStringLiteral("QVKlineTimeCharDrawSavedFinished");
    static constexpr int kSaveTimeoutMs = 10000;
    static constexpr qint64 kMainPane = QVKDrawItem::kMainTechIdxType;
    // Posted once the platform connection has been initialised after the login.
    static inline const QString kPlatformReadyNotification = QStringLiteral("KQVNotificationPtInitSuccess");

    // The chart of the current type, as the store sees it. Every hook is optional; no `items`
    // means no chart.
    struct Chart {
        qint64 chartType = -1;
        std::function<DrawItemList()> items;
        // Takes a new list and rebuilds the drawing views.
        std::function<void(const DrawItemList&)> setItems;
        // Discards drawings still being placed.
        std::function<void()> cleanDrawingViews;
        // Time-sharing: the timestamp of the first minute; five-day: the dates of the days shown.
        std::function<QString()> firstMinuteTimestamp;
        std::function<QStringList()> dayDates;
    };

    explicit ChartDrawStore(QObject* parent = nullptr);
    ~ChartDrawStore() override;

    void setSupportKDraw(bool on);
    bool supportKDraw() const { return m_supportKDraw; }
    void setStock(const QString& code, const QString& dataType);
    const QString& stockCode() const { return m_code; }
    void setChart(Chart chart) { m_chart = std::move(chart); }
    const Chart& chart() const { return m_chart; }
    qint64 chartViewType() const { return m_chart.chartType; }
    ChartVIewDataRequestHandel& reqHandle() { return *m_reqHandle; }

    // Loads the drawings of the current chart type.
    void reqKTimeDrawData();
    // Stores them (after dropping unfinished ones).
    void reqSaveKTimeDrawData();
    // The chart removed a drawing (already gone from its list).
    void timeChartDeleteDraws(const DrawItemList& deleted);
    void fiveDayDeleteDraws(const DrawItemList& deleted);
    void klineChartDeleteDraws(const DrawItemList& deleted);
    // A drawing was placed or moved: store, and pass local drawings on.
    void drawViewDragFinished();
    void _syncDrawInfoToOtherKlineTimeCharts();

    bool kDrawSaveReqing() const { return m_saveReqing; }
    bool kDrawSavePending() const { return m_savePending; }
    // Arms the save time-out (default: a 10-second single shot on the event loop); tests inject.
    std::function<void(int ms, std::function<void()>)> armTimeout;
    // Deselects the palette's tools (drag finished).
    std::function<void()> deselectPalette;

    // ChartViewDataRequestHandelDelegate
    void chartDataHandlerDidRecvKDrawData(ChartVIewDataRequestHandel*, const MemberQueryKlineDrawResponse& r) override;
    void chartDataHandlerDidSaveKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse& r) override;
    void chartDataHandlerDidDeleteKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse& r) override;
    void chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure) override;

    // Messages as the local store keeps them, and back.
    static QVariantList messagesForStore(const QList<KlineDraw>& messages);
    static QList<KlineDraw> messagesFromStore(const QVariantList& stored);

private:
    QList<KlineDraw> currentMessages() const;
    void _reqTimeDrawData();
    void _reqFiveDayDrawData();
    void _reqKDrawData();
    void reqSaveTimeDraw();
    void reqSaveFiveDayDraw();
    void reqSaveKlineDraw();
    void endKlineSave();
    void post(const QString& name, const QVariantMap& extra);
    bool acceptsPost(const QVNotification& n) const;
    void drawFinishedNotify(const QVNotification& n);
    void synDrawSavedFinished(const QVNotification& n);
    void observe(bool on);
    void platformReady();

    ChartVIewDataRequestHandel* m_reqHandle = nullptr;
    bool m_supportKDraw = false;
    bool m_observing = false;
    QString m_code, m_dataType;
    Chart m_chart;
    // A K-line drawings query found the platform connection down: asked again once it is up.
    bool m_kDrawQueryWaiting = false;
    bool m_saveReqing = false;
    bool m_savePending = false;
    quint64 m_saveGeneration = 0;
};

} // namespace qv
