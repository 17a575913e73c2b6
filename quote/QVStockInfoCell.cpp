#include "quote/QVStockInfoCell.h"

#include "ui/grid/QVNumberFit.h"
#include "core/common/CommonTools.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace {

QFont fontOfSize(int pointSize)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, pointSize);
    return f;
}

} // namespace

QVStockInfoCell::QVStockInfoCell(QWidget* parent) : QWidget(parent)
{
    m_titleColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary"));
    m_detailColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    qv::followTheme(this);
}

QVStockInfoCell::~QVStockInfoCell() = default;

double QVStockInfoCell::textWidth(const QString& text, int pointSize)
{
    // The labels and many values come back push after push in the same few sizes, and a value
    // fitted here is measured again when it is drawn: both go through the shared measure, which
    // shapes a text once per font (a new application font is another font).
    return qv::cachedTextAdvance(fontOfSize(pointSize), text);
}

void QVStockInfoCell::setTitleLeftMargin(double margin)
{
    m_titleX = margin;
}

void QVStockInfoCell::setTitle(const QString& text, const qv::ThemeColor& color)
{
    // The table sets every cell at each quote: a cell whose label stays is not drawn again.
    if (text == m_title && color == m_titleColor)
        return;
    m_title = text;
    m_titleColor = color;
    setToolTip(text);
    update();
}

void QVStockInfoCell::setDetail(const QString& text, const qv::ThemeColor& color)
{
    if (text == m_detail && color == m_detailColor)
        return;
    m_detail = text;
    m_detailColor = color;
    update();
}

QVTipsButton* QVStockInfoCell::tipsButton()
{
    if (!m_tipsButton) {
        m_tipsButton = new QVTipsButton(QRect(0, 0, 12, 12), QStringLiteral("QVStock_help_mini"), QString(),
                                        QSizeF(10, 10), this);
        m_tipsButton->hide();
    }
    return m_tipsButton;
}

bool QVStockInfoCell::isWithTips() const
{
    return m_tipsButton && !m_tipsButton->isHidden();
}

void QVStockInfoCell::showTipsTag(bool show)
{
    if (isWithTips() == show)
        return;
    if (!show && !m_tipsButton)
        return;
    tipsButton()->setVisible(show);
}

void QVStockInfoCell::updateTipsString(const QString& text)
{
    if (!isWithTips())
        return;
    const QSizeF size = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(kTipsWidth, 1e6), 11, 3);
    m_tipsButton->setText(text);
    m_tipsButton->setTipViewSize(QSizeF(kTipsWidth, size.height() + 10));
}

void QVStockInfoCell::resetDetailFrame()
{
    // The value may use the whole cell right of the label's start, 2 points from the right edge.
    m_detailFrame = QRectF(m_titleX, 0, std::max(0.0, width() - m_titleX - 2), height());
}

void QVStockInfoCell::updateTextFrame()
{
    // The fit measures both texts at several sizes: it runs again only when what it fits changed.
    FitKey key{m_title, m_detail, isWithTips(), m_titleX, size(), QApplication::font()};
    if (m_lastFit && *m_lastFit == key)
        return;
    m_lastFit = std::move(key);
    resetDetailFrame();
    qv::StockInfoCellFit::Input in;
    in.title = m_title;
    in.detail = m_detail;
    in.withTips = isWithTips();
    in.titleX = m_titleX;
    in.detailFrame = m_detailFrame;
    in.cellBounds = QRectF(rect());
    const auto r = qv::StockInfoCellFit::fit(in, &QVStockInfoCell::textWidth);
    m_detailFontSize = r.detailFontSize;
    m_titleFontSize = r.titleFontSize;
    m_titleWidth = r.titleWidth;
    m_detailFrame = r.detailFrame;
    if (in.withTips)
        m_tipsButton->setGeometry(r.tipsFrame.toRect());
    update();
}

void QVStockInfoCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateTextFrame();
}

void QVStockInfoCell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts are measured in the application font: a new one fits them again at once, not
    // only when the table next changes the cell.
    if (event->type() == QEvent::FontChange)
        updateTextFrame();
}

void QVStockInfoCell::paintEvent(QPaintEvent*)
{
    const qv::ElidedNumberPaintScope counting(this);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont titleFont = fontOfSize(m_titleFontSize);
    p.setFont(titleFont);
    p.setPen(m_titleColor.colorOr(qv::skinColor(QStringLiteral("kTheme_t_secondary"))));
    const QRectF titleRect(m_titleX, 0, m_titleWidth, height());
    // A label that fits (the usual case) is drawn as it is, without eliding it again.
    const bool titleWhole = textWidth(m_title, m_titleFontSize) <= m_titleWidth;
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               titleWhole ? m_title : QFontMetricsF(titleFont).elidedText(m_title, Qt::ElideRight, m_titleWidth));
    const QFont detailFont = fontOfSize(m_detailFontSize);
    p.setFont(detailFont);
    p.setPen(m_detailColor.colorOr(qv::skinColor(QStringLiteral("kTheme_t_main"))));
    qv::drawFittedText(p, m_detailFrame.adjusted(-1, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter, m_detail, Qt::ElideLeft);
}
