/*
 * Builds a window with an address bar above one of two web views, picked by a checkbox, and loads
 * the typed address into the picked view. A view is made on first use and kept when swapped out,
 * so it is reused on the next switch. The checkbox, the load button and the Return key all end in
 * setConnectUrl, which loads into whichever view is current at that moment.
 */
#ifndef QV_PRODUCTION

#include "ui/debug/TestWebWinCtr.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "ui/common/ThemeLookup.h"
#include "ui/web/QVWebView.h"
#include "ui/web/WebProfile.h"
#include "ui/web/WebUrlEncoding.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

TestWebWinCtr::TestWebWinCtr(const QString& windowNibName, bool forwardBackStyle, QWidget* parent)
    : QWidget(parent, Qt::Window), m_supportGoOrBack(forwardBackStyle)
{
    setObjectName(windowNibName);
    // Must come before addGoAndBackButton, which inserts into the top bar and its layout created
    // here.
    windowDidLoad();
    if (m_supportGoOrBack)
        addGoAndBackButton();
}

TestWebWinCtr::~TestWebWinCtr() = default;

namespace {
// The static is built on the first call and handed out by reference, so the getter and setter
// share one value for all windows until the process ends.
QString& defaultPage()
{
    static QString address = QStringLiteral("https://duckduckgo.com/");
    return address;
}
} // namespace

QString TestWebWinCtr::defaultTestPageAddress()
{
    return defaultPage();
}

void TestWebWinCtr::setDefaultTestPageAddress(const QString& address)
{
    defaultPage() = address;
}

void TestWebWinCtr::windowDidLoad()
{
    setWindowTitle(QStringLiteral("TestWebWindow"));
    resize(1000, 700);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_topBgView = new QWidget(this);
    m_topBgView->setObjectName(QStringLiteral("topBgView"));
    m_topBgView->setAutoFillBackground(true);
    QPalette pal = m_topBgView->palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    m_topBgView->setPalette(pal);
    m_topBgView->setFixedHeight(40);
    auto* bar = new QHBoxLayout(m_topBgView);
    bar->setContentsMargins(8, 0, 8, 0);
    bar->setSpacing(8);

    m_btnSwichType = new QCheckBox(QVLocalizedString("新内核"), m_topBgView);
    m_btnSwichType->setObjectName(QStringLiteral("btnSwichType"));
    m_txtUrl = new QLineEdit(m_topBgView);
    m_txtUrl->setObjectName(QStringLiteral("txtUrl"));
    m_btnRefresh = new QPushButton(QVLocalizedString("加载"), m_topBgView);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    bar->addWidget(m_btnSwichType);
    bar->addWidget(m_txtUrl, 1);
    bar->addWidget(m_btnRefresh);
    root->addWidget(m_topBgView);

    // clicked fires on user clicks but not on setChecked, so checking the box from code does not
    // swap the views by itself.
    connect(m_btnSwichType, &QCheckBox::clicked, this, [this] { btnSwichTypeAction(); });
    connect(m_btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshAction(); });
    connect(m_txtUrl, &QLineEdit::returnPressed, this, [this] { btnRefreshAction(); });

    // Runs last because it reads the checkbox and appends the view below the bar in the root
    // layout.
    resetContentView();
}

// The new view is a child of the window, which therefore owns it. It stays hidden until
// resetContentView puts it in the layout; otherwise it would appear with the window at no managed
// position.
QVWebView* TestWebWinCtr::makeView(bool wkView)
{
    auto* view = new QVWebView(this);
    view->setObjectName(wkView ? QStringLiteral("jsWKWebView") : QStringLiteral("jsWebView"));
    // The first view is the plain mode, the second the default one.
    view->setShouldUseWebView(!wkView);
    view->hide();
    return view;
}

QVWebView* TestWebWinCtr::jsWebView()
{
    if (!m_jsWebView)
        m_jsWebView = makeView(false);
    return m_jsWebView;
}

QVWebView* TestWebWinCtr::jsWKWebView()
{
    if (!m_jsWKWebView)
        m_jsWKWebView = makeView(true);
    return m_jsWKWebView;
}

bool TestWebWinCtr::isCurrentWKWebView() const
{
    return m_btnSwichType && m_btnSwichType->isChecked();
}

QVWebView* TestWebWinCtr::currentWebView()
{
    return isCurrentWKWebView() ? jsWKWebView() : jsWebView();
}

// Swaps the picked view into the layout. Calling it again with the same choice changes nothing,
// since indexOf is -1 only for a widget not yet in the layout.
void TestWebWinCtr::resetContentView()
{
    QVWebView* chosen = currentWebView();
    // Reads the members instead of the accessors, so the other view is not created just to be
    // hidden.
    QVWebView* other = isCurrentWKWebView() ? m_jsWebView.data() : m_jsWKWebView.data();
    auto* root = static_cast<QVBoxLayout*>(layout());
    if (other && root->indexOf(other) >= 0) {
        root->removeWidget(other);
        other->hide();
    }
    if (root->indexOf(chosen) < 0) {
        root->addWidget(chosen, 1);
        chosen->show();
    }
}

void TestWebWinCtr::btnSwichTypeAction()
{
    // The swap comes first; the refresh then loads the address into the newly picked view.
    resetContentView();
    btnRefreshAction();
}

void TestWebWinCtr::btnRefreshAction()
{
    QString address = m_txtUrl->text();
    if (address.isEmpty()) {
        address = defaultTestPageAddress();
        // Writes the default back to the field so that it shows the address being loaded.
        m_txtUrl->setText(address);
    }
    setConnectUrl(address);
}

// Checks the encoded form, the same string that is passed to the view. On false the current view
// is left untouched.
bool TestWebWinCtr::setConnectUrl(const QString& address)
{
    const QString encoded = qv::webQueryEncode(address);
    if (!qv::WebProfile::isLoadableUrl(QUrl(encoded, QUrl::TolerantMode))) {
        qCWarning(lcUi) << "test web window: only http and https addresses are loaded";
        return false;
    }
    currentWebView()->setURLString(encoded);
    return true;
}

QPushButton* TestWebWinCtr::buttonWithImage(const QIcon& image)
{
    auto* button = new QPushButton(m_topBgView);
    button->setIcon(image);
    button->setFlat(true);
    button->setFixedSize(18, 18);
    button->setIconSize(QSize(16, 16));
    const QColor border = qv::themeColor(QStringLiteral("kTheme_f_main"));
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; background: transparent; }")
                              .arg(border.name()));
    // Both buttons share one action; the captured pointer tells it which was clicked.
    connect(button, &QPushButton::clicked, this, [this, button] { goOrBackAction(button); });
    return button;
}

QPushButton* TestWebWinCtr::btnBack()
{
    if (!m_btnBack) {
        m_btnBack = buttonWithImage(qv::themeImage(QStringLiteral("QVTrade_calendar_leftNormal")));
        m_btnBack->setObjectName(QStringLiteral("btnBack"));
    }
    return m_btnBack;
}

QPushButton* TestWebWinCtr::btnGo()
{
    if (!m_btnGo) {
        m_btnGo = buttonWithImage(qv::themeImage(QStringLiteral("QVTrade_calendar_rightNormal")));
        m_btnGo->setObjectName(QStringLiteral("btnGo"));
    }
    return m_btnGo;
}

void TestWebWinCtr::addGoAndBackButton()
{
    // At the start of the top bar, back then forward, 8 points apart, vertically centred.
    auto* bar = static_cast<QHBoxLayout*>(m_topBgView->layout());
    // Positions 0 and 1 push the checkbox from index 0 to 2, with the address field and load
    // button after it.
    bar->insertWidget(0, btnBack(), 0, Qt::AlignVCenter);
    bar->insertWidget(1, btnGo(), 0, Qt::AlignVCenter);
}

// Acts on the history of the view showing now. Any sender other than the back button, null
// included, means forward.
void TestWebWinCtr::goOrBackAction(QObject* sender)
{
    QWebEngineView* view = currentWebView()->currentWebView();
    if (sender && sender == m_btnBack.data())
        view->back();
    else
        view->forward();
}

// The handler goes to the view used while the box is unchecked, whichever view is showing; the
// other view does not receive it.
void TestWebWinCtr::registerJSStrForHandler(const QString& name, std::function<void(const QVariant&)> handler)
{
    jsWebView()->jsHandler().injectJSString(name, std::move(handler));
}

// Same target view as registerJSStrForHandler, but this handler returns a value.
void TestWebWinCtr::registerJSStrForHandler2(const QString& name, std::function<QVariant(const QVariant&)> handler)
{
    jsWebView()->jsHandler().injectJSStringJbResp(name, std::move(handler));
}

#endif // QV_PRODUCTION
