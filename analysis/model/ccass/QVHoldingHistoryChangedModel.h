#pragma once

#include "analysis/model/ccass/QVParticipantModel.h"
#include "data/security/QVStockItem.h"

// One tab of the holding history window: a security and a CCASS participant. Two pairs are the
// same tab when the security codes and the participant codes are equal; the tab is titled by the
// participant alone (short name, else full name, else code).
class QVHoldingHistoryChangedModel {
public:
    QVHoldingHistoryChangedModel() = default;
    static QVHoldingHistoryChangedModel changeModelWithItem(const QVStockItem& item, const QVParticipantModel& participant)
    {
        QVHoldingHistoryChangedModel m;
        m.m_stockItem = item;
        m.m_participant = participant;
        return m;
    }

    const QVStockItem& stockItem() const { return m_stockItem; }
    void setStockItem(const QVStockItem& item) { m_stockItem = item; }
    const QVParticipantModel& participant() const { return m_participant; }
    void setParticipant(const QVParticipantModel& participant) { m_participant = participant; }

    bool isSamePair(const QVHoldingHistoryChangedModel& other) const
    {
        return m_stockItem.securityCode() == other.m_stockItem.securityCode()
               && m_participant.participantCode() == other.m_participant.participantCode();
    }
    QString tabTitle() const
    {
        if (!m_participant.participantShortName().isEmpty())
            return m_participant.participantShortName();
        if (!m_participant.participantName().isEmpty())
            return m_participant.participantName();
        return m_participant.participantCode();
    }

private:
    QVStockItem m_stockItem;
    QVParticipantModel m_participant;
};
