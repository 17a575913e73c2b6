/*
 * Draws a probability density curve over a price range and cuts it at the break-even samples into
 * coloured pieces with a percentage on each. setChartDataArr drives the layout: it finds the
 * ranges, stores a chart point in each sample, builds the pieces as lists of indexes into m_data,
 * and then creates and places their labels. Painting and hovering read those stored points and do
 * nothing with them unless m_pointsValid is set. Since the points depend on the widget's size and
 * the chosen horizon, a change of either runs setChartDataArr again on the stored samples. Chart
 * coordinates count y upwards from the bottom, and geo.toWidget turns them into widget
 * coordinates.
 */
#include "analysis/options/profit/QVOptionProfitProbChartView.h"

#include "analysis/options/profit/QVOptionProfitChartView.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/QVViewGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The areas under the curve pieces: the rise or fall colour at 15 % over the chart's background.
constexpr double kProbFillAlpha = 0.15;

// The opaque colour that the translucent fill gives over the ground, so that text contrast can be
// measured against it. A channel of 0 over 255 gives 255 - 38.25 = 216.75, rounded to 217.
QColor probFillOver(const QColor& ground, const char* name)
{
    const QColor c = qv::optChartColor(name);
    const auto mix = [](int under, int over) { return int(std::lround(under + (over - under) * kProbFillAlpha)); };
    return QColor(mix(ground.red(), c.red()), mix(ground.green(), c.green()), mix(ground.blue(), c.blue()));
}

// The figures of the hover strip: their widths in the tip font, and the least gap between them.
constexpr int kProbFigureGap = 8;

// Rounded up with 2 to spare, so a text 34.2 wide takes 37 and is not cut by whole-pixel geometry.
int probFigureWidth(const QString& text)
{
    return int(std::ceil(qv::optChartTextWidth(text))) + 2;
}

} // namespace

QColor QVOptionProfitProbChartView::probTextColor()
{
    // The skin's main text, held at 4.5:1 against the bare background and both tinted areas (a
    // label may sit over either piece or beside the curve).
    const QColor ground = qv::optChartColor("kTheme_kmain_bg");
    QColor c = qv::optChartColor("kTheme_t_main");
    // The shade is carried from one ground to the next, so each pass starts from the result of the
    // one before; the bare background comes last.
    for (const QColor& under : {probFillOver(ground, "kTheme_main_rise"), probFillOver(ground, "kTheme_main_fall"), ground})
        c = qv::readableShade(c, under, 4.5);
    return c;
}

QList<QColor> QVOptionProfitProbChartView::probFillColors()
{
    const QColor ground = qv::optChartColor("kTheme_kmain_bg");
    return {probFillOver(ground, "kTheme_main_rise"), probFillOver(ground, "kTheme_main_fall")};
}

// The text colour is computed from several skin colours and has no name of its own in the skin, so
// it has to be worked out again whenever the skin changes.
void QVOptionProfitProbChartView::paintProbLabel(QVLabel* label)
{
    label->setBackgroundColor(qv::ThemeColor());
    label->setTextColor(qv::ThemeColor(probTextColor()));
    // After the tip label's own skin handler, which gives the tag's colour.
    qv::followTheme(label, [label] { label->setTextColor(qv::ThemeColor(probTextColor())); });
}

QVOptionProfitProbChartView::QVOptionProfitProbChartView(QWidget* parent) : QWidget(parent)
{
    setupUI();
    // Moves pass on to the tab's surface behind (Qt drops a move at a child that does not track).
    setMouseTracking(true);
    qv::followTheme(this);
}

QVOptionProfitProbChartView::~QVOptionProfitProbChartView() = default;

QString QVOptionProfitProbChartView::helpText()
{
    return QVLocalizedString("根据波动率计算的正股概率分布；") + u'\n' +
           QVLocalizedString("概率（到期）用于预测期权到期时的盈亏概率情况；") + u'\n' +
           QVLocalizedString("概率（盘中）用于预测期权到期前的盈亏概率情况；");
}

QString QVOptionProfitProbChartView::titleText() const
{
    return QStringLiteral("%1(%2)").arg(QVLocalizedString("概率"),
                                        m_isExpiry ? QVLocalizedString("到期") : QVLocalizedString("盘中"));
}

void QVOptionProfitProbChartView::setupUI()
{
    m_titleLabel = new QVLabel(titleText(), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(qv::optChartFont(12));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QString tip = helpText();
    // Measures the help text wrapped at 225 wide with no limit on its height; the tip then gets
    // that height and 5 more.
    const double h = CommonTools::getSizeWithStringSizeFontLineSpacing(
                         tip, QSizeF(225, std::numeric_limits<double>::max()), 11.5, 1.0)
                         .height();
    m_helpButton = new QVTipsButton(QRect(0, 0, 20, 20),
                                    QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")),
                                    tip, QSizeF(225, h + 5), this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_helpButton->setIsEnabled(true);
    // The icon of the skin shown.
    qv::followTheme(m_helpButton, [button = m_helpButton] {
        button->setImageName(QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")));
    });

    m_lastPriceLabel = qv::creatOptChartTipLabel(this);
    m_lastPriceLabel->setObjectName(QStringLiteral("lastPriceLabel"));
    m_lastPriceLabel->show();
    m_priceTipLabel = qv::creatOptChartTipLabel(this);
    m_priceTipLabel->setObjectName(QStringLiteral("priceTipLabel"));

    m_probTipBgView = new QWidget(this);
    m_probTipBgView->setObjectName(QStringLiteral("probTipBgView"));
    m_probTipBgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_probTipBgView->setGeometry(0, 0, 0, 0);
    // Both figures are children of the strip, so showing or hiding the strip is enough for the
    // two. The letters are placeholders that the first hover replaces.
    m_lProbTipLabel = qv::creatOptChartTipLabel(m_probTipBgView);
    m_lProbTipLabel->setText(QStringLiteral("L"));
    m_rProbTipLabel = qv::creatOptChartTipLabel(m_probTipBgView);
    m_rProbTipLabel->setText(QStringLiteral("R"));
    for (QVLabel* label : {m_lProbTipLabel, m_rProbTipLabel}) {
        paintProbLabel(label);
        label->show();
    }
    m_probTipBgView->hide();
    layoutView();
}

void QVOptionProfitProbChartView::layoutView()
{
    const QSize title = m_titleLabel->sizeHint();
    const int titleTop = QVOptChartGeometry::titleTop(title.height());
    m_titleLabel->setGeometry(10, titleTop, title.width(), title.height());
    // The icon is 20 high and centred on the title: for a title 16 high it starts 2 above the
    // title's top.
    m_helpButton->setGeometry(10 + title.width(), titleTop + title.height() / 2 - 10, 20, 20);
    // The chance below at the strip's leading edge, the one above at its trailing edge, each as
    // wide as its figure.
    const QSize strip = m_probTipBgView->size();
    // The left figure takes its width first and the right one gets at most what remains, so they
    // can't overlap. In a strip of 85, figures of 40 and 44 leave a gap of 1; while the strip has
    // no width both get 0.
    const int wl = std::min(strip.width(), probFigureWidth(m_lProbTipLabel->text()));
    const int wr = std::min(strip.width() - wl, probFigureWidth(m_rProbTipLabel->text()));
    m_lProbTipLabel->setGeometry(0, 0, wl, strip.height());
    m_rProbTipLabel->setGeometry(strip.width() - wr, 0, wr, strip.height());
}

// Built anew at each call from the current size and ranges, so the mapping itself can't go stale.
// The points stored in the samples can, and have to be recomputed when any of these inputs
// changes.
QVOptChartGeometry QVOptionProfitProbChartView::geometryNow() const
{
    return QVOptChartGeometry(QSizeF(size()), m_minPrice, m_maxPrice, m_minDens, m_maxDens);
}

qv::OptChartHoverLayer* QVOptionProfitProbChartView::hoverLayer() const
{
    return m_hoverLayer;
}

void QVOptionProfitProbChartView::setChartDataArr(const QList<QVOptionProfitModel>& data)
{
    // An empty list leaves the chart as it is; cleanData is the way to empty it.
    if (data.isEmpty())
        return;
    m_data = data;
    // The density can peak anywhere, so its range needs a scan, while the price range is read from
    // the two ends of the sorted list.
    double lo = densOf(data.first()), hi = lo;
    for (const auto& m : data) {
        lo = std::min(lo, densOf(m));
        hi = std::max(hi, densOf(m));
    }
    m_minDens = lo;
    m_maxDens = hi;
    // Equal densities give no range to scale by. A NaN in the first sample stays in lo and hi and
    // ends here, whereas one in a later sample fails the comparisons and leaves the range alone.
    if (lo == hi || !std::isfinite(lo) || !std::isfinite(hi)) {
        // Not laid out: the points, pieces and labels of an earlier list belong to other samples.
        m_pointsValid = false;
        removeSegmentLabels();
        m_sepa.clear();
        m_bep.clear();
        return;
    }
    m_maxPrice = data.last().price;
    m_minPrice = data.first().price;
    if (!m_lastPrice.isEmpty())
        m_lastPriceLabel->setText(QVLocalizedString("现价1") + m_lastPrice);
    // The order matters: the cutting needs the validity flag set here, and placing the labels
    // needs both the points and the pieces with their labels.
    caculateDataToPoint();
    configSeparateData();
    placeSegmentLabels();
    placeLastPriceLabel();
    // While the mouse is over the chart its marks move onto the new curve.
    if (m_hoverLayer)
        handleMouseMovedActionWithPoint(QPointF(m_hoverX, 0));
    update();
}

// Fills in probPoint for the shown horizon and collects the indexes of its break-even samples.
// Writing through m_data detaches it from the list the caller passed, whose samples stay as they
// were.
void QVOptionProfitProbChartView::caculateDataToPoint()
{
    const QVOptChartGeometry geo = geometryNow();
    if (!geo.canMap()) {
        m_pointsValid = false;
        return;
    }
    m_bep.clear();
    for (int i = 0; i < m_data.size(); ++i) {
        auto& m = m_data[i];
        m.probPoint = geo.pointOf(m.price, densOf(m));
        if (isBreakEven(m))
            m_bep.append(i);
    }
    m_pointsValid = true;
}

void QVOptionProfitProbChartView::removeSegmentLabels()
{
    // The pointers are guarded, so a label that was already destroyed reads as null and deleting
    // it does nothing.
    for (const auto& label : std::as_const(m_probLabels))
        delete label.data();
    m_probLabels.clear();
}

// Makes one label per piece, at the same index in m_probLabels as the piece has in m_sepa;
// placeSegmentLabels relies on that pairing. The old labels go first, or they would stay on the
// chart beside the new ones.
void QVOptionProfitProbChartView::configSeparateData()
{
    removeSegmentLabels();
    if (!m_pointsValid) {
        m_sepa.clear();
        return;
    }
    m_sepa = QVOptChartGeometry::segments(int(m_data.size()), [this](int i) { return isBreakEven(m_data[i]); });
    for (qsizetype i = 0; i < m_sepa.size(); ++i) {
        QVLabel* label = qv::creatOptChartTipLabel(this);
        label->setObjectName(QStringLiteral("probLabel%1").arg(i));
        paintProbLabel(label);
        // A child added to a widget that is already on screen stays hidden until it is shown
        // explicitly.
        label->setVisible(!m_isEndOption); // no curve to label while the horizon has no days
        m_probLabels.append(label);
    }
}

void QVOptionProfitProbChartView::placeSegmentLabels()
{
    const QVOptChartGeometry geo = geometryNow();
    const double W = width(), H = height();
    for (qsizetype i = 0; i < m_sepa.size() && i < m_probLabels.size(); ++i) {
        const QList<int>& seg = m_sepa[i];
        QVLabel* label = m_probLabels[i];
        if (seg.isEmpty() || !label)
            continue;
        // The chance of ending in the piece. The outer pieces run on past the drawn range (the
        // position gains or loses there as at the range's edge), so they take the chance beyond
        // it too, as the position's probability of profit counts it: the pieces add up to the
        // whole, and the profitable ones to that probability.
        const double below = i == 0 ? 0.0 : probOf(m_data[seg.first()]);
        const double upTo = i == m_sepa.size() - 1 ? 1.0 : probOf(m_data[seg.last()]);
        label->setText(QString::asprintf("%.2f%%", 100 * (upTo - below)));
        const QPointF p = m_data[seg[seg.size() / 2]].probPoint;
        if (std::isnan(p.y()))
            continue;
        // At least 45 wide: a text of 38.3 needs 39 + 4 = 43 and gets 45, one of 50.2 gets 55.
        const double w = std::max(45.0, std::ceil(qv::optChartTextWidth(label->text())) + 4), h = 20;
        // Inside the piece's tinted area, under its curve, where the area is tallest across the
        // label's width: no curve runs through the figure. A piece too thin for it takes the
        // label above its middle.
        const double lo = std::max(10.0, m_data[seg.first()].probPoint.x());
        const double hi = std::min(W - 10, m_data[seg.last()].probPoint.x());
        // The search centres the label on each sample in turn and takes the lowest curve point
        // across its width as the floor, the height it must stay under. The position with the
        // highest floor wins. The start value of -1 stands for no position found and fails the
        // height test below.
        double bestLeft = 0, bestFloor = -1;
        for (int k : seg) {
            const double left = m_data[k].probPoint.x() - w / 2;
            if (left < lo || left + w > hi)
                continue;
            double floor = std::numeric_limits<double>::max();
            for (int j : seg) {
                const QPointF q = m_data[j].probPoint;
                if (q.x() >= left && q.x() <= left + w && !std::isnan(q.y()))
                    floor = std::min(floor, q.y());
            }
            // The floor is still at its maximum when no sample under the label has a usable
            // height, and such a position is passed over.
            if (floor != std::numeric_limits<double>::max() && floor > bestFloor) {
                bestFloor = floor;
                bestLeft = left;
            }
        }
        // The area's base lies at 20, so the label, 20 high, fits with 2 to spare above and below
        // once the floor reaches 44. With a floor of 80 it is centred from 40 to 60. In the other
        // case its bottom left corner goes to the middle sample's point, held back so that it ends
        // at least 10 from the right side and its top at most at H - 30.
        if (bestFloor - 20 >= h + 4)
            label->setGeometry(geo.toWidget(QRectF(bestLeft, 20 + (bestFloor - 20 - h) / 2, w, h)).toRect());
        else
            label->setGeometry(geo.toWidget(QRectF(std::min(p.x(), W - 10 - w), std::min(p.y(), H - 50), w, h)).toRect());
    }
}

void QVOptionProfitProbChartView::placeLastPriceLabel()
{
    qv::placeOptChartLastPriceLabel(*m_lastPriceLabel, geometryNow(), m_lastPrice);
}

// Density, chance, profit and break-even flag are all picked by this flag, so ranges, points,
// pieces and labels are rebuilt from the stored samples. The title's text changes too, and
// layoutView moves the help button to its new end.
void QVOptionProfitProbChartView::setIsExpiry(bool isExpiry)
{
    if (m_isExpiry == isExpiry)
        return;
    m_isExpiry = isExpiry;
    m_titleLabel->setText(titleText());
    layoutView();
    if (!m_data.isEmpty())
        setChartDataArr(QList<QVOptionProfitModel>(m_data));
}

// The samples, points and labels are kept and the labels merely hidden, so switching back needs no
// new layout. Labels made in the meantime follow the flag in configSeparateData.
void QVOptionProfitProbChartView::setIsEndOption(bool isEndOption)
{
    m_isEndOption = isEndOption;
    for (const auto& label : std::as_const(m_probLabels))
        if (label)
            label->setVisible(!isEndOption);
    update();
}

void QVOptionProfitProbChartView::cleanData()
{
    m_data.clear();
    m_lastPrice.clear();
    m_minPrice = m_maxPrice = m_minDens = m_maxDens = 0;
    // With the flag cleared, paintEvent returns before drawProb could use the old pieces' indexes
    // on the emptied list.
    m_pointsValid = false;
    m_lastPriceLabel->setText(QString());
    m_lastPriceLabel->setGeometry(0, 0, 0, 0);
    removeSegmentLabels();
    // The guarded pointer becomes null by itself, which the hover methods take as no hover in
    // progress.
    delete m_hoverLayer;
    m_priceTipLabel->hide();
    m_probTipBgView->hide();
    update();
}

void QVOptionProfitProbChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutView();
    // The layer covers the whole chart and gets its new size before setChartDataArr below puts the
    // hover marks back on it.
    if (m_hoverLayer)
        m_hoverLayer->setGeometry(rect());
    // The stored points are in pixels of the old size, so a real change of size lays the samples
    // out again; an event with the same size doesn't.
    if (size() != m_currentSize) {
        m_currentSize = size();
        if (!m_data.isEmpty())
            setChartDataArr(QList<QVOptionProfitModel>(m_data));
    }
}

// ---- Drawing ----

void QVOptionProfitProbChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QVOptChartGeometry geo = geometryNow();
    const double W = width(), H = height();
    // The frame comes first and is drawn without data as well; the scale and then the curve go
    // over it.
    qv::drawOptChartFrame(painter, geo, W, H);
    if (!geo.canMap() || !m_pointsValid)
        return;
    if (m_isEndOption) {
        const QString text = QVLocalizedString("暂无数据");
        const double w = qv::optChartTextWidth(text);
        // Centred in the plot area, which leaves 10 at both sides, 20 below and 30 above. For a
        // chart 320 by 200 and a text 40 wide, x is 150 + 10 - 20 = 140 and y is 75 + 20 - 7.5 =
        // 87.5.
        qv::drawOptChartText(painter, {(W - 20) / 2 + 10 - w / 2, (H - 50) / 2 + 20 - 7.5}, H, text, qv::optChartFont(10),
                             qv::optChartColor("kTheme_t_ksidebar_value"));
        return;
    }
    if (m_data.isEmpty())
        return;
    drawScale(painter);
    drawProb(painter);
}

void QVOptionProfitProbChartView::drawScale(QPainter& painter) const
{
    qv::drawOptChartPriceScale(painter, geometryNow(), width(), height(), *m_lastPriceLabel, m_lastPrice);
}

void QVOptionProfitProbChartView::drawProb(QPainter& painter) const
{
    const QVOptChartGeometry geo = geometryNow();
    for (const QList<int>& seg : m_sepa) {
        if (seg.isEmpty())
            continue;
        // The sign is taken from the sample in the middle of the piece, because at the break-even
        // ends the profit is about zero and tells nothing. Of five samples it is the third.
        const bool gain = profitOf(m_data[seg[seg.size() / 2]]) > 0;
        const QColor color = qv::optChartColor(gain ? "kTheme_main_rise" : "kTheme_main_fall");
        QPainterPath path;
        bool started = false;
        for (int i : seg) {
            const QPointF p = m_data[i].probPoint;
            // Points that are not kept are left out of the line, and their neighbours are joined
            // directly.
            if (!geo.keepsPoint(p))
                continue;
            if (started)
                path.lineTo(geo.toWidget(p));
            else
                path.moveTo(geo.toWidget(p));
            started = true;
        }
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        QPolygonF area;
        // The area starts on the base at the first sample's x, follows the curve and comes back
        // down to the base at the last sample's x; drawPolygon closes it along the base.
        area << geo.toWidget(QPointF(m_data[seg.first()].probPoint.x(), 20));
        for (int i : seg)
            area << geo.toWidget(m_data[i].probPoint);
        area << geo.toWidget(QPointF(m_data[seg.last()].probPoint.x(), 20));
        QColor fill = color;
        // The same share that probFillOver mixes with, so the label text's contrast is measured
        // against the tint painted here.
        fill.setAlphaF(float(kProbFillAlpha));
        // Without a pen the sides and the base get no outline, and the curve drawn above stays the
        // one visible line.
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(area);
        painter.restore();
    }
}

// ---- Hover ----

void QVOptionProfitProbChartView::cusMouseEntered(const QPointF& globalPos)
{
    if (m_data.isEmpty() || !m_pointsValid)
        return;
    // This has to come before the move handler, which returns at once while there is no hover
    // layer.
    qv::showOptChartHover(m_hoverLayer, this, {m_priceTipLabel, m_probTipBgView});
    // Placed at once: no empty tip until the first move.
    handleMouseMovedActionWithPoint(mapFromGlobal(globalPos));
}

void QVOptionProfitProbChartView::cusMouseMoved(const QPointF& globalPos)
{
    if (m_data.isEmpty() || !m_pointsValid)
        return;
    // A move can arrive with no layer, for example after cleanData deleted it while the mouse
    // stayed over the chart. The hover is then started here.
    if (!m_hoverLayer)
        cusMouseEntered(globalPos);
    handleMouseMovedActionWithPoint(mapFromGlobal(globalPos));
}

void QVOptionProfitProbChartView::cusMouseExited(const QPointF&)
{
    if (m_data.isEmpty())
        return;
    m_priceTipLabel->hide();
    m_probTipBgView->hide();
    // Deleting the layer ends the hover: later data or resizes no longer move any marks.
    delete m_hoverLayer;
}

// Compares the stored points' x, so the list must not be empty and the points must be valid; the
// hover handler checks both before it calls.
int QVOptionProfitProbChartView::searchNearsetModelWithX(double x) const
{
    return QVOptChartGeometry::nearestIndex(int(m_data.size()), [this](int i) { return m_data[i].probPoint.x(); }, x);
}

void QVOptionProfitProbChartView::handleMouseMovedActionWithPoint(const QPointF& point)
{
    if (m_data.isEmpty() || !m_pointsValid || !m_hoverLayer)
        return;
    // Kept so that new samples or a new size can replay the hover at the same place. The marks
    // themselves go to the nearest sample, not to the mouse's exact x.
    m_hoverX = point.x();
    const QVOptChartGeometry geo = geometryNow();
    const QVOptionProfitModel& m = m_data[searchNearsetModelWithX(point.x())];
    const QPointF p = m.probPoint;
    const QString tip = QVOptChartGeometry::priceTipText(
        m.price, QVOptChartGeometry::percentFrom(m.price, QVOptChartGeometry::lastPriceValue(m_lastPrice)));
    qv::placeOptChartHover(*m_hoverLayer, *m_priceTipLabel, geo, p.x(), height(), tip, 6, 14);
    m_hoverLayer->setDots({{geo.toWidget(p), qv::ThemeColor::named(QString::fromLatin1(
                                                   profitOf(m) > 0 ? "kTheme_main_rise" : "kTheme_main_fall"))}});
    // The two figures add up to the whole: with F at 0.3725 they read 37.25% and 62.75%. The texts
    // are set first because the strip's width is measured from them.
    const double F = probOf(m);
    m_lProbTipLabel->setText(QString::asprintf("%.2f%%", 100 * F));
    m_rProbTipLabel->setText(QString::asprintf("%.2f%%", 100 * (1 - F)));
    // 85 wide, or as wide as the two figures need with a gap between them.
    const double stripWidth = std::max(QVOptChartGeometry::kProbStripWidth,
                                       double(probFigureWidth(m_lProbTipLabel->text()) +
                                              probFigureWidth(m_rProbTipLabel->text()) + kProbFigureGap));
    m_probTipBgView->setGeometry(
        geo.toWidget(QRectF(geo.probStripLeft(p.x(), stripWidth), height() - 46.0, stripWidth, 14)).toRect());
    // Runs after the strip has its new geometry, because layoutView places both figures by the
    // strip's current size.
    layoutView();
}
