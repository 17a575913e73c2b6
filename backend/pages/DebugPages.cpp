#include "backend/pages/DebugPages.h"

#include "backend/https/HttpsService.h"

#include <QBuffer>
#include <QImage>

namespace backend {

namespace {

const char kTestPage[] = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Local test page</title>
<style>
 body { font-family: sans-serif; background: #f2f5f8; margin: 24px; color: #333; }
 h1 { color: #d0021b; font-size: 28px; }
 #bridge { padding: 10px; background: #fff; border: 1px solid #c8ccd2; font-size: 18px; }
</style></head>
<body>
<h1>Local back end test page</h1>
<p id="served">Served by the local back end over HTTPS.</p>
<div id="bridge">bridge: none</div>
<script>
 function report(text) { document.getElementById('bridge').textContent = 'bridge: ' + text; }
 window.bridgeState = 'none';
 // The terminal's web views give every page window.WebViewJavascriptBridge.
 if (window.WebViewJavascriptBridge) {
   window.bridgeState = 'connecting';
   WebViewJavascriptBridge.callHandler('echo', { msg: 'hello' }, function (answer) {
     window.bridgeAnswer = answer;
     window.bridgeState = 'answered';
     report(JSON.stringify(answer));
   });
 }
</script>
</body></html>
)HTML";

} // namespace

void installDebugPages(HttpsService& https)
{
    https.route("GET", QStringLiteral("/debug/test-page"), [](const QHttpServerRequest&) {
        HttpReply r;
        r.contentType = "text/html; charset=utf-8";
        r.body = QByteArray(kTestPage);
        return r;
    });
    https.route("GET", QStringLiteral("/debug/test-icon.png"), [](const QHttpServerRequest&) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(QColor(0xD0, 0x02, 0x1B));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        HttpReply r;
        r.contentType = "image/png";
        r.body = png;
        return r;
    });
}

} // namespace backend
