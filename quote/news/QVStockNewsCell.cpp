/*
 * Draws one row of the news reader's list from a QVNewsItem: setModel fills the labels and lays
 * them out again, while setIsChoosed just switches the background that paintEvent fills.
 */
#include "quote/news/QVStockNewsCell.h"

#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

QVStockNewsCell::QVStockNewsCell(QWidget* parent) : QWidget(parent), m_title(new QLabel(this)), m_time(new QLabel(this))
{
    setObjectName(QStringLiteral("QVStockNewsCell"));
    // Mouse events pass through to the list underneath, so a click on a row selects it there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_title->setFont(f);
    m_time->setFont(f);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    // The headline as the server wrote it (a Chinese article's in Chinese on any screen).
    m_title->setProperty("qvServerText", true);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_title->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
    m_time->setStyleSheet(QStringLiteral("color: #696969; background: transparent;"));
}

void QVStockNewsCell::setModel(const QVNewsItem& item)
{
    m_model = item;
    m_title->setToolTip(item.title);
    m_time->setText(item.releasedDate);
    // The shown title is cut to the label's width in resizeEvent, so a new model needs that pass
    // even when the size stays the same; null works because the event is not read.
    resizeEvent(nullptr);
}

void QVStockNewsCell::setIsChoosed(bool chosen)
{
    m_chosen = chosen;
    update();
}

void QVStockNewsCell::resizeEvent(QResizeEvent*)
{
    m_title->setGeometry(15, 12, qMax(0, width() - 30), 17);
    m_title->setText(qv::elideProse(m_title->font(), m_model.title, m_title->width()));
    m_time->setGeometry(15, 12 + 17 + 5, qMax(0, width() - 30), 17);
}

void QVStockNewsCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_chosen ? QColor(0xD9, 0xE9, 0xFC) : QColor(Qt::white));
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xDA, 0xDA, 0xDA));
}
