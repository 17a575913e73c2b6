#pragma once

namespace backend {

class BackendServer;

// The volume forecast of the smart-tracking service: signed GET "/widget/forecast/volume" with
// "securityCode" and "minutes" (three minute counts since the regular session's open, joined by
// commas) answers {"volumeList": [{"volumeRatio": "NN.N%"} x 3]}, the share of the regular
// session's volume traded by each of those minutes. The live market trades its regular session at
// one expected rate, so the share at minute m is m over the session's minutes (330 in Hong Kong,
// 390 in the US). A closed day of the market's calendar answers an empty list.
void installVolumeForecast(BackendServer& server);

} // namespace backend
