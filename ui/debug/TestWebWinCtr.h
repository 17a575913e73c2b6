#pragma once

#ifndef QV_PRODUCTION

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVWebView;

// A small browser for testers: an address is typed and loaded into one of two web views (the
// program's web view in its plain mode and in its default mode); a check box chooses which one
// is shown (so one page can be compared in both), and optional back and forward buttons step
// through the shown view's history. The views follow the program's rules: only http and https
// addresses load, and only pages of the broker's https origins reach the web bridge.
class TestWebWinCtr : public QWidget {
    Q_OBJECT
public:
    // windowNibName names the window; forwardBackStyle adds the back and forward buttons.
    TestWebWinCtr(const QString& windowNibName, bool forwardBackStyle, QWidget* parent = nullptr);
    ~TestWebWinCtr() override;

    // The page loaded when the address field is empty (a public search portal unless set).
    static QString defaultTestPageAddress();
    static void setDefaultTestPageAddress(const QString& address);

    bool supportGoOrBack() const { return m_supportGoOrBack; }
    QVWebView* jsWebView();
    QVWebView* jsWKWebView();
    QPushButton* btnBack();
    QPushButton* btnGo();
    QWidget* topBgView() const { return m_topBgView; }
    QCheckBox* btnSwichType() const { return m_btnSwichType; }
    QLineEdit* txtUrl() const { return m_txtUrl; }
    QPushButton* btnRefresh() const { return m_btnRefresh; }

    bool isCurrentWKWebView() const;
    // The view whose page is shown.
    QVWebView* currentWebView();

    void btnSwichTypeAction();
    void btnRefreshAction();
    // Percent-encodes the address and loads it into the shown view; false when it is not an
    // http or https address (nothing is loaded then).
    bool setConnectUrl(const QString& address);
    void goOrBackAction(QObject* sender);

    // Page-callable handlers on the first view's bridge: the page is answered with its own
    // data, or with what the second form returns.
    void registerJSStrForHandler(const QString& name, std::function<void(const QVariant&)> handler);
    void registerJSStrForHandler2(const QString& name, std::function<QVariant(const QVariant&)> handler);

private:
    void windowDidLoad();
    void resetContentView();
    QPushButton* buttonWithImage(const QIcon& image);
    void addGoAndBackButton();
    QVWebView* makeView(bool wkView);

    bool m_supportGoOrBack = false;
    QPointer<QVWebView> m_jsWebView;
    QPointer<QVWebView> m_jsWKWebView;
    QPointer<QPushButton> m_btnBack;
    QPointer<QPushButton> m_btnGo;
    QWidget* m_topBgView = nullptr;
    QCheckBox* m_btnSwichType = nullptr;
    QLineEdit* m_txtUrl = nullptr;
    QPushButton* m_btnRefresh = nullptr;
};

#endif // QV_PRODUCTION
