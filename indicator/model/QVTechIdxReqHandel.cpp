/*
 * Turns requests for indicator parameters and chart selections into preference service calls, and
 * carries the answers into the local models or to the delegate. A full download passes its answer
 * through a static reader that yields refused, seed or usable: refused ends there, seed starts the
 * matching upload of local state, and usable reaches the delegate if the handler still exists.
 * Single-type downloads never seed. Uploads read the models or the preference store at the moment
 * they are called. The request and upload routines are static, so they do not depend on the
 * handler that started them.
 */
#include "indicator/model/QVTechIdxReqHandel.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/http/QVNetworking.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTechSync, "qv.indicator.sync")

const QString kQueryGraphIndex = QStringLiteral("/memberpref/queryGraphIndex");
const QString kSetGraphIndex = QStringLiteral("/memberpref/setGraphIndex");
const QString kSetGraphIndexBatch = QStringLiteral("/memberpref/setGraphIndexBatch");
const QString kQueryPref = QStringLiteral("/memberpref/queryPref");
const QString kSetPref = QStringLiteral("/memberpref/setPref");

// Holds the host set by setHostForTesting for every handler in the process; empty means no
// override. It is returned by reference so that the setter can write it, and is local to the
// function so that it exists on first use whatever the static initialisation order.
QString& hostOverride()
{
    static QString host;
    return host;
}

// The JSON value a text holds; nothing for what is not a text of JSON.
std::optional<QJsonValue> jsonOfText(const QJsonValue& v)
{
    // Callers expect JSON wrapped in a string, so a value that already is an object or list gives
    // nothing. The string "[1]" yields an array, the bare array [1] does not.
    if (!v.isString())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(v.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (doc.isObject())
        return QJsonValue(doc.object());
    if (doc.isArray())
        return QJsonValue(doc.array());
    return std::nullopt;
}

// Builds the comma-separated filter of a parameter query in the order of the list: 15, -1, 16
// gives "TR,PER".
QString keyList(const QList<qint64>& types)
{
    QStringList keys;
    for (qint64 t : types)
        if (t != -1)
            keys << QVTechIdxReqHandel::_techTypeNetKey(t);
    return keys.join(u',');
}

// Network keys of stored type lists (-1 and types without a key left out).
QJsonArray selectionKeys(const QList<QVariant>& entries)
{
    // Order and duplicates of the stored list are kept: 16, -1, 15 gives ["PER","TR"].
    QJsonArray keys;
    for (const QVariant& e : entries) {
        const qint64 type = e.toLongLong();
        if (type == -1)
            continue;
        const QString key = QVTechIdxReqHandel::_techTypeNetKey(type);
        if (!key.isEmpty())
            keys.append(key);
    }
    return keys;
}

// A value that cannot convert to a list gives an empty one, and the upload then carries an empty
// selection.
QVariantList storedList(const char* key)
{
    return QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key)).toList();
}

} // namespace

QVTechIdxReqHandel::QVTechIdxReqHandel(QObject* parent) : QObject(parent) {}

// The handler gets no QObject parent, so the returned pointer is its only owner.
std::unique_ptr<QVTechIdxReqHandel> QVTechIdxReqHandel::reqHandelWithDelegate(QVTechIdxReqHandelDelegate* delegate)
{
    auto h = std::make_unique<QVTechIdxReqHandel>();
    h->setDelegate(delegate);
    return h;
}

QVTechIdxReqHandelDelegate* QVTechIdxReqHandel::delegate() const
{
    // A cleared QPointer alone cannot tell a destroyed QObject delegate from one that never was a
    // QObject. The flag can, and it keeps the dangling m_delegate from being returned.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void QVTechIdxReqHandel::setDelegate(QVTechIdxReqHandelDelegate* delegate)
{
    m_delegate = delegate;
    // The interface does not derive from QObject, so this cast goes by the dynamic type to find a
    // QObject the delegate may also inherit from. A null delegate gives null, which clears the
    // flag and leaves delegate() returning null.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void QVTechIdxReqHandel::setHostForTesting(const QString& host)
{
    hostOverride() = host;
}

QString QVTechIdxReqHandel::host()
{
    // Evaluated for each request, so a changed override takes effect on the next one.
    if (!hostOverride().isEmpty())
        return hostOverride();
    return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
}

bool QVTechIdxReqHandel::_isResponseSuccess(const QJsonValue& answer)
{
    // Indexing a QJsonValue that is no object gives undefined, so an answer without "ro" needs no
    // check of its own. The code is compared as text of four characters; "0" is not success.
    return qv::jsonScalarText(answer[u"ro"][u"respCode"]) == u"0000";
}

// ---- Request routines ----

void QVTechIdxReqHandel::_reqGetTechIdxDatas(int prefType, const QString& idxTypes, bool techIdxParam, Success success)
{
    // techIdxParam chooses the query: true reads parameters, narrowed to the keys in idxTypes, and
    // false reads a selection. An empty idxTypes leaves the filter out of the request altogether.
    QJsonObject buzz{{QStringLiteral("prefType"), prefType}};
    if (techIdxParam && !idxTypes.isEmpty())
        buzz.insert(QStringLiteral("indexType"), idxTypes);
    QVNetworking::sharedRequest().getDataWithHost(
        host(), techIdxParam ? kQueryGraphIndex : kQueryPref, buzz, std::move(success),
        [prefType](const qv::HttpError& error) {
            // A failure is only logged: it neither seeds the service nor informs the delegate, so
            // the owner of a handler must not wait for a report.
            qCInfo(lcTechSync) << "indicator preference" << prefType << "not read:" << error.description();
        });
}

void QVTechIdxReqHandel::_reqSetTechIdxDatas(int prefType, const QJsonValue& prefValues, const QString& indexType,
                                             bool techIdxParam, Success success)
{
    // A missing value or key goes as the empty text.
    const QJsonValue value = prefValues.isUndefined() || prefValues.isNull() ? QJsonValue(QString()) : prefValues;
    // QJsonObject drops a member whose value is undefined, so the substitution above is what keeps
    // prefValue in every request.
    QJsonObject buzz{{QStringLiteral("prefType"), prefType}, {QStringLiteral("prefValue"), value}};
    // Unlike in a query, an empty key is sent here too.
    if (techIdxParam)
        buzz.insert(QStringLiteral("indexType"), indexType);
    QVNetworking::sharedRequest().getDataWithHost(
        host(), techIdxParam ? kSetGraphIndex : kSetPref, buzz, std::move(success),
        [prefType](const qv::HttpError& error) {
            qCInfo(lcTechSync) << "indicator preference" << prefType << "not stored:" << error.description();
        });
}

// Stores many types with one request by merging their {network key: record} objects into a single
// object. Types without a record are skipped, and if two types had the same key the later one
// would win. The request goes out even when nothing was collected.
void QVTechIdxReqHandel::_reqSetTechIdxParams(int prefType, const QList<qint64>& types, Success success)
{
    QJsonObject values;
    for (qint64 type : types) {
        const auto record = _getTechIdxParamsForType(type);
        if (!record)
            continue;
        for (auto it = record->constBegin(); it != record->constEnd(); ++it)
            values.insert(it.key(), it.value());
    }
    const QJsonObject buzz{{QStringLiteral("prefType"), prefType}, {QStringLiteral("prefValues"), values}};
    QVNetworking::sharedRequest().getDataWithHost(
        host(), kSetGraphIndexBatch, buzz, std::move(success), [prefType](const qv::HttpError& error) {
            qCInfo(lcTechSync) << "indicator parameters" << prefType << "not stored:" << error.description();
        });
}

// ---- Uploads ----

void QVTechIdxReqHandel::uploadAll(int prefType)
{
    // Any preference type other than kMainParamPrefType selects the sub-chart family, so callers
    // must pass one of the two parameter types.
    const QList<qint64> types =
        prefType == kMainParamPrefType ? KLineCommon::allMainIndexTypes() : KLineCommon::allVolIndexTypes();
    _reqSetTechIdxParams(prefType, types, [prefType](const QJsonValue& answer) {
        if (_isResponseSuccess(answer))
            qCInfo(lcTechSync) << "indicator parameters" << prefType << "uploaded";
        else
            qCWarning(lcTechSync) << "indicator parameters" << prefType << "refused:" << answer[u"ro"][u"respMsg"].toString();
    });
}

// Sends two stored lists as one, main-chart keys first and sub-chart keys after them, each in
// stored order. Nothing marks where the first list ends; a download sorts the keys back into
// families by their type.
void QVTechIdxReqHandel::uploadKlineSelection()
{
    QVariantList entries;
    for (const QVariant& v : storedList("QVKLineMainTechIdxTypes"))
        if (v.toLongLong() != -1)
            entries.append(v);
    entries += storedList(QVPreferenceManager::kKLineTechIdxTypes);
    _reqSetTechIdxDatas(kKlineSelectionPrefType, selectionKeys(entries), QString(), false, [](const QJsonValue&) {});
}

void QVTechIdxReqHandel::uploadFsSelection()
{
    _reqSetTechIdxDatas(kFsSelectionPrefType, selectionKeys(storedList("QVFSTechIdxTypes")), QString(), false,
                        [](const QJsonValue& answer) {
                            if (_isResponseSuccess(answer))
                                qCInfo(lcTechSync) << "time-sharing indicator selection uploaded";
                        });
}

void QVTechIdxReqHandel::uploadSingle(int prefType, qint64 type)
{
    QString key;
    QJsonValue value;
    // The record comes as an object with the network key as its member name, so the first entry
    // holds both parts. Without a record the key stays empty and the value null, and both then go
    // out as empty texts.
    if (const auto record = _getTechIdxParamsForType(type); record && !record->isEmpty()) {
        key = record->constBegin().key();
        value = record->constBegin().value();
    }
    _reqSetTechIdxDatas(prefType, value, key, true, [prefType, type](const QJsonValue& answer) {
        if (_isResponseSuccess(answer))
            qCInfo(lcTechSync) << "indicator parameters of" << type << "uploaded";
        else if (prefType == kMainParamPrefType)
            qCWarning(lcTechSync) << "indicator parameters of" << type << "refused:" << answer[u"ro"][u"respMsg"].toString();
    });
}

// Nothing is passed in, so the selection must be in the preference store before this call.
void QVTechIdxReqHandel::reqSetKlineSelectedTechIdx()
{
    uploadKlineSelection();
}

void QVTechIdxReqHandel::reqSetFsSelectedTechIdx()
{
    uploadFsSelection();
}

// The record is taken from the type's current model, so an edited parameter must reach the model
// before this call.
void QVTechIdxReqHandel::reqSetSingleMainTechIdxParam(qint64 type)
{
    uploadSingle(kMainParamPrefType, type);
}

void QVTechIdxReqHandel::reqSetSingleVolTechIdxParam(qint64 type)
{
    uploadSingle(kVolParamPrefType, type);
}

void QVTechIdxReqHandel::setAllMainTechIdxParam()
{
    uploadAll(kMainParamPrefType);
}

void QVTechIdxReqHandel::setAllVolTechIdxParam()
{
    uploadAll(kVolParamPrefType);
}

// ---- Downloads ----

void QVTechIdxReqHandel::report(bool main, const QList<qint64>& types)
{
    // Looked up at the time of the report, because the delegate may have gone while the request
    // was under way.
    QVTechIdxReqHandelDelegate* d = delegate();
    if (!d)
        return;
    if (main)
        d->reqHandelDidRecvMainTechIdxParam(this, types);
    else
        d->reqHandelDidRecvVolTechIdxParam(this, types);
}

// Applies records while it walks the members, so earlier ones stay applied when a later one is
// skipped. The applied list follows the iteration order of the answer object, not the order of the
// family's list.
QVTechIdxReqHandel::ParamAnswer QVTechIdxReqHandel::_applyTechIdxParamAnswer(bool main, const QJsonValue& answer)
{
    ParamAnswer result;
    if (!_isResponseSuccess(answer))
        return result;
    result.accepted = true;
    const QJsonValue data = answer[u"data"];
    if (!data.isObject() || data.toObject().isEmpty()) {
        result.seedService = true; // the service holds nothing yet
        return result;
    }
    const QJsonObject members = data.toObject();
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        QString key = it.key();
        // "P E R" is looked up as "PER" and gives type 16. Two members that differ only in spaces
        // are both applied, and the type is then listed twice.
        key.remove(u' ');
        const qint64 type = techTypeWithKey(key);
        const std::optional<QJsonValue> record = jsonOfText(it.value());
        // -1 has to be caught here: isMainIndexTypes accepts it, so the family test below would
        // let an unknown key pass for the main chart.
        if (type == -1 || !record || !record->isObject() || record->toObject().isEmpty())
            continue;
        if (main ? !KLineCommon::isMainIndexTypes(type) : !KLineCommon::isVolIndexTypes(type)) {
            qCInfo(lcTechSync) << "indicator parameters of" << key << "are not of this family; skipped";
            continue;
        }
        _saveTechIdxParamsToLocal(record->toObject(), type);
        result.applied.append(type);
    }
    // One applied record is enough to prevent seeding: with three members of which two are
    // skipped, the third is reported and no upload follows. If all are skipped, the local
    // parameters are uploaded.
    result.seedService = result.applied.isEmpty();
    return result;
}

void QVTechIdxReqHandel::downloadAll(bool main)
{
    const int prefType = main ? kMainParamPrefType : kVolParamPrefType;
    const QList<qint64> family = main ? KLineCommon::allMainIndexTypes() : KLineCommon::allVolIndexTypes();
    QPointer<QVTechIdxReqHandel> self(this);
    _reqGetTechIdxDatas(prefType, keyList(family), true, [self, main, prefType](const QJsonValue& answer) {
        // Applying and seeding are static and go ahead even if the handler has been destroyed
        // meanwhile; only the report needs self.
        const ParamAnswer r = _applyTechIdxParamAnswer(main, answer);
        if (!r.accepted)
            return;
        if (r.seedService) {
            uploadAll(prefType);
            return;
        }
        if (self)
            self->report(main, r.applied);
    });
}

// Differs from downloadAll in three ways: "data" is itself the text of one record instead of an
// object of such texts, an unusable answer ends without an upload, and nothing is applied once the
// handler is gone.
void QVTechIdxReqHandel::downloadSingle(bool main, qint64 type)
{
    const int prefType = main ? kMainParamPrefType : kVolParamPrefType;
    QPointer<QVTechIdxReqHandel> self(this);
    _reqGetTechIdxDatas(prefType, _techTypeNetKey(type), true, [self, main, type](const QJsonValue& answer) {
        if (!self || !_isResponseSuccess(answer))
            return;
        const std::optional<QJsonValue> record = jsonOfText(answer[u"data"]);
        if (!record || !record->isObject() || record->toObject().isEmpty())
            return;
        QList<qint64> applied;
        if (main ? KLineCommon::isMainIndexTypes(type) : KLineCommon::isVolIndexTypes(type)) {
            _saveTechIdxParamsToLocal(record->toObject(), type);
            applied.append(type);
        } else {
            qCInfo(lcTechSync) << "indicator parameters of" << type << "are not of this family; skipped";
        }
        // A type of the wrong family is still reported, with an empty list, so a delegate must not
        // assume that the list has an element.
        self->report(main, applied);
    });
}

void QVTechIdxReqHandel::reqGetMainTechIdxParam()
{
    downloadAll(true);
}

void QVTechIdxReqHandel::reqGetVolTechIdxParam()
{
    downloadAll(false);
}

void QVTechIdxReqHandel::reqGetSingleMainTechIdxParam(qint64 type)
{
    downloadSingle(true, type);
}

void QVTechIdxReqHandel::reqGetSingleVolTechIdxParam(qint64 type)
{
    downloadSingle(false, type);
}

QVTechIdxReqHandel::SelectionAnswer QVTechIdxReqHandel::_readTechIdxSelectionAnswer(bool kline, const QJsonValue& answer)
{
    SelectionAnswer result;
    if (!_isResponseSuccess(answer))
        return result;
    result.accepted = true;
    const std::optional<QJsonValue> list = jsonOfText(answer[u"data"]);
    // An empty list is a valid answer, not a missing one: "[]" is accepted with both type lists
    // empty and no seeding, so an emptied selection is not overwritten by the local one.
    if (!list || !list->isArray()) {
        result.seedService = true;
        return result;
    }
    for (const QJsonValue& v : list->toArray()) {
        const qint64 type = techTypeWithKey(qv::jsonScalarText(v));
        if (kline && KLineCommon::isMainIndexTypes(type)) // -1 (a key of no indicator) counts as main
            result.mainTypes.append(type);
        else if (KLineCommon::isVolIndexTypes(type))
            result.volTypes.append(type);
    }
    return result;
}

// The selection goes to the delegate only. Neither the preference store nor the models change
// here, so a delegate that wants to keep it must store it.
void QVTechIdxReqHandel::reqGetKlineSelectedTechIdx()
{
    QPointer<QVTechIdxReqHandel> self(this);
    _reqGetTechIdxDatas(kKlineSelectionPrefType, QString(), false, [self](const QJsonValue& answer) {
        const SelectionAnswer r = _readTechIdxSelectionAnswer(true, answer);
        if (!r.accepted)
            return;
        if (r.seedService) {
            uploadKlineSelection();
            return;
        }
        if (self)
            if (QVTechIdxReqHandelDelegate* d = self->delegate())
                d->reqHandelDidRecvKlineSelectedTechIdx(self, r.mainTypes, r.volTypes);
    });
}

// Takes the same course as the K-line selection but with kline false, so mainTypes stays empty and
// is not passed on.
void QVTechIdxReqHandel::reqGetFSSelectedTechIdx()
{
    QPointer<QVTechIdxReqHandel> self(this);
    _reqGetTechIdxDatas(kFsSelectionPrefType, QString(), false, [self](const QJsonValue& answer) {
        const SelectionAnswer r = _readTechIdxSelectionAnswer(false, answer);
        if (!r.accepted)
            return;
        if (r.seedService) {
            uploadFsSelection();
            return;
        }
        if (self)
            if (QVTechIdxReqHandelDelegate* d = self->delegate())
                d->reqHandelDidRecvFSSelectedTechIdx(self, r.volTypes);
    });
}
