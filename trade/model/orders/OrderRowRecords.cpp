/*
 * Fills order and deal rows from server data by matching key names against Qt property names, and
 * reads or formats single row values. A futures message becomes a map and then a JSON object, so
 * both sources pass through rowFromJson and share the conversions of setField. Fees take a
 * separate path: fareFromList returns a FareModel to its caller and writes to no row. Nothing is
 * kept between calls, but renaming a property of either model changes which keys are read.
 */
#include "trade/model/orders/OrderRowRecords.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/chart/KLineCommon.h"
#include "proto/QVMessageFields.h"
#include "proto/futures_trade.pb.h"

#include <QMetaProperty>

#include <algorithm>
#include <cmath>

namespace qv::orderrows {

namespace {

// Writes one answer value into the row field of the same name, converting between the forms the
// servers use; false when the key names no field or the value does not fit it.
bool setField(UserTradeModel& row, const QString& key, const QJsonValue& value)
{
    if (key == u"fareVo" || key == u"fareList")
        return false;
    const QMetaObject& meta = UserTradeModel::staticMetaObject;
    const int index = meta.indexOfProperty(key.toLatin1().constData());
    // A null leaves the field at its default instead of overwriting it with zero or empty text.
    if (index < 0 || value.isNull() || value.isUndefined() || value.isArray() || value.isObject())
        return false;
    const QMetaProperty property = meta.property(index);
    switch (property.metaType().id()) {
    case QMetaType::QString:
        return property.writeOnGadget(&row, jsonScalarText(value));
    case QMetaType::Int:
    case QMetaType::LongLong: {
        qint64 number = 0;
        if (value.isString())
            number = textLongLongValue(value.toString());
        else if (value.isBool())
            number = value.toBool() ? 1 : 0;
        else
            number = integerPartOf(value.toDouble()).value_or(0);
        // An int field takes the nearest value it can hold: 3000000000 is written as 2147483647
        // and does not wrap to a negative number.
        if (property.metaType().id() == QMetaType::Int)
            return property.writeOnGadget(&row, int(std::clamp<qint64>(number, INT_MIN, INT_MAX)));
        return property.writeOnGadget(&row, number);
    }
    case QMetaType::Bool:
        return property.writeOnGadget(&row, value.isString() ? textLongLongValue(value.toString()) != 0
                                                             : value.toVariant().toBool());
    default:
        return false;
    }
}

} // namespace

UserTradeModel rowFromJson(const QJsonObject& object)
{
    UserTradeModel row;
    for (auto it = object.begin(); it != object.end(); ++it)
        setField(row, it.key(), it.value());
    // The setter of the code keeps the shown code in step; an explicit codeShowed still wins.
    if (object.contains(u"stockCode")) {
        // Taken before setStockCode replaces it. An object without stockCode skips this step, so
        // codeShowed stays as the loop left it.
        const QString shown = row.codeShowed();
        row.setStockCode(row.stockCode());
        if (object.contains(u"codeShowed"))
            row.setCodeShowed(shown);
    }
    return row;
}

QVariantMap spOrderVoDictionary(const SpOrderVo& vo)
{
    QVariantMap map = QVMessageFields::toVariantMap(vo);
    map.remove(QStringLiteral("validTime"));
    return map;
}

UserTradeModel rowFromSpOrderVo(const SpOrderVo& vo)
{
    return rowFromJson(QJsonObject::fromVariantMap(spOrderVoDictionary(vo)));
}

FareModel fareFromList(const QJsonArray& fareList, bool* hasAny)
{
    FareModel fare;
    bool any = false;
    const QMetaObject& meta = FareModel::staticMetaObject;
    for (const QJsonValue& item : fareList) {
        const QJsonObject entry = item.toObject();
        const QString type = jsonScalarText(entry.value(u"fareType"));
        // Without this check an entry lacking a code would look up a property named just "fare".
        if (type.isEmpty())
            continue;
        // Code "3" looks up "fare3" and "x" looks up "farex", so a new fee needs just a matching
        // FareModel property.
        const int index = meta.indexOfProperty(("fare" + type).toLatin1().constData());
        if (index < 0)
            continue;
        meta.property(index).writeOnGadget(&fare, jsonScalarText(entry.value(u"fare")));
        any = true;
    }
    if (hasAny)
        *hasAny = any;
    return fare;
}

bool isDealtStatus(const QString& status)
{
    return status == u"5" || status == u"8";
}

// A status in neither group, such as "6", is neither dealt nor waiting, so one test is not the
// negation of the other.
bool isWaitingStatus(const QString& status)
{
    static const QStringList kWaiting{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7"),
                                      QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("H")};
    return kWaiting.contains(status);
}

bool isFromConditionOrder(qint32 fromSourceType)
{
    return fromSourceType >= 1900000 && fromSourceType < 2000000;
}

// 1900010 also lies in the range of isFromConditionOrder, so code that tells the two apart must
// test for a grid order first.
bool isFromGridOrder(qint32 fromSourceType)
{
    return fromSourceType == 1900010;
}

QDateTime instantOfUnixTime(qint64 value)
{
    if (value == 0)
        return {};
    // The digits are counted without the sign, so -1700000000000 still has 13 and is read as
    // milliseconds. 1700000000 and 1700000000000 give the same moment, 2023-11-14 22:13:20 UTC.
    const qint64 magnitude = value < 0 ? -value : value;
    const bool millis = QString::number(magnitude).size() == 13;
    return millis ? QDateTime::fromMSecsSinceEpoch(value, Qt::UTC)
                  : QDateTime::fromSecsSinceEpoch(value, Qt::UTC);
}

// Returns a key and not display text; the caller still has to pass it through the localisation, as
// fillSideText does for sideTextKey.
QString sessionTypeKey(const QString& sessionType)
{
    if (sessionType == u"1")
        return QStringLiteral("盘中+盘前盘后");
    if (sessionType == u"3")
        return QStringLiteral("仅夜盘");
    return QStringLiteral("仅盘中");
}

QString sideTextKey(const QString& entrustBs)
{
    if (entrustBs == u"2")
        return QStringLiteral("卖出");
    if (entrustBs == u"4")
        return QStringLiteral("沽空");
    return QStringLiteral("买入");
}

// OrderSort sorts the side column on entrustBsDesc, so this has to run before sorting if the order
// is to follow the text it sets.
void fillSideText(UserTradeModel& row, int interfaceLanguage)
{
    if (!row.entrustBsDesc().isEmpty() && interfaceLanguage == 0)
        return;
    row.setEntrustBsDesc(QVLocalizedString(sideTextKey(row.entrustBs())));
}

QString futuresPriceText(const QString& value, const QString& code, const QString& dataType)
{
    if (dataType.isEmpty())
        return value;
    bool ok = false;
    const double price = QString(value).remove(u',').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(price))
        return value;
    int market = 4, stock = -1;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, dataType, code);
    if (!CommonTools::isFuturesType(stock))
        return value;
    // An average of fills between two ticks keeps the digits it has (an index future's 6100.5):
    // the contract's decimals are the fewest shown, never a rounding.
    QString written = QString(value).remove(u',').trimmed();
    int needed = 0;
    if (const qsizetype point = written.indexOf(u'.'); point >= 0) {
        QString fraction = written.mid(point + 1);
        // Trailing zeros do not count as needed digits: "2040.50" needs one, "2040.00" none.
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        needed = int(fraction.size());
    }
    // With a contract of no decimals, "6100.5" needs one digit and max(0, 1) keeps it. With a
    // contract of one decimal, "2040" needs none and max(1, 0) gives "2040.0". Digits of the text
    // count up to eight. Grouping commas are gone from the result, while the early returns keep
    // them.
    const int decimals = std::max(KLineCommon::priceDecimals(price, market, stock, code), std::min(needed, 8));
    return QString::number(price, 'f', decimals);
}

} // namespace qv::orderrows
