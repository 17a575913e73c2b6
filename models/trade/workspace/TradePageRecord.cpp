/*
 * Reads and edits single pages of the panel layout document, keeping nothing in memory between
 * calls. Edits run through editPage, which hands a copy of one page to a callback and stores the
 * whole document only when the callback returns true; queries run through readPage. Removing a
 * record and looking up a module id are passed on to the document and the catalogue. A module
 * index is a position in the page's module array, so an index held by a caller goes stale once an
 * earlier record is taken out.
 */
#include "models/trade/workspace/TradePageRecord.h"

#include "models/panels/PanelLayoutDocument.h"
#include "models/panels/QVPanelPreConverter.h"

namespace qv {

namespace {

// Runs an edit on the page and stores the document when the edit says so.
bool editPage(int cardIndex, const std::function<bool(QJsonObject& page)>& edit)
{
    // The document is read anew for each edit, so changes stored by others since the last call are
    // carried along rather than overwritten from an old copy.
    std::optional<QJsonObject> root = PanelLayoutDocument::readRoot();
    if (!root || root->isEmpty())
        return false;
    QJsonArray pages = PanelLayoutDocument::cards(*root);
    if (cardIndex < 0 || cardIndex >= pages.size())
        return false;
    // Qt's JSON types are values: the callback changes this copy, and nothing reaches the root
    // until the two write-backs below.
    QJsonObject page = pages.at(cardIndex).toObject();
    // A callback that returns false also discards whatever it had already changed in its copy of
    // the page.
    if (!edit(page))
        return false;
    pages.replace(cardIndex, page);
    root->insert(PanelLayoutDocument::kDataArray, pages);
    return PanelLayoutDocument::storeRoot(*root);
}

// Nothing means that there is no document or no page at that index; a page that exists but is
// empty comes back as an empty object.
std::optional<QJsonObject> readPage(int cardIndex)
{
    const std::optional<QJsonObject> root = PanelLayoutDocument::readRoot();
    if (!root)
        return std::nullopt;
    const QJsonArray pages = PanelLayoutDocument::cards(*root);
    if (cardIndex < 0 || cardIndex >= pages.size())
        return std::nullopt;
    return pages.at(cardIndex).toObject();
}

} // namespace

int TradePageRecord::panelType(int cardIndex)
{
    const std::optional<QJsonObject> page = readPage(cardIndex);
    return page ? PanelLayoutDocument::cardKind(*page) : int(PanelLayoutDocument::KindNone);
}

QVariantMap TradePageRecord::screenCurrentModuleIDInfo(int moduleId)
{
    return PanelModuleCatalogue::screenCurrentModuleIDInfo(moduleId);
}

bool TradePageRecord::saveSubViewFrame(int cardIndex, std::optional<int> moduleIndex, const QRectF& frame,
                                       const QJsonObject& settings)
{
    return editPage(cardIndex, [&](QJsonObject& page) {
        // On this path the frame and the settings are ignored; only the selection changes.
        if (!moduleIndex) {
            page.insert(PanelLayoutDocument::kSelectIndex, -1);
            return true;
        }
        QJsonArray list = page.value(PanelLayoutDocument::kModule).toArray();
        const int index = *moduleIndex;
        if (index < 0 || index >= list.size())
            return false;
        QJsonObject record = list.at(index).toObject();
        // Inserting replaces these four keys and leaves the record's other keys as they were.
        record.insert(QStringLiteral("x"), frame.x());
        record.insert(QStringLiteral("y"), frame.y());
        record.insert(QStringLiteral("width"), frame.width());
        record.insert(QStringLiteral("height"), frame.height());
        // Only the kinds that keep their settings in the page take them here; positions keep
        // their columns through panelScreenListWidthAndLocationToSave.
        if (!settings.isEmpty() && PanelModuleCatalogue::keepsReportedSettings(PanelLayoutDocument::moduleId(record)))
            for (auto it = settings.begin(); it != settings.end(); ++it)
                record.insert(it.key(), it.value());
        list.replace(index, record);
        page.insert(PanelLayoutDocument::kModule, list);
        page.insert(PanelLayoutDocument::kSelectIndex, index);
        return true;
    });
}

std::optional<int> TradePageRecord::saveAddSubViewAction(int cardIndex, const QString& className, int tradeType,
                                                         const QJsonObject& record, bool showsGallery)
{
    int added = -1;
    const bool stored = editPage(cardIndex, [&](QJsonObject& page) {
        QJsonArray list = page.value(PanelLayoutDocument::kModule).toArray();
        // The defaults go in first so that the caller's keys win where both have one. This call
        // takes the trade type before the class name, the reverse of this method's own order.
        QJsonObject entry = QVPanelPreConverter::scureenSubModuleColumnAndWidth(tradeType, className);
        for (auto it = record.begin(); it != record.end(); ++it)
            entry.insert(it.key(), it.value());
        // The size before the append is the index of the new record: with three modules stored,
        // the selection becomes 3, and so does the returned index.
        page.insert(PanelLayoutDocument::kSelectIndex, int(list.size()));
        list.append(entry);
        added = int(list.size() - 1);
        page.insert(PanelLayoutDocument::kModule, list);
        page.insert(PanelLayoutDocument::kTransferShow, showsGallery);
        return true;
    });
    // The index is set inside the callback, before the document is written, so the result of the
    // store decides whether it may be returned.
    return stored ? std::optional<int>(added) : std::nullopt;
}

bool TradePageRecord::panelScreenListWidthAndLocationToSave(int cardIndex, int moduleIndex, const QJsonObject& columns)
{
    // Unlike saveSubViewFrame, this leaves the page's selection alone.
    return editPage(cardIndex, [&](QJsonObject& page) {
        QJsonArray list = page.value(PanelLayoutDocument::kModule).toArray();
        if (list.isEmpty() || moduleIndex < 0 || moduleIndex >= list.size())
            return false;
        QJsonObject record = list.at(moduleIndex).toObject();
        for (auto it = columns.begin(); it != columns.end(); ++it)
            record.insert(it.key(), it.value());
        list.replace(moduleIndex, record);
        page.insert(PanelLayoutDocument::kModule, list);
        return true;
    });
}

bool TradePageRecord::removeSubViewPerAction(int cardIndex, int moduleIndex)
{
    return PanelLayoutDocument::removeModule(cardIndex, moduleIndex);
}

QJsonArray TradePageRecord::modules(int cardIndex)
{
    const std::optional<QJsonObject> page = readPage(cardIndex);
    return page ? page->value(PanelLayoutDocument::kModule).toArray() : QJsonArray();
}

int TradePageRecord::selectedModule(int cardIndex)
{
    const std::optional<QJsonObject> page = readPage(cardIndex);
    if (!page)
        return -1;
    // A stored index that no longer fits the list is reported as -1 here, but the document is not
    // corrected.
    const int index = PanelLayoutDocument::intValue(page->value(PanelLayoutDocument::kSelectIndex), -1);
    return index >= 0 && index < page->value(PanelLayoutDocument::kModule).toArray().size() ? index : -1;
}

QJsonArray TradePageRecord::takeUnavailableTradeModules(int cardIndex, const TradeModuleRights& rights)
{
    QJsonArray taken;
    editPage(cardIndex, [&](QJsonObject& page) {
        const QJsonArray list = page.value(PanelLayoutDocument::kModule).toArray();
        QJsonArray kept;
        for (const QJsonValue& v : list) {
            if (PanelModuleCatalogue::isTradeModuleUnavailable(PanelLayoutDocument::moduleId(v.toObject()), rights))
                taken.append(v);
            else
                kept.append(v);
        }
        // With nothing to take out, the page is left unwritten.
        if (taken.isEmpty())
            return false;
        page.insert(PanelLayoutDocument::kModule, kept);
        // The selection stays on the same record when it was kept, else none.
        const int selected = PanelLayoutDocument::intValue(page.value(PanelLayoutDocument::kSelectIndex), -1);
        // The new index is the number of kept records up to and including the selected one, less
        // one. With four records of which only the one at 1 is taken and 2 selected, k runs 0, 0,
        // 1 and the selection becomes 1.
        int newSelected = -1;
        if (selected >= 0 && selected < list.size()) {
            int k = -1;
            for (int i = 0; i <= selected; ++i)
                if (!PanelModuleCatalogue::isTradeModuleUnavailable(PanelLayoutDocument::moduleId(list.at(i).toObject()),
                                                                    rights))
                    ++k;
            // When the selected record itself was taken, k names the kept record before it, so it
            // must not be used and the selection stays -1.
            if (!PanelModuleCatalogue::isTradeModuleUnavailable(
                    PanelLayoutDocument::moduleId(list.at(selected).toObject()), rights))
                newSelected = k;
        }
        page.insert(PanelLayoutDocument::kSelectIndex, newSelected);
        return true;
    });
    return taken;
}

} // namespace qv
