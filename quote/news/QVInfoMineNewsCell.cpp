/*
 * Lays out one row by hand: the date keeps a 90-pixel column at the right and the title gets the
 * rest.
 */
#include "quote/news/QVInfoMineNewsCell.h"

QVInfoMineNewsCell::QVInfoMineNewsCell(QWidget* parent)
    : QVTbHoverLineCell(parent), m_title(new QLabel(this)), m_date(new QLabel(this))
{
    setObjectName(kIdentifier);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_date->setObjectName(QStringLiteral("lblDate"));
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QVInfoMineNewsCell::resizeEvent(QResizeEvent* event)
{
    QVTbHoverLineCell::resizeEvent(event);
    const int dateW = 90;
    m_date->setGeometry(width() - dateW - 10, 0, dateW, height());
    // In a row 400 wide the title ends at 294, 6 before the date.
    m_title->setGeometry(10, 0, qMax(0, width() - dateW - 26), height());
}
