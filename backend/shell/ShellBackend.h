#pragma once

namespace backend {

class BackendServer;

// What the terminal's shell asks of the platform connection once it is inited, and the commands
// that drive its transitions in tests:
//   request 8      the member's Hong Kong quote level: {"permission": owned, "newPermission": in
//                  force}, "LV2", "LV1" or "BMP", from the member's entitlement record
//   request 11     the member's unread message counts (0 until set, plus one order message per
//                  fill not yet read), lowered as pages are read (MessageBook)
//   request 12     a page of the member's messages by type (13, 6, 5, 7; 1 all), offset and limit
//   request 10075  the CCASS participant directory (ccass::participants())
//   HTTPS "/pdp/ad/images"  {"positionId":"263"}: the list of notices of the stock page's banner
//   HTTPS "/app/config/update-check": the update offer under "patch"
//   POST /shell/unread   {"memberId":"80000001","sys":1,"personal":2,...}  sets the unread counts
//   POST /shell/notice   {"id":18,"beginTime":"...","endTime":"...",...} the notice (over the default
//                        one), or {"clear":true}: no notice
//   POST /shell/update   {"kind":"none"|"optional"|"forced","version":"9.9.0","failures":n}: the
//                        offer, and how many answers to refuse ("9999") first
//   GET  /shell/state    {"levelQueries","unreadQueries","participantQueries","pageQueries",
//                         "lastPage":{"type","offset","limit"},"noticeQueries","updateQueries"}
void installShellBackend(BackendServer& server);

} // namespace backend
