#pragma once

#include <QString>

namespace qv {

// What the device helpers need of the logged-in user record: its member number (names the
// per-user folder) and its device id slot. The session installs its record at start-up and
// removes it before the record goes away; without one, there is no member number and no slot.
class CurrentUserRecord {
public:
    virtual ~CurrentUserRecord() = default;

    virtual QString qvNo() const = 0;
    virtual QString imei() const = 0;
    virtual void setImei(const QString& imei) = 0;

    static CurrentUserRecord* current();
    static void setCurrent(CurrentUserRecord* record);
};

} // namespace qv
