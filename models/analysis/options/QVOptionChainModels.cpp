/*
 * Strike rows come in two shapes here: a paired row that creates a missing leg on first read, and
 * a flat row written by key from a map. The flat row reaches its texts through lists of pointers
 * that run parallel to lists of key names, so position i in one must mean the same field as
 * position i in the other. Setting and blanking both walk these lists; a new text field has to
 * enter the field list and the key list at the same place.
 */
#include "models/analysis/options/QVOptionChainModels.h"

// The result is never null, but it refers to the member itself: a later setCallModel changes what
// a held reference sees. Copy the shared_ptr to keep a particular leg.
const std::shared_ptr<QVOptionsModel>& QVOptionsTModel::callModel()
{
    if (!m_call)
        m_call = std::make_shared<QVOptionsModel>();
    return m_call;
}

// Setting a null put leg is allowed; the next read replaces it with a new empty one.
const std::shared_ptr<QVOptionsModel>& QVOptionsTModel::putModel()
{
    if (!m_put)
        m_put = std::make_shared<QVOptionsModel>();
    return m_put;
}

// The pointers lead into this object, so they must not outlive it, and a copy of the row needs its
// own list. The order has to match usOptionCallKeys.
QList<QString*> QVUsOptionModel::callTexts()
{
    return {&securityCode, &securityName, &dataType,      &callOrPutType, &lastPrice,        &preClosePrice,
            &highAndLow,   &highAndLowLimit, &volume,     &turnover,      &ask1Price,        &bid1Price,
            &ask1Vol,      &bid1Vol,      &effectiveGearing, &openInterest, &premium,        &impliedVolatility,
            &delta,        &gamma,        &vega,          &theta,         &rho,              &intrinsicValue,
            &timeValue};
}

// There is no put twin of callOrPutType, so from index 3 on the positions are one lower than in
// callTexts: lastPrice is at 4 there, putLastPrice at 3 here. An index from one list must not be
// used in the other.
QList<QString*> QVUsOptionModel::putTexts()
{
    return {&putSecurityCode, &putSecurityName, &putDataType,   &putLastPrice,  &putPreClosePrice,
            &putHighAndLow,   &putHighAndLowLimit, &putVolume,  &putTurnover,   &putAsk1Price,
            &putBid1Price,    &putAsk1Vol,      &putBid1Vol,    &putEffectiveGearing, &putOpenInterest,
            &putPremium,      &putImpliedVolatility, &putDelta, &putGamma,      &putVega,
            &putTheta,        &putRho,          &putIntrinsicValue, &putTimeValue};
}

namespace {

const QStringList& usOptionCallKeys()
{
    static const QStringList keys = {
        QStringLiteral("securityCode"),  QStringLiteral("securityName"),    QStringLiteral("dataType"),
        QStringLiteral("callOrPutType"), QStringLiteral("lastPrice"),       QStringLiteral("preClosePrice"),
        QStringLiteral("highAndLow"),    QStringLiteral("highAndLowLimit"), QStringLiteral("volume"),
        QStringLiteral("turnover"),      QStringLiteral("ask1Price"),       QStringLiteral("bid1Price"),
        QStringLiteral("ask1Vol"),       QStringLiteral("bid1Vol"),         QStringLiteral("effectiveGearing"),
        QStringLiteral("openInterest"),  QStringLiteral("premium"),         QStringLiteral("impliedVolatility"),
        QStringLiteral("delta"),         QStringLiteral("gamma"),           QStringLiteral("vega"),
        QStringLiteral("theta"),         QStringLiteral("rho"),             QStringLiteral("intrinsicValue"),
        QStringLiteral("timeValue")};
    return keys;
}

// "put" + the call key with its first letter raised, without callOrPutType.
const QStringList& usOptionPutKeys()
{
    // Built once, on first use, from the call keys, so it keeps their order and stays in step with
    // putTexts. For example, "ask1Price" gives "putAsk1Price".
    static const QStringList keys = [] {
        QStringList out;
        for (const QString& k : usOptionCallKeys())
            if (k != u"callOrPutType")
                out << QStringLiteral("put") + k.left(1).toUpper() + k.mid(1);
        return out;
    }();
    return keys;
}

} // namespace

// Fields whose keys are absent keep their values, so filling a used row merges into it rather than
// resetting it.
void QVUsOptionModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    const QList<QString*> calls = callTexts(), puts = putTexts();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString& key = it.key();
        // indexOf gives -1 for a key that is not in the list, which passes the key on to the put
        // list and then to the single fields.
        if (const qsizetype i = usOptionCallKeys().indexOf(key); i >= 0)
            *calls[i] = it.value().toString();
        else if (const qsizetype j = usOptionPutKeys().indexOf(key); j >= 0)
            *puts[j] = it.value().toString();
        else if (key == u"strikePrice")
            strikePrice = it.value().toString();
        else if (key == u"canSelect")
            canSelect = it.value().toBool();
        else if (key == u"putCanSelect")
            putCanSelect = it.value().toBool();
        else if (key == u"flagInOut")
            flagInOut = it.value().toInt();
        else if (key == u"putFlagInOut")
            putFlagInOut = it.value().toInt();
        else if (key == u"selected")
            selected = it.value().toBool();
        else if (key == u"enable")
            enable = it.value().toBool();
        else if (key == u"isGray")
            isGray = it.value().toBool();
        // any other key names no field: ignored
    }
}

void QVUsOptionModel::cleanWithinPriceData()
{
    // The side stops being selectable along with its texts, while flagInOut stays. callOrPutType
    // is one of the call texts and is overwritten too.
    canSelect = false;
    for (QString* t : callTexts())
        *t = kPlaceHolder;
}

void QVUsOptionModel::cleanOutsidePriceData()
{
    // Only the put side changes; strikePrice is in neither text list, so it survives both
    // blankings.
    putCanSelect = false;
    for (QString* t : putTexts())
        *t = kPlaceHolder;
}
