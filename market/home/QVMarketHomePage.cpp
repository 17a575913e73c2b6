/*
 * Holds what a market page needs around its own lists: the tab bar, the child page on screen, the
 * pop-up grid and the links to the root page. A subclass fills m_menuInfo, calls buildBar, which
 * takes the titles from it, and puts a child up with addSubView, which hides the previous one.
 * Child pages belong to this page and are laid over contentView's rectangle, not placed inside it.
 * Their reports pass up through m_delegate, their stock clicks through the two blocks and their
 * requests through m_sender.
 */
#include "market/home/QVMarketHomePage.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/common/TextNumber.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/security/QVStockModel.h"
#include "market/hot/QVHotDashboardPage.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Titled page

QVMarketTitledPage::QVMarketTitledPage(const QString& title, bool wantsRightView, MarketSendDataDelegate* page,
                                       QWidget* parent)
    : QWidget(parent), m_wantsRightView(wantsRightView), m_page(page)
{
    setObjectName(QStringLiteral("QVMarketTitledPage"));
    m_title = new QVLabel(title, this);
    m_title->setObjectName(QStringLiteral("marketTitledPageTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    QFont font = m_title->font();
    qv::setFontPixels(font, 16);
    m_title->setFont(font);
    qv::followTheme(this);
}

QString QVMarketTitledPage::title() const
{
    return m_title->text();
}

void QVMarketTitledPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVMarketTitledPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_page)
        m_page->refreshLayoutRightView(m_wantsRightView);
}

void QVMarketTitledPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(0, 0, width(), height());
}

// ---------------------------------------------------------------------------------------------
// Market page

QVMarketHomePage::QVMarketHomePage(int marketType, QWidget* parent) : QWidget(parent), m_marketType(marketType)
{
    m_topMenu = new QWidget(this);
    m_topMenu->setObjectName(QStringLiteral("topMenu"));
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

QVMarketHomePage::~QVMarketHomePage()
{
    // The pop-up window's parent is the top-level window, not this page, yet its delegate is this
    // page, so it must not outlive it. The QPointer is null when the window has already gone.
    if (m_popWindow)
        delete m_popWindow.data();
}

void QVMarketHomePage::setRequestSender(QVBaseMarketListModel::RequestSender sender)
{
    m_sender = std::move(sender);
    if (m_hotVc)
        m_hotVc->setRequestSender(m_sender);
    for (const QPointer<QVMarketListPage>& page : std::as_const(m_children))
        if (page)
            page->listModel().setRequestSender(m_sender);
}

// Sender, delegates and blocks are in place before viewDidLoad, so whatever the page asks or
// reports while loading already has its destination. Joining m_children lets a later
// setRequestSender reach it.
void QVMarketHomePage::prepareChild(QVMarketListPage* page)
{
    page->setObjectName(QString::fromLatin1(page->metaObject()->className()));
    page->hide();
    if (m_sender)
        page->listModel().setRequestSender(m_sender);
    page->setDelegate(this);
    page->setEventDelegate(this);
    page->setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock && m_jumpToStockBlock)
            m_jumpToStockBlock(QVStockItem::itemWithItem(*stock));
    });
    page->setTradeStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock && m_dealBlock)
            m_dealBlock(QVStockItem::itemWithItem(*stock));
    });
    page->viewDidLoad();
    m_children.append(page);
}

QVMarketTitledPage* QVMarketHomePage::titledPage(qint64 listType)
{
    // operator[] adds a null entry for a new type, and the reference writes the new page straight
    // into it. The remainder decides on the right panel: 3000 % 1000 is 0, so none; 3008 leaves 8,
    // so it is wanted.
    QVMarketTitledPage*& page = m_titledPages[listType];
    if (!page) {
        // The hot dashboards (x000) want no right panel; the comparison lists do.
        page = new QVMarketTitledPage(QVLocalizedString(m_menuInfo.value(listType).toUtf8().constData()),
                                      listType % 1000 != 0, this, this);
        page->hide();
    }
    return page;
}

QVHotDashboardPage* QVMarketHomePage::hotVc()
{
    if (!m_hotVc) {
        QVHotDashboardPage* page = nullptr;
        if (m_marketType == 2)
            page = new QVUSMarketHot(this);
        else if (m_marketType == 3)
            page = new QVHSMarketHot(this);
        else
            page = new QVHKMarketHot(this);
        page->hide();
        page->setDelegate(this);
        if (m_sender)
            page->setRequestSender(m_sender);
        // The guarded pointer lets a late call of the block do nothing once the page is gone.
        QPointer<QVMarketHomePage> self(this);
        page->setHotBlock([self](const QVStockItem& stock) {
            if (self && self->m_jumpToStockBlock)
                self->m_jumpToStockBlock(stock);
        });
        m_hotVc = page;
    }
    return m_hotVc;
}

void QVMarketHomePage::addSubView(QWidget* view, bool upwardOnePixel)
{
    // Showing the same view again must not hide it first. The view and its offset are recorded
    // before layoutShown, which reads both, and raise() brings the view above contentView, its
    // sibling.
    if (m_shown && m_shown != view)
        m_shown->hide();
    m_shown = view;
    m_shownUpward = upwardOnePixel;
    layoutShown();
    view->show();
    view->raise();
}

void QVMarketHomePage::removeShown()
{
    if (m_shown)
        m_shown->hide();
    m_shown = nullptr;
}

void QVMarketHomePage::layoutShown()
{
    if (!m_shown)
        return;
    // Flush: contentView's frame; one pixel upward: its top 1 point above contentView's.
    const QRect area = m_contentView->geometry();
    // Only the top moves: with contentView at (0, 32) and 800 by 568, the upward page gets (0, 31)
    // and 800 by 569, so the bottom edge stays.
    m_shown->setGeometry(m_shownUpward ? area.adjusted(0, -1, 0, 0) : area);
}

void QVMarketHomePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The order matters, since the bar is sized from topMenu and the shown page from contentView.
    // At a height of 600 the menu takes 32, the bar 30 of those from y = 1, and the content 568.
    m_topMenu->setGeometry(0, 0, width(), kTopMenuHeight);
    m_contentView->setGeometry(0, kTopMenuHeight, width(), std::max(0, height() - kTopMenuHeight));
    if (m_marketTabView)
        m_marketTabView->setGeometry(0, 1, m_topMenu->width(), std::max(0, m_topMenu->height() - 2));
    layoutShown();
}

void QVMarketHomePage::buildBar(const QList<qint64>& types)
{
    // deleteLater leaves the old bar alive until control is back in the event loop, so a rebuild
    // started from one of its own calls can still return into it. Hiding it keeps it from showing
    // beside the new one meanwhile.
    if (m_marketTabView) {
        m_marketTabView->hide();
        m_marketTabView->deleteLater();
    }
    m_menuTypes = types;
    QHash<qint64, QString> titles;
    for (qint64 t : types)
        titles.insert(t, QVLocalizedString(m_menuInfo.value(t).toUtf8().constData()));
    m_marketTabView = new QVMarketTabView(types, titles, m_topMenu);
    m_marketTabView->setDelegate(this);
    m_marketTabView->setGeometry(0, 1, m_topMenu->width(), std::max(0, m_topMenu->height() - 2));
    // A child made after its parent is on screen stays hidden until shown.
    m_marketTabView->show();
}

void QVMarketHomePage::relabel(qint64 listType, const QString& title)
{
    const int p = positionOfType(listType);
    if (p >= 0 && m_marketTabView)
        m_marketTabView->updateBtnViewTitleWithTitle(title, p, false);
}

void QVMarketHomePage::saveData(qint64 listType, const QVariant& item)
{
    if (m_saveDataDelegate)
        m_saveDataDelegate->saveDataWithMarketTypeSecondItem(m_marketType, QString::number(listType), item);
}

// ---- Upward reports

void QVMarketHomePage::sendData(const QVariantMap& data)
{
    if (m_delegate)
        m_delegate->sendData(data);
}

void QVMarketHomePage::threeSecondsRefresh()
{
    if (m_delegate)
        m_delegate->threeSecondsRefresh();
}

void QVMarketHomePage::refreshLayoutRightView(bool show)
{
    if (m_delegate)
        m_delegate->refreshLayoutRightView(show);
}

void QVMarketHomePage::selectChangedWithVc(QVBaseMarketListModel* model, const std::shared_ptr<QVStockModel>& stock)
{
    if (m_delegate)
        m_delegate->selectChangedWithVc(model, stock);
}

// ---- Grid

QRect QVMarketHomePage::anchorOf(QVMarketTabViewBtnView* button) const
{
    // QRect::right() and bottom() name the last pixel inside, which is why the callers add 1 to
    // get the edge itself.
    return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
}

QRect QVMarketHomePage::screenRect() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

void QVMarketHomePage::openFixedGrid(QVMarketTabViewBtnView* button, const QJsonArray& items, int gridType,
                                     int rowsPerColumn, const QString& selectedCode)
{
    const QRect anchor = anchorOf(button);
    // The double keeps the fraction for ceil: 25 items at 10 a column give 2.5, so 3 columns of 10
    // rows, and 4 items give 1 column of 4 rows.
    const int columns = int(std::ceil(double(items.size()) / rowsPerColumn));
    // A list shorter than a column makes the window as tall as its items, not as a full column.
    const int rows = fixedGridRows(int(items.size()), rowsPerColumn);
    const int w = columns * QVShowView::kFixedCellWidth;
    const int h = (rows + 1) * QVShowView::kRowHeight;
    // The window's top edge on the button's bottom edge, kept 5 points inside the screen.
    const QRect first(anchor.left(), anchor.bottom() + 1, w, h);
    const QRect frame = placeFixedGrid(anchor, QSize(w, h));
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(first, window());
        m_popWindow->setObjectName(QStringLiteral("marketGridWindow"));
        m_popWindow->setPopDelegate(this);
    }
    m_popWindow->setGeometry(frame);
    m_showViewType = gridType;
    auto* grid = new QVShowView(QRect(QPoint(0, 0), frame.size()), items, rows, true, selectedCode, gridType);
    grid->setDelegate(this);
    m_showView = grid;
    m_popWindow->setContentView(grid);
    m_popWindow->popUpWindow();
}

int QVMarketHomePage::fixedGridRows(int itemCount, int rowsPerColumn)
{
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order. With 10 rows a column, 0 items give 1, 4 give 4 and 25 give 10.
    return std::clamp(itemCount, 1, std::max(1, rowsPerColumn));
}

int QVMarketHomePage::scrollingGridHeight(int itemCount, int height)
{
    // The whole grid: its top band and its rows; a longer one scrolls in the given height.
    return std::min(height, (QVShowView::scrollingRows(itemCount) + 1) * QVShowView::kRowHeight);
}

QRect QVMarketHomePage::placeFixedGrid(const QRect& anchor, const QSize& size) const
{
    // The window's top edge on the button's bottom edge, kept 5 points inside the screen.
    QRect frame(QPoint(anchor.left(), anchor.bottom() + 1), size);
    const QRect screen = screenRect();
    // On a screen 1920 wide a window of 300 at x = 1800 would end at 2100, so it moves to 1615;
    // one at x = 2 moves to 5. Only the horizontal place is corrected.
    if (frame.x() + size.width() + 5 > screen.right() + 1)
        frame.moveLeft(screen.right() + 1 - 5 - size.width());
    else if (screen.left() > frame.x() - 5)
        frame.moveLeft(screen.left() + 5);
    return frame;
}

void QVMarketHomePage::openScrollingGrid(QVMarketTabViewBtnView* button, const QJsonArray& items, int gridType,
                                         int height, const QString& selectedCode)
{
    const QRect anchor = anchorOf(button);
    const int w = QVShowView::kScrollDocumentWidth;
    height = scrollingGridHeight(int(items.size()), height);
    const QRect first(anchor.left(), anchor.bottom() + 1, w, height);
    QRect frame = first;
    const QRect screen = screenRect();
    // The test reserves 700 to the right of the button. On a screen 1920 wide a button from 1300
    // to 1380 fails it, as 1380 + 700 is 2080, and the window starts at 600; with a button from
    // 400 to 480 it starts at 400.
    if (anchor.right() + 1 + 700 > screen.width())
        frame.moveLeft(anchor.left() - 700);
    else if (anchor.left() < 0)
        frame.moveLeft(0);
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(first, window());
        m_popWindow->setObjectName(QStringLiteral("marketGridWindow"));
        m_popWindow->setPopDelegate(this);
    }
    m_popWindow->setGeometry(frame);
    // Recorded for the closing callback, which is handed only the window.
    m_showViewType = gridType;
    QVShowView* grid = QVShowView::scrollingGrid(QRect(QPoint(0, 0), frame.size()), items, selectedCode, gridType);
    grid->setDelegate(this);
    grid->scrollView()->scrollToTop();
    grid->updateSelectedItemColor();
    m_showView = grid;
    m_popWindow->setContentView(grid);
    m_popWindow->popUpWindow();
}

void QVMarketHomePage::qvPopWindowWillClosed(QVPopWindow*)
{
}

void QVMarketHomePage::tableViewDoubleClickEventWithVc(QVMarketListPage* v, const QVBaseMarketListModel::Row& r, bool s)
{
    if (!v || !r || !r->stockModel())
        return;
    const QVStockItem stock = QVStockItem::itemWithItem(*r->stockModel());
    // A row without a code (the reset of an outside re-sort) is never a constituent.
    if (s && !stock.securityCode().isEmpty()) {
        if (m_jumpToStockBlock)
            m_jumpToStockBlock(stock);
    } else {
        jumpToSecondListWithType(v->stockListType(), stock);
    }
    // Set after the jump from the same code: a row with one leaves the list on the second level, a
    // row without one returns it to the first.
    v->setIsSecondList(!stock.securityCode().isEmpty());
}

QList<QVStockItem> QVMarketHomePage::finacingItems()
{
    return {QVStockItem::itemWithCode(QStringLiteral("0"), QVLocalizedString("可融资融券股票"), QString()),
            QVStockItem::itemWithCode(QStringLiteral("1"), QVLocalizedString("仅可融资股票"), QString()),
            QVStockItem::itemWithCode(QStringLiteral("2"), QVLocalizedString("仅可融券股票"), QString())};
}

QList<QVStockItem> QVMarketHomePage::configuredIndexItems(const QString& listKey, const QString& allDataType)
{
    const QJsonObject info = QVClientConfig::shareClientConfig().indexInfo();
    // The request is only started here; the caller gets the items read last, none before the first
    // successful read, and a later call picks up the new lists.
    if (info.isEmpty()) {
        QVClientConfigRequests::shared().requestAllIndexStocks();
        return m_indexItems;
    }
    // The all-index entry does not depend on the configured list, so a missing listKey gives a
    // menu of just this one.
    QList<QVStockItem> items{QVStockItem::itemWithCode(QString(), QVLocalizedString("全部指数"), allDataType)};
    for (const QJsonValue& v : info.value(listKey).toArray()) {
        const QJsonObject o = v.toObject();
        items.append(QVStockItem::itemWithCode(qv::jsonScalarText(o.value(u"code")), o.value(u"name").toString(),
                                               qv::jsonScalarText(o.value(u"dataType"))));
    }
    m_indexItems = items;
    return items;
}
