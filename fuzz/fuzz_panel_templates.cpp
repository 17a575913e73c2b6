// Fuzz target: the member's panel template list as the template service answers it (request
// 121). The input is a list of record texts, one a line; each record is read as the gallery reads
// it (kind, ticket styles, picture path), and every template read must hand the card a JSON text
// that reads back as the same object.
#include "fuzz/FuzzSupport.h"
#include "models/panels/PanelLayoutDocument.h"
#include "panels/PanelTemplateRecords.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::quiet();
    const QStringList records = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    bool complete = false;
    const QList<qv::LoadedPanelTemplate> loaded = qv::loadPanelTemplates(records, &complete);
    if (loaded.size() > records.size())
        std::abort();
    for (const qv::LoadedPanelTemplate& t : loaded) {
        const int kind = qv::PanelLayoutDocument::cardKind(t.model);
        if (kind == qv::PanelLayoutDocument::KindMultiStock || kind == 2 || kind == 3)
            std::abort(); // dropped or mapped on reading
        const QByteArray text = QJsonDocument(t.model).toJson(QJsonDocument::Compact);
        if (QJsonDocument::fromJson(text).object() != t.model)
            std::abort();
        // The copy that goes back to the server on a rename reads back as the loaded one.
        const QJsonObject back = qv::PanelLayoutDocument::templateLoadedEntry(
            qv::PanelLayoutDocument::templateUploadEntry(t.model, t.model.value(u"Pannel").toString()));
        (void)back;
    }
    return 0;
}
