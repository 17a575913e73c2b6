/*
 * Parses a trading day's session text, a JSON array of arrays, into lists of strings; fromVO
 * brings the day into shape and leaves the rest to fromTexts.
 */
#include "trade/model/condorder/QVSpDealDateModel.h"

#include "core/common/TextNumber.h"
#include "proto/basic_data.pb.h"
#include "trade/model/condorder/CondOrderTimeRules.h"

#include <QJsonArray>
#include <QJsonDocument>

QVSpDealDateModel QVSpDealDateModel::fromVO(const HqTradeTimeVO& vo)
{
    // A compact day ("yyyyMMdd") reads as the day text the menus cut ("yyyy/MM/dd" and its weekday).
    return fromTexts(CondOrderTimeRules::dayTextOf(QString::fromStdString(vo.date())), QString::fromStdString(vo.time()));
}

QVSpDealDateModel QVSpDealDateModel::fromTexts(const QString& date, const QString& timeJson)
{
    QVSpDealDateModel m;
    m.date = date;
    const QJsonDocument doc = QJsonDocument::fromJson(timeJson.toUtf8());
    // Text that is not an array leaves the sessions empty but keeps the date.
    if (!doc.isArray())
        return m;
    for (const QJsonValue& session : doc.array()) {
        QStringList parts;
        // An element that is not an array adds an empty list.
        for (const QJsonValue& v : session.toArray())
            parts << qv::jsonScalarText(v);
        m.timeArray << parts;
    }
    return m;
}

QList<QStringList> QVSpDealDateModel::usableSessions() const
{
    QList<QStringList> out;
    for (const QStringList& s : timeArray)
        if (s.size() >= 3)
            out << s;
    return out;
}
