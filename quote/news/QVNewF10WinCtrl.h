#pragma once

#include "data/push/QVStockSubscribeSubPushManager.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "ui/web/QVWebView.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

// The company-data web window, for users whose white list enables it: one web application at the
// configured "F10_INDEX" address, told of another security through the bridge once it has loaded
// (no reload), under a native header with the code, name, price and change (live through a
// one-security subscription) and a delayed-quote button. The page may ask the terminal to open an
// address in the browser; only messages of the configured origin are heard and only http and
// https addresses open. The dialog router makes one and keeps it.
class QVNewF10WinCtrl : public QWidget, public QVStockSubscrobePushDelegate, public QVWebViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 30;
    static constexpr int kHeaderHeight = 50;

    explicit QVNewF10WinCtrl(QWidget* parent = nullptr);
    ~QVNewF10WinCtrl() override;

    void setStockItem(const QVStockItem& stock, const QVariantMap& path);
    void openF10Win();
    void delayQuoteRefreshAction();
    void setF10WebViewConfigInfo();
    void setStockPriceData(const QVStockModel* model);
    void setDelayBtnUI();
    // A page's "QV:JSBRIDGE:TO:NATIVE" message, with the address of the page that sent it.
    void handleToNative(const QVariant& data, const QUrl& page);
    // The web application's base address (the configured one, else the environment's default).
    QString baseAddress() const;

    const QVStockItem& stockItem() const { return m_stockItem; }
    bool hasLoadRef() const { return m_hasLoadRef; }
    QVWebView* f10WebView() const { return m_webView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* priceLabel() const { return m_priceLabel; }
    QLabel* zdLabel() const { return m_zdLabel; }
    QPushButton* delayBtn() const { return m_delayBtn; }
    QToolButton* closeButton() const { return m_closeButton; }
    int pageLoads() const { return m_pageLoads; }
    int optionMessages() const { return m_optionMessages; }
    int quoteMessages() const { return m_quoteMessages; }

    // Where "OPEN_URL_WITH_BROWSER" opens an address (tests replace it; unset: the tool kit's opener).
    std::function<void(const QString&)> openInBrowser;

    void qvWebViewDidFinishLoad(QVWebView* webView) override;
    void stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel* model) override;
    void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel* model) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutHeader();
    void updateWebUrlSpecifiedPathWithInfo(const QVariantMap& path);
    void registerToNative();
    // Tells the loaded page the header's price when it differs from the one it was told last.
    void tellPageThePrice(bool again);
    QVStockSubscribeSubPushManager& subHandler();

    QVStockItem m_stockItem;
    bool m_hasStock = false;
    bool m_hasLoadRef = false;
    QVWebView* m_webView = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLabel* m_zdLabel = nullptr;
    QPushButton* m_delayBtn = nullptr;
    QToolButton* m_closeButton = nullptr;
    std::unique_ptr<QVStockSubscribeSubPushManager> m_subHandler;
    int m_pageLoads = 0;
    int m_optionMessages = 0;
    int m_quoteMessages = 0;
    QString m_headerPrice;  // the last price of the header's quote (empty: none yet)
    QString m_pagePrice;    // the one the page was told last
};
