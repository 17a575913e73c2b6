/*
 * Builds and lays out one row of the pattern list. fill() is the main path: it applies the colours
 * once, sets the texts, places the children and then draws the candles on a chart that is created
 * on demand. Hovering only toggles the delete button, whose click goes out through the delete
 * block with the row number the list assigned. m_currentSize is shared by layoutCell() and
 * resizeEvent(), so that the chart is laid out again only when the size has really changed.
 */
#include "strategy/similar/QVKlintPatternCell.h"

#include "models/chart/KLineChartEntity.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "strategy/model/similar/QVKPatternItem.h"
#include "strategy/similar/QVKPatternChart.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QPushButton>

namespace {

// Makes a label that lets the mouse through. A press on the text then counts as a press on the
// row, which has no press handler of its own, so Qt passes it on to the parent widget.
QVLabel* patternCellLabel(QWidget* parent, double pointSize)
{
    auto* label = new QVLabel(parent);
    QFont font = label->font();
    qv::setFontPixels(font, pointSize);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

QVKlintPatternCell::QVKlintPatternCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVKlintPatternCell"));
    m_chartBgView = new QVBaseView(this);
    m_chartBgView->setObjectName(QStringLiteral("chartBgView"));
    m_chartBgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblPatternName = patternCellLabel(this, 14);
    m_lblPatternName->setObjectName(QStringLiteral("lblPatternName"));
    m_lblCodeName = patternCellLabel(this, 12);
    m_lblCodeName->setObjectName(QStringLiteral("lblCodeName"));
    m_lblDatePrd = patternCellLabel(this, 12);
    m_lblDatePrd->setObjectName(QStringLiteral("lblDatePrd"));
    m_btnDelete = new QPushButton(this);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_btnDelete->setFlat(true);
    m_btnDelete->setFixedSize(20, 20);
    m_btnDelete->setToolTip(QVLocalizedString("删除"));
    m_btnDelete->setCursor(Qt::PointingHandCursor);
    m_btnDelete->setHidden(true);
    // The icon is loaded through a lambda so that the same code serves now and again from
    // followTheme().
    auto loadImage = [this] { m_btnDelete->setIcon(QIcon(qv::skinImage(QStringLiteral("QVCommon_clearIcon")))); };
    loadImage();
    qv::followTheme(this, loadImage);
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { btnDeleteAction(); });
    m_btmSepLine = new QVBaseView(this);
    m_btmSepLine->setObjectName(QStringLiteral("btmSepLine"));
    m_btmSepLine->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QVKlintPatternCell::~QVKlintPatternCell() = default;

void QVKlintPatternCell::setup()
{
    if (m_hadLoaded)
        return;
    m_hadLoaded = true;
    const qv::ThemeColor title = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    m_lblPatternName->setTextColor(title);
    m_lblCodeName->setTextColor(title);
    m_lblDatePrd->setTextColor(title);
    m_btmSepLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_l_grid")));
    // The chart's border: the chart area one point larger all round, in the separator colour.
    m_chartBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
}

QVKPatternChart* QVKlintPatternCell::kChart()
{
    // Needs a laid-out chart area, because the first geometry is taken from it. A 200 x 112 area
    // gives a chart of 198 x 110 at (1, 1), and the uncovered point on each side shows as the
    // border.
    if (!m_kChart) {
        m_kChart = new QVKPatternChart(m_chartBgView->rect().adjusted(1, 1, -1, -1), m_chartBgView);
        m_kChart->setAlignCenter(true);
        m_kChart->show();
    }
    return m_kChart;
}

void QVKlintPatternCell::fill(const QVKPatternItem& item)
{
    setup();
    setToHoverState(false);
    m_lblPatternName->setText(item.patternName.isEmpty() ? QStringLiteral("--") : item.patternName);
    QString codeName;
    // An item may come without an entity or without a stock model; the code label is then cleared,
    // so a refilled row keeps no old stock.
    if (item.kEntity && item.kEntity->stockModel)
        codeName = item.kEntity->stockModel->securityCode() + u' ' + item.kEntity->stockModel->name();
    m_lblCodeName->setText(codeName);
    m_lblDatePrd->setText(QStringLiteral("%1 ~ %2").arg(item.startDate, item.endDate));
    // Placed before kChart() is called, so that a chart made here starts at its final size and its
    // candles are drawn for it.
    layoutCell();
    QVKPatternChart* chart = kChart();
    chart->setAlignCenter(true);
    chart->drawKLineChart(item.kEntity);
}

void QVKlintPatternCell::setToHoverState(bool hover)
{
    m_btnDelete->setVisible(hover);
}

void QVKlintPatternCell::btnDeleteAction()
{
    // The row is the one last given by setRow(), or -1 before that, so the receiver has to check
    // the range.
    if (m_deleteBlock)
        m_deleteBlock(m_row);
}

void QVKlintPatternCell::layoutCell()
{
    const int h = height();
    const int w = width();
    // In a row of 520 x 132 the chart area is 112 high, the texts start at x 228 and are 252 wide.
    // The 40 points kept free on the right hold the 20-point button and its margin of 12. In a row
    // too small for this the sizes stop at 0 rather than going negative.
    m_chartBgView->setGeometry(12, 10, kChartWidth, std::max(0, h - 20));
    const int textX = 12 + kChartWidth + 16;
    const int textW = std::max(0, w - textX - 40);
    const int lineH = m_lblCodeName->fontMetrics().height() + 2;
    m_lblPatternName->setGeometry(textX, 16, textW, m_lblPatternName->fontMetrics().height() + 2);
    m_lblCodeName->setGeometry(textX, 16 + 2 * lineH, textW, lineH);
    m_lblDatePrd->setGeometry(textX, 16 + 3 * lineH + 6, textW, lineH);
    m_btnDelete->move(w - 12 - m_btnDelete->width(), 10);
    m_btmSepLine->setGeometry(0, h - 1, w, 1);
    // m_currentSize starts as an invalid QSize, so the first pass always counts as a change. The
    // size is recorded even while there is no chart yet.
    if (size() != m_currentSize) {
        m_currentSize = size();
        if (m_kChart)
            m_kChart->setGeometry(m_chartBgView->rect().adjusted(1, 1, -1, -1));
    }
}

void QVKlintPatternCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Compared before layoutCell(), which stores the new size; afterwards the two would always be
    // equal and the chart would never be reloaded.
    const bool changed = size() != m_currentSize;
    layoutCell();
    // The chart keeps its points until it is reloaded: lay them out again for the new size.
    if (changed && m_kChart && m_kChart->kLineEntity())
        m_kChart->reloadData();
}

void QVKlintPatternCell::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setToHoverState(true);
}

void QVKlintPatternCell::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setToHoverState(false);
}
