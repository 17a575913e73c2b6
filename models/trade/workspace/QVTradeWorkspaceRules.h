#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The rules of the trade workspace without widgets: its market tabs and which page a tab shows,
// the stored tab index, where trade hot keys go, the banner band, the regular page's frames and
// chart heights, the page tab strip's geometry, selection and generated titles, and the rename
// window's input filter. Main thread only; every function is pure.
namespace qv::tradews {

// ---- Markets and their tabs ----

// Trade types: 0 Hong Kong, 1 A-share, 2 US, 3 futures.
inline constexpr int kHongKong = 0;
inline constexpr int kAShare = 1;
inline constexpr int kUS = 2;
inline constexpr int kFutures = 3;

// The localised tab title of a trade type (anything outside 1-3: Hong Kong).
QString titleOfTradeType(int tradeType);
// The trade type of a tab title, compared with the localised titles (anything else: 0).
int tradeTypeOfTitle(const QString& title);
// The trade type of a security: 3 for a security type the futures ticket trades, else by market.
int tradeTypeOfSecurity(qint64 marketType, qint64 stockType);
// The market type a page is created with (the futures page quotes Hong Kong).
int marketTypeOfTradeType(int tradeType);
// Per-account keys of a page: the chart's last security and the saved list layouts.
QString lastStockKey(int tradeType);
QString pageDataKey(int tradeType);

// What the member may trade, read from the session.
struct Rights {
    QString status;          // "6": a securities account is opened
    QString usStatus;        // "2": opened
    QString aShareStatus;    // "2": opened
    QString futuresStatus;   // "2": opened
    bool aSharePermission = false;
    bool supportSpTrade = false;
};
bool marketAccountOpen(int tradeType, const Rights& rights);

// The tabs at set-up: Hong Kong, US, then A-share with its permission, then futures with the
// white list.
QStringList initialTitles(const Rights& rights);
// Where a market's tab goes when its right arrives later: A-share at 2, futures appended; none
// when the tab is there already or the market is neither.
std::optional<int> insertionIndex(const QStringList& titles, int tradeType);
// The stored selected index, or 0 when absent, not a number, negative or beyond the tabs.
int storedTabIndex(const QVariant& stored, int tabCount);

// What a tab selection puts on screen.
struct PageChoice {
    enum Kind { Keep, Regular, OpenAccount };
    Kind kind = Keep;
    int tradeType = kHongKong;
    bool operator==(const PageChoice&) const = default;
};
// Tab i with its title: the Hong Kong page at 0; the US, A-share and futures tabs their page when
// the account is open, else the open-account prompt of the market; Keep (the shown view stays)
// for the A-share tab without its permission and for titles and indexes the workspace has none
// for.
PageChoice choosePage(int index, const QString& title, const Rights& rights);

// Trade hot keys go to the regular page on screen and to nothing while a prompt, the placeholder
// or nothing is shown.
std::optional<int> hotKeyTradeType(const std::optional<PageChoice>& shown);

// The banner band under the pages: 50 points on the Hong Kong tab without level-1 or level-2 Hong
// Kong quotes and on the US tab without US market display, else 0.
inline constexpr int kBannerHeight = 50;
int bannerHeight(int index, bool canReadHKLevels, bool displayUSMarket);
// Whether a permission-switch mask concerns the band (Hong Kong level 1, US display 2).
inline bool bannerMaskApplies(qint64 mask) { return (mask & 3) != 0; }

// ---- The regular page ----

// Where a trade hot key goes on a stock page: the price steps to the order list alone, cancel-all
// to the ticket and then the order list, every other key to the ticket. (The futures page hands
// every key to its ticket.)
struct HotKeyRoute {
    bool ticket = false;
    bool orderList = false;
    bool operator==(const HotKeyRoute&) const = default;
};
HotKeyRoute stockPageHotKeyRoute(const QString& keyId);

// Frames in the page's own coordinates with the origin at the lower-left corner (flip them with
// flipped() for a widget).
struct RegularFrames {
    QRectF watchlist, ticket, chart, summary, orderList, positions;
    QList<QRectF> separators; // 6: middle, right, summary's lower edge, order list's upper edge, ticket's, chart's
};
inline constexpr double kNarrowWatchlist = 260;
inline constexpr double kWideWatchlist = 314;
inline constexpr double kMiddleWidth = 428;
// The stock ticket's rows down to its condition-order entry need 300 points (280 cut the entry off).
inline constexpr double kTicketHeight = 300;
inline constexpr double kSummaryHeight = 156;
inline constexpr double kDefaultChartHeight = 400;
// ticketNeeds: the height the ticket asks for beyond its standard one (0 or less: none); the
// chart under it gives way. summaryNeeds: the account summary's height when it needs more than
// kSummaryHeight (a narrow page's summary with its scroll bar); the order list and the holdings
// under it share what is left.
RegularFrames regularFrames(double width, double height, bool wideWatchlist, double chartHeight, double ticketNeeds = 0,
                            double summaryNeeds = 0);
// The chart height after a fold (400) or an unfold (the header plus 340, truncated).
double chartHeightAfterFold(bool packedUp, double baseInfoHeight);
// A lower-left frame as a Qt frame in a view of this height.
QRect flipped(const QRectF& frame, double viewHeight);

// ---- The regular page's chart ----

inline constexpr int kHeaderRowHeight = 20;
inline constexpr int kFoldedHeaderHeight = 2 * kHeaderRowHeight + 19;
// Header heights: folded 59; unfolded by the number of fields, three to a row, plus 19 (16 when
// recomputed after a change of security while unfolded).
int unfoldedHeaderHeight(qsizetype fields, bool afterSecurityChange = false);
struct DefaultSecurity {
    QString code, dataType;
};
// The security a page's chart starts with by market (its name comes from the security master);
// none for other markets.
std::optional<DefaultSecurity> defaultChartSecurity(int marketType);
// The eleven periods: titles (simplified wording) and whether each shows trade tags, runs in
// market-K mode and has a left margin of 0.
struct Period {
    const char* title;
    bool tradeTags;
    bool marketK;
};
const QList<Period>& periods();

// ---- The page tab strip ----

inline constexpr double kTabWidth = 150;
inline constexpr double kHomeWidth = 40;
inline constexpr double kAddButtonSide = 30;
inline constexpr double kToolAreaWidth = 100;
struct StripFrames {
    QList<QRectF> tabs;
    std::optional<QRectF> home, addButton;
    std::optional<double> toolLineX;
};
StripFrames stripFrames(double width, double height, int tabCount, bool showHomePage, bool canAddTab);
// A tab is fixed (no close button, no rename) while its position is below the count it got.
inline bool tabIsFixed(int position, int defCards) { return position < defCards; }
// The selection after deleting position p while s was selected.
int selectionAfterDelete(int selected, int removed, bool hasHomePage);
// The selection after inserting at position p: 0 when it was p, else unchanged.
inline int selectionAfterInsert(int selected, int inserted) { return selected == inserted ? 0 : selected; }
// The title of an appended tab: the word alone for the only tab, else the word numbered from 1
// until it differs from every existing title.
QString generatedTitle(const QString& word, const QStringList& existingTitles);

// ---- The rename window ----

inline constexpr int kRenameMaxLength = 10;
// One change of the typed text: symbols and emoji removed; longer than 10 cut to 10; otherwise a
// text that is not only letters, ideographs and digits loses its last character.
QString filterRenameText(const QString& text);
// Whether an input-method candidate may be chosen: only while the text is empty or one letter,
// ideograph or digit.
bool renameCandidateAllowed(const QString& text);

} // namespace qv::tradews
