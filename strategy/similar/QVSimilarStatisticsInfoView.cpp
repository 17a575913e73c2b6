#include "strategy/similar/QVSimilarStatisticsInfoView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"

#include <QPainter>

namespace {

QVLabel* infoBoxLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QVLabel(parent);
    QFont f = label->font();
    f.setPointSizeF(11);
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
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_infoform_bg")));
    m_stockLabel = infoBoxLabel(this, Qt::AlignLeft);
    m_similarLabel = infoBoxLabel(this, Qt::AlignLeft);
    m_similarVLabel = infoBoxLabel(this, Qt::AlignRight);
    m_riseKLabel = infoBoxLabel(this, Qt::AlignLeft);
    m_riseVLabel = infoBoxLabel(this, Qt::AlignRight);
    m_similarLabel->setText(QVLocalizedString("相似度"));
    resize(kWidth, kHeight);
}

void QVSimilarStatisticsInfoView::setModel(std::shared_ptr<QVSimilarKLineModel> model)
{
    m_model = std::move(model);
    if (!m_model)
        return;
    m_stockLabel->setText(QStringLiteral("%1 %2").arg(m_model->codeShow(), m_model->securityName()));
    m_similarVLabel->setText(QString::asprintf("%.2f%%", m_model->matchingDegree.toFloat()));
    const float gain = m_model->forecastPercentageGain.toFloat();
    m_riseVLabel->setText(QString::asprintf("%.2f", gain) + u'%');
    const char* colour = gain > 0 ? "kTheme_main_rise" : gain < 0 ? "kTheme_main_fall" : "kTheme_main_stop";
    m_riseVLabel->setTextColor(qv::ThemeColor::named(QString::fromLatin1(colour)));
}

void QVSimilarStatisticsInfoView::setForecastPeriod(const QString& period)
{
    m_forecastPeriod = period;
    m_riseKLabel->setText(QVLocalizedString("后续%@日涨幅").replace(QStringLiteral("%@"), period));
}

void QVSimilarStatisticsInfoView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width() - 16;
    const int line = (height() - 8) / 3;
    m_stockLabel->setGeometry(8, 4, w, line);
    m_similarLabel->setGeometry(8, 4 + line, w / 2, line);
    m_similarVLabel->setGeometry(8 + w / 2, 4 + line, w - w / 2, line);
    m_riseKLabel->setGeometry(8, 4 + 2 * line, w * 2 / 3, line);
    m_riseVLabel->setGeometry(8 + w * 2 / 3, 4 + 2 * line, w - w * 2 / 3, line);
}

void QVSimilarStatisticsInfoView::paintContent(QPainter& painter)
{
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
