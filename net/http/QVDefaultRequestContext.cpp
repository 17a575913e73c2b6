/*
 * Answers request-context questions from locally set values first and from the shared debug
 * settings or the system otherwise.
 */
#include "net/http/QVDefaultRequestContext.h"

#include "core/env/QVDebuger.h"
#include "core/base/QVUserDefaults.h"

#include <QCoreApplication>
#include <QSysInfo>

QString QVDefaultRequestContext::channelKey() const
{
    // A value that has been set wins even if its text is empty; the shared settings are asked only
    // when none was set.
    return m_channelKey ? *m_channelKey : QVDebuger::shared().channelKey();
}

QString QVDefaultRequestContext::agentID() const
{
    return m_agentID ? *m_agentID : QVDebuger::shared().qvAgentID();
}

QString QVDefaultRequestContext::appType() const
{
    return m_appType ? *m_appType : QVDebuger::shared().qvAppType();
}

QString QVDefaultRequestContext::imei() const
{
    // Here an empty text means not yet known. The id found below is cached, so later changes to
    // the user defaults are not seen by this object.
    if (!m_imei.isEmpty())
        return m_imei;
    const QString stored = QVUserDefaults::standardUserDefaults().stringForKey(QStringLiteral("QVForMacIMei"));
    if (!stored.isEmpty())
        m_imei = stored;
    else
        m_imei = QString::fromLatin1(QSysInfo::machineUniqueId().toHex());
    return m_imei;
}

QString QVDefaultRequestContext::appVersion() const
{
    return QCoreApplication::applicationVersion();
}
