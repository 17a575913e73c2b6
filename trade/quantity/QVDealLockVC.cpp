/*
 * Lists the entries QVDealNumLockModel gives for a trade type, one QVDealLockCell each, and writes
 * the chosen row back to that model. The setters only store their values, so trade type and
 * language must be set before reloadData.
 */
#include "trade/quantity/QVDealLockVC.h"

#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/quantity/QVDealLockCell.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

QVDealLockVC::QVDealLockVC(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(110, 130);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 4, 0, 4);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(m_content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    scroll->setWidget(m_content);
    outer->addWidget(scroll);
}

void QVDealLockVC::reloadData()
{
    qDeleteAll(m_cells);
    m_cells.clear();
    // Deleting the cells took their layout items along; what remains is the stretch of the last
    // load, which would otherwise pile up.
    while (QLayoutItem* item = m_rows->takeAt(0))
        delete item;
    const QStringList entries = QVDealNumLockModel::lockListEntries(m_tradeType, m_language);
    m_selectRow = QVDealNumLockModel::selectRow(m_tradeType);
    for (int r = 0; r < entries.size(); ++r) {
        auto* cell = QVDealLockCell::initIsSelectRow(r == m_selectRow, entries.at(r), m_content);
        // The tag is the index into the entries, and a click comes back as that row.
        cell->setTag(r);
        connect(cell, &QVDealLockCell::clicked, this, [this](QVDealLockCell* c) { clickRow(c->tag()); });
        m_rows->addWidget(cell);
        m_cells << cell;
    }
    // Keeps a short list at the top.
    m_rows->addStretch(1);
}

void QVDealLockVC::clickRow(int row)
{
    if (row >= 0 && row < m_cells.size()) {
        m_selectRow = row;
        // Stored before the delegate is told, because the delegate may read the lock again, as
        // QVDealNumLockPopVC does for its button.
        QVDealNumLockModel::setSelectRow(m_tradeType, row);
        if (m_delegate)
            m_delegate->clickCellCallBack(row);
    }
    // Sent for a row out of range too, so whoever waits for it can still close the list.
    emit finished();
}

void QVDealLockVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    p.fillPath(path, QColor(0xf0, 0xf0, 0xf0));
}
