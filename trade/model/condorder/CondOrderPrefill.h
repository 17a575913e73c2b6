#pragma once

#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"
#include "trade/model/condorder/CondOrderForm.h"
#include "trade/model/condorder/CondOrderTimeRules.h"

#include <QString>

// A stored condition order read back into the condition-order form, for a modification (its id
// is sent back) or a copy (a new order with the stored settings), and an ordinary order turned
// into a pre-filled condition order. Besides the fields (CondOrderCodes::formFromRecord) it sets
// what the form shows around them: the validity and trigger dates, the trigger time, the session
// row, the tracking label of trailing and rebound orders, the tracked security's code. Class
// operations on values; main thread only.
class CondOrderPrefill {
public:
    CondOrderPrefill() = delete;

    // What the form shows besides its fields.
    struct View {
        QString trackTit;   // "最高点" / "最低点" (trailing and rebound)
        QString trackTxt;   // the tracked extreme, "待现价更新" or "提交后开始跟踪"
        bool sessionRowShown = false;
    };

    // The record read into the form and its dates (the form's market, security and menus of the
    // market given). greyOrAfBf: the security may trigger in the grey market or extended hours.
    static View apply(const CondOrder& record, CondOrderForm& form, CondOrderTimeRules& time, bool copy,
                      bool greyOrAfBf);

    // The tracked code as the field shows it: cut before ".HK", ".hk", ".SH" or ".SZ".
    static QString shortCode(const QString& securityCode);

    // The record that pre-fills a condition order from an ordinary order: a price condition
    // rising to the order's price, at that price, for its side and quantity. entrustType: the
    // order's type (6 grey-market limit); prePost: the preference to trade before and after
    // the US session.
    static CondOrder fromOrder(const UserTradeModel& order, int tradeType, int entrustType, bool supportAfBf,
                               bool prePost);
};
