#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QVAlertPopWC;
class QVNewsWebWindowCtr;
class QVWebWindowCtr;

namespace qv {

class WebAlertPanel;

// The dialog router's web windows and consent pages, kept here until the router takes them
// over: it calls these operations under its own names and keeps one instance of this class.
//
// The common and the back-and-forward web windows, the news window with its spreadsheet download
// prompt and the funds pages; the US quote declaration, the option trading risk agreement, the
// investor identification notice with its consent page and the CBBC recall reminder. What these
// need of screens that live elsewhere (F10, disclaimer and open-account windows, the fast trade
// window, the delayed-quote switch, the trade rules' device information) comes through hooks;
// an unset hook does nothing.
class WebDialogRoutes : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The market permissions are queried again (default: the current user's aggregation query).
        std::function<void()> aggregationQueryHqPermission;
        // The delayed-quote switch: refresh the US permission after the declaration was accepted;
        // check the US option declaration; switch to the delayed market of a type.
        std::function<void()> reqUsPermissionRefresh;
        std::function<void()> checkUSOptionDeclaration;
        std::function<void(int type)> switchDelayMarket;
        // The device information the option agreement page asks for (the trade rules').
        std::function<QVariant()> dealDeviceInfo;
        // Opens the fast trade window with the arguments saved by its gate.
        std::function<void()> reopenFastTrade;
        // Asks whether a spreadsheet attachment is downloaded (default: a modal warning alert with
        // "确认" and "取消"); true for "确认".
        std::function<bool(const QString& fileName)> confirmDownload;
        // Opens an address in the default browser (default: the tool kit's browser opener).
        std::function<void(const QString& address)> openInBrowser;
        // Windows of other screens.
        std::function<bool(const QVariant& stock)> isSupportF10;
        std::function<void(const QVariant& stock, const QVariantMap& path)> showF10;
        std::function<void()> showDisclaimer;
        std::function<void(const QString& imageUrl)> showOpenAccount;
        // Records a usage event ("All_F10").
        std::function<void(const QString& key)> recordUsage;
    };

    explicit WebDialogRoutes(QObject* parent = nullptr);
    ~WebDialogRoutes() override;

    Hooks& hooks() { return m_hooks; }

    // ---- Web windows ----
    // A new window of the kind, titled, with the frame and (optionally) the step buttons; not shown.
    static std::unique_ptr<QVWebWindowCtr> webWCWithTitle(const QString& title, int webViewType, const QRect& frame,
                                                          bool supportGoBack);
    // One window for every caller; each call loads the address and takes the size.
    QVWebWindowCtr* showCommonWebWin(const QString& address, const QSize& size);
    // One window with step buttons; the size counts only when it is made.
    QVWebWindowCtr* showWebWinWithGoBack(const QString& address, const QSize& size);
    // The news window; a spreadsheet address (".XLS" in it) is offered for download instead.
    QVNewsWebWindowCtr* showNewsWebWin(const QString& address);
    void showF10Win(const QVariant& stock, const QVariantMap& path);
    void showDisclaimertWebWindow();
    void showOpenAccountWindow(const QString& imageUrl);
    // The funds pages in the back-and-forward window, 400 x 700.
    QVWebWindowCtr* showStoreFunds();
    QVWebWindowCtr* showDrawFunds();
    QVWebWindowCtr* showSecurityFuturesSwitch();
    // At logout the news window and the investor identification notice are closed and forgotten.
    void forgetAtLogout();

    // ---- Declarations, agreements and reminders ----
    // Asks whether the US quote declaration is due: userAsked (the user switched to US quotes)
    // shows it whenever the server says so; the check at login also needs the preference.
    void checkUSInfoDeclaration(bool userAsked);
    // takeKeyboard false: the declaration came by itself (the check at login) and goes on top
    // without taking the keyboard from the field being typed in.
    void showUSInfoDeclaration(bool takeKeyboard = true);
    void showOptionTradeSignAgreement();
    // popAtLogin: the check at login (CMS text, level 0); else after an order was refused.
    void hkRetroactiveHBCANWithPopWc(bool popAtLogin);
    void showRetroactiveHBCAN();
    // Adds a line for the warrant and shows the reminder.
    void bullBearStockRecyclPriceRiskWarning(const QString& stockCode, const QString& stockName);
    void popWindow(const QString& text);
    static int getHeightLineWithString(const QString& text);
    void showBullBearDueRemind(int height);
    void checkUSOptionDeclaration();
    void switchDelayMarke(int type);
    // The US option quote declaration page: accepting ("QV:JSBRIDGE:CLOSE") runs onAccepted and
    // closes the window; declining ("QV:JSBRIDGE:TERMINATE") only closes it.
    void showUSOptionDeclaration(const QString& address, std::function<void()> onAccepted);
    QVWebWindowCtr* usOptionDeclarationWc() const { return m_usOptionDeclarationWc.get(); }

    // The windows (null until first use).
    QVWebWindowCtr* commonWebWc() const { return m_commonWebWc.get(); }
    QVWebWindowCtr* goBackWebWc() const { return m_goBackWebWc.get(); }
    QVNewsWebWindowCtr* newsWebWinCtrl() const;
    QVWebWindowCtr* usInfoDeclarationWc() const { return m_usInfoDeclarationWc.get(); }
    QVWebWindowCtr* optionDealSignAgrWc() const { return m_optionDealSignAgrWc.get(); }
    QVWebWindowCtr* retroactiveHBCANWc() const { return m_retroactiveHBCANWc.get(); }
    QVAlertPopWC* alertPopLinkWc() const { return m_alertPopLinkWc.get(); }
    WebAlertPanel* bullBearAlertWc();
    QString bullBearStockInfo() const { return m_bullBearStockInfo; }

    static inline const QString kLoginCheckHqStatementKey = QStringLiteral("QVLoginCheckHqStatementKey");
    static inline const QString kUSDeclarationPath = QStringLiteral("/kh/npu-quote-stmt/popup-info/us-stock");

private:
    QVWebWindowCtr* showFundsPage(const QString& address, const QString& title);
    void openInBrowser(const QString& address);
    void queryPermissions();
    static void placeAboveMainWindow(QWidget* window, int level);

    Hooks m_hooks;
    std::unique_ptr<QVWebWindowCtr> m_commonWebWc;
    std::unique_ptr<QVWebWindowCtr> m_goBackWebWc;
    std::unique_ptr<QVWebWindowCtr> m_newsWebWinCtrl;
    std::unique_ptr<QVWebWindowCtr> m_usInfoDeclarationWc;
    std::unique_ptr<QVWebWindowCtr> m_optionDealSignAgrWc;
    std::unique_ptr<QVWebWindowCtr> m_retroactiveHBCANWc;
    std::unique_ptr<QVWebWindowCtr> m_usOptionDeclarationWc;
    std::function<void()> m_onOptionDeclarationAccepted;
    std::unique_ptr<QVAlertPopWC> m_alertPopLinkWc;
    std::unique_ptr<WebAlertPanel> m_bullBearAlertWc;
    QString m_bullBearStockInfo;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace qv
