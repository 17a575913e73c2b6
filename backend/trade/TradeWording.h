#pragma once

#include "backend/accounts/OrderEngine.h"
#include "backend/https/HttpsService.h"
#include "backend/socket/SocketService.h"

#include <utility>

// The trade requests' refusals in the reader's language. The handlers and the engines behind them
// write simplified Chinese; a refusal is worded for the connection it answers (the language its
// init named) or, over HTTPS, for the form's "lang", as it leaves the handler.
namespace backend::tradewording {

inline void wordAnswer(SocketService::Answer& answer, const QString& language)
{
    if (answer.code == 0)
        return;
    answer.message = OrderEngine::refusalIn(answer.message, language);
    answer.title = OrderEngine::refusalIn(answer.title, language);
}

// A socket handler whose refusals read in the connection's language.
inline SocketService::Handler worded(SocketService& sockets, SocketService::Handler handler)
{
    return [&sockets, handler = std::move(handler)](const SocketService::Request& r) {
        SocketService::Answer answer = handler(r);
        wordAnswer(answer, sockets.languageOf(r.socket));
        return answer;
    };
}

inline void wordAnswer(HttpsService::Answer& answer, const QString& language)
{
    if (answer.respCode != u"0000")
        answer.respMsg = OrderEngine::refusalIn(answer.respMsg, language);
}

// A signed HTTPS handler whose refusals (every answer but "0000") read in the form's language; an
// answer made later is worded when it is made.
inline HttpsService::SignedHandler worded(HttpsService::SignedHandler handler)
{
    return [handler = std::move(handler)](const SignedRequest& r) {
        HttpsService::Answer answer = handler(r);
        const QString language = r.base.value(u"lang").toString();
        if (answer.later) {
            answer.later = [later = std::move(answer.later), language](std::function<void(HttpsService::Answer)> send) {
                later([send = std::move(send), language](HttpsService::Answer made) {
                    wordAnswer(made, language);
                    send(std::move(made));
                });
            };
            return answer;
        }
        wordAnswer(answer, language);
        return answer;
    };
}

} // namespace backend::tradewording
