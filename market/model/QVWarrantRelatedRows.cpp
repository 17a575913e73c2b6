/*
 * Turns the answers to a related-warrant request into rows, and rows into cell text and colour
 * names. The caller owns the row list and the offset: pages extend the list and hand back the next
 * offset, while refreshes overwrite rows in place by security code. The display functions read one
 * record at a time, and the page type decides which field stands behind a column id. No state is
 * kept between calls.
 */
#include "market/model/QVWarrantRelatedRows.h"

#include <QStringList>

namespace qv::warrantrows {

namespace {

QString rowText(const std::string& s) { return QString::fromStdString(s); }

// The text of a value shown with a percent sign; "--" when there is none.
QString percentText(const std::string& v)
{
    return v.empty() ? QStringLiteral("--") : rowText(v) + u'%';
}

QString plainText(const std::string& v)
{
    return v.empty() ? QStringLiteral("--") : rowText(v);
}

} // namespace

QString tagOfPageType(int pageType)
{
    return pageType == 2 ? QStringLiteral("cbbc") : pageType == 9 ? QStringLiteral("limit") : QStringLiteral("warrant");
}

bool answerIsForPage(const QString& requestId, int pageType)
{
    const QStringList parts = requestId.split(QStringLiteral("__"));
    // An id such as "a__b__cbbc" matches page type 2. An id without "__" splits into one part and
    // is refused even when it equals the tag.
    return parts.size() >= 2 && parts.last() == tagOfPageType(pageType);
}

int appendPage(QList<HqWarrantDataVO>* rows, int offset, const HqWarrantDataResponse& page)
{
    if (page.data_size() == 0)
        return offset;
    // Clearing waits until a page with records has arrived, so an empty first answer leaves the
    // old rows in place.
    if (offset == 0)
        rows->clear();
    for (const HqWarrantDataVO& vo : page.data())
        if (!vo.name().empty())
            rows->append(vo);
    // The offset counts records received, not rows kept: 20 records of which 2 have no name add 18
    // rows but move the offset by 20.
    return offset + page.data_size();
}

void mergeRefresh(QList<HqWarrantDataVO>* rows, const HqWarrantDataResponse& refresh)
{
    // The whole record is replaced, not merged field by field. A code that no row has is dropped,
    // and if the refresh holds a code twice the later record wins.
    for (const HqWarrantDataVO& vo : refresh.data())
        for (HqWarrantDataVO& row : *rows)
            if (row.securitycode() == vo.securitycode())
                row = vo;
}

bool isTodayListing(const HqWarrantDataVO& r)
{
    return r.istodaylisting() == "1" || r.istodaylisting() == "true";
}

QString cellText(const HqWarrantDataVO& r, const QString& id, int page)
{
    if (id == u"securityCode") {
        QString code = rowText(r.securitycode());
        // "12345.HK" becomes "12345"; a bare ".HK" is left empty and shows as "--".
        if (code.endsWith(u".HK", Qt::CaseInsensitive))
            code.chop(3);
        return code.isEmpty() ? QStringLiteral("--") : code;
    }
    if (id == u"lastPrice")
        return plainText(r.lastprice());
    if (id == u"highAndLowLimited")
        return isTodayListing(r) ? QStringLiteral("0.00%") : percentText(r.highandlowlimited());
    if (id == u"strikePrice")
        return plainText(page == 9 ? r.lowerstrike() : r.strikeprice());
    // One column id serves three page types: recovery price on 2, upper strike on 9, leverage
    // otherwise.
    if (id == u"leverage")
        return plainText(page == 2 ? r.recoveryprice() : page == 9 ? r.upperstrike() : r.leverage());
    if (id == u"impliedVolatili") {
        if (page == 2)
            return percentText(r.recoverypricerate());
        if (page == 9)
            return percentText(r.nearlowerstrike());
        return plainText(r.impliedvolatili());
    }
    if (id == u"nearUpperStrike")
        return percentText(r.nearupperstrike());
    // An unknown column id gives an empty text, not "--", so cellColorName() falls through to the
    // main colour for it.
    return QString();
}

QString cellColorName(const HqWarrantDataVO& r, const QString& id, int page, bool inWatchlist)
{
    const QString main = QStringLiteral("kTheme_t_main");
    if (id == u"securityCode")
        return inWatchlist ? QStringLiteral("kTheme_t_self_code") : main;
    if (cellText(r, id, page) == u"--")
        return main;
    if (id == u"lastPrice" || id == u"highAndLowLimited") {
        if (isTodayListing(r))
            return id == u"highAndLowLimited" ? main : QStringLiteral("kTheme_main_stop");
        // Text that is not a number converts to 0 and so takes the unchanged colour.
        const double change = rowText(r.highandlow()).toDouble();
        return change > 0 ? QStringLiteral("kTheme_main_rise")
               : change < 0 ? QStringLiteral("kTheme_main_fall")
                            : QStringLiteral("kTheme_main_stop");
    }
    return main;
}

} // namespace qv::warrantrows
