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
#include "watchlist/model/QVOptionalStocksManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace qv::watchlistquotes {

namespace {
std::atomic<int> g_handedOver{0};

// A JSON string literal of a text (quotes included), as the JSON writer escapes it.
QString watchlistJsonString(const QString& text)
{
    // Codes and data types need no escaping as a rule; anything that does goes through the writer.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c != u'"' && c != u'\\' && c.unicode() < 0x7f;
    });
    if (plain)
        return u'"' + text + u'"';
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[" + literal + "]"
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
} // namespace

QString codesText(const Stocks& stocks)
{
    QStringList items;
    items.reserve(stocks.size());
    for (const auto& s : stocks) {
        if (!s)
            continue;
        items << QStringLiteral("{\"securityCode\":%1,\"dataType\":%2}")
                     .arg(watchlistJsonString(s->securityCode()), watchlistJsonString(s->dataType()));
    }
    return u'[' + items.join(u',') + u']';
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
    request.set_securitycodes(codesText(stocks).toStdString());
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

// How each singular field of a record type reaches a stock model: straight into a plain text
// field, or through the model's key-value assignment (identity, status, aliases, numbers).
struct WatchlistFieldPlan {
    const google::protobuf::FieldDescriptor* field = nullptr;
    QString name;
    int textField = -1;
};

struct WatchlistRecordPlan {
    // The fields that go through the model's key-value assignment, identity first.
    QList<WatchlistFieldPlan> assigned;
    // The plain text fields: (record field index, model text field).
    std::vector<std::pair<int, int>> texts;
    // The plain text fields by the record field's index (-1: none), for the fields a record holds.
    std::vector<int> textFieldByIndex;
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
QString watchlistTargetOf(const QString& key)
{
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
    // Main thread only (the callers assert it), so the cache needs no lock.
    static QHash<const google::protobuf::Descriptor*, WatchlistRecordPlan> plans;
    auto it = plans.find(descriptor);
    if (it != plans.end())
        return *it;
    QList<WatchlistFieldPlan> plan, identity;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* f = descriptor->field(i);
        if (f->is_repeated() || f->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        WatchlistFieldPlan p{f, watchlistTargetOf(QString::fromStdString(f->name())), -1};
        if (p.name.isEmpty())
            continue;
        if (f->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING)
            p.textField = watchlistTextFields().value(p.name, -1);
        if (p.textField < 0) {
            // Only keys the model takes (identity, status ...); the others would fill nothing.
            QVStockModel probe;
            probe.setValueForKey(QVariant(QStringLiteral("7")), p.name);
            if (probe.textForKey(p.name).isEmpty())
                continue;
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
    out.textFieldByIndex.assign(size_t(descriptor->field_count()), -1);
    for (const WatchlistFieldPlan& p : identity + plan) {
        if (p.textField < 0) {
            out.assigned << p;
            continue;
        }
        out.texts.emplace_back(p.field->index(), p.textField);
        out.textFieldByIndex[size_t(p.field->index())] = p.textField;
    }
    return *plans.insert(descriptor, std::move(out));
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
    const google::protobuf::Reflection* reflection = record.GetReflection();
    const WatchlistRecordPlan& plan = watchlistPlanOf(record.GetDescriptor());
    // The texts the record holds, then every other plain text cleared: an unset text is an empty one.
    std::vector<const google::protobuf::FieldDescriptor*> held;
    reflection->ListFields(record, &held);
    std::vector<char> filled(plan.textFieldByIndex.size(), 0);
    std::string scratch;
    for (const google::protobuf::FieldDescriptor* f : held) {
        const int text = plan.textFieldByIndex[size_t(f->index())];
        if (text < 0)
            continue;
        const std::string& v = reflection->GetStringReference(record, f, &scratch);
        model.textField(QVStockModel::TextField(text)) = QString::fromUtf8(v.data(), qsizetype(v.size()));
        filled[size_t(f->index())] = 1;
    }
    for (const auto& [index, textField] : plan.texts) {
        if (filled[size_t(index)])
            continue;
        QString& text = model.textField(QVStockModel::TextField(textField));
        if (!text.isEmpty())
            text = QStringLiteral("");
    }
    for (const WatchlistFieldPlan& p : plan.assigned) {
        const QVariant value = watchlistScalar(record, reflection, p.field);
        // The code and data type of an answer are the model's own: setting them again changes
        // nothing. The unknown-security name never replaces a name.
        if ((p.name == u"securityCode" || p.name == u"dataType") && value.toString() == model.textForKey(p.name))
            continue;
        if (p.name == u"name" && value.toString() == kWatchlistUnknownStockName)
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
