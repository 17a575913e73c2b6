// What the compact watchlist list puts into its cells (texts, formats, colours, fonts, the
// extended-hours lines, the change block and the thumbnail area) and the price blink of a row.
#include "watchlist/QVFasterOptionalStockListBaseVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"

#include <cmath>

namespace {

// The float value of a quote text; 0 for an empty or unreadable one.
double fastQuoteValue(const QString& text)
{
    // Empty text answers 0 before the parser is asked, so a missing price, change or remembered
    // price compares as plain zero in all the tests below.
    return text.isEmpty() ? 0.0 : qv::textDoubleValue(text);
}

// Formats a price by the rules of its market, type and code. Through bits the caller can also take
// the number of decimals the price uses, which the change column needs to print amounts with the
// same precision.
QString fastPriceText(double price, const QVStockModel& m, qint64* bits = nullptr)
{
    return KLineCommon::floatPriceToString(price, m.marketType(), m.stockType(), m.securityCode(), bits);
}

// The extended line shows for US stocks of supported types in the extended sessions (with the
// user's wish), for overnight stocks overnight, and in the further session state 9.
bool fastShowsExtendedLine(const QVStockModel& m, bool showPrePrice)
{
    const qint64 s = QVClientConfig::shareClientConfig().befAfterMarketType();
    const bool b = KLineCommon::supportBeforeAfter(m.marketType(), m.stockType());
    return (s != 1 && b && showPrePrice) || (s == -3 && KLineCommon::isUSOverNightStock(m)) || (s == 9 && b);
}

} // namespace

// The sign is decided on the unrounded value: "1.239" with two decimals gives "+1.24", and "0.004"
// gives "+0.00". Zero gets no sign, a negative number brings its own minus, and empty text comes
// out as "0.00". A negative bitCount is raised to 0.
QString QVFasterOptionalStockListBaseVC::_plusOrMinusString(const QString& number, int bitCount)
{
    const double v = fastQuoteValue(number);
    const QString text = QString::number(v, 'f', qMax(0, bitCount));
    return v > 0 ? QStringLiteral("+") + text : text;
}

// type picks the field: 0 the session label, 1 the price, 2 the percent change, any other value
// the change amount. The stock's pType picks the session. "-3" without the night permission falls
// through to the after-hours values, as does every pType not tested here.
QString QVFasterOptionalStockListBaseVC::bfAftOverNightTipsOrValue(const QVStockModel& m, int type)
{
    const QString p = m.pType();
    if (p == u"1")
        return QString();
    if (p == u"-1") {
        switch (type) {
        case 0: return QVLocalizedString("盘前");
        case 1: return m.bfLastPrice();
        case 2: return m.bfQuoteChange();
        default: return m.bfUpsAndDowns();
        }
    }
    if (p == u"-3" && UserModel::currentUser().marketPermission().usNightPermission) {
        switch (type) {
        // Overnight has no label text; the change cell takes the empty tip as its cue to use the
        // other icon.
        case 0: return QString();
        case 1: return m.overnightLastPrice();
        case 2: return m.overnightHighAndLowLimited();
        default: return m.overnightHighAndLow();
        }
    }
    switch (type) {
    case 0: return QVLocalizedString("盘后");
    case 1: return m.afLastPrice();
    case 2: return m.afQuoteChange();
    default: return m.afUpsAndDowns();
    }
}

// Fills the shared cell object of the column and returns it, so the pointer describes this row
// only until the same column is filled for another row. Null comes back for a row or column out of
// range, or for a row without a stock.
QVFastOptionBaseCell* QVFasterOptionalStockListBaseVC::tableViewForColumnRow(int column, qint64 row)
{
    if (row < 0 || row >= dataArray().size() || column < 0 || column > 2)
        return nullptr;
    const Row& rowModel = dataArray().at(row);
    const StockPtr model = rowModel->stockModel();
    if (!model)
        return nullptr;
    const QVStockModel& m = *model;
    // When this is false, the price and change lose their rise or fall colour, and the change
    // column shows the status text instead of a number.
    const bool trading = m.status().toLongLong() == 22 || m.canTrade();
    const double change = fastQuoteValue(m.highAndLow());
    QColor changeColor = m_asTexColor, blockColor = m_asBgColor;
    if (change < 0) {
        changeColor = m_desTexColor;
        blockColor = m_desBgColor;
    } else if (change == 0 && !m.highAndLow().isEmpty()) {
        changeColor = m_sameTexColor;
        blockColor = m_sameBgColor;
    } else if (m.highAndLow().isEmpty()) {
        // An absent change counts as 0.
        changeColor = m_sameTexColor;
        blockColor = m_sameBgColor;
    }
    const bool extended = fastShowsExtendedLine(m, m_showPrePrice);
    QVFastOptionBaseCell* cell = nullptr;

    if (column == 0) {
        // The cell is reused from row to row, so whatever one branch sets the other must reset;
        // otherwise a row would show leftovers of the row filled before it.
        QVFastOptionalCodeNameCellView& c = m_nameCell;
        c.setOptionalStyle(currentStyle());
        c.setModel(model);
        // Only style 0 has thumbnails. In market type 0 they also need the Lv2 right, except for
        // grey market stocks, which keep their chart without it.
        bool hideChart = currentStyle() != 0;
        if (!hideChart && m.marketType() == 0)
            hideChart = !UserModel::currentUser().canReadLv2() && !KLineCommon::isGreyMarketStock(m.securityCode());
        c.chartBgViewHidden = hideChart;
        cell = &c;
    } else if (column == 1) {
        QVFastOptionalLastPriceCellView& c = m_priceCell;
        const double last = fastQuoteValue(m.lastPrice());
        // A last price of 0 means no quote here and shows as "--".
        c.lastPriceLabel.text = last != 0 ? fastPriceText(last, m) : QStringLiteral("--");
        // Long prices shrink to stay inside the narrow column: "12345.67" has 8 characters and
        // keeps size 12, "123456.78" has 9 and drops to size 9.
        c.lastPriceLabel.fontSize = c.lastPriceLabel.text.size() < 9 ? 12 : 9;
        c.lastPriceLabel.color = trading ? changeColor : m_sameTexColor;
        c.lastPriceLabel.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.zdfPriTxt.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.zdfPriTxt.fontSize = 10;
        if (extended) {
            c.zdfPriTxt.color = m_secondaryColor;
            // The main price is shifted by 8 to leave room for the extended-hours price; the else
            // branch puts it back to 0.
            c.lastPriMargin = -8;
            c.zdfPriTxt.hidden = false;
            const QString ext = bfAftOverNightTipsOrValue(m, 1);
            c.zdfPriTxt.text = ext.isEmpty() ? QStringLiteral("--") : fastPriceText(fastQuoteValue(ext), m);
        } else {
            c.lastPriMargin = 0;
            c.zdfPriTxt.hidden = true;
        }
        cell = &c;
    } else {
        QVFastOptionalZdfCellView& c = m_zdCell;
        c.row = row;
        if (extended) {
            c.zdfCenterYMargin = -8;
            c.lblBfAftTips.hidden = false;
            c.lblBfAftZd.hidden = false;
            c.imgBfAftTipsHidden = false;
            c.lblBfAftTips.text = bfAftOverNightTipsOrValue(m, 0);
            c.lblBfAftTips.color = m_secondaryColor;
            c.lblBfAftTips.fontSize = 9;
            c.lblBfAftZd.color = m_secondaryColor;
            c.lblBfAftZd.fontSize = 10;
            c.lblBfAftZd.alignment = Qt::AlignRight | Qt::AlignVCenter;
            // The icon follows the tip text just set, so this has to come after the text
            // assignment.
            c.imgBfAftTips = c.lblBfAftTips.text.isEmpty() ? QStringLiteral("QVStock_24hour")
                                                           : QStringLiteral("QVStock_BfAftTipsBg");
            c.updateBfAftTipsLayout();
        } else {
            c.zdfCenterYMargin = 0;
            c.lblBfAftTips.hidden = true;
            c.lblBfAftZd.hidden = true;
            c.imgBfAftTipsHidden = true;
        }
        const double last = fastQuoteValue(m.lastPrice());
        QColor textColor;
        // On a colour block the text is white and the block carries the direction. A stock that
        // isn't trading, or has no last price, gets the neutral block. Without blocks the text
        // itself takes the colour.
        if (m_showBgColor) {
            textColor = Qt::white;
            c.bgColor = trading && last != 0 ? blockColor : m_sameBgColor;
        } else {
            c.bgColor = Qt::transparent;
            textColor = trading ? changeColor : m_sameTexColor;
        }
        c.titleLabel.alignment = (currentStyle() == 1 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
        QString mainText, extText;
        if (!trading) {
            // The stock's own status description wins; the general text for its status code is
            // used only when that is empty.
            mainText = !m.statusDescr().isEmpty() ? m.statusDescr() : KLineCommon::stockStatusDesc(m.status().toLongLong());
            extText = QStringLiteral("0.00");
        } else if (m_showZdfColumn) {
            mainText = m.highAndLowLimited().isEmpty() ? QStringLiteral("--")
                                                       : _plusOrMinusString(m.highAndLowLimited(), 2) + QStringLiteral("%");
            extText = _plusOrMinusString(bfAftOverNightTipsOrValue(m, 2), 2) + QStringLiteral("%");
        } else {
            // Called only for the decimals it reports; the returned text is dropped. If the price
            // uses three decimals, a change of 0.5 prints as "+0.500".
            qint64 bits = 2;
            fastPriceText(last, m, &bits);
            mainText = m.highAndLow().isEmpty() ? QStringLiteral("--") : _plusOrMinusString(m.highAndLow(), int(bits));
            const QString amount = bfAftOverNightTipsOrValue(m, 3);
            if (amount.isEmpty()) {
                extText = QStringLiteral("--");
            } else {
                // The extended-hours amount takes its decimals from the extended-hours price, not
                // from the last price.
                qint64 extBits = 2;
                fastPriceText(fastQuoteValue(bfAftOverNightTipsOrValue(m, 1)), m, &extBits);
                extText = _plusOrMinusString(amount, int(extBits));
            }
        }
        const qsizetype n = mainText.size();
        // Sized by length: "+1.23%" has 6 characters and gets 12, "+10.25%" has 7 and gets 10, and
        // from 10 characters on the size is 9.
        c.titleLabel.fontSize = n < 7 ? 12 : n <= 9 ? 10 : 9;
        c.lblBfAftZd.text = extText.isEmpty() ? QStringLiteral("--") : extText;
        c.titleLabel.text = mainText;
        c.titleLabel.color = textColor;
        cell = &c;
    }

    // The push flag belongs to the feed, not to a row. Filling a cell of column 0 clears it, yet
    // that same call still goes on to the blink check for its own row.
    if (m_feed->isPush()) {
        if (column == 0)
            m_feed->setIsPush(false);
        drawRowViewColor(row, rowModel);
    }
    return cell;
}

// Colours the row by comparing the current price with the one in the copy the feed keeps under the
// stock's code. Without such a copy the earlier price counts as 0, so a positive price is taken as
// a rise.
void QVFasterOptionalStockListBaseVC::drawRowViewColor(qint64 row, const Row& rowModel)
{
    if (row < 0 || row >= dataArray().size() || !rowModel)
        return;
    const StockPtr m = rowModel->stockModel();
    double prev = 0;
    if (const std::shared_ptr<DelayTimeModel> d = m_feed->delayModelMap().value(m->securityCode()))
        if (const auto copy = std::static_pointer_cast<QVStockModel>(d->entityModel()))
            prev = fastQuoteValue(copy->lastPrice());
    const double cur = fastQuoteValue(m->lastPrice());
    // Differences below 0.001 count as no move, which also absorbs floating-point noise: 10.000 to
    // 10.0005 leaves the row alone.
    if (std::fabs(cur - prev) < 0.001)
        return;
    const QColor color = cur - prev > 0 ? m_ascendColor : m_descendColor;
    QVOptioanalRowView* view = rowViewAtRow(row, true);
    // A selected row keeps its selection look and doesn't blink.
    if (!view || m_feed->selectRowIndexSet().contains(row))
        return;
    // The row's plain backgrounds are cleared first, then the blink's gradient and direction
    // colours are set, and changeBgLater is called last, once all of them are in place.
    view->setDefBgColor(QColor(Qt::transparent));
    view->setRowBackground(QColor(Qt::transparent));
    view->setGradientBeginColor(m_gradientColor);
    view->setBackGroundColor(color);
    view->changeBgLater();
}
