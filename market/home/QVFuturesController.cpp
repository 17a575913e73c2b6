/*
 * Builds the futures page and keeps its tab bar, its two lists and its delegate in step. A tab
 * click arrives in marketTabViewDidSelectIndex and goes on to setCurrentListType, which hands the
 * same list type to both lists. A row chosen in the upper list becomes the main contract of the
 * lower one, while row data from the lists passes through sendData to the delegate. The last
 * chosen stock stays in m_selectStock so that showEvent can send it again. The constructor sets
 * the list type last because that call uses both lists.
 */
#include "market/home/QVFuturesController.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "ui/controls/QVThemeColor.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>

namespace {

// The tab bar's 1-point border in the skin's line colour, drawn over the bar's own views.
class BorderOverlay : public QWidget {
public:
    // The bar is both parent and watched object: Qt deletes the overlay with the bar, and the
    // event filter lets the overlay follow the bar's size.
    explicit BorderOverlay(QWidget* bar) : QWidget(bar)
    {
        setObjectName(QStringLiteral("futuresTabBorder"));
        // The overlay covers the whole bar, so without this it would take the clicks meant for the
        // tabs.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->installEventFilter(this);
        qv::followTheme(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            setGeometry(static_cast<QWidget*>(watched)->rect());
            // Tab views added after the overlay would otherwise paint over the border.
            raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(qv::skinColor(QStringLiteral("kTheme_l_main")));
        // A 1-wide outline reaches one pixel past the rectangle's width and height, so a 100 by 29
        // overlay draws a 99 by 28 rectangle to keep its right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

QVFuturesController* QVFuturesController::futuresVcWithType(int type, QWidget* parent)
{
    return new QVFuturesController(type, parent);
}

QVFuturesController::QVFuturesController(int type, QWidget* parent) : QWidget(parent), m_type(type)
{
    setObjectName(QStringLiteral("QVFuturesController"));
    m_menuInfo = menuInfoOf();
    setupMenuView();
    setupTableView();
    setCurrentListType(listTypeOf(type));
}

QVFuturesController::~QVFuturesController() = default;

// Type 1 and unlisted values share the default branch here and in menuTypesOf, so the result is
// the first tab's type: 2 gives 4400, the head of 4400 to 4403.
qint64 QVFuturesController::listTypeOf(int futuresType)
{
    switch (futuresType) {
    case 0: return 4200;
    case 2: return 4400;
    default: return 4000;
    }
}

QList<qint64> QVFuturesController::menuTypesOf(int futuresType)
{
    switch (futuresType) {
    case 0: return {4200, 4201, 4202, 4203, 4204, 4205, 4206};
    case 2: return {4400, 4401, 4402, 4403};
    default: return {4000, 4001, 4002, 4003, 4004};
    }
}

QHash<qint64, QString> QVFuturesController::menuInfoOf()
{
    const QString all = QVLocalizedString("全部期货"), index = QVLocalizedString("股指期货"),
                  fx = QVLocalizedString("外汇期货"), metal = QVLocalizedString("金属期货"),
                  energy = QVLocalizedString("能源化工期货");
    return {{4000, all},   {4001, index},  {4002, fx},     {4003, QVLocalizedString("股票期货")},
            {4004, metal}, {4200, all},    {4201, index},  {4202, energy},
            {4203, metal}, {4204, fx},     {4205, QVLocalizedString("利率期货")},
            {4206, QVLocalizedString("农产品期货")},      {4207, QVLocalizedString("债券期货")},
            {4400, all},   {4401, index},  {4402, energy}, {4403, fx}};
}

void QVFuturesController::setupMenuView()
{
    if (m_marketTabView) {
        m_marketTabView->setParent(nullptr);
        // Deletion waits for the event loop, so a bar still running one of its own handlers is not
        // destroyed under it. Detaching it first takes it off the page at once.
        m_marketTabView->deleteLater();
    }
    m_menuTypes = menuTypesOf(m_type);
    m_marketTabView = new QVMarketTabView(m_menuTypes, m_menuInfo, this);
    new BorderOverlay(m_marketTabView);
    m_marketTabView->setObjectName(QStringLiteral("futuresTabBar"));
    m_marketTabView->setDelegate(this);
}

void QVFuturesController::setupTableView()
{
    m_splitView = new QSplitter(Qt::Vertical, this);
    m_splitView->setObjectName(QStringLiteral("futuresSplit"));
    m_splitView->setChildrenCollapsible(false);
    // No divider line: the contracts list draws its own along its top.
    m_splitView->setHandleWidth(1);
    m_splitView->setStyleSheet(QStringLiteral("QSplitter::handle { background: transparent; }"));
    // No parent is passed: addWidget below makes the splitter the owner of both lists.
    m_mainContractVc = QVFuturesTableController::futuresTableVcWithFuturesType(m_type, 0);
    m_futuresContractVc = QVFuturesTableController::futuresTableVcWithFuturesType(m_type, 1);
    for (QVFuturesTableController* list : {m_mainContractVc, m_futuresContractVc}) {
        list->setMinimumHeight(kListMinimum);
        list->setDelegate(this);
        m_splitView->addWidget(list);
    }
}

QPair<int, int> QVFuturesController::dividerLimits(int pageHeight)
{
    // A page 629 high gives 95 to 505. The two limits meet at 95 when the page is 219 high.
    return {kListMinimum, pageHeight - kTabBarHeight - kListMinimum};
}

QVBaseMarketListVC* QVFuturesController::list() const
{
    return m_mainContractVc->tableVc();
}

void QVFuturesController::setRequestSender(QVBaseMarketListModel::RequestSender sender)
{
    m_mainContractVc->tableVc()->listModel().setRequestSender(sender);
    // The sender is moved only on its last use; swapping these two lines would hand the other list
    // a moved-from sender.
    m_futuresContractVc->tableVc()->listModel().setRequestSender(std::move(sender));
}

void QVFuturesController::threeSecondRereshEvent()
{
    m_mainContractVc->threeSecondRereshEvent();
    m_futuresContractVc->threeSecondRereshEvent();
}

// Neither checks listType against m_menuTypes nor moves the tab bar's selection.
void QVFuturesController::setCurrentListType(qint64 listType)
{
    m_currentListType = listType;
    m_mainContractVc->setListType(listType);
    m_futuresContractVc->setListType(listType);
}

void QVFuturesController::marketTabViewDidSelectIndex(QVMarketTabView*, int index)
{
    if (index < 0 || index >= m_menuTypes.size())
        return;
    const qint64 type = m_menuTypes.at(index);
    if (type != m_currentListType)
        setCurrentListType(type);
}

// A null item leaves m_selectStock as it was, but is still passed to the lower list when it comes
// from the upper one. A choice in the lower list changes only the remembered stock.
void QVFuturesController::selectChangedWithVc(QVFuturesTableController* vc, const std::shared_ptr<QVStockModel>& item)
{
    if (item)
        m_selectStock = item;
    if (vc == m_mainContractVc)
        m_futuresContractVc->setMainFuturesStock(item);
}

void QVFuturesController::sendData(const QVariantMap& data)
{
    if (m_delegate)
        m_delegate->futuresSendData(data);
}

void QVFuturesController::sendDataFromVc(QVFuturesTableController* vc, const QVariantMap& data)
{
    // The row the main contracts list selects by itself when its rows come lists its months below
    // until the user chooses another.
    if (vc == m_mainContractVc && !m_futuresContractVc->tableVc()->listModel().secondItem()) {
        // The value is a null pointer when the entry is absent or holds another type, which the
        // test below catches.
        const auto item = data.value(QStringLiteral("item")).value<std::shared_ptr<QVStockItem>>();
        if (item && QVStockItem::isEffective(item.get())) {
            auto main = std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(*item));
            m_selectStock = main;
            m_futuresContractVc->setMainFuturesStock(main);
        }
    }
    sendData(data);
}

void QVFuturesController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_delegate)
        return;
    m_delegate->futuresRefreshLayoutRightView(true);
    // Back on the page: the right-hand panel shows the remembered row again.
    const QVStockItem* remembered = m_selectStock.get();
    if (!m_futuresContractVc->tableVc()->listModel().selectStocksM().isEmpty() && QVStockItem::isEffective(remembered)) {
        auto item = std::make_shared<QVStockItem>(QVStockItem::itemWithItem(*m_selectStock));
        m_delegate->futuresSendData({{QStringLiteral("isUSAView"), false},
                                     {QStringLiteral("item"), QVariant::fromValue(item)},
                                     {QStringLiteral("isETF"), false}});
    }
}

void QVFuturesController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QVFuturesController::layoutUI()
{
    const int W = width(), H = height();
    // The bar's side borders fall outside the page.
    m_marketTabView->setGeometry(-1, 0, W + 2, kTabBarHeight);
    // A page shorter than the bar would otherwise give a negative height.
    m_splitView->setGeometry(0, kTabBarHeight, W, qMax(0, H - kTabBarHeight));
    // The first placement gives the main contracts a little over half the height.
    if (!m_splitPlaced && H > kTabBarHeight + 2 * kListMinimum) {
        // Set once, so that later resizes do not reset a divider the user has moved. Pages up to
        // 219 high leave the flag unset and wait for a larger size.
        m_splitPlaced = true;
        const int avail = H - kTabBarHeight;
        // The second size is the remainder, so rounding loses nothing: H = 430 gives avail = 401,
        // then 220 and 181.
        m_splitView->setSizes({avail * 11 / 20, avail - avail * 11 / 20});
    }
}
