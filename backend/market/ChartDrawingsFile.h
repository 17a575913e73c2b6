#pragma once

// The member service's saved chart drawings on disk, so that they outlive the back end: one JSON
// file {"nextId": "N", "members": {"<member key>": ["<base64 KlineDraw>", ...]}} in the state
// folder, rewritten whole (atomically) after every change. Reading takes what it can: an entry
// that is no drawing, or a drawing without id, is skipped.

#include "proto/member_settings.pb.h"

#include <QHash>
#include <QString>

#include <map>

namespace backend {

using MemberDrawings = QHash<QString, std::map<qint64, KlineDraw>>; // member key -> id -> drawing

struct ChartDrawingsState {
    MemberDrawings drawings;
    qint64 nextId = 0; // 0: none stored
};

// The file in a state folder.
QString chartDrawingsPath(const QString& stateDir);
// An absent file reads as an empty state (true); an unreadable one as false with the reason.
bool readChartDrawings(const QString& path, ChartDrawingsState* state, QString* error);
bool writeChartDrawings(const QString& path, const ChartDrawingsState& state, QString* error);

} // namespace backend
