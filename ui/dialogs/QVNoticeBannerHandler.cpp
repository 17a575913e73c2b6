/*
 * Fetches the notice, decides whether it may be shown and tells the page. An answer passes through
 * takeAnswer(), which checks and stores it, then checkNoticeBannerDisplay(), which tests id,
 * title, closed ids and period, and ends in report(). The strip is made the first time a notice
 * passes those tests or bannerVc() is called.
 */
#include "ui/dialogs/QVNoticeBannerHandler.h"

#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVNetworking.h"
#include "ui/dialogs/QVNoticeBannerVC.h"

#include <QJsonArray>
#include <QJsonObject>


QVNoticeBannerHandler::QVNoticeBannerHandler(QObject* parent) : QObject(parent) {}

QVNoticeBannerHandler::~QVNoticeBannerHandler()
{
    // The strip lives in the page's view tree while shown; otherwise it is ours.
    if (m_bannerVc && !m_bannerVc->parentWidget())
        delete m_bannerVc.data();
}

QDateTime QVNoticeBannerHandler::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void QVNoticeBannerHandler::requestBannerInfo()
{
    ++m_requests;
    // The answer may arrive after the handler is gone; the weak pointer then makes it do nothing.
    QPointer<QVNoticeBannerHandler> self(this);
    auto answered = [self](const QJsonValue& answer) {
        if (self)
            self->takeAnswer(answer);
    };
    if (m_requester) {
        m_requester(answered);
        return;
    }
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), kPath,
        qv::HttpParameters(QJsonObject{{QStringLiteral("positionId"), kPositionId}}), answered,
        [](const qv::HttpError& error) { qCInfo(lcUi) << "notice banner not asked:" << error.description(); });
}

void QVNoticeBannerHandler::reqBannerInfoLimited()
{
    // The pause counts from the last stamped answer, not from a request: at 299 s nothing is sent,
    // at 300 s a request goes out. Before the first stamp each call asks.
    if (m_lastReqDate.isValid() && m_lastReqDate.secsTo(now()) < kPauseSeconds)
        return;
    requestBannerInfo();
}

void QVNoticeBannerHandler::takeAnswer(const QJsonValue& answer)
{
    const QJsonObject o = answer.toObject();
    // Any other code leaves the strip, the stored notice and the pause as they were.
    if (o.value(u"ro").toObject().value(u"respCode").toString() != u"0000")
        return;
    const QJsonValue data = o.value(u"data");
    if (!data.isArray() || data.toArray().isEmpty()) {
        cleanBannerVc();
        return;
    }
    // Stamped once the list has an entry, so even an empty first object, which hides the strip,
    // starts the pause. An empty list returns above without a stamp.
    m_lastReqDate = now();
    const QJsonValue first = data.toArray().first();
    if (!first.isObject() || first.toObject().isEmpty()) {
        cleanBannerVc();
        return;
    }
    m_bannerInfo = first.toObject();
    m_infoObj = QVBannerInfo::fromJson(m_bannerInfo);
    checkNoticeBannerDisplay();
}

void QVNoticeBannerHandler::checkNoticeBannerDisplay()
{
    const QVBannerInfo& info = m_infoObj;
    bool show = !info.bannerId.isEmpty() && !info.title.isEmpty() && !m_arrClosedBannerID.contains(info.bannerId);
    if (show) {
        QString failure;
        show = QVBannerInfo::isInPeriod(info.beginTime, info.endTime, double(now().toSecsSinceEpoch()), &failure);
        if (!failure.isEmpty())
            qCWarning(lcUi).noquote() << failure;
    }
    // The strip is filled before the report because bannerView() is null until bannerVc() has made
    // one, and the receiver may place it at once.
    if (show)
        bannerVc()->updateBannerInfo(m_infoObj);
    report(show);
}

void QVNoticeBannerHandler::cleanBannerVc()
{
    report(false);
}

void QVNoticeBannerHandler::report(bool show)
{
    if (m_bannerDisplayChanged)
        m_bannerDisplayChanged(show);
}

QWidget* QVNoticeBannerHandler::bannerView() const
{
    return m_bannerVc.data();
}

QVNoticeBannerVC* QVNoticeBannerHandler::bannerVc()
{
    if (!m_bannerVc) {
        // Made without a parent. Once the page takes it in, the strip can outlive the handler,
        // hence the guarded callback below.
        m_bannerVc = new QVNoticeBannerVC;
        QPointer<QVNoticeBannerHandler> self(this);
        m_bannerVc->bannerCloseBlock = [self] {
            if (self)
                self->closeBanner();
        };
    }
    return m_bannerVc.data();
}

void QVNoticeBannerHandler::closeBanner()
{
    // Recorded before the report, so a later answer with the same id stays hidden. A strip without
    // a parent is not placed, so there is nothing to take down.
    if (!m_infoObj.bannerId.isEmpty())
        m_arrClosedBannerID.insert(m_infoObj.bannerId);
    if (m_bannerVc && m_bannerVc->parentWidget())
        report(false);
}
