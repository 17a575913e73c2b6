/*
 * Turns the saved drawings into a JSON file and back, with each drawing as base64 of its protobuf
 * bytes. Reading fills a fresh state, drops entries it cannot use and works out the next free id;
 * writing replaces the file in one step. Failures come back as false with a text, and nothing is
 * logged here.
 */
#include "backend/market/ChartDrawingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace backend {

namespace {

// The file is the back end's own, yet it is read with the care of any input: a huge or broken
// file reads as an error, never as a crash.
constexpr qint64 kMaxDrawingsFileBytes = 64 * 1024 * 1024;

} // namespace

QString chartDrawingsPath(const QString& stateDir)
{
    return QDir(stateDir).filePath(QStringLiteral("chart-drawings.json"));
}

bool readChartDrawings(const QString& path, ChartDrawingsState* state, QString* error)
{
    *state = {};
    QFile file(path);
    if (!file.exists())
        return true;
    // The size is tested before the file is opened, so an oversized file is refused without
    // loading it into memory.
    if (file.size() > kMaxDrawingsFileBytes || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("%1 is no drawings file: %2").arg(path, parse.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    qint64 largest = 0;
    const QJsonObject members = root.value(u"members").toObject();
    for (auto m = members.begin(); m != members.end(); ++m) {
        auto& own = state->drawings[m.key()];
        for (const QJsonValue& v : m.value().toArray()) {
            const QByteArray bytes = QByteArray::fromBase64(v.toString().toLatin1());
            KlineDraw d;
            // Ids of 0 or below are dropped because the map is keyed by id and 0 stands for none.
            if (bytes.isEmpty() || !d.ParseFromArray(bytes.constData(), int(bytes.size())) || d.id() <= 0)
                continue;
            own[d.id()] = d;
            largest = std::max(largest, qint64(d.id()));
        }
    }
    bool ok = false;
    // The id is stored as text because a JSON number read as a double loses whole numbers above
    // 2^53.
    const qint64 next = root.value(u"nextId").toString().toLongLong(&ok);
    // A stored counter that is missing or too low is raised above the largest id read: a counter
    // of 5 with a drawing 9 gives 10.
    state->nextId = std::max(ok ? next : 0, largest > 0 ? largest + 1 : 0);
    return true;
}

bool writeChartDrawings(const QString& path, const ChartDrawingsState& state, QString* error)
{
    QJsonObject members;
    for (auto m = state.drawings.begin(); m != state.drawings.end(); ++m) {
        // Members whose drawings were all deleted leave no entry in the file.
        if (m.value().empty())
            continue;
        QJsonArray list;
        for (const auto& [id, d] : m.value())
            list.append(QString::fromLatin1(QByteArray::fromStdString(d.SerializeAsString()).toBase64()));
        members.insert(m.key(), list);
    }
    const QJsonObject root{{QStringLiteral("nextId"), QString::number(state.nextId)},
                           {QStringLiteral("members"), members}};
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot make the folder of %1").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed write leaves
    // the previous file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace backend
