#pragma once

namespace backend {

class BackendServer;

// Registers the start-up commands of the control endpoint. They act on the remote configuration
// (type "6") the back end serves, so it must run after the configuration service is installed:
//   POST /startup/master-version {"version": "V"}   the configuration names security master V
//                                {} goes back to the master's own version
//   POST /startup/patch          {"patch": {...}}   the configuration's update offer ("patch")
//                                {} goes back to the built-in offer
//   GET  /startup/downloads      {"config": n, "master": n, "weight": n}: configuration answers
//                                served, and downloads of the master and the search-weight file
void registerStartupControl(BackendServer& server);

} // namespace backend
