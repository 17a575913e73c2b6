/*
 * Turns one match model into a list row that can be reused for other matches. The two periods come
 * first, then setModel fills the texts, picks the badges, hands complete bars to the mini chart
 * and derives the matched share of the width. It ends in layoutCell, the single place that
 * positions the children, which resizing and new column widths also lead to. A left press is
 * handed to the owner through the clicked callback.
 */
#include "strategy/similar/QVSimilarListCellView.h"

#include "models/chart/KLineChartEntity.h"
#include "strategy/similar/QVKPatternChart.h"
#include "strategy/similar/QVSimilarDashBorderView.h"
#include "strategy/similar/QVSimilarKLineStockChartView.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kCellSide = 15;
constexpr int kCellTopLine = 10;
constexpr int kCellLineHeight = 20;
constexpr int kCellChartTop = 36;
constexpr int kCellBadgeSize = 14;

QVLabel* cellRowLabel(QWidget* parent, double size, const char* colour, Qt::Alignment alignment)
{
    auto* label = new QVLabel(parent);
    QFont f = label->font();
    qv::setFontPixels(f, size);
    label->setFont(f);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setLineBreakMode(Qt::ElideRight);
    label->setTextColor(qv::ThemeColor::named(QString::fromLatin1(colour)));
    return label;
}

// "20240105" becomes "2024-01-05"; an empty or malformed day gives an empty title instead of a
// wrong date.
QString cellShownDate(const QString& day)
{
    const QDate d = QDate::fromString(day, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

// The name alone picks the picture: an arrow up or down on a coloured square, or a clock face. An
// empty name hides the badge.
class QVSimilarListCellView::Badge : public QWidget {
public:
    explicit Badge(QWidget* parent) : QWidget(parent)
    {
        // Presses on the badge go through to the cell, so the row can be clicked there too.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(kCellBadgeSize, kCellBadgeSize);
        hide();
    }
    void showBadge(const QString& name)
    {
        m_name = name;
        setVisible(!name.isEmpty());
        update();
    }
    // Asks about visibility relative to the parent, so the name is reported correctly even while
    // the window itself is not on screen.
    QString shown() const { return isVisibleTo(parentWidget()) ? m_name : QString(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel off each side: the 14-pixel badge gives edges at 0.5 and 13.5 with the
        // centre at 7, so the up arrow has its tip at (7, 3) and its base at y 9.5.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor white(Qt::white);
        if (m_name == u"max" || m_name == u"min") {
            const bool up = m_name == u"max";
            p.setPen(Qt::NoPen);
            p.setBrush(up ? QVSimilarKLineStockChartView::kMaxColor : QVSimilarKLineStockChartView::kMinColor);
            p.drawRoundedRect(r, 3, 3);
            QPainterPath arrow;
            const double c = r.center().x();
            if (up) {
                arrow.moveTo(c, 3);
                arrow.lineTo(r.right() - 3, r.bottom() - 4);
                arrow.lineTo(r.left() + 3, r.bottom() - 4);
            } else {
                arrow.moveTo(c, r.bottom() - 3);
                arrow.lineTo(r.right() - 3, 4);
                arrow.lineTo(r.left() + 3, 4);
            }
            arrow.closeSubpath();
            p.setBrush(white);
            p.drawPath(arrow);
        } else if (m_name == u"history") {
            const QColor c = qv::skinColor(QStringLiteral("kTheme_t_gray"));
            p.setPen(QPen(c, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.adjusted(1, 1, -1, -1));
            p.drawLine(QPointF(r.center().x(), 4), r.center());
            p.drawLine(r.center(), QPointF(r.right() - 3.5, r.center().y()));
        }
    }

private:
    QString m_name;
};

QVSimilarListCellView::QVSimilarListCellView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVSimilarListCellView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_stockNameLabel = cellRowLabel(this, 13, "kTheme_t_main", Qt::AlignLeft);
    m_stockCodeLabel = cellRowLabel(this, 12, "kTheme_t_edit_def", Qt::AlignLeft);
    m_similarLabel = cellRowLabel(this, 13, "kTheme_t_main", Qt::AlignRight);
    m_increaseLabel = cellRowLabel(this, 13, "kTheme_main_stop", Qt::AlignRight);
    m_increaceImgView = new Badge(this);
    m_historyImgView = new Badge(this);

    m_bottomView = new QVBaseView(this);
    // Covers the chart inside it as well, so a press on the bars reaches the cell's
    // mousePressEvent.
    m_bottomView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_kChart = new QVKPatternChart(m_bottomView);
    m_kChart->setKDrawType(QVKPatternChart::kDrawHollowCandles);
    m_kChart->setDrawOverspread(true);
    m_chartLine = new QVBaseView(m_bottomView);
    m_chartLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_grid")));
    // Made after m_bottomView and as its sibling, so it is stacked above the chart.
    m_borderView = new QVSimilarDashBorderView(this);
    m_bottomLine = new QVBaseView(this);
    m_bottomLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_grid")));
    // Stays last: the resize event runs layoutCell, which uses every child created above.
    resize(600, kRowHeight);
}

QVSimilarListCellView::~QVSimilarListCellView() = default;

// Can also be "history", since that badge takes this first place when the match is neither best
// nor worst.
QString QVSimilarListCellView::increaseBadge() const
{
    return m_increaceImgView->shown();
}

QString QVSimilarListCellView::historyBadge() const
{
    return m_historyImgView->shown();
}

void QVSimilarListCellView::setColumnWidths(int gainWidth, int similarWidth)
{
    if (gainWidth == m_gainWidth && similarWidth == m_similarWidth)
        return;
    m_gainWidth = gainWidth;
    m_similarWidth = similarWidth;
    layoutCell();
}

void QVSimilarListCellView::setChosen(bool chosen)
{
    m_chosen = chosen;
    setBackgroundColor(qv::ThemeColor::named(chosen ? QStringLiteral("kTheme_grid_selected")
                                                    : QStringLiteral("kTheme_kmain_bg")));
}

// Needs both periods already set, as the bar count and m_rate depend on them. Null is stored but
// leaves the previous texts and chart in place. The same model may be set again once its bars have
// arrived.
void QVSimilarListCellView::setModel(std::shared_ptr<QVSimilarKLineModel> model)
{
    // Compared before the move below overwrites m_model.
    const bool otherRow = model != m_model;
    m_model = std::move(model);
    if (!m_model)
        return;
    const QVSimilarKLineModel& m = *m_model;
    m_borderView->setStartTitle(cellShownDate(m.startDate));
    m_borderView->setEndTitle(cellShownDate(m.endDate));
    m_stockNameLabel->setText(m.securityName());
    m_stockCodeLabel->setText(m.codeShow());
    m_similarLabel->setText(m.matchingDegree.isEmpty() ? QStringLiteral("--")
                                                       : QString::asprintf("%.2f%%", m.matchingDegree.toFloat()));
    // Empty or unreadable text counts as 0 and gets the neutral colour. The sign is taken before
    // rounding, so 0.004 shows as "0.00%" in the rise colour.
    const float gain = m.forecastPercentageGain.toFloat();
    const char* colour = gain > 0 ? "kTheme_main_rise" : gain < 0 ? "kTheme_main_fall" : "kTheme_main_stop";
    m_increaseLabel->setTextColor(qv::ThemeColor::named(QString::fromLatin1(colour)));
    m_increaseLabel->setText(m.forecastPercentageGain.isEmpty() ? QStringLiteral("--")
                                                                : QString::asprintf("%.2f%%", gain));
    // Best or worst takes the first place and moves history to the second; with both flags set,
    // "max" wins. History alone uses the first place, so no gap is left after the code.
    if (m.isMaxIncreace || m.isMinIncreace) {
        m_increaceImgView->showBadge(m.isMaxIncreace ? QStringLiteral("max") : QStringLiteral("min"));
        m_historyImgView->showBadge(m.isHistory ? QStringLiteral("history") : QString());
    } else if (m.isHistory) {
        m_increaceImgView->showBadge(QStringLiteral("history"));
        m_historyImgView->showBadge({});
    } else {
        m_increaceImgView->showBadge({});
        m_historyImgView->showBadge({});
    }
    const int analyze = m_analyzePeriod.toInt();
    const int forecast = m_forecastPeriod.toInt();
    // Draws only a full set: 20 analysed and 5 forecast days need exactly 25 records. With fewer
    // or more, a row set again keeps the chart it has.
    if (m.entity && m.entity->records.size() == analyze + forecast)
        m_kChart->drawKLineChart(m.entity);
    else if (otherRow)
        m_kChart->drawKLineChart(nullptr); // a reused cell shows no bars of the row it showed before
    const float a = m_analyzePeriod.toFloat();
    const float f = m_forecastPeriod.toFloat();
    // Matched share of the chart width: 20 and 5 days give 0.8. With both periods empty the sum is
    // 0 and the division is skipped.
    m_rate = a + f > 0 ? double(a / (f + a)) : 0.0;
    // Needed even at an unchanged size, because new texts change the label widths and the badges
    // follow the code label.
    layoutCell();
}

void QVSimilarListCellView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutCell();
}

// Places the figures from the right edge, then name, code and badges from the left. At width 600
// with columns of 100 and 70, the gain starts at 485 and the similarity at 411.
void QVSimilarListCellView::layoutCell()
{
    const int w = width();
    const int h = height();
    m_increaseLabel->setGeometry(w - kCellSide - m_gainWidth, kCellTopLine, m_gainWidth, kCellLineHeight);
    m_similarLabel->setGeometry(w - kCellSide - m_gainWidth - 4 - m_similarWidth, kCellTopLine, m_similarWidth, kCellLineHeight);
    const int nameRight = m_similarLabel->x() - 8;
    m_stockNameLabel->adjustSize();
    // The name gets at most half the room left of the similarity, leaving space for the code: at
    // width 600 that is (403 - 15) / 2 = 194. The inner max keeps a very narrow cell from giving a
    // negative width.
    m_stockNameLabel->setGeometry(kCellSide, kCellTopLine, std::min(m_stockNameLabel->width(), std::max(nameRight - kCellSide, 0) / 2),
                                  kCellLineHeight);
    m_stockCodeLabel->adjustSize();
    int x = m_stockNameLabel->geometry().right() + 8;
    m_stockCodeLabel->setGeometry(x, kCellTopLine, m_stockCodeLabel->width(), kCellLineHeight);
    x = m_stockCodeLabel->geometry().right() + 6;
    const int badgeY = kCellTopLine + (kCellLineHeight - kCellBadgeSize) / 2;
    m_increaceImgView->move(x, badgeY);
    m_historyImgView->move(x + kCellBadgeSize + 4, badgeY);

    // The chart area, and the mini chart in it with margins of 10 at the left and the bottom.
    m_bottomView->setGeometry(kCellSide, kCellChartTop, std::max(w - 2 * kCellSide, 0), std::max(h - kCellChartTop - 10, 0));
    const int aw = m_bottomView->width();
    const int ah = m_bottomView->height();
    const QRect chart(kChartMargin, 0, std::max(aw - kChartMargin, 0), std::max(ah - kChartMargin, 0));
    // Reloads only when the rectangle really changed, since setModel comes through here on each
    // call.
    if (m_kChart->geometry() != chart) {
        m_kChart->setGeometry(chart);
        m_kChart->reloadData();
    }
    m_chartLine->setGeometry(0, ah - 1, aw, 1);
    // The border is a child of the cell, not of m_bottomView, so the chart's position is shifted
    // by that view's origin. A 560-pixel chart at rate 0.8 gets a border 448 wide.
    m_borderView->setGeometry(m_bottomView->x() + chart.x(), m_bottomView->y() + chart.y(),
                              int(chart.width() * m_rate), chart.height());
    m_bottomLine->setGeometry(0, h - 1, w, 1);
}

// Fires on press, not on release. The callback must not delete this cell, because the base handler
// still runs on it afterwards.
void QVSimilarListCellView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && clicked)
        clicked(this);
    QVBaseView::mousePressEvent(event);
}
