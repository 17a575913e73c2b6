/*
 * Loads one IPO's offer details and its quote data and turns both into display texts keyed by
 * label. setStockItem puts placeholders in place, then sends two independent requests, one to the
 * Pt connection and one to the Hq connection. Their answers come back through the notify centre to
 * detailCallback and quoteDetailCallback, which write into the shared m_texts table and report
 * through changed(). The flags m_req1 and m_req2 record which request was answered well, so
 * threeSecondsRefresh can repeat the other. The name lists are kept beside the joined texts
 * because their sizes feed the height calculations.
 */
#include "analysis/model/ipo/QVIpoDetailService.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/CountString.h"
#include "data/security/SecurityDisplayName.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"

#include <algorithm>
#include <cmath>

namespace {

// Tests for emptiness without trimming, so a text made of spaces is shown as sent.
QString orDash(const std::string& s, const QString& dash) { return s.empty() ? dash : QString::fromStdString(s); }

// Keeps empty names too, so the size of the result equals the number of entries received; the
// height functions count on these sizes.
template <class R>
QStringList namesOf(const R& repeated)
{
    QStringList out;
    for (const std::string& s : repeated)
        out << QString::fromStdString(s);
    return out;
}

// A whole amount or count as a reader takes it in: "1104000000" -> "1,104,000,000"; a text that
// is no plain number stays as sent.
QString grouped(const std::string& s, const QString& dash)
{
    // Trimmed first, so a text of blanks gives the dash and a non-numeric text comes back without
    // its outer spaces.
    const QString t = QString::fromStdString(s).trimmed();
    if (t.isEmpty())
        return dash;
    bool ok = false;
    t.toDouble(&ok);
    // The comma test returns a text that is already grouped unchanged, so it is not grouped a
    // second time.
    return ok && !t.contains(u',') ? qv::CountString::thousandNum(t) : t;
}

// The board an IPO lists on, named in the interface language ("MAIN" -> "主板").
QString boardName(const std::string& s, const QString& dash)
{
    const QString t = QString::fromStdString(s).trimmed();
    if (t.isEmpty())
        return dash;
    // Matched without regard to case, so "main" and "MAIN" give the same name. A board other than
    // these two is shown by its trimmed code.
    if (t.compare(u"MAIN", Qt::CaseInsensitive) == 0)
        return QVLocalizedString(QStringLiteral("主板"));
    if (t.compare(u"GEM", Qt::CaseInsensitive) == 0)
        return QVLocalizedString(QStringLiteral("创业板"));
    return t;
}

// One name per line. The dash depends on the joined text and not on the list size, so a list
// holding one empty name also gives the dash.
QString lines(const QStringList& names, const QString& dash)
{
    const QString joined = names.join(u'\n');
    return joined.isEmpty() ? dash : joined;
}

} // namespace

// Fills the placeholders at once, so text() has something to show before a security is set.
QVIpoDetailService::QVIpoDetailService(QObject* parent) : QObject(parent) { cleanData(); }

QVIpoDetailService::~QVIpoDetailService() = default;

QList<std::pair<QString, QString>> QVIpoDetailService::fieldTitles()
{
    // The title is display text and goes through localisation. The label is a plain key into
    // m_texts and must stay identical to the one the callbacks write.
    auto t = [](const char* title, const char* label) {
        return std::pair{QVLocalizedString(QString::fromUtf8(title)), QString::fromLatin1(label)};
    };
    return {t("发行价", "priceTxt"),        t("香港市场", "marketTxt"),      t("招股开始日", "strDateTxt"),
            t("招股结束日", "endDateTxt"),  t("募集金额", "raiseFundsTxt"),  t("总发售数量", "allOffVolTxt"),
            t("每手股数", "sharesTxt"),     t("发行市盈率", "issueRatioTxt"), t("行业市盈率", "proRatioTxt"),
            t("保荐人", "sponsorTxt"),      t("所属行业", "belongProTxt"),   t("上市日期", "listedDateTxt"),
            t("结果公布日", "resultTxt")};
}

void QVIpoDetailService::cleanData()
{
    // The same thirteen labels as in fieldTitles. A label added there needs an entry here as well,
    // since text() returns an empty string for a key that is not in the table.
    for (const char* label : {"marketTxt", "issueRatioTxt", "proRatioTxt", "belongProTxt", "priceTxt", "strDateTxt",
                              "endDateTxt", "raiseFundsTxt", "allOffVolTxt", "sharesTxt", "sponsorTxt", "listedDateTxt",
                              "resultTxt"})
        m_texts.insert(QString::fromLatin1(label), kLongDash);
    for (const char* label : {"introduceTxt", "stockholderTxt", "executivesTxt"})
        m_texts.insert(QString::fromLatin1(label), kShortDash);
    m_managers.clear();
    m_investors.clear();
}

void QVIpoDetailService::setStockItem(const QVStockItem& item)
{
    // Compared by security code alone, so an item with the same code and another data type counts
    // as the one already shown.
    if (m_stock && m_stock->securityCode() == item.securityCode())
        return;
    // Clearing and resetting the flags comes before the requests. A sender that answers at once
    // would otherwise have its texts and flags overwritten.
    cleanData();
    m_stock = item;
    m_req1 = m_req2 = false;
    reqNewsStockInfo();
    reqHqNewsStockInfo();
    changed();
}

// The IPO centre's 3-second refresh: only what has not been answered well is asked again.
void QVIpoDetailService::threeSecondsRefresh()
{
    // The request builders dereference m_stock, so nothing may be sent before a security is set.
    if (!m_stock)
        return;
    // The flag turns true on a good answer, not on sending, so a request still under way at the
    // next tick is sent again.
    if (!m_req1)
        reqNewsStockInfo();
    if (!m_req2)
        reqHqNewsStockInfo();
}

// Both requests leave through here. The message is a local object of the caller, so a sender set
// from outside must finish with it before it returns.
void QVIpoDetailService::send(QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m)
{
    // Registered on the first send and before the request goes out, so the answer finds its
    // observer. The flag keeps later sends from registering again.
    if (!m_observing) {
        m_observing = true;
        QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
        center.addObserver(this, [this](const QVNotification& n) { detailCallback(n); },
                           QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, IPOStockDetailQueryRequestMsgType));
        center.addObserver(this, [this](const QVNotification& n) { quoteDetailCallback(n); },
                           QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqQueryStockIpoDetailRequestMsgType));
    }
    // The id is made from this object. Both callbacks check it, because an answer to another
    // object's request of the same type arrives under the same notification name.
    const QString id = CommonTools::generalRequestID(this);
    if (m_sender)
        m_sender(c, type, m, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(c, type, &m, id);
}

void QVIpoDetailService::reqNewsStockInfo()
{
    IPOStockDetailQueryRequest r;
    r.set_securitycode(m_stock->securityCode().toStdString());
    send(QVSocketManager::Pt, IPOStockDetailQueryRequestMsgType, r);
}

void QVIpoDetailService::reqHqNewsStockInfo()
{
    HqQueryStockIpoDetailRequest r;
    r.set_securitycode(m_stock->securityCode().toStdString());
    r.set_datatype(m_stock->dataType().toStdString());
    send(QVSocketManager::Hq, HqQueryStockIpoDetailRequestMsgType, r);
}

void QVIpoDetailService::detailCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // An answer to someone else's request is dropped before texts or flags are touched.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    // Empty for a non-zero response code, a missing payload or a payload that does not unpack; all
    // three take the failure path below.
    const std::optional<IPOStockDetailQueryResponse> a =
        r->responsecode() == 0 && r->has_payload() ? qv::QVAnyPacking::unpackAs<IPOStockDetailQueryResponse>(r->payload())
                                                   : std::nullopt;
    if (!a) {
        // A failed answer blanks the pane; the next refresh asks again.
        cleanData();
        changed();
        return;
    }
    m_req1 = true;
    // An answer without a price shows the short dash, while cleanData leaves the long one in this
    // field.
    m_texts.insert(QStringLiteral("priceTxt"), orDash(a->issueprice(), kShortDash));
    m_texts.insert(QStringLiteral("strDateTxt"), orDash(a->offerdatestart(), kLongDash));
    m_texts.insert(QStringLiteral("endDateTxt"), orDash(a->offerdateend(), kLongDash));
    m_texts.insert(QStringLiteral("raiseFundsTxt"), grouped(a->raisefund(), kLongDash));
    m_texts.insert(QStringLiteral("allOffVolTxt"), grouped(a->issuecount(), kLongDash));
    m_texts.insert(QStringLiteral("sharesTxt"), orDash(a->lotsize(), kLongDash));
    // Kept as a list besides the joined text because sponsorCount() is taken from it, and
    // topHeight needs that count.
    m_sponsors = namesOf(a->sponsor());
    m_texts.insert(QStringLiteral("sponsorTxt"), lines(m_sponsors, kLongDash));
    m_texts.insert(QStringLiteral("listedDateTxt"), orDash(a->listingdate(), kLongDash));
    m_texts.insert(QStringLiteral("resultTxt"), orDash(a->resultofsaledate(), kLongDash));
    m_path = QString::fromStdString(a->prospectuspath());
    m_texts.insert(QStringLiteral("introduceTxt"), orDash(a->companyprofile(), kLongDash));
    m_shareholders = namesOf(a->majorshareholders());
    m_managers = namesOf(a->managers());
    m_texts.insert(QStringLiteral("stockholderTxt"), lines(m_shareholders, kLongDash));
    m_texts.insert(QStringLiteral("executivesTxt"), lines(m_managers, kLongDash));
    // Emptied before appending, so a repeated answer replaces the investor rows and does not
    // double them.
    m_investors.clear();
    for (const CornerstoneInvestorsVo& v : a->cornerstoneinvestors())
        m_investors.append({orDash(v.name(), kShortDash), orDash(v.amount(), kShortDash), orDash(v.percent(), kShortDash)});
    changed();
}

void QVIpoDetailService::quoteDetailCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    const std::optional<HqQueryStockIpoDetailResponse> a =
        r->responsecode() == 0 && r->has_payload() ? qv::QVAnyPacking::unpackAs<HqQueryStockIpoDetailResponse>(r->payload())
                                                   : std::nullopt;
    // A failed answer sets the flag back to false, so the next refresh asks again. In contrast to
    // detailCallback, a failure here resets just the four quote fields and leaves the offer
    // details standing.
    m_req2 = a.has_value();
    m_texts.insert(QStringLiteral("marketTxt"), a ? boardName(a->marketcode(), kLongDash) : kLongDash);
    m_texts.insert(QStringLiteral("issueRatioTxt"), a ? orDash(a->issuepe(), kLongDash) : kLongDash);
    m_texts.insert(QStringLiteral("proRatioTxt"), a ? orDash(a->industrype(), kLongDash) : kLongDash);
    // (The quote server names the industry in simplified Chinese; the master knows its board's
    // other names.)
    m_texts.insert(QStringLiteral("belongProTxt"),
                   a && !a->industryname().empty() ? qv::industryDisplayName(QString::fromStdString(a->industryname())) : kLongDash);
    changed();
}

// The base height has room for one sponsor line, and each further sponsor adds 16. No sponsor or
// one gives 310, three give 310 + 16 * 2 = 342.
int QVIpoDetailService::topHeight(int sponsors) { return sponsors < 2 ? 310 : 310 + 16 * (sponsors - 1); }

// Adds up the blocks and never returns less than the pane's own height. With 3 shareholders, no
// managers, one sponsor, no investors and an introduction of 100.2 the sum is 16 * (3 + 1) + 101 +
// 140 + 310 = 615; a pane of 800 gives 800.
int QVIpoDetailService::documentHeight(double introductionHeight, int paneHeight) const
{
    // An empty list still counts as one line, because its text is a dash that takes up a line. The
    // introduction is rounded up so its last line is not cut off.
    int h = 16 * (std::max(1, shareholderCount()) + std::max(1, managerCount())) + int(std::ceil(introductionHeight)) + 140
            + topHeight(sponsorCount());
    // The investor block has a fixed part of 44 that counts only when there are rows: two
    // investors add 20 * 2 + 44 = 84.
    if (!m_investors.isEmpty())
        h += 20 * int(m_investors.size()) + 44;
    return std::max(h, paneHeight);
}
