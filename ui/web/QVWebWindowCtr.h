#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWebEngineView>
#include <QWidget>

#include <functional>
#include <memory>

class QVButton;
class QVWebTitleStrip;
class QVWebView;

// The general window that shows one web page: agreements, declarations, authorisation and help
// pages, login pages of other services, F10 pages. It holds one of three kinds of view, chosen
// when it is made: 0 a plain web view, 1 the default web view (cache and data emptied and the page
// reloaded after its render process ended), 2 a QVWebView with the JavaScript bridge. The title
// strip above the page holds the control that closes the window; with the back-and-forward
// style, two buttons there step the page history (Alt+Left and Alt+Right do the same). Shown with showWinInModal, it sits above the main window, Escape closes
// it, and its close unloads a bridge page and runs the closing block. Closing hides the window:
// its owner keeps it for the next page.
class QVWebWindowCtr : public QWidget {
    Q_OBJECT
public:
    enum WebViewType { LegacyWebView = 0, WKWebView = 1, JSWebView = 2 };

    // A window of the interface "QVWebWindowCtr" with that kind and no buttons.
    static std::unique_ptr<QVWebWindowCtr> webWinCtrWithType(int webViewType);

    explicit QVWebWindowCtr(const QString& windowNibName, QWidget* parent = nullptr);
    QVWebWindowCtr(const QString& windowNibName, int webViewType, QWidget* parent = nullptr);
    QVWebWindowCtr(const QString& windowNibName, int webViewType, int forwardBackStyle, QWidget* parent = nullptr);
    ~QVWebWindowCtr() override;

    // The main window that shown windows sit above (null: none). Installed by the shell.
    static void setMainWindowProvider(std::function<QWidget*()> provider);
    static QWidget* mainWindow();

    // Encodes the address for a URL query (an escape already in it is kept) and loads it.
    // False when nothing was loaded (not an http or https address, or a kind without a view).
    bool setConnectUrl(const QString& address);

    // Names the page may call (kind 2): the page gets its own data back, the handler the data.
    void registerJSStrForHandler(const QString& name, std::function<void(const QVariant&)> handler);
    // The handler's result answers the page.
    void registerJSStrForHandler2(const QString& name, std::function<QVariant(const QVariant&)> handler);

    // Shows the window over the main window: above the main window when that is visible (web
    // windows never have minimise or zoom buttons), in front, focused and centred. From then on the window hears its own
    // close (unloads a bridge page, runs the closing block) and Escape closes it. A page that
    // comes by itself (takeKeyboard false) goes on top without taking the keyboard from the field
    // being typed in; a click on it makes it the active window.
    void showWinInModal(bool takeKeyboard = true);

    // The view that shows the page: kind 0 and 1 their view, kind 2 the QVWebView's inner view.
    QWebEngineView* currentWebView();
    bool isWkWebView() const { return m_webViewType == WKWebView; }
    int webViewType() const { return m_webViewType; }
    bool supportGoOrBack() const { return m_supportGoOrBack; }
    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    std::function<void()> winClosedBlock() const { return m_winClosedBlock; }
    void setWinClosedBlock(std::function<void()> block) { m_winClosedBlock = std::move(block); }

    QWebEngineView* webView();
    QWebEngineView* wkWebView();
    QVWebView* jsWebView();
    QVButton* btnBack();
    QVButton* btnGo();
    // The strip above the page that holds the window's close control and its buttons.
    QVWebTitleStrip* titleBarView() const;

    void goOrBackAction(QObject* sender);
    bool isWindowDelegate() const { return m_isWindowDelegate; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Subclasses put their own controls into the title strip.
    void showTitleBar();
    virtual void layoutTitleBar();

private:
    void init(const QString& windowNibName, int webViewType, int forwardBackStyle, bool installView);
    QWebEngineView* makePlainView(bool wkView);
    void addGoAndBackButton();
    QVButton* makeStepButton(const QString& imageName, const QString& objectName);

    int m_webViewType = 0;
    bool m_supportGoOrBack = false;
    bool m_isWindowDelegate = false;
    QString m_url;
    std::function<void()> m_winClosedBlock;
    QPointer<QWebEngineView> m_webView;
    QPointer<QWebEngineView> m_wkWebView;
    QPointer<QVWebView> m_jsWebView;
    QPointer<QVButton> m_btnBack;
    QPointer<QVButton> m_btnGo;
    QVWebTitleStrip* m_titleBar = nullptr;
    QWidget* m_content = nullptr;
};
