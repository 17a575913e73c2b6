#pragma once

// The sub-chart indicator pane: one sub-chart indicator (VOL 0 ... IV 21) in a band under a K-line
// or time-sharing chart. A 22-point top bar carries the indicator's name (a drop-down that switches
// the pane to another indicator), the settings and close buttons and up to four value tips; under
// it the pane paints its reference lines, the indicator's series (through the series painter) and
// its scale tags. The host chart creates the pane, feeds it the records it shows and answers its
// questions through KLineTechIdxProtocol. Range, points, lines, tags and tip texts are computed by
// the headless helpers of indicator/model (TechPaneSeries, TechPaneScale, TechPaneTips).

#include "indicator/model/TechPaneScale.h"
#include "models/indicator/TechPaneSeries.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVZView.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class HoverButton;
class QMenu;
class QVBaseView;
class QVChartRecord;
class QVKlineTechIdxView;
class QVLabel;
namespace qv {
class SerialWorker;
}
class kLine;

// What a pane asks of and tells its host chart. The two lists are required; the rest is optional.
class KLineTechIdxProtocol {
public:
    virtual ~KLineTechIdxProtocol() = default;
    // The types the pane's indicator menu offers.
    virtual QList<qint64> techIdxViewGetAllTypes(QVKlineTechIdxView* pane) = 0;
    // The types every pane of the host shows now (this pane's included).
    virtual QList<qint64> techIdxViewGetSelTechTypes(QVKlineTechIdxView* pane) = 0;
    // Before the pane switches to a type chosen in its menu.
    virtual void klineTechIdxViewDidSelectVolType(QVKlineTechIdxView* pane, qint64 type)
    {
        Q_UNUSED(pane);
        Q_UNUSED(type);
    }
    virtual void klineTechIdxViewWillClose(QVKlineTechIdxView* pane) { Q_UNUSED(pane); }
    virtual void klineTechIdxViewDidClickConfig(QVKlineTechIdxView* pane) { Q_UNUSED(pane); }
};

class QVKlineTechIdxView : public QWidget, private QVZViewDelegate {
    Q_OBJECT
public:
    static constexpr double kTopBarHeight = 22;

    explicit QVKlineTechIdxView(QWidget* parent = nullptr);
    ~QVKlineTechIdxView() override;

    void setDelegate(KLineTechIdxProtocol* delegate) { m_delegate.set(delegate); }
    KLineTechIdxProtocol* delegate() const { return m_delegate.get(); }

    // ---- Set by the host (the setters only store, but for the type and the market flag) ----
    qint64 volChartType() const { return m_volChartType; }
    // Another type drops the scale tags at the next pass and clears the old series at once.
    void setVolChartType(qint64 type);
    void setLeftMargin(double v) { m_leftMargin = v; }
    double leftMargin() const { return m_leftMargin; }
    void setRightMargin(double v) { m_rightMargin = v; }
    double rightMargin() const { return m_rightMargin; }
    void setKLineWidth(double v) { m_kLineWidth = v; }
    double kLineWidth() const { return m_kLineWidth; }
    void setKLinePadding(double v) { m_kLinePadding = v; }
    double kLinePadding() const { return m_kLinePadding; }
    void setKLineLvl(double v) { m_kLineLvl = v; }
    double kLineLvl() const { return m_kLineLvl; }
    void setChartType(qint64 v) { m_chartType = v; }
    qint64 chartType() const { return m_chartType; }
    void setMarketType(qint64 v) { m_marketType = v; }
    qint64 marketType() const { return m_marketType; }
    void setStockType(qint64 v) { m_stockType = v; }
    qint64 stockType() const { return m_stockType; }
    void setIsContainLastKIdx(bool v) { m_isContainLastKIdx = v; }
    bool isContainLastKIdx() const { return m_isContainLastKIdx; }
    void setVerticalSepLinesX(const QList<double>& xs) { m_verticalSepLinesX = xs; }
    const QList<double>& verticalSepLinesX() const { return m_verticalSepLinesX; }
    // Market-page panes have no top bar; a change lays the pane out again.
    void setIsMarketKline(bool on);
    bool isMarketKline() const { return m_isMarketKline; }
    // Leaves out reference lines, scale tags and the tips refresh.
    void setIsHistoryChangedChart(bool on)
    {
        dropPaintAhead();
        m_isHistoryChangedChart = on;
    }
    bool isHistoryChangedChart() const { return m_isHistoryChangedChart; }
    // Rising and falling colours of the volume columns (unset: the painter's own).
    void setAsColor(const QColor& c) { m_asColor = c; }
    void setDesColor(const QColor& c) { m_desColor = c; }
    // The frame in the parent; a new size lays the pane out and draws it again.
    void setFrame(const QRect& frame);

    // Stores the records (oldest first) and draws them.
    void redrawChartWithData(const QList<std::shared_ptr<QVChartRecord>>& records);
    void redrawChartWithData(qv::TechPaneRecords records);
    // Lets go of the stored records (a paint under way is finished first) for a host about to
    // feed the pane anew from a list it changes in place: a list the pane still shared would be
    // copied whole by the change.
    void releaseRecords();
    // The host is about to feed and paint the pane: the thread that builds and paints its series
    // (when it has one) gets ready for the work.
    void expectWork();
    // One drawing pass over the stored records.
    void drawChartView();
    // The settings and close buttons never show again.
    void hideConfigButton();
    bool hideConfigBtn() const { return m_hideConfigBtn; }
    // Re-reads the indicator's settings: tip switches, colours, visibility and texts.
    void updateTechIdxPreferenceState();

    // ---- Crosshair ----
    void hoverEntered() { m_mouseInside = true; }
    void hoverExited() { m_mouseInside = false; }
    bool isMouseInside() const { return m_mouseInside; }
    // The record under the host's crosshair (null: nothing changes).
    void hoverToRecord(const std::shared_ptr<QVChartRecord>& record);
    QVZView* topBar() const { return m_topBar; }
    // The value text at a height of the drawing area (y up from its bottom edge).
    QString priceTipsWithPoint(const QPointF& point) const;

    // ---- Header ----
    bool isEditState() const { return m_isEditState; }
    void setIsEditState(bool on);
    // The indicator menu, filled as the name button fills it (without showing it).
    QMenu* fillTechIdxMenu();
    // What the name button, a menu item, a tip and the two buttons do.
    void actionShowMenu();
    void menuItemClick(qint64 type);
    void switchLabelEnable(int tip);
    void actionConfig();
    void actionClose();

    // ---- State of the last pass (for the host and for checks) ----
    double maxValue() const { return m_maxValue; }
    double minValue() const { return m_minValue; }
    double xWidth() const { return m_xWidth; }
    double yHeight() const { return m_yHeight; }
    // The content area in the pane (under the top bar).
    QRectF contentRect() const;
    const qv::TechPaneLines& lines() const { return m_lines; }
    const qv::TechPaneTags& tags() const { return m_tags; }
    // The series painter with its entries (built now when the last pass left them to the paint).
    kLine* mainChart() const;
    const std::shared_ptr<QVChartRecord>& currentRecord() const { return m_currentRecord; }
    QVLabel* tipLabel(int n) const { return n >= 1 && n <= 4 ? m_tips[size_t(n - 1)] : nullptr; }
    QVBaseView* tipsBgView() const { return m_tipsBgView; }
    HoverButton* btnChartName() const { return m_btnChartName; }
    HoverButton* btnConfig() const { return m_btnConfig; }
    HoverButton* btnClose() const { return m_btnClose; }
    QMenu* menuTechIdx() const { return m_menuTechIdx; }

    // ---- Painting ahead ----
    // For a host that paints the picture under the pane itself: paints the drawing area (series,
    // reference lines, scale tags) on the pane's own worker thread straight into the host's
    // picture (picture: over the host's pixels, at its device pixel ratio; offset: where the
    // pane's origin lies in it, logical; area: the part of the drawing area to paint, in the
    // pane's coordinates) while the host paints elsewhere. The host calls finishPaintAhead()
    // before its paint returns; the pane's own paint that follows onto those pixels then leaves
    // them. Nothing of the pane may change in between, and nothing else may paint those pixels
    // meanwhile. False (nothing started) when there is nothing to paint.
    // With a valid background the area is cleared to it first (the host leaves it uncleared).
    bool startPaintAhead(QImage picture, const QPointF& offset, const QRectF& area, const QColor& background = QColor());
    void finishPaintAhead();
    // Whether the last paint found its drawing area painted ahead.
    bool lastPaintWasAhead() const { return m_lastPaintAhead; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    quint32 implementedHandlers() const override;
    bool handleMouseDownAtView(QVZView* view, QMouseEvent* event) override;
    bool handleMouseEnteredAtView(QVZView* view, QEvent* event) override;
    bool handleMouseMovedAtView(QVZView* view, QMouseEvent* event) override;
    bool handleMouseExitedAtView(QVZView* view, QEvent* event) override;

    void initBaseUI();
    void setUp();
    void layoutIfResized();
    void layoutBaseUI();
    // The name button, the settings and close buttons after it and the tips area.
    void layoutHeader();
    int nameRightEdge() const;
    void updateTipsFrames();
    void applyEditState();
    void updateTipsWithRecord(const QVChartRecord* record);
    void techIdxPreferencesChange(qint64 type);
    qv::TechPaneScaleInput scaleInput() const;
    void drawSeries();
    void setEditStateFromPointer(const QPoint& topBarPoint, bool moved);
    HoverButton* makeButton(const char* image, void (QVKlineTechIdxView::*action)());

    qv::WeakDelegate<KLineTechIdxProtocol> m_delegate;

    QSize m_currentSize{-1, -1};
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_mouseInside = false;
    bool m_resetTags = false;
    bool m_typeShown = false; // the name button and tips show m_volChartType

    qint64 m_volChartType = 0;
    double m_leftMargin = 0;
    double m_rightMargin = 0;
    double m_kLineWidth = 5;
    double m_kLinePadding = 1;
    double m_kLineLvl = 4;
    qint64 m_chartType = 2;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_isContainLastKIdx = false;
    bool m_isMarketKline = false;
    bool m_isHistoryChangedChart = false;
    bool m_hideConfigBtn = false;
    bool m_isEditState = false;
    QList<double> m_verticalSepLinesX;
    QColor m_asColor, m_desColor;
    QColor m_lineColor, m_textColor;
    double m_xWidth = 0;
    double m_yHeight = 0;

    QList<std::shared_ptr<QVChartRecord>> m_visibleKDatas;
    std::shared_ptr<QVChartRecord> m_currentRecord;

    QVZView* m_topBar = nullptr;
    QVBaseView* m_tipsBgView = nullptr;
    std::array<QVLabel*, 4> m_tips{};
    HoverButton* m_btnChartName = nullptr;
    HoverButton* m_btnConfig = nullptr;
    HoverButton* m_btnClose = nullptr;
    QMenu* m_menuTechIdx = nullptr; // a child of the pane, made on first use

    // The series painter, made on the first drawing, and the reference-line painters of the last.
    std::unique_ptr<kLine> m_mainChart;
    // What the series painter's entries are built from: a pass leaves them to the paint that
    // draws them (on the pane's worker when painted ahead), and a pass that no paint follows
    // costs nothing.
    struct PendingSeries {
        QList<std::shared_ptr<QVChartRecord>> records;
        qint64 type = 0;
        qv::TechPaneRange range;
        qv::TechPanePlacement place;
    };
    mutable std::optional<PendingSeries> m_pendingSeries;
    // Builds the pending entries into the series painter (on the thread that paints).
    void buildPendingSeries() const;
    std::vector<std::unique_ptr<kLine>> m_lineViews;
    qv::TechPaneLines m_lines;
    qv::TechPaneTags m_tags;

    // Laid-out scale tag texts, kept from paint to paint (the same values come back while
    // scrolling). A laid-out text holds the font engines of the thread that laid it out, so the
    // worker thread keeps a cache of its own.
    struct TagTexts {
        QHash<QString, QStaticText> texts;
        QFont font;
    };
    // What a paint of the drawing area reads of the widget, taken on the main thread.
    struct PaintInput {
        QRectF content;
        QFont font;
        QColor text;
        bool tags = true;
        bool operator==(const PaintInput&) const = default;
    };
    PaintInput paintInput() const;
    // Paints the drawing area, clipped further to clip (pane coordinates) when given.
    void paintContent(QPainter& p, const PaintInput& in, TagTexts& cache, const QRectF& clip = QRectF());
    void dropPaintAhead();

    TagTexts m_tagTexts;
    // Painting ahead (startPaintAhead): the worker thread, kept for the pane, and what the last
    // start painted where.
    std::unique_ptr<qv::SerialWorker> m_worker;
    TagTexts m_workerTagTexts;
    PaintInput m_aheadInput;
    QPointF m_aheadOrigin;
    const uchar* m_aheadBits = nullptr;
    bool m_aheadStarted = false;
    // The pending entries were handed to the worker with the redraw (this thread leaves them
    // alone until it has waited for the worker).
    bool m_seriesHandedOver = false;
    // From this many bars on, a pane's entries and paint go to its own thread.
    static constexpr qsizetype kRecordsWorthAnotherThread = 200;
    bool m_lastPaintAhead = false;
};
