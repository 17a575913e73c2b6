#pragma once

namespace backend {

class BackendServer;

// What the terminal's shell asks of the platform connection once it is inited, and the commands
// that drive its transitions in tests:
//   request 8      the member's Hong Kong quote level: {"permission": owned, "newPermission": in
//                  force}, "LV2", "LV1" or "BMP", from the member's entitlement record
//   request 11     the member's unread message counts (all 0 until set)
//   request 10075  the CCASS participant directory (a short fixed list)
//   POST /shell/unread   {"memberId":"80000001","sys":1,"personal":2,...}  sets the unread counts
//   GET  /shell/state    {"levelQueries":n,"unreadQueries":n,"participantQueries":n}
void installShellBackend(BackendServer& server);

} // namespace backend
