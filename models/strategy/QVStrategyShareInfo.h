#pragma once

#include "models/strategy/QVStrategyConditionModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class PickerConditionParam;
class StockPickerQueryListRequest;
class QVStrataryMyPlanModel;

// One row of a screening catalogue: the condition key, its shown name, kind, choices (the
// first is the neutral "不限" or "全部" with the empty id), tip, unit, decimals and minus flag;
// a cycle row of the technical section carries its technical rows in subEntries.
struct QVStrategyCatalogueEntry {
    QString conditionId;
    QString name;
    uint conditionType = 0;
    QList<QVDropDownMenuItem> items;
    QString tipText;
    QString unit;          // "100000000", "10000" or empty
    QString decimalDigits; // as text; empty for choice rows
    bool canInputMinus = false;
    QList<QVStrategyCatalogueEntry> subEntries;

    bool isEmpty() const { return conditionId.isEmpty(); }
    // The picker's model of the row: ranges by the digits form, the rest by the items form, with
    // the row's unit.
    QVStrategyConditionModelPtr makeModel() const;
};
using QVStrategyCatalogue = QList<QVStrategyCatalogueEntry>;

// A choice filter of the warrant screener (status, issuer, expiry, listing date).
struct QVStrategyWarrantBaseRow {
    QString rowId;
    QString name;
    bool isMulti = false;
    QList<QVDropDownMenuItem> items;
    QString defaultItemIdx; // only the status row: "1"
    QString tipText;
};

// The stateless operations of the screeners: the stock-picker and warrant catalogues, the
// screening parameters of request 10050, and the conversion of saved plans from and to condition
// models with their summary texts. Every call builds new objects in the current language.
// Market types: 0 Hong Kong, 1 A-shares, 2 US.
class QVStrategyShareInfo {
public:
    // ---- stock-picker catalogue ----
    static QVStrategyCatalogue stockPickerBaseConditionsWithMarketType(uint marketType);
    static QVStrategyCatalogue getSotckPickerBaseConditonsWithMarketType(uint marketType);
    static QVStrategyCatalogue stockPickerMarketConditionsWithMarketType(uint marketType);
    static QVStrategyCatalogue getSotckPickerMarketConditonsWithMarketType(uint marketType);
    static QVStrategyCatalogue getSotckPickerTechniqueConditons();
    static QVStrategyCatalogue getTechniqueInfoArr();
    // "全部" and then the configured boards ("industryName", "securityCode").
    static QList<QVDropDownMenuItem> getIndustryOrConceptArrayWithMarketType(uint marketType, bool isIndustry);

    // ---- screening parameters ----
    static QList<PickerConditionParam> getStockRequestParamsWithConditions(const QVStrategyConditionModels& conditions);
    // The picker's 10050 message: exchangeType by market, the parameters, the sort (defaults
    // "highAndLowLimited" and "DESC" when empty) and the interface language.
    static StockPickerQueryListRequest stockPickerRequest(uint marketType, const QVStrategyConditionModels& conditions,
                                                          const QString& orderBy = {}, const QString& order = {});
    static bool isTechniqueCondition(const QString& key);
    static bool isCommonCondition(const QString& key);
    static QString handleAfDotZeroStringWithString(const QString& text);
    // "K" for 0, "P" for 2, "A" otherwise.
    static QString exchangeTypeForMarket(uint marketType);

    // The codes of the user's whole watchlist (the "all" group) for the watchlist range; the
    // default reads the current watchlist manager. Tests install their own.
    using WatchlistCodes = std::function<QStringList()>;
    static void setWatchlistCodesProvider(WatchlistCodes provider);

    // ---- warrant screener catalogue ----
    static QList<QVStrategyWarrantBaseRow> getWarrantBaseInfo();
    static QVStrategyConditionModels getWarrantConditonInfo();
    // The configured warrant issuers as items of the issuer filter (without its "全部"): the
    // issuer's code as id, its short name in the interface language as title.
    static QList<QVDropDownMenuItem> warrantIssuerItems();
    // Saved warrant plans: the short key of a range filter ("ZXJ" for "lastPrice" ...), empty
    // for an unknown id; the "ZT" code of a status item id; the "SSRQ" text of a listing-date id.
    static QString warrantPlanKeyForConditionId(const QString& conditionId);
    static QString warrantPlanStatusCode(const QString& statusItemId);
    static QString warrantPlanListingCode(const QString& listingItemId);

    // ---- saved picker plans ----
    // pickType of a market type (2 HK, 3 US, 6 A-shares) and the market of a pickType.
    static int pickTypeForMarket(qint64 marketType);
    static uint marketForPickType(qint64 pickType);
    static QJsonObject getSaveStockPickerPlanWithMarketType(qint64 marketType, const QVStrategyConditionModels& conditions,
                                                           const QList<QVStockPickerTechniqueTabModelPtr>& techniqueArr);
    static QVStrategyConditionModels convertMyPlanModelToStockPickerConditions(const QVStrataryMyPlanModel& plan);
    // A typed bound in base units of the unit ("1.15" under "10000" is "11500").
    static QString scaledBoundText(const QString& typed, const QString& unit, qint64 decimalDigits);

    // ---- plan summaries ----
    static QString getMyStrategyBaseStringWithDict(const QJsonObject& stockSetting, qint64 marketType);
    static QString getMyStrategyTechnicalStringWithDict(const QJsonObject& dict);
};
