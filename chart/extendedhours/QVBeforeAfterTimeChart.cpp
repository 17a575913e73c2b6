/*
 * Draws one extended-hours session as a price line over volume bars, with a pulsing dot on the
 * latest price and a crosshair switched by double click. drawTimeChart stores the entity and calls
 * reloadData, which computes the panes, the value range and one plot point per record, then places
 * the labels and the dot; paintContent only strokes what was computed there. Panes, points and
 * crosshair share coordinates with y counted up from the bottom edge, and viewRect and chartPoint
 * convert to and from widget coordinates. Two reset flags decide whether labels are rebuilt or
 * only get new texts.
 */
#include "chart/extendedhours/QVBeforeAfterTimeChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/theme/QVHexColor.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cfloat>
#include <cmath>

namespace {

// Text that is not a number reads as 0, so an empty price counts as 0 and not as an error.
float extFloat(const QString& text) { return text.toFloat(); }

// Whole numbers are parsed as integers first, which keeps large volumes exact. Other forms go
// through double and lose their fraction: "1200.5" gives 1200, and unreadable text gives 0.
qint64 extVolume(const QString& text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? v : qint64(text.toDouble());
}

qv::ThemeColor extSkin(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

QColor extSkinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// setUp runs again at every new size, so a colour assigned by the owner in the meantime must not
// be replaced by the default.
void fillUnset(qv::ThemeColor& color, const char* name)
{
    if (!color.isSet())
        color = extSkin(name);
}

QFont extFont()
{
    QFont f;
    qv::setFontPixels(f, 10);
    return f;
}

// The pulsing dot: its image at the opacity of the moment.
class QVBeforeAfterCycleView : public QLabel {
public:
    using QLabel::QLabel;
    // Called for each step of the pulse, hence the repaint. The value lives here because QLabel
    // has no opacity of its own.
    void setOpacity(double opacity)
    {
        m_opacity = opacity;
        update();
    }
    double opacity() const { return m_opacity; }

protected:
    // Replaces QLabel's painting altogether, so the image is stretched to the widget here and
    // setScaledContents has no part in it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setOpacity(m_opacity);
        p.drawPixmap(rect(), pixmap());
    }

private:
    double m_opacity = 1.0;
};

} // namespace

QVBeforeAfterTimeChart::QVBeforeAfterTimeChart(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("beforeAfterTimeChart"));
    // Without tracking, moves would arrive only while a button is held, and the crosshair has to
    // follow a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setUp();
}

QVBeforeAfterTimeChart::~QVBeforeAfterTimeChart()
{
    // Runs while the dot still exists: child widgets are deleted later, by the base class
    // destructors.
    endPulse();
}

void QVBeforeAfterTimeChart::setPType(const QString& type)
{
    // A session switch lays the time labels out again for the new session.
    if (type != m_pType)
        m_shouldResetTimeTags = true;
    // Only the type and the flag change here. The slot width, time texts and labels follow at the
    // next reloadData.
    m_pType = type;
}

// ---------------------------------------------------------------- set-up and reload

void QVBeforeAfterTimeChart::setUp()
{
    m_needVol = true;
    m_lineWidth = 1.0;
    fillUnset(textColor, "kTheme_t_ksidebar_value");
    fillUnset(priceLineColor, "kTheme_l_kline_price");
    fillUnset(increaseColor, "kTheme_main_rise");
    fillUnset(decreaseColor, "kTheme_main_fall");
    fillUnset(crossLineColor, "kTheme_l_cross");
    fillUnset(labelBgColor, "kTheme_kline_cross_bg");
    fillUnset(labelTitleColor, "kTheme_t_kline_date");
    setBackgroundColor(extSkin("kTheme_kmain_bg"));
    // The dot is made on the first run only; later runs keep the widget together with its current
    // image.
    if (!m_cycle) {
        m_cycle = new QVBeforeAfterCycleView(this);
        m_cycle->setObjectName(QStringLiteral("beforeAfterCycle"));
        m_cycle->setScaledContents(true);
        // Lets the mouse through to the chart, so the crosshair does not stall when the pointer
        // crosses the dot.
        m_cycle->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_cycle->setGeometry(0, 0, kDotSize, kDotSize);
        m_cycleImage = QStringLiteral("QVStock_dotCycle_blue");
        m_cycle->setPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(m_cycleImage).pixmap(24, 24));
        m_cycle->hide();
    }
    // The pulse starts before the reload because startPulse shows the dot unconditionally.
    // placeDot, at the end of reloadData, then has the last word and hides it when there are no
    // points.
    startPulse();
    reloadData();
}

void QVBeforeAfterTimeChart::computeGeometry()
{
    // The texts change only together with the flag, which stays set until placeTags has rebuilt
    // the labels in the same pass.
    if (m_shouldResetTimeTags)
        m_timeTips = m_pType == QLatin1String("-1")
                         ? QStringList{QStringLiteral("04:00"), QStringLiteral("07:00"), QStringLiteral("09:30")}
                         : QStringList{QStringLiteral("16:00"), QStringLiteral("18:00"), QStringLiteral("20:00")};
    const double W = width(), H = height();
    // The panes are stacked upwards from y = 0: the time strip, the volume pane, a gap of height 0
    // and the price pane. At a height of 300 the volume pane takes 60, and the price pane gets 240
    // less the time strip; without volume it gets those 60 as well.
    volumeHeight = m_needVol ? 0.2 * H : 0;
    m_xWidth = W - leftMargin - rightMargin;
    m_yHeight = H - volumeHeight - kBottomHeight;
    m_bottomFrame = QRectF(leftMargin, 0, m_xWidth, kBottomHeight);
    m_volumeFrame = QRectF(leftMargin, kBottomHeight, m_xWidth, volumeHeight);
    m_middleGapFrame = QRectF(0, m_volumeFrame.y() + m_volumeFrame.height(), W, 0);
    m_priceFrame = QRectF(leftMargin, m_middleGapFrame.y() + m_middleGapFrame.height(), m_xWidth, m_yHeight);
    // The slot width comes from the length of the whole session and not from the number of
    // records, so the line grows from left to right as the session goes on.
    m_volBarWidth = m_priceFrame.width() / (m_pType == QLatin1String("-1") ? kPreMarketSlots : kAfterHoursSlots);
}

double QVBeforeAfterTimeChart::previousClose() const
{
    // 0 stands for no previous close; the percentages below turn into 0 in that case.
    return m_entity && m_entity->stockModel ? double(extFloat(m_entity->stockModel->preClosePrice())) : 0.0;
}

void QVBeforeAfterTimeChart::reloadData()
{
    // Must come first, since the points below are scaled to the pane sizes and the slot width set
    // there.
    computeGeometry();
    // Value range: every price and the previous close, floor 0; volumes from 0.
    m_maxVolume = 0;
    float maxPrice = 0;
    // FLT_MAX marks that no price was seen. It is turned into 0 after the loop, or an empty chart
    // without a previous close would get a wrong lower bound.
    float minPrice = FLT_MAX;
    const QList<std::shared_ptr<QVChartRecord>> records = m_entity ? m_entity->records : QList<std::shared_ptr<QVChartRecord>>{};
    if (!records.isEmpty()) {
        qint64 minVol = std::numeric_limits<qint64>::max();
        for (const auto& r : records) {
            if (!r)
                continue;
            const qint64 v = extVolume(r->volume);
            m_maxVolume = std::max(m_maxVolume, v);
            minVol = std::min(minVol, v);
            const float p = extFloat(r->price);
            maxPrice = std::max(maxPrice, p);
            minPrice = std::min(minPrice, p);
        }
    }
    if (minPrice == FLT_MAX)
        minPrice = 0;
    m_minVolume = 0;
    m_yCloseValue = previousClose();
    // The previous close takes part in the range, so its dashed line lies inside the pane. A close
    // of 10 with prices from 10.1 to 10.5 gives the range 10 to 10.5.
    m_maxValue = std::max(m_yCloseValue, double(maxPrice));
    m_minValue = std::max(0.0, std::min(m_yCloseValue, double(minPrice)));
    // The delegate hears the new range before the points are rebuilt; a call back into the chart
    // from there would still meet the old points.
    if (auto* d = m_delegate.get())
        d->timeChartCurrentMaxPriceCurrentMinPrice(this, m_maxValue, m_minValue);

    m_points.clear();
    const double ph = m_priceFrame.height();
    // The highest bar ends 5 points below the top of its pane. updateLongPressTips takes off the
    // same 5 when it turns a height back into a volume, so the two must change together.
    const double vh = m_volumeFrame.height() - 5;
    // Points sit in the middle of their slots: at a slot width of 4 the first three are at 2, 6
    // and 10.
    double x = m_volBarWidth / 2;
    for (const auto& r : records) {
        // A null record gets an entry too, so an index into m_points is also the index of its
        // record, which updateVLineTips depends on.
        PlotEntry e;
        const double p = r ? double(extFloat(r->price)) : 0.0;
        const double v = r ? double(extVolume(r->volume)) : 0.0;
        // A flat range would divide by zero and is drawn through the middle. Otherwise the range
        // 9.8 to 10.5 in a pane of 200 puts the price 10.15 at 200 x 0.35 / 0.7 = 100, counted
        // from the pane's lower edge.
        const double py = m_maxValue == m_minValue ? ph / 2 : ph * (p - m_minValue) / (m_maxValue - m_minValue);
        const double vy = m_maxVolume == m_minVolume ? 0.0
                                                     : vh * (v - double(m_minVolume)) / double(m_maxVolume - m_minVolume);
        e.pricePoint = QPointF(x, py);
        e.volumePoint = QPointF(x, vy);
        m_points.append(e);
        x += m_volBarWidth;
    }
    // Both read what was just computed: the tags the range and the frames, the dot the last point.
    placeTags();
    placeDot();
    update();
}

void QVBeforeAfterTimeChart::drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol,
                                           bool isFullScreen)
{
    drawTimeChart(entity, needVol, false, isFullScreen);
}

void QVBeforeAfterTimeChart::drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool,
                                           bool)
{
    // A null entity leaves the chart as it is; it does not clear it.
    if (!entity)
        return;
    const QString code = entity->stockModel ? entity->stockModel->securityCode() : QString();
    // For another security the remembered record is dropped, since comparing the last prices of
    // two securities would give the dot a meaningless colour.
    if (!m_entity || !m_entity->stockModel || m_entity->stockModel->securityCode() != code)
        m_preLastRecord.reset();
    m_entity = entity;
    m_entity->count = m_entity->records.size();
    m_needVol = needVol;
    // Needs the new entity in place and the previous last record still remembered, so it runs
    // after the assignment and once per call.
    updateCycleImage();
    const qint64 market = entity->stockModel ? entity->stockModel->marketType() : 0;
    if (marketType != market)
        m_shouldResetTimeTags = true;
    marketType = market;
    reloadData();
}

void QVBeforeAfterTimeChart::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // The pointer's tracking starts over with the new bounds.
    m_isMouseEnter = false;
    m_isMouseExit = true;
    // A resize to the size already laid out needs no new labels.
    if (QSizeF(size()) == m_currentViewSize)
        return;
    m_currentViewSize = size();
    // Existing labels keep their old frames, so both sets are marked to be deleted and made again
    // by the reload inside setUp.
    m_shouldResetTimeTags = true;
    m_shouldResetPriceTags = true;
    setUp();
}

// ---------------------------------------------------------------- tags, labels, dot

QRectF QVBeforeAfterTimeChart::viewRect(const QRectF& r) const
{
    // Turns a rectangle with y up into one with y down: in a widget 300 high, y 20 and height 15
    // give a top edge at 265.
    return QRectF(r.x(), height() - r.y() - r.height(), r.width(), r.height());
}

QPointF QVBeforeAfterTimeChart::chartPoint(const QPointF& p) const
{
    return QPointF(p.x(), height() - p.y());
}

void QVBeforeAfterTimeChart::setLabelFrame(QWidget* label, const QRectF& chartRect)
{
    label->setGeometry(viewRect(chartRect).toRect());
}

QString QVBeforeAfterTimeChart::priceText(double value) const
{
    const QVStockModel* m = m_entity ? m_entity->stockModel.get() : nullptr;
    return KLineCommon::floatPriceToString(value, m ? m->marketType() : 0, m ? m->stockType() : 0,
                                           m ? m->securityCode() : QString());
}

// The new tag goes to the bottom of the stacking order, under the dot and the crosshair labels.
QVLabel* QVBeforeAfterTimeChart::makeTag(const QRectF& frame)
{
    auto* l = new QVLabel(this);
    l->setTextColor(textColor);
    l->setFont(extFont());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLabelFrame(l, frame);
    l->show();
    l->lower();
    return l;
}

void QVBeforeAfterTimeChart::fitTag(QVLabel* tag, int width, bool keepRight)
{
    QRect r = tag->geometry();
    // The given width is the minimum, so a tag widened for a long text shrinks back when a shorter
    // one follows.
    const int w = std::max(width, QFontMetrics(tag->font()).horizontalAdvance(tag->text()) + 2);
    if (w == r.width())
        return;
    if (keepRight)
        r.setLeft(r.right() + 1 - w);
    else
        r.setWidth(w);
    tag->setGeometry(r);
}

void QVBeforeAfterTimeChart::placeTags()
{
    // Without the flag the tags stay and only their texts, colours and widths are renewed. Key 0
    // is the upper tag of a side, key 1 the lower one.
    if (m_shouldResetPriceTags) {
        for (QVLabel* l : std::as_const(m_leftTags))
            delete l;
        for (QVLabel* l : std::as_const(m_rightTags))
            delete l;
        m_leftTags.clear();
        m_rightTags.clear();
    }
    const double p = previousClose();
    const double W = width();
    const double top = m_priceFrame.y() + m_priceFrame.height();
    const double bottom = m_priceFrame.y();
    // The tags are 15 high and lie inside the price pane, 2.5 points away from its upper and lower
    // edge.
    const QRectF upperLeft(6, top - 17.5, 46, 15), upperRight(W - 50, top - 17.5, 44, 15);
    const QRectF lowerLeft(6, bottom + 2.5, 46, 15), lowerRight(W - 50, bottom + 2.5, 44, 15);
    if (!m_leftTags.contains(0))
        m_leftTags[0] = makeTag(upperLeft);
    if (!m_rightTags.contains(0))
        m_rightTags[0] = makeTag(upperRight);
    if (!m_leftTags.contains(1))
        m_leftTags[1] = makeTag(lowerLeft);
    if (!m_rightTags.contains(1))
        m_rightTags[1] = makeTag(lowerRight);
    m_leftTags[0]->setText(priceText(m_maxValue));
    m_leftTags[0]->setTextColor(increaseColor);
    m_leftTags[1]->setText(priceText(m_minValue));
    m_leftTags[1]->setTextColor(decreaseColor);
    if (p == 0) {
        // Without a previous close there is no distance to show.
        m_rightTags[0]->setText(QStringLiteral("0.00%"));
        m_rightTags[1]->setText(QStringLiteral("0.00%"));
    } else {
        // With a previous close of 10 and the range 9.8 to 10.5 the tags read "+5.00%" and
        // "-2.00%". The upper plus sign is fixed because reloadData never puts the maximum below
        // the close; the lower number brings its own sign.
        double upper = (m_maxValue - p) / std::fabs(p) * 100;
        double lower = (m_minValue - p) / std::fabs(p) * 100;
        if (!std::isfinite(upper))
            upper = 0;
        if (!std::isfinite(lower))
            lower = 0;
        m_rightTags[0]->setText(QString::asprintf("+%.2f%%", upper));
        m_rightTags[1]->setText(QString::asprintf("%.2f%%", lower));
    }
    m_rightTags[0]->setTextColor(increaseColor);
    m_rightTags[1]->setTextColor(decreaseColor);
    // A text wider than its tag ("-100.00%", a big move, a long price) widens the tag into the
    // pane: the left tags from their left edge, the right ones from their right edge.
    for (int key : {0, 1}) {
        fitTag(m_leftTags[key], 46, false);
        fitTag(m_rightTags[key], 44, true);
    }
    // The crosshair's price labels share the edges with the tags and have to stay on top of them.
    for (QVLabel* l : {m_hLeftLab, m_hRightLab})
        if (l && l->isVisible())
            l->raise();
    m_shouldResetPriceTags = false;

    // Time labels.
    if (m_shouldResetTimeTags) {
        qDeleteAll(m_timeTipsLbl);
        m_timeTipsLbl.clear();
    }
    const double L = m_bottomFrame.x();
    const double Wp = m_xWidth;
    for (qsizetype i = 0; i < m_timeTips.size(); ++i) {
        QVLabel* l = nullptr;
        if (m_shouldResetTimeTags) {
            l = new QVLabel(this);
            l->setTextColor(textColor);
            l->setFont(extFont());
            l->setAlignment(i == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
            l->show();
            m_timeTipsLbl.append(l);
            QRectF frame;
            if (m_pType == QLatin1String("-1") || m_pType == QLatin1String("-2")) {
                // u is the width of one hour: the first session lasts 5.5 hours, the second 4. In
                // a pane 550 wide u is 100, and the frame of "07:00", three hours in, starts 260
                // points from the pane's left edge.
                const double u = m_pType == QLatin1String("-1") ? Wp / 5.5 : Wp / 4;
                const double hours = m_pType == QLatin1String("-1") ? 3 : 2;
                const double last = m_pType == QLatin1String("-1") ? 5.5 : 4;
                frame = i == 0   ? QRectF(L - 4, 2, 38, 12)
                        : i == 1 ? QRectF(L + hours * u - 40, 2, 76, 12)
                                 : QRectF(L + last * u - 50, 2, 76, 12);
            }
            setLabelFrame(l, frame);
        } else {
            // Ends the loop if there are more texts than labels, before the index would run past
            // the list.
            if (i >= m_timeTipsLbl.size())
                break;
            l = m_timeTipsLbl[i];
        }
        l->setText(m_timeTips[i]);
    }
    m_shouldResetTimeTags = false;
}

void QVBeforeAfterTimeChart::updateCycleImage()
{
    const std::shared_ptr<QVChartRecord> last = m_entity && !m_entity->records.isEmpty() ? m_entity->records.last() : nullptr;
    QString name = QStringLiteral("QVStock_dotCycle_blue");
    // Compares the latest price with the one at the previous call: 10.20 after 10.10 gives red, a
    // fall green. An equal price, or nothing to compare with, leaves blue.
    if (m_preLastRecord && last) {
        const float now = extFloat(last->price), before = extFloat(m_preLastRecord->price);
        if (now == before)
            name = QStringLiteral("QVStock_dotCycle_blue");
        else if (now > before)
            name = QStringLiteral("QVStock_dotCycle_red");
        else
            name = QStringLiteral("QVStock_dotCycle_green");
    }
    // Stored only after the comparison, which needs the older record.
    m_preLastRecord = last;
    m_cycleImage = name;
    if (m_cycle)
        m_cycle->setPixmap(QVSkinThemeManager::shareSkinManager().commonImageForName(name).pixmap(24, 24));
}

void QVBeforeAfterTimeChart::placeDot()
{
    if (!m_cycle)
        return;
    if (m_points.isEmpty()) {
        m_cycle->hide();
        return;
    }
    m_cycle->raise();
    // Plot points are relative to the price pane. Its topLeft() is the lower left corner here,
    // because y counts upwards.
    const QPointF p = m_points.last().pricePoint + m_priceFrame.topLeft();
    // The centre of the last slot lies half a slot from the right edge and fails this test, so the
    // pulse ends when the session is full.
    if (p.x() > m_priceFrame.left() + 1 && p.x() < m_priceFrame.right() - m_volBarWidth) {
        const QRectF r(p.x() - kDotSize / 2.0, p.y() - kDotSize / 2.0, kDotSize, kDotSize);
        m_cycle->setGeometry(viewRect(r).toRect());
        m_cycle->show();
    } else {
        endPulse();
    }
}

void QVBeforeAfterTimeChart::startPulse()
{
    if (!m_cycle)
        return;
    m_cycle->show();
    // A running animation is kept, so repeated calls from setUp neither restart the pulse nor add
    // a second one.
    if (m_cycleAnimation)
        return;
    m_cycleAnimation = new QVariantAnimation(this);
    m_cycleAnimation->setObjectName(QStringLiteral("cycleShrinkAnimation"));
    // Dim to bright in 1.5 s and back, without end.
    m_cycleAnimation->setStartValue(0.1);
    m_cycleAnimation->setKeyValueAt(0.5, 1.0);
    m_cycleAnimation->setEndValue(0.1);
    m_cycleAnimation->setDuration(2 * kPulseHalfMs);
    m_cycleAnimation->setLoopCount(-1);
    // The cast holds because setUp creates m_cycle as this class and nothing else assigns it here.
    auto* dot = static_cast<QVBeforeAfterCycleView*>(m_cycle);
    // The dot is the context of the connection, so the function is not called once the dot is
    // gone.
    connect(m_cycleAnimation, &QVariantAnimation::valueChanged, dot,
            [dot](const QVariant& v) { dot->setOpacity(v.toDouble()); });
    m_cycleAnimation->start();
}

void QVBeforeAfterTimeChart::endPulse()
{
    if (m_cycle)
        m_cycle->hide();
    if (m_cycleAnimation) {
        m_cycleAnimation->stop();
        delete m_cycleAnimation;
        // The null pointer is what lets startPulse build a new animation later.
        m_cycleAnimation = nullptr;
    }
    // The animation may have stopped at a dim moment; a dot shown again should be fully visible.
    if (m_cycle)
        static_cast<QVBeforeAfterCycleView*>(m_cycle)->setOpacity(1.0);
}

// ---------------------------------------------------------------- drawing

std::optional<double> QVBeforeAfterTimeChart::closeLineY() const
{
    // When all prices equal the previous close this is 0 / 0, which is NaN, and no line is drawn.
    const double y = (m_yCloseValue - m_minValue) / (m_maxValue - m_minValue) * m_priceFrame.height();
    if (std::isnan(y))
        return std::nullopt;
    return y;
}

bool QVBeforeAfterTimeChart::isRisingEntry(qsizetype i) const
{
    // The first bar has no earlier minute and is compared with the previous close, where an equal
    // price does not count as a rise. For later bars it does. Heights can stand in for prices
    // since y grows with the price.
    if (i <= 0) {
        const auto& records = m_entity ? m_entity->records : QList<std::shared_ptr<QVChartRecord>>{};
        return !records.isEmpty() && records.first() && double(extFloat(records.first()->price)) > m_yCloseValue;
    }
    return i < m_points.size() && m_points[i].pricePoint.y() >= m_points[i - 1].pricePoint.y();
}

QColor QVBeforeAfterTimeChart::fillColor() const
{
    // A colour set by the owner wins; otherwise the skin's price colour is used at an opacity of
    // 0.1. The alpha also sets the strength of the gradient in paintContent.
    if (priceFillColor)
        return *priceFillColor;
    return qv::colorWithHexString(
        QVSkinThemeManager::shareSkinManager().colorStringForName(QStringLiteral("kTheme_l_kline_price")), 0.1);
}

void QVBeforeAfterTimeChart::paintContent(QPainter& painter)
{
    painter.save();
    // Chart coordinates: y up from the bottom edge.
    painter.translate(0, height());
    painter.scale(1, -1);
    const QRectF& pf = m_priceFrame;
    const QRectF& vf = m_volumeFrame;
    const double pfTop = pf.y() + pf.height();

    // Pane border and separator.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen grid(extSkinColor("kTheme_l_kgrid_split"), 1);
    painter.setPen(grid);
    painter.drawLine(QPointF(pf.left(), pfTop - 1), QPointF(pf.right(), pfTop - 1));

    // Volume bars, all in one pass: 1 point wide from the centre of the slot.
    if (m_needVol && !m_points.isEmpty()) {
        const QColor rise = increaseColor.color(), fall = decreaseColor.color();
        for (qsizetype i = 0; i < m_points.size(); ++i) {
            const QPointF v = m_points[i].volumePoint;
            // Minutes without volume leave no bar.
            if (v.y() <= 0)
                continue;
            // The painter is flipped, so vf.top() is the foot of the pane and the bar grows
            // upwards from it.
            painter.fillRect(QRectF(vf.left() + v.x(), vf.top(), 1, v.y()), isRisingEntry(i) ? rise : fall);
        }
    }
    if (m_needVol) {
        painter.setPen(grid);
        painter.drawLine(QPointF(0, vf.y() + vf.height()), QPointF(vf.width() + 160, vf.y() + vf.height()));
    }

    if (!m_points.isEmpty()) {
        // The previous close, dashed 2 on 2 off, on whole pixels.
        if (const auto y = closeLineY()) {
            QPen dash(extSkinColor("kTheme_l_kline_close"), m_lineWidth);
            dash.setDashPattern({2, 2});
            painter.setPen(dash);
            painter.drawLine(QPointF(pf.left(), pf.top() + *y), QPointF(pf.right(), pf.top() + *y));
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath line;
        line.moveTo(m_points.first().pricePoint + pf.topLeft());
        for (qsizetype i = 1; i < m_points.size(); ++i)
            line.lineTo(m_points[i].pricePoint + pf.topLeft());
        QPainterPath area = line;
        // The area drops from the last point to the foot of the pane, runs back to the left corner
        // and closes at the first point.
        area.lineTo(QPointF(m_points.last().pricePoint.x(), 0) + pf.topLeft());
        area.lineTo(pf.topLeft());
        area.closeSubpath();
        // The fill, and the gradient under the line: the full price colour over the upper half
        // fading out to the bottom, at the fill's opacity.
        painter.fillPath(area, fillColor());
        QColor strong = priceLineColor.color();
        QColor clear = strong;
        clear.setAlpha(0);
        QLinearGradient g(QPointF(0, pf.top() + pf.height() / 2), QPointF(0, pf.top()));
        g.setColorAt(0, strong);
        g.setColorAt(1, clear);
        // Saving here keeps the reduced opacity to the gradient; the price line that follows is
        // drawn at full strength.
        painter.save();
        painter.setOpacity(fillColor().alphaF());
        painter.fillPath(area, g);
        painter.restore();
        QPen pen(priceLineColor.color(), m_lineWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
    }

    // The crosshair above the chart.
    if (m_crossMade) {
        QPen dash(crossLineColor.color(), m_lineWidth);
        dash.setDashPattern({6, 6});
        painter.setPen(dash);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawLine(QPointF(pf.left(), m_hLineY), QPointF(pf.right(), m_hLineY));
        // Empty until a minute has been found under the pointer; until then only the horizontal
        // line is drawn.
        if (m_vLineX)
            painter.drawLine(QPointF(*m_vLineX, m_vLineBottom), QPointF(*m_vLineX, m_vLineTop));
        if (m_priceDotShown) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(priceLineColor.color());
            painter.drawEllipse(m_priceDot, 5, 5);
        }
    }
    painter.restore();
}

// ---------------------------------------------------------------- crosshair

void QVBeforeAfterTimeChart::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
}

void QVBeforeAfterTimeChart::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    pointerMovedTo(chartPoint(event->position()));
}

void QVBeforeAfterTimeChart::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    // Leaving the view is a move outside both panes.
    pointerMovedTo(QPointF(-1, -1));
}

void QVBeforeAfterTimeChart::pointerMovedTo(const QPointF& chartPoint)
{
    // The position is stored even with the crosshair off, so a double click can show it at once
    // where the pointer is.
    m_pressPoint = chartPoint;
    if (m_showLines)
        mouseMoveHandle();
}

void QVBeforeAfterTimeChart::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QVBaseView::mousePressEvent(event);
}

void QVBeforeAfterTimeChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    m_showCrossLineFlag = !m_showCrossLineFlag;
    updateTipsLine(m_showCrossLineFlag);
    event->accept();
}

void QVBeforeAfterTimeChart::updateTipsLine(bool on)
{
    m_showLines = on;
    if (on) {
        // The labels are made here as well as in mouseMoveHandle: switching off leaves
        // m_isMouseEnter set, and a pointer that stayed inside would then not count as entering.
        initLongPressTips();
        mouseMoveHandle();
    } else {
        removeLongPressTips();
    }
}

void QVBeforeAfterTimeChart::initLongPressTips()
{
    // The title colour where it reads on the tag, else white (the white skin's date grey on its
    // slate tag reads 1.2:1); worked out again at a skin switch.
    const auto readable = [this] {
        return qv::ThemeColor(qv::readableTextColor(labelBgColor.color(), labelTitleColor.color(), QColor(Qt::white)));
    };
    auto make = [this, &readable](QVLabel*& l, const char* name) {
        // An existing label is kept, so the function can run again while the crosshair is shown.
        if (l)
            return;
        l = new QVLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(extFont());
        l->setBackgroundColor(labelBgColor);
        l->setTextColor(readable());
        // The label's colour is computed and not a named skin colour, so it has to be set anew
        // when the theme changes.
        qv::followTheme(l, [l, readable] { l->setTextColor(readable()); });
        l->setAlignment(Qt::AlignCenter);
        l->hide();
    };
    make(m_hRightLab, "moveLineHorizonRLab");
    make(m_hLeftLab, "moveLineHorizonLLab");
    make(m_dateLab, "movelineDateLab");
    // Set before the update below, which returns at once without it.
    m_crossMade = true;
    for (QVLabel* l : {m_hRightLab, m_hLeftLab, m_dateLab}) {
        l->show();
        l->raise();
    }
    updateLongPressTips();
}

void QVBeforeAfterTimeChart::removeLongPressTips()
{
    delete m_hRightLab;
    delete m_hLeftLab;
    delete m_dateLab;
    // The labels are made again only when these pointers are null, and placeTags tests them before
    // raising.
    m_hRightLab = m_hLeftLab = m_dateLab = nullptr;
    m_crossMade = false;
    // Without this the next crosshair would begin with the old vertical line.
    m_vLineX.reset();
    m_priceDotShown = false;
    update();
}

void QVBeforeAfterTimeChart::mouseMoveHandle()
{
    // The time strip belongs to neither pane, so moving onto it counts as leaving.
    const bool inside = m_priceFrame.contains(m_pressPoint) || m_volumeFrame.contains(m_pressPoint);
    // The two flags turn a stream of moves into single events: the delegate hears of the beginning
    // once on the way in and of the end once on the way out, while moves in between only update
    // the labels.
    if (inside && !m_isMouseEnter) {
        m_isMouseEnter = true;
        m_isMouseExit = false;
        if (auto* d = m_delegate.get())
            d->timeChartBeginLongPressed(this);
        initLongPressTips();
    }
    if (m_isMouseEnter)
        updateLongPressTips();
    if (!inside && !m_isMouseExit) {
        m_isMouseEnter = false;
        m_isMouseExit = true;
        removeLongPressTips();
        if (auto* d = m_delegate.get())
            d->timeChartEndLongPressed(this);
    }
}

void QVBeforeAfterTimeChart::updateLongPressTips()
{
    if (!m_crossMade)
        return;
    const QRectF& pf = m_priceFrame;
    const QRectF& vf = m_volumeFrame;
    // std::clamp needs ordered bounds; the inner max provides them when the view is narrower than
    // its margins.
    double px = std::clamp(m_pressPoint.x(), pf.left(), std::max(pf.left(), pf.right()));
    // The clamped x is stored, so the arrow keys step from the pane's edge and not from a point
    // outside it.
    m_pressPoint.setX(px);
    const double py = m_pressPoint.y();
    const double w = m_volBarWidth, L = pf.left();

    // The minute under the pointer.
    if (!m_points.isEmpty()) {
        std::optional<qsizetype> found;
        const double lastEdge = m_points.last().pricePoint.x() + w / 2 + L;
        // To the right of the newest minute, where the session is still empty, the last record
        // stays selected.
        if (px >= lastEdge) {
            found = m_points.size() - 1;
        } else {
            for (qsizetype i = 0; i < m_points.size(); ++i) {
                const double e = m_points[i].pricePoint.x() + w / 2 + L;
                // Picks the first slot whose right edge lies within half a slot of the pointer.
                // With slots 4 wide the edges are 4, 8 and 12: x = 7 is 3 away from the first and
                // 1 from the second, so index 1 is taken.
                if (std::floor(e) == std::floor(px) || std::fabs(px - std::floor(e)) <= w / 2) {
                    found = i;
                    break;
                }
            }
        }
        if (found)
            updateVLineTips(*found);
    }

    // The horizontal line follows the pointer itself and does not snap to the price of the minute.
    m_hLineY = py;
    setLabelFrame(m_hLeftLab, QRectF(L, py - 8.5, 50, 17));
    setLabelFrame(m_hRightLab, QRectF(pf.right() - 48, py - 8.5, 50, 17));
    m_hLeftLab->raise();
    m_hRightLab->raise();
    const QVStockModel* m = m_entity ? m_entity->stockModel.get() : nullptr;
    const double p = previousClose();
    double percent = 0;
    // Above the volume pane the height is read as a price, the reverse of the scaling in
    // reloadData: 100 points up a pane of 200 with the range 9.8 to 10.5 is 10.15, or "+1.50%"
    // against a close of 10.
    if (py > vf.y() + vf.height()) {
        const double value = m_maxValue == m_minValue
                                 ? 0.0
                                 : m_minValue + (m_maxValue - m_minValue) * (py - pf.y()) / pf.height();
        percent = (value - p) / std::fabs(p) * 100;
        // A previous close of 0 makes the quotient infinite or NaN; the label then shows 0.00%.
        if (!std::isfinite(percent))
            percent = 0;
        m_hRightLab->show();
        m_hLeftLab->setText(KLineCommon::floatPriceToString(value, m ? m->marketType() : 0, m ? m->stockType() : 0,
                                                            m ? m->securityCode() : QString()));
    } else {
        // In a volume pane 55 high with a maximum of 5000, 25 points above its foot reads 2500.
        const double volume = m_maxVolume == m_minVolume
                                  ? 0.0
                                  : double(m_minVolume)
                                        + double(m_maxVolume - m_minVolume) * (py - vf.y()) / (vf.height() - 5);
        // A percentage has no meaning for a volume, so the right label is hidden until the pointer
        // is back in the price pane.
        m_hRightLab->hide();
        m_hLeftLab->setText(KLineCommon::volumeFourSignificantFigures(volume));
    }
    m_hRightLab->setText(percent > 0 ? QString::asprintf("+%.2f%%", percent) : QString::asprintf("%.2f%%", percent));
    fitTag(m_hLeftLab, 50, false);
    fitTag(m_hRightLab, 50, true);
    update();
}

void QVBeforeAfterTimeChart::updateVLineTips(qsizetype i)
{
    const QRectF& pf = m_priceFrame;
    const double w = m_volBarWidth, L = pf.left();
    // The vertical line stands on the right edge of the slot, the same edge the search in
    // updateLongPressTips compares with.
    const double x = m_points[i].pricePoint.x() + w / 2 + L;
    const double y = m_points[i].pricePoint.y() + pf.y();
    // Centres the label, 50 wide, on the line but keeps it in the pane: in a pane from 0 to 200, x
    // = 10 gives 0 and x = 190 gives 150.
    const double lx = std::min(std::max(x - 25, L), pf.right() - 50);
    setLabelFrame(m_dateLab, QRectF(lx, m_bottomFrame.y() + m_bottomFrame.height() - 16, 50, 16));
    m_dateLab->raise();
    m_vLineX = x;
    m_vLineBottom = m_volumeFrame.y();
    m_vLineTop = pf.y() + pf.height();
    m_priceDot = QPointF(x - m_lineWidth / 2, y);
    m_priceDotShown = true;
    // m_points dates from the last reload while the entity is shared with the caller, so the index
    // is checked against the records as well.
    if (m_entity && i < m_entity->records.size()) {
        const auto& rec = m_entity->records[i];
        m_dateLab->setText(rec ? rec->date : QString());
        if (auto* d = m_delegate.get())
            d->timeChartLongPressedChange(this, rec, m_entity->stockModel ? m_entity->stockModel->preClosePrice() : QString());
    }
}

void QVBeforeAfterTimeChart::leftKeyDown()
{
    if (!m_showLines)
        return;
    // One slot to the left moves the selection by one minute. The clamp in updateLongPressTips
    // stops it at the edge, and since mouseMoveHandle is bypassed the delegate gets no begin or
    // end from a key.
    m_pressPoint.rx() -= m_volBarWidth;
    updateLongPressTips();
}

void QVBeforeAfterTimeChart::rightKeyDown()
{
    if (!m_showLines)
        return;
    m_pressPoint.rx() += m_volBarWidth;
    updateLongPressTips();
}
