#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

class PickerConditionParam;

class HqDetailBySecurityCodesVO;

namespace backend {

class BackendServer;
struct SimSecurity;
class PriceHistory;

// The stock picker's screening (request 10050): each stock of a market becomes a subject with
// its figures (quote, generated company figures, period gains), its listing date, exchange,
// boards and its bars of the five technical cycles; the conditions of the request keep the
// subjects that meet all of them, sorted by one figure and paged.
namespace screener {

// Bars of one cycle, oldest first.
struct CycleBars {
    QList<double> close, high, low;
};

// Cycle ids of the request ("8" 30 minutes, "9" 60 minutes, "2" day, "3" week, "4" month) as
// the index of a subject's cycles; -1 for any other text.
int cycleIndex(const QString& cycType);
inline constexpr int kCycles = 5;
inline constexpr int kDayCycle = 2;

struct Subject {
    QString code;
    QHash<QString, double> values; // figure key -> value (base units, percentages as numbers)
    QString listingDate;           // yyyyMMdd
    QString exchangeNumber;        // A-shares "1" SSE, "2" SZSE; US "1" NASDAQ, "2" NYSE, "3" AMEX
    QSet<QString> boards;          // industries, concepts and indices it belongs to
    std::array<CycleBars, kCycles> cycles;
};

struct Condition {
    enum Kind { Range, Watchlist, ListingDate, Exchange, Board, NewHigh, Technical };
    Kind kind = Range; // from the key (conditionOf)
    QString key;
    QString fieldType;
    QStringList values;
    std::optional<double> min, max; // scaled by unitVal
    QString minText, maxText;       // as sent (dates)
    int cycle = -1;
    QString techParam;
};

Condition conditionOf(const PickerConditionParam& param);
bool isTechnicalKey(const QString& key);
// What the conditions and the sort key need of a subject.
struct Needs {
    bool boards = false;
    bool dayBars = false;
    std::array<bool, kCycles> cycles{};
};
Needs needsOf(const QList<Condition>& conditions, const QString& orderBy);

bool matches(const Subject& subject, const Condition& condition);
// The technical signal of a condition ("ma", "ema", "rsi", "macd", "boll", "kdj") on the
// last bar of the bars.
bool technicalSignal(const CycleBars& bars, const QString& key, const QString& signal, const QString& techParam);

// Codes of the matching subjects (the technical conditions tested last) sorted by orderBy ("ASC" ascending, else descending; ties by
// code), from offset, at most limit (0: all); total gets the number of matches.
QStringList screen(const QList<Subject>& subjects, const QList<Condition>& conditions, const QString& orderBy,
                   const QString& order, int offset, int limit, int* total);

// The stocks of a screening market ("K", "P", "A") and their subjects as the live market shows
// them now.
QList<const SimSecurity*> universe(BackendServer& server, const QString& exchangeType);
// Whether a security is one of the stocks the screening looks at.
bool isScreenedStock(const SimSecurity& security);
QList<Subject> subjects(BackendServer& server, const PriceHistory* history, const QList<const SimSecurity*>& stocks,
                        const Needs& needs);
Subject subjectOf(BackendServer& server, const PriceHistory* history, const SimSecurity& stock, const Needs& needs);

// The subject's figures a quote detail row carries under the same keys, with the row's field each:
// the screened lists' details and the watchlist's quote rows both fill them (each adds its own).
struct DetailFigure {
    const char* key;
    void (::HqDetailBySecurityCodesVO::*set)(const std::string&);
};
const std::vector<DetailFigure>& sharedDetailFigures();

} // namespace screener

void installStrategyQuoteHandlers(BackendServer& server);

} // namespace backend
