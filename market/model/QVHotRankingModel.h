#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "net/socket/QVPendingRequests.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PBResponse;
class QVStockModel;

namespace qv::hotmarket {

// A cell text and the skin colour it is drawn in.
struct CellText {
    QString text;
    QString colorName;
    bool operator==(const CellText&) const = default;
};

inline const QString kTitleColor = QStringLiteral("kTheme_t_main");
inline const QString kRiseColor = QStringLiteral("kTheme_main_rise");
inline const QString kFallColor = QStringLiteral("kTheme_main_fall");
inline const QString kStopColor = QStringLiteral("kTheme_main_stop");
inline const QString kWatchlistColor = QStringLiteral("kTheme_t_self_code");

// A number text read as a value; text that is not a number reads as 0 (a trailing "%" is
// allowed).
double valueOf(const QString& text);
// Rise above 0, fall below 0, unchanged at 0.
QString signColorName(const QString& text);
// "+" before the text when its value is above 0, the text as it is otherwise.
QString signedText(const QString& text);
// A percentage as every panel of the dashboards shows one: two decimals and "%", "+" before a
// rise when `signed` ("1.570" -> "+1.57%", "-0.72" -> "-0.72%", "0" -> "0.00%"); "--" for an
// empty text, a text that is no number as it is.
QString percentCellText(const QString& text, bool withSign = true);
// The code up to its first "." ("00700.HK" -> "00700"); a code without one stays whole.
QString codeWithoutSuffix(const QString& code);
// Rows of a ranking table in an area of that height: a 24-point header and 24-point rows; "10"
// when not one whole row fits.
int rankingRowsForHeight(double height);

} // namespace qv::hotmarket

// The data side of a dashboard's gainers-and-losers panel: for the panel's market (0 Hong Kong,
// 1 A-share, 2 US), load type (0 change ranking, 1 speed or ETF ranking) and tab it chooses one
// of six ranking requests and sends it in both orders (top 10 each), skips what a delayed-quote
// user or an unforced call does not need, takes only its own answers for the tab they were asked
// for, merges every row into the data centre's shared snapshot of the security and keeps the two
// lists. Main thread only.
class QVHotRankingRequests : public QObject {
    Q_OBJECT
public:
    using RequestSender = QVBaseMarketListModel::RequestSender;
    using List = QList<std::shared_ptr<QVStockModel>>;

    static inline const QString kASC = QStringLiteral("ASC");
    static inline const QString kDESC = QStringLiteral("DESC");
    static constexpr int kRowLimit = 10;

    QVHotRankingRequests(qint64 marketType, qint64 loadType, QObject* parent = nullptr);
    ~QVHotRankingRequests() override;

    qint64 marketType() const { return m_marketType; }
    qint64 loadType() const { return m_loadType; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int tab) { m_currentIndex = tab; }
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }

    // The request type of a tab now (the user's US display right read at this moment); 0: none.
    int requestTypeForTab(int tab) const;
    // Requests the lists of the current tab.
    void refreshData(bool force) { requestSelectIndexData(m_currentIndex, force); }
    void requestSelectIndexData(int tab, bool force);

    // An answer of one of the six request types (as the socket layer posts it).
    void handleAnswer(int requestType, const PBResponse& response);

    const List& ascArray() const { return m_asc; }
    const List& descArray() const { return m_desc; }
    // Empties both lists (a tab change).
    void clearLists();

    // A list was replaced ("ASC" or "DESC").
    std::function<void(const QString& order)> listChanged;
    // The first non-empty descending change ranking arrived (sent once, load type 0 only).
    std::function<void(const std::shared_ptr<QVStockModel>& first)> firstDescending;
    bool isAlreadyLoad() const { return m_isAlreadyLoad; }

private:
    void sendPair(int requestType, bool force, int tab);
    void send(int requestType, const QString& order, int tab);
    bool skipOrder(int requestType, bool force, const List& list) const;
    void replace(const QString& order, const List& rows);
    bool usDataShown() const;

    qint64 m_marketType;
    qint64 m_loadType;
    int m_currentIndex = 0;
    List m_asc, m_desc;
    bool m_isAlreadyLoad = false;
    RequestSender m_sender;
    // Requests on their way, so that one asked twice at once goes out once.
    qv::PendingRequests m_pending;
};
