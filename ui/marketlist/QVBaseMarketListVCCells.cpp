// The cells of a market list: the text of every column the list formats itself (changing values
// come formatted and coloured from the list data), the watchlist's add row, and the name cell's
// marks with their hover tips and clicks.
#include "ui/marketlist/QVBaseMarketListVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "ui/grid/QVButtonActionCell.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "models/watchlist/QVOptionalStockModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QMouseEvent>

namespace {

// Stands for a missing value in every column that has text of its own. cellText and the premium
// branch compare against it, so a different placeholder in one place would slip past those tests.
const QString kDashes = QStringLiteral("--");

bool present(const QString& text) { return !text.isEmpty(); }

QString plain(const QString& text) { return present(text) ? text : kDashes; }

QString fourFigures(const QString& text)
{
    return present(text) ? QVMarketTool::volumeFourSignificantFigures(text) : kDashes;
}

// Narrowing to float keeps about seven significant digits, and the callers round that value, not
// the full double: "16777217" comes out as 16777216.00.
float single(const QString& text) { return float(qv::textDoubleValue(text)); }

// Decides whether a status takes a mark slot in markSlotsForRow. Any value outside these five,
// such as 2, takes none, and a delay mark then moves one slot to the right.
bool shownStatus(const QString& status)
{
    const qint64 v = qv::textLongLongValue(status);
    return v == 1 || v == 4 || v == 5 || v == 8 || v == 9;
}

// Columns shown as their same-named field, unchanged.
const QSet<QString>& plainColumns()
{
    // Each name here serves twice, as the column identifier and as the key given to textForKey. A
    // column whose key is spelled differently, such as epsTTM with epsTtm, needs its own branch in
    // ownCellText.
    static const QSet<QString> set{
        QStringLiteral("marginFinance"), QStringLiteral("marginRatio"), QStringLiteral("interestRate"),
        QStringLiteral("avgTurnoverRate"), QStringLiteral("turnOverRatio"), QStringLiteral("listingDate"),
        QStringLiteral("peg"), QStringLiteral("dividendRatio"), QStringLiteral("currentRatio"),
        QStringLiteral("quickRatio"), QStringLiteral("assetsLiabilityRatio"), QStringLiteral("mainGrossProfitRatio"),
        QStringLiteral("saleNetProfitRatio"), QStringLiteral("revenueGrowthRatio"),
        QStringLiteral("netProfitGrowthRatio"), QStringLiteral("roe"), QStringLiteral("roa"), QStringLiteral("beta"),
        QStringLiteral("mainFundFlowIn"), QStringLiteral("fundFlowIn"), QStringLiteral("upnday"),
        QStringLiteral("downnday"), QStringLiteral("industryName"), QStringLiteral("issuer"),
        QStringLiteral("fundInceptionDate"), QStringLiteral("preClosePrice"), QStringLiteral("preSettle"),
    };
    return set;
}

} // namespace

QVariant QVBaseMarketListVC::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    return cellText(column, row);
}

// Finds a cell's text in stages: bounds, the add row, values the list formats, then ownCellText.
// It also styles the column's data cell on the way. That cell is fetched per column and not per
// row, so whatever one row sets on it stays until a later row sets it again.
QVariant QVBaseMarketListVC::cellText(qint64 column, qint64 row)
{
    QVBaseMarketListModel& list = *m_model;
    const qint64 count = list.dataArrM().size();
    // A row equal to count passes on purpose, because the add row sits one past the last stock.
    // With 5 stocks, row 5 goes on and row 6 gets an invalid QVariant.
    if (row > count || column < 0 || column >= qint64(m_arrColumns->size()) || !(*m_arrColumns)[size_t(column)])
        return QVariant();
    QVGridColumn& gridColumn = *(*m_arrColumns)[size_t(column)];
    const QString identifier = gridColumn.identifier();
    QVTableGridCell* cell = gridColumn.dataCell();
    // Resets the colour left by the row before. The later stages set a colour only where it
    // differs from this one.
    cell->setTextColor(m_txtColor);

    if (list._judgeCurrentRowIsOptionalLast(row)) {
        if (identifier == QLatin1String("num")) {
            if (auto* button = dynamic_cast<QVButtonActionCell*>(cell)) {
                button->setButtonImage(m_addImage);
                // Centres a 20 by 20 button in the cell: a column 60 wide with rows 32 high puts
                // it at x 20, y 6.
                button->setButtonFrame(QRectF((gridColumn.currentWidth() - 20) / 2,
                                              (m_tableGrid->rowHeight() - 20) / 2, 20, 20));
                // The guarded pointer turns null when this controller is destroyed, so a late
                // click on the cell does nothing.
                QPointer<QVBaseMarketListVC> self(this);
                button->setClicButtonBlock([self](qint64, qint64) {
                    if (self)
                        self->showAddOptionStockWindow();
                });
            }
        } else if (auto* name = dynamic_cast<QVTableGridActionCell*>(cell)) {
            // Clears the marks a stock row left on the shared name cell. Real time is set to "1"
            // because that is the value markSlotsForRow reads as not delayed.
            name->setWarningSign(QString());
            name->setStockStatus(QString());
            name->setStockRemark(false);
            name->setIsRealTime(QStringLiteral("1"));
        }
        return QString(QLatin1String(""));
    }
    // Covers a list without an add row. Going on would read at(count), one past the end of the
    // data.
    if (row == count)
        return QString(QLatin1String(""));

    const auto stock = list.dataArrM().at(row)->stockModel();
    // The tip of a mark closes when the pointer moves on over another cell.
    QPointer<QVBaseMarketListVC> self(this);
    cell->setGridCellMouseMovedBlock([self](qint64, qint64, QMouseEvent*, const QRectF&) {
        if (self)
            self->closeTipWindow();
    });

    QColor changing;
    // An empty optional means the list does not format this column, and ownCellText takes over. A
    // returned text with an invalid colour keeps the default text colour.
    if (const std::optional<QString> text = list._configCellNeededChangedColor(identifier, column, row, &changing)) {
        if (changing.isValid())
            cell->setTextColor(changing);
        QString out = *text;
        // Adds the unit 手 to volumes of market type 1: "1200" becomes "1200手". Dashes stay bare,
        // and a text that already holds the unit does not get it twice.
        if (stock->marketType() == 1 &&
            (identifier == QLatin1String("volume") || identifier == QLatin1String("bidVol") ||
             identifier == QLatin1String("askVol"))) {
            const QString lots = QVLocalizedString("手");
            if (out != kDashes && !out.contains(lots))
                out += lots;
        }
        return out;
    }
    return ownCellText(identifier, gridColumn, *stock, row);
}

// Gives the yellow colour to a stock on the watchlist and the default colour to others, also when
// there is no current watchlist. The code and name columns both use it, so they match within a
// row.
QColor QVBaseMarketListVC::codeColorFor(const QVStockModel& stock) const
{
    const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    if (watchlist && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(stock.securityCode()))
        return m_yellowColor;
    return m_txtColor;
}

// Handles the columns the list does not format, one branch per identifier, each returning its
// text. It relies on cellText having reset the cell's colour. An identifier no branch knows gives
// an empty string, not dashes.
QString QVBaseMarketListVC::ownCellText(const QString& identifier, QVGridColumn& column, const QVStockModel& stock,
                                        qint64 row)
{
    QVBaseMarketListModel& list = *m_model;
    QVTableGridCell* cell = column.dataCell();
    const bool watchlist = list.judgeCurrentViewIsOptionalView();

    if (identifier == QLatin1String("num")) {
        if (auto* button = dynamic_cast<QVButtonActionCell*>(cell)) {
            // The add row turns this same cell into a button. Without this reset, numbered rows
            // would keep its image and a click on them would open the add window.
            button->setButtonImage(QIcon());
            button->setClicButtonBlock(nullptr);
        }
        // In a board's constituents row 0 is the board itself, and the constituents count from 1.
        const bool boardFirst = (list.judgeCurrentViewIsIndustryOrConceptView() || list.judgeCurrentViewIsIndexView()) &&
                                list.isSecondList();
        return QString::number(boardFirst ? row : row + 1);
    }
    if (identifier == QLatin1String("securityCode")) {
        cell->setTextColor(codeColorFor(stock));
        // In the watchlist a US option shows its name in the code column; other lists show its
        // code.
        if (watchlist && CommonTools::isUSOptionTypeStockType(int(stock.marketType()), int(stock.stockType())))
            return plain(stock.name());
        return plain(stock.codeShowed());
    }
    if (identifier == QLatin1String("name")) {
        // The marks and their handlers are set each time the name text is asked for, so they
        // belong to the row being served.
        configNameCell(column, stock);
        cell->setTextColor(codeColorFor(stock));
        // A security that is no longer valid reads as in every other list of the watchlist.
        if (watchlist && stock.isValid() == u"0")
            return QVOptionalStockModel::nameText(stock);
        // Tested after validity, so a remark name does not hide the text of a security that is no
        // longer valid. Outside the watchlist remark names are not shown.
        if (watchlist && present(stock.remarkName()))
            return stock.remarkName();
        return plain(qv::securityDisplayName(stock.securityCode(), stock.name()));
    }
    if (identifier == QLatin1String("remarkNote"))
        return watchlist ? plain(stock.remarkNote()) : kDashes;
    if (identifier == QLatin1String("totalzdAmount"))
        return plain(stock.textForKey(QStringLiteral("totalTurnover")));
    if (identifier == QLatin1String("openPrice")) {
        // The open is coloured by comparing it with the previous settlement in the futures view
        // and with the previous close elsewhere.
        const QString base = list.judgeCurrentViewIsFuturesView() ? stock.preSettle() : stock.preClosePrice();
        cell->setTextColor(list.colorOf(list._getTxtColor(stock.openPrice(), base)));
        return plain(stock.openPrice());
    }
    if (identifier == QLatin1String("dividendRatioTTM") || identifier == QLatin1String("payoutRatio") ||
        identifier == QLatin1String("payoutRatioTTM")) {
        // These column identifiers end in TTM while the stock's keys end in Ttm; payoutRatio is
        // the same in both.
        const QString field = identifier == QLatin1String("dividendRatioTTM") ? QStringLiteral("dividendRatioTtm")
                              : identifier == QLatin1String("payoutRatioTTM") ? QStringLiteral("payoutRatioTtm")
                                                                               : identifier;
        const QString v = stock.textForKey(field);
        return present(v) ? v + QLatin1Char('%') : kDashes;
    }
    if (identifier == QLatin1String("cfps")) {
        const QString v = stock.textForKey(identifier);
        return present(v) ? QString::number(single(v), 'f', 2) : kDashes;
    }
    if (identifier == QLatin1String("weight") || identifier == QLatin1String("expenseRatio")) {
        const QString v = stock.textForKey(identifier);
        // The field is already in percent, so it is rounded but not multiplied: "0.5" becomes
        // "0.50%".
        return present(v) ? QString::number(single(v), 'f', 2) + QLatin1Char('%') : kDashes;
    }
    if (identifier == QLatin1String("totShr") || identifier == QLatin1String("openInterest") ||
        identifier == QLatin1String("dailyIncrement") || identifier == QLatin1String("aum"))
        return fourFigures(stock.textForKey(identifier));
    if (identifier == QLatin1String("expireDate"))
        return plain(stock.textForKey(identifier));
    if (identifier == QLatin1String("premiumOrDiscount")) {
        QString t = plain(stock.premiumOrDiscount());
        if (t == kDashes)
            return t;
        // The sign is read from the raw field because t loses its minus just below. The word in
        // front carries the direction instead: "-1.25" becomes "高水1.25" and "1.25" becomes
        // "低水1.25".
        const double v = qv::textDoubleValue(stock.premiumOrDiscount());
        if (t.startsWith(u'-'))
            t.remove(0, 1);
        const QString last = stock.lastPrice();
        // Without a last price, or with "0", the premium is replaced by dashes even when the field
        // holds a figure.
        if (!present(last) || last == QLatin1String("0")) {
            cell->setTextColor(m_sameColor);
            return kDashes;
        }
        if (v < 0) {
            cell->setTextColor(m_ascendColor);
            return QVLocalizedString("高水") + t;
        }
        if (v > 0) {
            cell->setTextColor(m_descendColor);
            return QVLocalizedString("低水") + t;
        }
        // Zero gets neither word and the unchanged colour.
        cell->setTextColor(m_sameColor);
        return t;
    }
    if (identifier == QLatin1String("epsTTM"))
        return plain(stock.textForKey(QStringLiteral("epsTtm")));
    if (plainColumns().contains(identifier))
        return plain(stock.textForKey(identifier));
    return QString(QLatin1String(""));
}

// Passes the stock's mark fields to the name cell and connects its hover and click to this
// controller. A column whose data cell is of another class is left alone.
void QVBaseMarketListVC::configNameCell(QVGridColumn& column, const QVStockModel& stock)
{
    auto* cell = dynamic_cast<QVTableGridActionCell*>(column.dataCell());
    if (!cell)
        return;
    cell->setIsRealTime(stock.isRealTime());
    cell->setWarningSign(stock.warningSign());
    cell->setStockStatus(stock.status());
    const bool watchlist = m_model->judgeCurrentViewIsOptionalView();
    // Either a remark name or a remark note is enough for the mark. markSlotsForRow repeats this
    // condition, and the two must change together or the mark and its hit area will disagree.
    cell->setStockRemark(watchlist && (present(stock.remarkName()) || present(stock.remarkNote())));
    QPointer<QVBaseMarketListVC> self(this);
    cell->setClickWarningImgBlock([self](qint64 row, QMouseEvent* event, const QRectF& frame) {
        if (self)
            self->nameCellClicked(row, event, frame);
    });
    cell->setMouseMovedBlock([self](qint64 row, QMouseEvent* event, const QRectF& frame) {
        if (self)
            self->nameCellMouseMoved(row, event, frame);
    });
}

// Works out where each of the row's marks lies, for the hover and click handlers to test the
// pointer against. A mark the row lacks keeps a null rectangle, and so do all four when the row is
// out of range, as the add row is.
QVBaseMarketListVC::MarkSlots QVBaseMarketListVC::markSlotsForRow(qint64 row, const QRectF& frame) const
{
    MarkSlots marks;
    if (row < 0 || row >= m_model->dataArrM().size())
        return marks;
    const auto stock = m_model->dataArrM().at(row)->stockModel();
    const bool remark = m_model->judgeCurrentViewIsOptionalView() &&
                        (present(stock->remarkName()) || present(stock->remarkNote()));
    const bool bell = present(stock->warningSign()) && stock->warningSign() != QLatin1String("0");
    const bool status = shownStatus(stock->status());
    // An empty value counts as unknown and shows no delay mark; only a filled value other than "1"
    // does.
    const bool delay = present(stock->isRealTime()) && stock->isRealTime() != QLatin1String("1");
    const double top = frame.top() + (frame.height() - kMarkSize) / 2;
    int n = 0;
    // Hands out slots from the right edge leftwards, one step further per call: the first starts
    // at right - kMarkStep, the second at right - 2 * kMarkStep.
    const auto next = [&] {
        ++n;
        return QRectF(frame.right() - kMarkStep * n, top, kMarkSize, kMarkSize);
    };
    // The order of these calls fixes the positions, and absent marks leave no gap. A row with only
    // a bell and a delay has the bell in slot 1 and the delay in slot 2.
    if (remark)
        marks.remark = next();
    if (bell)
        marks.bell = next();
    if (status)
        marks.status = next();
    if (delay)
        marks.delay = next();
    return marks;
}

void QVBaseMarketListVC::nameCellMouseMoved(qint64 row, QMouseEvent* event, const QRectF& cellFrame)
{
    if (row < 0 || row >= m_model->dataArrM().size() || !event)
        return;
    // The event is mapped into the grid's coordinates, the same space the cell frame is tested in.
    const QPointF p = m_tableGrid->mapFromGlobal(event->globalPosition());
    const MarkSlots marks = markSlotsForRow(row, cellFrame);
    const auto stock = m_model->dataArrM().at(row)->stockModel();
    if (!marks.remark.isNull() && marks.remark.contains(p)) {
        popTipsWindowWithRect(marks.remark, QVLocalizedString("个股备注"));
        return;
    }
    // A status without a description has no tip, so the pointer over it ends at the closing call
    // below. The bell has no tip either.
    if (!marks.status.isNull() && marks.status.contains(p) && present(stock->statusDescr())) {
        popTipsWindowWithRect(marks.status, stock->statusDescr());
        return;
    }
    if (!marks.delay.isNull() && marks.delay.contains(p)) {
        // Opens the tip only when none is visible, so small moves within the mark do not open it
        // again and again.
        if (!m_tipWindow || !m_tipWindow->isVisible())
            popTipsWindowWithRect(marks.delay, m_delayTipStr);
        return;
    }
    closeTipWindow();
}

// Only the remark and the bell react to a click. The status and delay marks have tips but no
// action.
void QVBaseMarketListVC::nameCellClicked(qint64 row, QMouseEvent* event, const QRectF& cellFrame)
{
    if (row < 0 || row >= m_model->dataArrM().size() || !event)
        return;
    const QPointF p = m_tableGrid->mapFromGlobal(event->globalPosition());
    const MarkSlots marks = markSlotsForRow(row, cellFrame);
    if (!marks.remark.isNull() && marks.remark.contains(p))
        _handleClickStockRemark(m_model->dataArrM().at(row)->stockModel());
    else if (!marks.bell.isNull() && marks.bell.contains(p))
        handleClickEventsCallBackColIdxRowIdx(row);
}

void QVBaseMarketListVC::tableGridHoverExitRow(QVTableGrid*, qint64, qint64)
{
    closeTipWindow();
}

void QVBaseMarketListVC::_handleClickStockRemark(const std::shared_ptr<QVStockModel>& stock)
{
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (stock && services.showStockRemark)
        services.showStockRemark(stock);
}

// Checks the row and the warning sign again by itself, so it does not depend on the caller having
// tested the bell. A sign that is empty or "0", or an unset service, makes the click do nothing.
void QVBaseMarketListVC::handleClickEventsCallBackColIdxRowIdx(qint64 row)
{
    if (row < 0 || row >= m_model->dataArrM().size())
        return;
    const auto stock = m_model->dataArrM().at(row)->stockModel();
    const QString sign = stock->warningSign();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (present(sign) && sign != QLatin1String("0") && services.showStockWarning)
        services.showStockWarning(stock);
}
