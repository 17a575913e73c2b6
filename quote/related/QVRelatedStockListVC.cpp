#include "quote/related/QVRelatedStockListVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "market/QVBaseMarketListVC.h"
#include "market/model/QVBaseMarketListModel.h"
#include "quote/related/QVSpecifiedSectionVC.h"
#include "quote/related/RelatedPaint.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/grid/QVGridColumn.h"

#include <QPainter>
#include <QPointer>

namespace {

// The market list of the related stock list: index constituents lose the market value column
// and give its room to the others.
class QVRelatedIndexStockList : public QVBaseMarketListVC {
public:
    QVRelatedIndexStockList(bool index, QWidget* parent) : QVBaseMarketListVC(parent), m_index(index) {}
    void _setUpColumnWidth(QVGridColumn& column, const QString& identifier) override
    {
        QVBaseMarketListVC::_setUpColumnWidth(column, identifier);
        if (m_index)
            column.setCurrentWidth(column.currentWidth() + QVRelatedStockListVC::kIndexColumnExtra);
    }
    void configure(qint64 listType, const QVStockItem& board)
    {
        setStockListType(listType);
        setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(board));
        setIsSecondList(true);
        tableViewTypeChanged();
        if (m_index) {
            QList<QVariantMap> columns = listModel().columnInfoes();
            columns.removeIf([](const QVariantMap& c) {
                return c.value(QStringLiteral("identifier")).toString() == u"totalMarketCap";
            });
            listModel().setColumnInfoes(columns);
        }
        configGridColumns();
        setIsFirstIn(true);
        requestStockFundationInfoList();
    }

private:
    bool m_index = false;
};

// The list types of a market's constituent lists: index constituents and industry stocks.
qint64 relatedListType(qint64 market, bool index)
{
    if (market == 0)
        return index ? 1009 : 1010;
    if (market == 2)
        return index ? 2011 : 2012;
    return 3008;
}

} // namespace

QVRelatedStockListVC::QVRelatedStockListVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRelatedStockListVC"));
    m_headerView = new QWidget(this);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    qv::followTheme(this);
}

QVRelatedStockListVC::~QVRelatedStockListVC() = default;

QVRelatedStockListVC* QVRelatedStockListVC::relatedStockListVC(QWidget* parent)
{
    return new QVRelatedStockListVC(parent);
}

bool QVRelatedStockListVC::isStock(const QVStockItem& stock)
{
    return stock.stockType() == 0 || stock.stockType() == 200;
}

QVBaseMarketListVC* QVRelatedStockListVC::indexStockList()
{
    if (!m_indexStockList) {
        m_indexKind = m_stockItem && CommonTools::isIndexType(int(m_stockItem->stockType()));
        auto* list = new QVRelatedIndexStockList(m_indexKind, this);
        list->setObjectName(QStringLiteral("indexStockList"));
        QPointer<QVRelatedStockListVC> self(this);
        list->setOpenStockBlock([self](const std::shared_ptr<QVStockModel>& stock) {
            if (self && stock)
                self->indexStockListDidSelectStock(QVStockItem::itemWithItem(*stock));
        });
        list->hide();
        m_indexStockList = list;
    }
    return m_indexStockList;
}

QVSpecifiedSectionVC* QVRelatedStockListVC::specSectionList()
{
    if (!m_specSectionList) {
        m_specSectionList = QVSpecifiedSectionVC::specSectionVC(true, this);
        m_specSectionList->hide();
        QPointer<QVRelatedStockListVC> self(this);
        // The first industry of the boards is the same-industry list's board.
        m_specSectionList->setBoardsBlock([self](const QVStockItem& stock, const QList<QVSpecifiedSectionVC::Board>& boards) {
            if (!self || !self->m_stockItem || stock.securityCode() != self->m_stockItem->securityCode()
                || !isStock(*self->m_stockItem))
                return;
            for (const QVSpecifiedSectionVC::Board& b : boards)
                if (b.type == u"1") {
                    const QString dataType = stock.dataType().left(1) + QStringLiteral("0006");
                    self->showBoardList(QVStockItem::itemWithCode(b.code, b.name, dataType),
                                        relatedListType(stock.marketType(), false));
                    return;
                }
        });
        m_specSectionList->setOpenBlock([self](const QVStockItem& board) {
            if (self)
                self->indexStockListDidSelectStock(board);
        });
    }
    return m_specSectionList;
}

QWidget* QVRelatedStockListVC::currentView()
{
    if (m_selectIdx == 1)
        return specSectionList();
    return indexStockList();
}

void QVRelatedStockListVC::resetStockItem(const QVStockItem& n)
{
    if (m_stockItem && n.securityCode() == m_stockItem->securityCode()) {
        refreshStockListDetail();
        return;
    }
    const bool previousStock = !m_stockItem || isStock(*m_stockItem);
    const bool sameDataType = m_stockItem && m_stockItem->dataType() == n.dataType();
    m_stockItem = QVStockItem::itemWithItem(n);
    if (!sameDataType) {
        if (previousStock)
            m_individualIdx = m_selectIdx;
        const bool wantTabs = isStock(n);
        m_selectIdx = wantTabs ? m_individualIdx : 0;
        _reSetupTab(wantTabs);
        _reSetupContent();
    }
    loadCurrentList(n);
}

void QVRelatedStockListVC::loadCurrentList(const QVStockItem& stock)
{
    if (m_selectIdx == 1 || isStock(stock)) {
        // The board list also names the same-industry list's board.
        specSectionList()->requestSpecifiedSectionWithItem(stock);
        if (m_selectIdx == 1)
            return;
    }
    if (!isStock(stock))
        showBoardList(stock, relatedListType(stock.marketType(), true));
}

void QVRelatedStockListVC::showBoardList(const QVStockItem& board, qint64 listType)
{
    auto* list = static_cast<QVRelatedIndexStockList*>(indexStockList());
    if (m_listBoard == board.securityCode() && m_listType == listType) {
        list->threeSecondEvent();
        return;
    }
    m_listBoard = board.securityCode();
    m_listType = listType;
    list->configure(listType, board);
}

void QVRelatedStockListVC::refreshStockListDetail()
{
    if (!m_stockItem)
        return;
    if (m_selectIdx == 1)
        specSectionList()->requestSpecifiedSectionWithItem(*m_stockItem);
    else if (m_indexStockList && !m_listBoard.isEmpty())
        m_indexStockList->threeSecondEvent();
}

void QVRelatedStockListVC::_reSetupTab(bool wantTabs)
{
    if (m_tabView) {
        m_tabView->hide();
        m_tabView->deleteLater();
        m_tabView = nullptr;
    }
    ++m_tabBuilds;
    if (!wantTabs)
        return;
    QVTabView::Style style;
    style.font = qv::related::fontOfSize(12, true);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    m_tabView = new QVTabView({QVLocalizedString("同行业股票列表"), QVLocalizedString("所属行业概念")}, style, this,
                              m_headerView);
    m_tabView->setObjectName(QStringLiteral("relatedTabs"));
    m_tabView->setGeometry(-1, 0, m_headerView->width() + 2, m_headerView->height());
    m_tabView->show();
}

void QVRelatedStockListVC::_reSetupContent()
{
    if (m_indexStockList) {
        m_indexStockList->hide();
        m_indexStockList->deleteLater();
        m_indexStockList = nullptr;
        m_listBoard.clear();
        m_listType = 0;
    }
    if (m_specSectionList)
        m_specSectionList->hide();
    if (m_tabView)
        m_tabView->selectTab(m_selectIdx < 2 ? int(m_selectIdx) : 1, true);
    else
        _reAddCurrentView();
}

void QVRelatedStockListVC::_reAddCurrentView()
{
    QWidget* view = currentView();
    view->show();
    view->raise();
    layoutContent();
}

void QVRelatedStockListVC::tabViewDidSelectIndex(QVTabView*, int index)
{
    if (QWidget* old = m_selectIdx == 1 ? static_cast<QWidget*>(m_specSectionList) : m_indexStockList)
        old->hide();
    m_selectIdx = index;
    _reAddCurrentView();
    if (!m_stockItem)
        return;
    if (m_selectIdx == 1) {
        specSectionList()->requestSpecifiedSectionWithItem(*m_stockItem);
    } else if (isStock(*m_stockItem)) {
        // The board list names the industry (at once when it already holds the boards).
        QVSpecifiedSectionVC* boards = specSectionList();
        boards->requestSpecifiedSectionWithItem(*m_stockItem);
        for (const QVSpecifiedSectionVC::Board& b : boards->boards())
            if (b.type == u"1") {
                showBoardList(QVStockItem::itemWithCode(b.code, b.name, m_stockItem->dataType().left(1) + QStringLiteral("0006")),
                              relatedListType(m_stockItem->marketType(), false));
                break;
            }
    } else {
        showBoardList(*m_stockItem, relatedListType(m_stockItem->marketType(), true));
    }
}

void QVRelatedStockListVC::indexStockListDidSelectStock(const QVStockItem& stock)
{
    if (m_open)
        m_open(stock);
    else
        CommonToolsUI::swithToModule(1, QVariant::fromValue(stock));
}

void QVRelatedStockListVC::layoutContent()
{
    const bool tabs = m_stockItem && isStock(*m_stockItem);
    m_headerView->setGeometry(0, 0, width(), tabs ? kHeaderHeight : 0);
    m_headerView->setVisible(tabs);
    if (m_tabView)
        m_tabView->setGeometry(-1, 0, m_headerView->width() + 2, m_headerView->height());
    const int offset = tabs ? kHeaderHeight : -1;
    for (QWidget* w : {static_cast<QWidget*>(m_indexStockList), static_cast<QWidget*>(m_specSectionList)})
        if (w)
            w->setGeometry(0, offset, width(), height() - offset);
}

void QVRelatedStockListVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void QVRelatedStockListVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
