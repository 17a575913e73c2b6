/*
 * Builds the signed address of a template's thumbnail and turns the template service's list answer
 * into card entries for the gallery. The address is made in a fixed order: members to JSON text,
 * sorted, signed, then percent-encoded into the query. The list reader stops at the first
 * malformed record but merely skips templates it does not offer.
 */
#include "panels/PanelTemplateRecords.h"

#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVRequestContext.h"
#include "net/http/QVSessionProvider.h"
#include "net/http/RequestSigning.h"
#include "models/panels/PanelLayoutDocument.h"

#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace qv {

namespace {

constexpr const char* kThumbnailPath = "/memberPrivateImg/queryImage";

// Members split at "&", sorted and joined again (a no-op unless a value holds "&").
QString sortedMembers(const QString& text)
{
    QStringList parts = text.split(u'&');
    // Orders the parts by the current locale's collation, not by code unit. For example "b=2&a=1"
    // becomes "a=1&b=2", while a text without "&" is one part and comes back unchanged.
    std::sort(parts.begin(), parts.end(), [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return parts.join(u'&');
}

} // namespace

QString panelThumbnailUrl(const QString& imgPath, qint64 timestampMs)
{
    const QVRequestContext& c = QVRequestContext::current();
    // The strings signed below are the ones sent, apart from the braces added in the query.
    // Changing a member after the signature is made would leave the address and its signature
    // disagreeing.
    const QString buzz = sortedMembers(RequestSigning::jsonString(QStringLiteral("path")) + u':' + RequestSigning::jsonString(imgPath));
    const QList<QPair<QString, QString>> members = {
        {QStringLiteral("sid"), QVSessionProvider::currentSessionId()},
        {QStringLiteral("version"), c.appVersion()},
        {QStringLiteral("clientType"), QStringLiteral("8")},
        {QStringLiteral("agentID"), c.agentID()},
        {QStringLiteral("imei"), c.imei()},
        {QStringLiteral("appType"), c.appType()},
        {QStringLiteral("timestamp"), QString::number(timestampMs)},
    };
    QStringList parts;
    for (const auto& m : members)
        parts.append(RequestSigning::jsonString(m.first) + u':' + RequestSigning::jsonString(m.second));
    const QString base = sortedMembers(parts.join(u','));
    const QString signing = RequestSigning::textToSign(base, buzz);
    const QString sign = RequestSigning::signature(c.channelKey(), signing);
    // Every value is percent-encoded on its own, so that "+", "/" and "=" of the signature and the
    // braces and quotes of the members arrive as they were signed.
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // The three values go into one arg() call, which fills the markers in a single pass. Chained
    // calls would search the encoded text again, and an encoded quote, "%22", would itself be
    // taken for a marker.
    const QString query = QStringLiteral("base=%1&buzz=%2&format=json&sign=%3")
                              .arg(enc(QStringLiteral("{") + base + u'}'), enc(QStringLiteral("{") + buzz + u'}'), enc(sign));
    const QString host = QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
    return host + QLatin1String(kThumbnailPath) + u'?' + query;
}

QList<LoadedPanelTemplate> loadPanelTemplates(const QStringList& records, bool* complete)
{
    QList<LoadedPanelTemplate> out;
    if (complete)
        *complete = true;
    for (const QString& text : records) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        const QJsonObject record = doc.object();
        const QJsonValue modelValue = record.value(QStringLiteral("model"));
        const QJsonObject model = modelValue.toObject();
        // Text that is not JSON gives a null document and so an empty record, which ends here as
        // well. The break keeps the templates read before it, and the caller learns of the cut
        // through complete.
        if (!doc.isObject() || record.isEmpty() || !modelValue.isObject() || model.isEmpty()) {
            if (complete)
                *complete = false;
            break;
        }
        // Skips an explicit JSON null only: for a missing key value() returns undefined, for which
        // isNull() is false. Skipping does not touch complete.
        if (model.value(PanelLayoutDocument::kModule).isNull())
            continue;
        QJsonObject loaded = PanelLayoutDocument::templateLoadedEntry(model);
        const int kind = PanelLayoutDocument::cardKind(loaded);
        if (kind == PanelLayoutDocument::KindMultiStock)
            continue;
        if (kind == 3)
            loaded.insert(PanelLayoutDocument::kCustomPanelType, PanelLayoutDocument::KindStockDetail);
        else if (kind == 2)
            loaded.insert(PanelLayoutDocument::kCustomPanelType, PanelLayoutDocument::KindCustom);
        LoadedPanelTemplate t;
        t.model = loaded;
        const QJsonValue path = record.value(QStringLiteral("imgPath"));
        // The card type is read from the outer record here, not from the model that was just
        // adjusted. A multi-stock record, or a path that is not a string, leaves imgPath empty.
        if (PanelLayoutDocument::intValue(record.value(PanelLayoutDocument::kCustomPanelType)) != PanelLayoutDocument::KindMultiStock
            && path.isString())
            t.imgPath = path.toString();
        out.append(t);
    }
    return out;
}

} // namespace qv
