#include "watchlist/model/QVWatchlistQuotes.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/security/QVStockModelFields.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "proto/QVMessageFields.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace qv::watchlistquotes {

namespace {
std::atomic<int> g_handedOver{0};

// A text as a JSON string literal (quotes included) appended to the out bytes (UTF-8), as the JSON
// writer escapes it.
void appendWatchlistJsonString(std::string& out, const QString& text)
{
    // Codes and data types need no escaping as a rule; anything that does goes through the writer.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c != u'"' && c != u'\\' && c.unicode() < 0x7f;
    });
    if (plain) {
        out += '"';
        for (const QChar c : text)
            out += char(c.unicode());
        out += '"';
        return;
    }
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[" + literal + "]"
    out.append(array.constData() + 1, size_t(array.size() - 2));
}

// The codes text as the UTF-8 bytes the request carries.
std::string watchlistCodesUtf8(const Stocks& stocks)
{
    std::string out;
    out.reserve(size_t(stocks.size()) * 48 + 2);
    out += '[';
    bool first = true;
    for (const auto& s : stocks) {
        if (!s)
            continue;
        if (!first)
            out += ',';
        first = false;
        out += "{\"securityCode\":";
        appendWatchlistJsonString(out, s->securityCode());
        out += ",\"dataType\":";
        appendWatchlistJsonString(out, s->dataType());
        out += '}';
    }
    out += ']';
    return out;
}
} // namespace

QString codesText(const Stocks& stocks)
{
    return QString::fromStdString(watchlistCodesUtf8(stocks));
}

qint64 realTimeCount(const Stocks& stocks)
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!manager)
        return 0;
    const auto& map = manager->realTimeStockMap();
    qint64 n = 0;
    for (const auto& s : stocks)
        if (s && map.value(s->securityCode()) == u"1")
            ++n;
    return n;
}

bool userReadsRealTimeHK()
{
    return UserModel::currentUser().canReadLv2();
}

HqRealTimeQueryDetailRequest detailRequest(const Stocks& stocks)
{
    HqRealTimeQueryDetailRequest request;
    request.set_apiversion("5");
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    if (!userReadsRealTimeHK())
        request.set_hkneedrealtimenum(QString::number(realTimeCount(stocks)).toStdString());
    request.set_securitycodes(watchlistCodesUtf8(stocks));
    return request;
}

void send(const RequestSender& sender, int connection, int requestType, const google::protobuf::Message& message,
          const QString& requestId)
{
    if (sender) {
        sender(connection, requestType, message, requestId);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    QTcpSocket* socket = connection == QVSocketManager::Pt ? sockets.socket() : sockets.hqSocket();
    sockets.getPbDataWithHost(socket, 1, 1, quint32(requestType), &message, requestId);
}

void schedule(const Scheduler& scheduler, double seconds, QObject* context, std::function<void()> action)
{
    if (scheduler) {
        scheduler(seconds, context, std::move(action));
        return;
    }
    QTimer::singleShot(int(seconds * 1000 + 0.5), context, std::move(action));
}

QString suffixOf(const QString& requestId)
{
    const QStringList parts = requestId.split(QStringLiteral("__"));
    return parts.size() == 2 ? parts.at(1) : QString();
}

bool isOwnSuccess(const PBResponse& response, const QObject* owner)
{
    return response.responsecode() == 0 &&
           CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), owner);
}

QVariantMap fieldsOf(const google::protobuf::Message& record)
{
    QVariantMap out = qv::QVMessageFields::toVariantMap(record);
    // Nested records are not model fields.
    for (auto it = out.begin(); it != out.end();) {
        if (it.value().typeId() == QMetaType::QVariantMap || it.value().typeId() == QMetaType::QVariantList)
            it = out.erase(it);
        else
            ++it;
    }
    return out;
}

namespace {

const QString kWatchlistUnknownStockName = QStringLiteral("未知股票");

// The text fields of a 66 record by their accessors (a field missing here is read by reflection).
#define QV_WATCHLIST_DETAIL_FIELDS(X) \
    X(securitycode) X(name) X(lastprice) X(precloseprice) X(highandlow) X(highandlowlimited) X(statusdescr) \
    X(status) X(datatype) X(entrustratio) X(highprice) X(lotsize) X(lowprice) X(openprice) X(pe) X(swing) \
    X(totalmarketcap) X(tradingday) X(turnover) X(turnoverratio) X(volume) X(askprice) X(askvol) X(bidprice) \
    X(bidvol) X(relativeratio) X(listingdate) X(totshr) X(pb) X(avgturnoverrate) X(speed) X(isrealtime) X(ptime) \
    X(ptype) X(plast) X(pzdf) X(pzd) X(floatmarketcap) X(pettm) X(peg) X(pbnew) X(dividendratio) X(currentratio) \
    X(quickratio) X(assetsliabilityratio) X(maingrossprofitratio) X(salenetprofitratio) X(netprofitgrowthratio) \
    X(roe) X(roa) X(highandlowlimitedweek) X(highandlowlimitedmonth) X(highandlowlimited3month) \
    X(highandlowlimited6month) X(highandlowlimitedyear) X(highandlowlimitedthisyear) X(beta) X(upnday) \
    X(downnday) X(industryname) X(revenuegrowthratio) X(premiumordiscount) X(floatshare) X(spreadcode) \
    X(presettle) X(bflastprice) X(bfprecloseprice) X(aflastprice) X(afprecloseprice) X(posflag) X(expiredate) \
    X(dividendratiottm) X(payoutratio) X(payoutratiottm) X(casflag) X(epsttm) X(cfps) X(fundflowin) \
    X(mainfundflowin) X(bfhighandlow) X(bfhighandlowlimited) X(afhighandlow) X(afhighandlowlimited) X(isvalid) \
    X(parentcode) X(istodaylisting) X(multiplier) X(contractsize) X(ticksize) X(overnighttradetime) \
    X(overnightlastprice) X(overnightprecloseprice) X(overnighthighandlow) X(overnighthighandlowlimited)

// A text of a 66 record read through its generated accessor: a reflection read costs several
// schema look-ups per field, and a full refresh reads some 90 fields of thousands of records.
using WatchlistDetailGetter = const std::string& (HqDetailBySecurityCodesVO::*)() const;

WatchlistDetailGetter watchlistDetailGetter(const google::protobuf::FieldDescriptor* field)
{
    static const QHash<QString, WatchlistDetailGetter> getters{
#define QV_WATCHLIST_DETAIL_GETTER(f) {QStringLiteral(#f), &HqDetailBySecurityCodesVO::f},
        QV_WATCHLIST_DETAIL_FIELDS(QV_WATCHLIST_DETAIL_GETTER)
#undef QV_WATCHLIST_DETAIL_GETTER
    };
    if (field->containing_type() != HqDetailBySecurityCodesVO::descriptor())
        return nullptr;
    return getters.value(QString::fromStdString(field->name()).toLower(), nullptr);
}

// How each singular field of a record type reaches a stock model: straight into a plain text
// field, or through the model's key-value assignment (identity, status, aliases, numbers).
struct WatchlistFieldPlan {
    const google::protobuf::FieldDescriptor* field = nullptr;
    QString name;
    int textField = -1;
    // A text key the model's key-value assignment hands straight to a setter: the code and data
    // type (compared, never set again), or the setter itself; none for the other keys.
    enum class Direct { None, Code, DataType, Setter } direct = Direct::None;
    void (QVStockModel::*setter)(const QString&) = nullptr;
    bool isName = false;
    // For a 66 record, the field's accessor (null: read by reflection).
    const std::string& (HqDetailBySecurityCodesVO::*getter)() const = nullptr;
};

struct WatchlistRecordPlan {
    // The fields that go through the model's key-value assignment, identity first.
    QList<WatchlistFieldPlan> assigned;
    // The plain text fields: (record field, model text field).
    std::vector<std::pair<const google::protobuf::FieldDescriptor*, int>> texts;
    // For a 66 record, the accessors of those fields (null: read by reflection).
    std::vector<WatchlistDetailGetter> getters;
};

const QHash<QString, int>& watchlistTextFields()
{
    static const QHash<QString, int> fields = [] {
        QHash<QString, int> out;
#define QV_WATCHLIST_TEXT_FIELD(getter, Setter) \
    out.insert(QStringLiteral(#getter), int(QVStockModel::TextField::getter));
        QV_STOCK_MODEL_TEXT_FIELDS(QV_WATCHLIST_TEXT_FIELD)
#undef QV_WATCHLIST_TEXT_FIELD
        return out;
    }();
    return fields;
}

// The model field a record key fills through the model's JSON mapping: an alias names its field;
// a field that has aliases takes only them; empty when the key fills nothing.
QString watchlistTargetOf(const QString& recordKey)
{
    const QString key = QVStockModel::keyOfRecordField(recordKey);
    for (const auto& [field, keys] : QVStockModel::modelCustomPropertyMapper()) {
        if (keys.contains(key))
            return field;
        if (field == key)
            return {};
    }
    return key;
}

const WatchlistRecordPlan& watchlistPlanOf(const google::protobuf::Descriptor* descriptor)
{
    // Main thread only (the callers assert it), so the cache needs no lock. Its plans stay where
    // they are as others are added (a caller keeps a pointer to the 66 record's).
    static std::unordered_map<const google::protobuf::Descriptor*, WatchlistRecordPlan> plans;
    auto it = plans.find(descriptor);
    if (it != plans.end())
        return it->second;
    QList<WatchlistFieldPlan> plan, identity;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* f = descriptor->field(i);
        if (f->is_repeated() || f->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        WatchlistFieldPlan p{f, watchlistTargetOf(QString::fromStdString(f->name())), -1};
        if (p.name.isEmpty())
            continue;
        p.isName = p.name == u"name";
        if (f->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING)
            p.getter = watchlistDetailGetter(f);
        if (f->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING)
            p.textField = watchlistTextFields().value(p.name, -1);
        if (p.textField < 0) {
            // Only keys the model takes (identity, status ...); the others would fill nothing.
            QVStockModel probe;
            probe.setValueForKey(QVariant(QStringLiteral("7")), p.name);
            if (probe.textForKey(p.name).isEmpty())
                continue;
        }
        if (f->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING) {
            // What the key-value assignment does with a text of these keys.
            using Direct = WatchlistFieldPlan::Direct;
            if (p.name == u"securityCode") {
                p.direct = Direct::Code;
            } else if (p.name == u"dataType") {
                p.direct = Direct::DataType;
            } else if (p.name == u"name") {
                p.direct = Direct::Setter;
                p.setter = &QVStockModel::setName;
            } else if (p.name == u"status") {
                p.direct = Direct::Setter;
                p.setter = &QVStockModel::setStatus;
            } else if (p.name == u"isValid") {
                p.direct = Direct::Setter;
                p.setter = &QVStockModel::setIsValid;
            }
        }
        // The code goes before the data type (whose derivation reads it), both before the rest.
        if (p.name == u"securityCode")
            identity.prepend(p);
        else if (p.name == u"dataType")
            identity.append(p);
        else
            plan.append(p);
    }
    WatchlistRecordPlan out;
    for (const WatchlistFieldPlan& p : identity + plan) {
        if (p.textField < 0) {
            out.assigned << p;
            continue;
        }
        out.texts.emplace_back(p.field, p.textField);
    }
    // Two fields filling one text are written in field order (the later wins); otherwise in the
    // model's order, which walks its texts front to back.
    std::vector<int> targets;
    for (const auto& t : out.texts)
        targets.push_back(t.second);
    std::sort(targets.begin(), targets.end());
    const bool shared = std::adjacent_find(targets.begin(), targets.end()) != targets.end();
    std::stable_sort(out.texts.begin(), out.texts.end(), [shared](const auto& a, const auto& b) {
        return shared ? a.first->number() < b.first->number() : a.second < b.second;
    });
    for (const auto& t : out.texts)
        out.getters.push_back(watchlistDetailGetter(t.first));
    return plans.emplace(descriptor, std::move(out)).first->second;
}

// The text reads as the UTF-8 bytes (ASCII compared in place).
bool watchlistSameText(const QString& text, const std::string& bytes)
{
    const qsizetype n = qsizetype(bytes.size());
    const QChar* c = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[size_t(i)]);
        if (b >= 0x80)
            return text == QString::fromUtf8(bytes.data(), n);
        if (i >= text.size() || c[i].unicode() != b)
            return false;
    }
    return text.size() == n;
}

QVariant watchlistScalar(const google::protobuf::Message& m, const google::protobuf::Reflection* r,
                         const google::protobuf::FieldDescriptor* f)
{
    using FD = google::protobuf::FieldDescriptor;
    switch (f->cpp_type()) {
    case FD::CPPTYPE_STRING: return QString::fromStdString(r->GetString(m, f));
    case FD::CPPTYPE_INT32: return r->GetInt32(m, f);
    case FD::CPPTYPE_INT64: return qint64(r->GetInt64(m, f));
    case FD::CPPTYPE_UINT32: return r->GetUInt32(m, f);
    case FD::CPPTYPE_UINT64: return quint64(r->GetUInt64(m, f));
    case FD::CPPTYPE_DOUBLE: return r->GetDouble(m, f);
    case FD::CPPTYPE_FLOAT: return double(r->GetFloat(m, f));
    case FD::CPPTYPE_BOOL: return r->GetBool(m, f);
    case FD::CPPTYPE_ENUM: return r->GetEnumValue(m, f);
    default: return {};
    }
}

} // namespace

void mergeRecordFields(const google::protobuf::Message& record, QVStockModel& model)
{
    Q_ASSERT_X(isMainThread(), "mergeRecordFields", "shared stock models are written on the main thread");
    // A 66 record is read through its accessors by the plan made once for its type; any other
    // record type by reflection.
    const auto* detail = dynamic_cast<const HqDetailBySecurityCodesVO*>(&record);
    static const WatchlistRecordPlan* detailPlan = nullptr; // main thread only
    if (detail && !detailPlan)
        detailPlan = &watchlistPlanOf(HqDetailBySecurityCodesVO::descriptor());
    const WatchlistRecordPlan& plan = detail ? *detailPlan : watchlistPlanOf(record.GetDescriptor());
    const google::protobuf::Reflection* reflection = detail ? nullptr : record.GetReflection();
    std::string scratch;
    const auto read = [&](WatchlistDetailGetter getter,
                          const google::protobuf::FieldDescriptor* f) -> const std::string& {
        if (detail && getter)
            return (detail->*getter)();
        if (!reflection)
            reflection = record.GetReflection();
        return reflection->GetStringReference(record, f, &scratch);
    };
    // Every plain text of the record read straight, an unset one as empty (a listing of the set
    // fields costs a presence test per field): a set text replaces the model's where it reads
    // differently, so an unchanged row allocates nothing; an unset one empties the model's
    // field, which the model's marks answer for most fields without touching their texts.
    for (size_t i = 0; i < plan.texts.size(); ++i) {
        const auto& [f, textField] = plan.texts[i];
        const std::string& v = read(plan.getters[i], f);
        if (v.empty()) {
            model.clearTextField(QVStockModel::TextField(textField));
            continue;
        }
        QString& text = model.textField(QVStockModel::TextField(textField));
        if (!watchlistSameText(text, v))
            assignUtf8(text, v);
    }
    for (const WatchlistFieldPlan& p : plan.assigned) {
        using Direct = WatchlistFieldPlan::Direct;
        if (p.direct != Direct::None) {
            const std::string& v = read(p.getter, p.field);
            // The code and data type of an answer are the model's own: setting them again, or
            // to an empty text, changes nothing. The unknown-security name never replaces a name.
            if (p.direct == Direct::Code || p.direct == Direct::DataType) {
                if (v.empty() ||
                    watchlistSameText(p.direct == Direct::Code ? model.securityCode() : model.dataType(), v))
                    continue;
            }
            // As the key-value assignment takes a text value: straight to the key's setter, an
            // empty text as an empty (not a null) one.
            const QString value = v.empty() ? QStringLiteral("") : QString::fromUtf8(v.data(), qsizetype(v.size()));
            if (!p.setter) {
                model.setValueForKey(value, p.name);
                continue;
            }
            if (p.isName && value == kWatchlistUnknownStockName)
                continue;
            (model.*p.setter)(value);
            continue;
        }
        if (!reflection)
            reflection = record.GetReflection();
        const QVariant value = watchlistScalar(record, reflection, p.field);
        if (p.isName && value.toString() == kWatchlistUnknownStockName)
            continue;
        model.setValueForKey(value, p.name);
    }
}

void mergeDetailRecord(const google::protobuf::Message& record, QVStockModel& model)
{
    mergeRecordFields(record, model);
    QVMarketPushCommonTool::caculatePreMarketDataWithModel(&model);
    QVMarketTool::adjustModelDataWithModel(model, 0);
}

void assignUtf8(QString& text, const std::string& bytes)
{
    const bool ascii =
        !bytes.empty() && std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        return;
    }
    text.resize(qsizetype(bytes.size())); // a buffer shared with another text is copied first
    QChar* out = text.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(uchar(bytes[i]));
}

bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void onMainThread(QObject* context, std::function<void()> action)
{
    if (isMainThread()) {
        action();
        return;
    }
    ++g_handedOver;
    QCoreApplication* app = QCoreApplication::instance();
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        app,
        [guard, action = std::move(action)] {
            if (guard)
                action();
        },
        Qt::QueuedConnection);
}

int handedOverCount()
{
    return g_handedOver.load();
}

} // namespace qv::watchlistquotes
