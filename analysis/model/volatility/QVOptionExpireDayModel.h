#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// One expiry of an underlying as the volatility page hands it to the skew and skew comparison
// panes and the expiry picker: the same objects are shared, so a choice made in one shows in all.
class QVOptionExpireDayModel {
public:
    bool selected = false;
    bool enable = true;
    qint32 leftDays = 0;
    QString expireDate;
};
using QVOptionExpireDayModelPtr = std::shared_ptr<QVOptionExpireDayModel>;

// The marker between the two default strikes of a strike list (the strike picker draws it as a
// separator line). It carries nothing.
class QVOptAnaPriceSeperateModel {};

// The page's 3-second tick as its panes hear it: true on the 20th tick after the page's last
// request (about once a minute), false on the 19 before; a request starts the count again.
class QVOptionAnalyzeRefreshTicker {
public:
    static constexpr int kTicksPerMinute = 20;
    void restart() { m_ticks = 0; }
    // Counts one tick; true when it is the 20th since the last restart or true.
    bool tick()
    {
        if (++m_ticks < kTicksPerMinute)
            return false;
        m_ticks = 0;
        return true;
    }
    int ticks() const { return m_ticks; }

private:
    int m_ticks = 0;
};
