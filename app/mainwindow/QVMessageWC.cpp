/*
 * Shows a message centre with a category list on the left and a text page on the right, both
 * filled from one array of unread counts. A change of row redraws from the counts held so far and
 * then, if the connection is ready, asks the server for new ones. The answer comes back later as a
 * notification, which replaces the counts, redraws and reports through m_unreadBlock whether
 * anything is unread.
 */
#include "app/mainwindow/QVMessageWC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

namespace {

// The order is that of m_counts, so a title and its count share an index. A category added without
// a title would leave a null pointer here.
const char* const kCategoryTitles[QVMessageWC::CategoryCount] = {"系统消息", "个人消息", "股票交割提醒", "股价提醒",
                                                                 "风险提醒"};

} // namespace

QString QVMessageWC::categoryTitle(int category)
{
    if (category < 0 || category >= CategoryCount)
        return {};
    return QVLocalizedString(kCategoryTitles[category]);
}

QVMessageWC::QVMessageWC(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QVMessageWC"));
    setWindowTitle(QVLocalizedString("消息中心"));
    resize(720, 520);
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QString bg = skin.colorForName(QStringLiteral("kTheme_kmain_bg2")).name();
    const QString side = skin.colorForName(QStringLiteral("kTheme_left_side_bar_bg")).name();
    const QString text = skin.colorForName(QStringLiteral("kTheme_t_main")).name();
    const QString sub = skin.colorForName(QStringLiteral("kTheme_t_left")).name();
    const QString focus = skin.colorForName(QStringLiteral("kTheme_t_left_focus")).name();
    setStyleSheet(QStringLiteral("QVMessageWC{background:%1;}").arg(bg));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_list = new QListWidget(this);
    m_list->setFixedWidth(180);
    m_list->setStyleSheet(QStringLiteral("QListWidget{background:%1;border:none;color:%2;font-size:13px;}"
                                         "QListWidget::item{height:40px;padding-left:12px;}"
                                         "QListWidget::item:selected{color:%3;background:%4;}")
                              .arg(side, text, focus, bg));
    for (int c = 0; c < CategoryCount; ++c)
        m_list->addItem(categoryTitle(c));
    m_list->setCurrentRow(0);
    row->addWidget(m_list);
    m_page = new QLabel(this);
    m_page->setAlignment(Qt::AlignCenter);
    m_page->setWordWrap(true);
    m_page->setStyleSheet(QStringLiteral("color:%1;font-size:13px;padding:24px;").arg(sub));
    row->addWidget(m_page, 1);
    // Connected after setCurrentRow(0) and after m_page exists, so choosing the first row neither
    // sends a request nor reaches a label that isn't there yet.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { refreshCurrentTabMessageInfo(true); });
    showCounts();

    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { unreadCountAnswered(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kUnreadCountRequestType));
}

QVMessageWC::~QVMessageWC() = default;

void QVMessageWC::queryUnreadMsgCount()
{
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, kUnreadCountRequestType, nullptr,
                                                      CommonTools::generalRequestID(this));
}

void QVMessageWC::unreadCountAnswered(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    // The request ID was built from this object, so answers to other requesters of the same type
    // are dropped here.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    MsgRecordUnreadCountResponse counts;
    // A failed answer returns before m_counts is touched, so the last good counts stay on screen
    // and the unread callback isn't called.
    if (response->responsecode() != 0 || !qv::QVAnyPacking::unpack(response->payload(), &counts)) {
        qCInfo(lcApp) << "unread message counts not answered:" << response->responsecode();
        return;
    }
    m_counts = {std::max(0, counts.sys()), std::max(0, counts.personal()), std::max(0, counts.stockdeliverremind()),
                std::max(0, counts.stockremind()), std::max(0, counts.riskremind())};
    showCounts();
    bool any = false;
    for (int n : m_counts)
        any = any || n > 0;
    // Called after each good answer, also with false, so the receiver learns when nothing is left
    // unread: counts of 0, 0, 0, 3, 0 give true, all zeros give false.
    if (m_unreadBlock)
        m_unreadBlock(any);
}

void QVMessageWC::showCounts()
{
    for (int c = 0; c < CategoryCount; ++c) {
        // Starting from the plain category name keeps repeated calls from piling up counters: a
        // count of 3 adds (3), and 0 leaves the bare name.
        QString title = categoryTitle(c);
        if (m_counts[c] > 0)
            title += QStringLiteral("  (%1)").arg(m_counts[c]);
        m_list->item(c)->setText(title);
    }
    const int page = currentPage();
    m_page->setText(QVLocalizedString("%1：%2 条未读。").arg(categoryTitle(page)).arg(m_counts[page]) + u'\n'
                    + QVLocalizedString("消息列表将显示在这里，此功能正在建设中。"));
}

void QVMessageWC::refreshCurrentTabMessageInfo(bool)
{
    ++m_reloads;
    showCounts();
    if (QVSocketManager::shareSocketManager().ptInited())
        queryUnreadMsgCount();
}

void QVMessageWC::switchToMessagePage(int index)
{
    // Qt reports no row change when the row is already current, so asking for the shown page
    // doesn't reload it.
    if (index >= 0 && index < CategoryCount)
        m_list->setCurrentRow(index);
}

int QVMessageWC::currentPage() const
{
    // currentRow() is -1 when no row is current, which would be no valid index into m_counts.
    return std::max(0, m_list->currentRow());
}
