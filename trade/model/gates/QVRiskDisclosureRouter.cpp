/*
 * Tracks one risk acknowledgement at a time and turns each answer into the ticket's next action.
 * start() sets the kind waited for and hands back its query, onStatus() judges the reply, and the
 * sheet then ends in onAcknowledged() or onSheetCancelled(). The current kind and the declined
 * flag are the shared state that decides which replies still count.
 */
#include "trade/model/gates/QVRiskDisclosureRouter.h"

QVRiskDisclosureRouter::Query QVRiskDisclosureRouter::queryOf(Kind kind)
{
    switch (kind) {
    case GreyMarket: return {Channel::Disclosure, QStringLiteral("1")};
    case UsOption: return {Channel::Disclosure, QStringLiteral("3")};
    case OtcFirst: return {Channel::Keypoint, QStringLiteral("1")};
    case HkMarket: return {Channel::Keypoint, QStringLiteral("5")};
    default: return {Channel::CondState, QString()};
    }
}

bool QVRiskDisclosureRouter::ackOf(Kind kind, Query* ack)
{
    // On false, *ack is left untouched. The pointer may be null when only the yes or no matters.
    if (kind == UsOption || kind == None)
        return false;
    if (ack)
        *ack = queryOf(kind);
    return true;
}

QVRiskDisclosureRouter::Query QVRiskDisclosureRouter::start(Kind kind)
{
    m_current = kind;
    // Clears an earlier decline; otherwise onStatus would drop the new query's answer.
    m_declined = false;
    return queryOf(kind);
}

QVRiskDisclosureRouter::Action QVRiskDisclosureRouter::onStatus(Kind k, bool flag)
{
    if (k != m_current || k == None || m_declined)
        return Action::Nothing;
    switch (k) {
    case UsOption: return flag ? Action::Perform : Action::ShowOptionAgreement;
    // This answer only sets a flag for a later order click; nothing is performed or shown now.
    case OtcFirst: return flag ? Action::OtcFlagOn : Action::OtcFlagOff;
    // The keypoint flag says the notice was not acknowledged yet.
    case HkMarket: return flag ? Action::ShowSheet : Action::Perform;
    default: return flag ? Action::Perform : Action::ShowSheet;
    }
}

QVRiskDisclosureRouter::Action QVRiskDisclosureRouter::onAcknowledged(Kind k, bool success)
{
    if (k != m_current || k == None)
        return Action::Nothing;
    // Only these two kinds stand for an entry of the order-type menu, so only they have a choice
    // to undo.
    if (!success)
        return (k == GreyMarket || k == HkMarket) ? Action::ResetTypeMenu : Action::Nothing;
    return k == UsOption ? Action::Nothing : Action::Perform;
}

QVRiskDisclosureRouter::Action QVRiskDisclosureRouter::onSheetCancelled()
{
    m_declined = true;
    return (m_current == GreyMarket || m_current == HkMarket) ? Action::ResetTypeMenu : Action::Nothing;
}

QVRiskDisclosureRouter::Sheet QVRiskDisclosureRouter::sheetOf(Kind kind)
{
    Sheet s;
    switch (kind) {
    case CondOrder:
    case Attached: s.cmsPage = QStringLiteral("47"); break;
    case OtcFirst: s.cmsPage = QStringLiteral("107"); break;
    case HkMarket:
        s.cmsPage = QStringLiteral("122");
        s.needPassword = false;
        break;
    case GreyMarket: s.textFile = true; break;
    // Other kinds keep the defaults: no page, no text file, password needed.
    default: break;
    }
    return s;
}

QString QVRiskDisclosureRouter::greyMarketFile(int localizedType)
{
    switch (localizedType) {
    case 0: return QStringLiteral("瑞曦资本证券暗盘交易风险披露_jt");
    case 2: return QStringLiteral("瑞曦资本证券暗盘交易风险披露_en");
    default: return QStringLiteral("瑞曦資本證券暗盤交易風險披露_ft");
    }
}
