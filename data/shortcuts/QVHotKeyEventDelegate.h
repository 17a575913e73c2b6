#pragma once

#include <QString>

// What a pressed hot key reaches: the main window controller implements it and installs itself
// with QVShortcutDataCenter::setHotKeyDelegate. The window questions feed the response filter;
// each operation is the action of one table entry (its KeyId in the comment). An operation the
// controller does not override does nothing, as an operation it does not offer.
class QVHotKeyEventDelegate {
public:
    virtual ~QVHotKeyEventDelegate() = default;

    // ---- Which of the terminal's windows is the key (active) window ----
    virtual bool isMainWindowKey() const { return false; }
    virtual bool isListWindowKey() const { return false; }
    virtual bool isMiniWindowKey() const { return false; }
    // The fast trade window is key or visible.
    virtual bool fastTradeWindowIsKey() const { return false; }

    // ---- Operations ----
    virtual void hotKeyEventForLockTrade() {}           // "KeyId_LockTrade"
    virtual void hotKeyEventForOpenMini() {}            // "KeyId_OpenMini"
    virtual void hotKeyEventForOpenList() {}            // "KeyId_OpenList "
    virtual void hotKeyEventForOpenDealDetail() {}      // "KeyId_DealDetail"
    virtual void hotKeyEventForOpenHSITimeChart() {}    // "KeyId_HSITimeChart"
    virtual void hotKeyEventForOpenSHITimeChart() {}    // "KeyId_SHITimeChart"
    virtual void hotKeyEventForOpenDJITimeChart() {}    // "KeyId_DJITimeChart"
    virtual void hotKeyEventForSwitchKLine() {}         // "KeyId_SwitchKLine"
    virtual void hotKeyEventForSwitchToOptional() {}    // "KeyId_SwitchToOptional"
    virtual void hotKeyEventForSwitchKlineCycle() {}    // "KeyId_SwitchKlineCycle"
    virtual void hotKeyEventForF10() {}                 // "KeyId_F10"
    virtual void hotKeyEventForAddOptional() {}         // "KeyId_AddOptional"
    virtual void hotKeyEventForDelOptional() {}         // "KeyId_DelOptional"
    virtual void hotKeyEventForMoveupOptional() {}      // "KeyId_MoveUpOptional"
    virtual void hotKeyEventForMoveDownOptional() {}    // "KeyId_MoveDownOptional"
    virtual void hotKeyEventForOwnedSector() {}         // "KeyId_OwnedSector"
    virtual void hotKeyEventForAdjFwd() {}              // "KeyId_AdjFwd"
    virtual void hotKeyEventForAdjBwd() {}              // "KeyId_AdjBwd"
    virtual void hotKeyEventForAddAlert() {}            // "KeyId_AddAlert"
    virtual void hotKeyEventForQucikTrade() {}          // "KeyId_QucikTrade"
    // The 21 trade entries ("KeyId_Buy" ... "KeyId_OrderPriceMinus").
    virtual void hotKeyEventForTradeWithKeyId(const QString& keyId) { (void)keyId; }
};
