/*
 * Builds a two-row legend above a chart that compares two securities and keeps both fed with the
 * same data. A new pair enters through refreshData, which passes it to the chart and then fills
 * the legend from the last record of each entity. After that the chart's hover callback sends
 * other records into the same _updateUI, so both paths share one set of fallback texts. Child
 * positions are worked out in layoutLegend at each resize.
 */
#include "market/correlation/QVRelevanceChartVC.h"

#include "data/security/QVStockModel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>

namespace {

QWidget* relevanceColourBar(const QString& hex, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    // A plain child widget paints no background by default, so without auto-fill the Window colour
    // set below would not show.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(hex));
    bar->setPalette(pal);
    return bar;
}

QLabel* relevanceLegendLabel(const QString& name, Qt::Alignment align, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    QFont f = label->font();
    qv::setFontPixels(f, 12);
    label->setFont(f);
    return label;
}

void relevanceLegendColour(QLabel* label)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    label->setPalette(pal);
}

} // namespace

QVRelevanceChartVC::QVRelevanceChartVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRelevanceChartVC"));
    m_topBgView = new QWidget(this);
    m_topBgView->setObjectName(QStringLiteral("topBgView"));
    m_colorLine1 = relevanceColourBar(QVRelevanceChart::kPriceColor1, m_topBgView);
    m_colorLine2 = relevanceColourBar(QVRelevanceChart::kPriceColor2, m_topBgView);
    m_lblStock1 = relevanceLegendLabel(QStringLiteral("lblStock1"), Qt::AlignLeft, m_topBgView);
    m_lblStock2 = relevanceLegendLabel(QStringLiteral("lblStock2"), Qt::AlignLeft, m_topBgView);
    m_lblPrice1 = relevanceLegendLabel(QStringLiteral("lblPrice1"), Qt::AlignRight, m_topBgView);
    m_lblPrice2 = relevanceLegendLabel(QStringLiteral("lblPrice2"), Qt::AlignRight, m_topBgView);
    // The legend's texts take the skin's main text colour, now and at every skin switch.
    auto legendColours = [this] {
        for (QLabel* l : {m_lblStock1, m_lblStock2, m_lblPrice1, m_lblPrice2})
            relevanceLegendColour(l);
    };
    legendColours();
    qv::followTheme(this, legendColours);
    m_chart = new QVRelevanceChart(this);
    // A provisional size; the first resize event replaces it through layoutLegend.
    m_chart->setGeometry(0, 0, 200, 200);
    // The chart keeps the callback, so it captures a guarded pointer: once this view is destroyed
    // the pointer reads null and a late hover does nothing.
    QPointer<QVRelevanceChartVC> self(this);
    m_chart->setHoverRecordsBack([self](QVRelevanceChart::EntityPtr e1, QVRelevanceChart::RecordPtr r1,
                                        QVRelevanceChart::EntityPtr e2, QVRelevanceChart::RecordPtr r2) {
        if (self)
            self->_updateUI(e1, r1, std::move(e2), std::move(r2));
    });
}

void QVRelevanceChartVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVRelevanceChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLegend();
}

void QVRelevanceChartVC::layoutLegend()
{
    // With a width of 300 the name label spans 32 to 190 and the price label 190 to 288, leaving
    // 12 free on the right. Below a width of 142 the name label shrinks to zero and the price
    // label stops at x = 32, so no width turns negative.
    const int w = width();
    m_topBgView->setGeometry(0, 0, w, kLegendHeight);
    const int rowH = kLegendHeight / 2;
    for (int row = 0; row < 2; ++row) {
        const int y = row * rowH;
        (row == 0 ? m_colorLine1 : m_colorLine2)->setGeometry(12, y + rowH / 2 - 1, 14, 3);
        (row == 0 ? m_lblStock1 : m_lblStock2)->setGeometry(32, y, std::max(0, w - 32 - 110), rowH);
        (row == 0 ? m_lblPrice1 : m_lblPrice2)->setGeometry(std::max(32, w - 110), y, 98, rowH);
    }
    // The chart fills the rest: left, right and bottom on the view, top under the legend.
    m_chart->setGeometry(0, kLegendHeight, w, std::max(0, height() - kLegendHeight));
}

void QVRelevanceChartVC::refreshData(const QVRelevanceChartModel::EntityList& pair)
{
    m_chart->refreshData(pair);
    // A list of one gives the same entity as first and last, so both legend rows show it. An empty
    // list gives two nulls, which _updateUI turns into dashes.
    const auto first = pair.isEmpty() ? nullptr : pair.first();
    const auto last = pair.isEmpty() ? nullptr : pair.last();
    auto lastRecord = [](const QVRelevanceChart::EntityPtr& e) -> QVRelevanceChart::RecordPtr {
        return e && !e->records.isEmpty() ? e->records.last() : nullptr;
    };
    _updateUI(first, lastRecord(first), last, lastRecord(last));
}

// The second entity and record come by value because they are overwritten with the first pair when
// entity2 is null.
void QVRelevanceChartVC::_updateUI(const QVRelevanceChart::EntityPtr& entity1,
                                   const QVRelevanceChart::RecordPtr& record1, QVRelevanceChart::EntityPtr entity2,
                                   QVRelevanceChart::RecordPtr record2)
{
    // No entity gives "--", while an entity without a stock model gives an empty text.
    auto stockText = [](const QVRelevanceChart::EntityPtr& e) {
        if (!e)
            return QStringLiteral("--");
        return e->stockModel ? e->stockModel->codeShowed() + e->stockModel->name() : QString();
    };
    auto priceText = [](const QVRelevanceChart::RecordPtr& r) {
        return r && !r->price.isEmpty() ? r->price : QStringLiteral("--");
    };
    if (!entity2) {
        entity2 = entity1;
        record2 = record1;
    }
    m_lblStock1->setText(stockText(entity1));
    m_lblPrice1->setText(priceText(record1));
    m_lblStock2->setText(stockText(entity2));
    m_lblPrice2->setText(priceText(record2));
}
