#pragma once

namespace backend {

class HttpsService;

// Plain HTML pages of the HTTPS service for the terminal's web views:
//   GET /debug/test-page  a small page that shows whether it has the terminal's web bridge
//                         (window.WebViewJavascriptBridge) and, when it has, calls the handler
//                         "echo" with {"msg":"hello"} (window.bridgeState, window.bridgeAnswer).
//   GET /debug/test-icon.png  a 32 x 32 red square (PNG).
void installDebugPages(HttpsService& https);

} // namespace backend
