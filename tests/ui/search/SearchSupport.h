#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "ui/search/SearchView.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <memory>

namespace searchtest {

inline std::shared_ptr<QVStockModel> entry(const QString& code, const QString& name, qint64 market = 0,
                                           qint64 stockType = 1, qint64 searchType = -1)
{
    auto e = std::make_shared<QVStockModel>();
    e->setSecurityCode(code);
    e->setName(name);
    e->setMarketType(market);
    e->setStockType(stockType);
    e->setSearchType(searchType);
    return e;
}

// A search field on a clock the test moves, with an engine that records what it was asked and
// answers `rows` entries per text.
class FieldRig {
public:
    explicit FieldRig(SearchView* view, int rows = 12) : m_view(view)
    {
        view->setClock([this] { return m_now; });
        view->setSearchEngine([this, rows](const QString& text, qint64, const QList<qint64>&, bool,
                                           const std::optional<qv::DataTypeFilter>&) {
            searched << text;
            QVStockModel::ModelList out;
            for (int i = 0; i < rows; ++i)
                out << entry(QStringLiteral("%1%2.HK").arg(text).arg(i), QStringLiteral("Name %1").arg(i));
            return std::optional<QVStockModel::ModelList>(out);
        });
    }
    // Moves the clock and fires the trailing search when it is due.
    void advance(qint64 ms)
    {
        m_now = m_now.addMSecs(ms);
        DelayTimeModel* delay = m_view->delayModel();
        if (delay->delayTimer().isActive() && delay->fireDate() <= m_now)
            delay->delaySelector();
    }
    QStringList searched;

private:
    SearchView* m_view;
    QDateTime m_now = QDateTime(QDate(2026, 1, 5), QTime(9, 30), QTimeZone::utc());
};

} // namespace searchtest
