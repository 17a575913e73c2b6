#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartInfoView.h"

#include "analysis/model/ipo/QVNewStockAnalyzerDistribution.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

QColor newStockAnalyzerToneColor(QVNewStockAnalyzerChartModel::Tone tone)
{
    switch (tone) {
    case QVNewStockAnalyzerChartModel::Tone::Rise:
        return qv::skinColor(QStringLiteral("kTheme_main_rise"));
    case QVNewStockAnalyzerChartModel::Tone::Fall:
        return qv::skinColor(QStringLiteral("kTheme_main_fall"));
    case QVNewStockAnalyzerChartModel::Tone::Same:
        break;
    }
    return qv::skinColor(QStringLiteral("kTheme_main_stop"));
}

QVNewStockAnalyzerChartInfoView::QVNewStockAnalyzerChartInfoView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerChartInfoView"));
    resize(180, 50);
    auto label = [this](const QString& text, Qt::Alignment a) {
        auto* l = new QVLabel(text, this);
        QFont f = l->font();
        f.setPointSizeF(11);
        l->setFont(f);
        l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    m_zdfTitleLabel = label(QVLocalizedString("首日涨跌幅"), Qt::AlignLeft);
    m_zdfValueLabel = label(QString(), Qt::AlignRight);
    m_countTitleLabel = label(QVLocalizedString("新股个数"), Qt::AlignLeft);
    m_countValueLabel = label(QString(), Qt::AlignRight);
    m_zdfTitleLabel->setGeometry(20, 5, 75, 18);
    m_zdfValueLabel->setGeometry(95, 5, 78, 18);
    m_countTitleLabel->setGeometry(20, 27, 75, 18);
    m_countValueLabel->setGeometry(85, 27, 88, 18);
}

void QVNewStockAnalyzerChartInfoView::updateWithModel(const QVNewStockAnalyzerChartModel& model, qint64 totalCount)
{
    m_tone = model.tone;
    m_zdfValueLabel->setText(model.title);
    m_countValueLabel->setText(newStockAnalyzerShareText(model.count, totalCount));
    update();
}

QColor QVNewStockAnalyzerChartInfoView::bucketColor() const { return newStockAnalyzerToneColor(m_tone); }

void QVNewStockAnalyzerChartInfoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kline_infoform_bg")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The bucket's colour beside its label.
    p.fillRect(QRect(8, 10, 8, 8), bucketColor());
}
