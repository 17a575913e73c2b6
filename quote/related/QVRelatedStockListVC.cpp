/*
 * Shows one of two lists for the current security, index 0 being the related stocks and index 1
 * the boards, and creates each on first use. resetStockItem() drives it: a new data type rebuilds
 * the tabs and the content, and then the visible list is loaded. Tab clicks enter through
 * tabViewDidSelectIndex(), which swaps the views and loads in the same way. m_selectIdx names the
 * view on show, so it has to be changed only after the old view has been hidden.
 */
#include "quote/related/QVRelatedStockListVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "market/sectors/IndexStockList.h"
#include "quote/related/QVSpecifiedSectionVC.h"
#include "quote/related/RelatedPaint.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/grid/QVGridColumn.h"

#include <QPainter>
#include <QPointer>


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

IndexStockList* QVRelatedStockListVC::indexStockList()
{
    if (!m_indexStockList) {
        // The kind is taken from the security held now and is fixed for the life of the list, so
        // _reSetupContent() drops the list when the data type changes. With no security yet it
        // becomes the same-industry kind, 1.
        m_indexKind = m_stockItem && CommonTools::isIndexType(int(m_stockItem->stockType()));
        auto* list = new IndexStockList(m_indexKind ? 0 : 1, this);
        list->setObjectName(QStringLiteral("indexStockList"));
        // The column has its own tabs: no title strip; an index list without the market value,
        // the other columns wider.
        list->setShowHeader(false);
        if (m_indexKind) {
            list->removeColumn(QStringLiteral("totalMarketCap"));
            list->setExtraWidth(kIndexColumnExtra);
        }
        // The callback may outlive this widget, and the QPointer turns null when the widget is
        // destroyed.
        QPointer<QVRelatedStockListVC> self(this);
        list->setDelegate([self](const std::shared_ptr<QVStockModel>& stock) {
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
        // A double click on a board opens its list in the market module (the board list's own jump).
        m_specSectionList->hide();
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
    // Both flags describe the outgoing security and must be worked out before m_stockItem is
    // overwritten.
    const bool previousStock = !m_stockItem || isStock(*m_stockItem);
    const bool sameDataType = m_stockItem && m_stockItem->dataType() == n.dataType();
    m_stockItem = QVStockItem::itemWithItem(n);
    if (!sameDataType) {
        // The tab chosen for stocks is remembered across an index. From a stock on tab 1 to an
        // index, m_individualIdx becomes 1 and m_selectIdx 0; going on to a stock of another data
        // type brings tab 1 back.
        if (previousStock)
            m_individualIdx = m_selectIdx;
        const bool wantTabs = isStock(n);
        m_selectIdx = wantTabs ? m_individualIdx : 0;
        // The tabs come first because _reSetupContent() makes its selection in the new m_tabView.
        _reSetupTab(wantTabs);
        _reSetupContent();
    }
    // This is needed when the data type is unchanged, as nothing above loads the new security
    // then. If the board list was already asked during the rebuild, it ignores the repeat while
    // its answer is pending.
    loadCurrentList(n);
}

void QVRelatedStockListVC::loadCurrentList(const QVStockItem& stock)
{
    if (m_selectIdx == 1) {
        specSectionList()->requestSpecifiedSectionWithItem(stock);
        return;
    }
    showRelatedList(stock);
}

void QVRelatedStockListVC::showRelatedList(const QVStockItem& stock)
{
    IndexStockList* list = indexStockList();
    // A filled m_listBoard marks the related list as loaded; refreshStockListDetail() leaves the
    // list alone until then.
    m_listBoard = stock.securityCode();
    m_listType = list->listType();
    // The same security again refreshes the loaded rows' quotes; another one restarts the list.
    list->refreshWithStock(stock);
}

void QVRelatedStockListVC::refreshStockListDetail()
{
    if (!m_stockItem)
        return;
    // For the boards this is a request only while none are loaded and none are pending, so a
    // periodic refresh acts as a retry after an empty or failed answer.
    if (m_selectIdx == 1)
        specSectionList()->requestSpecifiedSectionWithItem(*m_stockItem);
    else if (m_indexStockList && !m_listBoard.isEmpty())
        m_indexStockList->refreshStockListDetail();
}

void QVRelatedStockListVC::_reSetupTab(bool wantTabs)
{
    if (m_tabView) {
        m_tabView->hide();
        // Deletion waits for the event loop, so an event still being handled by the old tabs can
        // finish.
        m_tabView->deleteLater();
        m_tabView = nullptr;
    }
    // Counts every pass, including those that end without tabs.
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
    // One pixel wider than the header on both sides: in a header of 300 the tabs run from -1 to
    // 301, and the parent clips their outer edges.
    m_tabView->setGeometry(-1, 0, m_headerView->width() + 2, m_headerView->height());
    m_tabView->show();
}

void QVRelatedStockListVC::_reSetupContent()
{
    // The related list is tied to one kind and has to be made anew; the board list takes any
    // security and is only hidden.
    if (m_indexStockList) {
        m_indexStockList->hide();
        m_indexStockList->deleteLater();
        m_indexStockList = nullptr;
        m_listBoard.clear();
        m_listType = -1;
    }
    if (m_specSectionList)
        m_specSectionList->hide();
    // With tabs the selection goes through the tab view, so its highlight matches the content;
    // without them the view has to be put up directly.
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
    // m_selectIdx still names the old view here. The pointers are read directly because the
    // accessors would create a list merely to hide it.
    if (QWidget* old = m_selectIdx == 1 ? static_cast<QWidget*>(m_specSectionList) : m_indexStockList)
        old->hide();
    m_selectIdx = index;
    _reAddCurrentView();
    if (!m_stockItem)
        return;
    if (m_selectIdx == 1)
        specSectionList()->requestSpecifiedSectionWithItem(*m_stockItem);
    else
        showRelatedList(*m_stockItem);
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
    // Without tabs the content starts one pixel above the top edge and grows by one: at height 500
    // it is 501 high from -1, still flush with the bottom. With tabs it is 480 high from 20.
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
