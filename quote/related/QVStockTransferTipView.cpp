#include "quote/related/QVStockTransferTipView.h"

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

QVStockTransferTipView::QVStockTransferTipView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVStockTransferTipView"));
    setupUI();
}

void QVStockTransferTipView::setupUI()
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_circleView = new QVBaseView(this);
    m_circleView->setObjectName(QStringLiteral("circleView"));
    // A round dot in the level's colour (the system red until a notice is set).
    m_circleView->setDrawBlock([this](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_dotColor.isEmpty() ? QColor(Qt::red) : qv::skinColor(m_dotColor));
        p.drawEllipse(QRectF(0, 0, kDotSize, kDotSize));
    });
    m_tipLabel = new QVLabel(this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_tipLabel->setFont(f);
    m_tipLabel->setLineBreakMode(Qt::ElideRight);
    m_tipLabel->setText(QString());
    // The dot and the label take no clicks: a double click anywhere on the strip reaches it.
    m_circleView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tipLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QVStockTransferTipView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int y = (height() - kDotSize) / 2;
    m_circleView->setGeometry(10, y, kDotSize, kDotSize);
    const int labelX = 10 + kDotSize + 3;
    const int labelH = std::min(height(), 18);
    m_tipLabel->setGeometry(labelX, y + kDotSize / 2 - labelH / 2, std::max(0, width() - labelX - 3), labelH);
}

void QVStockTransferTipView::setModel(const std::optional<QVStockTransferMessageModel>& model)
{
    m_model = model;
    if (!m_model)
        return;
    m_dotColor = QVStockTransferMessageModel::levelColorName(m_model->colorType);
    m_tipLabel->setText(m_model->tipSentence());
    m_circleView->update();
}

QString QVStockTransferTipView::text() const { return m_tipLabel ? m_tipLabel->text() : QString(); }

void QVStockTransferTipView::mousePressEvent(QMouseEvent* event)
{
    // Single presses do nothing and are not passed on.
    event->accept();
}

void QVStockTransferTipView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // The column's block takes a notice; without one there is nothing to open.
    if (m_doubleClick && m_model)
        m_doubleClick(*m_model);
}
