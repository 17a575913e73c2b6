#pragma once

// What the live tests check of the back end's socket traffic: a request's own answer caught by
// its request id, and no request left unhandled.
#include "net/socket/QVSocketNotifyCenter.h"
#include "tests/support/BackendProcess.h"

#include <QJsonArray>
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace qvtest {

// Makes `observer` keep in `answer` the answer named `name` to the request `id` (any other
// request's answer of that name is passed over). The caller removes the observer.
inline void catchAnswer(QObject& observer, const QString& name, const QString& id, QVPBResponsePtr& answer)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &observer,
        [&answer, id](const QVNotification& n) {
            const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
            if (r && QString::fromStdString(r->requestid()) == id)
                answer = r;
        },
        name);
}

// Every socket request the back end received was handled (checked while it still runs).
inline void expectNoUnhandledRequests(const BackendProcess& backend)
{
    if (backend.isRunning()) {
        EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
    }
}

} // namespace qvtest
