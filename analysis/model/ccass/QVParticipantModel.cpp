/*
 * Turns one holder row of the server's answer into a model that keeps each value as text. In
 * modelWithBroker() a raw field is set first and its display twin is then computed by one of the
 * static rules from the value read back out of the model. The participant directory supplies the
 * names when the row has a code.
 */
#include "analysis/model/ccass/QVParticipantModel.h"

#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "core/common/CountString.h"
#include "core/common/TextNumber.h"
#include "proto/ccass.pb.h"

#include <QDate>

QVParticipantModel QVParticipantModel::participantWithCode(const QString& code, const QString& name,
                                                           const QString& shortName)
{
    QVParticipantModel m;
    m.setParticipantCode(code);
    m.setParticipantName(name);
    m.setParticipantShortName(shortName);
    return m;
}

QString QVParticipantModel::shareCountShow(const QString& raw)
{
    return qv::CountString::thousandNum(QString::number(qv::textLongLongValue(raw)));
}

QString QVParticipantModel::percentShow(const QString& raw)
{
    // The test is for null, not for empty: "12.5" gives "12.5%", a null text stays null, and an
    // empty but non-null one gives "%".
    return raw.isNull() ? QString() : raw + u'%';
}

QString QVParticipantModel::dateShow(const QString& raw)
{
    // The text must match the whole pattern and name a real day: "2024-03-05" becomes
    // "2024/03/05", while "2024-02-30" gives a null text.
    const QDate d = QDate::fromString(raw, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QVParticipantModel QVParticipantModel::modelWithBroker(const Broker& broker)
{
    auto t = [](const std::string& s) { return QString::fromStdString(s); };
    QVParticipantModel m;
    const QString code = t(broker.brokercode());
    m.setParticipantCode(code);
    if (!code.isEmpty()) {
        const auto named = QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(code);
        m.setParticipantName(named ? named->participantName() : QString());
        m.setParticipantShortName(named ? named->participantShortName() : QString());
    } else {
        // Without a code there is nothing to look up, so the short name stays null here.
        m.setParticipantName(t(broker.brokername()));
    }
    m.setHoldingCount(t(broker.holdingcount()));
    // The raw count must already be stored, because it is read back from the model; the other way
    // round the twin would be made from a null text and read "0".
    m.setHoldingCountShow(shareCountShow(m.holdingCount()));
    m.setHoldingChangeCount(t(broker.change()));
    m.setHoldingChangeCountShow(shareCountShow(m.holdingChangeCount()));
    m.setHoldingPercent(t(broker.holdingpercent()));
    m.setHoldingPercentShow(percentShow(m.holdingPercent()));
    m.setChangePercent(t(broker.stake()));
    m.setChangePercentShow(percentShow(m.changePercent()));
    m.setHoldingDate(t(broker.holdingdate()));
    m.setHoldingDateShow(dateShow(m.holdingDate()));
    m.setAveragePrice(t(broker.priceavg()));
    m.setTradeDate(t(broker.tradedate()));
    m.setTradeDateShow(dateShow(m.tradeDate()));
    return m;
}
