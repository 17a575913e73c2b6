/*
 * Fills and arranges five small labels inside a framed box. The model setter and the period setter
 * each write their own texts and then call layoutLabels, because the split of a line between
 * caption and figure depends on the measured text. A resize runs the same layout, and the frame is
 * painted separately over the background.
 */
#include "strategy/similar/QVSimilarStatisticsInfoView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QVLabel* infoBoxLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QVLabel(parent);
    QFont f = label->font();
    qv::setFontPixels(f, 9);
    label->setFont(f);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setLineBreakMode(Qt::ElideRight);
    label->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    return label;
}

} // namespace

QVSimilarStatisticsInfoView* QVSimilarStatisticsInfoView::infoView(QWidget* parent)
{
    auto* view = new QVSimilarStatisticsInfoView(parent);
    view->resize(kWidth, kHeight);
    return view;
}

QVSimilarStatisticsInfoView::QVSimilarStatisticsInfoView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVSimilarStatisticsInfoView"));
    // The box can lie under the pointer; letting mouse events through keeps them going to the
    // widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_infoform_bg")));
    m_stockLabel = infoBoxLabel(this, Qt::AlignLeft);
    m_similarLabel = infoBoxLabel(this, Qt::AlignLeft);
    m_similarVLabel = infoBoxLabel(this, Qt::AlignRight);
    m_riseKLabel = infoBoxLabel(this, Qt::AlignLeft);
    m_riseVLabel = infoBoxLabel(this, Qt::AlignRight);
    // The captions a point smaller than the figures, so that a caption and its figure share a
    // line of the 140-point box whole.
    for (QVLabel* caption : {m_similarLabel, m_riseKLabel}) {
        QFont f = caption->font();
        qv::setFontPixels(f, 8);
        caption->setFont(f);
    }
    m_similarLabel->setText(QVLocalizedString("相似度"));
    // Comes last because a resize leads to layoutLabels, which uses all five labels.
    resize(kWidth, kHeight);
}

void QVSimilarStatisticsInfoView::setModel(std::shared_ptr<QVSimilarKLineModel> model)
{
    m_model = std::move(model);
    // A null model is stored, but the texts of the previous match stay in the labels.
    if (!m_model)
        return;
    // Both parts go into one arg call, so a percent sign inside the code or name is not taken for
    // a placeholder.
    m_stockLabel->setText(QStringLiteral("%1 %2").arg(m_model->codeShow(), m_model->securityName()));
    m_similarVLabel->setText(QString::asprintf("%.2f%%", m_model->matchingDegree.toFloat()));
    const float gain = m_model->forecastPercentageGain.toFloat();
    m_riseVLabel->setText(QString::asprintf("%.2f", gain) + u'%');
    // The colour follows the unrounded gain: 0.004 reads "0.00%" and still has the rise colour.
    // Only an exact 0 gets the stop colour.
    const char* colour = gain > 0 ? "kTheme_main_rise" : gain < 0 ? "kTheme_main_fall" : "kTheme_main_stop";
    m_riseVLabel->setTextColor(qv::ThemeColor::named(QString::fromLatin1(colour)));
    layoutLabels();
}

void QVSimilarStatisticsInfoView::setForecastPeriod(const QString& period)
{
    m_forecastPeriod = period;
    m_riseKLabel->setText(QVLocalizedString("后续%@日涨幅").replace(QStringLiteral("%@"), period));
    layoutLabels();
}

void QVSimilarStatisticsInfoView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutLabels();
}

// Three lines: the code and name across the box; under it each caption at the left and its
// figure at the right. A figure keeps its whole width and its caption takes what is left, so a
// long caption is cut before a figure is.
void QVSimilarStatisticsInfoView::layoutLabels()
{
    constexpr int kSide = 6;
    const int w = std::max(width() - 2 * kSide, 0);
    // Takes 4 points off at the top and at the bottom. At the height of 72 a line is (72 - 8) / 3
    // = 21 after rounding down, so the lines start at 4, 25 and 46 and end at 67.
    const int line = std::max((height() - 8) / 3, 0);
    m_stockLabel->setGeometry(kSide, 4, w, line);
    const auto pair = [&](QVLabel* caption, QVLabel* value, int y) {
        // Rounded up and given one point more, so that a fraction lost in the measure does not cut
        // the text. The limit w keeps an overlong figure inside the box.
        const int valueW = std::min(int(std::ceil(QFontMetricsF(value->font()).horizontalAdvance(value->text()))) + 1, w);
        const int captionW = int(std::ceil(QFontMetricsF(caption->font()).horizontalAdvance(caption->text()))) + 1;
        value->setGeometry(kSide + w - valueW, y, valueW, line);
        // At a width of 140, w is 128; a figure measured at 30.2 takes 32, which leaves its
        // caption at most 128 - 32 - 4 = 92. The outer max turns a negative rest into a width of
        // 0.
        caption->setGeometry(kSide, y, std::max(std::min(captionW, w - valueW - 4), 0), line);
    };
    pair(m_similarLabel, m_similarVLabel, 4 + line);
    pair(m_riseKLabel, m_riseVLabel, 4 + 2 * line);
}

void QVSimilarStatisticsInfoView::paintContent(QPainter& painter)
{
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The half-point inset puts the one-point line on pixel centres; on the bare rectangle half of
    // it would fall outside the widget and be clipped.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
