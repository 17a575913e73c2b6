/*
 * Takes a risk acknowledgement from question to waiting action. start() tells the router which
 * kind is waited for and sends that kind's query; the answer returns through statusAnswer(), and
 * act() carries out the action the router picks. When that is the sheet, sheetConfirmed() sends
 * the acknowledgement and its answer comes back through acknowledged() into the same act(), while
 * sheetCancelled() asks the router directly. The router keeps the decisions and the current kind;
 * the requests, the window and the callbacks are kept here.
 */
#include "trade/gates/QVRiskDisclosureGate.h"

#include "core/config/QVClientConfig.h"
#include "net/trade/QVDealDataDelegate.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "ui/login/QVRiskDisclosureWC.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <mutex>

// The grey-market disclosure texts live in the trade library's own resource file.
static void initDisclosureResources()
{
    // Q_INIT_RESOURCE must be used outside any namespace, hence a static function at file scope.
    // Resources linked in from a static library may not register themselves, so the texts could
    // not be opened without this call.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(disclosures); });
}

// The request object of one kind: its answers carry the kind that asked.
class QVRiskDisclosureGate::Channel : public QObject, public QVDealDataDelegate {
public:
    // The channel is a child of the gate and the request a child of the channel, so Qt's ownership
    // deletes both and m_gate stays valid while the channel is in use.
    Channel(QVRiskDisclosureGate* gate, Kind kind) : QObject(gate), m_gate(gate), m_kind(kind)
    {
        m_request = new QVTradeDataRequest(this);
        m_request->setDealDataDelegate(this);
    }
    void query()
    {
        const auto q = QVRiskDisclosureRouter::queryOf(m_kind);
        switch (q.channel) {
        case QVRiskDisclosureRouter::Channel::CondState: m_request->requestGetConditionSingleRiskExposureState(); break;
        case QVRiskDisclosureRouter::Channel::Disclosure: m_request->requestGetBlackMarketSingleRiskExposureState(q.type); break;
        case QVRiskDisclosureRouter::Channel::Keypoint: m_request->reqGetFirTradeRiskDisclosureWithType(q.type); break;
        }
    }
    void acknowledge()
    {
        QVRiskDisclosureRouter::Query q;
        // A kind with nothing to record sends no request, so no acknowledged() call follows from
        // here.
        if (!QVRiskDisclosureRouter::ackOf(m_kind, &q))
            return;
        switch (q.channel) {
        case QVRiskDisclosureRouter::Channel::CondState: m_request->requestSetConditionSingleRiskExposureState(); break;
        case QVRiskDisclosureRouter::Channel::Disclosure: m_request->requestSetBlackMarketSingleRiskExposureState(q.type); break;
        case QVRiskDisclosureRouter::Channel::Keypoint: m_request->reqSetFirTradeRiskDisclosureWithType(q.type); break;
        }
    }
    void getConditionSingleStateCallBack(bool state, const QString& type) override
    {
        // A first-trade answer lists one record per type asked for: only this kind's counts.
        const auto q = QVRiskDisclosureRouter::queryOf(m_kind);
        if (q.channel == QVRiskDisclosureRouter::Channel::Keypoint && type != q.type)
            return;
        m_gate->statusAnswer(m_kind, state);
    }
    void setConditionSingleStateCallBack(bool state, const QString&) override { m_gate->acknowledged(m_kind, state); }

private:
    QVRiskDisclosureGate* m_gate;
    Kind m_kind;
    QVTradeDataRequest* m_request = nullptr;
};

QVRiskDisclosureGate::QVRiskDisclosureGate(QWidget* ticket) : QObject(ticket), m_ticket(ticket) {}

// Defined here because the unique_ptr to the sheet needs the complete QVRiskDisclosureWC, which
// the header only declares.
QVRiskDisclosureGate::~QVRiskDisclosureGate() = default;

QVRiskDisclosureGate::Channel* QVRiskDisclosureGate::channel(Kind kind)
{
    // The kind's value is the slot: 0 to 5 are valid, while -1 or 6 gives null, which callers must
    // test. A channel is made on first use and then kept.
    const int i = int(kind);
    if (i < 0 || i >= int(m_channels.size()))
        return nullptr;
    if (!m_channels[i])
        m_channels[i] = new Channel(this, kind);
    return m_channels[i];
}

void QVRiskDisclosureGate::start(Kind kind)
{
    // The router must know the kind before the query goes out, or an answer delivered at once
    // would be dropped as not waited for.
    m_router.start(kind);
    if (Channel* c = channel(kind))
        c->query();
}

void QVRiskDisclosureGate::showFor(Kind kind)
{
    m_router.start(kind);
    showSheet();
}

void QVRiskDisclosureGate::statusAnswer(Kind kind, bool flag)
{
    act(m_router.onStatus(kind, flag));
}

void QVRiskDisclosureGate::acknowledged(Kind kind, bool success)
{
    act(m_router.onAcknowledged(kind, success));
}

void QVRiskDisclosureGate::act(QVRiskDisclosureRouter::Action action)
{
    using A = QVRiskDisclosureRouter::Action;
    // An unset callback turns its action into nothing, except that perform() still goes through
    // its own steps.
    switch (action) {
    case A::Nothing: break;
    case A::Perform: perform(); break;
    case A::ShowSheet: showSheet(); break;
    case A::ShowOptionAgreement:
        if (showOptionAgreement)
            showOptionAgreement(m_ticket);
        break;
    case A::ResetTypeMenu:
        if (resetTypeMenu)
            resetTypeMenu();
        break;
    case A::OtcFlagOn:
        if (otcFlag)
            otcFlag(true);
        break;
    case A::OtcFlagOff:
        if (otcFlag)
            otcFlag(false);
        break;
    }
}

void QVRiskDisclosureGate::perform()
{
    // The callback is copied, so it may replace its own member while it runs without destroying
    // the function being executed.
    std::function<void()> action;
    switch (m_router.current()) {
    case Kind::CondOrder: action = openCondOrder; break;
    case Kind::GreyMarket: action = applyGreyType; break;
    case Kind::Attached: action = attachCondition; break;
    case Kind::OtcFirst:
        // The flag goes off before the order continues: the resumed click tests it again in
        // QVTicketGates::checkBeforePlaceOrder() and would otherwise reopen the sheet.
        if (otcFlag)
            otcFlag(false);
        action = continueOtcOrder;
        break;
    case Kind::UsOption: action = loadOption; break;
    case Kind::HkMarket: action = applyMarketType; break;
    default: break;
    }
    if (action)
        action();
}

QVRiskDisclosureWC* QVRiskDisclosureGate::sheet()
{
    if (!m_sheet) {
        m_sheet = std::make_unique<QVRiskDisclosureWC>();
        m_sheet->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Both buttons read the kind waited for at the time of the click.
        m_sheet->setSuccessBlock([this] { sheetConfirmed(); });
        m_sheet->setCancelBlock([this] { sheetCancelled(); });
    }
    return m_sheet.get();
}

bool QVRiskDisclosureGate::sheetVisible() const
{
    return m_sheet && m_sheet->isVisible();
}

void QVRiskDisclosureGate::closeSheet()
{
    // A hidden sheet is kept for reuse. One on screen is released, and the next sheet() call
    // builds a new one with both blocks set.
    if (!sheetVisible())
        return;
    m_sheet->close();
    m_sheet.reset();
}

QString QVRiskDisclosureGate::greyMarketText() const
{
    initDisclosureResources();
    // Without a language callback, language 0 is used. A file that cannot be opened gives an empty
    // text.
    const QString name = QVRiskDisclosureRouter::greyMarketFile(language ? language() : 0);
    QFile f(QStringLiteral(":/disclosures/%1.txt").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void QVRiskDisclosureGate::showSheet()
{
    const QVRiskDisclosureRouter::Sheet s = m_router.sheet();
    QString content;
    bool page = false;
    if (!s.cmsPage.isEmpty()) {
        const auto item = QVClientConfig::shareClientConfig().urls().positionItem(s.cmsPage);
        const QString address = item ? item->currentRedirectUrl() : QString();
        // The page flag is set only with a non-empty address, so the sheet is told to load a page
        // only when content holds one.
        if (!address.isEmpty()) {
            content = address;
            page = true;
        }
    } else if (s.textFile) {
        content = greyMarketText();
    }
    m_sheetContent = content;
    QVRiskDisclosureWC* w = sheet();
    // A sheet already on screen keeps its place and password setting; only its content is renewed.
    if (!w->isVisible()) {
        w->setNotNeedPwdVerify(!s.needPassword);
        QRect area;
        if (m_ticket && m_ticket->window())
            area = m_ticket->window()->frameGeometry();
        else if (QGuiApplication::primaryScreen())
            area = QGuiApplication::primaryScreen()->availableGeometry();
        // Centres the sheet on the ticket's window, or on the primary screen without one: for a
        // centre of (600, 400) and a 400 by 300 sheet, the corner goes to (400, 250). With
        // neither, the rectangle stays invalid and the sheet is not moved.
        if (area.isValid())
            w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
        w->show();
        w->raise();
    }
    w->setLoadH5Page(page);
    w->updateTips(content);
}

void QVRiskDisclosureGate::sheetConfirmed()
{
    // The waiting action does not run here: the next step is chosen when the server's answer
    // reaches acknowledged().
    if (Channel* c = channel(m_router.current()))
        c->acknowledge();
}

void QVRiskDisclosureGate::sheetCancelled()
{
    act(m_router.onSheetCancelled());
}
