#include "backend/BackendServer.h"
#include "backend/https/LoopShare.h"
#include "backend/buyback/BuybackService.h"
#include "backend/ccass/CcassService.h"
#include "backend/ipo/IpoService.h"
#include "backend/warrants/WarrantMarketTurnover.h"
#include "backend/similar/SimilarityService.h"
#include "backend/push/MarketOpenNotices.h"
#include "backend/tracking/TrackingEvents.h"
#include "backend/member/MemberAlerts.h"
#include "backend/market/FuturesContractInfo.h"
#include "backend/member/InvestNotes.h"
#include "backend/member/CompanyEventReminders.h"
#include "backend/market/FuturesContracts.h"

#include "backend/config/ConfigBackend.h"
#include "backend/control/StartupControl.h"
#include "backend/pages/DebugPages.h"
#include "backend/pages/WebPages.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/trade/HoldingsService.h"
#include "backend/nodes/NodeListService.h"
#include "backend/member/MemberServices.h"
#include "backend/login/LoginService.h"
#include "backend/push/LivePushService.h"
#include "backend/shell/ShellBackend.h"
#include "backend/socket/SocketControl.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/market/BoardMemberHandlers.h"
#include "backend/market/ChartHandlers.h"
#include "backend/market/ComparisonListHandlers.h"
#include "backend/market/SecurityLinkHandlers.h"
#include "backend/market/StockDetailHandlers.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/HotMarketHandlers.h"
#include "backend/market/IndexListHandlers.h"
#include "backend/market/OrderBook.h"
#include "backend/market/BrokerQueue.h"
#include "backend/market/BrokerSupervision.h"
#include "backend/member/WatchlistStore.h"
#include "backend/trade/TradeService.h"
#include "backend/trade/WarrantDetail.h"
#include "backend/warrants/CowBearStreet.h"
#include "backend/market/DepthBook.h"
#include "backend/market/VolumeForecast.h"
#include "backend/market/DealStatistics.h"
#include "backend/market/WatchlistQuoteHandlers.h"
#include "backend/market/StockScreener.h"
#include "backend/options/OptionChainHandlers.h"
#include "backend/options/OptionCalculatorHandlers.h"
#include "backend/options/VolatilityHandlers.h"
#include "backend/news/F10Pages.h"
#include "backend/news/NewsService.h"
#include "backend/news/RelatedEtfHandlers.h"
#include "backend/login/SessionGate.h"

#include "backend/market/UniverseGenerator.h"
#include "backend/ThreadBeside.h"

#include <QDir>
#include <QFileInfo>

#include <future>
#include <thread>

namespace backend {

BackendServer::BackendServer(QObject* parent)
    : QObject(parent), m_orders(m_accounts, m_market), m_control(*this), m_reports(m_https, m_control)
{
    installDebugPages(m_https);
    installWebPages(*this);
    registerSocketControl(m_control, m_sockets);
    // A socket connection speaks for a member when it names a session a login issued.
    m_sockets.setSessionCheck([this](const QString& sid) { return m_sessions.contains(sid); });
    m_https.setSessionCheck([this](const QString& sid) { return m_sessions.contains(sid); });
    // An address with a member's connection on any port starts its handshakes outside the
    // strangers' share of the loop.
    LoopShare::instance().setMemberCheck(
        [this](const QString& address) { return m_sockets.holdsMember(address) || m_https.holdsMember(address); });
    installTradeService(*this);
    registerNodeServices(*this);
    registerMemberServices(*this);
    // After the member services: the market lists answer 10103 and 10104 for every list type.
    installMarketListHandlers(*this);
    installLoginService(*this);
    installLivePush(*this);
    installTrackingEvents(*this);
    installMarketOpenNotices(*this);
    installOrderBooks(*this);
    installBrokerQueues(*this);
    installBrokerSupervision(*this);
    installDepthBooks(*this);
    installConfigBackend(*this);
    registerStartupControl(*this);
    installHoldingsService(*this);
    installWarrantDetail(*this);
    warrants::installCowBearStreet(*this);
    installTradeQuoteHandlers(*this);
    installChartHandlers(*this);
    installSecurityLinkHandlers(*this);
    // The Hong Kong page's AH and ADR comparison lists (10053, 10061).
    installComparisonListHandlers(*this);
    // Members of boards and indices (10019) and the same-industry ranking (57).
    installBoardMemberHandlers(*this);
    installVolumeForecast(*this);
    // After the live market: adds the header tags to its snapshot answer.
    installStockDetailHandlers(*this);
    // The hot dashboards' rankings and boards (10032, 43, 44, 10038, 10035, 10036).
    installHotMarketHandlers(*this);
    installIndexListHandlers(*this);
    installWatchlistStore(*this);
    installShellBackend(*this);
    // The day's deal statistics (10116) from the live market's ticks.
    installDealStatistics(*this);
    // The watchlist views' short quotes (74).
    installWatchlistQuoteHandlers(*this);
    // The strategy screens: screening (10050), stock details and the warrant screener.
    installStrategyQuoteHandlers(*this);
    // The US option chains (10148, 10101, 10142).
    installOptionChainHandlers(*this);
    // Their volatility analysis (10126, 10127, 10133-10137).
    installVolatilityHandlers(*this);
    // The option calculator's base data and pricing (10119, 10118), on the chains.
    installOptionCalculatorHandlers(*this);
    // After the option chains: the US futures contracts join their daily listing and quotes.
    installUsFuturesContracts(*this);
    // The contracts' specifications (10140) and the exchange pages they link to.
    installFuturesContractInfo(*this);
    // Last: the information bar's news, F10 pages and related funds (wraps 10103 and 10104).
    installNewsService(*this);
    installF10Pages(*this);
    installRelatedEtfHandlers(*this);
    // After the market lists (its 107 replaces theirs) and the alert settings (110 is wrapped).
    installMemberAlerts(*this);
    // Last: the CCASS records and their answers (also 10085 and 10077, over the seeded ones).
    ccass::installCcassService(*this);
    // The buyback and short-selling records and their answers (also request 34).
    buyback::installBuybackService(*this);
    // The K-line similarity searches of the smart-tracking service.
    installSimilarityService(*this);
    // The IPO calendar, past IPOs and the new-stock analyzer's answers.
    ipo::installIpoService(*this);
    // The warrant market page: turnover of warrants, CBBC and stocks (10089, 10090, 10092, 10093).
    warrants::installWarrantMarketTurnover(*this);
    installInvestNotes(*this); // after the member services: other attribute types go on to them
    installCompanyEventReminders(*this); // replaces the related-securities handlers' older events answer
    // The session gate goes over everything, the entitlement calls of start() included.
}

BackendServer::~BackendServer()
{
    LoopShare::instance().setMemberCheck(nullptr);
    // A replay of the day still running reads the universe: it ends before the members go.
    if (auto* push = findChild<LivePushService*>())
        push->joinReplay();
}

bool BackendServer::start(const BackendPorts& ports, const QString& dataDir, const QString& tlsDir, QString* error)
{
    // The entitlements' files are read beside the securities and the universe's making.
    std::packaged_task<EntitlementFiles()> reading([dataDir] { return readEntitlementFiles(dataDir); });
    std::future<EntitlementFiles> entitlementFiles = reading.get_future();
    const std::jthread reader = threadBeside<std::jthread>(std::move(reading));
    if (!m_market.load(dataDir + QStringLiteral("/securities.json"), error))
        return false;
    if (m_universe == UniverseSize::Full && !growToFullUniverse(m_market, error))
        return false;
    if (!m_reference.load(dataDir + QStringLiteral("/reference.json"), error))
        return false;
    if (!m_accounts.load(dataDir + QStringLiteral("/accounts.json"), error))
        return false;
    if (!m_reports.setup(dataDir, m_reportDir, error))
        return false;
    if (!m_sockets.setupTls(tlsDir, error) || !m_sockets.start(ports.platform, ports.quote, ports.push, error))
        return false;
    if (!m_https.setupTls(tlsDir, error))
        return false;
    m_channelFile = dataDir + QStringLiteral("/channel.ini");
    if (!m_https.loadChannelSettings(m_channelFile, error))
        return false;
    m_market.registerMasterRoutes(m_https);
    if (!installEntitlements(*this, entitlementFiles.get(), error))
        return false;
    // Last: member data only for requests that come with a member session, nothing for a
    // kicked-out one.
    installSessionGate(*this);
    m_ports.platform = m_sockets.port(SocketService::Platform);
    m_ports.quote = m_sockets.port(SocketService::Quote);
    m_ports.push = m_sockets.port(SocketService::Push);
    if ((m_ports.https = m_https.start(ports.https, error)) == 0)
        return false;
    if ((m_ports.control = m_control.start(ports.control, error)) == 0)
        return false;
    return true;
}

QJsonObject BackendServer::announcement() const
{
    return {{QStringLiteral("platform"), m_ports.platform}, {QStringLiteral("quote"), m_ports.quote},
            {QStringLiteral("push"), m_ports.push},         {QStringLiteral("https"), m_ports.https},
            {QStringLiteral("control"), m_ports.control}, {QStringLiteral("channel"), m_channelFile},
            {QStringLiteral("tls"), true}, // the three socket ports speak TLS
            // The public half of the trade key pair, beside the private key the trade service reads.
            {QStringLiteral("tradeKey"),
             QFileInfo(TradeService::privateKeyFile()).dir().filePath(QStringLiteral("trade_rsa_public.pem"))}};
}

} // namespace backend
