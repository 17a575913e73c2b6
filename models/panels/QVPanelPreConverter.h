#pragma once

#include <QJsonArray>
#include <QSizeF>
#include <QJsonObject>
#include <QString>
#include <QVariantList>

#include <optional>

class QVPanelModel;

// Class operations around the panel layout document (qv::PanelLayoutDocument): the module lists
// of a new card made from a template, the default trade layouts and column sets per market, the
// inverse of the module catalogue, and the one-time conversion of the layout that older versions
// kept in the preferences "dealTabCards" and "tradeControlVC". No state; main thread.
class QVPanelPreConverter {
public:
    QVPanelPreConverter() = delete;

    // ---- Defaults ----

    // The module entries of a new card made from the template: a custom template's own
    // "Module" list (empty when its JSON does not parse); the default trade layout for the
    // kinds 1002 (Hong Kong), 1003 (US), 1004 (A-share) and 1005 (futures); nothing otherwise.
    static QJsonArray addTabPageNeedSubModule(const QVPanelModel& model);
    // The seven modules of the default trade layout for a market (0 Hong Kong, 1 A-share, 2 US,
    // 3 futures; anything else the Hong Kong layout).
    static QJsonArray marketTypeScureenSubModule(qint64 marketType);
    // The default trade layout stretched to fill an area larger than its own 1337 x 709 points:
    // the watchlist and the quote card take the extra height, the right column (account summary,
    // positions, orders) the extra width, positions and orders sharing the extra height. The
    // fixed-width modules (watchlist, ticket, chart, quote) keep their widths; an area no larger
    // than the layout, or a list that is not the seven modules, is left as it is.
    static QJsonArray fittedTradeLayout(const QJsonArray& modules, const QSizeF& area);
    // Default column keys of a module added alone: "extraInfo"/"cloumWidth" for the positions
    // list, the ten order-list keys for the orders list, nothing for any other class.
    static QJsonObject scureenSubModuleColumnAndWidth(qint64 tradeType, const QString& className);
    // The module id of a class and trade type, the inverse of the catalogue; 106 (an id that
    // creates nothing) for any class it does not know.
    static int judgeCurrentModuleId(const QString& className, qint64 tradeType);

    // ---- Conversion of the older layout ----

    // The layout for this login: the older preferences turned into a document, stored, and the
    // preferences removed, when "dealTabCards" holds a non-empty dictionary; otherwise the stored
    // document, an empty object when there is none, or nothing when the stored record does not
    // parse.
    static std::optional<QJsonObject> converterOldPreDataToNewData();
    // Module entries of older module descriptions (see the .cpp for the layout).
    static QJsonArray screenCurrentTabSubmodule(const QVariantList& controls);
    // Column identifiers of the older column names, by list; empty for a name not in the map.
    static QString holdPositionColumnNameScreen(const QString& old);
    static QString dayColumnNameScreen(const QString& old);
    static QString conditionColumnNameScreen(const QString& old);
    static QString historyColunmNameScreen(const QString& old);

    // Preference keys of the older layout.
    static inline const QString kDealTabCards = QStringLiteral("dealTabCards");
    static inline const QString kTradeControlVC = QStringLiteral("tradeControlVC");
};
