/*
 * Keeps one string for the whole process in a function-local static, built on first use.
 */
#include "ui/controls/DealClipboard.h"

namespace qv {
namespace {
QString& store()
{
    static QString value;
    return value;
}
} // namespace

QString DealClipboard::string()
{
    return store();
}

void DealClipboard::setString(const QString& className)
{
    store() = className;
}

void DealClipboard::clear()
{
    store().clear();
}

} // namespace qv
