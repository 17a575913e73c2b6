/*
 * Holds one process-wide pointer to a record it does not own, null until setCurrent() installs
 * one.
 */
#include "core/env/CurrentUserRecord.h"

namespace qv {

namespace {
CurrentUserRecord*& slot()
{
    static CurrentUserRecord* record = nullptr;
    return record;
}
} // namespace

CurrentUserRecord* CurrentUserRecord::current()
{
    return slot();
}

void CurrentUserRecord::setCurrent(CurrentUserRecord* record)
{
    slot() = record;
}

} // namespace qv
