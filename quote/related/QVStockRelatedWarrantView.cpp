/*
 * Shows the related warrants as a table of rows, each with a link, an optional session tag and a
 * right-aligned price line. reloadData() turns the models into cells of finished texts and
 * colours, and paintEvent() places them and records where each link was drawn. A left press is
 * looked up in those recorded rectangles and passed to clickRow(), which hands the security to the
 * click block. The caption and its help button appear only in warrant mode.
 */
#include "quote/related/QVStockRelatedWarrantView.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/RelatedPaint.h"
#include "ui/controls/QVTipsButton.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

QVStockRelatedWarrantCell QVStockRelatedWarrantCell::cellForModel(const QVStockModel& m, qint64 befAfterMarketType)
{
    using namespace qv::RelatedInfoRules;
    QVStockRelatedWarrantCell c;
    c.link = m.securityCode() + u' ' + m.name();
    c.phaseTag = warrantPhaseTag(befAfterMarketType);
    const ColoredText line = warrantPriceLine(m.lastPrice(), m.highAndLow(), m.highAndLowLimited());
    c.priceLine = line.text;
    c.priceColor = line.color;
    // The cap holds as much of the line as 150 points hold where a point of the font is a pixel.
    c.priceWidth = std::min(kWarrantPriceMaxWidth * qv::related::fontScale(12), qv::related::textWidth(line.text, 12) + 5);
    return c;
}

// The help button starts hidden; layoutUI() shows it once warrant mode is on.
QVStockRelatedWarrantView::QVStockRelatedWarrantView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockRelatedWarrantView"));
    m_hoverBtn = new QVTipsButton(
        QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"),
        QVLocalizedString("窝轮Warrant即认股权证，权证持有者可以以特定的价格购买股票的权利，这是一种加了杠杆的衍生品。对于SPAC股票而言，一般的特定价格是11.5美元。"),
        QSizeF(270, 45), this);
    m_hoverBtn->setObjectName(QStringLiteral("warrantHelpButton"));
    m_hoverBtn->hide();
    qv::followTheme(this);
}

void QVStockRelatedWarrantView::setIsWarrantType(bool on)
{
    if (on == m_isWarrantType)
        return;
    m_isWarrantType = on;
    // Switching the mode leaves the widget's size unchanged, so without this flag layoutUI() would
    // return early and the button would keep its old visibility.
    m_needsLayout = true;
    layoutUI();
}

// Grows with the translated caption: a text 70.3 wide needs 71 + 20 = 91, the 20 being the help
// button's room. kCaptionWidth is the lower bound for short captions.
double QVStockRelatedWarrantView::captionWidth() const
{
    return std::max(kCaptionWidth, std::ceil(qv::related::textWidth(QVLocalizedString("相关窝轮"), 12)) + 20);
}

void QVStockRelatedWarrantView::reloadData()
{
    // Read once, so that all rows of one reload carry the tag of the same session.
    const qint64 session = QVClientConfig::shareClientConfig().befAfterMarketType();
    m_cells.clear();
    for (const auto& model : std::as_const(m_dataArr))
        if (model)
            m_cells << QVStockRelatedWarrantCell::cellForModel(*model, session);
    layoutUI();
    update();
}

// Places the help button right after the caption text. It does nothing when neither the size nor
// the mode has changed since the last pass, so callers may call it freely.
void QVStockRelatedWarrantView::layoutUI()
{
    if (size() == m_laidOutSize && !m_needsLayout)
        return;
    m_laidOutSize = size();
    m_needsLayout = false;
    ++m_layoutCount;
    const int top = 0;
    const double captionText = std::ceil(qv::related::textWidth(QVLocalizedString("相关窝轮"), 12));
    m_hoverBtn->setGeometry(int(kLeft + std::min(captionText, captionWidth() - 20)), top + 1, 20, 20);
    m_hoverBtn->setVisible(m_isWarrantType);
}

void QVStockRelatedWarrantView::clickRow(int row)
{
    // Row numbers come from the last paint while the list is read now, so the bounds are checked
    // again here.
    if (row < 0 || row >= m_dataArr.size() || !m_dataArr.at(row) || !m_click)
        return;
    const QVStockModel& m = *m_dataArr.at(row);
    m_click(QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType()));
}

// Each row is filled from the right: the price first, then the tag, and the link gets what
// remains.
void QVStockRelatedWarrantView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    if (m_isWarrantType)
        qv::related::drawText(p, QRectF(kLeft, 0, captionWidth() - 20, kRowHeight), QVLocalizedString("相关窝轮"),
                              QStringLiteral("kTheme_t_main"), 12);
    const double x0 = tableX();
    const double w = width() - x0 - 10;
    m_linkRects.clear();
    for (int i = 0; i < m_cells.size(); ++i) {
        const QVStockRelatedWarrantCell& c = m_cells.at(i);
        const double y = i * kRowHeight;
        // With x0 = 80 and a width of 300, w is 210; a price 65 wide starts at 80 + 145 = 225. A
        // tag 30 wide then spans 191 to 221, and the link may run from 80 to 187.
        const double priceX = x0 + std::max(0.0, w - c.priceWidth);
        qv::related::drawText(p, QRectF(priceX, y, c.priceWidth, kRowHeight), c.priceLine, c.priceColor, 12,
                              Qt::AlignRight);
        double right = priceX - 4;
        if (!c.phaseTag.isEmpty()) {
            const double tagWidth = qv::related::textWidth(c.phaseTag, 11) + 4;
            qv::related::drawText(p, QRectF(right - tagWidth, y, tagWidth, kRowHeight), c.phaseTag,
                                  QStringLiteral("kTheme_t_main"), 11);
            right -= tagWidth + 4;
        }
        const double linkWidth = qv::related::drawText(p, QRectF(x0, y, std::max(0.0, right - x0), kRowHeight), c.link,
                                                       QStringLiteral("kTheme_t_link"), 12);
        // Records the width actually drawn rather than the room available, so a press in the blank
        // space after a short link does not count as a click on it.
        m_linkRects << QRectF(x0, y, linkWidth, kRowHeight);
    }
}

// The first rectangle holding the point wins; presses on the price, the tag or empty space match
// none and are ignored.
void QVStockRelatedWarrantView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < m_linkRects.size(); ++i)
        if (m_linkRects.at(i).contains(event->position()))
            return clickRow(i);
}

void QVStockRelatedWarrantView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}
