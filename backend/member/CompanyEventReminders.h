#pragma once

#include <QDate>
#include <QJsonArray>

namespace backend {

class BackendServer;
struct SimSecurity;

// The coming corporate events of a security for the detail page's events strip:
// HTTPS POST "/cms/stock-event/remind-list" (signed form: "stockCode", "dataType") answers
// "data" as a list of {"stockCode", "subEventCode", "subEventName", "content",
// "changeStockCode"}, the next 60 days' results date and, for some securities, a dividend, a
// split or consolidation and an other corporate action, drawn from the code so that each
// security always shows the same events. An unknown security is refused. The names and texts
// are written in the language of the signed request's "lang" ("zh_CN", "zh_HK" or "en_US").
class CompanyEventReminders {
public:
    static inline const QString kPath = QStringLiteral("/cms/stock-event/remind-list");
    static QJsonArray eventsOf(const SimSecurity& security, const QDate& today,
                               const QString& lang = QStringLiteral("zh_CN"));
};

// Installed after the related-securities handlers, whose older answer form it replaces.
void installCompanyEventReminders(BackendServer& server);

} // namespace backend
