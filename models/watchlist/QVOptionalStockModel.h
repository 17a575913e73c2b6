#pragma once

#include "data/security/QVStockItem.h"

#include <QString>

// One selectable security row of the watchlist windows (the settings window's security list and
// the invalid-stock window): a copy of the group's security with the state of its check box, so
// ticking never touches the watchlist's own items.
class QVOptionalStockModel : public QVStockItem {
public:
    bool selected = false;

    static QVOptionalStockModel itemWithItem(const QVStockItem& source)
    {
        return QVStockItem::itemWithItem<QVOptionalStockModel>(source);
    }

    // A security the watchlist marks as no longer valid: its validity text is non-empty and
    // reads as false ("0").
    static bool isInvalid(const QVStockItem& item);
    // The name the watchlist windows show: "未知股票" for a validity text of exactly "0", else the
    // name, else "--".
    static QString nameText(const QVStockItem& item);
};
