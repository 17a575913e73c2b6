#pragma once

#include <QHash>
#include <QString>

#include <memory>

class HqBasicDataQueryCurrentSehkEpVo;

// The broker-name tables: broker code -> broker record, for the regular market and for the grey
// market. Replaced whole when an answer arrives ("QVBrokerNameChangeKey" follows).
class QVTradeBrokers {
public:
    using Table = QHash<QString, std::shared_ptr<const HqBasicDataQueryCurrentSehkEpVo>>;

    const Table& tradeBrokersVo() const { return m_tradeBrokersVo; }
    void setTradeBrokersVo(Table t) { m_tradeBrokersVo = std::move(t); }
    const Table& preIpoTradeBrokersVo() const { return m_preIpoTradeBrokersVo; }
    void setPreIpoTradeBrokersVo(Table t) { m_preIpoTradeBrokersVo = std::move(t); }

private:
    Table m_tradeBrokersVo;
    Table m_preIpoTradeBrokersVo;
};
