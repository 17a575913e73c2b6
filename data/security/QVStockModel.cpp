/*
 * Fills, reads and writes out a quote snapshot by field name. A JSON object goes through
 * modelSetWithJSON, which picks one input key per field, and a variant map goes through
 * setValueForKey; both end in setFieldText, the shared dispatcher from a key and a text to the
 * right setter. The code must be set before the data type on either route, and setting a status
 * text also looks up its description. modelToJSONObject writes the form modelSetWithJSON reads
 * back, which is how one snapshot is copied into another. Futures names are derived on reading,
 * from the identity name and the main contract month supplied by SecurityServices.
 */
#include "data/security/QVStockModel.h"

#include "data/security/ModelValueTexts.h"
#include "data/security/SecurityKinds.h"
#include "data/security/SecurityServices.h"

#include <QJsonArray>
#include <QLocale>
#include <QSet>

namespace {

// Compared as a whole, so a longer name that merely contains this text is kept.
const QString kUnknownStockName = QStringLiteral("未知股票");

// Identity and search fields carried as texts, in the order the mapper sets them: the code
// before the data type, because the data type's derivation reads the code.
const QStringList& identityTextKeys()
{
    // A key listed here also counts as a text in isTextFieldKey, so a missing value empties it
    // instead of setting "0". A new key needs its setter in the identity table of setFieldText and
    // a line in textForKey as well.
    static const QStringList keys{QStringLiteral("securityCode"), QStringLiteral("dataType"),
                                  QStringLiteral("name"),         QStringLiteral("cnName"),
                                  QStringLiteral("enName"),       QStringLiteral("ftName"),
                                  QStringLiteral("isValid"),      QStringLiteral("exchangeType"),
                                  QStringLiteral("subType"),      QStringLiteral("cnSpell"),
                                  QStringLiteral("cnSpellAbbr"),  QStringLiteral("secName"),
                                  QStringLiteral("other0"),       QStringLiteral("searchWeight"),
                                  QStringLiteral("searchText")};
    return keys;
}

// Fields stored as integers though they may arrive as texts. A key added here also needs its own
// branch in setFieldText, because the last branch there takes whatever is left as flagInOut, and a
// line in modelToJSONObject.
const QStringList& integerKeys()
{
    static const QStringList keys{QStringLiteral("marketType"), QStringLiteral("stockType"),
                                  QStringLiteral("aBlockType"), QStringLiteral("searchType"),
                                  QStringLiteral("type"),       QStringLiteral("flagInOut")};
    return keys;
}

// Fields stored as flags. As with the integers, a new key needs its own branch in setFieldText,
// where the last branch sets isCall.
const QStringList& booleanKeys()
{
    static const QStringList keys{QStringLiteral("isPreIpo"), QStringLiteral("isDelayTime"),
                                  QStringLiteral("isSTStock"), QStringLiteral("isFront20"), QStringLiteral("isCall")};
    return keys;
}

using qv::jsonText;
using qv::textBool;
using qv::variantBool;
using qv::variantText;

} // namespace

// The names come from the same macro list as the TextField enum, so position i here is the enum
// value i. Keys are turned into storage positions on the strength of that match; a hand-written
// entry in one of the two would shift every later field.
const QStringList& QVStockModel::textFieldNames()
{
    static const QStringList names{
#define QV_NAME_TEXT_FIELD(getter, Setter) QStringLiteral(#getter),
        QV_STOCK_MODEL_TEXT_FIELDS(QV_NAME_TEXT_FIELD)
#undef QV_NAME_TEXT_FIELD
    };
    return names;
}

// The reverse of textFieldNames, name to position, built once on first use so that a lookup by key
// does not walk the whole list.
const QHash<QString, size_t>& QVStockModel::textFieldIndex()
{
    static const QHash<QString, size_t> index = [] {
        QHash<QString, size_t> h;
        const QStringList& names = textFieldNames();
        for (qsizetype i = 0; i < names.size(); ++i)
            h.insert(names[i], size_t(i));
        return h;
    }();
    return index;
}

// The cast is valid because the index holds only positions taken from the shared macro list, all
// below TextField::Count.
std::optional<QVStockModel::TextField> QVStockModel::textFieldOfKey(const QString& key)
{
    if (const auto it = textFieldIndex().constFind(key); it != textFieldIndex().constEnd())
        return TextField(*it);
    return std::nullopt;
}

// Wider than textFieldOfKey: it also accepts the identity texts and the two status texts, which
// are kept outside the block storage and so have no TextField position.
bool QVStockModel::isTextFieldKey(const QString& key)
{
    return textFieldIndex().contains(key) || identityTextKeys().contains(key) || key == QLatin1String("status") ||
           key == QLatin1String("tradeStatusCode");
}

// The order inside each list matters twice: the position is the rank by which modelSetWithJSON
// prefers one key over another, and the first key is the one modelToJSONObject writes. Putting
// another key first therefore changes the output too.
const QList<std::pair<QString, QStringList>>& QVStockModel::modelCustomPropertyMapper()
{
    static const QList<std::pair<QString, QStringList>> mapper{
        {QStringLiteral("bidVol"), {QStringLiteral("bidVol"), QStringLiteral("buyVolume"), QStringLiteral("bid1Vol")}},
        {QStringLiteral("askVol"), {QStringLiteral("askVol"), QStringLiteral("sellVolume"), QStringLiteral("ask1Vol")}},
        {QStringLiteral("bidPrice"),
         {QStringLiteral("bidPrice"), QStringLiteral("buyPrice"), QStringLiteral("bid1Price")}},
        {QStringLiteral("askPrice"),
         {QStringLiteral("askPrice"), QStringLiteral("sellPrice"), QStringLiteral("ask1Price")}},
        {QStringLiteral("name"), {QStringLiteral("name"), QStringLiteral("securityName")}},
        {QStringLiteral("highAndLowLimited"),
         {QStringLiteral("highAndLowLimited"), QStringLiteral("highAndLowLimit")}},
        {QStringLiteral("statusDescr"),
         {QStringLiteral("securityStatusDescr"), QStringLiteral("statusDescription")}},
        {QStringLiteral("peTtm"), {QStringLiteral("peTtm"), QStringLiteral("peTTM")}},
        {QStringLiteral("dividendRatioTtm"),
         {QStringLiteral("dividendRatioTtm"), QStringLiteral("dividendRatioTTM")}},
        {QStringLiteral("relatedSecurityCode"),
         {QStringLiteral("relatedSecurityCode"), QStringLiteral("parentCode")}},
    };
    return mapper;
}

QJsonObject QVStockModel::modelCustomWillTransformFromDictionary(const QJsonObject& object)
{
    // Only "name" is dropped, so "securityName" can still supply the name: {"name": "未知股票",
    // "securityName": "ABC"} sets "ABC". An object without a "name" compares as an empty text and
    // is returned as it came.
    if (object.value(QLatin1String("name")).toString() != kUnknownStockName)
        return object;
    QJsonObject copy = object;
    copy.remove(QStringLiteral("name"));
    return copy;
}

// The second argument of value() is the fallback, so a name that is not in the table comes back
// unchanged.
QString QVStockModel::keyOfRecordField(const QString& recordField)
{
    static const QHash<QString, QString> renamed{
        {QStringLiteral("PE"), QStringLiteral("pe")},
        {QStringLiteral("PB"), QStringLiteral("pb")},
        {QStringLiteral("peTTM"), QStringLiteral("peTtm")},
        {QStringLiteral("epsTTM"), QStringLiteral("epsTtm")},
        {QStringLiteral("payoutRatioTTM"), QStringLiteral("payoutRatioTtm")},
        {QStringLiteral("dividendRatioTTM"), QStringLiteral("dividendRatioTtm")},
    };
    return renamed.value(recordField, recordField);
}

QVariantMap QVStockModel::withSnapshotKeys(const QVariantMap& recordFields)
{
    QVariantMap out;
    for (auto it = recordFields.cbegin(); it != recordFields.cend(); ++it) {
        // With "peTTM" = 5 and "peTtm" = 6 in one record, the first is skipped and the result
        // holds "peTtm" = 6, whichever of the two the loop meets first.
        const QString key = keyOfRecordField(it.key());
        // A record that carries both spellings keeps the snapshot's own.
        if (key != it.key() && recordFields.contains(key))
            continue;
        out.insert(key, it.value());
    }
    return out;
}

// Tries the kinds of field in turn and hands the text to the matching setter. The false result
// matters to setValueForKey, which then tries the key as an alias; modelSetWithJSON passes known
// field names and ignores it.
bool QVStockModel::setFieldText(const QString& key, const QString& value)
{
    if (const auto it = textFieldIndex().constFind(key); it != textFieldIndex().constEnd()) {
        // The writable textField marks the field before the text is stored. Writing to m_texts
        // directly would leave the mark clear, and hasText would then report a filled field as
        // empty.
        textField(TextField(*it)) = value;
        return true;
    }
    // The status texts must go through their setters, which also refresh the matching description.
    if (key == QLatin1String("status")) {
        setStatus(value);
        return true;
    }
    if (key == QLatin1String("tradeStatusCode")) {
        setTradeStatusCode(value);
        return true;
    }
    // The two null entries only make the keys known to the lookup. They are caught by name before
    // the call through the pointer, so another null entry would need a branch of its own there.
    static const QHash<QString, void (QVStockModel::*)(const QString&)> identity{
        {QStringLiteral("securityCode"), nullptr}, // overloaded setters are dispatched below
        {QStringLiteral("dataType"), nullptr},
        {QStringLiteral("name"), &QVStockModel::setName},
        {QStringLiteral("cnName"), &QVStockModel::setCnName},
        {QStringLiteral("enName"), &QVStockModel::setEnName},
        {QStringLiteral("ftName"), &QVStockModel::setFtName},
        {QStringLiteral("isValid"), &QVStockModel::setIsValid},
        {QStringLiteral("exchangeType"), &QVStockModel::setExchangeType},
        {QStringLiteral("subType"), &QVStockModel::setSubType},
        {QStringLiteral("cnSpell"), &QVStockModel::setCnSpell},
        {QStringLiteral("cnSpellAbbr"), &QVStockModel::setCnSpellAbbr},
        {QStringLiteral("secName"), &QVStockModel::setSecName},
        {QStringLiteral("other0"), &QVStockModel::setOther0},
        {QStringLiteral("searchWeight"), &QVStockModel::setSearchWeight},
        {QStringLiteral("searchText"), &QVStockModel::setSearchText},
    };
    if (const auto it = identity.constFind(key); it != identity.constEnd()) {
        if (key == QLatin1String("securityCode"))
            setSecurityCode(value);
        else if (key == QLatin1String("dataType"))
            setDataType(value);
        else
            (this->**it)(value);
        return true;
    }
    if (integerKeys().contains(key)) {
        // One conversion serves all the integer fields; flagInOut is the one narrowed to 32 bits
        // here.
        const qint64 n = qv::leadingInteger(value);
        if (key == QLatin1String("marketType"))
            setMarketType(n);
        else if (key == QLatin1String("stockType"))
            setStockType(n);
        else if (key == QLatin1String("aBlockType"))
            setABlockType(n);
        else if (key == QLatin1String("searchType"))
            setSearchType(n);
        else if (key == QLatin1String("type"))
            setType(n);
        else
            setFlagInOut(qint32(n));
        return true;
    }
    if (booleanKeys().contains(key)) {
        const bool b = textBool(value);
        if (key == QLatin1String("isPreIpo"))
            setIsPreIpo(b);
        else if (key == QLatin1String("isDelayTime"))
            setIsDelayTime(b);
        else if (key == QLatin1String("isSTStock"))
            setIsSTStock(b);
        else if (key == QLatin1String("isFront20"))
            setIsFront20(b);
        else
            setIsCall(b);
        return true;
    }
    // Answering true without storing anything marks the key as known, so the caller does not go on
    // to try it as an alias.
    if (key == QLatin1String("canTrade"))
        return true; // always derived
    return false;
}

// Reads the current text without marking a field or making a block. "name" gives the displayed
// name, which for a future may carry the contract month, while modelToJSONObject needs the plain
// identity name. Integer and flag keys are not served here and give a null text.
QString QVStockModel::textForKey(const QString& key) const
{
    if (const auto it = textFieldIndex().constFind(key); it != textFieldIndex().constEnd())
        return m_texts[*it];
    if (key == QLatin1String("status"))
        return m_status;
    if (key == QLatin1String("tradeStatusCode"))
        return m_tradeStatusCode;
    if (key == QLatin1String("securityCode"))
        return securityCode();
    if (key == QLatin1String("dataType"))
        return dataType();
    if (key == QLatin1String("name"))
        return name();
    if (key == QLatin1String("cnName"))
        return cnName();
    if (key == QLatin1String("enName"))
        return enName();
    if (key == QLatin1String("ftName"))
        return ftName();
    if (key == QLatin1String("isValid"))
        return isValid();
    if (key == QLatin1String("exchangeType"))
        return exchangeType();
    if (key == QLatin1String("subType"))
        return subType();
    if (key == QLatin1String("cnSpell"))
        return cnSpell();
    if (key == QLatin1String("cnSpellAbbr"))
        return cnSpellAbbr();
    if (key == QLatin1String("secName"))
        return secName();
    if (key == QLatin1String("other0"))
        return other0();
    if (key == QLatin1String("searchWeight"))
        return searchWeight();
    if (key == QLatin1String("searchText"))
        return searchText();
    return {};
}

namespace {

// Input key -> (field, rank among the field's keys). A field without aliases is read under its
// own name; a field with aliases only under them ("statusDescr" is read from its two aliases).
const QHash<QString, std::pair<QString, int>>& mapperKeys(const QStringList& allFields)
{
    // Built on the first call from the list passed then; later calls get the same table whatever
    // they pass. That holds as long as the caller hands over a fixed list, as modelSetWithJSON
    // does.
    static const QHash<QString, std::pair<QString, int>> keys = [&allFields] {
        QHash<QString, std::pair<QString, int>> h;
        QSet<QString> aliased;
        for (const auto& [field, list] : QVStockModel::modelCustomPropertyMapper()) {
            aliased.insert(field);
            for (int i = 0; i < list.size(); ++i)
                h.insert(list[i], {field, i});
        }
        // The first check keeps a field with aliases from being read under a name its list leaves
        // out. The second keeps a plain field from taking back a key that already serves as an
        // alias of another field.
        for (const QString& field : allFields)
            if (!aliased.contains(field) && !h.contains(field))
                h.insert(field, {field, 0});
        return h;
    }();
    return keys;
}

} // namespace

// Works in two stages: first it chooses one input value per field, then it applies the chosen
// values in a fixed order. Fields the input does not mention keep what they had, so a partial
// object updates an existing snapshot.
void QVStockModel::modelSetWithJSON(const QJsonObject& input)
{
    const QJsonObject object = modelCustomWillTransformFromDictionary(input);
    static const QStringList allFields = [] {
        QStringList l = identityTextKeys() + integerKeys() + booleanKeys() + textFieldNames();
        l << QStringLiteral("status") << QStringLiteral("tradeStatusCode") << QStringLiteral("consList")
          << QStringLiteral("consListArray");
        return l;
    }();
    const auto& keys = mapperKeys(allFields);

    // The value of each field: the first of its keys that the input holds.
    QHash<QString, std::pair<int, QJsonValue>> values;
    // The lowest rank wins, whatever order the object is walked in: {"bid1Price": "9.9",
    // "buyPrice": "10.1"} sets bidPrice to "10.1", as "buyPrice" has rank 1 and "bid1Price" rank
    // 2. Only the presence of a key counts here, not what its value is.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto k = keys.constFind(it.key());
        if (k == keys.constEnd())
            continue;
        const auto& [field, rank] = *k;
        const auto v = values.constFind(field);
        if (v == values.constEnd() || rank < v->first)
            values.insert(field, {rank, it.value()});
    }
    if (values.isEmpty())
        return;

    auto apply = [this](const QString& field, const QJsonValue& v) {
        if (field == QLatin1String("consList") || field == QLatin1String("consListArray")) {
            // A value that is no array keeps the old constituents, but an empty array clears them,
            // unlike in setValueForKey. Elements that are not objects are skipped, and each object
            // is read by the same mapper, so nested lists work too.
            if (!v.isArray())
                return;
            ModelList list;
            for (const QJsonValue& e : v.toArray()) {
                if (!e.isObject())
                    continue;
                auto m = std::make_shared<QVStockModel>();
                m->modelSetWithJSON(e.toObject());
                list.append(std::move(m));
            }
            field == QLatin1String("consList") ? setConsList(list) : setConsListArray(list);
            return;
        }
        // Numbers lose their fraction before becoming a text, so 3.9 is stored as 3, and true and
        // false become 1 and 0. A null, array or object leaves the field as it was.
        if (integerKeys().contains(field)) {
            if (v.isDouble())
                setFieldText(field, QString::number(qint64(v.toDouble())));
            else if (v.isBool())
                setFieldText(field, v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            else if (v.isString())
                setFieldText(field, v.toString());
            return;
        }
        // When jsonText yields no text the field keeps its value. Flags take this route as well
        // and are turned back from text in setFieldText.
        if (const auto t = jsonText(v))
            setFieldText(field, *t);
    };
    // The code before the data type (whose derivation reads it), the status texts last.
    for (const QString& first : {QStringLiteral("securityCode"), QStringLiteral("dataType")})
        if (const auto v = values.constFind(first); v != values.constEnd())
            apply(first, v->second);
    // A QHash has no defined order, so fields set in this loop must not depend on one another. A
    // status description from the input is stored here, before the status itself, so a description
    // found for the status code replaces it; if none is found, the one from the input stays.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString& field = it.key();
        if (field != QLatin1String("securityCode") && field != QLatin1String("dataType") &&
            field != QLatin1String("status") && field != QLatin1String("tradeStatusCode"))
            apply(field, it->second);
    }
    for (const QString& last : {QStringLiteral("status"), QStringLiteral("tradeStatusCode")})
        if (const auto v = values.constFind(last); v != values.constEnd())
            apply(last, v->second);
}

// Builds an object that modelSetWithJSON can read back. Null texts are left out while empty ones
// are written, so a copy can still tell a field never set from one that was emptied. canTrade is
// not written because it follows from the status.
QJsonObject QVStockModel::modelToJSONObject() const
{
    QHash<QString, QString> outputKey;
    // Each field is written under the first key of its alias list. For example, statusDescr goes
    // out as "securityStatusDescr", since the mapper does not read it under its own name.
    for (const auto& [field, keys] : modelCustomPropertyMapper())
        outputKey.insert(field, keys.first());
    QJsonObject o;
    auto putText = [&](const QString& field, const QString& value) {
        if (!value.isNull())
            o.insert(outputKey.value(field, field), value);
    };
    // The name is written without the main contract month. Using name() would store "ABC(2406)" as
    // the identity name of the copy.
    for (const QString& key : identityTextKeys())
        putText(key, key == QLatin1String("name") ? identityName() : textForKey(key));
    for (const QString& key : textFieldNames())
        putText(key, textForKey(key));
    putText(QStringLiteral("status"), m_status);
    putText(QStringLiteral("tradeStatusCode"), m_tradeStatusCode);
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53; the mapper converts
    // them back to integers. Unlike null texts, the numbers and flags are written even when 0 or
    // false, so applying this object to a filled snapshot resets them.
    o.insert(QStringLiteral("marketType"), double(marketType()));
    o.insert(QStringLiteral("stockType"), double(stockType()));
    o.insert(QStringLiteral("aBlockType"), double(aBlockType()));
    o.insert(QStringLiteral("searchType"), double(searchType()));
    o.insert(QStringLiteral("type"), double(type()));
    o.insert(QStringLiteral("flagInOut"), m_flagInOut);
    o.insert(QStringLiteral("isPreIpo"), isPreIpo());
    o.insert(QStringLiteral("isDelayTime"), m_isDelayTime);
    o.insert(QStringLiteral("isSTStock"), m_isSTStock);
    o.insert(QStringLiteral("isFront20"), m_isFront20);
    o.insert(QStringLiteral("isCall"), m_isCall);
    // An empty list is left out altogether, so applying the object to a snapshot that has
    // constituents keeps them. Null entries are passed over.
    auto putList = [&](const QString& key, const ModelList& list) {
        if (list.isEmpty())
            return;
        QJsonArray a;
        for (const auto& m : list)
            if (m)
                a.append(m->modelToJSONObject());
        o.insert(key, a);
    };
    putList(QStringLiteral("consList"), m_consList);
    putList(QStringLiteral("consListArray"), m_consListArray);
    return o;
}

void QVStockModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    // The code goes before the data type (whose derivation reads it), whatever the key order.
    for (const QString& first : {QStringLiteral("securityCode"), QStringLiteral("dataType")})
        if (const auto it = values.constFind(first); it != values.constEnd())
            setValueForKey(*it, first);
    // A QVariantMap runs in key order, so "status" is applied before "statusDescr" or
    // "statusDescription", and a description given under those keys replaces the looked-up one. On
    // the mapper path the looked-up description wins instead.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it.key() != QLatin1String("securityCode") && it.key() != QLatin1String("dataType"))
            setValueForKey(it.value(), it.key());
}

// A missing value is an instruction here, not a gap: it empties a text, sets a number to 0 and a
// flag to false. The constituent lists are the exception and stay, and an unknown key is ignored.
void QVStockModel::setValueForKey(const QVariant& value, const QString& key)
{
    const bool missing = !value.isValid() || value.isNull();
    // These two flags, and isSTStock and isPreIpo below, are read straight from the variant by
    // variantBool. isCall is not among them and takes the text route at the end.
    if (key == QLatin1String("isDelayTime") || key == QLatin1String("isFront20")) {
        const bool b = missing ? false : variantBool(value);
        key == QLatin1String("isDelayTime") ? setIsDelayTime(b) : setIsFront20(b);
        return;
    }
    if (key == QLatin1String("consList") || key == QLatin1String("consListArray")) {
        const bool isList = !missing && (value.typeId() == QMetaType::QVariantList ||
                                         value.typeId() == QMetaType::QJsonArray);
        const QVariantList list = isList ? value.toList() : QVariantList();
        if (list.isEmpty())
            return; // anything but a non-empty list keeps the previous constituents
        ModelList models;
        // The elements of consList are filled by the key-value path and those of consListArray by
        // the mapper, so their alias rules differ. An element that cannot be read as a map still
        // adds a model with nothing set, which keeps the positions of the others.
        for (const QVariant& e : list) {
            auto m = std::make_shared<QVStockModel>();
            if (key == QLatin1String("consList"))
                m->setValuesForKeysWithDictionary(e.toMap());
            else
                m->modelSetWithJSON(QJsonObject::fromVariantMap(e.toMap()));
            models.append(std::move(m));
        }
        key == QLatin1String("consList") ? setConsList(models) : setConsListArray(models);
        return;
    }
    if (key == QLatin1String("isSTStock")) {
        setIsSTStock(missing ? false : variantBool(value));
        return;
    }
    if (key == QLatin1String("isPreIpo")) {
        setIsPreIpo(missing ? false : variantBool(value));
        return;
    }
    if (key == QLatin1String("canTrade"))
        return; // always derived from the status
    if (missing) {
        // The text written is empty but not null, so modelToJSONObject will include the field from
        // now on.
        if (isTextFieldKey(key))
            setFieldText(key, QStringLiteral(""));
        else if (integerKeys().contains(key) || booleanKeys().contains(key))
            setFieldText(key, QStringLiteral("0"));
        return;
    }
    const QString text = variantText(value);
    if (text.isNull())
        return; // a list or a map cannot fill a text field
    // The key is tried as a field name first, so the alias table is consulted only for names that
    // are no field.
    if (!setFieldText(key, text))
        setValueForUndefinedKey(text, key);
}

// Maps the other spellings of the key-value path to field names and drops the rest silently. This
// table is separate from modelCustomPropertyMapper: "dividendYield" is accepted here but not
// listed there, so a new alias may have to go into both.
void QVStockModel::setValueForUndefinedKey(const QVariant& value, const QString& key)
{
    static const QHash<QString, QString> aliases{
        {QStringLiteral("buyVolume"), QStringLiteral("bidVol")},
        {QStringLiteral("sellVolume"), QStringLiteral("askVol")},
        {QStringLiteral("buyPrice"), QStringLiteral("bidPrice")},
        {QStringLiteral("sellPrice"), QStringLiteral("askPrice")},
        {QStringLiteral("securityStatusDescr"), QStringLiteral("statusDescr")},
        {QStringLiteral("statusDescription"), QStringLiteral("statusDescr")},
        {QStringLiteral("dividendYield"), QStringLiteral("dividendRatio")},
    };
    if (const auto it = aliases.constFind(key); it != aliases.constEnd())
        setFieldText(*it, variantText(value));
}

void QVStockModel::setStatus(const QString& status)
{
    // The number at the start of the text selects the description. When the service has none, the
    // previous description stays, though the new status text is stored either way.
    const QString descr = qv::SecurityServices::current()->stockStatusDesc(int(qv::leadingInteger(status)));
    if (!descr.isEmpty())
        setStatusDescr(descr);
    m_status = status;
}

void QVStockModel::setTradeStatusCode(const QString& code)
{
    // The same scheme as setStatus with its own lookup and its own description field, so the two
    // status texts do not overwrite each other's description.
    const QString descr = qv::SecurityServices::current()->stockTradeStatusDesc(int(qv::leadingInteger(code)));
    if (!descr.isEmpty())
        setTradeStatusDescr(descr);
    m_tradeStatusCode = code;
}

// Empty for anything but a future with a code and a known main contract month; name() then falls
// back to the identity name. The month is asked for on each call, while the text is rebuilt only
// when none is held or the month has changed.
QString QVStockModel::futuresMainContractName() const
{
    if (!qv::isFuturesStockType(stockType()) || securityCode().isEmpty())
        return {};
    const QString month = qv::SecurityServices::current()->futuresMainContractMonth(securityCode());
    if (month.isEmpty())
        return {};
    if (m_futuresMainContractName.isEmpty() || month != m_futuresTableMonth) {
        m_futuresTableMonth = month;
        // The called method writes only m_futuresMainContractName, which is mutable, so the cast
        // lets this const getter fill its cache without touching other state.
        const_cast<QVStockModel*>(this)->setFuturesMainContractNameWithDate(month);
    }
    return m_futuresMainContractName;
}

void QVStockModel::setFuturesMainContractNameWithDate(const QString& month)
{
    if (month.isEmpty())
        return;
    // Must not be name(): with no cached text yet, name() would ask futuresMainContractName, which
    // would call this method again without end.
    QString base = identityName();
    if (base.contains(QLatin1Char('('))) {
        // Remove every "(dddd)" group, looking at the same position again after each removal.
        qsizetype i = 0;
        // The bound keeps base[i + 5] inside the text and is checked against the shortened text
        // after each removal. With month "2406", "ABC(2403)" matches at i = 3, shrinks to "ABC"
        // and becomes "ABC(2406)"; a group such as "(A)" or "(123)" is left alone.
        while (i + 6 <= base.size()) {
            const bool group = base[i] == QLatin1Char('(') && base[i + 5] == QLatin1Char(')') &&
                               std::all_of(base.begin() + i + 1, base.begin() + i + 5,
                                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
            if (group)
                base.remove(i, 6);
            else
                ++i;
        }
    }
    m_futuresMainContractName = base + QLatin1Char('(') + month + QLatin1Char(')');
}

QString QVStockModel::name() const
{
    const QString main = futuresMainContractName();
    return main.isEmpty() ? identityName() : main;
}

// Worked out from the status text at each call, so there is no stored flag to keep in step. A
// status of "3" gives true and "1" gives false.
bool QVStockModel::canTrade() const
{
    const qint64 s = qv::leadingInteger(m_status);
    return s == 0 || s == 3 || s == 9;
}

// Reads tradeStatusCode, not status, so it can differ from canTrade for the same snapshot. A code
// of "7" gives true, and "4" falls to the default and gives false.
bool QVStockModel::isStockTradingState() const
{
    switch (qv::leadingInteger(m_tradeStatusCode)) {
    case 2:
    case 3:
    case 6:
    case 7:
    case 11:
    case 12:
    case 14:
    case 15: return true;
    default: return false;
    }
}

bool QVStockModel::isOld() const
{
    // An exact text comparison: "01" or "1.0" does not count as "1", and neither does an unset
    // text.
    return corporateActionFlag() == QLatin1String("1");
}

QString QVStockModel::description() const
{
    // Uses the displayed name, so a future shows its main contract month, as in "ABC(2406) - "
    // followed by the code.
    return name() + QStringLiteral(" - ") + securityCode();
}
