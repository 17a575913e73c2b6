#pragma once

#include "data/security/QVStockItem.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QVAlertPopWC;
class QWidget;

// What the order gates ask of the rest of the program: the HTTPS query of the agreement state,
// the configured agreement pages, the prompts (which run modally and answer with the button
// numbers, 1000 for the first button), the rule book's assessment prompts, the per-account
// preferences and the web windows. The defaults use the program's own services; tests replace
// them to answer without windows or a network.
struct QVOrderGateServices {
    // A GET on the main host; done gets false on a failed request.
    std::function<void(const QString& path, const QVariantMap& parameters,
                       std::function<void(bool transportOk, const QJsonValue& answer)> done)>
        httpGet;
    // Configured pages.
    std::function<QString()> overnightAgreementLink;
    std::function<QString()> rulesPageLink; // CMS position "156"
    // The ticket's standard alert: body, headline, buttons ("确认" alone or "确认", "取消").
    std::function<int(const QString& body, const QString& headline, const QStringList& buttons)> alert;
    // A warning whose text carries a link on linkWord to the rules page.
    std::function<int(const QString& text, const QString& headline, const QStringList& buttons, const QString& linkWord)>
        linkAlert;
    // The derivatives and virtual-asset assessment prompts: true when the order must stop.
    std::function<bool(const QVStockItem& item, bool isBuy, int shortType)> knowledgeChecks;
    // Per-account preferences.
    std::function<QVariant(const QString& key)> preference;
    std::function<void(const QString& key, const QVariant& value)> setPreference;
    // The agreement window of a link: messages of the page's "QV:JSBRIDGE:TO:NATIVE" bridge
    // with the address of the page shown at the time, and its close. Returns a closer.
    struct AgreementPage {
        std::function<void(const QVariant& message, const QString& pageUrl)> onMessage;
        std::function<void()> onClosed;
    };
    std::function<std::function<void()>(QWidget* owner, const QString& link, AgreementPage page)> showAgreement;
    // The US option trading agreement: its configured page, and its window for a ticket (made
    // when existing is null, else reused), 560 x 650 titled "期权交易风险协议". The page's
    // "QV:JSBRIDGE:CONFIG" is answered with the device description; its "QV:JSBRIDGE:CLOSE"
    // calls closeMessage and closes the window. Returns the window, which the ticket keeps.
    std::function<QString()> optionAgreementLink;
    std::function<QWidget*(QWidget* existing, const QString& link, std::function<void()> closeMessage)> showOptionAgreement;
    // The Hong Kong short-selling application window of a ticket.
    std::function<void(QWidget* ticket)> showHkShortApplication;
    // The default of showHkShortApplication: the ticket's image prompt (scan code and message),
    // 360 x 355 above ordinary windows, made on first use, centred and brought to the front.
    static QVAlertPopWC* showHkShortApplyAlert(QWidget* ticket);

    static QVOrderGateServices& current();
    static void resetForTesting();
};
