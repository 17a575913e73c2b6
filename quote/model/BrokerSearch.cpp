/*
 * Suggests brokers for typed text and turns the chosen one into the text and codes of the input
 * field. textChanged searches records, fills dataArray and notes the field in identifier; moveUp,
 * moveDown and returnRow then work on selectRow within that list. pick reads a row according to
 * identifier and empties the list, so it has to follow a textChanged of the same field.
 */
#include "quote/model/BrokerSearch.h"

#include "data/search/SearchDataHandle.h"
#include "proto/basic_data.pb.h"
#include "quote/model/BrokerMonitorStyles.h"

#include <algorithm>

namespace {

bool allDigits(const QString& text)
{
    // An empty text counts as all digits, as std::all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString brokerProperty(const BrokerSearch::Record& r, const QString& key)
{
    if (!r)
        return QString();
    if (key == u"name")
        return QString::fromStdString(r->name());
    if (key == u"nameTd")
        return QString::fromStdString(r->nametd());
    if (key == u"nameEn")
        return QString::fromStdString(r->nameen());
    if (key == u"cnSpell")
        return QString::fromStdString(r->cnspell());
    if (key == u"cnSpellAbbr")
        return QString::fromStdString(r->cnspellabbr());
    if (key == u"code")
        return QString::fromStdString(r->code());
    return QString();
}

} // namespace

QList<BrokerSearch::Record> BrokerSearch::recordsOf(const QVTradeBrokers::Table& table)
{
    QList<QString> keys = table.keys();
    // Sorting gives the records a fixed order; the keys compare as strings, so "10" comes before
    // "9".
    std::sort(keys.begin(), keys.end());
    QList<Record> out;
    out.reserve(keys.size());
    for (const QString& k : keys)
        if (const Record r = table.value(k))
            out << r;
    return out;
}

QString BrokerSearch::displayName(const HqBasicDataQueryCurrentSehkEpVo& r, qint64 localizedType)
{
    if (localizedType == 1)
        return QString::fromStdString(r.nametd());
    if (localizedType == 2)
        return QString::fromStdString(r.nameen());
    return QString::fromStdString(r.name());
}

QString BrokerSearch::textChanged(int tag, const QString& input)
{
    const QString text = widthFactor(tag) == 3 ? BrokerMonitorStyles::filterSeatText(input) : input;
    // Cleared first, so a search that returns no list leaves no suggestions of the earlier text.
    dataArray.clear();
    std::optional<QList<Record>> found;
    if (tag == BrokerNameField) {
        isNumStr = false;
        found = SearchDataHandle::searchNameUseBrokersWithStock(text, records, kMaxSuggestions, brokerProperty);
    } else {
        isNumStr = allDigits(text);
        found = SearchDataHandle::searchUseBrokersWithStock(text, records, kMaxSuggestions, brokerProperty);
    }
    if (found)
        dataArray = *found;
    identifier = tag;
    // Without hits the old row number stays and may lie outside the list, which is why the methods
    // below check its range.
    selectRow = dataArray.isEmpty() ? selectRow : 0;
    return text;
}

QList<BrokerSearch::Record> BrokerSearch::find(const QString& text, qsizetype maxCount) const
{
    return SearchDataHandle::searchUseBrokersWithStock(text, records, maxCount, brokerProperty).value_or(QList<Record>());
}

void BrokerSearch::moveUp()
{
    if (selectRow >= 0 && selectRow < dataArray.size())
        selectRow = std::max(0, selectRow - 1);
}

void BrokerSearch::moveDown()
{
    if (selectRow >= 0 && selectRow < dataArray.size())
        selectRow = std::min(int(dataArray.size()) - 1, selectRow + 1);
}

std::optional<int> BrokerSearch::returnRow() const
{
    if (dataArray.isEmpty())
        return std::nullopt;
    return selectRow >= 0 && selectRow < dataArray.size() ? selectRow : 0;
}

std::optional<BrokerSearch::Pick> BrokerSearch::pick(int row, const QString& currentText)
{
    if (row < 0 || row >= dataArray.size() || !dataArray[row])
        return std::nullopt;
    const Record picked = dataArray[row];
    Pick p;
    p.tag = identifier;
    const QString name = displayName(*picked, localizedType);
    const QString code = QString::fromStdString(picked->code());
    switch (identifier) {
    case SearchField:
        // Collects each seat registered under the same name; name() is compared, whatever language
        // is displayed.
        for (const Record& r : std::as_const(records))
            if (r && r->name() == picked->name())
                p.seatList << r;
        // Typing "01" and picking seat 0100 gives "0100 <name>"; typing letters gives the name
        // alone.
        p.fieldText = allDigits(currentText) ? QStringLiteral("%1 %2").arg(code, name) : name;
        p.selectedSeat = code;
        break;
    case BrokerNameField:
        p.fieldText = name;
        p.brokerCode = QString::fromStdString(picked->brokercode());
        break;
    case FirstSeatField:
    case SecondSeatField:
        p.fieldText = code;
        p.brokerCode = QString::fromStdString(picked->brokercode());
        break;
    default:
        // Leaves before the list is cleared, so the suggestions remain.
        return std::nullopt;
    }
    dataArray.clear();
    return p;
}
