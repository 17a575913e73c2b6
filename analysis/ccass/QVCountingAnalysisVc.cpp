/*
 * Switches between five query pages that are built on first use and kept in m_pages, and feeds
 * them shared dates, ticks and jumps. setup() builds the tab bar, the content area and the first
 * page; viewDidLoad(), reached from the first show or tick, then starts observing before it sends
 * any request. Answers come back as socket notifications, are matched to this object by request
 * ID, and go through setDateArray() or setHollowDateArray() to the pages. A jump selects a tab
 * first and then calls the target page. layoutPage() sizes just the page of m_currentType, so it
 * has to run after each change of tab or of the disclaimer's state.
 */
#include "analysis/ccass/QVCountingAnalysisVc.h"

#include "analysis/ccass/QVCountingStatisticsViewController.h"
#include "analysis/ccass/QVHoldingHistoryChangedWC.h"
#include "analysis/ccass/QVParticipantQueryViewController.h"
#include "analysis/buyback/QVRopoQueryViewController.h"
#include "analysis/ccass/QVStockQueryViewController.h"
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "analysis/shortsell/QVHollowQueryViewController.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/CountString.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"
#include "ui/panels/PanelServices.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QTimeZone>

#include <algorithm>

namespace {

qv::ThemeColor hubColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// One tab's untranslated title, translated in setup(), and the key recorded when the tab is
// selected; an empty key records nothing.
struct HubTab {
    const char* title;
    const char* selectEvent;
};

// Indexed by CountingType, so the rows must stay in the enum's order: row 3 has to be the buyback
// tab because kRepoQuery is 3.
const HubTab kHubTabs[QVCountingAnalysisVc::kTypeCount] = {
    {QT_TRID_NOOP("数仓异动"), ""},
    {QT_TRID_NOOP("结算系统-股票"), "analyse_shucang_ccass_stock"},
    {QT_TRID_NOOP("结算系统-参与者"), "analyse_shucang_ccass_participants"},
    {QT_TRID_NOOP("回购查询"), "analyse_shucang_buyback"},
    {QT_TRID_NOOP("沽空查询"), "analyse_shucang_shortselling"},
};

// The data vendor's disclaimer under the CCASS pages.
const char* const kDisclaimer = QT_TRID_NOOP("免责声明：用户不得以任何形式或方式复制、转载、下载或储存此处提供的任何内容、信息或数据。数据供应商及其控股公司和附属公司尽力确保所提供信息的准确性和可靠性，但不保证其准确可靠，亦不对因任何不准确或遗漏而引起的任何损失或损害承担责任（不论是侵权、合约或其他责任）。");

// An answer is taken only when it yields exactly this many dates, so it must agree with the limit
// text in requestTradeDates().
constexpr int kTradeDateCount = 30;
// How many of the newest trade dates become m_dateArray, the list handed to the pages'
// setDateArray().
constexpr int kShownDateCount = 5;

// Reads a date out of a notification's or caller's map. The type must match exactly: a date held
// as text, or a missing key, gives an invalid QDate, which callers pass on or test with isValid().
QDate dateOf(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    return {};
}

} // namespace

QVCountingAnalysisVc::QVCountingAnalysisVc(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVCountingAnalysisVc"));
    setup();
}

QVCountingAnalysisVc::~QVCountingAnalysisVc()
{
    // The socket handlers capture this, so they must not outlive the object.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVCountingAnalysisVc::setup()
{
    m_timerEventReloadCount = 0;
    // A tab's position, its type and its key in m_menuInfo are the same number here. Both
    // containers must be filled before the tab view is constructed from them.
    for (int t = 0; t < kTypeCount; ++t) {
        m_types << t;
        m_menuInfo.insert(t, QVLocalizedString(kHubTabs[t].title));
    }
    m_topView = new QVBaseView(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setBackgroundColor(hubColor("kTheme_kmain_bg2"));
    m_menuTableView = new QVMarketTabView(m_types, m_menuInfo, m_topView);
    m_menuTableView->setObjectName(QStringLiteral("countingTabs"));
    m_menuTableView->setDelegate(this);
    // Run once now for the first colours and handed to followTheme for later skins.
    const auto restyleTabs = [this] { m_menuTableView->setScrollViewBgColor(hubColor("kTheme_kmain_bg2")); };
    restyleTabs();
    qv::followTheme(m_menuTableView, restyleTabs);
    m_topLineView = new QVBaseView(this);
    m_topLineView->setBackgroundColor(hubColor("kTheme_f_main"));
    m_contentView = new QVBaseView(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_contentView->setBackgroundColor(hubColor("kTheme_kmain_bg"));

    m_disclaimerLabel = new QLabel(m_contentView);
    m_disclaimerLabel->setObjectName(QStringLiteral("disclaimerLabel"));
    m_disclaimerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_disclaimerLabel->setWordWrap(true);
    m_disclaimerLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = font();
    // layoutPage() measures the text at the same size, 11; if the two differ, the label's height
    // no longer fits its text.
    qv::setFontPixels(f, 11);
    m_disclaimerLabel->setFont(f);
    m_disclaimerLabel->setText(QVLocalizedString(kDisclaimer));
    const auto restyle = [this] {
        QPalette p = m_disclaimerLabel->palette();
        p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_secondary")));
        p.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        m_disclaimerLabel->setPalette(p);
        // Without this Qt would not paint the palette's Window colour behind the text.
        m_disclaimerLabel->setAutoFillBackground(true);
    };
    restyle();
    qv::followTheme(m_disclaimerLabel, restyle);
    // Hidden to agree with m_disclaimerShown, which starts false. updateDisclaimer() does nothing
    // when the flag is unchanged, so the flag and the label must start out in step.
    m_disclaimerLabel->hide();

    // The statistics page is the first page on show.
    m_currentType = kStatistics;
    QWidget* first = pageOfType(kStatistics);
    first->show();
    // m_dateArray is still empty here; the page gets its real dates later, through setDateArray().
    countingStaticsVc()->setDateArray(m_dateArray);
    updateDisclaimer(true);
    // Comes last because it touches the views made above and reads the disclaimer flag and
    // m_currentType.
    layoutPage();
}

void QVCountingAnalysisVc::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the work below, so a nested call returns at once instead of observing twice.
    m_loaded = true;
    // Observing comes before the requests so that no answer can arrive unheard.
    startObserving();
    QVCountingQueryParticipantHandle::shareHandle().requetParticipantInfoList();
    requestTradeDates();
    requestHollowDates();
    // Keeps the first tick from asking for everything again. Before the clock's first reading this
    // stores 0, so the first tick with a reading, say day 14, sees 14 against 0 and takes the
    // new-day path, which also sends the trade date request that had to be skipped without a time.
    m_lastReloadDay = serverDayOfMonth();
}

void QVCountingAnalysisVc::startObserving()
{
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    centre.addObserver(this, qv::ccass::kNotifyStockTransferSelectItem,
                       [this](const QVNotification& n) { onStockTransferSelect(n); });
    centre.addObserver(this, kNotifyJumpParticipantQuery, [this](const QVNotification& n) {
        const QVariant participant = n.userInfo.value(QStringLiteral("participantKey"));
        // The date may come as a QDate or a QDateTime; anything else turns the jump into a plain
        // tab change.
        const QDate date = dateOf(n.userInfo.value(QStringLiteral("dateKey")));
        // Without a participant or a date the jump only selects the tab.
        if (participant.metaType() != QMetaType::fromType<QVParticipantModel>() || !date.isValid()
            || participant.value<QVParticipantModel>().participantCode().isEmpty()) {
            selectTab(kParticipantQuery);
            return;
        }
        selectParticipantQueryVcWithModel(participant.value<QVParticipantModel>(), date);
    });
    centre.addObserver(this, kNotifyShowHistoryWindow, [this](const QVNotification& n) { onShowHistoryWindow(n); });
    centre.addObserver(this, qv::ccass::kNotifyJumpToRepoSearch,
                       [this](const QVNotification& n) { onHollowOrRepoJump(n, kRepoQuery); });
    centre.addObserver(this, qv::ccass::kNotifyJumpToHollowSearch,
                       [this](const QVNotification& n) { onHollowOrRepoJump(n, kHollowQuery); });
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    // Covers a trade date request made before the quote connection was ready. Once dates are held,
    // a reconnect asks for nothing.
    sockets.addObserver(
        this, [this](const QVNotification&) {
            if (m_dateArray.isEmpty())
                requestTradeDates();
        },
        kHqInitSuccess);
    // The name is built from the connection's prefix and the request type, so it has to match the
    // connection and type given to send(): Hq for the trade dates, Pt for the short-selling dates
    // below.
    sockets.addObserver(this, [this](const QVNotification& n) { pbTradeDatesCallback(n); },
                        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqPublicQueryTradeDateListRequestMsgType));
    sockets.addObserver(this, [this](const QVNotification& n) { pbHollowDatesCallback(n); },
                        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, ShortSellDateRequestMsgType));
}

void QVCountingAnalysisVc::showEvent(QShowEvent* event)
{
    // The page may have been loaded by a tick already; the call then returns at once.
    viewDidLoad();
    QVBaseView::showEvent(event);
    // Spontaneous show events come from the window system, such as a minimised window being
    // restored. Those leave the current stock alone; a show made by the program clears it, if the
    // service is set.
    if (!event->spontaneous())
        if (const auto& clear = qv::PanelServices::current().clearCurrentStockInfo)
            clear();
}

// ---------------------------------------------------------------- requests

QDateTime QVCountingAnalysisVc::serverNow() const
{
    // A clock set with setServerClock() replaces the time stamper here, but not in
    // serverDayOfMonth(), which is static and reads the stamper directly.
    if (m_serverClock)
        return m_serverClock();
    // The server's time now as the status bar shows it (none before the clock's first reading),
    // not the time of its last answer, which a fast server clock leaves minutes behind.
    return QVTimestamper::shareTimestamper().displayedTime();
}

qint64 QVCountingAnalysisVc::serverDayOfMonth()
{
    const QDateTime now = QVTimestamper::shareTimestamper().displayedTime();
    return now.isValid() ? now.date().day() : 0;
}

void QVCountingAnalysisVc::send(QVSocketManager::Connection connection, quint32 type, const google::protobuf::Message* request)
{
    // The ID is derived from this object, and both answer callbacks check it with
    // judgeRequestIDHandleByObject(). A request sent under another ID would have its answer
    // dropped.
    const QString id = CommonTools::generalRequestID(this);
    // A sender set with setSender() takes the place of the socket manager for both kinds of
    // request.
    if (m_sender)
        m_sender(connection, type, request, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(connection, type, request, id);
}

// Asked at the start, on a new server day, on the quote connection's init while missing and on
// each 3-second tick while missing.
void QVCountingAnalysisVc::requestTradeDates()
{
    // Without a server time there is no date to ask for. Nothing is queued; the tick asks again
    // while m_dateArray is empty.
    const QDateTime now = serverNow();
    if (!now.isValid())
        return;
    // Yesterday by Hong Kong's calendar, whatever zone the clock's time carries. With 17:00 UTC on
    // the 5th, a day back is 17:00 UTC on the 4th, which is 01:00 on the 5th in Hong Kong, where
    // it is already the 6th now.
    const QString yesterday =
        now.addSecs(-86400).toTimeZone(QTimeZone("Asia/Hong_Kong")).date().toString(QStringLiteral("yyyy-MM-dd"));
    // An invalid date, as when the time zone cannot be loaded, turns into empty text.
    if (yesterday.isEmpty())
        return;
    HqPublicQueryTradeDateListRequest r;
    // Must change together with kTradeDateCount, or the answers will be rejected for their length.
    r.set_limit("-30");
    r.set_tradedate(yesterday.toStdString());
    // The request lives on this stack frame, so a sender must not keep the pointer after it
    // returns.
    send(QVSocketManager::Hq, HqPublicQueryTradeDateListRequestMsgType, &r);
}

// Asked at the start, on a new server day and on each 3-second tick while missing.
void QVCountingAnalysisVc::requestHollowDates() { send(QVSocketManager::Pt, ShortSellDateRequestMsgType, nullptr); }

void QVCountingAnalysisVc::pbTradeDatesCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // The notification is named by message type, so it may carry the answer to somebody else's
    // request. A foreign, failed or undecodable answer leaves the held dates as they are.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this) || r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryTradeDateListResponse>(r->payload());
    if (!answer || answer->data_size() == 0)
        return;
    QStringList dates;
    for (const std::string& d : answer->data()) {
        const QString text = QString::fromStdString(d);
        // Entries of any other length are dropped, and the first ten characters of the rest are
        // kept as the date.
        if (text.size() == 12)
            dates << text.left(10);
    }
    // Removing the slashes makes a number that sorts by date: 2000/01/03 gives 20000103, which is
    // above 19991231. Text that still isn't a number gives 0 and ends up last.
    const auto number = [](const QString& d) { return QString(d).remove(u'/').toLongLong(); };
    std::stable_sort(dates.begin(), dates.end(), [&](const QString& a, const QString& b) { return number(a) > number(b); });
    // All or nothing: a single dropped entry leaves 29 dates and the whole answer is ignored.
    // While m_dateArray is still empty the next tick asks again.
    if (dates.size() != kTradeDateCount)
        return;
    // The list is newest first by now, so this takes the five latest dates.
    setDateArray(dates.mid(0, kShownDateCount));
    m_nearly30DatesArray = dates;
    // A short-selling page built later picks the list up in pageOfType(), so none is built here.
    if (QVHollowQueryViewController* hollow = existingHollowQueryVc())
        hollow->setNearly30DatesArray(m_nearly30DatesArray);
}

void QVCountingAnalysisVc::pbHollowDatesCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this) || r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<ShortSellDateResponse>(r->payload());
    if (!answer || answer->date_size() == 0)
        return;
    QStringList dates;
    for (const std::string& d : answer->date()) {
        // The server sends dashes while the pages get slashes: yyyy-MM-dd is parsed and written
        // back as yyyy/MM/dd. Entries that don't parse are skipped, and the answer's order is
        // kept.
        const QDate day = QDate::fromString(QString::fromStdString(d), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            dates << day.toString(QStringLiteral("yyyy/MM/dd"));
    }
    // If no entry parsed, the stored list becomes empty and the next tick asks again.
    setHollowDateArray(dates);
}

void QVCountingAnalysisVc::setDateArray(const QStringList& dates)
{
    if (dates.isEmpty())
        return;
    m_dateArray = dates;
    // This and the lookups below use existingPage(), so new dates never build a page; a null page
    // passes through qobject_cast as null and is skipped.
    if (QVCountingStatisticsViewController* statistics = existingStatisticsVc())
        statistics->setDateArray(dates);
    if (auto* repo = qobject_cast<QVRopoQueryViewController*>(existingPage(kRepoQuery)))
        repo->setDateArray(dates);
    if (auto* byStock = qobject_cast<QVStockQueryViewController*>(existingPage(kStockQuery)))
        byStock->setDateArray(dates);
    if (auto* byParticipant = qobject_cast<QVParticipantQueryViewController*>(existingPage(kParticipantQuery)))
        byParticipant->setDateArray(dates);
}

void QVCountingAnalysisVc::setHollowDateArray(const QStringList& dates)
{
    // Stored before the pages are told, because hollowQueryVc() may build its page in this call
    // and pageOfType() reads this member.
    m_hollowDateArray = dates;
    countingStaticsVc()->setHollowDateArray(dates);
    hollowQueryVc()->setHollowDateArray(dates);
}

// ---------------------------------------------------------------- the tick

void QVCountingAnalysisVc::timerReloadEvent()
{
    viewDidLoad();
    // Counts new-day ticks too, although the pages are not told of those: a page last given 9 may
    // next be given 11, so pages must not expect consecutive numbers.
    ++m_timerEventReloadCount;
    // The holding history window gets every tick, on screen or not.
    if (m_historyWindow)
        m_historyWindow->threeSecondEvent();
    const qint64 day = serverDayOfMonth();
    // Compares for difference, not order, so the step from the 31st to the 1st counts as a new
    // day.
    if (day != m_lastReloadDay) {
        // A new server day: new dates for every page; no page is ticked this time.
        requestTradeDates();
        requestHollowDates();
        QVCountingQueryParticipantHandle::shareHandle().reloadParticipantData();
        // Without this each later tick would take this branch and the pages would get no more
        // ticks.
        m_lastReloadDay = day;
        return;
    }
    if (m_dateArray.isEmpty())
        requestTradeDates();
    if (m_hollowDateArray.isEmpty())
        requestHollowDates();
    QVCountingQueryParticipantHandle& directory = QVCountingQueryParticipantHandle::shareHandle();
    // The participant directory is shared, and is asked to load again on each tick until it holds
    // something.
    if (directory.participants().isEmpty())
        directory.reloadParticipantData();
    // Every page that exists, in tab order.
    if (QVCountingStatisticsViewController* statistics = existingStatisticsVc())
        statistics->timerEventWithReloadCount(m_timerEventReloadCount);
    if (auto* byStock = qobject_cast<QVStockQueryViewController*>(existingPage(kStockQuery)))
        byStock->timerEventWithReloadCount(quint64(m_timerEventReloadCount));
    if (auto* byParticipant = qobject_cast<QVParticipantQueryViewController*>(existingPage(kParticipantQuery)))
        byParticipant->timerEventWithReloadCount(quint64(m_timerEventReloadCount));
    if (auto* repo = qobject_cast<QVRopoQueryViewController*>(existingPage(kRepoQuery)))
        repo->timerEventWithReloadCount(m_timerEventReloadCount);
    if (QVHollowQueryViewController* hollow = existingHollowQueryVc())
        hollow->timerEventWithReloadCount(m_timerEventReloadCount);
}

// ---------------------------------------------------------------- pages and tabs

QWidget* QVCountingAnalysisVc::existingPage(int type) const
{
    // The slots are QPointers, so a page that has been deleted reads as null and pageOfType()
    // would build it anew.
    return type >= 0 && type < kTypeCount ? m_pages[type].data() : nullptr;
}

// The one place that fills m_pages. An unknown type gives null. A new page is hidden, and the
// caller decides when to show and lay it out.
QWidget* QVCountingAnalysisVc::pageOfType(int type)
{
    if (type < 0 || type >= kTypeCount)
        return nullptr;
    if (m_pages[type])
        return m_pages[type];
    QWidget* page = nullptr;
    switch (type) {
    case kStatistics:
        // Gets no dates here; setup() and marketTabViewDidSelectIndex() hand them over themselves.
        page = new QVCountingStatisticsViewController(m_contentView);
        break;
    case kHollowQuery: {
        auto* hollow = new QVHollowQueryViewController(m_contentView);
        // Stored before the setters run, so that a call back into pageOfType() during them would
        // find this page instead of building a second one. The cases below do the same.
        m_pages[type] = hollow;
        // A new short-selling page gets the dates held at once.
        hollow->setHollowDateArray(m_hollowDateArray);
        hollow->setNearly30DatesArray(m_nearly30DatesArray);
        page = hollow;
        break;
    }
    case kStockQuery: {
        auto* byStock = new QVStockQueryViewController(m_contentView);
        m_pages[type] = byStock;
        // A new by-stock page gets the trade dates held at once.
        if (!m_dateArray.isEmpty())
            byStock->setDateArray(m_dateArray);
        page = byStock;
        break;
    }
    case kRepoQuery: {
        auto* repo = new QVRopoQueryViewController(m_contentView);
        m_pages[type] = repo;
        // A new buyback page gets the trade dates held at once.
        if (!m_dateArray.isEmpty())
            repo->setDateArray(m_dateArray);
        page = repo;
        break;
    }
    case kParticipantQuery: {
        auto* byParticipant = new QVParticipantQueryViewController(m_contentView);
        m_pages[type] = byParticipant;
        // A new by-participant page gets the trade dates held at once.
        if (!m_dateArray.isEmpty())
            byParticipant->setDateArray(m_dateArray);
        page = byParticipant;
        break;
    }
    default:
        return nullptr;
    }
    // A page can be built while another tab is on show, as setHollowDateArray() does. The explicit
    // hide keeps Qt from showing it along with its parent.
    page->hide();
    m_pages[type] = page;
    return page;
}

QVCountingStatisticsViewController* QVCountingAnalysisVc::countingStaticsVc()
{
    // The static cast holds because pageOfType() puts no other class in this slot; the same goes
    // for the three accessors below.
    return static_cast<QVCountingStatisticsViewController*>(pageOfType(kStatistics));
}

QVHollowQueryViewController* QVCountingAnalysisVc::hollowQueryVc()
{
    return static_cast<QVHollowQueryViewController*>(pageOfType(kHollowQuery));
}

QVCountingStatisticsViewController* QVCountingAnalysisVc::existingStatisticsVc() const
{
    return static_cast<QVCountingStatisticsViewController*>(existingPage(kStatistics));
}

QVHollowQueryViewController* QVCountingAnalysisVc::existingHollowQueryVc() const
{
    return static_cast<QVHollowQueryViewController*>(existingPage(kHollowQuery));
}

void QVCountingAnalysisVc::selectTab(int type)
{
    // An unknown type gives -1 and leaves the tabs alone. The page change itself happens in
    // marketTabViewDidSelectIndex().
    const qsizetype index = m_types.indexOf(type);
    if (index >= 0)
        m_menuTableView->selectTabAtIndex(int(index));
}

void QVCountingAnalysisVc::marketTabViewDidSelectIndex(QVMarketTabView*, int index)
{
    if (index < 0 || index >= m_types.size())
        return;
    // Must come before m_currentType changes, since that is how the old page is found. Selecting
    // the current tab again hides its page and shows it once more.
    if (QWidget* current = existingPage(m_currentType))
        current->hide();
    m_currentType = int(m_types[index]);
    QWidget* page = pageOfType(m_currentType);
    if (m_currentType == kStatistics)
        countingStaticsVc()->setDateArray(m_dateArray);
    // Relies on the enum's order: types 0, 1 and 2 show the disclaimer, 3 and 4 do not.
    updateDisclaimer(m_currentType <= kParticipantQuery);
    page->show();
    page->raise();
    // Raising the page put it above its sibling label, so the label has to be raised after it.
    if (m_disclaimerShown)
        m_disclaimerLabel->raise();
    // Hidden pages are not resized with the window, so the page gets its current size here.
    layoutPage();
    if (const QString event = QString::fromLatin1(kHubTabs[m_currentType].selectEvent); !event.isEmpty())
        QVZHelper::defaultHelper().dataCollectForKey(event);
    // The type is passed on as text, such as "2".
    if (auto* d = m_delegate.get())
        d->saveDataWithAnalysisType(0, QString::number(m_currentType), QVariant());
}

void QVCountingAnalysisVc::selectModuleWithCountingType(int type)
{
    if (m_types.contains(type))
        selectTab(type);
}

void QVCountingAnalysisVc::selectStockQueryVcWithStockItem(const QVStockItem& stock, const QDate& start, const QDate& end)
{
    selectTab(kStockQuery);
    // The tab is selected first, so the page is already on show when it receives the stock and
    // range.
    if (auto* byStock = qobject_cast<QVStockQueryViewController*>(pageOfType(kStockQuery)))
        byStock->selectStockItem(stock, start, end);
}

void QVCountingAnalysisVc::selectParticipantQueryVcWithModel(const QVParticipantModel& participant, const QDate& date)
{
    selectTab(kParticipantQuery);
    if (auto* byParticipant = qobject_cast<QVParticipantQueryViewController*>(pageOfType(kParticipantQuery)))
        byParticipant->selectParticipant(participant, date);
}

void QVCountingAnalysisVc::jumpToCountingModuleWithCoutingType(int type, const QVariantMap& info)
{
    selectTab(type);
    if (type != kHollowQuery && type != kStockQuery)
        return; // the other types only select the tab
    const QVariant item = info.value(QStringLiteral("kItemKey"));
    // A missing key gives an invalid variant, which fails this test too; the jump then ends with
    // the tab selected.
    if (item.metaType() != QMetaType::fromType<QVStockItem>())
        return;
    if (type == kStockQuery) {
        // A date missing from the map is passed on as an invalid QDate.
        selectStockQueryVcWithStockItem(item.value<QVStockItem>(), dateOf(info.value(QStringLiteral("kStartDateKey"))),
                                        dateOf(info.value(QStringLiteral("kEndDateKey"))));
        return;
    }
    hollowQueryVc()->selectStockItem(item.value<QVStockItem>(), dateOf(info.value(QStringLiteral("kStartDateKey"))),
                                     dateOf(info.value(QStringLiteral("kEndDateKey"))));
}

void QVCountingAnalysisVc::onStockTransferSelect(const QVNotification& note)
{
    const QDate end = dateOf(note.userInfo.value(QStringLiteral("date")));
    const QDate second = dateOf(note.userInfo.value(QStringLiteral("secondDate")));
    const QVariant item = note.userInfo.value(QStringLiteral("stockItem"));
    // "secondDate" is the start of the range and "date" its end. Without a valid start the range
    // is the one day: an end on the 5th gives the 5th to the 5th.
    selectStockQueryVcWithStockItem(item.value<QVStockItem>(), second.isValid() ? second : end, end);
}

void QVCountingAnalysisVc::onHollowOrRepoJump(const QVNotification& note, int type)
{
    selectTab(type);
    const QVariant item = note.userInfo.value(QStringLiteral("stockItem"));
    // Without a stock the jump is a plain tab change.
    if (item.metaType() != QMetaType::fromType<QVStockItem>())
        return;
    if (type == kRepoQuery) {
        if (auto* repo = qobject_cast<QVRopoQueryViewController*>(pageOfType(kRepoQuery)))
            repo->selectRepoSearchModuleWithStockItem(item.value<QVStockItem>(),
                                                      dateOf(note.userInfo.value(QStringLiteral("secondDate"))),
                                                      dateOf(note.userInfo.value(QStringLiteral("date"))));
        return;
    }
    if (type != kHollowQuery)
        return;
    // Here the start is passed on as it is, even when invalid, unlike in onStockTransferSelect().
    hollowQueryVc()->selectStockItem(item.value<QVStockItem>(), dateOf(note.userInfo.value(QStringLiteral("secondDate"))),
                                     dateOf(note.userInfo.value(QStringLiteral("date"))));
}

void QVCountingAnalysisVc::onShowHistoryWindow(const QVNotification& note)
{
    const QVariant item = note.userInfo.value(QStringLiteral("item"));
    // The key must be posted exactly as spelled here, or the request is ignored.
    const QVariant participant = note.userInfo.value(QStringLiteral("partcipant"));
    if (item.metaType() != QMetaType::fromType<QVStockItem>()
        || participant.metaType() != QMetaType::fromType<QVParticipantModel>())
        return;
    // Copied out because the timer below runs after the notification is gone. The timer is bound
    // to this, so it does not fire once this object is destroyed.
    const QVStockItem stock = item.value<QVStockItem>();
    const QVParticipantModel who = participant.value<QVParticipantModel>();
    if (stock.securityCode().isEmpty() || who.participantCode().isEmpty())
        return;
    // A moment later, so that the row's own click handling ends first.
    QTimer::singleShot(300, this, [this, stock, who] { showHistoryWindow(stock, who); });
}

QVHoldingHistoryChangedWC* QVCountingAnalysisVc::historyWindow() const { return m_historyWindow; }

void QVCountingAnalysisVc::showHistoryWindow(const QVStockItem& item, const QVParticipantModel& participant)
{
    // One window serves all requests; it is built again only if it has been deleted meanwhile.
    if (!m_historyWindow)
        m_historyWindow = new QVHoldingHistoryChangedWC(this);
    QVHoldingHistoryChangedWC* w = m_historyWindow;
    // Prefers the screen this view's window is on. The primary screen can be null as well, and the
    // window is then not moved.
    const QScreen* screen = window() && window()->screen() ? window()->screen() : QGuiApplication::primaryScreen();
    // Centre minus half the window gives its top-left corner: a 1920 by 1040 area has its centre
    // at (959, 519), an 800 by 600 window at (399, 299), so the window goes to (560, 220).
    if (screen)
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    w->raise();
    w->activateWindow();
    w->showDataWithModel(QVHoldingHistoryChangedModel::changeModelWithItem(item, participant));
}

// ---------------------------------------------------------------- disclaimer and layout

bool QVCountingAnalysisVc::isDisclaimerShown() const { return m_disclaimerShown; }

void QVCountingAnalysisVc::updateDisclaimer(bool shown)
{
    // Callers may pass the same state repeatedly. They must call layoutPage() themselves
    // afterwards, as the page's height depends on this flag.
    if (shown == m_disclaimerShown)
        return;
    m_disclaimerShown = shown;
    m_disclaimerLabel->setVisible(shown);
}

void QVCountingAnalysisVc::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutPage();
}

void QVCountingAnalysisVc::layoutPage()
{
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTopHeight);
    m_menuTableView->setGeometry(0, 0, w, kTopHeight - 1);
    m_topLineView->setGeometry(0, kTopHeight - 1, w, 1);
    m_contentView->setGeometry(0, kTopHeight, w, std::max(0, h - kTopHeight));
    const int cw = m_contentView->width(), ch = m_contentView->height();
    int pageBottom = ch;
    // 24 is the 12-point margin on both sides. In a view too narrow for any text the label is left
    // where it was and the page takes the full height.
    if (m_disclaimerShown && cw - 24 > 0) {
        const int textHeight = int(std::ceil(qv::CountString::heightWithTextFontSizeMaxWidth(m_disclaimerLabel->text(), 11, cw - 24)));
        const int dh = std::max(17, textHeight);
        // Leaves 5 points below the label. With a content height of 600 and text 30 high, the
        // label starts at 600 - 5 - 30 = 565, and the page above it is 565 high.
        m_disclaimerLabel->setGeometry(12, ch - 5 - dh, cw - 24, dh);
        // The page ends where the disclaimer begins, so its last row (a chart's time axis) stays
        // in sight.
        pageBottom = m_disclaimerLabel->y();
        m_disclaimerLabel->raise();
    }
    if (QWidget* page = existingPage(m_currentType))
        page->setGeometry(0, 0, cw, std::max(0, pageBottom));
}
