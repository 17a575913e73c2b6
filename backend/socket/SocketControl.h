#pragma once

namespace backend {

class ControlService;
class SocketService;

// Registers the socket commands of the control endpoint:
//   GET  /socket/requests          {"requests":[...], "heartbeats":{"platform":n,"quote":n,"push":n}}
//   POST /socket/requests/clear    forgets the logged requests and heartbeat counts
//   POST /socket/next-code         {"channel":0, "requestMsgType":17, "code":10016, "message":"..."}
//                                  (channel and requestMsgType optional: any; any type but init)
//   POST /socket/stall             {"channel":1, "stall":true}   (no channel: all three)
//   POST /socket/push              {"channel":2, "notifyMsgType":39, "payloadType":"StatisticsNotify",
//                                   "payload":{...JSON form of the message...}}
//   POST /socket/raw               {"channel":1, "hex":"4c000010..."}
//   POST /socket/answer            {"requestMsgType":84, "code":0, "payloadType":"CommonStringResponse",
//                                   "payload":{...}}  a fixed answer to a request type
//   POST /socket/compress          {"compress":false}
void registerSocketControl(ControlService& control, SocketService& sockets);

} // namespace backend
