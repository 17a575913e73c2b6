#pragma once

#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv {

// The module catalogue of the panel workspace: what each module id of the layout document
// stands for (the class the card canvas creates, its market and trade type) and the frame and
// keys a module gets when it is added from the palette.
//
// This table is the only way from an id to a module: a class name found in a stored layout, a
// template or a pasted module description is turned into an id (QVPanelPreConverter::
// judgeCurrentModuleId) and never creates anything by its name; an id outside the table
// (106, 200 ...) maps to no class and creates nothing, while its entry stays in the document.
struct PanelModuleInfo {
    int moduleId = -1;
    QString className;
    // Market type (0 Hong Kong, 1 A-share, 2 US; for the composite ranking its card type).
    int marketType = 0;
    // Trade type (0 Hong Kong, 1 A-share, 2 US, 3 futures).
    int tradeType = 0;
    // Frame of a module added from the palette: its size, and its origin's offset from the
    // card's centre.
    QSizeF size;
    double offsetX = 0;
    double offsetY = 0;
    // "selectStyle" of a module added from the palette.
    int selectStyle = 0;
    // Keys preset for a module added from the palette.
    QJsonObject presetKeys;
};

// What decides whether the user may keep a card's trade modules.
struct TradeModuleRights {
    bool aShareQuotes = false;        // A-share quote permission
    QString aShareAccountStatus;      // "2" = open
    QString usAccountStatus;          // "2" = open
    bool futuresTradeAllowed = false; // futures trading on the white list
    QString hkFuturesAccountStatus;   // "2" = open
};

class PanelModuleCatalogue {
public:
    // The catalogue's row of a module id; nothing for an id outside it.
    static std::optional<PanelModuleInfo> moduleInfo(int moduleId);
    // The row of a palette tile: as moduleInfo, except that the "高级交易" tile (39) is the
    // futures ticket (31) in style 3 with its own size.
    static std::optional<PanelModuleInfo> paletteModuleInfo(int paletteType);
    // {"className", "marketType", "tradeType"} of an id; an empty class name (and zeros) for an
    // id outside the catalogue.
    static QVariantMap screenCurrentModuleIDInfo(int moduleId);
    // The class name of an id; empty outside the catalogue.
    static QString classNameForId(int moduleId);
    static bool isKnownId(int moduleId) { return moduleInfo(moduleId).has_value(); }
    // Order tickets (3, 7, 31, 35): their "selectStyle" is one more in a stored template.
    static bool isTicketModule(int moduleId);
    // The modules whose reported settings the canvas copies into their entries.
    static bool keepsReportedSettings(int moduleId);

    // Trade modules a card drops when it is built: A-share ones (35-38) without A-share quote
    // permission or an open A-share account, US ones (7-10) without an open US account, futures
    // ones (31-34) unless futures trading is allowed and the futures account is open.
    static bool isTradeModuleUnavailable(int moduleId, const TradeModuleRights& rights);

    // The entry of a module added from the palette to a canvas of the given size: the default
    // column keys of its class laid under its own keys ("moduleId", "x", "y", "width", "height",
    // "selectStyle", preset keys) and "code" when a code is given. Nothing for a palette type
    // outside the catalogue.
    static std::optional<QJsonObject> newModuleEntry(int paletteType, const QSizeF& canvasSize,
                                                     const QString& code = {});

    // Where a module that the canvas places by itself (a ticket a fill needs, a module from the
    // palette) goes so that it covers none of the frames already there, and where the canvas
    // scrolls to show it. `view` is the visible part of the canvas (its scroll offset and size);
    // `keep`, when given, a frame that must stay whole in view (the card just clicked; along an
    // axis where it is longer than the view, the view does not move).
    //   - the wanted rectangle when it is clear and in view;
    //   - else the first clear place of its size in view (scanned from the view's top left, 5
    //     points from its edges and from other frames);
    //   - else to the right of every frame (at the view's top) when the canvas can scroll to it
    //     with `keep` whole in view, else below every frame (at the view's left) when it can
    //     scroll there; when neither, the right one, scrolled towards as far as `keep` allows.
    // The scroll offset never goes below 0.
    struct Placement {
        QPointF at;
        QPointF scroll;
    };
    static Placement clearPlacement(const QRectF& wanted, const QList<QRectF>& taken, const QRectF& view,
                                    const std::optional<QRectF>& keep = std::nullopt);
    // The place alone, in a view at the canvas's origin.
    static QPointF clearPlace(const QRectF& wanted, const QList<QRectF>& taken, const QSizeF& visible)
    {
        return clearPlacement(wanted, taken, QRectF(QPointF(0, 0), visible)).at;
    }
};

} // namespace qv
