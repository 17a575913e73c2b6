#pragma once

#include "data/security/QVStockModel.h"

#include <QDateTime>

#include <memory>

// One plotted security of the bubble chart: a quote snapshot plus its expiry as a date, filled
// from the expiry text the first time the expiry is plotted (the date axis reads it). The bubble
// chart screen keeps these by code across loads.
class QVBubbleModel : public QVStockModel {
public:
    QVBubbleModel() = default;

    const QDateTime& dateDue() const { return m_dateDue; }
    void setDateDue(const QDateTime& date) { m_dateDue = date; }

private:
    QDateTime m_dateDue;
};

using QVBubbleModelPtr = std::shared_ptr<QVBubbleModel>;
using QVBubbleModels = QList<QVBubbleModelPtr>;
