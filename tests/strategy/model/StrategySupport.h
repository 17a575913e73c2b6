#pragma once

// Shared fixtures of the strategy model tests: board lists installed as the configuration would
// hold them, and condition models picked from the catalogue.
#include "data/security/SecurityServices.h"
#include "models/strategy/QVStrategyShareInfo.h"

#include <QVariantMap>

namespace strategytest {

inline QVariantMap board(const char* code, const char* name)
{
    return {{QStringLiteral("securityCode"), QString::fromLatin1(code)}, {QStringLiteral("industryName"), QString::fromUtf8(name)}};
}

// Hong Kong industries and concepts as the quote server's board dictionary gives them; no US lists.
inline void installBoards()
{
    qv::SecurityServices s = qv::SecurityServices::defaults();
    s.marketBoardList = [](const QString& key) -> std::optional<QVariantList> {
        if (key == u"HKIndustryBlockList")
            return QVariantList{board("BK1001", "资讯科技业"), board("BK1002", "金融业"), board("BK1003", "地产建筑业")};
        if (key == u"HKConceptBlockList")
            return QVariantList{board("BK1101", "新能源车"), board("BK1102", "人工智能")};
        return std::nullopt;
    };
    qv::SecurityServices::install(s);
}

// The catalogue row of a key in a market's base and market lists (empty when absent).
inline QVStrategyCatalogueEntry rowOf(uint market, const QString& key)
{
    for (const auto& e : QVStrategyShareInfo::getSotckPickerBaseConditonsWithMarketType(market))
        if (e.conditionId == key)
            return e;
    for (const auto& e : QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(market))
        if (e.conditionId == key)
            return e;
    for (const auto& e : QVStrategyShareInfo::getSotckPickerTechniqueConditons())
        if (e.conditionId == key)
            return e;
    return {};
}

inline QVDropDownMenuItem itemOf(const QVStrategyCatalogueEntry& row, const QString& id)
{
    for (const auto& i : row.items)
        if (i.itemID() == id)
            return i;
    return {};
}

// A model of the row with the items chosen (by id).
inline QVStrategyConditionModelPtr chosen(uint market, const char* key, const QStringList& ids)
{
    const QVStrategyCatalogueEntry row = rowOf(market, QString::fromLatin1(key));
    auto m = row.makeModel();
    QList<QVDropDownMenuItem> items;
    for (const QString& id : ids)
        items << itemOf(row, id);
    m->setSelectArr(items);
    m->setHasChanged(!items.isEmpty());
    return m;
}

inline QVStrategyConditionModelPtr ranged(uint market, const char* key, const QString& min, const QString& max)
{
    auto m = rowOf(market, QString::fromLatin1(key)).makeModel();
    m->setMinStr(min);
    m->setMaxStr(max);
    return m;
}

} // namespace strategytest
