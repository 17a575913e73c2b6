/*
 * Keeps the panel layout as one JSON object in the user database: a root with an array of cards,
 * each card holding an array of modules. The code holds no copy between calls, so an edit reads
 * the stored root, changes it in memory and writes the whole root back through storeRoot. Edits to
 * a single card go through editCard, which hands a callback the card and stores only if the
 * callback agrees. JSON arrays and objects are values here, so a changed module must be put back
 * into its array, the array into the card and the card into the root.
 */
#include "models/panels/PanelLayoutDocument.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/SecurityDisplayName.h"
#include "data/storage/QVUserDataDBManager.h"
#include "models/panels/PanelModuleCatalogue.h"
#include "models/panels/QVPanelModel.h"
#include "models/panels/QVPanelPreConverter.h"

#include <QJsonDocument>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcPanelLayout, "qv.quote.panel.layout")

namespace qv {

namespace {

// Sets the flag to true on failure but never resets it, so callers start it at false. Valid JSON
// that is not an object, such as "[]", counts as unreadable; "{}" gives an empty object with the
// flag untouched.
QJsonObject parsedObject(const QByteArray& json, bool* unreadable)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        if (unreadable)
            *unreadable = true;
        return {};
    }
    return doc.object();
}

// The "selectStyle" of a module entry, changed by delta (not below 0), in the spelling it had.
void shiftTicketStyles(QJsonObject& card, int delta)
{
    QJsonArray modules = card.value(PanelLayoutDocument::kModule).toArray();
    if (modules.isEmpty())
        return;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        QJsonObject module = modules.at(i).toObject();
        if (!PanelModuleCatalogue::isTicketModule(PanelLayoutDocument::moduleId(module)))
            continue;
        // Clamped before the shift as well as after it: a stored -3 raised by 1 becomes 1, not 0,
        // and a stored 0 lowered by 1 stays 0.
        const int style = std::max(0, PanelLayoutDocument::intValue(module.value(PanelLayoutDocument::kSelectStyle)));
        module.insert(PanelLayoutDocument::kSelectStyle, std::max(0, style + delta));
        modules.replace(i, module);
    }
    card.insert(PanelLayoutDocument::kModule, modules);
}

} // namespace

// An empty object is treated like unreadable text: both give nullopt, so a returned root has at
// least one key.
std::optional<QJsonObject> PanelLayoutDocument::parseRoot(const QByteArray& json)
{
    bool unreadable = false;
    const QJsonObject root = parsedObject(json, &unreadable);
    if (unreadable || root.isEmpty())
        return std::nullopt;
    return root;
}

// Nothing stored, unreadable text and an empty object all look the same to the caller;
// readStoredObject tells them apart.
std::optional<QJsonObject> PanelLayoutDocument::readRoot()
{
    const std::optional<QByteArray> stored = QVUserDataDBManager::userDBManager().selectCustomDataForType(
        QVUserDataDBManager::kCustomTypePanel, QVUserDataDBManager::kCustomPanelKey);
    if (!stored)
        return std::nullopt;
    return parseRoot(*stored);
}

// Nullopt with the flag false means nothing is stored; nullopt with it true means text is there
// but is not a JSON object. An empty stored object is returned as such, unlike in readRoot.
std::optional<QJsonObject> PanelLayoutDocument::readStoredObject(bool* unreadable)
{
    if (unreadable)
        *unreadable = false;
    const std::optional<QByteArray> stored = QVUserDataDBManager::userDBManager().selectCustomDataForType(
        QVUserDataDBManager::kCustomTypePanel, QVUserDataDBManager::kCustomPanelKey);
    if (!stored)
        return std::nullopt;
    bool bad = false;
    const QJsonObject object = parsedObject(*stored, &bad);
    if (bad) {
        qCWarning(lcPanelLayout) << "the stored panel layout is not a JSON object; it is left as it is";
        if (unreadable)
            *unreadable = true;
        return std::nullopt;
    }
    return object;
}

// Writes under the same type and key that the two readers use. A refused write is logged and
// reported as false, and the caller decides whether that matters.
bool PanelLayoutDocument::storeRoot(const QJsonObject& root)
{
    const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
    const bool stored = QVUserDataDBManager::userDBManager().insertCustomDataForType(
        QVUserDataDBManager::kCustomTypePanel, QVUserDataDBManager::kCustomPanelKey, text);
    if (!stored)
        qCInfo(lcPanelLayout) << "panel layout not stored (the user database is closed or refused it)";
    return stored;
}

// Reads a number that may be stored as a number, text or a boolean. The fallback covers missing,
// null, array and object values and numbers that do not fit; text goes to textIntValue without it.
int PanelLayoutDocument::intValue(const QJsonValue& value, int fallback)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const std::optional<qint64> whole = integerPartOf(value.toDouble());
        // The range is tested on the 64-bit value before narrowing: 3000000000 is above INT_MAX
        // and gives the fallback instead of a wrapped int.
        return whole && *whole >= INT_MIN && *whole <= INT_MAX ? int(*whole) : fallback;
    }
    case QJsonValue::String:
        return textIntValue(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return fallback;
    }
}

// Several spellings occur in practice: addCard writes kTransferShow as the text "0" or "1", while
// addModule writes a boolean. Missing and null values read as false.
bool PanelLayoutDocument::truthValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String:
        return preferenceBool(value.toString());
    default:
        return false;
    }
}

QJsonArray PanelLayoutDocument::cards(const QJsonObject& root)
{
    return root.value(kDataArray).toArray();
}

// Gives -1 when there is no card or the stored index is missing or negative. An index past the end
// is pulled back to the last card: 5 with three cards gives 2.
int PanelLayoutDocument::selectedCardIndex(const QJsonObject& root)
{
    const int count = int(cards(root).size());
    const int index = intValue(root.value(kSelectIndex), -1);
    if (index < 0 || count == 0)
        return -1;
    return std::min(index, count - 1);
}

namespace {

// The security a module opens on when its own is unknown, named as the security master names it.
QVStockItem defaultModuleSecurity()
{
    const QString code = QStringLiteral("00700.HK");
    return QVStockItem(code, qv::securityMasterName(code, QStringLiteral("腾讯控股")), QStringLiteral("10000"));
}

} // namespace

// Returns the untranslated key, which callers look up in the wanted language; QT_TRID_NOOP only
// marks it for translation. Kinds without a case give nullptr.
const char* PanelLayoutDocument::systemTemplateName(int kind)
{
    switch (kind) {
    case KindBlank: return QT_TRID_NOOP("空白页");
    case KindTradeHK: return QT_TRID_NOOP("港股交易");
    case KindTradeUS: return QT_TRID_NOOP("美股交易");
    case KindTradeA: return QT_TRID_NOOP("A股交易");
    case KindTradeFutures: return QT_TRID_NOOP("期货交易");
    case KindMultiStock: return QT_TRID_NOOP("多股同列");
    case KindStockDetail: return QT_TRID_NOOP("个股详情");
    default: return nullptr;
    }
}

// The stored name is translated only if it equals the template's own wording in one of the three
// languages. A card named in one language thus follows a later change of interface language, while
// a name the user typed is shown unchanged.
QString PanelLayoutDocument::shownCardName(const QJsonObject& card)
{
    const QString stored = card.value(kPannel).toString();
    const char* key = systemTemplateName(cardKind(card));
    if (!key)
        return stored;
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English})
        if (QVLocalizer::wordingIn(language, key) == stored)
            return QVLocalizedString(key);
    return stored;
}

// Tries the code as given, then with ".HK" added, so "00700" can be found as "00700.HK". A
// candidate with no stock, or a stock without a code, is passed over; the default security is the
// last resort.
QVStockItem PanelLayoutDocument::moduleSecurity(const QString& code)
{
    QVDataCenter& centre = QVDataCenter::shareInstance();
    for (const QString& candidate : {code, code + QStringLiteral(".HK")}) {
        // Without this an empty code would be looked up as "" and then as ".HK".
        if (code.isEmpty())
            break;
        if (const QVDataCenter::StockPtr stock = centre.getStockWithStockCode(candidate);
            stock && !stock->securityCode().isEmpty())
            return QVStockItem::itemWithItem(*stock);
    }
    return defaultModuleSecurity();
}

// A stock of market type 1 is replaced by the default security unless the caller says its quotes
// are available.
QVStockItem PanelLayoutDocument::detailCardSecurity(const QString& code, bool aShareQuotes)
{
    const QVStockItem stock = moduleSecurity(code);
    if (stock.marketType() == 1 && !aShareQuotes)
        return defaultModuleSecurity();
    return stock;
}

// addModule relies on this to refuse cards of the excluded kinds.
bool PanelLayoutDocument::kindCreatesModules(int kind)
{
    return kind != KindNone && kind != KindMultiStock && kind != KindStockDetail;
}

// Cards of the two named kinds ask even when their module array is empty; other cards ask only if
// they hold modules.
bool PanelLayoutDocument::removalNeedsConfirmation(const QJsonObject& card)
{
    const int kind = cardKind(card);
    return !card.value(kModule).toArray().isEmpty() || kind == KindMultiStock || kind == KindStockDetail;
}

namespace {
// A template's modules for a new card; a trade template's fill the card's visible area.
QJsonArray fittedTemplateModules(const QVPanelModel& model, const QSizeF& area)
{
    const QJsonArray modules = QVPanelPreConverter::addTabPageNeedSubModule(model);
    const qint64 kind = model.customPanelType();
    // Both ends are included. Other kinds keep their modules as converted, and the area is not
    // used for them.
    return kind >= 1002 && kind <= 1005 ? QVPanelPreConverter::fittedTradeLayout(modules, area) : modules;
}
} // namespace

// Works without a stored root by starting from an empty one, unlike the other edits. The card goes
// to the end of the array, which is why only the last of the names is used; newIndex is stored as
// given.
bool PanelLayoutDocument::addCard(const QStringList& names, int newIndex, const QVPanelModel* fromTemplate, const QSizeF& area)
{
    QJsonObject root = readRoot().value_or(QJsonObject());
    root.insert(kSelectIndex, newIndex);
    // Without a template the card starts with no modules and kTransferShow "1"; with one it starts
    // filled and with "0". The selection "-1" means that no module is selected.
    QJsonObject card{
        {kStockCode, kDefaultStockCode},
        {kPannel, names.isEmpty() ? kDefaultCardName : names.last()},
        {kModule, fromTemplate ? fittedTemplateModules(*fromTemplate, area) : QJsonArray()},
        {kTransferShow, fromTemplate ? QStringLiteral("0") : QStringLiteral("1")},
        {kCustomPanelType, fromTemplate ? QString::number(fromTemplate->customPanelType()) : QStringLiteral("0")},
        {kSelectIndex, QStringLiteral("-1")},
    };
    QJsonArray list = cards(root);
    list.append(card);
    root.insert(kDataArray, list);
    return storeRoot(root);
}

// False means only that a needed confirmation was not given, and then nothing is written. True
// does not promise a removal: it is also returned when no root is readable, the index is out of
// range or the write is refused.
bool PanelLayoutDocument::removeCard(int selectedIndex, int removeIndex, const std::function<bool()>& confirm)
{
    std::optional<QJsonObject> root = readRoot();
    if (!root)
        return true;
    QJsonArray list = cards(*root);
    const bool valid = removeIndex >= 0 && removeIndex < list.size();
    // The question is asked only for an existing card, and before any change. A missing confirm
    // function counts as a refusal.
    if (valid && removalNeedsConfirmation(list.at(removeIndex).toObject()) && !(confirm && confirm()))
        return false;
    // Stored even when removeIndex is invalid: with three cards and removeIndex 7, the selection
    // changes and the cards stay.
    root->insert(kSelectIndex, selectedIndex);
    if (valid) {
        list.removeAt(removeIndex);
        root->insert(kDataArray, list);
    }
    storeRoot(*root);
    return true;
}

bool PanelLayoutDocument::storeNamesAndSelection(int selectIndex, const QStringList& names)
{
    std::optional<QJsonObject> root = readRoot();
    if (!root)
        return false;
    root->insert(kSelectIndex, selectIndex);
    QJsonArray list = cards(*root);
    // Names are matched to cards by position. With three cards and two names the third card keeps
    // its name; surplus names are ignored.
    for (qsizetype i = 0; i < list.size() && i < names.size(); ++i) {
        QJsonObject card = list.at(i).toObject();
        card.insert(kPannel, names.at(i));
        list.replace(i, card);
    }
    // Keeps a root that has no card array from gaining an empty one.
    if (root->contains(kDataArray))
        root->insert(kDataArray, list);
    return storeRoot(*root);
}

// False covers four cases: no readable root, a card index out of range, an edit that declined and
// a refused write. The callback works on a copy, so whatever it changed before returning false is
// dropped. It must be a callable function, as it is not tested for being empty.
bool PanelLayoutDocument::editCard(int cardIndex, const std::function<bool(QJsonObject& card)>& edit)
{
    std::optional<QJsonObject> root = readRoot();
    if (!root)
        return false;
    QJsonArray list = cards(*root);
    if (cardIndex < 0 || cardIndex >= list.size())
        return false;
    QJsonObject card = list.at(cardIndex).toObject();
    if (!edit(card))
        return false;
    list.replace(cardIndex, card);
    root->insert(kDataArray, list);
    return storeRoot(*root);
}

bool PanelLayoutDocument::pickTemplate(int cardIndex, const QVPanelModel& model, const QSizeF& area)
{
    // A custom template replaces the whole card with its own JSON, name and kind included. Any
    // other template overwrites four keys and leaves the rest, such as the stock code, as they
    // were.
    return editCard(cardIndex, [&](QJsonObject& card) {
        if (model.customPanelType() == KindCustom) {
            bool unreadable = false;
            const QJsonObject entry = parsedObject(model.moduleOriginJsonData().toUtf8(), &unreadable);
            if (unreadable) {
                qCWarning(lcPanelLayout) << "custom template" << model.panelName() << "does not parse; card kept";
                return false;
            }
            card = entry;
            return true;
        }
        card.insert(kModule, fittedTemplateModules(model, area));
        card.insert(kTransferShow, QStringLiteral("0"));
        card.insert(kCustomPanelType, qint64(model.customPanelType()));
        card.insert(kPannel, model.panelName());
        return true;
    });
}

// Returns the index of the new module, which is also made the card's selected one: a card with two
// modules gives 2. Unknown module ids are turned away before the database is read.
std::optional<int> PanelLayoutDocument::addModule(int cardIndex, const QJsonObject& entry, bool showsGallery)
{
    if (!PanelModuleCatalogue::isKnownId(moduleId(entry)))
        return std::nullopt;
    int added = -1;
    const bool stored = editCard(cardIndex, [&](QJsonObject& card) {
        if (!kindCreatesModules(cardKind(card)))
            return false;
        QJsonArray modules = card.value(kModule).toArray();
        modules.append(entry);
        added = int(modules.size() - 1);
        card.insert(kModule, modules);
        card.insert(kSelectIndex, added);
        card.insert(kTransferShow, showsGallery);
        return true;
    });
    // The callback sets the index before the write is tried, so the index counts only if the write
    // succeeded.
    return stored ? std::optional<int>(added) : std::nullopt;
}

// Also selects the module, which mergeModuleKeys does not do.
bool PanelLayoutDocument::saveModuleFrame(int cardIndex, int moduleIndex, const QRectF& frame, const QJsonObject& keys)
{
    return editCard(cardIndex, [&](QJsonObject& card) {
        QJsonArray modules = card.value(kModule).toArray();
        if (moduleIndex < 0 || moduleIndex >= modules.size())
            return false;
        QJsonObject module = modules.at(moduleIndex).toObject();
        module.insert(QStringLiteral("x"), frame.x());
        module.insert(QStringLiteral("y"), frame.y());
        module.insert(QStringLiteral("width"), frame.width());
        module.insert(QStringLiteral("height"), frame.height());
        // Merged after the frame, so a key such as "x" given here wins over the frame's value.
        for (auto it = keys.begin(); it != keys.end(); ++it)
            module.insert(it.key(), it.value());
        modules.replace(moduleIndex, module);
        card.insert(kModule, modules);
        card.insert(kSelectIndex, moduleIndex);
        return true;
    });
}

// Overwrites keys the module has and adds new ones; it removes none and leaves the card's
// selection alone.
bool PanelLayoutDocument::mergeModuleKeys(int cardIndex, int moduleIndex, const QJsonObject& keys)
{
    return editCard(cardIndex, [&](QJsonObject& card) {
        QJsonArray modules = card.value(kModule).toArray();
        if (moduleIndex < 0 || moduleIndex >= modules.size())
            return false;
        QJsonObject module = modules.at(moduleIndex).toObject();
        for (auto it = keys.begin(); it != keys.end(); ++it)
            module.insert(it.key(), it.value());
        modules.replace(moduleIndex, module);
        card.insert(kModule, modules);
        return true;
    });
}

bool PanelLayoutDocument::clearModuleSelection(int cardIndex)
{
    return editCard(cardIndex, [](QJsonObject& card) {
        card.insert(kSelectIndex, -1);
        return true;
    });
}

bool PanelLayoutDocument::removeModule(int cardIndex, int moduleIndex)
{
    return editCard(cardIndex, [&](QJsonObject& card) {
        QJsonArray modules = card.value(kModule).toArray();
        if (moduleIndex < 0 || moduleIndex >= modules.size())
            return false;
        modules.removeAt(moduleIndex);
        card.insert(kModule, modules);
        // Selects the last module that remains: two left gives 1, none left gives -1, the value
        // for no selection.
        card.insert(kSelectIndex, int(modules.size()) - 1);
        return true;
    });
}

// Returns how many modules matched, whether or not the write succeeded. Without a predicate, or
// without such a card, the result is 0.
int PanelLayoutDocument::dropModules(int cardIndex, const std::function<bool(int moduleId)>& unavailable)
{
    int dropped = 0;
    editCard(cardIndex, [&](QJsonObject& card) {
        const QJsonArray modules = card.value(kModule).toArray();
        QJsonArray kept;
        for (const QJsonValue& m : modules) {
            if (unavailable && unavailable(moduleId(m.toObject())))
                ++dropped;
            else
                kept.append(m);
        }
        // Declining here spares a database write when there is nothing to drop.
        if (dropped == 0)
            return false;
        card.insert(kModule, kept);
        return true;
    });
    return dropped;
}

// Works on a copy, so the card on screen is untouched. Ticket styles go up by one here and down by
// one in templateLoadedEntry: 2 is uploaded as 3 and loaded as 2 again.
QJsonObject PanelLayoutDocument::templateUploadEntry(const QJsonObject& card, const QString& name)
{
    QJsonObject copy = card;
    copy.insert(kPannel, name);
    if (cardKind(copy) == KindBlank) {
        // The blank kind is written as 0 in the form the card already used, text or number.
        const bool asText = copy.value(kCustomPanelType).isString();
        copy.insert(kCustomPanelType, asText ? QJsonValue(QStringLiteral("0")) : QJsonValue(0));
    }
    shiftTicketStyles(copy, +1);
    return copy;
}

// The counterpart of templateUploadEntry for the styles; name and kind are taken as stored. A
// style of 0 stays 0.
QJsonObject PanelLayoutDocument::templateLoadedEntry(const QJsonObject& stored)
{
    QJsonObject copy = stored;
    shiftTicketStyles(copy, -1);
    return copy;
}

} // namespace qv
