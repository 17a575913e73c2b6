// Fuzz target: the panel layout document and what feeds it.
//
// The first input byte picks what the rest is:
//   0  the stored layout record: read, then edited by the workspace's and the canvas's operations
//      (each a read-modify-write of the whole record); whatever was stored must read back
//   1  a custom template's card entry as the template service hands it over (JSON text): the
//      modules of a card made from it, the copies that go to and come from the server
//   2  the older layout preferences as JSON ({"dealTabCards": ..., "tradeControlVC": ...}),
//      converted once into the document
#include "fuzz/FuzzSupport.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "models/panels/PanelLayoutDocument.h"
#include "models/panels/PanelModuleCatalogue.h"
#include "models/panels/QVPanelModel.h"
#include "models/panels/QVPanelPreConverter.h"

#include <QJsonDocument>

namespace {

using qv::PanelLayoutDocument;

void setUpPanelMember()
{
    static const bool done = [] {
        UserModel::currentUser().setMemberId(QStringLiteral("fuzz-panel"));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("fuzz-panel"); });
        QVUserDataDBManager::userDBManager().loadDatabase();
        return true;
    }();
    (void)done;
}

// Every module entry of every card is looked up in the catalogue only.
void walkCards(const QJsonObject& root)
{
    for (const QJsonValue& card : PanelLayoutDocument::cards(root)) {
        const QJsonObject c = card.toObject();
        (void)PanelLayoutDocument::kindCreatesModules(PanelLayoutDocument::cardKind(c));
        (void)PanelLayoutDocument::removalNeedsConfirmation(c);
        (void)PanelLayoutDocument::truthValue(c.value(PanelLayoutDocument::kTransferShow));
        for (const QJsonValue& m : c.value(PanelLayoutDocument::kModule).toArray())
            (void)qv::PanelModuleCatalogue::screenCurrentModuleIDInfo(PanelLayoutDocument::moduleId(m.toObject()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    setUpPanelMember();
    if (size == 0)
        return 0;
    const int kind = data[0] % 3;
    const int variant = data[0] / 3;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    db.deleteCustomDataFor(QVUserDataDBManager::kCustomTypePanel, QVUserDataDBManager::kCustomPanelKey);

    switch (kind) {
    case 0: {
        db.insertCustomDataForType(QVUserDataDBManager::kCustomTypePanel, QVUserDataDBManager::kCustomPanelKey, bytes);
        const std::optional<QJsonObject> before = PanelLayoutDocument::readRoot();
        if (before)
            walkCards(*before);
        (void)QVPanelPreConverter::converterOldPreDataToNewData();
        const int card = variant % 4 - 1;
        const int module = variant / 4 % 5 - 1;
        PanelLayoutDocument::saveModuleFrame(card, module, QRectF(1, 2, 300, 200), {{"level", 1}});
        PanelLayoutDocument::mergeModuleKeys(card, module, {{"extraInfo", "stockCode"}});
        PanelLayoutDocument::removeModule(card, module);
        PanelLayoutDocument::dropModules(card, [](int id) { return id >= 35 && id <= 38; });
        if (const auto entry = qv::PanelModuleCatalogue::newModuleEntry(variant % 110, {800, 600}))
            PanelLayoutDocument::addModule(card, *entry, false);
        PanelLayoutDocument::clearModuleSelection(card);
        PanelLayoutDocument::storeNamesAndSelection(card, {QStringLiteral("a"), QStringLiteral("b")});
        PanelLayoutDocument::removeCard(card, module, [] { return true; });
        PanelLayoutDocument::addCard({QStringLiteral("a")}, card + 1, nullptr);
        // Whatever the edits stored is a layout that reads back.
        const std::optional<QJsonObject> after = PanelLayoutDocument::readRoot();
        if (!after)
            __builtin_trap();
        walkCards(*after);
        break;
    }
    case 1: {
        QVPanelModel model;
        model.setCustomPanelType(0);
        model.setPanelName(QStringLiteral("t"));
        model.setModuleOriginJsonData(QString::fromUtf8(bytes));
        const QJsonArray modules = QVPanelPreConverter::addTabPageNeedSubModule(model);
        const QJsonObject entry = QJsonDocument::fromJson(bytes).object();
        const QJsonObject up = PanelLayoutDocument::templateUploadEntry(entry, QStringLiteral("t"));
        const QJsonObject back = PanelLayoutDocument::templateLoadedEntry(up);
        if (back.value(PanelLayoutDocument::kModule).toArray().size() != entry.value(PanelLayoutDocument::kModule).toArray().size()
            && entry.value(PanelLayoutDocument::kModule).isArray())
            __builtin_trap(); // the copies keep every module
        PanelLayoutDocument::addCard({QStringLiteral("t")}, 0, &model);
        PanelLayoutDocument::pickTemplate(0, model);
        if (const auto root = PanelLayoutDocument::readRoot())
            walkCards(*root);
        (void)modules;
        break;
    }
    case 2: {
        const QJsonObject prefs = QJsonDocument::fromJson(bytes).object();
        QVPreferenceManager::setPreferenceValue(prefs.value(QStringLiteral("dealTabCards")).toVariant(),
                                                QVPanelPreConverter::kDealTabCards);
        QVPreferenceManager::setPreferenceValue(prefs.value(QStringLiteral("tradeControlVC")).toVariant(),
                                                QVPanelPreConverter::kTradeControlVC);
        if (const auto root = QVPanelPreConverter::converterOldPreDataToNewData())
            walkCards(*root);
        QVPreferenceManager::removePreferenceValueByKey(QVPanelPreConverter::kDealTabCards);
        QVPreferenceManager::removePreferenceValueByKey(QVPanelPreConverter::kTradeControlVC);
        break;
    }
    }
    return 0;
}
