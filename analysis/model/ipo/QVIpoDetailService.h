#pragma once

#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// One cornerstone investor row of the IPO detail pane.
struct QVIpoInvestorRow {
    QString name;
    QString amount;
    QString percent;
    bool operator==(const QVIpoInvestorRow&) const = default;
};

// The data of the IPO detail pane: one IPO's offer details (platform 156) and its P/E and industry
// (quote 10060), the texts of the pane's fields and the heights of its blocks. A new security
// clears everything and asks both; the IPO centre's 3-second refresh repeats only the request
// that has not been answered well for it. Answers are matched by this service's request ids.
// Main thread only.
class QVIpoDetailService : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;
    // Placeholders of a field without value.
    static inline const QString kLongDash = QStringLiteral("----");
    static inline const QString kShortDash = QStringLiteral("--");
    static constexpr int kDocumentWidth = 360;

    explicit QVIpoDetailService(QObject* parent = nullptr);
    ~QVIpoDetailService() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Told after every change of the texts.
    void setChangedBlock(std::function<void()> block) { m_changed = std::move(block); }

    // Shows an IPO: the one shown already changes nothing.
    void setStockItem(const QVStockItem& item);
    const std::optional<QVStockItem>& stockItem() const { return m_stock; }
    void threeSecondsRefresh();
    bool req1Success() const { return m_req1; }
    bool req2Success() const { return m_req2; }

    // The value text of a field by its label name ("priceTxt", "marketTxt", ... "executivesTxt").
    QString text(const QString& label) const { return m_texts.value(label); }
    const QList<QVIpoInvestorRow>& investors() const { return m_investors; }
    int sponsorCount() const { return int(m_sponsors.size()); }
    int shareholderCount() const { return int(m_shareholders.size()); }
    int managerCount() const { return int(m_managers.size()); }
    QString pathStr() const { return m_path; }

    // Heights of the pane's document: the top block by its sponsors, and the whole document for
    // an introduction height and the pane's own height.
    static int topHeight(int sponsors);
    int documentHeight(double introductionHeight, int paneHeight) const;

    // Answer handlers (public for tests).
    void detailCallback(const QVNotification& n);
    void quoteDetailCallback(const QVNotification& n);

    // The titles of the field table, in display order, with their value labels.
    static QList<std::pair<QString, QString>> fieldTitles();

private:
    void cleanData();
    void reqNewsStockInfo();
    void reqHqNewsStockInfo();
    void send(QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m);
    void changed()
    {
        if (m_changed)
            m_changed();
    }

    Sender m_sender;
    std::function<void()> m_changed;
    std::optional<QVStockItem> m_stock;
    bool m_req1 = false;
    bool m_req2 = false;
    bool m_observing = false;
    QHash<QString, QString> m_texts;
    QStringList m_sponsors, m_shareholders, m_managers;
    QList<QVIpoInvestorRow> m_investors;
    QString m_path;
};
