/*
 * Paints a small box about one chart bucket: its first-day change and its number of new stocks
 * with their share, beside a mark in the bucket's colour. updateWithModel stores the tone and sets
 * the texts, then lays the labels out again, since widths and font sizes follow the text. The
 * colours of the box and the mark are looked up at each paint.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartInfoView.h"

#include "analysis/model/ipo/QVNewStockAnalyzerDistribution.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

QColor newStockAnalyzerToneColor(QVNewStockAnalyzerChartModel::Tone tone)
{
    switch (tone) {
    case QVNewStockAnalyzerChartModel::Tone::Rise:
        return qv::skinColor(QStringLiteral("kTheme_main_rise"));
    case QVNewStockAnalyzerChartModel::Tone::Fall:
        return qv::skinColor(QStringLiteral("kTheme_main_fall"));
    case QVNewStockAnalyzerChartModel::Tone::Same:
        // Same leaves the switch for the final return, which also serves a value outside the enum.
        break;
    }
    return qv::skinColor(QStringLiteral("kTheme_main_stop"));
}

QVNewStockAnalyzerChartInfoView::QVNewStockAnalyzerChartInfoView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerChartInfoView"));
    // The size comes before layoutLabels, which reads width() to place the values.
    resize(180, 50);
    auto label = [this](const QString& text, Qt::Alignment a) {
        auto* l = new QVLabel(text, this);
        QFont f = l->font();
        qv::setFontPixels(f, kTitlePoints);
        l->setFont(f);
        l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    m_zdfTitleLabel = label(QVLocalizedString("首日涨跌幅"), Qt::AlignLeft);
    m_zdfValueLabel = label(QString(), Qt::AlignRight);
    m_countTitleLabel = label(QVLocalizedString("新股个数"), Qt::AlignLeft);
    m_countValueLabel = label(QString(), Qt::AlignRight);
    layoutLabels();
}

void QVNewStockAnalyzerChartInfoView::updateWithModel(const QVNewStockAnalyzerChartModel& model, qint64 totalCount)
{
    m_tone = model.tone;
    m_zdfValueLabel->setText(model.title);
    m_countValueLabel->setText(newStockAnalyzerShareText(model.count, totalCount));
    // Must follow both setText calls, because the value fonts are chosen by measuring the new
    // texts.
    layoutLabels();
    // The tone is used only in painting, so a changed colour needs a repaint even if the texts
    // stay the same.
    update();
}

// Each title takes its text's width after the colour mark; its value fills the rest of the row,
// right-aligned, in a smaller font where the box is too narrow for it (a large count with a
// share of 100.00%), so the two never overlap.
void QVNewStockAnalyzerChartInfoView::layoutLabels()
{
    constexpr int kLeft = 20, kRight = 6, kGap = 6, kRowHeight = 18;
    const int rowY[] = {5, 27};
    const std::pair<QVLabel*, QVLabel*> rows[] = {{m_zdfTitleLabel, m_zdfValueLabel}, {m_countTitleLabel, m_countValueLabel}};
    for (int i = 0; i < 2; ++i) {
        auto [title, value] = rows[i];
        const int titleW = int(std::ceil(QFontMetricsF(title->font()).horizontalAdvance(title->text())));
        title->setGeometry(kLeft, rowY[i], titleW, kRowHeight);
        // In a box 180 wide with a title 60 wide, x is 20 + 60 + 6 = 86 and w is 180 - 6 - 86 =
        // 88.
        const int x = kLeft + titleW + kGap;
        const int w = std::max(0, width() - kRight - x);
        QFont f = value->font();
        // Each layout starts again from the full size, so a short value after a long one is not
        // left small. The loop goes down by half steps and ends at the minimum size even if the
        // text is still too wide.
        qv::setFontPixels(f, kValuePoints);
        while (qv::fontPixels(f) > kMinValuePoints && QFontMetricsF(f).horizontalAdvance(value->text()) > w)
            qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
        value->setFont(f);
        value->setGeometry(x, rowY[i], w, kRowHeight);
    }
}

QColor QVNewStockAnalyzerChartInfoView::bucketColor() const { return newStockAnalyzerToneColor(m_tone); }

void QVNewStockAnalyzerChartInfoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kline_infoform_bg")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")));
    // A one-pixel outline reaches one pixel past the rect's width and height, so the rect is
    // reduced by 1 to keep the right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The bucket's colour beside its label.
    p.fillRect(QRect(8, 10, 8, 8), bucketColor());
}
