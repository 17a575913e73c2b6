/*
 * Runs a native quote header above one embedded web page and keeps both on the same security.
 * Choosing a security relabels the header, moves the subscription and then messages the loaded
 * page or loads an address. Quotes matching the current security update the header, which passes a
 * changed price on to the page. Nothing about prices goes out before a load has finished; the
 * finish handler sets the flag for that and sends theme, locale, colour convention and price. The
 * page answers through one bridge handler, registered at construction, opening and activation and
 * removed on closing.
 */
#include "quote/news/QVNewF10WinCtrl.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/F10Rules.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/web/QVWebViewJSHandler.h"
#include "ui/web/WebTitleStrip.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QWebEngineView>

namespace {

QColor f10Skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QLabel* newF10Label(QWidget* parent, const char* name, int points)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    qv::setFontPixels(f, points);
    l->setFont(f);
    // The colour is written into the style sheet here, so a later skin does not reach the label
    // until a new sheet is set.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(f10Skin("kTheme_t_main").name()));
    return l;
}

} // namespace

// Qt::Window makes this a top-level window even when it is given a parent.
QVNewF10WinCtrl::QVNewF10WinCtrl(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("QVNewF10WinCtrl"));
    setWindowTitle(QStringLiteral("F10"));
    // Kept just above the ordinary windows.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setProperty("qvWindowLevel", 1);
    setMinimumSize(880, 620);
    // The window is still hidden, so Qt holds the resize event back until it is shown; by then the
    // labels and the web view that resizeEvent places exist.
    resize(1000, 720);
    m_nameLabel = newF10Label(this, "nameLabel", 16);
    m_priceLabel = newF10Label(this, "priceLabel", 16);
    m_zdLabel = newF10Label(this, "zdLabel", 13);
    m_delayBtn = new QPushButton(this);
    m_delayBtn->setObjectName(QStringLiteral("delayBtn"));
    m_delayBtn->setFlat(true);
    m_delayBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(m_delayBtn, &QPushButton::clicked, this, &QVNewF10WinCtrl::delayQuoteRefreshAction);
    // The window's close control in its title bar, where a window's own buttons stand.
    m_closeButton = qv::webWindowCloseButton(this);
    m_webView = new QVWebView(this);
    m_webView->setObjectName(QStringLiteral("f10WebView"));
    m_webView->setShouldUseWebView(false);
    m_webView->setAllowBackOrForward(false);
    m_webView->setDelegate(this);
    registerToNative();
    // Without a model this fills the header for the state before any quote. It ends in
    // layoutHeader, so the labels, the delay button and the close button must have been made
    // above.
    setStockPriceData(nullptr);
    setDelayBtnUI();
    // A skin switch recolours the header (the labels' colours are set, not painted).
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        m_nameLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(f10Skin("kTheme_t_main").name()));
        update();
    });
}

QVNewF10WinCtrl::~QVNewF10WinCtrl() = default;

void QVNewF10WinCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), f10Skin("kTheme_kmain_bg"));
    // The title bar in the pop-up title fill ("kTheme_entrust_tit" is a title's text colour: a
    // black strip in the white skin).
    p.fillRect(QRect(0, 0, width(), kTitleBarHeight), f10Skin("kTheme_pop_tit"));
    // This line takes row 29, the last of the title bar. The one below the header takes row 80,
    // which the web view leaves free by starting at 81.
    p.fillRect(QRect(0, kTitleBarHeight - 1, width(), 1), f10Skin("kTheme_l_main"));
    p.fillRect(QRect(0, kTitleBarHeight + kHeaderHeight, width(), 1), f10Skin("kTheme_pop_l_grid"));
}

void QVNewF10WinCtrl::resizeEvent(QResizeEvent*)
{
    layoutHeader();
    const int y = kTitleBarHeight;
    // In a window 720 high the page gets 720 - 30 - 50 - 1 = 639 pixels; a window too low for the
    // header gives 0, not a negative height.
    m_webView->setGeometry(0, y + kHeaderHeight + 1, width(), qMax(0, height() - y - kHeaderHeight - 1));
}

void QVNewF10WinCtrl::layoutHeader()
{
    const int y = kTitleBarHeight;
    // A name longer than its 300 points (a long English one) widens its label and moves the
    // price, the change and the delay mark along.
    const int nameWidth = qMax(300, m_nameLabel->fontMetrics().horizontalAdvance(m_nameLabel->text()) + 4);
    // A name measuring 346 pixels makes the label 350 wide, so dx is 50 and the price starts at
    // 380 instead of 330.
    const int dx = nameWidth - 300;
    m_nameLabel->setGeometry(20, y + 12, nameWidth, 26);
    m_priceLabel->setGeometry(330 + dx, y + 12, 160, 26);
    m_zdLabel->setGeometry(500 + dx, y + 14, 220, 22);
    m_delayBtn->setGeometry(730 + dx, y + 15, 20, 20);
    m_closeButton->move(QVWebTitleStrip::kCloseLeading, (kTitleBarHeight - m_closeButton->height()) / 2);
}

QVStockSubscribeSubPushManager& QVNewF10WinCtrl::subHandler()
{
    // Made on first use, by setStockItem. The other methods test m_subHandler instead of calling
    // this, so that opening or closing a window without a security creates no subscription.
    if (!m_subHandler) {
        m_subHandler = std::make_unique<QVStockSubscribeSubPushManager>();
        m_subHandler->setDelegate(this);
        m_subHandler->setDelayRefresh(true);
        // The block may outlive the window, so it holds a guarded pointer that turns null when the
        // window is destroyed.
        QPointer<QVNewF10WinCtrl> self(this);
        m_subHandler->setHqPermissionSwitchBlock([self](QVStockSubscribeSubPushManager*) {
            if (self)
                self->setDelayBtnUI();
        });
    }
    return *m_subHandler;
}

// Read afresh on each call. Page loads and the origin test in handleToNative both use it, so they
// follow the same setting.
QString QVNewF10WinCtrl::baseAddress() const
{
    const QString configured = QVClientConfig::shareClientConfig().urls().valueForKey(QStringLiteral("F10_INDEX"));
    if (!configured.isEmpty())
        return configured;
    return QVClientConfig::shareClientConfig().debuger().hostUrl() + QLatin1String(qv::f10::kDefaultIndexPath);
}

void QVNewF10WinCtrl::setStockItem(const QVStockItem& stock, const QVariantMap& path)
{
    // An item without a code is ignored and the former security stays.
    if (stock.securityCode().isEmpty())
        return;
    // The same security again needs neither a new subscription nor a message. With a path it still
    // goes on, because the path asks for a particular page.
    if (m_hasStock && stock.securityCode() == m_stockItem.securityCode() && !qv::f10::hasPath(path)) {
        setDelayBtnUI();
        return;
    }
    m_stockItem = QVStockItem::itemWithItem(stock);
    m_hasStock = true;
    // Both prices belong to the former security. While the header's is empty tellPageThePrice
    // sends nothing, so an old price cannot go out with the new code.
    m_headerPrice.clear();
    m_pagePrice.clear();
    const QString shown = m_stockItem.codeShowed();
    m_nameLabel->setText(shown.isEmpty() ? QStringLiteral("-- --") : shown + u' ' + m_stockItem.name());
    layoutHeader();
    subHandler().subsceibeStock(m_stockItem);
    // The options message carries only the code and the data type, so a request with a path has to
    // load an address even when the page is up.
    if (m_hasLoadRef && !qv::f10::hasPath(path)) {
        ++m_optionMessages;
        m_webView->jsHandler().callJSHandler(QVWebViewJSHandler::kSetF10Options,
                                             QVariantMap{{QStringLiteral("securityCode"), m_stockItem.securityCode()},
                                                         {QStringLiteral("dataType"), m_stockItem.dataType()}});
    } else {
        updateWebUrlSpecifiedPathWithInfo(path);
    }
    setDelayBtnUI();
}

void QVNewF10WinCtrl::updateWebUrlSpecifiedPathWithInfo(const QVariantMap& path)
{
    const QString address = qv::f10::webPageAddress(baseAddress(), baseAddress(), m_stockItem, path);
    // An address that cannot be opened leaves the present page in place and is not counted as a
    // load.
    if (!qv::f10::isOpenableAddress(address))
        return;
    ++m_pageLoads;
    m_webView->setURLString(address);
}

void QVNewF10WinCtrl::openF10Win()
{
    // Half the window's size taken from the screen's centre gives the top-left corner: for 1000 x
    // 720 on a free area of 1920 x 1080 at the origin, (959, 539) - (499, 359) = (460, 180).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    if (m_subHandler)
        m_subHandler->forceReloadData();
    // The same object is shown again after a close, and closeEvent has removed the handler.
    registerToNative();
}

void QVNewF10WinCtrl::registerToNative()
{
    QPointer<QVNewF10WinCtrl> self(this);
    m_webView->jsHandler().injectJSString(QVWebViewJSHandler::kToNative, [self](const QVariant& data) {
        if (!self)
            return;
        // The address is read when the message arrives, so the origin test judges the page shown
        // at that moment.
        QWebEngineView* view = self->m_webView->currentWebView();
        self->handleToNative(data, view ? view->url() : QUrl());
    });
}

void QVNewF10WinCtrl::handleToNative(const QVariant& data, const QUrl& page)
{
    // Only the configured web application may have the terminal act.
    if (!qv::f10::isSameOrigin(page, QUrl(baseAddress())))
        return;
    // Data that is not a map converts to an empty one; its type is then empty and the message is
    // dropped below.
    const QVariantMap info = data.toMap();
    const QString type = info.value(QStringLiteral("type")).toString();
    // The page says its bridge handlers are in place (a load may finish before they are): it
    // gets the theme, locale and colour convention again.
    if (type == u"F10_READY") {
        setF10WebViewConfigInfo();
        // Forced, because the page may have missed an equal price sent before its handlers stood.
        tellPageThePrice(true);
        return;
    }
    if (type != u"OPEN_URL_WITH_BROWSER")
        return;
    const QString url = info.value(QStringLiteral("data")).toMap().value(QStringLiteral("url")).toString();
    if (url.isEmpty() || !qv::f10::isOpenableAddress(url))
        return;
    if (openInBrowser)
        openInBrowser(url);
    else
        CommonToolsUI::openUrlOnSafari(url);
}

// Can be repeated at will, since it sends the full present settings and keeps no record. An unset
// theme preference converts to 0 and gives "light"; an unset colour preference gives "0".
void QVNewF10WinCtrl::setF10WebViewConfigInfo()
{
    QVWebViewJSHandler& js = m_webView->jsHandler();
    const bool dark = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey)).toInt() == 1;
    js.callJSHandler(QVWebViewJSHandler::kSetF10Theme, dark ? QStringLiteral("dark") : QStringLiteral("light"));
    js.callJSHandler(QVWebViewJSHandler::kSetF10Locale, QVClientConfig::shareClientConfig().languageString());
    const bool colour = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kColorSureKey)).toBool();
    js.callJSHandler(QVWebViewJSHandler::kSetF10ColorType, colour ? QStringLiteral("1") : QStringLiteral("0"));
}

void QVNewF10WinCtrl::qvWebViewDidFinishLoad(QVWebView*)
{
    // Stays true after the first load. A later load starts with a page that knows nothing, which
    // is why everything is sent again here.
    m_hasLoadRef = true;
    setF10WebViewConfigInfo();
    tellPageThePrice(true);
}

void QVNewF10WinCtrl::tellPageThePrice(bool again)
{
    // Prices are compared as text: "12.30" pushed twice is sent once, while "12.3" after "12.30"
    // counts as new. With again set, an equal price is sent too.
    if (!m_hasLoadRef || m_headerPrice.isEmpty() || (!again && m_headerPrice == m_pagePrice))
        return;
    m_pagePrice = m_headerPrice;
    ++m_quoteMessages;
    m_webView->jsHandler().callJSHandler(QVWebViewJSHandler::kSetF10Quote,
                                         QVariantMap{{QStringLiteral("securityCode"), m_stockItem.securityCode()},
                                                     {QStringLiteral("lastPrice"), m_headerPrice}});
}

void QVNewF10WinCtrl::delayQuoteRefreshAction()
{
    if (m_stockItem.marketType() == 0 && m_subHandler)
        m_subHandler->forceReloadData();
}

void QVNewF10WinCtrl::setStockPriceData(const QVStockModel* model)
{
    const qv::f10::HeaderTexts h = qv::f10::headerTexts(model, m_stockItem, true);
    m_nameLabel->setText(h.name);
    m_priceLabel->setText(h.price);
    m_zdLabel->setText(h.change);
    // The new name may have another width, which shifts the price, the change and the delay
    // button.
    layoutHeader();
    const QColor c = h.colour == qv::f10::HeaderTexts::Colour::Grey ? QColor(Qt::lightGray)
                                                                     : KLineCommon::colorWithPrice(h.compared, h.preClose);
    const QString style = QStringLiteral("color: %1; background: transparent;").arg(c.name());
    m_priceLabel->setStyleSheet(style);
    m_zdLabel->setStyleSheet(style);
    // The page's figures that follow from the price follow the header's.
    if (model && model->securityCode() == m_stockItem.securityCode() && qv::textDoubleValue(model->lastPrice()) > 0) {
        m_headerPrice = model->lastPrice();
        tellPageThePrice(false);
    }
}

void QVNewF10WinCtrl::setDelayBtnUI()
{
    const qv::f10::DelayButton b = qv::f10::delayButton(m_stockItem.marketType(), UserModel::currentUser().canReadLv2(),
                                                        UserModel::currentUser().marketPermission().displayUSMarket);
    // Before the first security the button stays hidden whatever the permissions say.
    m_delayBtn->setVisible(m_hasStock && b.visible);
    m_delayBtn->setIcon(QIcon(qv::commonImage(b.image)));
}

void QVNewF10WinCtrl::stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel* model)
{
    // A quote of the former security may still arrive after a switch; comparing the codes drops
    // it.
    if (model && model->securityCode() == m_stockItem.securityCode())
        setStockPriceData(model);
}

void QVNewF10WinCtrl::stockSubRecvPushCallBack(QVStockSubscribePushManager* m, QVStockModel* model)
{
    stockSubRecvBaseStockInfo(m, model);
}

void QVNewF10WinCtrl::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes for losing activation as well, and only gaining it registers the handler.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        registerToNative();
}

void QVNewF10WinCtrl::closeEvent(QCloseEvent* event)
{
    // Only the subscription ends here. The handler object stays, so openF10Win can ask it to
    // reload when the window is shown again.
    if (m_subHandler)
        m_subHandler->unSubscribeStockInfo();
    m_webView->jsHandler().removeHandler(QVWebViewJSHandler::kToNative);
    QWidget::closeEvent(event);
}
