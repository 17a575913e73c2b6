#include "indicator/panes/QVKlineTechIdxView.h"

#include "ui/chart/KLineCommonViews.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVChartRecord.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSerialWorker.h"
#include "ui/grid/QVNumberFit.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/model/TechPaneTips.h"
#include "indicator/painter/kLine.h"
#include "indicator/painter/kLineRaster.h"
#include "indicator/settings/QVTechConfigView.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double kPaneNameX = 12;
constexpr double kPaneNameWidth = 68;
constexpr double kPaneButtonSize = 16;
constexpr double kPaneButtonGap = 6;
constexpr double kPaneTipHeight = 12;

QColor paneSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

qint64 paneModelBound(qint64 type, const char* field, qint64 fallback)
{
    const auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(
        KLineCommon::techIdxTipsWithType(type));
    if (!model)
        return fallback;
    const QVariant v = model->valueForKey(QString::fromLatin1(field));
    return v.isValid() ? v.toLongLong() : fallback;
}

// A painter frame on whole pixels (its right edge rounded up): a painter clips to its frame, and
// a clip off the pixel grid makes the raster engine clip every span by a mask.
QRectF paneClipFrame(const QRectF& frame)
{
    const double left = std::floor(frame.x());
    const double top = std::floor(frame.y());
    return QRectF(left, top, std::ceil(frame.right()) - left, std::ceil(frame.bottom()) - top);
}

} // namespace

QVKlineTechIdxView::QVKlineTechIdxView(QWidget* parent) : QWidget(parent)
{
    initBaseUI();
}

QVKlineTechIdxView::~QVKlineTechIdxView()
{
    finishPaintAhead();
    m_tags.reset();
    m_lineViews.clear();
}

HoverButton* QVKlineTechIdxView::makeButton(const char* image, void (QVKlineTechIdxView::*action)())
{
    auto* b = new HoverButton(m_topBar);
    const QPixmap pixmap = qv::skinImage(QString::fromLatin1(image));
    b->setImage(pixmap);
    b->setAlternateImage(pixmap);
    b->setNeedHover(false);
    b->setHoverBorder(false);
    b->setCheckable(false);
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    qv::setFontPixels(f, 12);
    b->setFont(f);
    connect(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    return b;
}

void QVKlineTechIdxView::initBaseUI()
{
    m_topBar = new QVZView(this);
    m_topBar->setGeometry(0, 0, 200, int(kTopBarHeight));
    m_topBar->setDelegate(this);
    m_topBar->setDrawsBackground(true);
    m_topBar->setBackgroundColor(paneSkin("kTheme_kline_subtitle_bg"));

    m_tipsBgView = new QVBaseView(m_topBar);
    m_tipsBgView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_btnChartName = makeButton("QVStock_fold_down", &QVKlineTechIdxView::actionShowMenu);
    m_btnChartName->setLayoutDirection(Qt::LeftToRight);
    m_btnConfig = makeButton("QVStock_Panel_setter", &QVKlineTechIdxView::actionConfig);
    m_btnClose = makeButton("QVPanel_closed", &QVKlineTechIdxView::actionClose);
    m_btnChartName->setObjectName(QStringLiteral("btnChartName"));
    m_btnConfig->setObjectName(QStringLiteral("btnConfig"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));

    const char* starts[4] = {"#67ACAC", "#DDD674", "#B16EB1", "#B16EB1"};
    for (int i = 0; i < 4; ++i) {
        QVLabel* l = KLineCommonViews::addLabelWithTitle(QString(), m_tipsBgView, QColor(QString::fromLatin1(starts[i])),
                                                         11, Qt::AlignLeft | Qt::AlignVCenter);
        l->setObjectName(QStringLiteral("tip%1").arg(i + 1));
        m_tips[size_t(i)] = l;
    }
    setUp();
    // Announced by the settings window, the overlay rows and the panes alike.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVTechConfigView::kChangeTechPerferNotification, [this](const QVNotification& n) {
            const qint64 type = QVTechConfigView::changedTechType(n);
            if (type >= 0)
                techIdxPreferencesChange(type);
        });
    qv::followTheme(this, [this] {
        setUp();
        updateTechIdxPreferenceState();
    });
    m_isHistoryChangedChart = false;
    setVolChartType(m_volChartType);
    applyEditState();
}

void QVKlineTechIdxView::setUp()
{
    dropPaintAhead();
    m_textColor = paneSkin("kTheme_t_ksidebar_value");
    m_lineColor = paneSkin("kTheme_l_kgrid_split");
    if (m_topBar)
        m_topBar->setBackgroundColor(paneSkin("kTheme_kline_subtitle_bg"));
    if (m_btnChartName)
        m_btnChartName->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;text-align:left;border:none;background:transparent;padding:0;}")
                .arg(m_textColor.name(QColor::HexArgb)));
    for (HoverButton* b : {m_btnConfig, m_btnClose})
        if (b)
            b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0;}"));
    // The series painter keeps the skin colours it fell back on: a new skin is read again.
    if (m_mainChart) {
        m_mainChart->setAsColor(m_asColor);
        m_mainChart->setDesColor(m_desColor);
        m_mainChart->setColor(m_lineColor);
    }
    m_maxValue = 0;
    m_minValue = DBL_MAX;
    drawChartView();
}

void QVKlineTechIdxView::setFrame(const QRect& frame)
{
    setGeometry(frame);
    layoutIfResized();
}

void QVKlineTechIdxView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutIfResized();
}

void QVKlineTechIdxView::layoutIfResized()
{
    // The same size leaves the entries being built alone (a host sets the frame at every redraw).
    if (size() == m_currentSize)
        return;
    dropPaintAhead();
    m_currentSize = size();
    layoutBaseUI();
}

void QVKlineTechIdxView::setIsMarketKline(bool on)
{
    if (on == m_isMarketKline)
        return;
    m_isMarketKline = on;
    layoutBaseUI();
}

QRectF QVKlineTechIdxView::contentRect() const
{
    const double bar = m_isMarketKline ? 0 : kTopBarHeight;
    return QRectF(0, bar, width(), std::max(0.0, height() - bar));
}

void QVKlineTechIdxView::layoutBaseUI()
{
    const int bar = m_isMarketKline ? 0 : int(kTopBarHeight);
    m_topBar->setGeometry(0, 0, width(), bar);
    m_topBar->setVisible(bar > 0);
    layoutHeader();
    setUp();
    updateTipsFrames();
}

void QVKlineTechIdxView::layoutHeader()
{
    const int bar = m_topBar->height();
    const int buttonY = int((bar - kPaneButtonSize) * 0.5);
    // A name longer than the button's own width (the valuation ratios, some English names)
    // widens it, so that it is never cut; what stands beside it starts after it.
    const int text = m_btnChartName->fontMetrics().horizontalAdvance(m_btnChartName->text());
    const int nameWidth = std::max(int(kPaneNameWidth), text + m_btnChartName->iconSize().width() + 10);
    m_btnChartName->setGeometry(int(kPaneNameX), buttonY, nameWidth, int(kPaneButtonSize));
    const int nameRight = nameRightEdge();
    m_btnConfig->setGeometry(nameRight + int(kPaneButtonGap), buttonY, int(kPaneButtonSize), int(kPaneButtonSize));
    m_btnClose->setGeometry(m_btnConfig->geometry().right() + 1 + int(kPaneButtonGap), buttonY, int(kPaneButtonSize),
                            int(kPaneButtonSize));
    m_tipsBgView->setGeometry(nameRight, 0, std::max(0, m_topBar->width() - nameRight), bar);
}

int QVKlineTechIdxView::nameRightEdge() const
{
    return m_btnChartName->geometry().right() + 1;
}

void QVKlineTechIdxView::updateTipsFrames()
{
    const int bar = m_isMarketKline ? 0 : int(kTopBarHeight);
    // The tips take the bar's height, centred in it: a line of their font (with the taller
    // fallback of 万 and 亿) stands higher than the slot of kPaneTipHeight.
    const int tipHeight = std::max(int(kPaneTipHeight), bar);
    const int y = int(std::trunc((bar - tipHeight) * 0.5));
    // A value longer than the slot (a volume average in 万 with its decimals) widens it, so no
    // number is cut; in a narrow chart the tips close up and take smaller fonts before one is
    // left out (TechPaneTips). Widths are kept per text and font: measuring lays the text out, a
    // scroll brings the same values back, and the label measures the same text again when it paints.
    std::array<bool, 4> shown{};
    std::array<QFont, 4> fonts;
    for (int i = 0; i < 4; ++i) {
        const QVariant s = m_tips[size_t(i)]->property("tipShown");
        shown[size_t(i)] = !s.isValid() || s.toBool();
        fonts[size_t(i)] = m_tips[size_t(i)]->font();
    }
    const auto advance = [&](int tip, int pixels) {
        QFont f = fonts[size_t(tip)];
        qv::setFontPixels(f, pixels);
        return qv::cachedTextAdvance(f, m_tips[size_t(tip)]->text());
    };
    const qv::TechPaneTipsLayout layout = qv::techPaneTipsLayout(shown, m_tipsBgView->width(), advance);
    for (int i = 0; i < 4; ++i) {
        QVLabel* l = m_tips[size_t(i)];
        const qv::TechPaneTipPlace& at = layout.places[size_t(i)];
        if (std::lround(qv::fontPixels(l->font())) != layout.pixels) {
            QFont f = l->font();
            qv::setFontPixels(f, layout.pixels);
            l->setFont(f);
        }
        // A tip the type does not show takes no room (nor a click).
        l->setGeometry(at.x, y, shown[size_t(i)] ? at.width : 0, tipHeight);
        if (l->property("tipShown").isValid())
            l->setVisible(shown[size_t(i)] && at.shown);
    }
}

void QVKlineTechIdxView::setVolChartType(qint64 type)
{
    dropPaintAhead();
    // The hosts hand the type again at every redraw: the same type changes nothing (settings
    // changes come by notification).
    if (type == m_volChartType && m_typeShown)
        return;
    m_typeShown = true;
    if (type != m_volChartType) {
        m_resetTags = true;
        m_pendingSeries.reset();
        if (m_mainChart) {
            m_mainChart->setPoints({});
            update();
        }
    }
    m_volChartType = type;
    m_btnChartName->setText(KLineCommon::techIdxLocalizedTipsWithType(type));
    layoutHeader();
    updateTechIdxPreferenceState();
}

void QVKlineTechIdxView::hideConfigButton()
{
    m_hideConfigBtn = true;
    applyEditState();
}

void QVKlineTechIdxView::setIsEditState(bool on)
{
    m_isEditState = on;
    applyEditState();
}

void QVKlineTechIdxView::applyEditState()
{
    const bool showTips = m_hideConfigBtn || !m_isEditState;
    const bool showButtons = !m_hideConfigBtn && m_isEditState;
    m_tipsBgView->setVisible(showTips);
    if (showTips) {
        const int nameRight = nameRightEdge();
        m_tipsBgView->setGeometry(nameRight, 0, std::max(0, m_topBar->width() - nameRight), m_topBar->height());
    }
    m_btnConfig->setVisible(showButtons);
    m_btnClose->setVisible(showButtons);
}

void QVKlineTechIdxView::updateTechIdxPreferenceState()
{
    const auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(
        KLineCommon::techIdxTipsWithType(m_volChartType));
    const auto states = qv::techPaneTipStates(m_volChartType, model.get());
    for (int i = 0; i < 4; ++i) {
        QVLabel* l = m_tips[size_t(i)];
        const qv::TechPaneTipState& s = states[size_t(i)];
        l->setEnabled(true); // the colour says whether the line is on
        l->setProperty("lineEnabled", s.enabled);
        // The tip is written in its line's colour, a shade of it that reads on the bar.
        if (s.colour.isValid())
            l->setTextColor(qv::readableShade(s.colour, paneSkin("kTheme_kline_subtitle_bg")));
        l->setProperty("tipShown", s.visible);
        l->setVisible(s.visible);
    }
    applyEditState();
    updateTipsWithRecord(m_currentRecord.get());
}

void QVKlineTechIdxView::updateTipsWithRecord(const QVChartRecord* record)
{
    const auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(
        KLineCommon::techIdxTipsWithType(m_volChartType));
    const auto texts = qv::techPaneTipTexts(m_volChartType, record, model.get());
    for (int i = 0; i < 4; ++i)
        m_tips[size_t(i)]->setText(texts[size_t(i)]);
    updateTipsFrames();
}

void QVKlineTechIdxView::techIdxPreferencesChange(qint64 type)
{
    if (type == m_volChartType) {
        updateTechIdxPreferenceState();
        update();
    }
}

void QVKlineTechIdxView::hoverToRecord(const std::shared_ptr<QVChartRecord>& record)
{
    if (!record)
        return;
    m_currentRecord = record;
    updateTipsWithRecord(record.get());
}

QString QVKlineTechIdxView::priceTipsWithPoint(const QPointF& point) const
{
    const bool volumes = volChartType() == qv::kPaneVOL || volChartType() == qv::kPaneVOLV;
    return qv::techPanePriceTip(m_maxValue, m_minValue, m_yHeight, point.y(), volumes);
}

// ---- Drawing ----

void QVKlineTechIdxView::redrawChartWithData(const QList<std::shared_ptr<QVChartRecord>>& records)
{
    m_visibleKDatas = records;
    drawChartView();
}

void QVKlineTechIdxView::redrawChartWithData(qv::TechPaneRecords records)
{
    m_visibleKDatas = QList<std::shared_ptr<QVChartRecord>>(records.begin(), records.end());
    drawChartView();
}

void QVKlineTechIdxView::releaseRecords()
{
    dropPaintAhead();
    m_visibleKDatas = {};
    // A series not built yet is set anew by the coming pass.
    m_pendingSeries.reset();
}

qv::TechPaneScaleInput QVKlineTechIdxView::scaleInput() const
{
    qv::TechPaneScaleInput in;
    in.type = m_volChartType;
    in.chartType = m_chartType;
    in.marketType = m_marketType;
    in.stockType = m_stockType;
    in.maxValue = m_maxValue;
    in.minValue = m_minValue;
    in.yHeight = m_yHeight;
    in.xWidth = m_xWidth;
    in.leftMargin = m_leftMargin;
    in.rightMargin = m_rightMargin;
    in.contentWidth = width();
    in.verticalSepLinesX = m_verticalSepLinesX;
    if (m_volChartType == qv::kPaneRSI) {
        in.rsiLower = paneModelBound(qv::kPaneRSI, "lowerValue", 20);
        in.rsiUpper = paneModelBound(qv::kPaneRSI, "upperValue", 80);
    } else if (m_volChartType == qv::kPaneWR) {
        in.wrLower = paneModelBound(qv::kPaneWR, "lowerValue", 20);
        in.wrUpper = paneModelBound(qv::kPaneWR, "upperValue", 80);
    }
    return in;
}

void QVKlineTechIdxView::drawChartView()
{
    dropPaintAhead();
    if (!m_topBar)
        return;
    const QRectF content = contentRect();
    m_yHeight = content.height();
    m_xWidth = width() - m_leftMargin - m_rightMargin;
    // The reference-line painters of the last pass are set up anew (kept as objects: a pass
    // happens at every scroll step).
    size_t usedLines = 0;
    m_lines = {};
    if (m_resetTags)
        m_tags.reset();

    const qv::TechPaneRecords records(m_visibleKDatas.constData(), size_t(m_visibleKDatas.size()));
    if (const auto range = qv::techPaneValueRange(m_volChartType, m_chartType, records)) {
        m_maxValue = range->maxValue;
        m_minValue = range->minValue;
    }
    const qv::TechPaneScaleInput in = scaleInput();
    if (!m_isHistoryChangedChart) {
        m_lines = qv::techPaneLines(in);
        const QRectF lineFrame = paneClipFrame(QRectF(m_leftMargin, content.y(), m_xWidth + 0.5, m_yHeight));
        const QRectF borderFrame = paneClipFrame(QRectF(m_leftMargin, content.y(), m_xWidth, m_yHeight));
        const auto addPainter = [&](qint64 code, const QVariantList& points, const QRectF& frame) {
            if (usedLines == m_lineViews.size())
                m_lineViews.push_back(std::make_unique<kLine>());
            kLine* line = m_lineViews[usedLines++].get();
            line->setIsDash(false);
            line->setFrame(frame);
            line->setDrawingType(code);
            line->setKlineLvl(m_kLineLvl);
            line->setChartType(m_chartType);
            line->setLineWidth(1.0);
            line->setPoints(points);
            line->setColor(m_lineColor);
        };
        for (const qv::TechPaneLines::Segment& s : std::as_const(m_lines.borders))
            addPainter(kLine::kPlainLine, {QVariant(s.start), QVariant(s.end)}, borderFrame);
        if (!m_lines.grid.isEmpty())
            addPainter(kLine::kHorizontalBarriers, m_lines.grid, lineFrame);
        if (!m_lines.levels.isEmpty())
            addPainter(kLine::kHorizontalBarriers, m_lines.levels, lineFrame);
        if (!m_lines.separators.isEmpty())
            addPainter(kLine::kVerticalBarriers, m_lines.separators, lineFrame);
    }
    m_lineViews.resize(usedLines);

    const bool drawn = m_volChartType >= qv::kPaneVOL && m_volChartType <= qv::kPaneRSI;
    if (!drawn && m_chartType < 2) {
        update();
        return;
    }
    drawSeries();
    if (!m_isHistoryChangedChart) {
        m_tags.layout(in);
        // No record (nothing traded yet, no data): the scale is a placeholder, its figures are
        // not shown.
        if (m_visibleKDatas.isEmpty())
            m_tags.reset();
        m_resetTags = false;
        // While the pointer is inside, the tips keep the crosshair's record, unless the records
        // handed over no longer hold it (another security or adjustment came in under the
        // pointer): then the newest bar's, until the crosshair hovers again. Either way they
        // show the record's values as they are now (a live bar, values computed since).
        const bool hoverStands = m_mouseInside && m_currentRecord &&
                                 std::find(m_visibleKDatas.crbegin(), m_visibleKDatas.crend(), m_currentRecord) !=
                                     m_visibleKDatas.crend();
        if (!hoverStands)
            m_currentRecord = m_visibleKDatas.isEmpty() ? nullptr : m_visibleKDatas.constLast();
        updateTipsWithRecord(m_currentRecord.get());
    }
    update();
}

void QVKlineTechIdxView::drawSeries()
{
    const qint64 type = m_volChartType;
    if (type < qv::kPaneVOL || type > qv::kPaneIV)
        return;
    const QRectF content = contentRect();
    if (!m_mainChart) {
        m_mainChart = std::make_unique<kLine>();
        m_mainChart->setColor(m_lineColor);
    }
    qv::TechPanePlacement place;
    place.yHeight = m_yHeight;
    place.kLineWidth = m_kLineWidth;
    place.kLinePadding = m_kLinePadding;
    place.chartType = m_chartType;
    m_pendingSeries = PendingSeries{m_visibleKDatas, type, qv::TechPaneRange{m_maxValue, m_minValue}, place};
    const bool bars = type == qv::kPaneVOL || type == qv::kPaneMACD || type == qv::kPaneVOLV;
    kLine& p = *m_mainChart;
    p.setFrame(paneClipFrame(QRectF(m_leftMargin, content.y(), m_xWidth + 0.5, m_yHeight)));
    p.setDrawingType(100 + type);
    p.setKlineLvl(m_kLineLvl);
    p.setChartType(m_chartType);
    p.setSharedElements(nullptr);
    p.setLineWidth(bars ? m_kLineWidth : 1.0);
    p.setIsContainLastKIdx(m_isContainLastKIdx);
    if (type == qv::kPaneVOL) {
        if (m_asColor.isValid())
            p.setAsColor(m_asColor);
        if (m_desColor.isValid())
            p.setDesColor(m_desColor);
    }
    // Many bars: the entries are built on the pane's thread from now on, while this thread goes
    // on with the redraw, and are ready (or nearly) when the paint comes. They are built from the
    // numbers this thread reads into the records first.
    if (m_visibleKDatas.size() >= kRecordsWorthAnotherThread && isVisible()) {
        qv::techPaneReadRecordNumbers(type, qv::TechPaneRecords(m_visibleKDatas.constData(),
                                                                size_t(m_visibleKDatas.size())));
        if (!m_worker)
            m_worker = std::make_unique<qv::SerialWorker>();
        m_worker->queue([this](bool) { buildPendingSeries(); });
        m_seriesHandedOver = true;
    }
}

void QVKlineTechIdxView::expectWork()
{
    if (m_worker && isVisible())
        m_worker->expect();
}

void QVKlineTechIdxView::buildPendingSeries() const
{
    if (!m_pendingSeries)
        return;
    const PendingSeries s = std::move(*m_pendingSeries);
    m_pendingSeries.reset();
    qv::PointElements points;
    // A constant IV has nothing to draw.
    if (s.type != qv::kPaneIV || s.range.maxValue != s.range.minValue)
        points = qv::techPaneElements(s.type, qv::TechPaneRecords(s.records.constData(), size_t(s.records.size())),
                                      s.range, s.place);
    if (m_mainChart)
        m_mainChart->setElements(std::move(points));
}

kLine* QVKlineTechIdxView::mainChart() const
{
    if (m_worker)
        m_worker->wait();
    buildPendingSeries();
    return m_mainChart.get();
}

QVKlineTechIdxView::PaintInput QVKlineTechIdxView::paintInput() const
{
    PaintInput in;
    in.content = contentRect();
    in.font = font();
    qv::setFontPixels(in.font, 10);
    in.text = m_textColor;
    in.tags = !m_isHistoryChangedChart;
    return in;
}

void QVKlineTechIdxView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const PaintInput in = paintInput();
    m_lastPaintAhead = false;
    // What the pane's thread has in hand is done before this thread paints.
    finishPaintAhead();
    if (in.content.height() <= 0)
        return;
    if (m_aheadStarted) {
        m_aheadStarted = false;
        // Painted already when this paint lands on the very pixels painted ahead, for the same
        // state (a paint into another picture, a grab say, paints as usual).
        if (m_aheadInput == in && m_aheadBits && qv::kline::RasterTarget::pixelAddress(p, m_aheadOrigin) == m_aheadBits) {
            m_lastPaintAhead = true;
            return;
        }
    }
    paintContent(p, in, m_tagTexts);
}

void QVKlineTechIdxView::paintContent(QPainter& p, const PaintInput& in, TagTexts& cache, const QRectF& clip)
{
    const QRectF& content = in.content;
    p.setClipRect(clip.isNull() ? content : content & clip);
    for (const auto& line : m_lineViews)
        line->paint(p);
    buildPendingSeries();
    if (m_mainChart)
        m_mainChart->paint(p);
    if (!in.tags)
        return;
    // Scale tags: 10-point text in the text colour, y up from the content's bottom edge.
    p.setFont(in.font);
    p.setPen(in.text);
    const double bottom = content.y() + content.height();
    if (cache.texts.size() > 256 || cache.font != in.font) {
        cache.texts.clear();
        cache.font = in.font;
    }
    for (const qv::TechPaneTag& tag : m_tags.shownTags()) {
        const QRectF r(tag.frame.x(), bottom - tag.frame.y() - tag.frame.height(), tag.frame.width(),
                       tag.frame.height());
        auto it = cache.texts.find(tag.text);
        if (it == cache.texts.end()) {
            QStaticText text(tag.text);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), in.font);
            it = cache.texts.insert(tag.text, text);
        }
        const QSizeF size = it->size();
        const double x = tag.alignRight ? r.right() - size.width() : r.x();
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawStaticText(QPointF(x, r.y() + (r.height() - size.height()) / 2), *it);
        p.restore();
    }
}

bool QVKlineTechIdxView::startPaintAhead(QImage picture, const QPointF& offset, const QRectF& area,
                                         const QColor& background)
{
    // Not waited for: the entries being built (see drawSeries) are the job before this one.
    m_aheadStarted = false;
    const PaintInput in = paintInput();
    const QRectF part = in.content & area;
    if (part.isEmpty() || picture.isNull() || !isVisible())
        return false;
    // The first pixel painted, for telling the pane's own paint that lands there.
    const qreal dpr = picture.devicePixelRatio();
    const QPointF first = (part.topLeft() + offset) * dpr;
    const int x = int(std::floor(first.x())), y = int(std::floor(first.y()));
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return false;
    if (!m_worker)
        m_worker = std::make_unique<qv::SerialWorker>();
    m_aheadInput = in;
    m_aheadOrigin = part.topLeft();
    m_aheadBits = picture.constBits() + qsizetype(y) * picture.bytesPerLine() + qsizetype(x) * 4;
    m_aheadStarted = true;
    // The entries are built on the worker, from numbers this thread has read into the records
    // (already, when they were handed over with the redraw).
    if (!m_seriesHandedOver && m_pendingSeries)
        qv::techPaneReadRecordNumbers(
            m_pendingSeries->type,
            qv::TechPaneRecords(m_pendingSeries->records.constData(), size_t(m_pendingSeries->records.size())));
    m_worker->queue([this, in, offset, part, background, picture = std::move(picture)](bool onWorker) mutable {
        QPainter p(&picture);
        p.translate(offset);
        if (background.isValid())
            p.fillRect(part, background);
        paintContent(p, in, onWorker ? m_workerTagTexts : m_tagTexts, part);
    });
    return true;
}

void QVKlineTechIdxView::finishPaintAhead()
{
    if (m_worker)
        m_worker->wait();
    m_seriesHandedOver = false;
}

void QVKlineTechIdxView::dropPaintAhead()
{
    finishPaintAhead();
    m_aheadStarted = false;
}

// ---- Header ----

QMenu* QVKlineTechIdxView::fillTechIdxMenu()
{
    KLineTechIdxProtocol* d = m_delegate.get();
    if (!d)
        return nullptr;
    const QList<qint64> types = d->techIdxViewGetAllTypes(this);
    if (types.isEmpty())
        return nullptr;
    if (!m_menuTechIdx)
        m_menuTechIdx = new QMenu(this);
    m_menuTechIdx->clear();
    const QList<qint64> selected = d->techIdxViewGetSelTechTypes(this);
    KLineCommon::setTechItemForMenu(m_menuTechIdx, types, selected, [this](qint64 type) { menuItemClick(type); });
    return m_menuTechIdx;
}

void QVKlineTechIdxView::actionShowMenu()
{
    if (QMenu* menu = fillTechIdxMenu())
        KLineCommon::popCarouselStyleAction(m_btnChartName, menu);
}

void QVKlineTechIdxView::menuItemClick(qint64 type)
{
    KLineTechIdxProtocol* d = m_delegate.get();
    if (!d || d->techIdxViewGetSelTechTypes(this).contains(type))
        return;
    d->klineTechIdxViewDidSelectVolType(this, type);
    setVolChartType(type);
    drawChartView();
}

void QVKlineTechIdxView::actionConfig()
{
    if (KLineTechIdxProtocol* d = m_delegate.get())
        d->klineTechIdxViewDidClickConfig(this);
}

void QVKlineTechIdxView::actionClose()
{
    if (KLineTechIdxProtocol* d = m_delegate.get())
        d->klineTechIdxViewWillClose(this);
}

void QVKlineTechIdxView::switchLabelEnable(int tip)
{
    if (!qv::techPaneToggleLine(m_volChartType, tip))
        return;
    QVTechConfigView::postChangeTechPerfer(m_volChartType);
}

quint32 QVKlineTechIdxView::implementedHandlers() const
{
    return MouseDown | MouseMoved | MouseEntered | MouseExited;
}

bool QVKlineTechIdxView::handleMouseDownAtView(QVZView*, QMouseEvent* event)
{
    if (!m_tipsBgView->isVisible())
        return false;
    const QPoint at = m_tipsBgView->mapFrom(m_topBar, event->position().toPoint());
    for (int i = 0; i < 4; ++i) {
        if (m_tips[size_t(i)]->geometry().contains(at)) {
            switchLabelEnable(i + 1);
            return true;
        }
    }
    return false;
}

void QVKlineTechIdxView::setEditStateFromPointer(const QPoint& at, bool moved)
{
    QRect test = m_btnChartName->geometry();
    if (moved && m_isEditState)
        test.setWidth(m_btnClose->geometry().right() + 1 - test.left() + 2);
    setIsEditState(test.contains(at));
}

bool QVKlineTechIdxView::handleMouseEnteredAtView(QVZView*, QEvent*)
{
    setEditStateFromPointer(m_topBar->mapFromGlobal(QCursor::pos()), false);
    return true;
}

bool QVKlineTechIdxView::handleMouseMovedAtView(QVZView*, QMouseEvent* event)
{
    setEditStateFromPointer(event->position().toPoint(), true);
    return true;
}

bool QVKlineTechIdxView::handleMouseExitedAtView(QVZView*, QEvent*)
{
    setIsEditState(false);
    return true;
}
