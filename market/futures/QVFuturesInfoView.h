#pragma once

#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"
#include "ui/controls/QVZView.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>

class HqFuturesContractInfoVO;
class ModuleHeaderView;
class QVLabel;
struct QVNotification;
namespace google::protobuf {
class Message;
}

// The contract terms of one futures contract in the detail page's side panel: a title
// strip and fifteen key/value rows (name, code, last trading day, first notice day, underlying,
// exchange, type, size, currency, tick, value, delivery, trading hours, time zone and a link to
// the exchange's page). It asks the quote connection for the terms (10140) until an
// answer for the contract shown arrives; answers for another requester or contract, or with an
// error, are ignored. Main thread only.
class QVFuturesInfoView : public QVZView {
    Q_OBJECT
public:
    static constexpr quint32 kContractInfoRequest = 10140;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kRowHeight = 17;
    static constexpr int kRowStep = 19;
    static constexpr int kKeyTagBase = 1952540531; // "tags"
    static constexpr int kValueTagBase = 1986096245; // "valu"

    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;
    // Opens an address in the default browser (test seam; default: the desktop's browser).
    using UrlOpener = std::function<void(const QString& url)>;

    explicit QVFuturesInfoView(QWidget* parent = nullptr);
    ~QVFuturesInfoView() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // Shows a contract: a new one at once from the security (name and code, "--" elsewhere);
    // while its terms have not arrived, asks for it.
    void resetWithStock(const QVStockItem& stock);

    const QVStockItem& stockItem() const { return m_stockItem; }
    bool hasLoadedData() const { return m_hasLoadedData; }
    const QString& exchangeSpecUrl() const { return m_exchangeSpecUrl; }
    const QStringList& tipsArr() const { return m_tipsArr; }
    ModuleHeaderView* headerView() const { return m_headerView; }
    QVLabel* lblTitle() const { return m_lblTitle; }
    // The labels of row i (0 to 14).
    QVLabel* keyLabel(int row) const;
    QVLabel* valueLabel(int row) const;

    // The link's action: opens the exchange's page when the last answer gave one.
    void jumpToExchangeSpecAction();
    // Answer handler (public for tests).
    void futuresInfoCallBack(const QVNotification& n);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void intUI();
    void applySkin();
    void layoutUI(bool force = false);
    void reloadData(const HqFuturesContractInfoVO* info);
    void reqFuturesInfo();
    void exchangeSpecUI();

    QVStockItem m_stockItem;
    bool m_hasLoadedData = false;
    QString m_exchangeSpecUrl;
    ModuleHeaderView* m_headerView = nullptr;
    QVLabel* m_lblTitle = nullptr;
    QStringList m_tipsArr;
    QList<QVLabel*> m_keys, m_values;
    QSize m_currentSize{-1, -1};
    bool m_firstNoticeShown = false;
    QString m_requestId;
    Sender m_sender;
    UrlOpener m_openUrl;
};
