#pragma once

// The widget-free rules of the related-securities column of the stock page and of its boxes:
// which sections take room and how high the column wants to be (folded or not), the texts and
// colours of the related quote box, the ADR and A/H boxes, the related warrant rows and the VCM
// tip. The column and its boxes (quote/related) draw what these return.

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QVStockModel;

namespace qv::RelatedInfoRules {

inline constexpr int kRowHeight = 22;
inline constexpr int kPairHeight = 44;
inline constexpr int kFoldBarHeight = 11;
inline constexpr int kFoldedMaxHeight = 33;

inline const QString kRise = QStringLiteral("kTheme_main_rise");
inline const QString kFall = QStringLiteral("kTheme_main_fall");
inline const QString kStop = QStringLiteral("kTheme_main_stop");

// The sections, top to bottom.
enum Section {
    UsBfAf = 0,
    UsOverNight,
    Company,
    Vcm,
    Counting,
    AH,
    ADR,
    RelatedStock,
    HKStockRights,
    SettlementIdx,
    UsWarrant,
    MainChain,
    SectionCount
};

// The section flags of the column and the lengths of its two lists.
struct Flags {
    bool hasUSBA = false;
    bool hasUSOverNight = false;
    bool hasCompany = false;
    bool hasVcmTriggerSecurity = false;
    bool hasCounting = false;
    bool hasAH = false;
    bool hasADR = false;
    bool hasRelatedStock = false;
    bool hasHKStockRights = false;
    bool hasSettlementIdx = false;
    bool hasUSWarrant = false;
    bool hasMainChain = false;
    int warrantCount = 0;
    int chainCount = 0;
};

// What the column asks of its owner.
struct ColumnHeight {
    double total = 0;   // the sections and the fold bar
    int foldBar = 0;    // 11 when the sections need more than one row, else 0
    double told = 0;    // what the owner is told: total, or at most 33 while folded
};
ColumnHeight columnHeight(const Flags& flags, bool expanded);

// Each section's height and whether it is hidden; the main chain's height is per row.
struct SectionLayout {
    std::array<int, SectionCount> height{};
    std::array<bool, SectionCount> hidden{};
};
SectionLayout sectionLayout(const Flags& flags, bool expanded);

// ---- The related quote box (kind 0 underlying, 1 futures chain row, 2 settlement index, 3 rights)

struct RelatedStockTexts {
    QString role;
    QString name;
    QString priceLine;
    QString priceColor;       // a kTheme_ name
    QString premiumWord;
    QString premiumValue;
    QString premiumColor;
    bool showsPremium = false;
    QString price;            // the formatted last price (also handed to the price block)
};
// The box's role label.
QString roleText(quint64 kind, qint64 marketType, qint64 stockType);
// The box's texts for its quote; marketType and stockType are the box's (from the security shown).
RelatedStockTexts relatedStockTexts(const QVStockModel& model, quint64 kind, qint64 marketType, qint64 stockType);

// The name label's width and font size within a row: nameMinX is where the label starts, textWidth
// its text's width, trailing what the row needs right of it, viewWidth the row's width.
struct NameFit {
    double width = 0;
    int fontSize = 12;
};
inline constexpr double kNameMinWidth = 80;
NameFit fitName(double nameMinX, double textWidth, double trailing, double viewWidth, bool nameHidden);

// ---- ADR and A/H boxes

// A premium as the server sends it (percent without its sign): "+x%" above 0, else "x%", with its
// colour (above 0 rise, exactly 0 unchanged, anything else fall).
struct ColoredText {
    QString text;
    QString color;
};
ColoredText premiumText(const QString& premium);
// The A/H counterpart's line from the server's texts.
ColoredText ahCounterpartLine(const QString& lastPrice, const QString& change, const QString& changePercent);
// The refresh button of the A/H box: shown only for an A-share stock of a user without real-time
// Hong Kong quotes.
bool ahRefreshButtonShown(qint64 marketType, qint64 stockType, bool canReadLv2);

// ---- Related warrant rows

// "price change ratio%" with "--" for missing parts and "+" on a rise, in the direction colour.
ColoredText warrantPriceLine(const QString& lastPrice, const QString& change, const QString& ratio);
// The market-phase tag for a US session value: none for 1 and 9.
QString warrantPhaseTag(qint64 befAfterMarketType);
inline constexpr double kWarrantPriceMaxWidth = 150;

// ---- Company events

// The events line of "/cms/stock-event/remind-list" events (their "eventDate" and "eventName"),
// at most three; empty without events.
QString advanceNoticeText(const QJsonArray& events);

// ---- Futures chain

// The codes of a chain answer's entries ("code|name"), in order, empty entries dropped.
QStringList chainCodes(const QList<QString>& entries);

// ---- VCM tip

bool vcmInForce(const QString& calmPeriodFlag);
// The end-time line and the band line.
std::array<QString, 2> vcmLines(const QString& endTime, const QString& lower, const QString& upper);

} // namespace qv::RelatedInfoRules
