#pragma once

#include "ui/login/QVTradePwdVC.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QVBaseView;
class QVNetworking;

// What the disclosure window needs of the layers above it. Each left empty does nothing.
struct QVRiskDisclosureHooks {
    // The set-up prompt ("您的证券账户已开通，请先设置交易密码"); true for "立即设置".
    std::function<bool(const QString& text)> askSetUpTradePassword;
    // Opens the signed-in web page of a target ("11004": set the trade password).
    std::function<void(const QString& target)> openWebTarget;
    // A web view for a disclosure given as an address (the web stack's view); without one the
    // address is offered as a link that opens in the browser.
    std::function<QWidget*(QWidget* parent, const QString& url)> makeWebView;
    // Tells `loaded` once whether a view made by makeWebView loaded its page; without it a page
    // counts as shown once its view is made.
    std::function<void(QWidget* view, std::function<void(bool ok)> loaded)> watchWebLoad;
    // The broker's static web host (scheme and host, e.g. "https://static.example.com"), which
    // serves the client agreement the marked links point to; without it nothing is linked.
    std::function<QString()> staticWebHost;
};

// The risk disclosure window: the member reads a disclosure (a text or a web page), ticks
// "已阅读且完全理解揭示内容" and, unless the caller waives it, proves it with the trade password
// (checked only, nothing unlocked) before the caller's success block runs. Closing the window in
// any way but a confirmation runs the cancel block, so the caller restores its previous choice.
// Each caller keeps its own window and reuses it.
class QVRiskDisclosureWC : public QWidget, public loginTradeVCDelegate {
    Q_OBJECT
public:
    static inline const QString kCustomerInfoPath = QStringLiteral("/stock-ext/queryCustomerInfo");
    static constexpr double kTradePwdSetTimeout = 0.3;

    explicit QVRiskDisclosureWC(QWidget* parent = nullptr);
    ~QVRiskDisclosureWC() override;

    static QVRiskDisclosureHooks& hooks();
    // Where the client agreement lives on the static web host.
    static inline const QString kClientAgreementPath =
        QStringLiteral("/v2/projects/h5/kh/modules/apply-online-hk/pdfs/client-agreement-of-securities-trading-account.pdf");
    // The address the marked links open: the static host and the agreement's path, the path
    // percent-encoded as a URL fragment; empty without a static host.
    static QString clientAgreementUrl();

    void updateTips(const QString& content);
    bool loadH5Page() const { return m_loadH5Page; }
    void setLoadH5Page(bool on) { m_loadH5Page = on; }
    bool notNeedPwdVerify() const { return m_notNeedPwdVerify; }
    void setNotNeedPwdVerify(bool on);
    // Marks the first "客户协议书" and the first "「场外交易」" of a text as links to the client
    // agreement (for the texts given from now on).
    void setNeedLink(bool on) { m_needLink = on; }
    bool needLink() const { return m_needLink; }
    void setSuccessBlock(std::function<void()> block) { m_successBlock = std::move(block); }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }

    void hasReadedAction();
    void sureAction();
    void cancelAction();
    void closePwdAction();

    // loginTradeVCDelegate
    void passWordCheckResult(bool success) override;
    void removeLoginBoxCallBack() override;

    QCheckBox* btnHasReaded() const { return m_btnHasReaded; }
    QPushButton* btnSure() const { return m_btnSure; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    QTextBrowser* txtTips() const { return m_txtTips; }
    QVTradePwdVC* tradePwdVc() const { return m_pwdShown ? m_tradePwdVc.data() : nullptr; }
    QString errorText() const;
    // Whether the disclosure is on screen to be read: a text that is not empty, or a page that
    // loaded. Until it is, the window cannot be confirmed (only cancelled).
    bool contentReady() const { return m_contentReady; }
    static inline const QString kContentFailedText = QStringLiteral("风险提示内容加载失败，请稍后重试");

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPasswordPanel();
    void markLinks();
    void queryTradePwdSet();
    void layoutControls();
    void applyLook();
    void setContentReady(bool ready);
    void refreshButtons();

    bool m_loadH5Page = false;
    bool m_notNeedPwdVerify = false;
    bool m_needLink = false;
    bool m_confirmed = false;
    bool m_pwdShown = false;
    bool m_contentReady = false;
    QString m_pageUrl; // the address the web view shows
    int m_pageLoad = 0; // the current page load (a late answer of an earlier one is dropped)
    std::function<void()> m_successBlock, m_cancelBlock;
    QTextBrowser* m_txtTips = nullptr;
    QPointer<QWidget> m_webView;
    QCheckBox* m_btnHasReaded = nullptr;
    QPushButton* m_btnSure = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QLabel* m_errorLabel = nullptr;
    QVBaseView* m_pwdMaskView = nullptr;
    QPointer<QVTradePwdVC> m_tradePwdVc;
    std::unique_ptr<QVNetworking> m_query;
};
