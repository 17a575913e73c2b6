#pragma once

#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <string>

class HqRealTimeQueryDetailRequest;
class PBResponse;
class QVStockModel;
namespace google::protobuf {
class Message;
}

// What the watchlist views share to keep their rows' quotes: the code list and the real-time
// allowance of the watchlist quote requests (66 and the mini window's 74), request-id suffixes,
// the merge of an answer record into a shared stock model, and the rule that every such write
// happens on the main thread (other views read the same models while drawing).
namespace qv::watchlistquotes {

using Stocks = QVOptionalGroupOperateModel::Stocks;
// Sends a request: connection (QVSocketManager::Pt or Hq), request type, message, request id. The
// socket manager unless a test captures requests.
using RequestSender = std::function<void(int connection, int requestType, const google::protobuf::Message& message,
                                         const QString& requestId)>;
// Runs an action after a delay in seconds on the main thread (a test runs them by hand).
using Scheduler = std::function<void(double seconds, QObject* context, std::function<void()> action)>;

inline constexpr int kDetailRequest = 66;
inline constexpr int kSimpleRequest = 74;
inline constexpr int kRemindSignRequest = 107;

// The "securityCodes" text: a JSON list of {"securityCode","dataType"} objects in the given order,
// members in that order, no spaces. Values are JSON-escaped. Stocks without a model are skipped.
QString codesText(const Stocks& stocks);
// How many of the stocks the session's watchlist counts among its real-time Hong Kong stocks.
qint64 realTimeCount(const Stocks& stocks);
// The user reads real-time Hong Kong quotes (level 1 or 2).
bool userReadsRealTimeHK();
// The list views' 66: apiVersion "5", the interface language, the codes, and the real-time count
// for users without real-time Hong Kong quotes (unset for the others).
HqRealTimeQueryDetailRequest detailRequest(const Stocks& stocks);

// Sends through the sender, or the shared socket manager when it is empty.
void send(const RequestSender& sender, int connection, int requestType, const google::protobuf::Message& message,
          const QString& requestId);
// Runs through the scheduler, or a single-shot timer tied to the context when it is empty.
void schedule(const Scheduler& scheduler, double seconds, QObject* context, std::function<void()> action);

// The part after "__" when the id splits into exactly two parts there; empty otherwise.
QString suffixOf(const QString& requestId);
// The answer is the owner's (by its request id) and its response code is 0.
bool isOwnSuccess(const PBResponse& response, const QObject* owner);

// Every field of a record by its name, unset texts as empty texts (the key-value form).
QVariantMap fieldsOf(const google::protobuf::Message& record);
// A record's singular fields onto a stock model by name, as the model's JSON mapping takes the
// record's key-value form (its aliases; an empty text clears its field; nested records, lists and
// keys the model does not know are left out), without building that form. Main thread only.
void mergeRecordFields(const google::protobuf::Message& record, QVStockModel& model);
// A 66 record onto a stock model: its fields, then the pre/after-market figures and the list
// display values (list type 0). Main thread only.
void mergeDetailRecord(const google::protobuf::Message& record, QVStockModel& model);

// UTF-8 bytes into a text, an ASCII one written into the text's own buffer where that buffer is
// the text's alone and large enough (a merge of thousands of records allocates only for the texts
// that grow).
void assignUtf8(QString& text, const std::string& bytes);

// ---- The main-thread rule of the shared stock models.
bool isMainThread();
// Runs the action now when called on the main thread; otherwise queues it to the main thread
// (dropped when the context is gone by then) and counts the hand-over.
void onMainThread(QObject* context, std::function<void()> action);
// How many writes were handed over from another thread since the start (diagnostics, tests).
int handedOverCount();

} // namespace qv::watchlistquotes
