#pragma once

#include "ui/dialogs/QVBannerInfo.h"

#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

class QVNoticeBannerVC;
class QWidget;

// Whether the stock page shows the broker's notice of advertising position "263", and the strip
// that shows it. The page owns one, asks it when the page comes into view (requestBannerInfo) and
// on every 3-second refresh (reqBannerInfoLimited: not within 300 s of the last answer that
// carried a notice, so a page left open asks once every five minutes while a notice is
// configured and every refresh while none is); the handler reports show or hide through
// bannerDisplayChanged and the page places or removes bannerView(). Notices the user closed stay
// hidden for the handler's life. Main thread.
class QVNoticeBannerHandler : public QObject {
    Q_OBJECT
public:
    static inline const QString kPositionId = QStringLiteral("263");
    static inline const QString kPath = QStringLiteral("/pdp/ad/images");
    static constexpr int kPauseSeconds = 300;

    explicit QVNoticeBannerHandler(QObject* parent = nullptr);
    ~QVNoticeBannerHandler() override;

    void setBannerDisplayChanged(std::function<void(bool show)> changed) { m_bannerDisplayChanged = std::move(changed); }
    // Asks the server now.
    void requestBannerInfo();
    // Asks unless the last answer with a notice is less than 300 s old.
    void reqBannerInfoLimited();
    // The strip's view; null while no strip was made (never makes one).
    QWidget* bannerView() const;
    QVNoticeBannerVC* bannerVc();
    void closeBanner();

    // The answer of "/pdp/ad/images" (the whole JSON object).
    void takeAnswer(const QJsonValue& answer);
    const QVBannerInfo& infoObj() const { return m_infoObj; }
    QDateTime lastReqDate() const { return m_lastReqDate; }
    bool isClosed(const QString& bannerId) const { return m_arrClosedBannerID.contains(bannerId); }
    // The local clock (seconds and the date of answers); injectable for tests.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const;
    // Requests made (for tests and the page's budget).
    int requestCount() const { return m_requests; }
    // The requester; the signed POST of the HTTP client until set.
    using Requester = std::function<void(std::function<void(const QJsonValue&)> answered)>;
    void setRequester(Requester requester) { m_requester = std::move(requester); }

private:
    void checkNoticeBannerDisplay();
    void cleanBannerVc();
    void report(bool show);

    std::function<void(bool)> m_bannerDisplayChanged;
    QDateTime m_lastReqDate;
    QSet<QString> m_arrClosedBannerID;
    QJsonObject m_bannerInfo;
    QVBannerInfo m_infoObj;
    QPointer<QVNoticeBannerVC> m_bannerVc;
    std::function<QDateTime()> m_clock;
    Requester m_requester;
    int m_requests = 0;
};
