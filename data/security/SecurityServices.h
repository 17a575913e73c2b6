#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

// What the security models need of the configuration and of the chart helper, reached through
// replaceable functions so that the data layer does not depend on the layers that own them.
// The application installs the real ones at start-up; tests install fixed ones. Every function
// has a working default, so a missing installation never crashes.
namespace qv {

struct SecurityServices {
    // The code is in the Hong Kong grey-market list of the configuration. Default: never.
    std::function<bool(const QString& code)> isGreyMarketStock;
    // Interface language: 0 simplified Chinese, 1 traditional Chinese, 2 English.
    // Default: the language of the installed translation.
    std::function<int()> localizedType;
    // Month-and-year text of the current main contract of a futures code, or an empty text.
    std::function<QString(const QString& code)> futuresMainContractMonth;
    // Block list stored under a key of the configuration's block dictionary, or nothing when
    // the key is absent. Default: the copy kept under "QVMarketBlockInfoListKey" in the user defaults.
    std::function<std::optional<QVariantList>(const QString& key)> marketBoardList;
    // The shared price text rule: the number with the decimals its market, type and code call
    // for; writes the number of decimals used to *decimals when given.
    std::function<QString(double price, qint64 marketType, qint64 stockType, const QString& code, int* decimals)>
        formatPrice;
    // A number with about four significant figures and a magnitude unit of the interface language.
    std::function<QString(double value)> fourSignificantFigures;
    // Localised description of a security status / trading-phase number; empty when unlisted.
    std::function<QString(int status)> stockStatusDesc;
    std::function<QString(int tradeStatus)> stockTradeStatusDesc;
    // The current date and time (tests fix it).
    std::function<QDateTime()> now;

    // The installed set. A caller keeps the set it got for as long as it holds it, so a new
    // installation never changes functions under a running call (loads run off the main thread).
    static std::shared_ptr<const SecurityServices> current();
    // Installs a set; functions left empty keep their defaults.
    static void install(const SecurityServices& services);
    static void resetForTesting();

    static SecurityServices defaults();
};

} // namespace qv
