/*
 * Only a build with QV_PRODUCTION defined looks at the item's tls flag; why is written on refusal
 * and otherwise left untouched.
 */
#include "net/socket/SocketTransportGate.h"

namespace qv {

bool socketServerAdmitted(const QVIPItem& item, QString* why)
{
#ifdef QV_PRODUCTION
    if (!item.tls) {
        if (why)
            *why = QStringLiteral("server %1:%2 does not speak TLS; a plain connection is refused").arg(item.host).arg(item.port);
        return false;
    }
#else
    Q_UNUSED(item);
    Q_UNUSED(why);
#endif
    return true;
}

} // namespace qv
