/*
 * Stateless helpers for the CCASS search lists: date texts, sending, sort numbers and stored
 * column widths. storedColumnWidths reads back the map that columnLayoutToStore builds, so a key
 * renamed in one has to be renamed in the other.
 */
#include "analysis/model/ccass/QVCcassSearchSupport.h"

#include "core/common/TextNumber.h"
#include "net/socket/QVSocketManager.h"

#include <cfloat>

namespace qv::ccass {

QDate dateOfButtonText(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

QString buttonTextOfDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

void sendSearchRequest(const SearchSender& sender, quint32 type, const google::protobuf::Message& request,
                       const QString& requestId)
{
    if (sender)
        sender(type, request, requestId);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, type, &request, requestId);
}

float sortNumberOf(const QString& text, bool descending)
{
    // stableSorted swaps its operands when descending, so an empty text needs the lowest number
    // there and the highest when ascending to end up last.
    if (text.isEmpty())
        return descending ? -FLT_MAX : FLT_MAX;
    return float(textDoubleValue(text));
}

std::optional<QList<std::pair<QString, double>>> storedColumnWidths(const QVariant& stored, int existing)
{
    const QVariantMap map = stored.toMap();
    // A variant that holds no map converts to an empty one, so a layout never stored and a value
    // of another type end the same way.
    if (map.isEmpty())
        return std::nullopt;
    const QVariantList list = map.value(QStringLiteral("QVMarketTableColumnsInfoKey")).toList();
    if (list.isEmpty())
        return std::nullopt;
    QList<std::pair<QString, double>> out;
    for (int i = 0; i < list.size() && i < existing; ++i) {
        const QVariantMap entry = list.at(i).toMap();
        bool ok = false;
        double width = entry.value(QStringLiteral("currentWidth")).toDouble(&ok);
        if (!ok || width <= 0)
            width = 100;
        out.append({entry.value(QStringLiteral("identifier")).toString(), width});
    }
    return out;
}

QVariantMap columnLayoutToStore(const QVariantList& entries)
{
    return {{QStringLiteral("QVMarketTableColumnsSortKey"), QString()},
            {QStringLiteral("QVMarketTableColumnsSortAscKey"), QString()},
            {QStringLiteral("QVMarketTableColumnsInfoKey"), entries}};
}

} // namespace qv::ccass
