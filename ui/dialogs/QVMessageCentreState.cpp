/*
 * Keeps the state behind a tabbed, paged message list without drawing or sending anything itself.
 * selectTab(), beginRefresh() and beginNextPage() lead to a request whose tag names tab, offset
 * and sequence number, and takePage() accepts a page only if its tag matches the request still
 * pending. Refresh calls go through requestRefresh(), which gathers those close together into one
 * delayed run. A page being loaded further down can hold back the refreshes that were marked as
 * yielding.
 */
#include "ui/dialogs/QVMessageCentreState.h"

#include "data/push/DelayTimeModel.h"

#include <QStringList>

namespace qv {

const std::array<MessageCentreState::Tab, MessageCentreState::kTabCount>& MessageCentreState::tabs()
{
    // The position in the table is the tab number. QT_TRID_NOOP merely marks the titles for
    // translation, so they are translated where they are shown.
    static const std::array<Tab, kTabCount> table{{{QT_TRID_NOOP("系统公告"), "SystemNociteIcon", 13},
                                                   {QT_TRID_NOOP("订单消息"), "tradeTipIcon", 6},
                                                   {QT_TRID_NOOP("个股提醒"), "stockTipIcon", 5},
                                                   {QT_TRID_NOOP("风险提示"), "riskWarningIcon", 7}}};
    return table;
}

int MessageCentreState::typeOfTab(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return 1;
    return tabs()[std::size_t(tab)].type;
}

std::optional<MessageCentreState::Tag> MessageCentreState::tagOf(const QString& requestId)
{
    // The last "__" is taken, so text before the tag may contain one itself. "abc__2_20_7" yields
    // tab 2, offset 20 and sequence 7.
    const qsizetype at = requestId.lastIndexOf(QStringLiteral("__"));
    if (at < 0)
        return std::nullopt;
    const QStringList parts = requestId.mid(at + 2).split(u'_');
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {};
    Tag tag{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2])
        return std::nullopt;
    return tag;
}

MessageCentreState::MessageCentreState() = default;
MessageCentreState::~MessageCentreState() = default;

bool MessageCentreState::showsDot(int tab) const
{
    // Before the first takeUnread() the list is empty and no tab shows a dot.
    return tab >= 0 && tab < m_redDots.size() && m_redDots.at(tab) >= 1;
}

bool MessageCentreState::selectTab(int tab)
{
    // -1 stands for no selection and is accepted; choosing the current tab again returns false and
    // keeps its messages.
    if (tab < -1 || tab >= kTabCount || tab == m_leftSelRow)
        return false;
    m_leftSelRow = tab;
    m_pending.reset();
    // The messages of the tab before never show under the new one, not even until its page comes.
    m_messages.clear();
    m_offset = 0;
    return true;
}

MessageCentreState::PageRequest MessageCentreState::makeRequest(int offset)
{
    PageRequest r;
    r.tab = m_leftSelRow;
    r.type = typeOfTab(m_leftSelRow);
    r.offset = offset;
    r.tag = QStringLiteral("__%1_%2_%3").arg(m_leftSelRow).arg(offset).arg(++m_seq);
    // This replaces an older pending request, whose answer takePage() will then drop.
    m_pending = Tag{m_leftSelRow, offset, m_seq};
    return r;
}

MessageCentreState::PageRequest MessageCentreState::beginRefresh(bool needBlock)
{
    m_isNeedBlock = needBlock;
    // The messages stay until the first page arrives; takePage() clears them because the offset is
    // 0.
    m_offset = 0;
    return makeRequest(0);
}

std::optional<MessageCentreState::PageRequest> MessageCentreState::beginNextPage()
{
    // One request at a time: a second at the same offset would fetch the same page again.
    if (m_pending)
        return std::nullopt;
    return makeRequest(m_offset);
}

MessageCentreState::Taken MessageCentreState::takePage(const QString& requestId, int responseCode,
                                                       const QList<InternalMsg>& page)
{
    if (responseCode != 0 || !m_pending)
        return Taken::Dropped;
    const std::optional<Tag> tag = tagOf(requestId);
    if (!tag || tag->tab != m_pending->tab || tag->offset != m_pending->offset || tag->seq != m_pending->seq
        || tag->tab != m_leftSelRow || tag->offset != m_offset)
        return Taken::Dropped;
    m_pending.reset();
    if (m_offset == 0)
        m_messages.clear();
    m_messages.append(page);
    // The offset counts the messages received: after a page of 20 the next request starts at 20.
    // An empty page leaves it unchanged.
    m_offset += int(page.size());
    return Taken::Taken;
}

bool MessageCentreState::takeNeedBlock()
{
    const bool need = m_isNeedBlock;
    m_isNeedBlock = false;
    return need;
}

bool MessageCentreState::takeUnread(const std::array<int, kUnreadCount>& counts)
{
    m_redDots.clear();
    bool any = false;
    for (int n : counts) {
        m_redDots << n;
        any = any || n > 0;
    }
    return any;
}

bool MessageCentreState::scrollViewDidScroll(double offsetY, double documentHeight, double viewHeight)
{
    // How far the view has gone past the document's end. With a height of 1000 and a view of 400,
    // offset 610 gives 10 and loads; 615 right after does not, until the view has come back within
    // the document. A document shorter than the view counts as past the end at offset 0.
    const double overshoot = offsetY - (documentHeight - viewHeight);
    const bool load = overshoot > 0 && !m_isBouncesing;
    m_isBouncesing = offsetY < 0 || overshoot > 0;
    return load;
}

DelayTimeModel& MessageCentreState::delayModel()
{
    if (!m_delayModel) {
        m_delayModel = std::make_unique<DelayTimeModel>();
        m_delayModel->setBackBlock([this](const std::shared_ptr<void>&) {
            // Paging is tested when the delay ends, since the user may have begun to page after
            // the refresh was asked for.
            if (m_run && !(m_delayedYields && isPaging()))
                m_run(m_delayedFlag);
        });
    }
    return *m_delayModel;
}

bool MessageCentreState::isPaging() const
{
    return m_offset > kPageLimit || (m_pending && m_pending->offset > 0);
}

void MessageCentreState::refreshCurrentTabMessageInfo(bool needBlock)
{
    // A refresh asked for here runs even during paging.
    requestRefresh(needBlock, false);
}

void MessageCentreState::refreshUnlessPaging()
{
    if (!isPaging())
        requestRefresh(false, true);
}

void MessageCentreState::requestRefresh(bool needBlock, bool yieldsToPaging)
{
    DelayTimeModel& model = delayModel();
    // The first call of a burst starts the clock, so its elapsed time is about 0 and it is delayed
    // as well. A call 0.4 seconds later asks for the remaining 0.6, which keeps the run about 1
    // second after the first call.
    if (!model.isDelaying()) {
        model.setDate(model.now());
        m_delayedYields = true;
    }
    const double elapsed = double(model.date().msecsTo(model.now())) / 1000.0;
    if (elapsed < 1.0) {
        m_delayedFlag = needBlock;
        // The flag of the latest call wins, but yielding is combined: one call that must run makes
        // the whole burst run despite paging.
        m_delayedYields = m_delayedYields && yieldsToPaging;
        model.beginDelayAction(1.0 - elapsed);
        return;
    }
    model.setDate(model.now());
    if (m_run)
        m_run(needBlock);
}

} // namespace qv
