#pragma once

#include "data/security/QVStockItem.h"

#include <QMetaType>
#include <QVariant>
#include <QVariantMap>

// A navigation path is a QVariantMap: "moduleType" (module index 0 to 5) and, when given,
// "firstMenu", "secondMenu", "thirdMenu" and "model". A security travels in "model" as a
// QVariant holding a QVStockItem; the saved form of a path stores it as the dictionary
// {"securityCode", "name", "dataType"}.
Q_DECLARE_METATYPE(QVStockItem)

namespace qv {

inline const QString kPathModuleType = QStringLiteral("moduleType");
inline const QString kPathFirstMenu = QStringLiteral("firstMenu");
inline const QString kPathSecondMenu = QStringLiteral("secondMenu");
inline const QString kPathThirdMenu = QStringLiteral("thirdMenu");
inline const QString kPathModel = QStringLiteral("model");

// The module indices of the main window; the side bar's tab index is the module index.
enum MainModule { kModuleMarket = 0, kModuleStock, kModuleStrategy, kModuleAnalysis, kModuleTrade, kModulePanel,
                  kModuleFastTrade };

inline QVariant stockVariant(const QVStockItem& item)
{
    return QVariant::fromValue(item);
}
inline bool isStockVariant(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<QVStockItem>();
}

// A module index read from a path value: a number, or a text holding only an integer; -1 else.
int pathModuleType(const QVariant& value);

// A security named by what other screens hand to the module switch: a QVStockItem, a dictionary
// with "securityCode" (and "name", "dataType"), or a code text. Null for anything else.
std::optional<QVStockItem> stockFromVariant(const QVariant& value);

} // namespace qv
