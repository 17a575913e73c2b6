/*
 * The base accepts each chunk unread and never calls the callback.
 */
#include "net/socket/QVSocketReadingAndWritingSerialization.h"

bool QVSocketReadingAndWritingSerialization::readData(const QByteArray&, long, const CallBack&)
{
    return true;
}

void QVSocketReadingAndWritingSerialization::didDisConnected() {}
