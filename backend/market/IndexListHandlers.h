#pragma once

namespace backend {

class BackendServer;

// The main indices of the three markets on the quote connection (request 63, one answer with the
// Hong Kong, US and A-share lists): each market's first four indices of the universe (data types
// 10001, 20001, 30001) in the universe's order, with their live price, change and change percent
// and the name in the request's language.
void installIndexListHandlers(BackendServer& server);

} // namespace backend
