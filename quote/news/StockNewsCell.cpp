/*
 * Draws one news cell and fits its headline to the room it has. The title label's tool tip holds
 * the full headline, so a resize can shorten the text again without the news item at hand.
 */
#include "quote/news/StockNewsCell.h"

#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

StockNewsCell::StockNewsCell(QWidget* parent) : QWidget(parent), m_title(new QLabel(this)), m_time(new QLabel(this))
{
    setObjectName(QStringLiteral("StockNewsCell"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    // The headline as the server wrote it (a Chinese article's in Chinese on any screen).
    m_title->setProperty("qvServerText", true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_time->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_time->setObjectName(QStringLiteral("txtTime"));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_title->setFont(f);
    m_time->setFont(f);
}

void StockNewsCell::setItem(const QVNewsItem* item, const QColor& text, const QColor& background)
{
    // A null item makes a blank cell that still paints its background; both texts and the tool tip
    // are cleared.
    m_empty = !item;
    m_background = background;
    const QString style = QStringLiteral("color: %1; background: transparent;").arg(text.name(QColor::HexArgb));
    m_title->setStyleSheet(style);
    m_time->setStyleSheet(style);
    const QString title = item ? item->title : QString();
    m_title->setText(qv::elideProse(m_title->font(), title, qMax(0, m_title->width())));
    m_title->setToolTip(title);
    m_time->setText(item ? item->releasedDate : QString());
    update();
}

void StockNewsCell::resizeEvent(QResizeEvent*)
{
    // The date is shown whole; the title takes what is left.
    const int timeW = qMin(m_time->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 8, width() / 2);
    m_time->setGeometry(width() - timeW - 10, 0, timeW, height());
    // With a date 100 wide in a cell of 400, the title runs from 10 to 284 and the date from 290
    // to 390, a gap of 6.
    m_title->setGeometry(10, 0, qMax(0, width() - timeW - 26), height());
    // Elides from the tool tip, not the label's text, which may already be cut.
    m_title->setText(qv::elideProse(m_title->font(), m_title->toolTip(), m_title->width()));
}

void StockNewsCell::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_background);
}
