/*
 * Lays out and paints a profit chart with two curves, one for expiry and one intraday, and
 * supplies free helpers for the frame, price scale, text and hover marks. setChartDataArr takes
 * the samples and derives the value range, the cached points, the runs between zero samples and
 * the labels, in that order; painting and hovering then read only that state. m_pointsValid tells
 * whether the cached points may be used. The break-even and run lists hold indexes into m_data, so
 * they must be rebuilt whenever it changes. Most layout is in chart coordinates, with y counted up
 * from the bottom edge, and QVOptChartGeometry::toWidget turns it into widget coordinates. Hover
 * handlers snap to the nearest sample and report it through the mouse blocks.
 */
#include "analysis/options/profit/QVOptionProfitChartView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace qv {

// Starts from the application font, so the family follows the application and only the size is set
// here.
QFont optChartFont(double pointSize)
{
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, pointSize);
    return font;
}

// Builds a tag that starts hidden, so the caller decides when it appears. It ignores the mouse, so
// moves over it still reach the chart underneath.
QVLabel* creatOptChartTipLabel(QWidget* parent)
{
    auto* label = new QVLabel(parent);
    label->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
    // The skin's date grey where it reads on the tag (the dark skin), else white (the white skin's
    // grey on its slate tag read 1.1:1).
    const auto paint = [label] {
        const QColor tag = qv::skinColor(QStringLiteral("kTheme_kline_cross_bg"));
        label->setTextColor(qv::ThemeColor(qv::readableTextColor(tag, qv::skinColor(QStringLiteral("kTheme_t_kline_date")),
                                                                 QColor(Qt::white))));
    };
    paint();
    // paint ran once above for the first colours; handed over here, it can choose the text colour
    // again against the tag colour of a new skin.
    qv::followTheme(label, paint);
    label->setFont(optChartFont(10));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

// A transparent overlay, so that moving the hover line and dots does not need new curves or labels
// to be laid out. It takes the chart's rectangle only once, here; the chart's resizeEvent has to
// keep it in step.
OptChartHoverLayer::OptChartHoverLayer(const qv::ThemeColor& lineColor, QWidget* chart)
    : QWidget(chart), m_lineColor(lineColor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(chart->rect());
}

// Both ends are in widget coordinates. Once set, the line stays for the life of the layer: hiding
// it means deleting the layer.
void OptChartHoverLayer::setLine(const QPointF& from, const QPointF& to)
{
    m_hasLine = true;
    m_from = from;
    m_to = to;
    update();
}

void OptChartHoverLayer::setDots(const QList<Dot>& dots)
{
    m_dots = dots;
    update();
}

void OptChartHoverLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hasLine) {
        // Qt counts dash lengths in pen widths, so at width 1 the pattern is 6 on and 6 off. The
        // flat cap keeps the dashes from growing into the gaps.
        QPen pen(m_lineColor.color(), 1);
        pen.setDashPattern({6, 6});
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(m_from, m_to);
    }
    // The dots come after the line, so they cover it where they meet.
    painter.setPen(Qt::NoPen);
    constexpr double r = QVOptChartGeometry::kDotDiameter / 2;
    for (const Dot& dot : m_dots) {
        painter.setBrush(dot.fill.color());
        painter.drawEllipse(dot.center, r, r);
    }
}

} // namespace qv

namespace {

// Two to the 63rd. A double holds this power of two exactly, so comparing with == in
// setChartDataArr is reliable.
constexpr double kTwoTo63 = 9223372036854775808.0;

} // namespace

namespace qv {

// Takes either a literal colour that starts with '#' or the name of a skin colour. The name is
// read at once, so it must not be null.
QColor optChartColor(const char* name)
{
    return name[0] == '#' ? QColor(QString::fromLatin1(name)) : qv::skinColor(QString::fromLatin1(name));
}

// Measures at size 10, the size the tags and scale labels are drawn in. Text in another font has
// to be measured with that font, as optChartAxisTitleRect does.
double optChartTextWidth(const QString& text)
{
    return qv::CountString::widthWithTextFontSizeMaxHeight(text, 10, 15);
}

// The plot keeps margins of 10 at the left and right, 20 at the bottom and 30 at the top. A 300 by
// 200 chart thus gets a plot from x 10 to 290 and from height 20 to 170. The same numbers recur in
// the ticks, the hover line and the label placing, so they must change together.
void drawOptChartFrame(QPainter& painter, const QVOptChartGeometry& geo, double w, double h)
{
    const QColor line = optChartColor("kTheme_kmain_bg2");
    const auto seg = [&](QPointF a, QPointF b) { qv::drawLine(painter, geo.toWidget(a), geo.toWidget(b), line, 1, false); };
    seg({10, 20}, {w - 10, 20});
    seg({w - 10, 20}, {w - 10, h - 30});
    seg({10, 20}, {10, h - 30});
    seg({10, h - 30}, {w - 10, h - 30});
}

void drawOptChartPriceScale(QPainter& painter, const QVOptChartGeometry& geo, double w, double h,
                            const QVLabel& lastPriceLabel, const QString& lastPrice)
{
    const QColor line = optChartColor("kTheme_kmain_bg2");
    const QColor text = optChartColor("kTheme_t_ksidebar_value");
    // Ticks mark the two inner thirds and rise 8 from the plot's lower edge. They are drawn even
    // where optChartScaleLabels leaves out the label for lack of room.
    for (int k = 1; k <= 2; ++k) {
        const double x = geo.divisionX(k, 3);
        qv::drawLine(painter, geo.toWidget({x, 20}), geo.toWidget({x, 28}), line, 1, false);
    }
    drawOptChartScaleLabels(painter, optChartScaleLabels(geo, 3, w, h, lastPriceLabel), h);
    drawOptChartAxisTitle(painter, w, h, text);
    // The label's text is empty when there is no last price, so the coloured tick is then left out
    // too.
    if (!lastPriceLabel.text().isEmpty()) {
        const double x = geo.xOfPrice(QVOptChartGeometry::lastPriceValue(lastPrice));
        qv::drawLine(painter, geo.toWidget({x, 20}), geo.toWidget({x, 28}),
                     optChartColor(QVOptionProfitChartView::kIntradayColor), 1, false);
    }
}

// Works out which division prices fit under the plot and where, without painting, so that drawing
// and scaleLabels get the same answer. The boxes are in widget coordinates, like the geometry of
// lastPriceLabel they are compared with.
QList<OptChartScaleLabel> optChartScaleLabels(const QVOptChartGeometry& geo, int parts, double w, double h,
                                              const QLabel& lastPriceLabel)
{
    // Kept clear of, with a small gap: the current-price label while it shows a price, and the
    // axis title.
    constexpr double gap = 3;
    QList<QRectF> taken{optChartAxisTitleRect(w, h)};
    if (!lastPriceLabel.text().isEmpty() && !lastPriceLabel.isHidden() && !lastPriceLabel.geometry().isEmpty())
        taken << QRectF(lastPriceLabel.geometry());
    QList<OptChartScaleLabel> out;
    // Only inner divisions get a label: with 3 parts, k is 1 and 2, and the two ends of the range
    // stay bare.
    for (int k = 1; k < parts; ++k) {
        const double x = geo.divisionX(k, parts);
        const QString text = QString::asprintf("%.2f", geo.divisionPrice(k, parts));
        const double tw = optChartTextWidth(text);
        const QRectF box(x - tw / 2, h - 6 - 15, tw, 15);
        // Comparing left and right edges is enough, since these texts share the strip under the
        // plot. With a gap of 3, a label ending at 148 is dropped when the price tag starts at 150
        // and kept when it starts at 151.
        const bool clear = std::none_of(taken.cbegin(), taken.cend(), [&](const QRectF& t) {
            return box.left() < t.right() + gap && t.left() < box.right() + gap;
        });
        if (clear)
            out.append({box, text});
    }
    return out;
}

// h must be the height the boxes were made with: only the left edge is taken from each box, and
// the 6 here repeats the bottom offset used there.
void drawOptChartScaleLabels(QPainter& painter, const QList<OptChartScaleLabel>& labels, double h)
{
    const QColor color = optChartColor("kTheme_t_ksidebar_value");
    for (const OptChartScaleLabel& label : labels)
        drawOptChartText(painter, {label.rect.left(), 6}, h, label.text, optChartFont(10), color);
}

QRectF optChartAxisTitleRect(double w, double h)
{
    // Measured in the font it is drawn in, so that it ends at the frame's right edge.
    const double tw = qv::CountString::widthWithTextFontMaxHeight(QVLocalizedString("正股价"), optChartFont(11), 15);
    // For a width of 300 and a text 33 wide, the box runs from 257 to 290, the right edge of the
    // plot.
    return QRectF(w - 10 - tw, h - 6 - 15, tw, 15);
}

void drawOptChartAxisTitle(QPainter& painter, double w, double h, const QColor& color)
{
    const QRectF r = optChartAxisTitleRect(w, h);
    drawOptChartText(painter, {r.left(), 6}, h, QVLocalizedString("正股价"), optChartFont(11), color);
}

// Centres the tag under its price. With no text, or a range that cannot be mapped, the tag keeps
// its old geometry, so the text and the price range must be set before this is called.
void placeOptChartLastPriceLabel(QVLabel& label, const QVOptChartGeometry& geo, const QString& lastPrice)
{
    if (label.text().isEmpty() || !geo.canMapPrices())
        return;
    const double x = geo.xOfPrice(QVOptChartGeometry::lastPriceValue(lastPrice));
    const double w = optChartTextWidth(label.text());
    label.setGeometry(geo.toWidget(QRectF(x - w / 2, 6, w, 14)).toRect());
}

// Creates the layer on first use and reuses it afterwards. layer is a QPointer, so deleting the
// overlay when the mouse leaves makes it null, and the next call builds a new one.
void showOptChartHover(QPointer<OptChartHoverLayer>& layer, QWidget* chart, std::initializer_list<QWidget*> over)
{
    if (!layer) {
        layer = new OptChartHoverLayer(qv::ThemeColor::named(QStringLiteral("kTheme_l_kline_close")), chart);
        layer->show();
    }
    // The layer goes up first and the given widgets after it; the other way round, the dashed line
    // would run over the tip.
    layer->raise();
    for (QWidget* w : over) {
        w->raise();
        w->show();
    }
}

// Moves the line and the tip together to the chart position x. tipTop is in chart coordinates and
// so counts from the bottom: 5 with a height of 15 fills the strip from 5 to 20, right up to the
// plot.
void placeOptChartHover(OptChartHoverLayer& layer, QVLabel& tip, const QVOptChartGeometry& geo, double x, double h,
                        const QString& tipText, double tipTop, double tipHeight)
{
    layer.setLine(geo.toWidget({x, 20}), geo.toWidget({x, h - 30}));
    tip.setText(tipText);
    // The width is measured anew for each text, and tipLeft needs it to choose the left edge.
    const double w = optChartTextWidth(tipText);
    tip.setGeometry(geo.toWidget(QRectF(geo.tipLeft(x, w), tipTop, w, tipHeight)).toRect());
}

// p is the bottom-left corner of the text, not its baseline. With h 200 and p.y 6, the 15-high box
// runs from 179 to 194 in widget coordinates.
void drawOptChartText(QPainter& painter, const QPointF& p, double h, const QString& text, const QFont& font,
                      const QColor& color)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    // The 2 extra points leave room for the last glyph when the measured width is a little short.
    const double w = qv::CountString::widthWithTextFontMaxHeight(text, font, 15) + 2;
    painter.drawText(QRectF(p.x(), h - p.y() - 15, w, 15), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

} // namespace qv

QVOptionProfitChartView::QVOptionProfitChartView(QWidget* parent) : QWidget(parent)
{
    setupUI();
    // The tab's surface behind follows the mouse: Qt drops a move without buttons at a child that
    // does not track, so the chart tracks and passes every move on (QWidget ignores it).
    setMouseTracking(true);
    qv::followTheme(this);
}

QVOptionProfitChartView::~QVOptionProfitChartView() = default;

// Creates the child widgets once; layoutView comes last because it needs both the title and the
// hint.
void QVOptionProfitChartView::setupUI()
{
    m_titleLabel = new QVLabel(QVLocalizedString("盈亏"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(qv::optChartFont(11));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_containView = new QWidget(this);
    m_containView->setObjectName(QStringLiteral("containView"));
    m_containView->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* alarm = new QLabel(m_containView);
    alarm->setPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm")).pixmap(12, 12));
    alarm->setGeometry(0, 4, 12, 12);
    auto* hint = new QVLabel(QVLocalizedString("数据会在最早到期日前计算"), m_containView);
    hint->setObjectName(QStringLiteral("hintLabel"));
    m_hintLabel = hint;
    hint->setFont(qv::optChartFont(11));
    hint->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    m_containView->hide();

    m_lastPriceLabel = qv::creatOptChartTipLabel(this);
    m_lastPriceLabel->setObjectName(QStringLiteral("lastPriceLabel"));
    // The helper returns its label hidden. This one stays shown, and an empty text stands for "no
    // price".
    m_lastPriceLabel->show();
    layoutView();
}

void QVOptionProfitChartView::layoutView()
{
    const QSize title = m_titleLabel->sizeHint();
    const int titleTop = QVOptChartGeometry::titleTop(title.height());
    m_titleLabel->setGeometry(10, titleTop, title.width(), title.height());
    // The hint whole after its 12-point icon: 150 wide, or wider when its text needs it (never
    // over the title).
    QVLabel* hint = m_hintLabel;
    // Take a width of 400, a title 24 wide and a hint of 180. The room is 400 - 9 - 40 = 351, the
    // group wants 14 + 180 = 194 and gets it, and its left edge lands at 197.
    const int hintWidth = hint ? hint->sizeHint().width() : 0;
    const int room = std::max(0, width() - 9 - (10 + title.width() + 6));
    const int groupWidth = std::min(std::max(150, 14 + hintWidth), std::max(150, room));
    // Half the title's height less 10 centres the 20-high group on the title.
    m_containView->setGeometry(width() - 9 - groupWidth, titleTop + title.height() / 2 - 10, groupWidth, 20);
    if (hint)
        hint->setGeometry(14, 0, groupWidth - 14, 20);
}

// Built anew on each call from the present size and ranges, so it cannot go stale. The points
// stored in m_data can, and need caculateDataToPoint after a change of either.
QVOptChartGeometry QVOptionProfitChartView::geometryNow() const
{
    return QVOptChartGeometry(QSizeF(size()), m_minPrice, m_maxPrice, m_minProfit, m_maxProfit);
}

// Takes a new set of samples; an empty list leaves the present chart as it is. The samples must be
// ordered by rising price, because the first and last prices become the ends of the price axis.
void QVOptionProfitChartView::setChartDataArr(const QList<QVOptionProfitModel>& data)
{
    if (data.isEmpty())
        return;
    m_data = data;
    // The range covers both curves, shown or not, so switching one off does not rescale the other.
    double lo = data.first().dueProfit, hi = lo;
    for (const auto& m : data) {
        lo = std::min({lo, m.dueProfit, m.intradayProfit});
        hi = std::max({hi, m.dueProfit, m.intradayProfit});
    }
    m_minProfit = lo;
    m_maxProfit = hi;
    // A flat or unbounded range cannot be laid out: the previous points would belong to other
    // samples, so nothing past the frame is drawn until a usable list comes.
    if (hi == kTwoTo63 || lo == hi || lo == kTwoTo63 || !std::isfinite(lo) || !std::isfinite(hi)) {
        m_pointsValid = false;
        return;
    }
    // The price range has to be set before the calls below, since each of them builds its geometry
    // from it.
    m_maxPrice = data.last().price;
    m_minPrice = data.first().price;
    m_lastPriceLabel->setText(m_lastPrice.isEmpty() ? QString() : QVLocalizedString("现价1") + m_lastPrice);
    caculateDataToPoint();
    configSeparateArray();
    placeLastPriceLabel();
    // While the mouse is over the chart its marks move onto the new curve.
    if (m_hoverLayer)
        placeHover(QPointF(m_hoverX, 0));
    update();
}

// Caches the place of each sample on both curves and notes the indexes flagged as zero. Both lists
// are emptied first, so a range that cannot be mapped leaves no marks from earlier samples.
void QVOptionProfitChartView::caculateDataToPoint()
{
    const QVOptChartGeometry geo = geometryNow();
    m_expiryBep.clear();
    m_intradeBep.clear();
    if (!geo.canMap()) {
        m_pointsValid = false;
        return;
    }
    for (int i = 0; i < m_data.size(); ++i) {
        auto& m = m_data[i];
        // Both points of a sample share this x, which lets the hover search look at the expiry
        // point alone.
        const double x = geo.xOfPrice(m.price);
        m.dueProPoint = QPointF(x, geo.yOfValue(m.dueProfit));
        m.intraProPoint = QPointF(x, geo.yOfValue(m.intradayProfit));
        if (m.isExpiryZero)
            m_expiryBep.append(i);
        if (m.isIntradayZero)
            m_intradeBep.append(i);
    }
    m_pointsValid = true;
}

// Splits the sample indexes of each curve at its own zero flags. drawProfit gives each run a
// single fill colour, so the runs must match the flags now in m_data.
void QVOptionProfitChartView::configSeparateArray()
{
    m_expirySepa = QVOptChartGeometry::segments(int(m_data.size()), [this](int i) { return m_data[i].isExpiryZero; });
    m_intradeSepa = QVOptChartGeometry::segments(int(m_data.size()), [this](int i) { return m_data[i].isIntradayZero; });
}

// Called when a curve is switched on or off. The hover line stays put; its x finds the sample
// again, so that only the dots of the shown curves remain.
void QVOptionProfitChartView::refreshShownLines()
{
    if (!m_data.isEmpty() && geometryNow().canMap()) {
        caculateDataToPoint();
        configSeparateArray();
    }
    if (m_hoverLayer && m_priceTipLabel)
        updateHoverDots(searchNearsetModelWithX(m_hoverLayer->lineFrom().x()));
    update();
}

void QVOptionProfitChartView::setShowExpiryLine(bool show)
{
    m_showExpiryLine = show;
    refreshShownLines();
}

void QVOptionProfitChartView::setShowIntradeLine(bool show)
{
    m_showIntradeLine = show;
    refreshShownLines();
}

// Returns to an empty frame. The choice of shown curves is kept, while the last price is dropped
// and has to be supplied again before its tag can return.
void QVOptionProfitChartView::cleanData()
{
    m_data.clear();
    m_lastPrice.clear();
    m_minProfit = m_maxProfit = m_minPrice = m_maxPrice = 0;
    m_pointsValid = false;
    m_expiryBep.clear();
    m_intradeBep.clear();
    m_expirySepa.clear();
    m_intradeSepa.clear();
    m_lastPriceLabel->setText(QString());
    m_lastPriceLabel->setGeometry(0, 0, 0, 0);
    // Deleting through the QPointer also makes it null, which the other methods read as "not
    // hovering". The tip is only hidden, and is used again later.
    delete m_hoverLayer;
    if (m_priceTipLabel)
        m_priceTipLabel->hide();
    update();
}

void QVOptionProfitChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutView();
    if (m_hoverLayer)
        m_hoverLayer->setGeometry(rect());
    // The cached points depend on the size, so a new size runs the whole calculation again. The
    // copy keeps the argument apart from m_data, which the call overwrites.
    if (size() != m_currentSize) {
        m_currentSize = size();
        if (!m_data.isEmpty())
            setChartDataArr(QList<QVOptionProfitModel>(m_data));
    }
}

void QVOptionProfitChartView::placeLastPriceLabel()
{
    qv::placeOptChartLastPriceLabel(*m_lastPriceLabel, geometryNow(), m_lastPrice);
}

// ---- Drawing ----

void QVOptionProfitChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is drawn even without data; the scale and the curves need a real range and valid
    // points.
    drawCoordinate(painter);
    if (m_minPrice == m_maxPrice || m_minProfit == m_maxProfit || m_data.isEmpty() || !m_pointsValid)
        return;
    drawScale(painter);
    drawProfit(painter);
}

void QVOptionProfitChartView::drawCoordinate(QPainter& painter) const
{
    const QVOptChartGeometry geo = geometryNow();
    const double W = width(), H = height();
    qv::drawOptChartFrame(painter, geo, W, H);
    // The zero line needs a range that contains zero: with profits from 50 to 300, neither the
    // line nor the amounts at the left edge are drawn.
    if (m_minProfit == m_maxProfit || m_minProfit > 0 || m_maxProfit < 0 || !m_pointsValid)
        return;
    const double y = geo.zeroBaseline();
    qv::drawLine(painter, geo.toWidget({10, y}), geo.toWidget({W - 10, y}), qv::optChartColor("kTheme_kmain_bg2"), 1, false);
    const QColor text = qv::optChartColor("kTheme_t_ksidebar_value");
    const QFont font = qv::optChartFont(10);
    // The boxes are in widget coordinates while the text helper counts from the bottom, hence H
    // minus the box's lower edge.
    for (const BreakEvenLabel& label : profitAxisLabels())
        qv::drawOptChartText(painter, {label.rect.left(), H - label.rect.bottom()}, H, label.text, font, text);
}

// Places the maximum, the minimum and, where it fits, "0" down the left edge, under the same
// conditions as the zero line.
QList<QVOptionProfitChartView::BreakEvenLabel> QVOptionProfitChartView::profitAxisLabels() const
{
    if (m_minProfit == m_maxProfit || m_minProfit > 0 || m_maxProfit < 0 || !m_pointsValid)
        return {};
    const double H = height();
    const double zero = geometryNow().zeroBaseline();
    const QFont font = qv::optChartFont(10);
    // A label from the bottom-left corner of its text, 15 high.
    const auto box = [&](double y, const QString& text) {
        return BreakEvenLabel{QRectF(10, H - y - 15, qv::CountString::widthWithTextFontMaxHeight(text, font, 15) + 2, 15), text};
    };
    // At a height of 200 the maximum fills 30 to 45, just under the plot's top edge, and the
    // minimum 165 to 180, just above its lower edge.
    const BreakEvenLabel top = box(H - 45, QVOptChartGeometry::profitLabel(m_maxProfit));
    const BreakEvenLabel bottom = box(20, QVOptChartGeometry::profitLabel(m_minProfit));
    // "0" sits on the zero line; where it would run into the maximum or the minimum (a line
    // near the top or the bottom of the plot), just under the line, or nowhere when neither
    // place is clear (the line itself then marks zero).
    const auto clear = [&](const BreakEvenLabel& z) {
        return z.rect.bottom() <= H - 20 && !z.rect.intersects(top.rect) && !z.rect.intersects(bottom.rect);
    };
    QList<BreakEvenLabel> out{top, bottom};
    // At a height of 200, a zero line at 150 puts "0" at 35 to 50, into the maximum, so it moves
    // under the line to 50 to 65. With the line at 30, above gives 155 to 170, into the minimum,
    // and under ends at 185, past 180, so no "0" is drawn.
    const BreakEvenLabel above = box(zero, QStringLiteral("0"));
    const BreakEvenLabel under = box(zero - 15, QStringLiteral("0"));
    if (clear(above))
        out << above;
    else if (clear(under))
        out << under;
    return out;
}

void QVOptionProfitChartView::drawScale(QPainter& painter) const
{
    qv::drawOptChartPriceScale(painter, geometryNow(), width(), height(), *m_lastPriceLabel, m_lastPrice);
}

void QVOptionProfitChartView::drawProfit(QPainter& painter) const
{
    const QVOptChartGeometry geo = geometryNow();
    const double H = height();
    const auto area = [](const char* name) {
        QColor c = qv::optChartColor(name);
        // Nearly transparent, so the frame and the zero line still show through the filled areas.
        c.setAlphaF(0.15f);
        return c;
    };
    const QColor rise = area("kTheme_main_rise"), fall = area("kTheme_main_fall");
    if (m_showExpiryLine) {
        for (const auto& seg : m_expirySepa) {
            if (seg.isEmpty())
                continue;
            // The middle sample decides the colour, because the samples at the ends of a run may
            // lie on or next to zero. In a run of 5, that is the one at position 2.
            const QColor fill = m_data[seg[seg.size() / 2]].dueProfit < 0 ? fall : rise;
            drawCurve(painter, seg, true, qv::optChartColor(kExpiryColor), false);
            drawFill(painter, seg, true, fill);
        }
    }
    if (m_showIntradeLine) {
        for (const auto& seg : m_intradeSepa) {
            if (seg.isEmpty())
                continue;
            const QColor fill = m_data[seg[seg.size() / 2]].intradayProfit < 0 ? fall : rise;
            drawCurve(painter, seg, false, qv::optChartColor(kIntradayColor), true);
            // The intraday area is filled only while the expiry curve is hidden; otherwise two
            // translucent areas would mix their colours.
            if (!m_showExpiryLine)
                drawFill(painter, seg, false, fill);
        }
    }
    const QList<int>* beps = breakEvenMarks();
    if (!beps)
        return;
    const QColor cross = qv::optChartColor("kTheme_l_kline_close");
    for (int i : *beps) {
        const double x = geo.xOfPrice(m_data[i].price);
        qv::drawLine(painter, geo.toWidget({x, 20}), geo.toWidget({x, H - 30}), cross, 1.5, true);
    }
    // The labels beside their marks.
    const QColor text = qv::optChartColor("kTheme_t_ksidebar_value");
    // These boxes are already in widget coordinates, so they are painted without another toWidget.
    for (const BreakEvenLabel& label : breakEvenLabels()) {
        painter.save();
        painter.setFont(qv::optChartFont(10));
        painter.setPen(text);
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
        painter.restore();
    }
}

// Uses the same conditions as paintEvent, so it gives labels only when the scale is really
// painted.
QList<qv::OptChartScaleLabel> QVOptionProfitChartView::scaleLabels() const
{
    if (m_minPrice == m_maxPrice || m_minProfit == m_maxProfit || m_data.isEmpty() || !m_pointsValid)
        return {};
    return qv::optChartScaleLabels(geometryNow(), 3, width(), height(), *m_lastPriceLabel);
}

// Chooses the marks of one curve, the expiry curve first. While that one is shown, its having no
// marks, or more than 5, gives null; the intraday marks do not step in. The pointer refers to a
// member list, so it should not be kept past the next recalculation.
const QList<int>* QVOptionProfitChartView::breakEvenMarks() const
{
    const QList<int>* beps = m_showExpiryLine ? &m_expiryBep : m_showIntradeLine ? &m_intradeBep : nullptr;
    if (!beps || beps->isEmpty() || beps->size() > 5)
        return nullptr;
    return beps;
}

// Finds a box for each break-even text, one after another, since each must avoid those placed
// before it. The search runs in chart coordinates, and only the returned boxes are in widget
// coordinates.
QList<QVOptionProfitChartView::BreakEvenLabel> QVOptionProfitChartView::breakEvenLabels() const
{
    QList<BreakEvenLabel> out;
    const QList<int>* beps = breakEvenMarks();
    if (!beps || m_lastPrice.isEmpty() || m_data.isEmpty() || !m_pointsValid)
        return out;
    const QVOptChartGeometry geo = geometryNow();
    const double W = width(), H = height();
    const double last = QVOptChartGeometry::lastPriceValue(m_lastPrice);
    const QFont font = qv::optChartFont(10);
    // Clear of the profit labels down the frame's left edge, where they are drawn.
    double minLeft = 11;
    if (m_minProfit <= 0 && m_maxProfit >= 0)
        for (const QString& t : {QStringLiteral("0"), QVOptChartGeometry::profitLabel(m_maxProfit),
                                 QVOptChartGeometry::profitLabel(m_minProfit)})
            minLeft = std::max(minLeft, 10 + std::ceil(qv::CountString::widthWithTextFontMaxHeight(t, font, 15)) + 6);
    QList<QRectF> taken; // the labels placed so far, from the bottom-left
    // At a height of 200 the first row covers 152 to 167, just inside the plot's top edge at 170.
    double row = H - 48;
    for (int i : *beps) {
        const double price = m_data[i].price;
        const double x = geo.xOfPrice(price);
        const QString text = QStringLiteral("%1 %2").arg(
            QVLocalizedString("盈亏平衡"), QVOptChartGeometry::priceTipText(price, QVOptChartGeometry::percentFrom(price, last)));
        const double w = std::ceil(qv::CountString::widthWithTextFontMaxHeight(text, font, 15)) + 4;
        // Beside its mark, inside the frame and right of the profit labels, where no shown curve
        // runs through it: its own row first, right of the mark before left of it, then the rows
        // below; where every place is crossed, the one crossed least.
        const auto inFrame = [&](double l) { return std::clamp(l, minLeft, std::max(minLeft, W - 11 - w)); };
        // Counts the samples of the shown curves inside the box, widened by 2 on each side. Only
        // sample points count, not the lines between them.
        const auto crossings = [&](const QRectF& r) {
            const QRectF box = r.adjusted(-2, -2, 2, 2);
            int n = 0;
            for (const QVOptionProfitModel& m : m_data)
                n += (m_showExpiryLine && box.contains(m.dueProPoint)) + (m_showIntradeLine && box.contains(m.intraProPoint));
            return n;
        };
        const auto clearOfMark = [&](double l) { return x < l - 1 || x > l + w + 1; };
        // Keeping a box in the frame can push it back over its mark, which clearOfMark then
        // rejects. With W 300, w 120 and x 250, the right side moves from 253 to 169 and covers
        // the mark, while the left side at 127 ends at 247 and is clear.
        const double sides[2] = {inFrame(x + 3), inFrame(x - 3 - w)};
        QRectF best;
        int fewest = -1;
        // Steps of 17 leave 2 between rows 15 high, and stopping at 22 keeps the box above the
        // plot's lower edge. At a height of 200 that gives eight rows, from 152 down to 33. The
        // search ends as soon as a place without crossings is found.
        for (double y = row; y >= 22 && fewest != 0; y -= 17)
            for (double l : sides) {
                const QRectF r(l, y, w, 15);
                if (!clearOfMark(l) || std::any_of(taken.cbegin(), taken.cend(), [&](const QRectF& t) { return t.intersects(r); }))
                    continue;
                const int n = crossings(r);
                // Only a strictly smaller count replaces the best place, so on a tie the higher
                // row wins, and within a row the right side.
                if (fewest < 0 || n < fewest) {
                    fewest = n;
                    best = r;
                }
                if (n == 0)
                    break;
            }
        // fewest is still -1 when each place was covered by another label or by the mark; the
        // label then takes the right side of its own row.
        if (fewest < 0)
            best = QRectF(sides[0], row, w, 15);
        taken << best;
        out.append({geo.toWidget(best), text});
        // The next label starts one row lower, even if this one ended up further down.
        row -= 17;
    }
    return out;
}

// Joins the points of one run into a single path. Points that keepsPoint refuses are left out, and
// their neighbours are joined directly.
void QVOptionProfitChartView::drawCurve(QPainter& painter, const QList<int>& indices, bool isExpiry, const QColor& color,
                                        bool dashed) const
{
    if (indices.isEmpty())
        return;
    const QVOptChartGeometry geo = geometryNow();
    QPainterPath path;
    // The path must begin at the first point kept, which need not be the first of the run.
    bool started = false;
    for (int i : indices) {
        const QPointF p = isExpiry ? m_data[i].dueProPoint : m_data[i].intraProPoint;
        if (!geo.keepsPoint(p))
            continue;
        if (!started)
            path.moveTo(geo.toWidget(p));
        else
            path.lineTo(geo.toWidget(p));
        started = true;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.5);
    if (dashed) {
        // 4 on, 4 off in points (Qt's pattern counts pen widths); flat ends, or each dash grows
        // by the pen's width.
        pen.setDashPattern({4 / 1.5, 4 / 1.5});
        pen.setCapStyle(Qt::FlatCap);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// Fills between the curve and the zero baseline. The outline starts on the baseline under the
// first point, follows the curve and returns to the baseline under the last, so both sides are
// vertical; drawPolygon closes it along the baseline.
void QVOptionProfitChartView::drawFill(QPainter& painter, const QList<int>& indices, bool isExpiry,
                                       const QColor& color) const
{
    if (indices.isEmpty())
        return;
    const QVOptChartGeometry geo = geometryNow();
    const double base = geo.zeroBaseline();
    const auto pointAt = [&](int i) { return isExpiry ? m_data[i].dueProPoint : m_data[i].intraProPoint; };
    QPolygonF polygon;
    polygon << geo.toWidget(QPointF(pointAt(indices.first()).x(), base));
    for (int i : indices)
        polygon << geo.toWidget(pointAt(i));
    polygon << geo.toWidget(QPointF(pointAt(indices.last()).x(), base));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(polygon);
    painter.restore();
}

// ---- Hover ----

void QVOptionProfitChartView::cusMouseEntered(const QPointF& globalPos)
{
    // Without usable points there is nothing to snap to, so no hover marks are created.
    if (m_data.isEmpty() || !m_pointsValid)
        return;
    // The tip is made on the first hover and kept from then on, unlike the layer.
    if (!m_priceTipLabel) {
        m_priceTipLabel = qv::creatOptChartTipLabel(this);
        m_priceTipLabel->setObjectName(QStringLiteral("priceTipLabel"));
    }
    qv::showOptChartHover(m_hoverLayer, this, {m_priceTipLabel});
    // The marks at the entry point, so that no empty tip shows until the first move.
    placeHover(mapFromGlobal(globalPos));
}

void QVOptionProfitChartView::cusMouseMoved(const QPointF& globalPos)
{
    if (m_data.isEmpty() || !m_pointsValid)
        return;
    // The layer can be missing while the mouse is already inside, for instance after cleanData
    // followed by new samples; a move then does the work of an entry first.
    if (!m_hoverLayer)
        cusMouseEntered(globalPos);
    handleMouseMovedActionWithPoint(mapFromGlobal(globalPos));
}

void QVOptionProfitChartView::cusMouseExited(const QPointF&)
{
    // Validity of the points is not asked for here: marks shown before a range became unusable
    // must still go away.
    if (m_data.isEmpty())
        return;
    delete m_hoverLayer;
    if (m_priceTipLabel)
        m_priceTipLabel->hide();
    // The listener gets m_lastPriceModel instead of the last hovered sample, so its values do not
    // stay at the place the mouse left.
    if (m_mouseExitBlock)
        m_mouseExitBlock(m_lastPriceModel);
}

// Reads the cached points, so it is meaningful only after caculateDataToPoint has filled them.
int QVOptionProfitChartView::searchNearsetModelWithX(double x) const
{
    return QVOptChartGeometry::nearestIndex(int(m_data.size()), [this](int i) { return m_data[i].dueProPoint.x(); }, x);
}

void QVOptionProfitChartView::updateHoverDots(int index)
{
    if (!m_hoverLayer || index < 0 || index >= m_data.size())
        return;
    const QVOptChartGeometry geo = geometryNow();
    const auto& m = m_data[index];
    QList<qv::OptChartHoverLayer::Dot> dots;
    // The dot of the expiry curve is added last and so lies on top where both curves meet.
    if (m_showIntradeLine)
        dots.append({geo.toWidget(m.intraProPoint), qv::optChartColor(kIntradayColor)});
    if (m_showExpiryLine)
        dots.append({geo.toWidget(m.dueProPoint), qv::optChartColor(kExpiryColor)});
    m_hoverLayer->setDots(dots);
}

// The moved block is called only from here, so marks moved by an entry, a resize or new samples do
// not notify the listener.
void QVOptionProfitChartView::handleMouseMovedActionWithPoint(const QPointF& point)
{
    const int index = placeHover(point);
    if (index >= 0 && m_mouseMovedBlock)
        m_mouseMovedBlock(m_data[index]);
}

// Puts the line, tip and dots on the sample nearest to the point and returns its index, or -1 when
// there is nothing to place. Only x matters, which is why setChartDataArr can pass a y of 0.
int QVOptionProfitChartView::placeHover(const QPointF& point)
{
    if (m_data.isEmpty() || !m_pointsValid || !m_hoverLayer || !m_priceTipLabel)
        return -1;
    // Keeps the mouse's own x rather than the snapped one, so that after new samples the search
    // starts from where the mouse really is.
    m_hoverX = point.x();
    const QVOptChartGeometry geo = geometryNow();
    const int index = searchNearsetModelWithX(point.x());
    const QVOptionProfitModel& m = m_data[index];
    const QString tip = QVOptChartGeometry::priceTipText(
        m.price, QVOptChartGeometry::percentFrom(m.price, QVOptChartGeometry::lastPriceValue(m_lastPrice)));
    qv::placeOptChartHover(*m_hoverLayer, *m_priceTipLabel, geo, m.dueProPoint.x(), height(), tip, 5, 15);
    updateHoverDots(index);
    return index;
}
