#pragma once

#include "trade/model/gates/QVRiskDisclosureRouter.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QVRiskDisclosureWC;
class QVTradeDataRequest;

// The ticket's one-time risk acknowledgements: asks the server whether the acknowledgement of a
// kind was given, shows the disclosure sheet (or the option agreement page) when it was not,
// records it on the server and then runs the action that waited. Each kind asks and records
// through a request object of its own, so an answer always arrives with the kind that asked; the
// router drops answers of a kind the ticket no longer waits for. Main thread only.
class QVRiskDisclosureGate : public QObject {
    Q_OBJECT
public:
    using Kind = QVRiskDisclosureRouter::Kind;
    explicit QVRiskDisclosureGate(QWidget* ticket);
    ~QVRiskDisclosureGate() override;

    // The actions that wait, by kind (each optional).
    std::function<void()> openCondOrder;    // 0
    std::function<void()> applyGreyType;    // 1 (Hong Kong ticket only)
    std::function<void()> attachCondition;  // 2
    std::function<void()> continueOtcOrder; // 3
    std::function<void()> loadOption;       // 4
    std::function<void()> applyMarketType;  // 5
    // The order-type menu back on its first item (kinds 1 and 5).
    std::function<void()> resetTypeMenu;
    // The first-OTC-order flag follows the server (kind 3).
    std::function<void(bool due)> otcFlag;
    // The interface language (0 simplified, 1 traditional, 2 English) for the grey-market text.
    std::function<int()> language;
    // Shows the option agreement page; its close asks again (start(UsOption)).
    std::function<void(QWidget* ticket)> showOptionAgreement;

    void start(Kind kind);
    // Shows the sheet of a kind without asking first (the first OTC order's click); the kind
    // becomes the one waited for.
    void showFor(Kind kind);
    const QVRiskDisclosureRouter& router() const { return m_router; }

    // The sheet (made on first use) and its two buttons as the sheet calls them.
    QVRiskDisclosureWC* sheet();
    bool sheetVisible() const;
    bool sheetMade() const { return m_sheet != nullptr; }
    // The ticket went out of view: a sheet on screen is closed and released.
    void closeSheet();
    QString sheetContent() const { return m_sheetContent; }
    void sheetConfirmed();
    void sheetCancelled();

    // Answers, as the kinds' request objects deliver them.
    void statusAnswer(Kind kind, bool flag);
    void acknowledged(Kind kind, bool success);

private:
    class Channel;
    Channel* channel(Kind kind);
    void act(QVRiskDisclosureRouter::Action action);
    void perform();
    void showSheet();
    QString greyMarketText() const;

    QPointer<QWidget> m_ticket;
    QVRiskDisclosureRouter m_router;
    std::array<Channel*, 6> m_channels{};
    std::unique_ptr<QVRiskDisclosureWC> m_sheet;
    QString m_sheetContent;
};
