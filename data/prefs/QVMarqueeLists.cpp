/*
 * Turns the stored codes and ticks of the marquee list into full rows and back. Reading runs from
 * the preference store through selModelsFromStored, which joins each entry with the fixed table;
 * storeRows writes the reduced form from storedForm. selectedRowsObject and rowsFromObject convert
 * the ticked rows to and from the notification's object. The US rows come from the data centre
 * instead, and the show type is a separate preference that chooseShowType stores and announces.
 */
#include "data/prefs/QVMarqueeLists.h"

#include "core/base/QVNotificationCenter.h"

#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"

namespace {

// The texts are UTF-8 literals. The name is localised when a row is used, not here, so the table
// itself does not depend on the language.
struct DefaultRow {
    const char* code;
    const char* name;
    const char* dataType;
    bool select;
};

// The order and ticks here apply while no list is stored. A stored list shows only codes it
// contains and this table knows: removing a row hides it for everyone, while an added row does not
// appear in lists already stored.
const DefaultRow kMarqueeDefaultRows[] = {
    {"HSI.HK", "恒生指数", "10001", true},       {"HSCEI.HK", "国企指数", "10001", false},
    {"HSCCI.HK", "红筹指数", "10001", false},    {"HSTECH.HK", "恒生科技指数", "10001", true},
    {"999010.HK", "恒指数当月期货", "10009", true}, {"999011.HK", "恒指下月期货", "10009", false},
    {"999050.HK", "国指当月期货", "10009", false}, {"999051.HK", "国指下月期货", "10009", false},
    {"000001.SH", "上证指数", "30001", true},    {"399001.SZ", "深证成指", "30001", true},
    {"399006.SZ", "创业板指", "30001", true},    {"000688.SH", "科创50", "30001", false},
};

const DefaultRow kMarqueeUSRows[] = {
    {"DJI", "道琼斯", "20001", false},
    {"IXIC", "纳斯达克", "20001", false},
    {"SPX", "标普500", "20001", false},
};

QVariantMap marqueeRowMap(const QVKHSSettingModel& m)
{
    return {{QStringLiteral("code"), m.code},
            {QStringLiteral("name"), m.name},
            {QStringLiteral("dataType"), m.dataType},
            {QStringLiteral("select"), m.select}};
}

} // namespace

namespace QVMarqueeLists {

QVariantList getDefaultInfoArr()
{
    QVariantList out;
    for (const DefaultRow& r : kMarqueeDefaultRows)
        out << QVariantMap{{QStringLiteral("code"), QString::fromUtf8(r.code)},
                           {QStringLiteral("name"), QVLocalizedString(r.name)},
                           {QStringLiteral("dataType"), QString::fromUtf8(r.dataType)},
                           {QStringLiteral("select"), r.select}};
    return out;
}

QVariantMap getDefaultMap()
{
    QVariantMap out;
    // The map sorts by code, so the table's display order is lost here; it serves for lookup only.
    for (const QVariant& v : getDefaultInfoArr())
        out.insert(v.toMap().value(QStringLiteral("code")).toString(), v);
    return out;
}

QList<QVKHSSettingModel> selModelsFromStored(const QVariant& stored)
{
    // A value of any other type, such as an invalid one when nothing is stored, counts as an empty
    // list and leads to the defaults below.
    QVariantList list = stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList
                            ? stored.toList()
                            : QVariantList();
    // The former code of the STAR 50 index is read as its current one, keeping its tick.
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap entry = list[i].toMap();
        if (entry.value(QStringLiteral("code")).toString() == u"588000.SH") {
            // Replaced in place, so the row also keeps its position in the user's order.
            list[i] = QVariantMap{{QStringLiteral("code"), QStringLiteral("000688.SH")},
                                  {QStringLiteral("name"), QVLocalizedString("科创50")},
                                  {QStringLiteral("dataType"), QStringLiteral("30001")},
                                  {QStringLiteral("select"), entry.value(QStringLiteral("select"))}};
            break;
        }
    }
    // Storing an empty list brings the defaults back, ticks included. A list with every row
    // unticked is not empty and stays as the user left it.
    const QVariantList source = list.isEmpty() ? getDefaultInfoArr() : list;
    const QVariantMap defaults = getDefaultMap();
    QList<QVKHSSettingModel> out;
    for (const QVariant& v : source) {
        const QVariantMap entry = v.toMap();
        const QString code = entry.value(QStringLiteral("code")).toString();
        // The stored entry supplies the order, the code and the tick; name and data type come from
        // the table. From "SPX" ticked and "HSI.HK" unticked only "HSI.HK" remains, unticked and
        // with data type "10001", because "SPX" is not in this table.
        const QVariantMap row = defaults.value(code).toMap();
        const QString name = row.value(QStringLiteral("name")).toString();
        if (row.isEmpty() || name.isEmpty())
            continue;
        out << QVKHSSettingModel{name, code, row.value(QStringLiteral("dataType")).toString(),
                                 entry.value(QStringLiteral("select")).toBool()};
    }
    return out;
}

QList<QVKHSSettingModel> getSelModels()
{
    return selModelsFromStored(QVPreferenceManager::getPreferenceValueByKey(kMarqueeKHSKey));
}

QVariantList storedForm(const QList<QVKHSSettingModel>& rows)
{
    QVariantList out;
    // Unticked rows are written too: a row left out would be missing from the list at the next
    // read, and its position with it.
    for (const QVKHSSettingModel& m : rows)
        out << QVariantMap{{QStringLiteral("code"), m.code}, {QStringLiteral("select"), m.select}};
    return out;
}

void storeRows(const QList<QVKHSSettingModel>& rows)
{
    QVPreferenceManager::setPreferenceValue(storedForm(rows), kMarqueeKHSKey);
}

QVariantList selectedRowsObject(const QList<QVKHSSettingModel>& rows)
{
    QVariantList out;
    for (const QVKHSSettingModel& m : rows)
        if (m.select)
            out << marqueeRowMap(m);
    return out;
}

QList<QVKHSSettingModel> rowsFromObject(const QVariant& object)
{
    QList<QVKHSSettingModel> out;
    // Rows are taken as they come, without a look at the fixed table. Missing members become empty
    // texts or an unticked row, and an invalid object gives no rows.
    for (const QVariant& v : object.toList()) {
        const QVariantMap m = v.toMap();
        out << QVKHSSettingModel{m.value(QStringLiteral("name")).toString(), m.value(QStringLiteral("code")).toString(),
                                 m.value(QStringLiteral("dataType")).toString(),
                                 m.value(QStringLiteral("select")).toBool()};
    }
    return out;
}

QList<std::shared_ptr<QVStockModel>> getUSModels()
{
    QList<std::shared_ptr<QVStockModel>> out;
    for (const DefaultRow& r : kMarqueeUSRows) {
        auto model = QVDataCenter::shareInstance().getStockWithStockCode(QString::fromUtf8(r.code),
                                                                         QString::fromUtf8(r.dataType));
        // An index without a model is skipped, so the result can hold fewer than three entries.
        if (!model)
            continue;
        // The name is set on the model itself, and only when it has none.
        if (model->name().isEmpty())
            model->setName(QVLocalizedString(r.name));
        out << model;
    }
    return out;
}

int showType()
{
    bool ok = false;
    const int t = QVPreferenceManager::getPreferenceValueByKey(kCarouselMenuKey).toInt(&ok);
    // A missing value fails the conversion and gives 1, which is ShowKHS; a stored text "3" gives
    // 3.
    return ok ? t : 1;
}

void setShowType(int type)
{
    QVPreferenceManager::setPreferenceValue(type, kCarouselMenuKey);
}

bool chooseShowType(int type, int previous, QObject* sender)
{
    // Stored before the notification goes out, so observers that call showType() already get the
    // new type.
    setShowType(type);
    // previous is what the caller showed before, not a value read from the store. Going from 1 to
    // 2 notifies and returns true; choosing 2 again stores it but stays silent.
    if (type == previous)
        return false;
    QVNotificationCenter::defaultCenter().postNotification(kMarqueeTypeChangedNotification, sender);
    return true;
}

} // namespace QVMarqueeLists
