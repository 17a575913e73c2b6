/*
 * Presets live in the preference store, and the static methods keep nothing in memory: a change
 * reads the whole map through list(), edits it and writes it back with storeList(). In "data",
 * index 0 is the no-lock entry, 1 to 4 are system rows and own presets start at 5. The pop-up
 * methods count from the first row shown, so items(), cell(), choose() and deleteItem() convert by
 * offsets that depend on customOnly() and must change together.
 */
#include "trade/model/quantity/QVDealNumLockModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"

namespace {

const QString kData = QStringLiteral("data");
const QString kSelectRow = QStringLiteral("selectRow");

QString stripSuffix(QString text, QChar suffix)
{
    if (text.endsWith(suffix))
        text.chop(1);
    return text;
}

} // namespace

// ------------------------------------------------------------------------------- stored lists

QString QVDealNumLockModel::listKey(int tradeType)
{
    // The order follows trade types 0 to 3. Other types get an empty key, for which list() returns
    // an empty map and storeList() does nothing.
    static const char* const keys[] = {"dealHKBuySelectNum", "dealHSBuySelectNum", "dealUSBuySelectNum",
                                       "dealSPBuySelectNum"};
    return tradeType >= 0 && tradeType <= 3 ? QString::fromLatin1(keys[tradeType]) : QString();
}

QString QVDealNumLockModel::customOnlyKey(int tradeType)
{
    switch (tradeType) {
    case 1: return QStringLiteral("HSDealLockCustomizeKey");
    case 2: return QStringLiteral("USDealLockCustomizeKey");
    case 3: return QStringLiteral("SPDealLockCustomizeKey");
    default: return QStringLiteral("HKDealLockCustomizeKey");
    }
}

QVariantMap QVDealNumLockModel::list(int tradeType)
{
    const QString key = listKey(tradeType);
    if (key.isEmpty())
        return {};
    QVariantMap map = QVPreferenceManager::getPreferenceValueByKey(key).toMap();
    // Five covers the no-lock entry and the four system rows. The default is not written here; it
    // reaches the store with the next append(), setSelectRow() or deleteItem().
    if (map.value(kData).toList().size() < 5) {
        // An unreadable or cut list falls back to the default rather than losing the system rows.
        const QVariantMap def = QVPreferenceManager::defaulePreferenceList().value(key).toMap();
        if (!def.isEmpty())
            map = def;
    }
    return map;
}

void QVDealNumLockModel::storeList(int tradeType, const QVariantMap& list)
{
    const QString key = listKey(tradeType);
    if (!key.isEmpty())
        QVPreferenceManager::setPreferenceValue(list, key);
}

QStringList QVDealNumLockModel::data(int tradeType)
{
    QStringList out;
    for (const QVariant& v : list(tradeType).value(kData).toList())
        out << v.toString();
    return out;
}

int QVDealNumLockModel::selectRow(int tradeType)
{
    return list(tradeType).value(kSelectRow).toInt();
}

void QVDealNumLockModel::setSelectRow(int tradeType, int row)
{
    QVariantMap map = list(tradeType);
    map.insert(kSelectRow, row);
    storeList(tradeType, map);
}

bool QVDealNumLockModel::customOnly(int tradeType)
{
    return qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(customOnlyKey(tradeType)));
}

void QVDealNumLockModel::setCustomOnly(int tradeType, bool on)
{
    QVPreferenceManager::setPreferenceValue(on ? 1 : 0, customOnlyKey(tradeType));
}

// Adding at the end keeps existing indexes, and so the stored lock row, valid. Equal entries are
// not merged.
void QVDealNumLockModel::append(int tradeType, const QString& entry)
{
    QVariantMap map = list(tradeType);
    QVariantList entries = map.value(kData).toList();
    entries.append(entry);
    map.insert(kData, entries);
    storeList(tradeType, map);
}

QString QVDealNumLockModel::localizedSystemEntry(const QString& entry, int language)
{
    QString text = QVLocalizedString(entry);
    if (language != 0) {
        // Either form of the position character is cut; language 1 then gets its localised form
        // back, while other non-zero languages keep the bare fraction.
        if (text.endsWith(QStringLiteral("仓")) || text.endsWith(QStringLiteral("倉"))) {
            text.chop(1);
            if (language == 1)
                text += QVLocalizedString("仓");
        }
        text = stripSuffix(text, u'股');
    }
    return text;
}

// Rows here equal the indexes in "data", unlike those of items(), so they match selectRow()
// without an offset.
QStringList QVDealNumLockModel::lockListEntries(int tradeType, int language)
{
    const QStringList entries = data(tradeType);
    QStringList out;
    for (int i = 0; i < entries.size(); ++i)
        out << (i <= 4 ? localizedSystemEntry(entries.at(i), language) : stripSuffix(entries.at(i), u'股'));
    return out;
}

// ------------------------------------------------------------------------------------ pop-up

QStringList QVDealNumLockModel::tabTitles() const
{
    if (tradeType == 3)
        return {};
    if (isBuy && isMarginAmount) {
        if (orderShortType == 1)
            return {QVLocalizedString("持仓")};
        // The order matters: cell() and choose() take currentIndex 0 as cash and any other index
        // as margin.
        return {QVLocalizedString("现金"), QVLocalizedString("融资")};
    }
    if (!isBuy && isShortDeal) {
        if (orderShortType == 0)
            return {QVLocalizedString("持仓")};
        return {QVLocalizedString("融券")};
    }
    return {};
}

// The no-lock entry is left out, so item 0 is index 1, or index 5 in custom-only mode.
QStringList QVDealNumLockModel::items() const
{
    const QStringList entries = data(tradeType);
    QStringList out;
    if (customOnly(tradeType)) {
        for (int i = 5; i < entries.size(); ++i)
            out << entries.at(i);
        return out;
    }
    for (int i = 1; i < entries.size(); ++i)
        out << (i <= 4 ? localizedSystemEntry(entries.at(i), language) : stripSuffix(entries.at(i), u'股'));
    return out;
}

bool QVDealNumLockModel::isSystemItem(int i) const
{
    return !customOnly(tradeType) && i < 4;
}

qint64 QVDealNumLockModel::systemQuantity(qint64 base, int i, qint64 stepPrice)
{
    qint64 q = base / (i + 1);
    // Base 1000, i = 2 and a lot of 100 give 333, then 300. Base 200 gives 66, then 0, which
    // cell() shows as "--". A base below one lot skips the rounding: 50 with i = 1 stays 25. A
    // zero lot must skip it too, as it would be the divisor.
    if (stepPrice != 0 && base >= stepPrice)
        q = q / stepPrice * stepPrice;
    return q;
}

QVDealNumLockModel::Cell QVDealNumLockModel::cell(int i) const
{
    const QStringList list = items();
    Cell c;
    if (i < 0 || i >= list.size())
        return c;
    const bool custom = customOnly(tradeType);
    if (isSystemItem(i)) {
        // Futures system rows show the preset text alone, with no quantity worked out.
        if (tradeType == 3) {
            c.value = list.at(i);
            return c;
        }
        // The items are already localised, so the whole-position entry goes through the same
        // function before the comparison.
        const bool whole = list.at(i) == localizedSystemEntry(QStringLiteral("全仓"), language);
        if (isBuy) {
            c.title = whole ? QVLocalizedString("最大可买") : QVLocalizedString("买入") + list.at(i);
            c.tone = Tone::Buy;
        } else {
            c.title = whole ? QVLocalizedString("最大可卖") : QVLocalizedString("卖出") + list.at(i);
            c.tone = Tone::Sell;
        }
        const QString baseText = isBuy ? (currentIndex == 0 ? queryCanBuy : marginCanBuy) : queryCanSell;
        const qint64 q = systemQuantity(qv::textLongLongValue(baseText), i, stepPrice);
        c.value = q == 0 ? QStringLiteral("--") : CommonTools::convertUnitNumberToString(q);
        return c;
    }
    c.hover = true;
    // Both modes number own presets from 1: item 0 in custom-only mode, item 4 in the full list.
    c.title = QVLocalizedString("自定义") + QString::number(custom ? i + 1 : i - 3);
    c.value = list.at(i);
    return c;
}

QVDealNumLockModel::Choice QVDealNumLockModel::choose(int i) const
{
    Choice c;
    // This is the "data" index minus one: the first own preset, index 5, gives 4 in both modes.
    c.position = customOnly(tradeType) ? i + 4 : i;
    c.margin = isBuy ? currentIndex != 0 : isMarginAmount;
    c.buy = isBuy;
    return c;
}

bool QVDealNumLockModel::deleteItem(int i)
{
    const bool custom = customOnly(tradeType);
    if (!custom && i < 4)
        return false;
    const int index = custom ? i + 5 : i + 1;
    QVariantMap map = list(tradeType);
    QVariantList entries = map.value(kData).toList();
    // Checked against the stored list; this also rejects a negative item in custom-only mode,
    // where i = -1 gives index 4.
    if (index < 5 || index >= entries.size())
        return false;
    entries.removeAt(index);
    int locked = map.value(kSelectRow).toInt();
    // The lock follows its entry: with row 7 locked, deleting index 5 moves it to 6, deleting 7
    // resets it to 0, and deleting 8 leaves it alone.
    if (locked == index)
        locked = 0;
    else if (index < locked)
        --locked;
    map.insert(kData, entries);
    map.insert(kSelectRow, locked);
    storeList(tradeType, map);
    return true;
}

QVDealNumLockModel::LockButton QVDealNumLockModel::lockButton() const
{
    LockButton b;
    const int row = selectRow(tradeType);
    if (row < 0) {
        b.unchanged = true;
        return b;
    }
    const QStringList entries = data(tradeType);
    // A row past the end of the list counts as not locked.
    if (row > 0 && row < entries.size()) {
        b.locked = true;
        b.title = QVLocalizedString("已锁定") + entries.at(row);
    } else {
        b.title = QVLocalizedString("不锁定");
    }
    return b;
}
