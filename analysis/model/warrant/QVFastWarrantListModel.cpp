/*
 * Feeds the fast warrant list: cell texts and colours, sorting, selection, load-more and live
 * pushes on top of the base market list. cellText asks a chain of helpers in turn, and an empty
 * optional from one means the next should try. Pushes change the stock model of a visible row in
 * place and then ask the grid to redraw. User actions are checked, recorded and passed on through
 * optional blocks, so sorting and loading happen outside this class.
 */
#include "analysis/model/warrant/QVFastWarrantListModel.h"

#include "analysis/model/warrant/QVWarrantBestQuotePush.h"
#include "analysis/model/warrant/QVWarrantRowFormatting.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/push.pb.h"

#include <QHash>

namespace {

QString dashedUnlessText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

} // namespace

QVFastWarrantListModel::QVFastWarrantListModel(QObject* parent) : QVBaseMarketListModel(parent)
{
    setStockListType(kListType);
    // Change % descending until the user picks another column.
    if (sortKey().isEmpty())
        setSortKey(QStringLiteral("highAndLowLimited"));
    // Key and direction are tested separately, so a key that is already set without a direction
    // still gets DESC.
    if (sortAsc().isEmpty())
        setSortAsc(QStringLiteral("DESC"));
}

QVFastWarrantListModel::~QVFastWarrantListModel() = default;

// A set m_lv2 answers in place of the current user's rights.
bool QVFastWarrantListModel::canReadLv2() const
{
    return m_lv2 ? m_lv2() : UserModel::currentUser().canReadLv2();
}

// ---------------------------------------------------------------- rows and selection

void QVFastWarrantListModel::selectTableViewForRow(qint64 row)
{
    if (row < 0 || row >= dataArrM().size())
        return;
    // Only records the selection; unlike selectionDidChange it does not call selectRowBlock.
    setRecordedSelection({row});
}

// Searches only the rows on screen. A push for a row scrolled out of view therefore finds null and
// is dropped by its callback.
QVFastWarrantListModel::Row QVFastWarrantListModel::modelInVisibleForCode(const QString& securityCode) const
{
    for (const Row& row : getCurrentScreenVisibleDataArr())
        if (row && row->stockModel()->securityCode() == securityCode)
            return row;
    return nullptr;
}

// Four quote columns have another name in the sort request; any other identifier passes unchanged.
QString QVFastWarrantListModel::wireSortKey(const QString& identifier)
{
    static const QHash<QString, QString> wire{{QStringLiteral("bidPrice"), QStringLiteral("buyPrice")},
                                              {QStringLiteral("askPrice"), QStringLiteral("sellPrice")},
                                              {QStringLiteral("bidVol"), QStringLiteral("buyVolume")},
                                              {QStringLiteral("askVol"), QStringLiteral("sellVolume")}};
    return wire.value(identifier, identifier);
}

void QVFastWarrantListModel::sortDescriptorsDidChange(const QString& identifier, bool ascending)
{
    // The "num" column is just the row's position, so it cannot be a sort key.
    if (identifier.isEmpty() || identifier == u"num")
        return;
    setSortKey(wireSortKey(identifier));
    // The grid's flag convention: a set flag sends "DESC".
    setSortAsc(ascending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // Called last, when key and direction both hold their new values.
    if (sortBlock)
        sortBlock();
}

// The rows may come in any order. For {5, 2, 7} the whole set is recorded and the block gets 2.
// One index past the end, as after the list has shrunk, makes the whole selection be ignored.
void QVFastWarrantListModel::selectionDidChange(const QList<qint64>& rows)
{
    if (rows.isEmpty())
        return;
    const qint64 first = *std::min_element(rows.begin(), rows.end());
    const qint64 last = *std::max_element(rows.begin(), rows.end());
    if (first < 0 || first >= dataArrM().size() || last >= dataArrM().size())
        return;
    setRecordedSelection(rows);
    if (selectRowBlock)
        selectRowBlock(first);
}

// The difference is 0 at the very bottom and negative above it. With a document of 2000 and a
// frame of 500 the bottom offset is 1500, so the result turns true kLoadMoreDistance before 1500.
bool QVFastWarrantListModel::isNearBottom(double offsetY, double documentHeight, double frameHeight)
{
    return offsetY - (documentHeight - frameHeight) >= -kLoadMoreDistance;
}

void QVFastWarrantListModel::scrollDidEnd(double offsetY, double documentHeight, double frameHeight)
{
    // The base end of a scroll clears the scrolling mark and subscribes the rows now on screen
    // (only for level-1/level-2 users, see subscribePush).
    QVBaseMarketListModel::gridTableScrollViewScrollDidEnd();
    if (isNearBottom(offsetY, documentHeight, frameHeight) && loadMoreBlock)
        loadMoreBlock();
}

void QVFastWarrantListModel::openSelectedRow()
{
    const auto stocks = _getSelectStocks();
    // The list can hold a null first entry as well as being empty; both mean there is nothing to
    // open.
    if (stocks.isEmpty() || !stocks.first())
        return;
    if (doubleClickWarrantListBlock)
        doubleClickWarrantListBlock(stocks.first());
}

// ---------------------------------------------------------------- pushes

void QVFastWarrantListModel::subscribePush()
{
    // Delayed-quote users get their rows refreshed by the panel, never pushed.
    if (!canReadLv2())
        return;
    QVBaseMarketListModel::subscribePush();
}

void QVFastWarrantListModel::subcribePushCallbackWithNotify(const StatisticsNotify& push)
{
    const Row row = modelInVisibleForCode(QString::fromStdString(push.stockcode()));
    if (!row)
        return;
    // Writes into the stock model that the row itself holds, so the redraw below picks up the new
    // values without the row being replaced.
    qv::warrantrows::applyStatisticsPush(*row->stockModel(), push);
    if (grid())
        grid()->reloadVisibleLimited();
}

void QVFastWarrantListModel::subOneLvPushCallBack(const OrderBookNotify& push)
{
    // The list shows only the best bid and ask, so deeper price levels are dropped before the row
    // search.
    if (push.pricelevel() != "1")
        return;
    const Row row = modelInVisibleForCode(QString::fromStdString(push.stockcode()));
    if (!row)
        return;
    qv::warrantrows::applyBestQuotePush(*row->stockModel(), push);
    if (grid())
        grid()->reloadVisibleLimited();
}

// ---------------------------------------------------------------- cells

QString QVFastWarrantListModel::issuerText(const QString& code)
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    if (code.isEmpty() || config.warrantPublisherArr().empty())
        return QStringLiteral("--");
    for (const auto& issuer : config.warrantPublisherArr()) {
        // Skips null entries as well as other issuers' codes.
        if (!issuer || QString::fromStdString(issuer->code()) != code)
            continue;
        const qint64 language = config.localizedType();
        const std::string& name = language == 1 ? issuer->shortnametd() : language == 2 ? issuer->enname() : issuer->shortname();
        // The first matching code decides. If its name in the chosen language is empty the cell
        // shows "--"; no other language is tried.
        return dashedUnlessText(QString::fromStdString(name));
    }
    return QStringLiteral("--");
}

// An empty optional means the column is not handled here and cellText goes on, while "--" is a
// final answer for a missing value. Not const, because the delta branch writes to the row's model.
std::optional<QString> QVFastWarrantListModel::tableCellText(const QString& identifier, qint64 row)
{
    if (row < 0 || row >= dataArrM().size() || !dataArrM().at(row))
        return std::nullopt;
    QVStockModel& stock = *dataArrM().at(row)->stockModel();
    if (identifier == u"num")
        return QString::number(row + 1);
    if (identifier == u"status") {
        const QString text = KLineCommon::stockStatusDesc(stock.status().toLongLong());
        // A status without a description is shown as normal rather than as "--".
        return text.isEmpty() ? QVLocalizedString("正常") : text;
    }
    if (identifier == u"delta") {
        // Exactly "0.000" counts as no delta. The value is cleared in the model itself, so later
        // readers of this key find it empty too.
        if (stock.textForKey(identifier) == u"0.000")
            stock.setValueForKey(QStringLiteral(""), identifier);
        return dashedUnlessText(stock.textForKey(identifier));
    }
    if (identifier == u"warrantType") {
        const QString text = CommonTools::jugeWarrantType(stock.textForKey(identifier));
        return dashedUnlessText(text);
    }
    if (identifier == u"strikePrice" || identifier == u"recoveryPrice") {
        const QString v = stock.textForKey(identifier);
        if (v.isEmpty())
            return QStringLiteral("--");
        return KLineCommon::floatPriceToString(v.toDouble(), stock.marketType(), stock.stockType(), stock.securityCode());
    }
    if (identifier == u"dueDate" || identifier == u"exchangePrice" || identifier == u"exchangeRate")
        return dashedUnlessText(stock.textForKey(identifier));
    if (identifier == u"issuer")
        return issuerText(stock.textForKey(identifier));
    return std::nullopt;
}

// The table both picks the columns handled here and says how each is written. Columns not in it,
// and invalid rows, return an empty optional.
std::optional<QString> QVFastWarrantListModel::warrantTermText(const QString& identifier, qint64 row) const
{
    enum class Form { Plain, Percent, Gearing, Distance };
    static const QHash<QString, Form> forms{
        {QStringLiteral("premium"), Form::Percent},         {QStringLiteral("priceInOut"), Form::Percent},
        {QStringLiteral("recoveryPriceRate"), Form::Percent}, {QStringLiteral("streetGoodRatio"), Form::Percent},
        {QStringLiteral("leverage"), Form::Gearing},        {QStringLiteral("impliedVolatili"), Form::Plain},
        {QStringLiteral("breakevenPoint"), Form::Plain},    {QStringLiteral("leverageRatio"), Form::Plain},
        {QStringLiteral("upperStrike"), Form::Plain},       {QStringLiteral("lowerStrike"), Form::Plain},
        {QStringLiteral("nearUpperStrike"), Form::Distance}, {QStringLiteral("nearLowerStrike"), Form::Distance}};
    const auto form = forms.constFind(identifier);
    if (form == forms.constEnd() || row < 0 || row >= dataArrM().size() || !dataArrM().at(row))
        return std::nullopt;
    const QVStockModel& stock = *dataArrM().at(row)->stockModel();
    // Stocks of types 2 and 3 get no warrant terms here; in cellText they fall through to the
    // plain text of the key.
    if (stock.stockType() == 2 || stock.stockType() == 3)
        return std::nullopt;
    const QString v = stock.textForKey(identifier);
    // "0.00" means no value only for the Gearing form, the leverage column. A "0.00" in
    // leverageRatio, which is Plain, is shown as it is.
    if (v.isEmpty() || (*form == Form::Gearing && v == u"0.00"))
        return QStringLiteral("--");
    switch (*form) {
    case Form::Percent:
        // The sign is added only when it is missing: "5.2" and "5.2%" both give "5.2%".
        return v.endsWith(u'%') ? v : v + u'%';
    case Form::Distance:
        return v + u'%';
    default:
        return v;
    }
}

// The first helper with a text wins, so their order matters. What none of them claims is shown as
// the stock's own text for the column's identifier.
std::optional<QString> QVFastWarrantListModel::cellText(qint64 column, qint64 row, QColor* color)
{
    if (row < 0 || row >= dataArrM().size() || column < 0 || column >= columnInfoes().size())
        return std::nullopt;
    const QString identifier = columnInfoes().at(column).value(QStringLiteral("identifier")).toString();
    // Set before the helpers run, so a cell that no helper colours still leaves with a defined
    // colour.
    if (color)
        *color = colorOf(ColorRole::Default);
    // Has to come before the colouring helper, which could otherwise supply a size text for a side
    // that has no price.
    if (const auto text = emptySideSizeText(identifier, row))
        return text;
    if (const auto text = _configCellNeededChangedColor(identifier, column, row, color))
        return text;
    if (const auto text = tableCellText(identifier, row))
        return text;
    if (const auto text = warrantTermText(identifier, row))
        return text;
    const QVStockModel& stock = *dataArrM().at(row)->stockModel();
    // The display code is preferred; the security code stands in when it is empty.
    if (identifier == u"securityCode")
        return dashedUnlessText(stock.codeShowed().isEmpty() ? stock.securityCode() : stock.codeShowed());
    return _getUnemptyString(stock.textForKey(identifier));
}

std::optional<QString> QVFastWarrantListModel::emptySideSizeText(const QString& identifier, qint64 row) const
{
    // A side without a price (no bid, or no ask) has no size either: "--" beside "--", never "0".
    if ((identifier != u"bidVol" && identifier != u"askVol") || row < 0 || row >= dataArrM().size()
        || !dataArrM().at(row))
        return std::nullopt;
    const QVStockModel& stock = *dataArrM().at(row)->stockModel();
    const QString price = stock.textForKey(identifier == u"bidVol" ? QStringLiteral("bidPrice") : QStringLiteral("askPrice"));
    // With bidPrice "0.000" the bidVol cell gives "--". With a price above 0 the empty optional
    // lets the later helpers write the size.
    if (qv::warrantrows::leadingFloat(price) <= 0)
        return QStringLiteral("--");
    return std::nullopt;
}

QVBaseMarketListModel::ColorRole QVFastWarrantListModel::_getTxtColor(const QString& value, const QString& compare) const
{
    // Compared as 32-bit floats; a text that is not a number counts as 0.
    const float a = qv::warrantrows::leadingFloat(value);
    // The numbers are compared, not the texts, so "1.50" and "1.5" are Same. Float precision also
    // merges close large values: 16777217 and 16777216 compare as equal.
    const float b = qv::warrantrows::leadingFloat(compare);
    return a > b ? ColorRole::Rise : a == b ? ColorRole::Same : ColorRole::Fall;
}
