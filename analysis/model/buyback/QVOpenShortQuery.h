#pragma once

#include "analysis/model/buyback/QVOpenShortModel.h"
#include "analysis/model/buyback/QVShortSellColumn.h"
#include "analysis/model/buyback/QVShortSellRequests.h"
#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QDate>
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

// The query half of the weekly outstanding short positions pane: one security's weekly reports of
// the 728 days up to the report date on the date button (10087), sorted by a column. It asks when
// the report dates, the chosen date or the security change, never by itself. An answer to a
// request other than the last one is dropped. Main thread only.
class QVOpenShortQuery : public QObject {
    Q_OBJECT
public:
    using Sender = qv::shortsell::RequestSender;

    explicit QVOpenShortQuery(QObject* parent = nullptr);
    ~QVOpenShortQuery() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setAnswered(std::function<void()> block) { m_answered = std::move(block); }

    static const QList<QVShortSellColumn>& columns();
    QString cellText(const QString& identifier, int row) const;
    // The tint of a column position, by the definition at that index: a skin name, or empty for
    // the first and last positions and positions out of range.
    static QString backgroundColorNameForColumn(int column);

    // The report dates ("yyyy/MM/dd") of the menu: the first is chosen and the query goes out.
    void updateDatePickerMenuWithDateArray(const QStringList& dates);
    const QStringList& hollowDateArray() const { return m_dates; }
    // A menu entry chosen: its date goes on the button and the query goes out.
    void selectDateIndex(int index);
    int dateIndex() const { return m_dateIndex; }
    // The date button's title ("yyyy/MM/dd"; the first report date, or what the owner set).
    const QString& buttonTitle() const { return m_buttonTitle; }
    void setButtonTitle(const QString& title) { m_buttonTitle = title; }

    // Stores the security and queries.
    void setStockItem(const QVStockItem& item);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    // A jump: a day that is a report date goes on the button (the menu's mark stays); then the
    // security, when given, is shown (and queried).
    void selectStockItem(const QVStockItem* item, const QDate& date);

    // Sends 10087 for the 728 days up to the button's date; nothing without a security or date.
    void requestOpenShortDetailData();
    void pbOpenShortDetailDataCallback(const QVNotification& notification);

    void sortWith(const QString& key, bool descending);
    const QString& sortKey() const { return m_sortKey; }
    bool isDescSort() const { return m_isDescSort; }

    const QList<QVOpenShortModel>& dataArr() const { return m_rows; }
    bool showsEmptyView() const { return m_showsEmpty; }
    int requestCount() const { return m_requestCount; }

private:
    void sortRows();

    QStringList m_dates;
    int m_dateIndex = -1;
    QString m_buttonTitle;
    std::optional<QVStockItem> m_stockItem;
    QString m_sortKey = QStringLiteral("ColID_HollowDate");
    bool m_isDescSort = true;
    QList<QVOpenShortModel> m_rows;
    bool m_showsEmpty = true;
    QString m_lastId;
    QString m_passKey; // the query sent in this pass of the event loop
    // The security of the last request, and the one the rows belong to.
    QString m_askedCode, m_rowsCode;
    int m_requestCount = 0;
    Sender m_sender;
    std::function<void()> m_answered;
};
