/*
 * Builds the tab column and the message list, and carries requests and answers between the socket
 * layer and m_state, which decides what to ask for and which answers count. A tab click, a refresh
 * or a pull past the end becomes a PageRequest that sendPage puts on the wire. The answer comes
 * back later as a notification, is matched to this widget by its request id, passes through
 * takePage and is drawn by reloadMessages. Unread answers take a parallel path to the dots and may
 * lead to another refresh. While the window is hidden answers still update m_state, and showEvent
 * draws what was gathered.
 */
#include "ui/dialogs/QVMessageWC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/watchlist_alert.pb.h"
#include "ui/dialogs/QVMsgInfoTabViewCell.h"
#include "ui/dialogs/QVMsgTabViewCell.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kLeftWidth = 180;
constexpr int kScrollingSeconds400 = 400;
constexpr int kBounceMs = 300;

QColor skinColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QString msgText(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QVMessageWC::QVMessageWC(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("QVMessageWC"));
    setWindowTitle(QVLocalizedString("消息中心"));
    resize(kLeftWidth + 1 + 660, 560);
    setMinimumSize(kLeftWidth + 1 + 480, 400);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, skinColor("kTheme_kmain_bg2"));
    setPalette(pal);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* leftView = new QWidget(this);
    leftView->setObjectName(QStringLiteral("leftView"));
    leftView->setFixedWidth(kLeftWidth);
    auto* tabs = new QVBoxLayout(leftView);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    for (int t = 0; t < qv::MessageCentreState::kTabCount; ++t) {
        auto* cell = new QVMsgTabViewCell(leftView);
        cell->setObjectName(QStringLiteral("QVMsgTabViewCellID"));
        const auto& tab = qv::MessageCentreState::tabs()[std::size_t(t)];
        cell->setIconName(QString::fromLatin1(tab.icon));
        cell->setTitle(QVLocalizedString(tab.title));
        connect(cell, &QVMsgTabViewCell::clicked, this, [this, t] { tabSelectionChanged(t); });
        tabs->addWidget(cell);
        m_tabCells[std::size_t(t)] = cell;
    }
    tabs->addStretch(1);
    row->addWidget(leftView);

    auto* lineView = new QWidget(this);
    lineView->setObjectName(QStringLiteral("lineView"));
    lineView->setFixedWidth(1);
    lineView->setStyleSheet(QStringLiteral("background:%1;").arg(skinColor("kTheme_l_main").name()));
    row->addWidget(lineView);

    auto* rightView = new QWidget(this);
    rightView->setObjectName(QStringLiteral("rightView"));
    auto* right = new QVBoxLayout(rightView);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    m_rightScrView = new QScrollArea(rightView);
    m_rightScrView->setObjectName(QStringLiteral("rightScrView"));
    m_rightScrView->setFrameShape(QFrame::NoFrame);
    m_rightScrView->setWidgetResizable(true);
    m_rightScrView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView = new QWidget;
    m_listView->setObjectName(QStringLiteral("rightTableView"));
    m_listView->setAutoFillBackground(true);
    m_listView->setPalette(pal);
    m_listLayout = new QVBoxLayout(m_listView);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    // The stretch stays the last item and takes the spare height, so a short list sits at the top.
    // reloadMessages inserts its cells before it.
    m_listLayout->addStretch(1);
    m_rightScrView->setWidget(m_listView);
    // Wheel events reach the scroll area's viewport, so the filter that detects a pull past the
    // end has to sit there.
    m_rightScrView->viewport()->installEventFilter(this);
    right->addWidget(m_rightScrView, 1);

    m_bottonView = new QWidget(rightView);
    m_bottonView->setObjectName(QStringLiteral("bottonView"));
    auto* bottom = new QVBoxLayout(m_bottonView);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    auto* bottomLine = new QWidget(m_bottonView);
    bottomLine->setFixedHeight(1);
    bottomLine->setStyleSheet(QStringLiteral("background:%1;").arg(skinColor("kTheme_l_main").name()));
    bottom->addWidget(bottomLine);
    m_riskRemBtn = new QPushButton(QVLocalizedString("设置风险提示"), m_bottonView);
    m_riskRemBtn->setObjectName(QStringLiteral("riskRemBtn"));
    m_riskRemBtn->setFlat(true);
    m_riskRemBtn->setCursor(Qt::PointingHandCursor);
    m_riskRemBtn->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;border:none;font-size:13px;}").arg(skinColor("kTheme_t_link").name()));
    connect(m_riskRemBtn, &QPushButton::clicked, this, &QVMessageWC::riskReminderJump);
    bottom->addWidget(m_riskRemBtn, 0, Qt::AlignCenter);
    m_bottonView->setFixedHeight(0);
    m_bottonView->hide();
    right->addWidget(m_bottonView);
    row->addWidget(rightView, 1);

    // Restarted by each movement, the timer runs out 400 ms after the last one and ends the
    // scrolling state.
    m_scrollTimer.setSingleShot(true);
    m_scrollTimer.setInterval(kScrollingSeconds400);
    connect(&m_scrollTimer, &QTimer::timeout, this, [this] { m_scrolling = false; });
    connect(m_rightScrView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        listBoundsChanged();
        scrollViewDidScroll(value);
    });
    m_bounceTimer.setSingleShot(true);
    m_bounceTimer.setInterval(kBounceMs);
    // Reporting the real scroll position once the pull is over tells the state that the list is
    // back within its bounds. Without this report the next pull would still count as part of the
    // old one and ask for no page.
    connect(&m_bounceTimer, &QTimer::timeout, this, [this] {
        m_pull = 0;
        scrollViewDidScroll(m_rightScrView->verticalScrollBar()->value());
    });

    // The state does the one-second coalescing and calls back here when a refresh is due, so
    // delayRefresh itself sends without waiting.
    m_state.setRefreshRunner([this](bool needBlock) { delayRefresh(needBlock); });
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    // Notifications are named by request type and not by sender, so both handlers must check that
    // the answer belongs to this widget.
    center.addObserver(
        this, [this](const QVNotification& n) { unreadCountAnswered(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kUnreadCountRequestType));
    center.addObserver(
        this, [this](const QVNotification& n) { messagesAnswered(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, kMessageListRequestType));
    reloadTabs();
}

QVMessageWC::~QVMessageWC() = default;

void QVMessageWC::queryUnreadMsgCount()
{
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, kUnreadCountRequestType, nullptr,
                                                      CommonTools::generalRequestID(this));
}

void QVMessageWC::refreshCurrentTabMessageInfo(bool needBlock)
{
    m_state.refreshCurrentTabMessageInfo(needBlock);
}

// Sends the first page at once. Both the coalesced runner and a tab selection end here; the tab
// selection skips the one-second wait.
void QVMessageWC::delayRefresh(bool needBlock)
{
    sendPage(m_state.beginRefresh(needBlock));
}

// The offset only chooses the branch: 0 restarts the list with the flag already stored, anything
// else asks the state for its own next page. While a page is outstanding beginNextPage gives
// nothing and no request goes out.
void QVMessageWC::reqMessageInfo(int offset)
{
    if (offset == 0) {
        sendPage(m_state.beginRefresh(m_state.isNeedBlock()));
        return;
    }
    if (const auto next = m_state.beginNextPage())
        sendPage(*next);
}

void QVMessageWC::sendPage(const qv::MessageCentreState::PageRequest& request)
{
    MsgRecordListRequest req;
    req.set_offset(request.offset);
    req.set_limit(request.limit);
    req.set_type(request.type);
    // The tag after the owner's id lets takePage recognise the answer. Tab 2, offset 100 and
    // sequence 7 end the id with "__2_100_7".
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, kMessageListRequestType, &req,
                                                      CommonTools::generalRequestID(this) + request.tag);
}

void QVMessageWC::switchToMessagePage(int index)
{
    // An index outside the tabs, a missing selection or the tab already shown is ignored, so a
    // repeated call neither empties the list nor sends requests.
    if (index < 0 || index >= qv::MessageCentreState::kTabCount || m_state.leftSelRow() < 0
        || index == m_state.leftSelRow())
        return;
    tabSelectionChanged(index);
}

// The state must switch first, because the redraws and requests below read the selected tab and
// the emptied list from it. Choosing a tab the state reports as unchanged does nothing.
void QVMessageWC::tabSelectionChanged(int tab)
{
    if (!m_state.selectTab(tab))
        return;
    // Tab 3, the risk warnings, is the one with the settings button at the bottom. The bar is
    // hidden and also set to height 0 for the others, so bottomBarHeight gives 0 there.
    const bool risk = tab == 3;
    m_bottonView->setVisible(risk);
    m_bottonView->setFixedHeight(risk ? kBottomBarHeight : 0);
    reloadTabs();
    // The list of the tab before goes at once; the new tab's first page replaces it at its top.
    reloadMessages();
    m_rightScrView->verticalScrollBar()->setValue(0);
    queryUnreadMsgCount();
    // The true flag makes the first page taken while the window is visible ask for the counts once
    // more, after the query just sent.
    delayRefresh(true);
}

bool QVMessageWC::bottomBarVisible() const
{
    return m_bottonView->isVisibleTo(this);
}

int QVMessageWC::bottomBarHeight() const
{
    // setFixedHeight sets the maximum height at once, so this is right even before the layout has
    // run, when height() could still be old.
    return m_bottonView->maximumHeight();
}

void QVMessageWC::riskReminderJump()
{
    if (openRiskSettings)
        openRiskSettings();
}

void QVMessageWC::unreadCountAnswered(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    MsgRecordUnreadCountResponse counts;
    // A failed or unreadable answer leaves the dots as they were and does not call the unread
    // block, so an error is not mistaken for "nothing unread".
    if (response->responsecode() != 0 || !qv::QVAnyPacking::unpack(response->payload(), &counts)) {
        qCInfo(lcUi) << "unread message counts not taken:" << response->responsecode();
        return;
    }
    const bool any = m_state.takeUnread(
        {counts.sys(), counts.personal(), counts.stockdeliverremind(), counts.stockremind(), counts.riskremind()});
    reloadTabs();
    // A hidden window sends no page request here, yet the block below is still told. This reload
    // goes out with NO, which keeps counts and pages from asking for each other in an endless
    // circle.
    if (isVisible())
        m_state.refreshUnlessPaging();
    if (m_unreadMsgCountBlock)
        m_unreadMsgCountBlock(any);
}

void QVMessageWC::messagesAnswered(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    MsgRecordListResponse list;
    // Only a successful answer has to unpack. One with an error code goes on to takePage with an
    // empty page, so the state sees the code and decides what it means for the request.
    if (response->responsecode() == 0 && !qv::QVAnyPacking::unpack(response->payload(), &list)) {
        qCWarning(lcUi) << "message page does not unpack: ignored";
        return;
    }
    QList<InternalMsg> page;
    page.reserve(list.data_size());
    for (const InternalMsg& m : list.data())
        page << m;
    // Answers to superseded requests end here. The log shows just the part after the last "__",
    // such as "2_100_7".
    if (m_state.takePage(requestId, int(response->responsecode()), page) != qv::MessageCentreState::Taken::Taken) {
        qCInfo(lcUi) << "message page dropped:" << requestId.section(QStringLiteral("__"), -1)
                      << response->responsecode();
        return;
    }
    // The page is already in m_state, so nothing is lost by not drawing it. The flag is not
    // consumed either and waits for a page taken while visible, unless a new refresh overwrites
    // it.
    if (!isVisible())
        return;
    reloadMessages();
    if (m_state.takeNeedBlock())
        queryUnreadMsgCount();
}

void QVMessageWC::reloadTabs()
{
    const QColor sel = skinColor("kTheme_grid_selected");
    const QColor odd = skinColor("kTheme_kmain_bg");
    const QColor even = skinColor("kTheme_kmain_bg2");
    for (int t = 0; t < qv::MessageCentreState::kTabCount; ++t) {
        QVMsgTabViewCell* cell = m_tabCells[std::size_t(t)];
        const bool selected = t == m_state.leftSelRow();
        cell->setBackgroundColor(selected ? sel : (t % 2 ? odd : even));
        cell->setDotVisible(m_state.showsDot(t));
        cell->setIsHover(selected);
    }
}

// The measurement has to stay in step with the cell: 14 pixel text, word wrap and 16 pixels of
// margin on both sides, so a 660 wide viewport gives 628 for the text. Empty content gets the bare
// 52.
int QVMessageWC::rowHeight(const InternalMsg& message) const
{
    const QString content = msgText(message.content());
    if (content.isEmpty())
        return kEmptyRowHeight;
    QFont f = font();
    qv::setFontPixels(f, 14);
    const QFontMetrics fm(f);
    const int width = std::max(1, m_rightScrView->viewport()->width() - 32);
    // The height of 1 << 20 is merely a bound too large to matter, so the result is as tall as the
    // wrapped text.
    const QRect r = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, content);
    // Paragraph spacing of 4 after each paragraph but the last.
    const int paragraphs = int(content.count(u'\n'));
    // Text 60 high with two line breaks gives 60 + 8 + 52 = 120.
    return r.height() + 4 * paragraphs + kEmptyRowHeight;
}

// Makes the number of cells equal the number of messages, then refills all of them by position.
// Cells carry no identity of their own: after a reload the same cell may show another message.
void QVMessageWC::reloadMessages()
{
    const QList<InternalMsg>& messages = m_state.messages();
    const int tab = m_state.leftSelRow();
    // Reuse the cells there are; make or drop the difference.
    while (m_cells.size() > messages.size()) {
        QVMsgInfoTabViewCell* cell = m_cells.takeLast();
        m_listLayout->removeWidget(cell);
        // Deferred deletion lets a cell finish an event it may still be handling.
        cell->deleteLater();
    }
    while (m_cells.size() < messages.size()) {
        auto* cell = new QVMsgInfoTabViewCell(m_listView);
        cell->setObjectName(QStringLiteral("QVMsgInfoTabViewCellID"));
        // The index equals the number of cells, which is the place just before the closing
        // stretch: with three cells the fourth goes in at 3.
        m_listLayout->insertWidget(int(m_cells.size()), cell);
        cell->show();
        m_cells << cell;
    }
    QPointer<QVMessageWC> self(this);
    for (int row = 0; row < messages.size(); ++row) {
        const InternalMsg& m = messages.at(row);
        QVMsgInfoTabViewCell* cell = m_cells.at(row);
        cell->setRow(row);
        cell->setMsgInfoBlock([self](int r, int side) {
            if (self)
                self->tradeFromRow(r, side);
        });
        // The message must be stored before setCurrentIndex, which derives the cell's layout from
        // it. The other way round, a reused cell would be laid out for its previous message.
        cell->setInfoModel(m);
        cell->setCurrentIndex(tab);
        cell->setTexts(msgText(m.title()), msgText(m.content()), msgText(m.publishtime()));
        cell->setFixedHeight(rowHeight(m));
        if (m_scrolling)
            cell->hideTradeButtons();
    }
    // Applies the new rows now instead of waiting for the event loop.
    m_listLayout->activate();
}

QList<QVMsgInfoTabViewCell*> QVMessageWC::messageCells() const
{
    return m_cells;
}

void QVMessageWC::tradeFromRow(int row, int side)
{
    // The row number was given to the cell at the last reload, and the list in m_state can have
    // shrunk since, for example when a page was taken while hidden.
    if (row < 0 || row >= m_state.messages().size())
        return;
    const MsgAttribute& a = m_state.messages().at(row).attribute();
    const QVStockItem item = QVStockItem::itemWithCode(msgText(a.stockcode()), msgText(a.stockname()),
                                                       msgText(a.datatype()));
    if (!QVStockItem::isEffective(&item)) {
        qCInfo(lcUi) << "message centre: no security in the message of row" << row;
        return;
    }
    if (openFastTrade)
        openFastTrade(item, side);
}

double QVMessageWC::documentHeight() const
{
    // A list shorter than its view scrolls as if it filled it.
    return std::max(m_listView->height(), m_rightScrView->viewport()->height());
}

double QVMessageWC::viewHeight() const
{
    return m_rightScrView->viewport()->height();
}

void QVMessageWC::scrollViewDidScroll(double offsetY)
{
    // With nothing loaded the offset is 0, so pulling an empty list starts a refresh instead of
    // asking for a next page.
    if (m_state.scrollViewDidScroll(offsetY, documentHeight(), viewHeight()))
        reqMessageInfo(m_state.offset());
}

// The first movement hides the trade buttons, later ones only prolong the scrolling state. An
// active timer therefore means the buttons were already hidden.
void QVMessageWC::listBoundsChanged()
{
    if (!m_scrollTimer.isActive()) {
        m_scrolling = true;
        for (QVMsgInfoTabViewCell* cell : std::as_const(m_cells))
            cell->hideTradeButtons();
    }
    m_scrollTimer.start();
}

bool QVMessageWC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rightScrView->viewport() && event->type() == QEvent::Wheel) {
        // A wheel turned down at the end of the list pulls it past its end until it springs back.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = m_rightScrView->verticalScrollBar();
        // Touchpads report pixels and are taken as they are. A plain wheel reports 120 per notch,
        // which becomes 30. Negative means turning down.
        const int dy = wheel->pixelDelta().y() != 0 ? wheel->pixelDelta().y() : wheel->angleDelta().y() / 4;
        if (dy < 0 && bar->value() >= bar->maximum()) {
            m_pull += -dy;
            listBoundsChanged();
            // At its end the scroll bar no longer changes value and emits nothing, so the pull is
            // reported by hand. With a list of 1200 in a view of 560 the bar stops at 640; one
            // notch reports 670, 30 past the end. Further notches add up until the bounce timer
            // clears them.
            scrollViewDidScroll(bar->value() + m_pull);
            m_bounceTimer.start();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QVMessageWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Draws the answers that arrived while the window was hidden.
void QVMessageWC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    reloadTabs();
    reloadMessages();
}
