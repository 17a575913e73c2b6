/*
 * Joins the shared market list grid to the warrant table model, deciding which cells, column
 * widths and banner updates differ from the base list. Cell texts are drawn either by the base
 * class or by the warrant helpers, depending on column and security type. Selection, sorting and
 * scroll ends are passed to the model, which also holds the conditions that are screened again
 * when the page appears.
 */
#include "analysis/warrant/QVWarrantStrategyTableVC.h"

#include "analysis/warrant/QVWarrantListCells.h"
#include "data/security/QVStockModel.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"

namespace {

// Columns the table writes on every row, and the warrant figures the engine writes only on
// rows of security type 2 or 3.
const QStringList kTableColumns{QStringLiteral("num"),           QStringLiteral("status"),
                                QStringLiteral("delta"),         QStringLiteral("warrantType"),
                                QStringLiteral("strikePrice"),   QStringLiteral("dueDate"),
                                QStringLiteral("recoveryPrice"), QStringLiteral("exchangePrice"),
                                QStringLiteral("exchangeRate"),  QStringLiteral("issuer")};
const QStringList kWarrantFigureColumns{
    QStringLiteral("premium"),         QStringLiteral("leverage"),        QStringLiteral("impliedVolatili"),
    QStringLiteral("breakevenPoint"),  QStringLiteral("leverageRatio"),   QStringLiteral("priceInOut"),
    QStringLiteral("recoveryPriceRate"), QStringLiteral("streetGoodRatio"), QStringLiteral("upperStrike"),
    QStringLiteral("lowerStrike"),     QStringLiteral("nearUpperStrike"), QStringLiteral("nearLowerStrike")};

} // namespace

// The model made here is what lets model() downcast with static_cast; passing the base another
// type would break that cast.
QVWarrantStrategyTableVC::QVWarrantStrategyTableVC(bool isWarrantStrategyView, QWidget* parent)
    : QVBaseMarketListVC(parent, std::make_unique<QVWarrantStrategyTableModel>(isWarrantStrategyView))
{
    setObjectName(QStringLiteral("QVWarrantStrategyTableVC"));
    // Virtual calls made during the base constructor do not reach this class's overrides, such as
    // _setUpColumnWidth; from here on they do.
    configGridColumns();
    bmpVC()->setBmpBlock([this](QVBMPSwithVC*) {
        refreshBMP();
        // The host's block is optional, and calling an empty std::function throws, so it is tested
        // first. In saved-plan mode it is not called even when set.
        if (model().isWarrantStrategyView() && m_refreshBmpBlock)
            m_refreshBmpBlock();
    });
}

QVWarrantStrategyTableVC::~QVWarrantStrategyTableVC() = default;

// The model is switched first, so the two view updates after it work from its new state.
void QVWarrantStrategyTableVC::switchBanner()
{
    model().switchLv2AndBmp({}, {});
    updateBmpLv2View();
    updateUI();
}

void QVWarrantStrategyTableVC::viewDidAppear()
{
    QVBaseMarketListVC::viewDidAppear();
    switchBanner();
    // Without an item there is nothing to screen for yet. Otherwise the stored conditions run
    // again, so returning to the page renews the results.
    if (model().item())
        model().filtrateWithConditions(model().conditions(), model().item());
}

void QVWarrantStrategyTableVC::hqPermissionSwitch(int mask)
{
    // Only the lowest bit concerns the banner, but the model gets every mask: 3 updates both, 2
    // the model alone.
    if (mask & 1) {
        updateBmpLv2View();
        updateUI();
    }
    model().hqPermissionSwitch(mask);
}

QVariant QVWarrantStrategyTableVC::cellText(qint64 column, qint64 row)
{
    const auto& rows = model().dataArrM();
    QVGridColumn* gridColumn = qv::warrantlist::cellColumn(*arrColumns(), column, row, rows.size());
    // Must come before rows.at(row) below, as a null column is the sign that this cell cannot be
    // drawn.
    if (!gridColumn)
        return QVariant();
    const QString identifier = gridColumn->identifier();
    const qint64 type = rows.at(row)->stockModel()->stockType();
    // For example, "issuer" takes the table's own text on every row, "premium" does so only when
    // the type is neither 2 nor 3, and a column in neither list, such as "name", is left to the
    // base.
    const bool ours = kTableColumns.contains(identifier) ||
                      (kWarrantFigureColumns.contains(identifier) && type != 2 && type != 3);
    if (!ours)
        return QVBaseMarketListVC::cellText(column, row);
    return qv::warrantlist::tableCell(*this, *gridColumn, row);
}

void QVWarrantStrategyTableVC::_setUpColumnWidth(QVGridColumn& column, const QString& identifier)
{
    // The base goes first so that the alignment and widths set below replace whatever it chose.
    QVBaseMarketListVC::_setUpColumnWidth(column, identifier);
    static const QStringList centre{QStringLiteral("num"),     QStringLiteral("listingDate"), QStringLiteral("status"),
                                    QStringLiteral("warrantType"), QStringLiteral("dueDate"), QStringLiteral("issuer")};
    qv::warrantlist::centreIfListed(column, identifier, centre);
    if (identifier == u"name")
        column.setCurrentWidth(170);
    else if (identifier == u"num")
        column.setCurrentWidth(60);
}

void QVWarrantStrategyTableVC::tableGridDidChangeSelection(const QVNotification& notification)
{
    QVBaseMarketListVC::tableGridDidChangeSelection(notification);
    // Read after the base has handled the change, so the model receives the rows of the new
    // selection.
    model().selectionDidChange(QVBaseMarketListVC::selectedRowIndexes());
}

void QVWarrantStrategyTableVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                                 qint64 column)
{
    // No value means the change cannot be turned into a sort, and the model keeps its present
    // order.
    if (const auto sort = qv::warrantlist::sortChangeOf(grid, *arrColumns(), column))
        model().sortDescriptorsDidChange(sort->first, sort->second);
}

void QVWarrantStrategyTableVC::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    model().gridScrollEnded();
}
