#pragma once

#include "data/security/QVStockItem.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

class HqTradeDataResponse;
namespace google::protobuf {
class Message;
}
class HqTradeDataVO;
struct QVNotification;

// Pages of one security's trades (tick by tick) and its trade pushes, for the tick list and the
// tick page. Session codes: 1 regular, -1 US pre-market, -2 US after-hours, -3 US overnight,
// 9 no subscription. Pushes come one trade at a time or in batches, as the white list says.
class QVPerTradeSubscribePushBaseManager : public QObject {
    Q_OBJECT
public:
    using RefreshBlock = std::function<void(const HqTradeDataResponse&, qint32 requestType, qint64 marketType,
                                            qint64 bfAftType)>;
    using PushBlock = std::function<void(const QList<HqTradeDataVO>&, const QVStockItem&, qint64 bfAftType)>;

    static inline const QString kFirstPageTime = QStringLiteral("31170502155932233");

    explicit QVPerTradeSubscribePushBaseManager(QObject* parent = nullptr);
    ~QVPerTradeSubscribePushBaseManager() override;

    bool reqRefreshDataWithStockItem(const QVStockItem& item, qint64 bfAftType);
    bool reqRefreshPageWithStockItem(const QVStockItem& item, const QString& offset, const QString& limit);
    bool reqRefreshUSPageWithStockItem(const QVStockItem& item, const QString& isRefresh, const QString& limit,
                                       const QString& time, const QString& tradeNumber, qint64 bfAftType);

    void setRecvRefreshBlock(RefreshBlock block) { m_recvRefreshBlock = std::move(block); }
    void setRecvPushBlock(PushBlock block) { m_recvPushBlock = std::move(block); }

    const QVStockItem& stockItem() const { return m_stockItem; }
    bool supportBatchPushData() const { return m_supportBatchPushData; }
    qint64 bfAftType() const { return m_bfAftType; }
    qint64 orderedBfAftType() const { return m_orderedBfAftType; }

    // Table values of the current mode.
    QString perTradePushTopicID(qint64 bfAftType) const;
    int perTradeNotifyMsgType(qint64 bfAftType) const;
    int perGreyTradeNotifyMsgType() const;

    // Internal steps and observers.
    bool reqPerTradeDataHK(const QVStockItem& item, const QString& offset, const QString& limit);
    bool reqPerTradeDataSH(const QString& code, const QString& offset, const QString& limit);
    bool reqPerTradeDataUS(const QVStockItem& item, const QString& refresh, const QString& limit, const QString& time,
                           const QString& tradeNumber);
    void dataHKCallback(const QVNotification& n);
    void dataSHCallback(const QVNotification& n);
    void dataUSCallback(const QVNotification& n);
    void brokerPushCallback(const QVNotification& n, qint64 bfAftType);
    QList<HqTradeDataVO> singleDataConversion(const QVNotification& n, qint64 bfAftType, QString* code);
    QList<HqTradeDataVO> batchConversionData(const QVNotification& n, QString* code);
    void pushRefreshCallBack(const QList<HqTradeDataVO>& records, const QString& stockCode, qint64 bfAftType);

protected:
    void observePushes(qint64 bfAftType, bool grey);
    void forgetPushes(qint64 bfAftType, bool grey);

    QVStockItem m_stockItem;
    bool m_supportBatchPushData = false;
    qint64 m_bfAftType = 1;
    qint64 m_orderedBfAftType = 0;
    RefreshBlock m_recvRefreshBlock;
    PushBlock m_recvPushBlock;

private:
    struct Pending {
        QString code;
        qint64 session = 1;
    };
    // The answer's request, when this manager sent it; answers are owned by their exact code.
    std::optional<Pending> takePending(const QString& requestId);
    void send(int requestType, const google::protobuf::Message& request, const QString& requestId,
              const QString& code, qint64 session, void (QVPerTradeSubscribePushBaseManager::*observer)(const QVNotification&));

    QHash<QString, Pending> m_pending;
};
