#pragma once

namespace backend {

class HttpsService;

// Plain HTML pages of the HTTPS service for the terminal's web views:
//   GET /debug/test-page  a small page that shows whether it can reach the web bridge and,
//                         when it can, calls the bridge handler "echo" with {"msg":"hello"}.
//   GET /debug/test-icon.png  a 32 x 32 red square (PNG).
void installDebugPages(HttpsService& https);

} // namespace backend
