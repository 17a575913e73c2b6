/*
 * Builds the refresh request for warrant rows, writing their codes and types as JSON text, and
 * reads numbers from the start of displayed texts.
 */
#include "analysis/model/warrant/QVWarrantRowFormatting.h"

#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <cstdlib>

namespace qv::warrantrows {

float leadingFloat(const QString& text)
{
    // Parsing stops at the first character that does not fit, so " 12.5%" gives 12.5.
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtof(bytes.constData(), nullptr);
}

QString securityCodesText(const QList<std::pair<QString, QString>>& codeAndType)
{
    // Each value through the JSON writer (escaped), the members in their fixed order.
    const auto jsonText = [](const QString& v) {
        // The value is written as a one-element array and the brackets are cut off: ["700"] leaves
        // "700" with its quotes and escapes.
        const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(a.mid(1, a.size() - 2));
    };
    QStringList objects;
    for (const auto& [code, type] : codeAndType)
        objects << QStringLiteral("{\"securityCode\":%1,\"dataType\":%2}").arg(jsonText(code), jsonText(type));
    return u'[' + objects.join(u',') + u']';
}

HqRealTimeRefreshWarrantsRequest refreshRequestOf(const QList<QVBaseMarketListModel::Row>& rows,
                                                  const QList<QVBaseMarketListModel::Row>& shown, qint64 realTimeRows,
                                                  bool canReadLv2)
{
    QList<std::pair<QString, QString>> codes;
    qint64 realTime = 0;
    for (const auto& row : rows) {
        if (!row)
            continue;
        codes.append({row->stockModel()->securityCode(), row->stockModel()->dataType()});
        if (realTime < realTimeRows) {
            // Position in shown decides, not in rows: with realTimeRows 20, a row at index 25 is
            // not counted. The count stops at the limit.
            const qsizetype index = shown.indexOf(row);
            if (index >= 0 && index < realTimeRows)
                ++realTime;
        }
    }
    HqRealTimeRefreshWarrantsRequest req;
    req.set_securitycodes(securityCodesText(codes).toStdString());
    req.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    req.set_apiversion("2");
    if (!canReadLv2)
        req.set_hkneedrealtimenum(QString::number(realTime).toStdString());
    return req;
}

} // namespace qv::warrantrows
