/*
 * Shows a security's news as a list beside a web page, in a window of its own.
 * configNewsListViewWithNewsArray rebuilds the list and picks a row; that call and the user's own
 * selections both end in tableViewSelectionDidChange, which moves the highlight and loads the
 * article. m_selectRow, an index into m_newsArray, ties the two halves together: it tells which
 * cell is marked, whether a selection is new and what a refresh loads. Messages from the page come
 * back through handleJSCallWithDataInfo, which can open a stock page.
 */
#include "quote/news/QVStockNewsWindowControler.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/session/UserModel.h"
#include "quote/model/F10Rules.h"
#include "models/quote/StockDetailServices.h"
#include "quote/news/QVStockNewsCell.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/web/QVWebView.h"
#include "ui/web/QVWebViewJSHandler.h"
#include "ui/web/WebTitleStrip.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWebEngineView>

QVStockNewsWindowControler::QVStockNewsWindowControler(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("QVStockNewsWindowControler"));
    resize(1000, 680);
    setupUI();
}

QVStockNewsWindowControler::~QVStockNewsWindowControler() = default;

void QVStockNewsWindowControler::setupUI()
{
    m_titleStrip = new QVWebTitleStrip(this);
    m_tableBg = new QWidget(this);
    m_tableBg->setObjectName(QStringLiteral("tableBgView"));
    m_tableBg->setStyleSheet(QStringLiteral("#tableBgView { border: 1px solid #c5c5c5; background: white; }"));
    m_table = new QListWidget(m_tableBg);
    m_table->setObjectName(QStringLiteral("newsReaderList"));
    m_table->setFrameShape(QFrame::NoFrame);
    // The list's own selection colour is switched off because each cell paints its chosen state
    // itself.
    m_table->setStyleSheet(QStringLiteral("QListWidget { background: white; } QListWidget::item:selected { background: transparent; }"));
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_table, &QListWidget::currentRowChanged, this, &QVStockNewsWindowControler::tableViewSelectionDidChange);
    m_webView = new QVWebView(this);
    m_webView->setObjectName(QStringLiteral("newsReaderWeb"));
    m_webView->setAllowBackOrForward(false);
    m_webView->setFollowTheme(false);
    // The handler holds a guarded pointer, so a message delivered after the window is gone does
    // nothing.
    QPointer<QVStockNewsWindowControler> self(this);
    m_webView->jsHandler().injectJSString(QVWebViewJSHandler::kToNative, [self](const QVariant& data) {
        if (self)
            self->handleJSCallWithDataInfo(data.toMap());
    });
    // Must follow the creation of m_titleStrip, the button's parent, and precede the layout, which
    // positions the button.
    setupMoreInteractUI();
    layoutWithFrameSize(size());
}

int QVStockNewsWindowControler::listWidthFor(int windowWidth, bool capped)
{
    const int third = windowWidth / 3;
    return capped ? qMin(third, kMaxListWidth) : third;
}

void QVStockNewsWindowControler::layoutWithFrameSize(const QSize& size)
{
    // The first layout, from setupUI, takes a plain third of the width; later ones are capped at
    // kMaxListWidth. At 1000 points the first gives 1000 / 3 = 333 for the list and 667 for the
    // page, and the button starts at 1000 - 24 = 976.
    const int listW = listWidthFor(size.width(), m_laidOut);
    m_laidOut = true;
    // The title strip across the top holds the close control and the "more" button; the list
    // and the page share what is below it.
    const int top = QVWebTitleStrip::kHeight;
    const int below = qMax(0, size.height() - top);
    m_titleStrip->setGeometry(0, 0, size.width(), top);
    m_tableBg->setGeometry(0, top, listW, below);
    // Inset by one on each side so that the list does not cover the border of m_tableBg.
    m_table->setGeometry(1, 1, qMax(0, listW - 2), qMax(0, below - 2));
    m_webView->setGeometry(listW, top, qMax(0, size.width() - listW), below);
    m_moreButton->setGeometry(size.width() - 8 - 16, (top - 16) / 2, 16, 16);
}

void QVStockNewsWindowControler::resizeEvent(QResizeEvent*)
{
    if (size() == m_currentSize)
        return;
    layoutWithFrameSize(size());
    m_currentSize = size();
}

void QVStockNewsWindowControler::configNewsListViewWithNewsArray(const QList<QVNewsItem>& items, const QVStockItem& stock,
                                                                 const QString& newID)
{
    // Another security makes the old index meaningless; clearing it lets even row 0 count as a new
    // selection below and load its article. For the same security the index stays, so choosing the
    // same row again does not reload the page.
    if (!m_hasStock || stock.securityCode() != m_stockItem.securityCode())
        m_selectRow = kNotFound;
    m_stockItem = stock;
    m_hasStock = true;
    // The format's two "%@" take the name and the code, in that order.
    QString title = QVLocalizedString("个股资讯-%@(%@)");
    for (const QString& part : {stock.name(), stock.securityCode()})
        if (const qsizetype at = title.indexOf(QStringLiteral("%@")); at >= 0)
            title.replace(at, 2, part);
    setWindowTitle(title);
    // An id that is not in the list falls back to row 0; if it occurs more than once, the last
    // match wins.
    int row = 0;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).id_p == newID)
            row = i;
    m_newsArray = items;
    // Clearing, filling and setCurrentRow would otherwise emit currentRowChanged in the middle of
    // the rebuild. The selection is handled once, by the direct call at the end.
    const QSignalBlocker block(m_table);
    m_table->clear();
    for (const QVNewsItem& item : items) {
        auto* entry = new QListWidgetItem(m_table);
        entry->setSizeHint(QSize(0, QVStockNewsCell::kRowHeight));
        auto* cell = new QVStockNewsCell;
        cell->setModel(item);
        // The list takes ownership of the cell here and deletes it with its item on clear().
        m_table->setItemWidget(entry, cell);
    }
    // The cells are new and start unmarked. If the row is unchanged, tableViewSelectionDidChange
    // returns early and would not mark it, so the mark is restored here; if it differs, that
    // method moves the mark.
    if (m_selectRow != kNotFound && m_selectRow < items.size())
        if (auto* cell = qobject_cast<QVStockNewsCell*>(m_table->itemWidget(m_table->item(int(m_selectRow)))))
            cell->setIsChoosed(true);
    m_table->setCurrentRow(row);
    // The chosen row at the top (row height x row index, as far as the list reaches); the view
    // lays itself out first when it has not yet.
    if (QListWidgetItem* at = m_table->item(row))
        m_table->scrollToItem(at, QAbstractItemView::PositionAtTop);
    tableViewSelectionDidChange(row);
}

void QVStockNewsWindowControler::tableViewSelectionDidChange(int row)
{
    // A negative row means that the list has no current item. The last test keeps a repeated
    // selection from loading the article and reporting the click twice.
    if (m_newsArray.isEmpty() || row < 0 || row >= m_newsArray.size() || row == m_selectRow)
        return;
    if (m_selectRow != kNotFound && m_selectRow < m_newsArray.size())
        if (auto* old = qobject_cast<QVStockNewsCell*>(m_table->itemWidget(m_table->item(int(m_selectRow)))))
            old->setIsChoosed(false);
    if (auto* cell = qobject_cast<QVStockNewsCell*>(m_table->itemWidget(m_table->item(row))))
        cell->setIsChoosed(true);
    m_selectRow = row;
    const QVNewsItem& item = m_newsArray.at(row);
    // An article is a web page; any other kind of address stays unopened.
    if (qv::f10::isOpenableAddress(item.URL)) {
        m_webView->setURLString(item.URL);
        ++m_pageLoads;
    }
    QVZHelper::defaultHelper().dataCollectForKeyAndValue(QStringLiteral("Information_Clicks"),
                                                         QVariantMap{{QStringLiteral("newsId"), item.id_p}});
}

// Handles a page message whose type is STOCK_DETAIL and whose data carries code, name and
// dataType; other types are ignored. Market type 1 needs ASharePermission and type 2 needs
// displayUSMarket, while other markets pass without a check. If no openStockPage service is set,
// nothing happens.
void QVStockNewsWindowControler::handleJSCallWithDataInfo(const QVariantMap& info)
{
    if (info.value(QStringLiteral("type")).toString() != u"STOCK_DETAIL")
        return;
    const QVariantMap data = info.value(QStringLiteral("data")).toMap();
    const QVStockItem stock = QVStockItem::itemWithCode(data.value(QStringLiteral("code")).toString(),
                                                        data.value(QStringLiteral("name")).toString(),
                                                        data.value(QStringLiteral("dataType")).toString());
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    if (stock.marketType() == 1 && !p.ASharePermission)
        return;
    if (stock.marketType() == 2 && !p.displayUSMarket)
        return;
    if (const auto& open = qv::StockDetailServices::current().openStockPage)
        open(stock);
}

void QVStockNewsWindowControler::setupMoreInteractUI()
{
    m_moreButton = new QPushButton(m_titleStrip);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setFlat(true);
    m_moreButton->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_news_more"))));
    m_moreButton->setIconSize(QSize(16, 16));
    m_moreButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(m_moreButton, &QPushButton::clicked, this, &QVStockNewsWindowControler::_moreInteractAction);
}

void QVStockNewsWindowControler::_moreInteractAction()
{
    // The menu is built on the first click and kept, so its texts stay in the language of that
    // moment.
    if (!m_moreMenu) {
        m_moreMenu = new QMenu(this);
        m_moreMenu->setObjectName(QStringLiteral("moreMenu"));
        m_moreMenu->addAction(QVLocalizedString("刷新"), this, &QVStockNewsWindowControler::_refreshWebPage);
        m_moreMenu->addAction(QVLocalizedString("复制链接"), this, &QVStockNewsWindowControler::_copyLinkToPasteboard);
        m_moreMenu->addAction(QVLocalizedString("在浏览器中打开"), this, &QVStockNewsWindowControler::_openInSafari);
    }
    activateWindow();
    raise();
    // Twelve points left of the button and 13 below it: with a height of 16, the menu's top is 29
    // below the button's top. The point is fixed before the delay, so moving the window meanwhile
    // does not shift it.
    const QPoint at = m_moreButton->mapToGlobal(QPoint(-12, m_moreButton->height() + 13));
    QPointer<QMenu> menu(m_moreMenu);
    QTimer::singleShot(50, this, [menu, at] {
        if (menu)
            menu->popup(at);
    });
}

void QVStockNewsWindowControler::_refreshWebPage()
{
    // The index can outlive its list: a shorter list for the same security may leave it past the
    // end.
    if (m_selectRow == kNotFound || m_selectRow >= m_newsArray.size())
        return;
    // Loads the selected article's own address again, even if the reader has since followed a link
    // to another page.
    const QString url = m_newsArray.at(m_selectRow).URL;
    if (url.isEmpty() || !qv::f10::isOpenableAddress(url))
        return;
    m_webView->setURLString(url);
    ++m_pageLoads;
}

QString QVStockNewsWindowControler::currentWebUrl()
{
    // Starts from the address last given to the web view and prefers the one the inner view is
    // really at, so links followed in the page count. While that view is empty or at an "about"
    // address such as about:blank, the given address stands. Copying and opening in the browser
    // both use this result, after readerShareAddress has adapted it with the client's language.
    QString address = m_webView->URLString();
    if (QWebEngineView* inner = m_webView->currentWebView(); inner && inner->url().isValid() && !inner->url().isEmpty() &&
                                                             inner->url().scheme() != u"about")
        address = inner->url().toString(QUrl::FullyEncoded);
    return qv::f10::readerShareAddress(address, QVClientConfig::shareClientConfig().languageString());
}

void QVStockNewsWindowControler::_copyLinkToPasteboard()
{
    const QString address = currentWebUrl();
    if (address.isEmpty())
        return;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(address);
}

void QVStockNewsWindowControler::_openInSafari()
{
    const QString address = currentWebUrl();
    if (address.isEmpty() || !qv::f10::isOpenableAddress(address))
        return;
    // A host can set openInBrowser to take over the opening; otherwise the shared helper does it.
    if (openInBrowser)
        openInBrowser(address);
    else
        CommonToolsUI::openUrlOnSafari(address);
}
