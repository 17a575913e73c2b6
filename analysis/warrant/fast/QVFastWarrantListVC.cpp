#include "analysis/warrant/fast/QVFastWarrantListVC.h"

#include "analysis/warrant/QVWarrantListCells.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"

namespace {

// Columns whose text the table writes itself (the engine formats the others).
const QStringList kTableColumns{QStringLiteral("num"),           QStringLiteral("status"),
                                QStringLiteral("delta"),         QStringLiteral("warrantType"),
                                QStringLiteral("strikePrice"),   QStringLiteral("recoveryPrice"),
                                QStringLiteral("dueDate"),       QStringLiteral("exchangePrice"),
                                QStringLiteral("exchangeRate"),  QStringLiteral("issuer")};

} // namespace

QVFastWarrantListVC::QVFastWarrantListVC(QWidget* parent)
    : QVBaseMarketListVC(parent, std::make_unique<QVFastWarrantListModel>())
{
    setObjectName(QStringLiteral("QVFastWarrantListVC"));
    readColors();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] { readColors(); });
    configGridColumns();
    // The engine's row opening (double click, Return, row menu) saves the list for stepping
    // through it, then hands the warrant to the panel.
    setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock && model().doubleClickWarrantListBlock)
            model().doubleClickWarrantListBlock(stock);
    });
}

QVFastWarrantListVC::~QVFastWarrantListVC() = default;

void QVFastWarrantListVC::readColors()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    m_asColor = skin.colorForName(QStringLiteral("kTheme_main_rise"));
    m_desColor = skin.colorForName(QStringLiteral("kTheme_main_fall"));
    m_sameColor = skin.colorForName(QStringLiteral("kTheme_main_stop"));
}

QVariant QVFastWarrantListVC::cellText(qint64 column, qint64 row)
{
    QVGridColumn* gridColumn = qv::warrantlist::cellColumn(*arrColumns(), column, row, model().dataArrM().size());
    if (!gridColumn)
        return QVariant();
    if (!kTableColumns.contains(gridColumn->identifier())) {
        // The size of a side without a price: "--", as its price.
        if (const auto text = model().emptySideSizeText(gridColumn->identifier(), row)) {
            gridColumn->dataCell()->setTextColor(txtColor());
            return *text;
        }
        // An inline warrant's terms: the engine formats them for warrants and CBBC only.
        if (const auto text = model().warrantTermText(gridColumn->identifier(), row)) {
            gridColumn->dataCell()->setTextColor(txtColor());
            return *text;
        }
        return QVBaseMarketListVC::cellText(column, row);
    }
    return qv::warrantlist::tableCell(*this, *gridColumn, row);
}

void QVFastWarrantListVC::_setUpColumnWidth(QVGridColumn& column, const QString& identifier)
{
    QVBaseMarketListVC::_setUpColumnWidth(column, identifier);
    static const QStringList centre{QStringLiteral("num"), QStringLiteral("status"), QStringLiteral("warrantType"),
                                    QStringLiteral("dueDate"), QStringLiteral("issuer")};
    qv::warrantlist::centreIfListed(column, identifier, centre);
}

void QVFastWarrantListVC::tableGridDidChangeSelection(const QVNotification&)
{
    // The selection stays the panel's: the main window's selected security is the page's own,
    // not a warrant of its bottom bar.
    model().selectionDidChange(QVBaseMarketListVC::selectedRowIndexes());
}

void QVFastWarrantListVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                            qint64 column)
{
    if (const auto sort = qv::warrantlist::sortChangeOf(grid, *arrColumns(), column))
        model().sortDescriptorsDidChange(sort->first, sort->second);
}

void QVFastWarrantListVC::gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget*)
{
    QVTableGrid* g = grid ? grid : tableGrid();
    model().scrollDidEnd(g->contentOffset().y(), g->documentSize().height(), g->viewport()->height());
}
