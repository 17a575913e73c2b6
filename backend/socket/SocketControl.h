#pragma once

namespace backend {

class ControlService;
class SocketService;

// Registers the socket commands of the control endpoint:
//   GET  /socket/requests          {"requests":[...], "heartbeats":{"platform":n,"quote":n,"push":n}}
//   GET  /socket/unhandled         {"unhandled":[{"requestMsgType":T,"count":N}]}: types asked for
//                                  that no handler serves (answered with SocketService::kNoHandler)
//   GET  /socket/rates             {"windowSeconds":10,"uptimeMs":N,"rates":[{"connection":"quote",
//                                  "requestMsgType":123,"securityCode":"01211.HK","window":N,"total":M}]}:
//                                  requests received in the last 10 s of wall time and since start,
//                                  per connection kind, request type and security code (empty when
//                                  the request names none); not reset by /socket/requests/clear
//   POST /socket/requests/clear    forgets the logged requests, heartbeat counts and unhandled types
//   POST /socket/next-code         {"channel":0, "requestMsgType":17, "code":10016, "message":"..."}
//                                  (channel and requestMsgType optional: any; any type but init);
//                                  a non-zero code answers in place of the handler, which does not run
//   POST /socket/stall             {"channel":1, "stall":true}   (no channel: all three)
//   POST /socket/hold              {"channel":0, "requestMsgTypes":[11,12]} (no channel: all three):
//                                  those requests wait unanswered, each connection's in its order,
//                                  until /socket/release; refused while another hold is in force
//   GET  /socket/held              {"held":N}: requests waiting for a release
//   POST /socket/release           answers the requests held by /socket/hold and ends it
//   POST /socket/push              {"channel":2, "notifyMsgType":39, "payloadType":"StatisticsNotify",
//                                   "payload":{...JSON form of the message...}}
//   POST /socket/raw               {"channel":1, "hex":"4c000010..."}
//   POST /socket/answer            {"requestMsgType":84, "code":0, "payloadType":"CommonStringResponse",
//                                   "payload":{...}}  a fixed answer to a request type
//   POST /socket/compress          {"compress":false}
void registerSocketControl(ControlService& control, SocketService& sockets);

} // namespace backend
