#pragma once

#include "core/base/QVLocalized.h"
#include "data/security/QVStockItem.h"

// What the smart tracking card hears of each of its three scope tabs. All optional.
class QVSmartMarketTrackingTabDelegate {
public:
    virtual ~QVSmartMarketTrackingTabDelegate() = default;
    // The tab's scope changed and the card should save its state; true when a security, index
    // or board was chosen.
    virtual void smartMarketTrackingVcSavaPreferenceWithCodeChanged(bool codeChanged) { (void)codeChanged; }
    virtual void listViewClickEvent() {}
    virtual void listVcDoubleClickEventWithSelectItem(const QVStockItem& item) { (void)item; }
};
using QVSmartMarketTrackingAllMarketVcDelegate = QVSmartMarketTrackingTabDelegate;
using QVSmartMarketTrackingOptionalVcDelegate = QVSmartMarketTrackingTabDelegate;
using QVSmartMarketTrackingCustomVcDelegate = QVSmartMarketTrackingTabDelegate;

namespace qvtracking {
// The notices shown in place of an event list when the user's quotes do not allow the scope.
inline QString hkQuoteNotice() { return QVLocalizedString("该功能需要切换至实时行情下使用"); }
inline QString usQuoteNotice() { return QVLocalizedString("该功能需要在美股实时行情下使用"); }
} // namespace qvtracking
