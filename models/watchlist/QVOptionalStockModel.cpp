#include "models/watchlist/QVOptionalStockModel.h"

#include "core/base/QVLocalized.h"

namespace {

// The boolean reading of a text: after leading blanks, "Y", "y", "T", "t" or a digit 1 to 9
// (sign and leading zeros skipped) read true.
bool readsTrue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text.at(i);
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

} // namespace

bool QVOptionalStockModel::isInvalid(const QVStockItem& item)
{
    const QString v = item.isValid();
    return !v.isEmpty() && !readsTrue(v);
}

QString QVOptionalStockModel::nameText(const QVStockItem& item)
{
    if (item.isValid() == u"0")
        return QVLocalizedString("未知股票");
    const QString name = item.name();
    return name.isEmpty() ? QStringLiteral("--") : name;
}
