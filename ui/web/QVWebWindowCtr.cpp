/*
 * Shows one web view in a top-level window under a title strip, with optional back and forward
 * buttons. The kind number given on construction picks the view, and the same number later decides
 * how an address is loaded and which history the buttons step through. Views and buttons are made
 * on first request and then kept. Opening through showWinInModal sets a flag that turns on closing
 * by Escape and the extra steps on close; a window shown in another way has neither.
 */
#include "ui/web/QVWebWindowCtr.h"

#include "core/base/QVLogging.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVShowUnfocused.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/web/QVWebView.h"
#include "ui/web/WebPage.h"
#include "ui/web/WebProfile.h"
#include "ui/web/WebSkin.h"
#include "ui/web/WebTitleStrip.h"
#include "ui/web/WebUrlEncoding.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

constexpr int kTitleBarHeight = QVWebTitleStrip::kHeight;
constexpr int kStepButtonSize = 18;
constexpr int kBackButtonX = 90;
constexpr int kButtonGap = 8;

// One provider serves all windows. As a local static it is constructed on first use, so it can be
// set at any point of the start-up; until then it is empty.
std::function<QWidget*()>& mainWindowProvider()
{
    static std::function<QWidget*()> provider;
    return provider;
}

} // namespace

std::unique_ptr<QVWebWindowCtr> QVWebWindowCtr::webWinCtrWithType(int webViewType)
{
    // The 0 is forwarded as an int, so it selects the constructor with forwardBackStyle and not
    // the one whose third argument is a parent. The window gets no step buttons.
    return std::make_unique<QVWebWindowCtr>(QStringLiteral("QVWebWindowCtr"), webViewType, 0);
}

QVWebWindowCtr::QVWebWindowCtr(const QString& windowNibName, QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The platform initialiser alone: kind 0, no view.
    init(windowNibName, 0, 0, false);
}

QVWebWindowCtr::QVWebWindowCtr(const QString& windowNibName, int webViewType, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    init(windowNibName, webViewType, 0, true);
}

QVWebWindowCtr::QVWebWindowCtr(const QString& windowNibName, int webViewType, int forwardBackStyle, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    init(windowNibName, webViewType, forwardBackStyle, true);
}

QVWebWindowCtr::~QVWebWindowCtr() = default;

QVWebTitleStrip* QVWebWindowCtr::titleBarView() const
{
    return m_titleBar;
}

void QVWebWindowCtr::init(const QString& windowNibName, int webViewType, int forwardBackStyle, bool installView)
{
    setObjectName(windowNibName);
    // Web windows have no minimise or zoom button; set before the window exists on screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(800, 600);
    m_webViewType = webViewType;
    m_supportGoOrBack = forwardBackStyle != 0;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The strip above the page holds the window's close control in every web window, and the
    // buttons of those that have some.
    m_titleBar = new QVWebTitleStrip(this);
    m_titleBar->onLayout = [this] { layoutTitleBar(); };
    root->addWidget(m_titleBar);
    // Made before the views, because they take it as their parent.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("contentView"));
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_content, 1);

    QWidget* view = nullptr;
    // A number that matches none of the three kinds leaves view null and the content area empty.
    if (installView && webViewType == LegacyWebView)
        view = webView();
    else if (installView && webViewType == WKWebView)
        view = wkWebView();
    else if (installView && webViewType == JSWebView)
        view = jsWebView();
    // The accessors hand out their views hidden and outside the layout, so the chosen one is added
    // and shown here. A view first requested later stays hidden until its caller shows it.
    if (view) {
        content->addWidget(view);
        view->show();
    }
    if (m_supportGoOrBack)
        addGoAndBackButton();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    // The shortcut exists in every window, but it closes just those opened through showWinInModal.
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_isWindowDelegate)
            close();
    });
}

void QVWebWindowCtr::setMainWindowProvider(std::function<QWidget*()> provider)
{
    mainWindowProvider() = std::move(provider);
}

// Null when no provider is set or when the provider itself has no window to give.
QWidget* QVWebWindowCtr::mainWindow()
{
    return mainWindowProvider() ? mainWindowProvider()() : nullptr;
}

QWebEngineView* QVWebWindowCtr::makePlainView(bool wkView)
{
    auto* view = new QWebEngineView(m_content);
    // The view is the page's parent, so the page is destroyed with it; setPage alone would not
    // pass on ownership.
    auto* page = new qv::WebPage(view);
    // These views report the light theme whatever the skin.
    page->setUserAgent(qv::WebProfile::shared().userAgent(false));
    page->setClearDataOnCrash(wkView);
    view->setPage(page);
    view->hide();
    return view;
}

QWebEngineView* QVWebWindowCtr::webView()
{
    if (!m_webView) {
        m_webView = makePlainView(false);
        m_webView->setObjectName(QStringLiteral("webView"));
    }
    return m_webView;
}

QWebEngineView* QVWebWindowCtr::wkWebView()
{
    if (!m_wkWebView) {
        m_wkWebView = makePlainView(true);
        m_wkWebView->setObjectName(QStringLiteral("wkWebView"));
    }
    return m_wkWebView;
}

QVWebView* QVWebWindowCtr::jsWebView()
{
    if (!m_jsWebView) {
        m_jsWebView = new QVWebView(m_content);
        m_jsWebView->setObjectName(QStringLiteral("jsWebView"));
        // Settled before the view is handed out, since a mode switch renews the bridge and would
        // lose names already registered.
        m_jsWebView->setShouldUseWebView(false);
        m_jsWebView->hide();
    }
    return m_jsWebView;
}

// Creates the view of the window's kind if it does not exist yet; null for any other number.
QWebEngineView* QVWebWindowCtr::currentWebView()
{
    switch (m_webViewType) {
    case LegacyWebView:
        return webView();
    case WKWebView:
        return wkWebView();
    case JSWebView:
        return jsWebView()->currentWebView();
    default:
        return nullptr;
    }
}

bool QVWebWindowCtr::setConnectUrl(const QString& address)
{
    // Stored even when the address is refused below.
    m_url = qv::webQueryEncode(address);
    switch (m_webViewType) {
    case JSWebView:
        jsWebView()->setURLString(m_url);
        // The inner view may put a redirect prefix before the address, so the check reads back
        // what it really took. By then the load has been requested; the result just reports on it.
        return qv::WebProfile::isLoadableUrl(QUrl(jsWebView()->URLString(), QUrl::TolerantMode));
    case WKWebView:
    case LegacyWebView: {
        const QUrl target(m_url, QUrl::TolerantMode);
        // For the plain views the check comes before the load, so false means that the present
        // page stays.
        if (!qv::WebProfile::isLoadableUrl(target)) {
            qCWarning(lcUi) << "web window: not an http or https address; nothing loaded";
            return false;
        }
        currentWebView()->load(QVWebView::requestForUrl(m_url));
        return true;
    }
    default:
        return false;
    }
}

void QVWebWindowCtr::registerJSStrForHandler(const QString& name, std::function<void(const QVariant&)> handler)
{
    // Creates the script view if needed, even in a window of another kind, where it stays hidden.
    jsWebView()->jsHandler().injectJSString(name, std::move(handler));
}

void QVWebWindowCtr::registerJSStrForHandler2(const QString& name, std::function<QVariant(const QVariant&)> handler)
{
    jsWebView()->jsHandler().injectJSStringJbResp(name, std::move(handler));
}

void QVWebWindowCtr::showWinInModal(bool takeKeyboard)
{
    // Set before the window appears, so Escape and the close steps work from the first moment. No
    // modality is set: other windows stay usable.
    m_isWindowDelegate = true;
    if (takeKeyboard) {
        show();
        raise();
        activateWindow();
    } else {
        qv::showUnfocused(this);
    }
    // Over the main window when that is visible. The window is not made its child: its owner
    // keeps it beyond the main window's life (a logout closes the main window).
    QWidget* main = mainWindow();
    // Example: a main window at (100, 100) of 1200 x 800 has its centre at (699, 499), so a window
    // of 800 x 600 moves to (299, 199). If the main window is hidden or is this very window, the
    // free area of the screen is used.
    const QRect area = (main && main->isVisible() && main != this) ? main->frameGeometry()
                     : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void QVWebWindowCtr::closeEvent(QCloseEvent* event)
{
    if (m_isWindowDelegate) {
        // An empty address loads about:blank, so the page does not go on running in a closed
        // window that its owner keeps.
        if (m_webViewType == JSWebView && m_jsWebView)
            m_jsWebView->setURLString(QString());
        if (m_winClosedBlock) {
            // Run from a copy, so the block may replace or clear m_winClosedBlock while it runs.
            // The window must still exist when it returns, because the base class handles the
            // event next.
            const auto block = m_winClosedBlock;
            block();
        }
    }
    QWidget::closeEvent(event);
}

void QVWebWindowCtr::showTitleBar()
{
    m_titleBar->show();
    layoutTitleBar();
}

// Places the buttons that exist, each 18 pixels wide: back at x = 90 and forward at 90 + 18 + 8 =
// 116, both centred in the strip's height. It can run before either is made, hence the checks.
void QVWebWindowCtr::layoutTitleBar()
{
    const int y = (kTitleBarHeight - kStepButtonSize) / 2;
    if (m_btnBack)
        m_btnBack->setGeometry(kBackButtonX, y, kStepButtonSize, kStepButtonSize);
    if (m_btnGo)
        m_btnGo->setGeometry(kBackButtonX + kStepButtonSize + kButtonGap, y, kStepButtonSize, kStepButtonSize);
}

QVButton* QVWebWindowCtr::makeStepButton(const QString& imageName, const QString& objectName)
{
    // The object name decides the direction of the image, so it must be exactly "btnBack" for the
    // back button.
    const bool back = objectName == u"btnBack";
    auto* button = new QVButton(QString(), qv::webStepImage(imageName, back, 16), false, m_titleBar);
    button->setObjectName(objectName);
    button->setFixedSize(kStepButtonSize, kStepButtonSize);
    button->setDrawBlock([button](QPainter& p) {
        p.setPen(qv::webSkinColor(QStringLiteral("kTheme_f_main"), QColor(0x33, 0x33, 0x33)));
        // A pen outline is one pixel larger than its rectangle, so the 18 x 18 button draws one of
        // 17 x 17 to keep the right and bottom lines inside.
        p.drawRect(button->rect().adjusted(0, 0, -1, -1));
    });
    // The border colour is looked up at each painting, but the image is stored in the button and
    // has to be made again when the theme changes.
    qv::followTheme(button, [button, imageName, back] { button->setImage(qv::webStepImage(imageName, back, 16)); });
    connect(button, &QVButton::clicked, this, [this, button] { goOrBackAction(button); });
    return button;
}

QVButton* QVWebWindowCtr::btnBack()
{
    if (!m_btnBack)
        m_btnBack = makeStepButton(QStringLiteral("QVTrade_calendar_leftNormal"), QStringLiteral("btnBack"));
    return m_btnBack;
}

QVButton* QVWebWindowCtr::btnGo()
{
    if (!m_btnGo)
        m_btnGo = makeStepButton(QStringLiteral("QVTrade_calendar_rightNormal"), QStringLiteral("btnGo"));
    return m_btnGo;
}

// Meant to run once per window, as init does: each call adds two more shortcuts, and Qt does not
// emit activated for a key that several enabled shortcuts share.
void QVWebWindowCtr::addGoAndBackButton()
{
    btnBack()->show();
    btnGo()->show();
    showTitleBar();
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, [this] { goOrBackAction(m_btnBack); });
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(forward, &QShortcut::activated, this, [this] { goOrBackAction(m_btnGo); });
}

void QVWebWindowCtr::goOrBackAction(QObject* sender)
{
    QWebEngineView* view = currentWebView();
    if (!view)
        return;
    // Anything other than the back button, null included, steps forward. With no history in that
    // direction the view does nothing.
    if (sender && sender == m_btnBack.data())
        view->back();
    else
        view->forward();
}
