#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>

namespace backend {

struct SimSecurity {
    QString code;       // "00700.HK", "AAPL", "600519.SH"
    QString dataType;   // five digits, first digit the market (1 HK, 2 US, 3 A-share, 4 SG)
    QString nameCn;
    QString nameTw;
    QString nameEn;
    int market = 0;     // 0 HK, 1 A-share, 2 US, 3 SG
    double lastClose = 0;
    double lastPrice = 0;
    // Security-master fields.
    QString cnSpell;      // full pinyin, upper case
    QString cnSpellAbbr;  // pinyin initials
    QString secName;
    QString other0;       // underlying code of warrants, CBBC and options
    QString exchangeType; // "K" HK, "P" US, "t" Shanghai, "v" Shenzhen, "F" futures
    int aBlockType = 0;   // A-share board: 101 SH main, 102 SZ main, 301 STAR, 303 ChiNext
    QString subType;      // "RIGHTS", "20" ...
    QString weight;       // search weight
    // US stocks: listing board ("1" NASDAQ, "2" NYSE, "3" NYSE American) and whether the
    // company's business is in mainland China.
    QString usBoard;
    bool chinaConcept = false;
    // Futures: the instrument ("HSI" of "HSI2601" and "HSImain") and the contract size.
    QString instrument;
    QString contractSize;
    // A coming listing: offer price range, shares offered, its listing day counted in trading days
    // of its market from today, and its sponsor (index into the reference data's sponsors).
    struct Ipo {
        double offerLow = 0;
        double offerHigh = 0;
        qint64 shares = 0;
        int listingOffset = 0;
        int sponsor = -1;
    };
    bool coming = false;
    Ipo ipo;
    // The market model: annualised volatility (0.25 = 25 %), average daily volume and turnover of
    // the regular session, shares in issue (0 where none), and for a security that follows others
    // (an index its constituents, a warrant its underlying) their codes and weights and its
    // gearing. Rows without them get figures from their kind and price (see LiveMarket).
    double volatility = 0;
    qint64 avgVolume = 0;
    double avgTurnover = 0;
    qint64 sharesIssued = 0;
    QList<QPair<QString, double>> follows;
    double gearing = 1;
    // The board lot where the universe sets one (0: the live market's rule by price).
    qint64 lotSize = 0;
};

class HttpEndpointServer;

// A security's volatility (annualised) split into the part its market's common factor explains
// and its own, as the live walk moves it: the factor's part is a share of the volatility up to a
// ceiling, so that a calm large firm moves closely with its market (a correlation of the share)
// and a wild small one mostly on its own, with a beta of at most about one and a half, as real
// markets' do. A day's market move then carries the broad indices about one percent, and a
// stock's own news and noise keep every day's breadth mixed.
inline constexpr double kMarketFactorShare = 0.45;
inline constexpr double kMarketFactorCeiling = 0.17;
inline double marketFactorVolatility(double volatility)
{
    return std::min(kMarketFactorShare * std::max(0.0, volatility), kMarketFactorCeiling);
}
inline double ownVolatility(double volatility)
{
    const double factor = marketFactorVolatility(volatility);
    return std::sqrt(std::max(0.0, volatility * volatility - factor * factor));
}

// The daily price limit of an A-share stock or fund as a fraction of its previous close: 20 % on
// the STAR market and ChiNext, 10 % on the main boards, 5 % for a main-board share under risk
// warning (its name starts "ST" or "*ST"); 0 for a security without one.
double aShareDailyLimit(const SimSecurity& security);

// The kind of a board by its data type (five digits, the market first, then "0006" industry,
// "0007" concept, "0001" index): 1, 2 or 3; 0 for anything else.
int boardKindOf(const QString& dataType);

// The simulated market: the securities the back end knows and their current prices.
class SimulatedMarket : public QObject {
    Q_OBJECT
public:
    explicit SimulatedMarket(QObject* parent = nullptr);

    // Reads securities.json and the security master files of the folder "master" beside it;
    // false with a reason when one is missing, malformed or lists other securities.
    bool load(const QString& file, QString* error);

    // The security master the terminal downloads: both layouts, the weight file and its version.
    // Answers GET on the paths below (the version query parameter "_version" is ignored).
    void registerMasterRoutes(HttpEndpointServer& server) const;
    // The universe's own version, followed by ".yyyyMMdd" of the trading day while the day's
    // listings (below) hold rows, so that the terminal downloads the master again each day.
    QString masterVersion() const;
    static inline const QString kMasterTablePath = QStringLiteral("/hq/stockDefinition/v3/CDefaultNetworkingFile.json");
    static inline const QString kMasterObjectPath =
        QStringLiteral("/hq/stockDefinition/objects/CDefaultNetworkingFile.json");
    static inline const QString kWeightPath = QStringLiteral("/hq/stockDefinition/keyboardGeniusWeight.json");
    // {"ro": {...}, "data": {"stockDefinitionVersion", "stockDefinitionV3Url", "keyboardGeniusWeight"}}
    // with the two addresses as paths on this service.
    static inline const QString kVersionPath = QStringLiteral("/hq/stockDefinition/version");

    // Adds securities to the universe (the full universe's generated rows) and to the master it
    // serves, whose version takes the suffix so that a terminal holding the smaller master
    // downloads this one; false with a reason when a code is empty or already listed.
    bool addSecurities(QList<SimSecurity> rows, const QString& versionSuffix, QString* error);

    // Replaces the market model figures (volatility, volume, turnover, shares, what it follows and
    // its gearing) of the security with the row's code; false when unknown.
    bool updateModel(const SimSecurity& row);

    const QList<SimSecurity>& securities() const { return m_securities; }
    // How many of securities() (the first ones) load() read from the checked-in files; the rows
    // addSecurities() added follow them.
    qsizetype checkedInCount() const { return m_checkedIn; }
    // The universe's securities of one data type, in universe order (kept until the universe
    // changes).
    const QList<const SimSecurity*>& ofType(const QString& dataType) const;
    // A security of the universe or of the day's listings.
    const SimSecurity* find(const QString& code) const;
    // Lists of the universe's securities that a rule of its own derives from it (a board's
    // constituents ...), by a key of the rule's choosing: emptied whenever the universe changes.
    QHash<QString, QList<const SimSecurity*>>& derivedLists() const { return m_derived; }

    // Securities listed for a trading day on top of the universe (the option chains' contracts).
    // They join the served master files, its version and find(), not securities(): the live
    // walk and the universe's lists leave them alone. rows(day) is asked again when day() moves;
    // a row whose code the universe already has is dropped.
    void setDailyListing(std::function<QDate()> day, std::function<QList<SimSecurity>(const QDate&)> rows);
    // The listing set so far, so that another one can be added to it.
    std::pair<std::function<QDate()>, std::function<QList<SimSecurity>(const QDate&)>> dailyListing() const
    {
        return {m_dailyDay, m_dailyRows};
    }
    // Another day whose change also has the day's rows listed again (the Hong Kong date, on which
    // its futures months expire hours before New York's date moves); the served version then
    // holds it too, before day()'s.
    void setDailyListingAlsoOn(std::function<QDate()> day);
    const QList<SimSecurity>& dailySecurities() const;
    // Moves a security's current price (the live market keeps it current); false when unknown.
    bool setLastPrice(const QString& code, double price);

private:
    void refreshDaily() const;
    // The served master files brought up to the universe and the day's listings.
    void finishServedFiles() const;
    QByteArray servedTable() const;
    QByteArray servedObjects() const;
    QByteArray servedWeights() const;

    QList<SimSecurity> m_securities;
    qsizetype m_checkedIn = 0;
    QHash<QString, int> m_index;
    mutable QHash<QString, QList<const SimSecurity*>> m_byType;
    mutable QHash<QString, QList<const SimSecurity*>> m_derived;
    QString m_masterVersion;
    mutable QByteArray m_masterTable;
    mutable QByteArray m_masterObjects;
    mutable QByteArray m_weights;
    mutable qsizetype m_masterPendingFrom = -1; // the first added row the served files do not hold yet
    std::function<QDate()> m_dailyDay;
    std::function<QList<SimSecurity>(const QDate&)> m_dailyRows;
    mutable QDate m_dailyFor;
    std::function<QDate()> m_dailyAlsoDay;
    mutable QDate m_dailyAlsoFor;
    mutable bool m_dailyBuilding = false;
    mutable QList<SimSecurity> m_daily;
    mutable QHash<QString, int> m_dailyIndex;
    mutable QByteArray m_dailyTable;
    mutable QByteArray m_dailyObjects;
    mutable QByteArray m_dailyWeights;
};

} // namespace backend
