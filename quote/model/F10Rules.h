#pragma once

// The rules of the company-data ("F10") windows and the news reader that need no widget: the
// tabbed window's navigation request and tab titles, the web window's page address, the header
// texts of both, the delayed-quote button, and which addresses and bridge messages a page may
// make the terminal act on.
#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class QVStockItem;
class QVStockModel;

namespace qv::f10 {

inline constexpr const char* kNavPath = "/config/config-file/pc/f10-nav/v1";
inline constexpr const char* kDefaultIndexPath = "/desktop/f10";
inline constexpr const char* kFinancePath = "/financial-analysis";

// One tab of the navigation.
struct F10Node {
    QString code, name, nameEn, nameHK, type, url;
    static F10Node fromJson(const QJsonObject& o);
};

// The navigation request's parameters (empty: none sent).
QJsonObject navParameters(const QVStockItem& stock);
// A tab's title in an interface language (1 traditional, 2 English, else simplified); "--" for none.
QString nodeTitle(const F10Node& node, qint64 localizedType);
// A tab's page for a security.
QString tabPageAddress(const F10Node& node, const QVStockItem& stock);

// Whether page-path information counts (a non-empty map).
bool hasPath(const QVariantMap& path);
// The web window's page: base (the configured F10_INDEX, or the built-in default when empty),
// the finance path with a report path, and the security query.
QString webPageAddress(const QString& configuredBase, const QString& defaultBase, const QVStockItem& stock,
                       const QVariantMap& path);

// The header of both windows.
struct HeaderTexts {
    QString name;
    QString price;
    QString change;
    enum class Colour { Rise, Fall, Flat, Grey } colour = Colour::Flat;
    // The price compared with the previous close for the colour (both 0 without a close).
    double compared = 0;
    double preClose = 0;
};
// newWindow: the web window's rules (whole numbers rounded up for types 1000 and 1002, the
// change with the price's decimals); else the tabbed window's.
HeaderTexts headerTexts(const QVStockModel* model, const QVStockItem& stock, bool newWindow);

// The delayed-quote button: shown, and with the refresh mark (Hong Kong) or the delay mark.
struct DelayButton {
    bool visible = false;
    QString image;
};
DelayButton delayButton(qint64 marketType, bool canReadLv2, bool displayUSMarket);

// Addresses a page may have the terminal open (the browser, a window): http and https only.
bool isOpenableAddress(const QString& address);
// Whether a page's address is of the origin the configured address names (scheme, host, port).
bool isSameOrigin(const QUrl& page, const QUrl& configured);

// The news reader's address to copy or open: "&lang=" and the interface language appended unless
// the address is a PDF file's or already carries "&lang=".
QString readerShareAddress(const QString& address, const QString& languageCode);
bool isPDFURLString(const QString& address);

} // namespace qv::f10
