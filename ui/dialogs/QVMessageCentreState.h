#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "proto/envelope.pb.h"

class DelayTimeModel;

namespace qv {

// What the message centre window knows and decides without its widgets: the four categories and
// their message types, the selected tab, the loaded messages and the offset of the next page, the
// unread counts, the one-second coalescing of refreshes, the pull past the end of the list and
// which answers are taken.
//
// Every page request carries its category, offset and a sequence number in the request id
// ("<owner>_<id>__<tab>_<offset>_<seq>"). Only the answer to the latest page request of the
// selected tab is taken: an answer for another tab, an older offset or an earlier refresh is
// dropped, and a pull while a page is outstanding sends nothing. (Taking answers by owner alone
// filled a newly chosen tab with the page of the tab before and appended one page twice.)
// Owned by QVMessageWC; main thread.
class MessageCentreState {
public:
    static constexpr int kTabCount = 4;
    static constexpr int kPageLimit = 100;
    static constexpr int kUnreadCount = 5; // sys, personal, stockDeliverRemind, stockRemind, riskRemind
    struct Tab {
        const char* title; // Chinese wording, the translation key
        const char* icon;
        int type;
    };
    static const std::array<Tab, kTabCount>& tabs();
    // The message type sent for a tab; 1 when no tab (or an unknown one) is selected.
    static int typeOfTab(int tab);

    struct PageRequest {
        int tab = -1;
        int type = 1;
        int offset = 0;
        int limit = kPageLimit;
        QString tag; // the suffix of the request id, "__<tab>_<offset>_<seq>"
    };
    // The tab, offset and sequence of a request id; nullopt for an id without a page tag.
    struct Tag {
        int tab = -1;
        int offset = 0;
        int seq = 0;
    };
    static std::optional<Tag> tagOf(const QString& requestId);

    MessageCentreState();
    ~MessageCentreState();

    int leftSelRow() const { return m_leftSelRow; }
    int offset() const { return m_offset; }
    const QList<InternalMsg>& messages() const { return m_messages; }
    // The five counts of the last unread answer, empty before the first.
    const QList<int>& redDots() const { return m_redDots; }
    // Whether a tab's dot shows: its count is 1 or more (no count yet: no dot).
    bool showsDot(int tab) const;
    bool isNeedBlock() const { return m_isNeedBlock; }
    bool hasPendingPage() const { return m_pending.has_value(); }
    bool isBouncesing() const { return m_isBouncesing; }

    // Tab selection: the selected tab changes, the list empties and the offset starts over, and the caller
    // asks for the counts and refreshes at once with YES. Returns false when nothing changed.
    bool selectTab(int tab);

    // A refresh carried out: stores the flag, starts at offset 0 and gives the request to send.
    PageRequest beginRefresh(bool needBlock);
    // The next page for a pull past the end; nullopt while a page is outstanding.
    std::optional<PageRequest> beginNextPage();

    enum class Taken { Dropped, Taken };
    // A list answer with its request id's tag and response code. A taken answer at offset 0
    // replaces the list; a later page is appended; the offset grows by the messages' number.
    Taken takePage(const QString& requestId, int responseCode, const QList<InternalMsg>& page);
    // After a taken page while the window is visible: whether to ask for the counts now (clears
    // the flag).
    bool takeNeedBlock();
    // An unread answer: the five counts replace the dots; true when any count is above 0.
    bool takeUnread(const std::array<int, kUnreadCount>& counts);

    // The list's scroll report: the vertical offset, the document's and the view's heights.
    // True when the next page is to be asked for (the list was pulled past its end and was not
    // already past an edge at the previous report).
    bool scrollViewDidScroll(double offsetY, double documentHeight, double viewHeight);

    // Coalesced refreshes: the first request of a burst runs one second later with the newest
    // flag; the run callback carries the refresh out. The clock is injectable for tests.
    void setRefreshRunner(std::function<void(bool needBlock)> run) { m_run = std::move(run); }
    void refreshCurrentTabMessageInfo(bool needBlock);
    // The reload that follows an unread answer (with NO), which yields to a list being paged: it
    // is not asked for while isPaging(), and a delayed one asked for by nothing else is dropped if
    // the list is being paged when it comes due. (Run regardless, a late answer to the counts cut
    // a list read down to its third page back to the first page and superseded the page pulled.)
    void refreshUnlessPaging();
    // The user reads past what a refresh brings back (one page): more than a page is shown, or a
    // page past the first is on its way.
    bool isPaging() const;
    DelayTimeModel& delayModel();

private:
    PageRequest makeRequest(int offset);
    void requestRefresh(bool needBlock, bool yieldsToPaging);

    int m_leftSelRow = 0;
    int m_offset = 0;
    int m_seq = 0;
    bool m_isNeedBlock = false;
    bool m_isBouncesing = false;
    std::optional<Tag> m_pending;
    QList<InternalMsg> m_messages;
    QList<int> m_redDots;
    std::function<void(bool)> m_run;
    std::unique_ptr<DelayTimeModel> m_delayModel;
    bool m_delayedFlag = false;
    // Every request of the pending burst yields to paging.
    bool m_delayedYields = false;
};

} // namespace qv
