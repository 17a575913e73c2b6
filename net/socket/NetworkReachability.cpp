/*
 * Translates Qt's network information into one status number and posts it when it changes. start
 * loads the back end, connects its two signals to update and takes the first reading; update
 * computes the status again through statusFor and compares it with the stored one.
 */
#include "net/socket/NetworkReachability.h"

#include "core/base/QVLogging.h"
#include "net/socket/QVSocketNotifyCenter.h"

#include <QNetworkInformation>

namespace qv {

NetworkReachability::NetworkReachability(QObject* parent) : QObject(parent) {}

bool NetworkReachability::start()
{
    // A repeated start must not connect the signals a second time.
    if (m_backend)
        return true;
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        qCInfo(lcNet) << "no network reachability back end; the network counts as reachable";
        return false;
    }
    auto* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcNet) << "network reachability not supported; the network counts as reachable";
        return false;
    }
    m_backend = true;
    connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkReachability::update);
    connect(info, &QNetworkInformation::transportMediumChanged, this, &NetworkReachability::update);
    // The first reading is stored without a post, so observers hear only of later changes and read
    // the initial state from currentStatus.
    m_status = statusFor(int(info->reachability()), int(info->transportMedium()));
    return true;
}

int NetworkReachability::statusFor(int reachability, int transportMedium)
{
    switch (static_cast<QNetworkInformation::Reachability>(reachability)) {
    case QNetworkInformation::Reachability::Disconnected:
        return 0;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        // Local, Site and Online count alike. Site over Wi-Fi gives 2, over a cable or a cellular
        // link 1; Disconnected gives 0 whatever the medium.
        return static_cast<QNetworkInformation::TransportMedium>(transportMedium)
                       == QNetworkInformation::TransportMedium::WiFi
                   ? 2
                   : 1;
    default:
        return -1;
    }
}

void NetworkReachability::update()
{
    auto* info = QNetworkInformation::instance();
    if (!info)
        return;
    const int status = statusFor(int(info->reachability()), int(info->transportMedium()));
    // One change can raise both signals, and some change nothing here: a move from cable to
    // cellular keeps status 1 and posts nothing.
    if (status == m_status)
        return;
    // Stored before posting, so an observer that asks currentStatus gets the new value.
    m_status = status;
    qCInfo(lcNet) << "network reachability changed:" << status;
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KLocalNetworkChangeNotification),
                                                               status);
}

} // namespace qv
