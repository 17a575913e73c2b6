#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QRectF>
#include <QStringList>

#include "data/security/QVStockItem.h"

#include <functional>
#include <optional>

class QVPanelModel;

namespace qv {

// The panel layout document: everything the user arranged in the panel workspace, one JSON
// object per member kept as the user database's custom record of type "1" under
// "QVCustomPanelKey". The root holds "selectIndex" (the selected card, -1 the home tab) and
// "dataArray" (the card entries in tab order); a card entry holds its name "Pannel", its modules
// "Module", "transferShow", "customPanelType", "stockCode" and its highlighted module
// "selectIndex"; a module entry holds "moduleId", its frame "x", "y", "width", "height",
// "selectStyle", "code" and the keys its module reports.
//
// Writers store strings or numbers (and booleans for "transferShow"); readers take every value
// by its number or truth whichever way it was written. Every edit is a read-modify-write of the
// whole record on the main thread; nothing is written while the database is closed, and edits of
// an existing card do nothing without a readable root or with an index past the cards. Only
// adding a card creates a root.
class PanelLayoutDocument {
public:
    PanelLayoutDocument() = delete;

    // Template kinds ("customPanelType").
    enum Kind : int {
        KindCustom = 0,
        KindBlank = 1000,
        KindNone = 1001,
        KindTradeHK = 1002,
        KindTradeUS = 1003,
        KindTradeA = 1004,
        KindTradeFutures = 1005,
        KindMultiStock = 2000,
        KindStockDetail = 2001,
    };

    static inline const QString kSelectIndex = QStringLiteral("selectIndex");
    static inline const QString kDataArray = QStringLiteral("dataArray");
    static inline const QString kPannel = QStringLiteral("Pannel");
    static inline const QString kModule = QStringLiteral("Module");
    static inline const QString kTransferShow = QStringLiteral("transferShow");
    static inline const QString kCustomPanelType = QStringLiteral("customPanelType");
    static inline const QString kStockCode = QStringLiteral("stockCode");
    static inline const QString kModuleId = QStringLiteral("moduleId");
    static inline const QString kSelectStyle = QStringLiteral("selectStyle");
    static inline const QString kCode = QStringLiteral("code");
    static inline const QString kDefaultCardName = QStringLiteral("自定义");
    static inline const QString kDefaultStockCode = QStringLiteral("HSI.HK");

    // ---- Reading ----

    // The root of a stored text; nothing when it does not parse, is not an object or has no key
    // (all of which mean: no layout).
    static std::optional<QJsonObject> parseRoot(const QByteArray& json);
    // The stored root; nothing when there is no layout (or the database is closed).
    static std::optional<QJsonObject> readRoot();
    // The stored JSON object as it is (empty objects included); nothing when there is no record,
    // and *unreadable set when there is one that is not a JSON object.
    static std::optional<QJsonObject> readStoredObject(bool* unreadable = nullptr);
    // Writes the root as indented JSON; false when the database refuses (closed, empty text).
    static bool storeRoot(const QJsonObject& root);

    // The integer of a value written as a number, a decimal text or a boolean; fallback for
    // anything else.
    static int intValue(const QJsonValue& value, int fallback = 0);
    // The truth of a value written as a boolean, a number or a text ("1", "0", "true").
    static bool truthValue(const QJsonValue& value);
    // "dataArray" when it is a list; no cards otherwise.
    static QJsonArray cards(const QJsonObject& root);
    static int cardKind(const QJsonObject& card) { return intValue(card.value(kCustomPanelType)); }
    static int moduleId(const QJsonObject& module) { return intValue(module.value(kModuleId), -1); }
    // The simplified wording of a system template's name (kinds 1000 to 1005, 2000 and 2001);
    // nullptr for any other kind.
    static const char* systemTemplateName(int kind);
    // A card's name as its tab shows it: the name of its system template given when it was made,
    // in whichever interface language, reads in the language shown; any other name stays.
    static QString shownCardName(const QJsonObject& card);
    // The card the workspace selects: -1 (the home tab) for a negative index or no cards, the
    // last card for an index past them.
    static int selectedCardIndex(const QJsonObject& root);
    // The security of a module's "code": the code as stored, else with ".HK" appended, else
    // 00700.HK.
    static QVStockItem moduleSecurity(const QString& code);
    // The security a stock-detail card opens: as moduleSecurity, an A-share security replaced by
    // 00700.HK for a user without A-share quotes.
    static QVStockItem detailCardSecurity(const QString& code, bool aShareQuotes);
    // Kinds whose canvas creates no modules (from the entry, the palette or a paste).
    static bool kindCreatesModules(int kind);
    // Removing a card of this entry asks the user first.
    static bool removalNeedsConfirmation(const QJsonObject& card);

    // ---- The workspace's edits ----

    // A card added as the tab strip's last name (names: all names after the strip added it), at
    // newIndex and selected; from the template when one is given, else an empty "+" card.
    // A trade template's layout is stretched over `area` (the card's visible size) when given.
    static bool addCard(const QStringList& names, int newIndex, const QVPanelModel* fromTemplate, const QSizeF& area = {});
    // Removes the card at removeIndex (selection: selectedIndex). A card with modules, or of the
    // multi-stock or detail kind, goes only when confirm() says so; false when it was refused.
    static bool removeCard(int selectedIndex, int removeIndex, const std::function<bool()>& confirm);
    // The selection (-1 the home tab) and the strip's names of the cards.
    static bool storeNamesAndSelection(int selectIndex, const QStringList& names);

    // ---- The card canvas's edits ----

    // A template picked on the card: its modules, kind and name; a custom template's own entry
    // replaces the whole card entry.
    static bool pickTemplate(int cardIndex, const QVPanelModel& model, const QSizeF& area = {});
    // Appends a module entry and highlights it; the card notes whether it shows its gallery.
    // Refused for a card of a kind without modules and for an id outside the catalogue. The new
    // module's index, or nothing.
    static std::optional<int> addModule(int cardIndex, const QJsonObject& entry, bool showsGallery);
    // The module's frame and the keys it reports; the module becomes the highlighted one.
    static bool saveModuleFrame(int cardIndex, int moduleIndex, const QRectF& frame, const QJsonObject& keys = {});
    // The keys a module reports (its columns, its settings) merged into its entry.
    static bool mergeModuleKeys(int cardIndex, int moduleIndex, const QJsonObject& keys);
    // A click on the empty canvas: no module highlighted.
    static bool clearModuleSelection(int cardIndex);
    // Removes a module; the last remaining module becomes the highlighted one (-1 for none).
    static bool removeModule(int cardIndex, int moduleIndex);
    // Drops the modules whose id the predicate names (trade modules the user cannot use);
    // stores only when one was dropped. The number dropped.
    static int dropModules(int cardIndex, const std::function<bool(int moduleId)>& unavailable);

    // ---- Templates ----

    // The copy of a card entry that goes to the server as a template: named, kind 1000 stored as
    // 0, and every order ticket's "selectStyle" one more.
    static QJsonObject templateUploadEntry(const QJsonObject& card, const QString& name);
    // A stored template's card entry as the document keeps it: the tickets' styles one less,
    // never below 0.
    static QJsonObject templateLoadedEntry(const QJsonObject& stored);

private:
    // Reads the root and the card; runs the edit on the card and stores the root when the edit
    // says so. False without root or card.
    static bool editCard(int cardIndex, const std::function<bool(QJsonObject& card)>& edit);
};

} // namespace qv
