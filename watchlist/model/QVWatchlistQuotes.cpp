#include "watchlist/model/QVWatchlistQuotes.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "proto/QVMessageFields.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "watchlist/model/QVOptionalStocksManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace qv::watchlistquotes {

namespace {
std::atomic<int> g_handedOver{0};

// A JSON string literal of a text (quotes included), as the JSON writer escapes it.
QString watchlistJsonString(const QString& text)
{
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

void mergeDetailRecord(const QVariantMap& fields, QVStockModel& model)
{
    Q_ASSERT_X(isMainThread(), "mergeDetailRecord", "shared stock models are written on the main thread");
    model.setValuesForKeysWithDictionary(fields);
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
