#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QVStockItem;
class QVStockModel;

namespace qv {

// Which quote fields the base-quote table shows for a security, in which order, and how each
// field's label, value text and colour come from the quote snapshot. The lists are built in
// and fixed (built once; callers get shared copies they may change). Pure functions apart from
// reading the current user's US quote level where a field needs it.
class StockBaseInfoCatalogue {
public:
    StockBaseInfoCatalogue() = delete;

    // The blank filler cell of the 26-field lists.
    static constexpr qint64 kBlankCode = 10000;
    // Colour codes: rise, neutral, fall (anything else reads as fall).
    static constexpr int kRise = -1;
    static constexpr int kNeutral = 0;
    static constexpr int kFall = 1;

    static inline const QString kHkStockRightsKey = QStringLiteral("10000_hkStockRights");
    static inline const QString kUSWarrantKey = QStringLiteral("kStockUSWarrantType");

    // Configuration key to the field codes in display order (three cells per row).
    static QHash<QString, QList<qint64>> defaultStockInfoDictionary();
    // The key a security's list is found under (market type, security type, data type).
    static QString configurationKey(qint64 marketType, qint64 stockType, const QString& dataType);
    // The field codes of the security; nothing when its key has no list. The configuration type
    // (0 detail page, 1 compact hosts) does not change the list.
    static std::optional<QList<qint64>> propertiesWithDataType(const QVStockItem& item, qint64 configType = 0);

    // [label, value] of a field; the value is "--" whenever formatting yields nothing. The US
    // quote level (100 basic, 101 full, 103 none) is the current user's unless given.
    static QStringList getProperty(const QVStockModel& model, qint64 code, bool changePattern = false);
    static QStringList getProperty(const QVStockModel& model, qint64 code, qint64 usHqPermission);
    // The colour code of a formatted field: kRise, kNeutral or kFall.
    static int colorType(const QVStockModel& model, qint64 code, const QStringList& property);

    // Number of rows of a list of n fields.
    static int rowCountForFields(qsizetype fields) { return int((fields + 2) / 3); }
};

} // namespace qv
