#pragma once

#include "models/panels/PanelModuleCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>
#include <QVariantMap>

#include <optional>

namespace qv {

// What a custom page canvas reads and writes of its own page in the panel layout document (the
// one document of the panel workspace, qv::PanelLayoutDocument): its page type, its module
// records with their frames, styles, securities and settings, and the table of module kinds.
// There is no store of its own: every routine is a read-modify-write of that document, and a
// missing or malformed document, page or module index leaves it untouched.
class TradePageRecord {
public:
    TradePageRecord() = delete;

    // The page type: the page's "customPanelType", or 1001 when there is no document, no page
    // array, no page at the index or an empty page array.
    static int panelType(int cardIndex);

    // {"className", "marketType", "tradeType"} of a module id ("" and zeros outside the table).
    static QVariantMap screenCurrentModuleIDInfo(int moduleId);

    // A frame stored. Without a module index (a click on the empty canvas) the page selects
    // nothing. With one, the record at that index takes the frame, the settings when its kind
    // keeps reported settings, and becomes the selected one; an index outside the modules stores
    // nothing. False when nothing was stored.
    static bool saveSubViewFrame(int cardIndex, std::optional<int> moduleIndex, const QRectF& frame,
                                 const QJsonObject& settings = {});

    // Appends a module record: the default columns of its class and trade type with the given
    // record written over them; it becomes the selected one, and "transferShow" notes whether
    // the page still shows its gallery. The new record's index, or nothing.
    static std::optional<int> saveAddSubViewAction(int cardIndex, const QString& className, int tradeType,
                                                   const QJsonObject& record, bool showsGallery = false);

    // The column settings of a positions, order list or board module written into its record.
    static bool panelScreenListWidthAndLocationToSave(int cardIndex, int moduleIndex, const QJsonObject& columns);

    // Removes a record; the last remaining becomes the selected one (-1 when none is left).
    static bool removeSubViewPerAction(int cardIndex, int moduleIndex);

    // The page's module records ("Module"), empty without a page.
    static QJsonArray modules(int cardIndex);
    // The stored "selectIndex" when it names a module, else -1.
    static int selectedModule(int cardIndex);

    // Takes out of the page the records of trade modules the member may not trade (A-share
    // 35-38, US 7-10, futures 31-34 by the rights), stores the page when one went, and returns
    // them in page order.
    static QJsonArray takeUnavailableTradeModules(int cardIndex, const TradeModuleRights& rights);
};

} // namespace qv
