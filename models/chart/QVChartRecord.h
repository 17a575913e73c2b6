#pragma once

#include "models/chart/ChartRecordAttachments.h"
#include "core/common/TextNumber.h"

#include <QString>

class KLineChartRecordEntity;

namespace qv {

// A number read from a text by textDoubleValue, kept with the text it was read from (a shared
// copy): while the text read is that same string the number is not read again. A text assigned
// since is another string, and a string is copied before it changes while another copy shares it,
// so a changed text is always read again. The reader writes the cache: one thread at a time.
class TextNumberCache {
public:
    double of(const QString& text) const
    {
        if (text.constData() != m_text.constData() || text.size() != m_text.size()) {
            m_value = textDoubleValue(text);
            m_text = text;
        }
        return m_value;
    }

private:
    mutable QString m_text;
    mutable double m_value = 0;
};

} // namespace qv

// The common part of every chart record (a time-sharing minute or a K-line bar). Prices, volumes
// and amounts are decimal texts as the server sent them or as the parsers formatted them; the
// timestamp is milliseconds since 1970 UTC as text. Records are shared by reference between an
// entity, the data centre's chart cache and the painters, so they cannot be copied.
class QVChartRecord {
public:
    QVChartRecord() = default;
    virtual ~QVChartRecord() = default;
    QVChartRecord(const QVChartRecord&) = delete;
    QVChartRecord& operator=(const QVChartRecord&) = delete;

    // The record as a K-line bar; null for other records (what a dynamic_cast gives, for readers
    // that ask once per visible record).
    virtual const KLineChartRecordEntity* asKLineBar() const { return nullptr; }

    // A placeholder that fills a gap of a superimposed security; it carries date and timestamp only.
    bool emptyRecord = false;
    // avgPrice came from the server, so recalculations leave it alone.
    bool serverAvgPrice = false;
    QString high;
    QString low;
    // The reference price before this record (previous close of a bar, previous minute's price).
    QString yClose;
    // Minute K-lines: the trading day's high and low up to this bar.
    QString periodHigh;
    QString periodLow;
    QString price;
    QString avgPrice;
    // In the market's display unit (A-shares in lots of 100, Hong Kong indices: turnover).
    QString volume;
    QString amount;
    QString date;
    QString timestamp;
    // Scratch fields of the indicator engine.
    QString strTmp1;
    QString strTmp2;
    QString dayInterval;

    // high, low, price, average price and volume as numbers (textDoubleValue), read again only when the text is
    // another one: for the chart's drawing, which reads every visible record on every step. The
    // read fills a cache in the record, so these are for one thread (the main thread's drawing);
    // another thread may read a number the main thread has read since its text was last set (the
    // read then writes nothing), while the main thread does not set the text.
    double highNumber() const { return m_highNumber.of(high); }
    double lowNumber() const { return m_lowNumber.of(low); }
    double priceNumber() const { return m_priceNumber.of(price); }
    double avgPriceNumber() const { return m_avgPriceNumber.of(avgPrice); }
    double volumeNumber() const { return m_volumeNumber.of(volume); }

    // Each value reference: its object, set, the reference, and the reference for reading (View).
    std::shared_ptr<RSIItem> rsiObj() const { return m_rsiObj.get(); }
    void setRsiObj(std::shared_ptr<RSIItem> v) { m_rsiObj.set(std::move(v)); }
    qv::AtomicRef<RSIItem>& rsiObjRef() { return m_rsiObj; }
    const qv::AtomicRef<RSIItem>& rsiObjView() const { return m_rsiObj; }
    std::shared_ptr<MACDItem> macdObj() const { return m_macdObj.get(); }
    void setMacdObj(std::shared_ptr<MACDItem> v) { m_macdObj.set(std::move(v)); }
    qv::AtomicRef<MACDItem>& macdObjRef() { return m_macdObj; }
    const qv::AtomicRef<MACDItem>& macdObjView() const { return m_macdObj; }
    std::shared_ptr<KDJItem> kdjObj() const { return m_kdjObj.get(); }
    void setKdjObj(std::shared_ptr<KDJItem> v) { m_kdjObj.set(std::move(v)); }
    qv::AtomicRef<KDJItem>& kdjObjRef() { return m_kdjObj; }
    const qv::AtomicRef<KDJItem>& kdjObjView() const { return m_kdjObj; }
    std::shared_ptr<VolMAItem> volMaObj() const { return m_volMaObj.get(); }
    void setVolMaObj(std::shared_ptr<VolMAItem> v) { m_volMaObj.set(std::move(v)); }
    qv::AtomicRef<VolMAItem>& volMaObjRef() { return m_volMaObj; }
    const qv::AtomicRef<VolMAItem>& volMaObjView() const { return m_volMaObj; }

private:
    qv::TextNumberCache m_highNumber, m_lowNumber, m_priceNumber, m_avgPriceNumber, m_volumeNumber;
    qv::AtomicRef<RSIItem> m_rsiObj;
    qv::AtomicRef<MACDItem> m_macdObj;
    qv::AtomicRef<KDJItem> m_kdjObj;
    qv::AtomicRef<VolMAItem> m_volMaObj;
};
