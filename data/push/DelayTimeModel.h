#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "data/security/QVStockItem.h"

// A debounce record: the object last delivered, when, and a pending delayed action. Beginning a
// delay while one is pending restarts it with the new length; when it fires the date is stamped
// with the current time and the block runs.
class DelayTimeModel : public QObject {
    Q_OBJECT
public:
    explicit DelayTimeModel(QObject* parent = nullptr);

    std::shared_ptr<QVStockItem> entityModel() const { return m_entityModel; }
    void setEntityModel(std::shared_ptr<QVStockItem> model) { m_entityModel = std::move(model); }
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime& date) { m_date = date; }
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    void beginDelay(double seconds);
    void cancelDelay();
    bool isPending() const { return m_timer.isActive(); }

    // The most distant past date: a record that never delivered.
    static QDateTime distantPast();

private:
    std::shared_ptr<QVStockItem> m_entityModel;
    QDateTime m_date = distantPast();
    std::function<void()> m_block;
    QTimer m_timer;
};
