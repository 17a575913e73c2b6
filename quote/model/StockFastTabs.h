#pragma once

// The tab set of the stock page's bottom information bar: which tab types a security gets by
// market and security type, and what the related-fund check, the US option white list and a
// related futures contract add or take away. Tab types are the bar's own numbers: 0 news,
// 1 announcements, 2 research, 3 related warrants and CBBCs, 4 investment notes, 5 US option
// chain, 6 parent ETFs ("ETF" for an index), 7 related ETFs, 8 related futures.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::stockfast {

struct TabInputs {
    qint64 marketType = 0;
    qint64 stockType = 0;
    QString securityCode;
    bool usOptionsAllowed = false;
    // The markets of the last related-fund check (none before its first answer).
    std::optional<QStringList> etfMarketTypes;
    bool supportRelatedFuturesList = false;
};

QList<qint64> tabTypes(const TabInputs& in);
// The localisation key of a tab type's title (empty for an unknown type).
QString tabTitleKey(qint64 type, qint64 stockType);
// The usage event of a tab type ("" for none) and whether it carries the security.
QString usageEventKey(qint64 type, bool* withSecurity = nullptr);
// The tab type at an index of a list (0 when out of range).
qint64 fastTypeWithIndex(const QList<qint64>& types, qint64 index);
// Whether the related-fund check (10153) is sent for a market.
bool sendsRelatedEtfCheck(qint64 marketType);

} // namespace qv::stockfast
