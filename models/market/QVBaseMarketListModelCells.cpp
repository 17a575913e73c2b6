// Cells of a market list that move with the market: their texts, text colours and the change
// detection against the previous-values copy that makes a changed cell blink.
#include "models/market/QVBaseMarketListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QSet>

#include <cmath>

namespace {

// Turns one field of a row's stock into the text, text colour and blink of a grid cell.
// _configCellNeededChangedColor finds the row and its previous-values copy in the push manager,
// and runCellRule looks the column up in a static rule table, checks the permission or stock kind,
// then formats and colours the value. The copy takes the current value in the same pass, so a
// change is noticed once, by the first call that sees it. The blink state lives in the row model,
// keyed by column, where blinkBgColorForColumn reads it. The dashes below stand for "no value" and
// are compared against throughout, so they never count as a change.
const QString kDashes = QStringLiteral("--");

// How a present value is written. PercentKept leaves text with a percent sign anywhere,
// PercentSuffix only text that ends in one, and PercentFixed and PeriodPercent format again every
// time. PercentAppended and StrikePercent add the sign without rounding. Kinds without a case of
// their own in formatted() show the field as it is.
enum class Text {
    Plain, PresentOrDashes, FourFigures, TurnoverFigures, PercentKept, PercentSuffix, PercentFixed, PeriodPercent,
    PercentAppended, TwoDecimals, TwoDecimalsDouble, AvgPrice, PeTtm, Leverage, StrikePercent, BidAsk
};
// Where the text colour comes from. None leaves the caller's colour untouched, and BidAsk judges
// the shown text, not a field, which is why its rules name no colour field.
enum class Color { None, Against0, AgainstBase, AgainstField, Sign, BidAsk };
// What must hold before a value is shown. A closed gate gives dashes without a colour, except
// Warrant, which makes the column unhandled for other stock kinds.
enum class Gate { None, Levels, USLevels, RealTime, Overnight, Warrant };

// The table below fills this struct by position, so inserting or moving a member shifts the
// meaning of its initialisers.
struct Rule {
    Text text;
    QString field;     // the field the text shows (and the previous-values copy keeps)
    Color color = Color::None;
    QString colorField; // the field the colour reads
    QString colorRef;   // the reference field of Color::AgainstField
    Gate gate = Gate::None;
};

// The table is built on the first call and then only read, so the returned reference and iterators
// into it stay valid.
const QHash<QString, Rule>& rules()
{
    static const QHash<QString, Rule> table = [] {
        QHash<QString, Rule> t;
        const auto add = [&t](const char* id, Rule r) {
            // An empty field means the column identifier is also the stock's field name; only
            // columns that show another field, such as PE, spell it out.
            if (r.field.isEmpty())
                r.field = QString::fromLatin1(id);
            t.insert(QString::fromLatin1(id), r);
        };
        const QString highAndLow = QStringLiteral("highAndLow");
        add("avgPrice", {Text::AvgPrice, {}});
        // The last price takes its colour from the change amount, not from a comparison with the
        // previous close, so it agrees with the two change columns that follow.
        add("lastPrice", {Text::Plain, {}, Color::Against0, highAndLow});
        add("highAndLow", {Text::Plain, {}, Color::Against0, highAndLow});
        add("highAndLowLimited", {Text::PercentSuffix, {}, Color::Against0, highAndLow});
        add("turnOver", {Text::TurnoverFigures, {}});
        add("volume", {Text::FourFigures, {}});
        add("highPrice", {Text::Plain, {}, Color::AgainstBase, QStringLiteral("highPrice")});
        add("lowPrice", {Text::Plain, {}, Color::AgainstBase, QStringLiteral("lowPrice")});
        add("swing", {Text::PercentKept, {}});
        add("speed", {Text::PercentKept, {}, Color::Against0, QStringLiteral("speed"), {}, Gate::USLevels});
        add("entrustRatio", {Text::PercentKept, {}, Color::None, {}, {}, Gate::RealTime});
        add("askVol", {Text::FourFigures, {}, Color::None, {}, {}, Gate::Levels});
        add("bidVol", {Text::FourFigures, {}, Color::None, {}, {}, Gate::Levels});
        add("bidPrice", {Text::BidAsk, {}, Color::BidAsk, {}, {}, Gate::Levels});
        add("askPrice", {Text::BidAsk, {}, Color::BidAsk, {}, {}, Gate::Levels});
        add("totalMarketCap", {Text::FourFigures, {}});
        add("peTtm", {Text::PeTtm, QStringLiteral("peTtm")});
        add("PE", {Text::PeTtm, QStringLiteral("peTtm")});
        add("pbNew", {Text::TwoDecimalsDouble, {}});
        add("relativeRatio", {Text::TwoDecimals, {}, Color::None, {}, {}, Gate::RealTime});
        add("floatMarketCap", {Text::FourFigures, {}});
        for (const char* id : {"highAndLowLimitedWeek", "highAndLowLimitedMonth", "highAndLowLimited3Month",
                               "highAndLowLimited6Month", "highAndLowLimitedYear", "highAndLowLimitedThisYear"})
            add(id, {Text::PeriodPercent, {}, Color::Against0, QString::fromLatin1(id)});
        add("bfLastPrice", {Text::Plain, {}, Color::AgainstField, QStringLiteral("bfLastPrice"), QStringLiteral("bfPreClosePrice")});
        add("afLastPrice", {Text::Plain, {}, Color::AgainstField, QStringLiteral("afLastPrice"), QStringLiteral("afPreClosePrice")});
        add("bfUpsAndDowns", {Text::Plain, {}, Color::Sign, QStringLiteral("bfUpsAndDowns")});
        add("afUpsAndDowns", {Text::Plain, {}, Color::Sign, QStringLiteral("afUpsAndDowns")});
        add("bfQuoteChange", {Text::PercentSuffix, {}, Color::Sign, QStringLiteral("bfUpsAndDowns")});
        // The after-hours change percentage column.
        add("afPreClosePrice", {Text::PercentSuffix, QStringLiteral("afQuoteChange"), Color::Sign, QStringLiteral("afUpsAndDowns")});
        // Overnight prices are coloured against the overnight session's own previous close, not
        // the regular one used for the high and low columns.
        const QString nightClose = QStringLiteral("overnightPreClosePrice");
        add("overnightLastPrice",
            {Text::Plain, {}, Color::AgainstField, QStringLiteral("overnightLastPrice"), nightClose, Gate::Overnight});
        add("overnightHighAndLow", {Text::Plain, {}, Color::Sign, QStringLiteral("overnightHighAndLow"), {}, Gate::Overnight});
        add("overnightHighAndLowLimited",
            {Text::PercentSuffix, {}, Color::Sign, QStringLiteral("overnightHighAndLowLimited"), {}, Gate::Overnight});
        for (const char* id : {"overnightAskVol", "overnightBidVol", "overnightVolume"})
            add(id, {Text::FourFigures, {}, Color::None, {}, {}, Gate::Overnight});
        for (const char* id : {"overnightBidPrice", "overnightAskPrice"})
            add(id, {Text::PresentOrDashes, {}, Color::AgainstField, QString::fromLatin1(id), nightClose, Gate::Overnight});
        add("overnightTurnOver", {Text::TurnoverFigures, {}, Color::None, {}, {}, Gate::Overnight});
        for (const char* id : {"oneMonthPerformanceRolling", "threeMonthPerformanceRolling", "ytdPerformanceRolling"})
            add(id, {Text::PercentFixed, {}, Color::Against0, QString::fromLatin1(id)});
        // These columns are answered only for stock types 2 and 3; for other stocks the caller
        // gets no value and has to supply the text itself.
        for (const char* id : {"premium", "priceInOut", "recoveryPriceRate", "streetGoodRatio"})
            add(id, {Text::PercentAppended, {}, Color::None, {}, {}, Gate::Warrant});
        add("leverage", {Text::Leverage, {}, Color::None, {}, {}, Gate::Warrant});
        for (const char* id : {"impliedVolatili", "breakevenPoint", "leverageRatio", "upperStrike", "lowerStrike"})
            add(id, {Text::Plain, {}, Color::None, {}, {}, Gate::Warrant});
        for (const char* id : {"nearUpperStrike", "nearLowerStrike"})
            add(id, {Text::StrikePercent, {}, Color::None, {}, {}, Gate::Warrant});
        return t;
    }();
    return table;
}

double number(const QString& text) { return qv::textDoubleValue(text); }

// The columns that show a change (amount or percent): a rise reads with its "+" as in the
// quote header and cards.
bool isChangeColumn(const QString& identifier)
{
    // These are column identifiers, not field names: afPreClosePrice is listed because that column
    // shows afQuoteChange. A new change column has to be added here as well as to the rule table,
    // or its rises appear without the plus sign.
    static const QSet<QString> kChanges{
        QStringLiteral("highAndLow"),           QStringLiteral("highAndLowLimited"),
        QStringLiteral("bfUpsAndDowns"),        QStringLiteral("afUpsAndDowns"),
        QStringLiteral("bfQuoteChange"),        QStringLiteral("afPreClosePrice"),
        QStringLiteral("overnightHighAndLow"),  QStringLiteral("overnightHighAndLowLimited"),
        QStringLiteral("highAndLowLimitedWeek"), QStringLiteral("highAndLowLimitedMonth"),
        QStringLiteral("highAndLowLimited3Month"), QStringLiteral("highAndLowLimited6Month"),
        QStringLiteral("highAndLowLimitedYear"), QStringLiteral("highAndLowLimitedThisYear")};
    return kChanges.contains(identifier);
}

// A shown change with "+" in front when it reads above 0 (a rise that rounds to 0 keeps none).
QString withRiseSign(const QString& text)
{
    // For example "1.25%" becomes "+1.25%", while "-0.50%" and "0.00%" stay as they are. The
    // negated test also leaves a NaN reading unchanged.
    if (text.isEmpty() || text.startsWith(u'+') || text == kDashes || !(number(text) > 0))
        return text;
    return u'+' + text;
}
// Colours and most percentages go through float, so values that differ only beyond float precision
// count as equal: 16777217 and 16777216 give the same float.
float single(const QString& text) { return float(qv::textDoubleValue(text)); }
QString fixed2(double v) { return QString::number(v, 'f', 2); }

// The shown text of a rule for one value (a present value; absent values are the caller's).
QString formatted(Text rule, const QString& v)
{
    switch (rule) {
    case Text::FourFigures:
        return QVMarketTool::volumeFourSignificantFigures(v);
    case Text::TurnoverFigures:
        return KLineCommon::fourSignificantFigures(number(v));
    case Text::PercentKept:
        return v.contains(u'%') ? v : fixed2(single(v)) + QLatin1Char('%');
    case Text::PercentSuffix:
        return v.endsWith(u'%') ? v : fixed2(single(v)) + QLatin1Char('%');
    case Text::PercentFixed:
    case Text::PeriodPercent:
        return fixed2(single(v)) + QLatin1Char('%');
    case Text::TwoDecimals:
        return fixed2(single(v));
    case Text::TwoDecimalsDouble:
        return fixed2(number(v));
    case Text::PeTtm:
        // A negative ratio is replaced by the localized loss label; 0 still shows as "0.00".
        return number(v) >= 0 ? fixed2(number(v)) : QVLocalizedString("亏损");
    case Text::PercentAppended:
        return v.endsWith(u'%') ? v : v + QLatin1Char('%');
    case Text::StrikePercent:
        return v + QLatin1Char('%');
    default:
        return v;
    }
}

// The previous text of a rule from the previous-values copy's field; nothing for no text.
std::optional<QString> previousText(Text rule, const QString& field)
{
    switch (rule) {
    case Text::PercentSuffix:
    case Text::PercentFixed:
    case Text::PeriodPercent:
        // Missing gives none; an empty field counts as 0.
        if (field.isNull())
            return std::nullopt;
        if (rule == Text::PercentSuffix && field.endsWith(u'%'))
            return field;
        return fixed2(single(field)) + QLatin1Char('%');
    default:
        // With no earlier value there is nothing to compare, so the first value to arrive doesn't
        // blink.
        if (field.isEmpty())
            return std::nullopt;
        return formatted(rule, field);
    }
}

} // namespace

// The answer of runCellRule to its caller. An unset previous means no comparison is possible, and
// handled stays false when the column has no rule for this stock, which is different from a
// handled cell showing dashes.
struct QVBaseMarketListModel::CellResult {
    std::optional<QString> text;
    std::optional<QString> previous;
    std::optional<ColorRole> color;
    bool handled = false;
};

QString QVBaseMarketListModel::_getUnemptyString(const QString& text)
{
    return text.isEmpty() ? kDashes : text;
}

bool QVBaseMarketListModel::isUSOverNightStock(const QVStockItem& stock) const
{
    return KLineCommon::isUSOverNightStock(stock);
}

// Tells whether the user may see level data for a kind of security. Futures are decided first
// because they have their own permission for each market; a combination that no branch names is
// allowed.
bool QVBaseMarketListModel::showBuySellLev(qint64 marketType, qint64 stockType) const
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    if (CommonTools::isFuturesType(int(stockType))) {
        switch (marketType) {
        case 0: return p.hkFuturesPermission;
        case 2: return p.globalFuturesPermission;
        case 3: return p.SGPFuturesPermission;
        default: return true;
        }
    }
    // In market 0 indexes are exempt; other non-futures types need Level 2 rights.
    if (marketType == 0)
        return CommonTools::isIndexType(int(stockType)) || UserModel::currentUser().canReadLv2();
    if (marketType == 2) {
        if (stockType == 0 || stockType == 4 || stockType == 201)
            return p.displayUSMarket;
        if (stockType == 200)
            return p.usHqPermission == 101;
    }
    return true;
}

QVBaseMarketListModel::ColorRole QVBaseMarketListModel::_getTxtColor(const QString& value, const QString& compare) const
{
    // A missing value gets the default colour and is not treated as 0, which would paint it as a
    // fall against a positive reference.
    if (value.isEmpty() || value == kDashes)
        return ColorRole::Default;
    const float v = single(value);
    const float r = single(compare);
    // NaN is settled as Fall explicitly. A NaN reference ends there too, since both comparisons
    // below are then false.
    if (std::isnan(v))
        return ColorRole::Fall;
    return v > r ? ColorRole::Rise : v == r ? ColorRole::Same : ColorRole::Fall;
}

QColor QVBaseMarketListModel::colorOf(ColorRole role) const
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    switch (role) {
    case ColorRole::Rise: return skin.colorForName(QStringLiteral("kTheme_main_rise"));
    case ColorRole::Fall: return skin.colorForName(QStringLiteral("kTheme_main_fall"));
    case ColorRole::Same: return skin.colorForName(QStringLiteral("kTheme_main_stop"));
    default: return skin.colorForName(QStringLiteral("kTheme_t_main"));
    }
}

// From this call on the given pair is used; until then the skin's highlights are read again for
// each blink, so they follow the current skin.
void QVBaseMarketListModel::setHighlightColors(const QColor& rise, const QColor& fall)
{
    m_riseHighlight = rise;
    m_fallHighlight = fall;
    m_highlightSet = true;
}

std::optional<QColor> QVBaseMarketListModel::blinkBgColorForColumn(qint64 column, qint64 row) const
{
    const Row r = rowAt(row);
    if (!r)
        return std::nullopt;
    // The row model holds an entry only for columns with a recorded blink, so no result means that
    // the cell has no highlight, not that the row is missing a background.
    const auto it = r->dictBlinkBgColor().constFind(int(column));
    if (it == r->dictBlinkBgColor().constEnd())
        return std::nullopt;
    return *it;
}

// The column is ignored: rows alternate by index, with row 0 and the other even rows taking the
// "_ex" colour.
QColor QVBaseMarketListModel::backgroundColorForColumn(qint64, qint64 row) const
{
    return QVSkinThemeManager::shareSkinManager().colorForName(row % 2 ? QStringLiteral("kTheme_grid_item")
                                                                       : QStringLiteral("kTheme_grid_item_ex"));
}

// Works out text, colour and previous text for one cell. It also writes: the previous-values copy,
// when there is one, takes the current value, and the Leverage rule may clear a field of the stock
// itself.
QVBaseMarketListModel::CellResult QVBaseMarketListModel::runCellRule(const QString& identifier, QVStockModel& stock,
                                                                     QVStockModel* previous, bool levelRight)
{
    CellResult out;
    const auto it = rules().constFind(identifier);
    if (it == rules().constEnd())
        return out;
    const Rule& rule = *it;
    const qint64 market = stock.marketType();
    const qint64 type = stock.stockType();
    // This leaves before handled is set, so the caller sees the same result as for an unknown
    // identifier.
    if (rule.gate == Gate::Warrant && type != 2 && type != 3)
        return out;
    out.handled = true;
    bool open = true;
    bool writeWhenClosed = false;
    switch (rule.gate) {
    case Gate::Levels: open = levelRight; break;
    // Only market 2 can close this gate; in other markets the column is always open, whatever the
    // level rights are.
    case Gate::USLevels: open = !(market == 2 && !showBuySellLev(2, type)); break;
    case Gate::RealTime:
        // An empty flag counts as real time; any text other than "1" closes the gate.
        open = stock.isRealTime().isEmpty() || stock.isRealTime() == QLatin1String("1");
        writeWhenClosed = true;
        break;
    case Gate::Overnight: open = isUSOverNightStock(stock); break;
    default: break;
    }
    const QString current = stock.textForKey(rule.field);
    if (!open) {
        out.text = kDashes;
        // The copy keeps up while the value is hidden, so the cell doesn't blink over an old
        // difference when real-time data returns. The other gates leave the copy as it was, and
        // the first open pass compares with that older value.
        if (writeWhenClosed && previous)
            previous->setValueForKey(current, rule.field);
        return out;
    }

    // Text.
    QString text;
    switch (rule.text) {
    case Text::Plain:
    case Text::AvgPrice:
        text = _getUnemptyString(current);
        break;
    case Text::Leverage:
        // The exact text "0.00" is treated as no leverage and cleared in the stock, so the field
        // has to be read again below; current still holds the old text.
        if (current == QLatin1String("0.00"))
            stock.setValueForKey(QString(QLatin1String("")), rule.field);
        text = _getUnemptyString(stock.textForKey(rule.field));
        break;
    case Text::PeriodPercent:
        text = _getUnemptyString(current);
        // A field that already holds the dashes is passed through and not formatted as a number.
        if (text != kDashes)
            text = formatted(rule.text, current);
        break;
    case Text::PercentAppended:
        text = _getUnemptyString(current);
        if (text != kDashes && !text.endsWith(u'%'))
            text += QLatin1Char('%');
        break;
    default:
        text = current.isEmpty() ? kDashes : formatted(rule.text, current);
        break;
    }
    if (isChangeColumn(identifier))
        text = withRiseSign(text);
    out.text = text;

    // Colour.
    const QString base = judgeCurrentViewIsFuturesView() ? stock.preSettle() : stock.preClosePrice();
    // The reference is the previous settlement in a futures view and the previous close elsewhere.
    // For instance, a high of 10.5 against a base of 10 gives Rise.
    switch (rule.color) {
    case Color::Against0:
        out.color = _getTxtColor(stock.textForKey(rule.colorField), QStringLiteral("0"));
        break;
    case Color::AgainstBase:
        out.color = _getTxtColor(stock.textForKey(rule.colorField), base);
        break;
    case Color::AgainstField:
        out.color = _getTxtColor(stock.textForKey(rule.colorField), stock.textForKey(rule.colorRef));
        break;
    case Color::Sign: {
        // Unlike _getTxtColor, this has no default colour for a missing value: an empty field
        // counts as 0 and gives Same.
        const float x = single(stock.textForKey(rule.colorField));
        out.color = x > 0 ? ColorRole::Rise : x == 0 ? ColorRole::Same : ColorRole::Fall;
        break;
    }
    case Color::BidAsk:
        // Without a shown price no colour is set. A Hong Kong warrant listed today always gets the
        // neutral colour and is not compared with the base.
        if (text != kDashes)
            out.color = CommonTools::isTodayListingHKWarrant(stock) ? ColorRole::Same : _getTxtColor(text, base);
        break;
    default:
        break;
    }

    // Previous text, then the copy takes the current value.
    if (previous) {
        if (rule.text == Text::AvgPrice) {
            const QString stored = previous->textForKey(rule.field);
            if (!stored.isEmpty())
                out.previous = stored;
            // This rule keeps the shown text in the copy, where the others keep the raw field.
            previous->setValueForKey(text, rule.field);
        } else {
            // The old value must be read before the copy is overwritten at the end of this branch,
            // or each comparison would find no change.
            const QString before = previous->textForKey(rule.field);
            switch (rule.text) {
            case Text::Plain:
            case Text::PresentOrDashes:
            case Text::BidAsk:
            case Text::PercentAppended:
            case Text::StrikePercent:
            case Text::Leverage:
                // These rules show the field without rounding, so the raw old text can be compared
                // directly.
                if (!before.isEmpty())
                    out.previous = before;
                break;
            default:
                out.previous = previousText(rule.text, before);
                break;
            }
            // The field is read from the stock again because the Leverage rule may have just
            // cleared it.
            previous->setValueForKey(stock.textForKey(rule.field), rule.field);
        }
    }
    return out;
}

// Call this once per cell and pass. Its first call after a change starts the blink and updates the
// copy, so a second call finds equal values: with 10.00 stored and 10.20 arriving, the first call
// blinks as a rise and the next compares 10.20 with 10.20.
std::optional<QString> QVBaseMarketListModel::_configCellNeededChangedColor(const QString& identifier, qint64 column,
                                                                            qint64 rowIndex, QColor* textColor)
{
    const Row row = rowAt(rowIndex);
    // A row that can't be found gives an empty text, not an unset result, so the caller treats the
    // cell as handled and blank.
    if (!row)
        return QString(QLatin1String(""));
    const auto stock = row->stockModel();
    // Tells a pass the grid started itself from a reload requested from outside; only the former
    // may end a highlight below.
    const bool refreshPass = m_grid && m_grid->qvIsDrawing();
    const bool levelRight = showBuySellLev(stock->marketType(), stock->stockType());
    QVStockModel* previous = nullptr;
    // The copy is found by security code, not by row index, so it still belongs to the right stock
    // after a re-sort. The raw pointer outlives the local shared pointers, so the record has to
    // keep the item alive until the cell is done.
    if (const auto record = m_subcribeManager->delayDict().value(stock->securityCode())) {
        const auto item = std::static_pointer_cast<QVStockItem>(record->entityModel());
        previous = dynamic_cast<QVStockModel*>(item.get());
    }
    const CellResult result = runCellRule(identifier, *stock, previous, levelRight);
    if (!result.handled)
        return std::nullopt;
    if (result.color && textColor)
        *textColor = colorOf(*result.color);

    // Change check.
    const int c = int(column);
    const std::optional<QString>& t = result.text;
    // If a value is shown but no earlier one exists, neither this branch nor the clearing one
    // below runs, and a highlight already recorded stays.
    if (previous && t && *t != kDashes && result.previous && !result.previous->isEmpty()) {
        // The comparison is numeric because the shown text may carry a plus or percent sign that
        // the stored field lacks.
        const double n = number(*t);
        const double o = number(*result.previous);
        if (n == o) {
            // Equal values end the highlight only on the grid's own pass. Otherwise an outside
            // reload shortly after a change would wipe a blink that has just begun, since the copy
            // already holds the new value.
            if (refreshPass) {
                row->dictBlinkBgColor().remove(c);
                row->dictBlinkBgDate().remove(c);
            }
        } else {
            if (!m_highlightSet) {
                QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
                m_riseHighlight = skin.colorForName(QStringLiteral("kTheme_rise_highlight"));
                m_fallHighlight = skin.colorForName(QStringLiteral("kTheme_fall_highlight"));
            }
            const QColor colour = n > o ? m_riseHighlight : m_fallHighlight;
            // A skin without these colour names gives an invalid colour; the change is then not
            // recorded as a blink.
            if (colour.isValid()) {
                row->dictBlinkBgDate().insert(c, now());
                row->dictBlinkBgColor().insert(c, colour);
                // The end of the blink repaints this row only.
                QPointer<QVBaseMarketListModel> self(this);
                // The row stores this block, so a strong pointer to the row inside it would make a
                // cycle and the row would never be freed. The guarded self pointer covers a model
                // destroyed before the blink ends.
                std::weak_ptr<QVMarketListBlinkModel> weakRow = row;
                row->setBlinkEndBlock([self, weakRow] {
                    if (!self)
                        return;
                    if (const Row ended = weakRow.lock())
                        self->redrawRow(ended);
                });
                // Called last, when the colour, the start time and the end block are already in
                // place.
                row->blinkToNormalBgLatter();
            }
        }
    } else if ((t && *t == kDashes) || !previous) {
        // With dashes shown or no copy to compare with, an old highlight would no longer describe
        // the cell, so it is dropped on any pass.
        row->dictBlinkBgColor().remove(c);
        row->dictBlinkBgDate().remove(c);
    }
    return t;
}
