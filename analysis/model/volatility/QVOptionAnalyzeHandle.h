#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace google::protobuf {
class Message;
}
class HqUsOptionVolatilityTiltResponse;
class HqUsoptionVolatilityStructureResponse;
class HqUsoptionSkewnessCompareResponse;
struct QVNotification;
class QVSocketManager;

// What an owner of a QVOptionAnalyzeHandle hears: each answer unpacked, or nullptr when its
// payload did not unpack. Every method is optional.
class QVOptionAnalyzeHandleDelegate {
public:
    virtual ~QVOptionAnalyzeHandleDelegate() = default;
    virtual void volatiSkeCallbackWithRespponse(const HqUsOptionVolatilityTiltResponse* response) { (void)response; }
    virtual void valatiStructCallbackWithResponse(const HqUsoptionVolatilityStructureResponse* response)
    {
        (void)response;
    }
    virtual void skewnessCompCallbackWithResponse(const HqUsoptionSkewnessCompareResponse* response)
    {
        (void)response;
    }
};

// Sends the three volatility requests of the option analysis panes on the quote connection —
// the skew of chosen expiries (10135), the term structure of chosen strikes (10136) and today's
// skew against yesterday's (10137) — and hands each answer to its owner. Answers are recognised
// by the handler's own address in the request id, so several handlers may wait on one type at a
// time; every answer of the handler's is delivered, in arrival order (none is matched to the
// latest request). Answers with a non-zero code are dropped. The delegate is held weakly when it
// is a QObject. Main thread only.
class QVOptionAnalyzeHandle : public QObject {
    Q_OBJECT
public:
    static constexpr int kVolatiSkeType = 10135;
    static constexpr int kVolatiStructType = 10136;
    static constexpr int kSkewnessCompType = 10137;

    explicit QVOptionAnalyzeHandle(QObject* parent = nullptr);
    ~QVOptionAnalyzeHandle() override;

    void setDelegate(QVOptionAnalyzeHandleDelegate* delegate);
    QVOptionAnalyzeHandleDelegate* delegate() const;
    // The connection to send on (tests); the application's shared manager when unset.
    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }

    // Nothing is sent for an empty code.
    void requestVolatiSkeDataWithCode(const QString& code, const QStringList& expireDateArr);
    void requestVolatiStructDataWithCode(const QString& code, const QStringList& priceArr);
    // An empty expiry sends the code alone.
    void requestSkewnessCompDataWithCode(const QString& code, const QString& expireDate);

private:
    void reuqestWithRequest(const google::protobuf::Message& request, int msgType);
    void answer(int msgType, const QVNotification& notification);

    QVOptionAnalyzeHandleDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QVSocketManager* m_manager = nullptr;
};
