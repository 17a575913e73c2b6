#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class PBResponse;

namespace qv {
// What the quote-permission switch needs of the windows layer, filled by the application shell.
// Every hook may be missing: a missing window hook shows nothing, a missing alert answers as if
// the second button ("cancel"/"close") was chosen.
struct BMPSwitchServices {
    // A modal alert with a title, a text and buttons; answers the index of the chosen button.
    std::function<int(const QString& title, const QString& text, const QStringList& buttons)> runAlert;
    // The main window's quote-permission alert with a server message.
    std::function<void(const QString& message)> showBMPAlertWindow;
    std::function<void()> showQuotesMallWin;
    // The account-opening guide, with the address of its QR-code image or a null text.
    std::function<void(const QString& qrCodeImageUrl)> showOpenAccountWindow;
    // The main window's check of the US information declaration.
    std::function<void(bool)> checkUSInfoDeclaration;
    // The US option quote declaration page in a bridge web window; onClose runs when the page
    // calls "QV:JSBRIDGE:CLOSE".
    std::function<void(const QString& url, std::function<void()> onClose)> showOptionDeclarationWindow;
    // The web stack's logged-in page jump: exchanges the login for a tokenised page address of a
    // target code; done gets the address, or a null text on failure.
    std::function<void(const QString& target, std::function<void(const QString& url)> done)> webJump;
    // Opens an address in the default browser.
    std::function<void(const QString& url)> openInBrowser;
    // The built-in customer-service address used when the configuration names none (a setting).
    QString defaultCustomerServiceUrl;

    static BMPSwitchServices& current();
    static void install(BMPSwitchServices services);
    static void resetForTesting();
};
} // namespace qv

// The logic behind a quote-permission banner's switch button: the banner type of a security,
// the real-time check with the server, the Hong Kong switch from the basic market price to
// level 2 (platform request 7), the US permission refresh (181), and the ways to the option
// quote declaration, the account opening, the quote mall and customer service. Each banner,
// the main window and the dialog router keep a handler of their own. Main thread only.
class QVBMPSwitchHandle : public QObject {
    Q_OBJECT
public:
    static inline const QString kCheckPath = QStringLiteral("/config/switch-hq/check/pc/v1");
    static inline const QString kJsBridgeClose = QStringLiteral("QV:JSBRIDGE:CLOSE");
    static constexpr int kLv2Switch = 7;
    static constexpr int kUsPermissionRefresh = 181;
    static constexpr int kNoRealTimeRight = 30015;

    explicit QVBMPSwitchHandle(QObject* parent = nullptr);
    ~QVBMPSwitchHandle() override;

    // The banner type of a security: 1, 2, 4, 8, 16, 32, 64 or 128.
    static qint64 delaySwitchTypeForMarket(qint64 marketType, qint64 stockType);

    void switchDelayMarketWithType(qint64 type);
    void reqSwitchMarketHqAction(qint64 type);
    // The check a trade unlock runs: a member who holds a real-time Hong Kong level is switched
    // back to it, quietly; nothing is offered or asked (the purchase prompt, the account opening
    // and a refused switch's reasons follow only a switch the user asked for).
    void reqRestoreHeldHkLevel();
    // The decision on a real-time check's answer for a switch type.
    void handleSwitchCheckAnswer(qint64 type, const QJsonObject& answer, bool quiet = false);
    void reqSwitchBMPToLv2();
    void switchLv2ResultCallback(const PBResponse& response);
    void reqUsPermissionRefresh();
    void usPermissionRefreshAction(const PBResponse& response);
    void checkUSOptionDeclaration();
    bool hasOpenAccount() const;
    void showQuotesMallWin();
    void openOnlineCustomerService();
    // The purchase prompt: "去购买" opens the quote mall.
    void showPurchasePrompt(const QString& prompt);
    // Opens a tokenised page address only when it is https on a configured broker host.
    bool webJumpSucess(const QString& url);
    void webJumpFailureURL(const QString& fallback);
    static bool isBrokerPageAddress(const QString& url);

    std::function<void()> switchSuccessBlock() const { return m_switchSuccessBlock; }
    void setSwitchSuccessBlock(std::function<void()> block) { m_switchSuccessBlock = std::move(block); }
    std::function<void()> switchFailedBlock() const { return m_switchFailedBlock; }
    void setSwitchFailedBlock(std::function<void()> block) { m_switchFailedBlock = std::move(block); }
    qint64 switchType() const { return m_switchType; }
    void setSwitchType(qint64 type) { m_switchType = type; }
    // The US level read from the last refresh answer ("DELAY", "BASIC", "ALLUS"); not acted on.
    QString lastUsPermission() const { return m_lastUsPermission; }

    // The language key of the interface language: "CN", "HK" or "EN".
    static QString languageKey();

signals:
    // A real-time check's answer was acted on (type 1 Hong Kong, else US).
    void switchCheckAnswered(qint64 type);

private:
    void sendSwitchCheck(qint64 type, bool quiet);
    void sendLv2Switch(bool quiet);
    void sendPlatform(int requestType, void (QVBMPSwitchHandle::*handler)(const PBResponse&));
    void runFailed();

    std::function<void()> m_switchSuccessBlock;
    std::function<void()> m_switchFailedBlock;
    qint64 m_switchType = 0;
    // The level-2 switch in flight is the unlock's quiet one.
    bool m_quietLv2Switch = false;
    QString m_lastUsPermission;
};
