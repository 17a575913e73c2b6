#pragma once

// A security master holding a few securities under their names in the three languages, and the
// interface language the name helpers read, for tests of the screens that name a firm; both are
// put back as they were when it goes.
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityServices.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace qvtest {

struct NamedSecurity {
    const char* code;
    const char* simplified;
    const char* traditional;
    const char* english;
};

class NamedSecurities {
public:
    NamedSecurities(std::initializer_list<NamedSecurity> securities, std::function<int()> language)
        : m_master(QVStockList::allStockDict()), m_services(*qv::SecurityServices::current())
    {
        auto table = std::make_shared<QVStockList::StockMap>();
        for (const NamedSecurity& n : securities) {
            auto s = std::make_shared<QVSearchStockData>();
            s->setSecurityCode(QString::fromUtf8(n.code));
            s->setCnName(QString::fromUtf8(n.simplified));
            s->setFtName(QString::fromUtf8(n.traditional));
            s->setEnName(QString::fromUtf8(n.english));
            table->insert(QString::fromUtf8(n.code), s);
        }
        QVStockList::setAllStockDict(table);
        qv::SecurityServices services = m_services;
        services.localizedType = std::move(language);
        qv::SecurityServices::install(services);
    }
    ~NamedSecurities()
    {
        qv::SecurityServices::install(m_services);
        QVStockList::setAllStockDict(m_master);
    }
    NamedSecurities(const NamedSecurities&) = delete;
    NamedSecurities& operator=(const NamedSecurities&) = delete;

private:
    QVStockList::StockMapPtr m_master;
    qv::SecurityServices m_services;
};

} // namespace qvtest
