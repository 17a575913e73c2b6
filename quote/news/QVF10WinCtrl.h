#pragma once

#include "data/push/QVStockSubscribeSubPushManager.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "quote/model/F10Rules.h"
#include "ui/controls/QVTabView.h"

#include <QWidget>

#include <memory>

class QLabel;
class QVWebTitleStrip;
class QVWebView;

// The tabbed company-data window, for users whose white list does not enable the web window: a
// header with the security's name, price and change (live through a one-security subscription),
// a tab row from the server's F10 navigation, and the selected tab's page, under a title strip
// with the window's close control. The dialog router
// makes one and keeps it; the tab list is asked for again only when the market or the security
// type changes, and the chosen tab is kept by its code.
class QVF10WinCtrl : public QWidget, public QVTabViewDelegate, public QVStockSubscrobePushDelegate {
    Q_OBJECT
public:
    explicit QVF10WinCtrl(QWidget* parent = nullptr);
    ~QVF10WinCtrl() override;

    void setStockItem(const QVStockItem& stock);
    void openF10Win();

    const QVStockItem& stockItem() const { return m_stockItem; }
    const QList<qv::f10::F10Node>& arrTypes() const { return m_arrTypes; }
    QString selTabCode() const { return m_selTabCode; }
    QVTabView* tabMenu() const { return m_tabMenu; }
    QVWebTitleStrip* titleStrip() const { return m_titleStrip; }
    QVWebView* f10WebView() const { return m_webView; }
    QLabel* lblCodeName() const { return m_lblCodeName; }
    QLabel* lblPrice() const { return m_lblPrice; }
    QLabel* lblZd() const { return m_lblZd; }
    int navRequests() const { return m_navRequests; }
    // The index of the first tab of a code (-1 for none or an empty code).
    qint64 idxForNodeCode(const QString& code) const;

    void tabViewDidSelectIndex(QVTabView* view, int index) override;
    void stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel* model) override;
    void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel* model) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void reqTabList();
    void _setupTabMenu();
    void updateWebUrl();
    void _updateStockInfoUI();

    QVStockItem m_stockItem;
    bool m_hasStock = false;
    std::shared_ptr<QVStockModel> m_stockEntity;
    QList<qv::f10::F10Node> m_arrTypes;
    QString m_selTabCode;
    int m_currentIndex = -1;
    QVTabView* m_tabMenu = nullptr;
    QVWebTitleStrip* m_titleStrip = nullptr;
    QWidget* m_topBg = nullptr;
    QVWebView* m_webView = nullptr;
    QLabel* m_lblCodeName = nullptr;
    QLabel* m_lblPrice = nullptr;
    QLabel* m_lblZd = nullptr;
    std::unique_ptr<QVStockSubscribeSubPushManager> m_subHandler;
    int m_navRequests = 0;
};
