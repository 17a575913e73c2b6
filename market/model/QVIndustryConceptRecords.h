#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The widget-free rules of the industry and concept card of the panel workspace: which board list
// a market and kind show, the card's title, and the card's saved record (the column layout of both
// levels and the board left open) with the checks that decide whether a saved level can be used.
namespace qv::industryconcept {

// The saved record's keys ("cloumWidth" is spelt so in stored layouts).
inline const QString kTabIndex = QStringLiteral("tabIndex");
inline const QString kCode = QStringLiteral("code");
inline const QString kExtraInfo = QStringLiteral("extraInfo");
inline const QString kCloumWidth = QStringLiteral("cloumWidth");
inline const QString kExtraInfo1 = QStringLiteral("extraInfo1");
inline const QString kCloumWidth1 = QStringLiteral("cloumWidth1");
inline const QString kIsIndustry = QStringLiteral("isIndustry");

// The engine's column sets of the two levels: the index-list set for boards, the stock set for
// a board's constituents.
constexpr quint64 kBoardColumnsType = 2;
constexpr quint64 kMemberColumnsType = 3;

// A market of the card: 0 Hong Kong, 1 A-share, 2 US.
struct MarketEntry {
    QString marketText; // "港股", "A股", "美股" (localised)
    qint64 listType = 0; // 1010/1011, 3008/3009, 2012/2013
};
// Nothing for a market type outside 0..2.
std::optional<MarketEntry> marketEntry(qint64 marketType, bool isIndustry);
// "行业" or "概念" (localised).
QString kindText(bool isIndustry);
// "board-market" while a board with a name is open, else "market kind"; an unknown market has an
// empty market text.
QString cardTitle(qint64 marketType, bool isIndustry, const QString& openBoardName);
// The trade market of the copy data: 1 for A-share, 2 for US, else 0.
int tradeMarketOf(qint64 marketType);

// One grid column as the card records it.
struct ColumnRecord {
    QString identifier;
    double width = 0;
    bool operator==(const ColumnRecord&) const = default;
};
using ColumnRecords = QList<ColumnRecord>;

// The stored column identifier ("num" is written "orderNum") and back.
QString storedIdentifier(const QString& identifier);
QString gridIdentifier(const QString& stored);

// The saved record of the card. The second level's columns and the code are written only while
// the second level has recorded columns and the open (or last) board has a code.
QVariantMap storedForm(bool boardOpen, const ColumnRecords& firstColumns, const ColumnRecords& secondColumns,
                       const QString& lastBoardCode);

// A level of a saved record read back: identifiers (already "num") and widths, in order.
struct SavedLevel {
    QStringList identifiers;
    QStringList widths;
};
// Splits the two texts of a level at ","; an empty text gives an empty list.
SavedLevel savedLevel(const QVariantMap& record, bool second);
// A saved level is used only when both lists hold items, their counts are equal and they match
// the column set's current count (and, on the second level, a board code is saved).
bool levelUsable(const SavedLevel& level, qsizetype currentColumnCount, const QString& code = QStringLiteral("x"));
// The column preference entries {"identifier", "currentWidth"} of a saved level ("orderNum"
// read as "num"; the widths stay the saved texts).
QVariantList convertDataToJson(const QStringList& identifiers, const QStringList& widths);
// The records of a saved level (widths read as numbers).
ColumnRecords convertDataToColumns(const QStringList& identifiers, const QStringList& widths);
// Whether a record carries a saved layout at all (a map with a key, among them "extraInfo").
bool hasSavedLayout(const QVariantMap& record);
// The saved record's level: true when "tabIndex" reads as a number other than 0.
bool savedBoardOpen(const QVariantMap& record);

} // namespace qv::industryconcept
