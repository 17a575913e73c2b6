/*
 * Runs a stay-on-top window that shows web pages about one security under a header with its name,
 * price and change. Setting a security requests the tab list when it is needed, subscribes to the
 * security's pushes, loads the page and redraws the header. The list arrives asynchronously and
 * rebuilds the tab strip. The page address is derived from the current tab index together with the
 * current security, so a change of either goes through updateWebUrl(). Pushed quotes touch only
 * the header, never the page.
 */
#include "quote/news/QVF10WinCtrl.h"

#include "models/chart/KLineCommon.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "net/http/HttpError.h"
#include "net/http/QVNetworking.h"
#include "ui/web/QVWebView.h"
#include "ui/web/WebTitleStrip.h"
#include "core/theme/QVAppFont.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// Height of the header band below the title strip. paintEvent() and resizeEvent() both build on
// it, so the separator line and the web view stay aligned.
constexpr int kF10TopHeight = 86;

QLabel* f10Label(QWidget* parent, const char* name, int points)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    qv::setFontPixels(f, points);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #C1CFE3; background: transparent;"));
    return l;
}

} // namespace

QVF10WinCtrl::QVF10WinCtrl(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("QVF10WinCtrl"));
    setWindowTitle(QStringLiteral("F10"));
    resize(1000, 720);
    // Kept just above the ordinary windows.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setProperty("qvWindowLevel", 1);
    // The window's close control, in a strip where a title bar holds a window's buttons.
    m_titleStrip = new QVWebTitleStrip(this);
    m_topBg = new QWidget(this);
    m_topBg->setObjectName(QStringLiteral("topBgView"));
    m_lblCodeName = f10Label(m_topBg, "lblCodeName", 16);
    m_lblPrice = f10Label(m_topBg, "lblPrice", 16);
    m_lblZd = f10Label(m_topBg, "lblZd", 13);
    m_webView = new QVWebView(this);
    m_webView->setObjectName(QStringLiteral("f10WebView"));
    m_webView->setShouldUseWebView(true);
    m_webView->setAllowBackOrForward(false);
    // No security is set yet, so the header is drawn from a null entity, and the tab list request
    // below goes out without parameters.
    _updateStockInfoUI();
    reqTabList();
}

QVF10WinCtrl::~QVF10WinCtrl() = default;

void QVF10WinCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x15, 0x19, 0x24));
    p.fillRect(QRect(0, QVWebTitleStrip::kHeight + kF10TopHeight, width(), 1), QColor(0x24, 0x2E, 0x3D));
}

void QVF10WinCtrl::resizeEvent(QResizeEvent*)
{
    const int top = QVWebTitleStrip::kHeight;
    m_titleStrip->setGeometry(0, 0, width(), top);
    m_topBg->setGeometry(0, top, width(), kF10TopHeight);
    m_lblCodeName->setGeometry(20, 8, 260, 24);
    m_lblPrice->setGeometry(290, 8, 160, 24);
    m_lblZd->setGeometry(460, 10, 240, 22);
    // The strip exists only after a tab list has arrived. It sits 10 pixels above the band's lower
    // edge: 86 - 10 - 26 puts its top at 50, and five tabs make it 500 wide.
    if (m_tabMenu)
        m_tabMenu->setGeometry(20, kF10TopHeight - 10 - 26, 100 * int(m_arrTypes.size()), 26);
    // The extra pixel leaves the separator drawn by paintEvent() uncovered. The height is clamped
    // at 0 for windows shorter than the header.
    m_webView->setGeometry(0, top + kF10TopHeight + 1, width(), qMax(0, height() - top - kF10TopHeight - 1));
}

// Switches the window to another security; a repeat of the current security code changes nothing.
void QVF10WinCtrl::setStockItem(const QVStockItem& stock)
{
    if (m_hasStock && stock.securityCode() == m_stockItem.securityCode())
        return;
    // Must be worked out before m_stockItem is overwritten, as it compares old with new. An empty
    // list also counts, so a failed tab request is tried again with the next security.
    const bool again = m_arrTypes.isEmpty() || !m_hasStock || stock.marketType() != m_stockItem.marketType() ||
                       stock.stockType() != m_stockItem.stockType();
    m_stockItem = QVStockItem::itemWithItem(stock);
    m_hasStock = true;
    // A fresh entity with only the code and data type drops the previous security's quote, so its
    // price is not shown under the new name while the first push is awaited.
    m_stockEntity = std::make_shared<QVStockModel>();
    m_stockEntity->setSecurityCode(stock.securityCode());
    m_stockEntity->setDataType(stock.dataType());
    setWindowTitle(stock.securityCode().isNull() ? QStringLiteral("F10") : stock.securityCode() + QStringLiteral(" - F10"));
    if (again)
        reqTabList();
    // Created with the first security and reused for later ones, which is why openF10Win() and
    // closeEvent() test it for null.
    if (!m_subHandler) {
        m_subHandler = std::make_unique<QVStockSubscribeSubPushManager>();
        m_subHandler->setDelegate(this);
        m_subHandler->setDelayRefresh(true);
    }
    m_subHandler->subsceibeStock(m_stockItem);
    updateWebUrl();
    _updateStockInfoUI();
}

void QVF10WinCtrl::openF10Win()
{
    show();
    raise();
    activateWindow();
    if (m_subHandler)
        m_subHandler->forceReloadData();
}

// Asks for the tabs that suit the current security. The answer replaces m_arrTypes only if its
// respCode is "0000"; on any other code or an HTTP error the existing tabs stay.
void QVF10WinCtrl::reqTabList()
{
    // Asked when the window is made and when the market or security type changes.
    const QJsonObject p = m_hasStock ? qv::f10::navParameters(m_stockItem) : QJsonObject();
    ++m_navRequests;
    // The answer can come after the window is destroyed, so the callback holds a guarded pointer
    // rather than this.
    QPointer<QVF10WinCtrl> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), QString::fromLatin1(qv::f10::kNavPath),
        p.isEmpty() ? qv::HttpParameters() : qv::HttpParameters(p),
        [self](const QJsonValue& answer) {
            if (!self)
                return;
            const QJsonObject o = answer.toObject();
            if (o.value(u"ro").toObject().value(u"respCode").toString() != u"0000")
                return;
            self->m_arrTypes.clear();
            for (const QJsonValue& v : o.value(u"data").toArray())
                self->m_arrTypes.append(qv::f10::F10Node::fromJson(v.toObject()));
            self->_setupTabMenu();
        },
        [](const qv::HttpError&) {});
}

// Finds a tab by its code, or gives -1 if the code is empty or absent; with duplicates the first
// match wins.
qint64 QVF10WinCtrl::idxForNodeCode(const QString& code) const
{
    if (code.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_arrTypes.size(); ++i)
        if (m_arrTypes.at(i).code == code)
            return i;
    return -1;
}

void QVF10WinCtrl::_setupTabMenu()
{
    if (m_arrTypes.isEmpty())
        return;
    delete m_tabMenu;
    QStringList titles;
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    for (const qv::f10::F10Node& n : m_arrTypes)
        titles << qv::f10::nodeTitle(n, language);
    QVTabView::Style style;
    QFont f = font();
    qv::setFontPixels(f, 12);
    style.font = f;
    style.fontColor = QColor(0xC1, 0xCF, 0xE3);
    style.selectColor = QColor(Qt::white);
    style.backgroundColor = QColor(0x25, 0x2C, 0x40);
    style.selectBgColor = QColor(0x47, 0x50, 0x66);
    m_tabMenu = new QVTabView(titles, style, this, m_topBg);
    m_tabMenu->setObjectName(QStringLiteral("f10TabMenu"));
    m_tabMenu->show();
    // Places the new strip at once, without waiting for a real resize. Null is accepted because
    // the handler does not use its event.
    resizeEvent(nullptr);
    // The choice is restored by code, since the same tab may stand at another index in the new
    // list. If its code was at 2 and is now at 4, tab 4 is selected; if it is gone, tab 0 is.
    const qint64 at = idxForNodeCode(m_selTabCode);
    m_tabMenu->selectTab(at >= 0 ? int(at) : 0, true);
}

void QVF10WinCtrl::tabViewDidSelectIndex(QVTabView*, int index)
{
    // Set before updateWebUrl(), which reads the index to pick the page.
    m_currentIndex = index;
    updateWebUrl();
    if (index >= 0 && index < m_arrTypes.size())
        m_selTabCode = m_arrTypes.at(index).code;
}

// Does nothing until there is both a security and a valid tab, so it can be called whichever of
// the two comes first.
void QVF10WinCtrl::updateWebUrl()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_arrTypes.size() || !m_hasStock)
        return;
    const QString address = qv::f10::tabPageAddress(m_arrTypes.at(m_currentIndex), m_stockItem);
    // The navigation names the pages; only web addresses are loaded.
    if (qv::f10::isOpenableAddress(address))
        m_webView->setURLString(address);
}

void QVF10WinCtrl::stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel* model)
{
    // Drops a push for a security other than the current one, such as one left over from before a
    // switch.
    if (!model || model->securityCode() != m_stockItem.securityCode())
        return;
    // Keeps its own copy, so the header does not depend on how long the caller's model lives.
    m_stockEntity = std::make_shared<QVStockModel>(*model);
    _updateStockInfoUI();
}

void QVF10WinCtrl::stockSubRecvPushCallBack(QVStockSubscribePushManager* m, QVStockModel* model)
{
    stockSubRecvBaseStockInfo(m, model);
}

void QVF10WinCtrl::_updateStockInfoUI()
{
    const qv::f10::HeaderTexts h = qv::f10::headerTexts(m_stockEntity.get(), m_stockItem, false);
    m_lblCodeName->setText(h.name);
    m_lblPrice->setText(h.price);
    m_lblZd->setText(h.change);
    // Grey bypasses the price comparison; otherwise the colour comes from comparing the price with
    // the previous close, and both price and change use it.
    const QColor c = h.colour == qv::f10::HeaderTexts::Colour::Grey ? QColor(Qt::lightGray)
                                                                     : KLineCommon::colorWithPrice(h.compared, h.preClose);
    const QString style = QStringLiteral("color: %1; background: transparent;").arg(c.name());
    m_lblPrice->setStyleSheet(style);
    m_lblZd->setStyleSheet(style);
}

void QVF10WinCtrl::closeEvent(QCloseEvent* event)
{
    if (m_subHandler)
        m_subHandler->unSubscribeStockInfo();
    QWidget::closeEvent(event);
}
