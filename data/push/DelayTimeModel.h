#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// Runs one action once, a given time after it was last asked to: the debounce and throttle
// primitive of every screen. Starting while a delay is pending moves its fire time to now plus
// the new delay, earlier or later; when it fires the date is stamped with the clock's now and the
// action runs with the model object. The owner keeps the instance for its lifetime; destroying it
// cancels a pending delay. Main thread.
//
// Throttling owners compare date() with the clock themselves; the clock is injectable so that
// tests can move time without waiting (tests may also call delaySelector() to fire by hand).
class DelayTimeModel : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // The action; it receives the model object.
    using BackBlock = std::function<void(const std::shared_ptr<void>& entityModel)>;

    explicit DelayTimeModel(QObject* parent = nullptr);
    ~DelayTimeModel() override;

    // Any object the owner hands to the action (the owner knows its type).
    std::shared_ptr<void> entityModel() const { return m_entityModel; }
    void setEntityModel(std::shared_ptr<void> model) { m_entityModel = std::move(model); }
    // When the action last ran through this model; the distant past after creation.
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime& date) { m_date = date; }
    BackBlock backBlock() const { return m_backBlock; }
    void setBackBlock(BackBlock block) { m_backBlock = std::move(block); }

    // From the start of a delay until its action has run or it was cancelled.
    bool isDelaying() const { return m_isDelaying; }
    // The pending one-shot timer (active while a delay is pending).
    const QTimer& delayTimer() const { return m_timer; }
    // When the pending delay fires, on the model's clock; invalid when none is pending.
    QDateTime fireDate() const { return m_timer.isActive() ? m_fireDate : QDateTime(); }

    void beginDelayAction(double seconds);
    void cancelDelayAction();
    // A wait of `seconds` counted from the first call of a round (a hover card's close after the
    // pointer left): true once they have passed (nothing is pending and a new round starts now:
    // the caller acts at once); otherwise the rest of the wait begins (the back block acts then)
    // and false.
    bool waitedSinceRoundBegan(double seconds);
    // The timer's action: stamps the date and runs the action (when one is set), then idles.
    void delaySelector();

    // The clock read for date stamps and fire dates (default: the system clock, UTC).
    void setClock(Clock clock);
    QDateTime now() const;

    // The most distant past date: a record that never delivered.
    static QDateTime distantPast();

private:
    std::shared_ptr<void> m_entityModel;
    QDateTime m_date = distantPast();
    BackBlock m_backBlock;
    bool m_isDelaying = false;
    QDateTime m_fireDate;
    Clock m_clock;
    QTimer m_timer;
};
