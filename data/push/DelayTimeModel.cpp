#include "data/push/DelayTimeModel.h"

#include "data/security/QVStockItem.h"

#include <QTimeZone>

DelayTimeModel::DelayTimeModel(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_date = QDateTime::currentDateTimeUtc();
        if (m_block)
            m_block();
    });
}

void DelayTimeModel::beginDelay(double seconds)
{
    m_timer.start(std::max(0, int(seconds * 1000.0 + 0.5)));
}

void DelayTimeModel::cancelDelay()
{
    m_timer.stop();
}

QDateTime DelayTimeModel::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}
