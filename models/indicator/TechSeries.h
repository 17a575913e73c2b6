#pragma once

#include "models/chart/ChartRecordAttachments.h"
#include "models/chart/QVChartRecord.h"
#include "models/indicator/QVTechIndexItems.h"

#include <QList>

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

// The values of one indicator over the records of an entity, kept as one column of numbers per
// line. A run fills the columns it computes and publishes them at once; the records are bound to
// the series once per change of the records and build their value objects from the columns in
// effect when they are read. Columns a reader still holds are never written again: a run writes
// into a spare column, which is the one published two runs earlier once no reader holds it.

namespace qv {

// "No value" in a column: a quiet NaN whose payload arithmetic never produces (a computed NaN
// carries the default payload or one of a float's, whose low 29 bits are zero).
inline constexpr quint64 kNoTechValueBits = 0x7ff8'0000'0000'5a5aULL;
inline double noTechValue()
{
    return std::bit_cast<double>(kNoTechValueBits);
}
inline bool isNoTechValue(double v)
{
    return std::bit_cast<quint64>(v) == kNoTechValueBits;
}
inline TechValue techValueAt(const std::vector<double>* line, size_t index, TechValue::Format format)
{
    if (!line || index >= line->size() || isNoTechValue((*line)[index]))
        return TechValue();
    return TechValue((*line)[index], format);
}

using TechLine = std::vector<double>;

// The published columns of a series.
struct TechLines {
    std::vector<std::shared_ptr<const TechLine>> lines; // null: no value on any record
    std::vector<TechValue::Format> formats;
};

// The members of a value object, line by line; objects that carry the record's date copy it.
template <class T>
struct TechItemLayout;

#define QV_TECH_ITEM_LAYOUT(Type, ...)                                                                                 \
    template <>                                                                                                        \
    struct TechItemLayout<Type> {                                                                                      \
        static constexpr TechValue Type::*kMembers[] = {__VA_ARGS__};                                                  \
        static constexpr size_t kLines = std::size(kMembers);                                                          \
    };
QV_TECH_ITEM_LAYOUT(VolMAItem, &VolMAItem::ma1, &VolMAItem::ma2, &VolMAItem::ma3)
QV_TECH_ITEM_LAYOUT(MACDItem, &MACDItem::dif, &MACDItem::dea, &MACDItem::macd)
QV_TECH_ITEM_LAYOUT(KDJItem, &KDJItem::kValue, &KDJItem::dValue, &KDJItem::jValue)
QV_TECH_ITEM_LAYOUT(RSIItem, &RSIItem::rsi1, &RSIItem::rsi2, &RSIItem::rsi3)
QV_TECH_ITEM_LAYOUT(ArBrItem, &ArBrItem::ar, &ArBrItem::br)
QV_TECH_ITEM_LAYOUT(DMAItem, &DMAItem::dif, &DMAItem::difMa)
QV_TECH_ITEM_LAYOUT(DMIItem, &DMIItem::pid, &DMIItem::mdi, &DMIItem::adx, &DMIItem::adxr)
QV_TECH_ITEM_LAYOUT(VOLVItem, &VOLVItem::vvol, &VOLVItem::volume, &VOLVItem::volMa1, &VOLVItem::volMa2,
                    &VOLVItem::volMa3)
QV_TECH_ITEM_LAYOUT(EMVItem, &EMVItem::emv, &EMVItem::emva)
QV_TECH_ITEM_LAYOUT(WRItem, &WRItem::wr1, &WRItem::wr2)
QV_TECH_ITEM_LAYOUT(MTMItem, &MTMItem::mtm, &MTMItem::mtmMa)
QV_TECH_ITEM_LAYOUT(OBVItem, &OBVItem::obv, &OBVItem::obvMa)
QV_TECH_ITEM_LAYOUT(PSYItem, &PSYItem::psy, &PSYItem::psyMa)
QV_TECH_ITEM_LAYOUT(VRItem, &VRItem::vr, &VRItem::vrMa)
QV_TECH_ITEM_LAYOUT(ATRItem, &ATRItem::tr, &ATRItem::atr)
QV_TECH_ITEM_LAYOUT(HVItem, &HVItem::HV)
QV_TECH_ITEM_LAYOUT(IVItem, &IVItem::IV)
QV_TECH_ITEM_LAYOUT(MAItem, &MAItem::ma1, &MAItem::ma2, &MAItem::ma3, &MAItem::ma4, &MAItem::ma5, &MAItem::ma6,
                    &MAItem::ma7)
QV_TECH_ITEM_LAYOUT(EMAItem, &EMAItem::ema1, &EMAItem::ema2, &EMAItem::ema3, &EMAItem::ema4, &EMAItem::ema5,
                    &EMAItem::ema6, &EMAItem::ema7)
QV_TECH_ITEM_LAYOUT(BollItem, &BollItem::mid, &BollItem::upper, &BollItem::lower)
// The SAR's last column is its trend (-1, 0, 1), not a value.
QV_TECH_ITEM_LAYOUT(SARItem, &SARItem::sar, nullptr)
QV_TECH_ITEM_LAYOUT(VWAPItem, &VWAPItem::vwap)
QV_TECH_ITEM_LAYOUT(BBIItem, &BBIItem::bbi)
#undef QV_TECH_ITEM_LAYOUT

template <class T>
class TechSeries final {
public:
    using Layout = TechItemLayout<T>;
    static constexpr size_t kLines = Layout::kLines;

    TechSeries()
    {
        auto empty = std::make_shared<TechLines>();
        empty->lines.resize(kLines);
        empty->formats.assign(kLines, TechValue::Format::General);
        m_current.store(std::move(empty));
    }
    TechSeries(const TechSeries&) = delete;
    TechSeries& operator=(const TechSeries&) = delete;

    // The value object of `record`, at `index`, from the columns in effect (objects that carry a
    // date take the record's).
    std::shared_ptr<T> object(size_t index, const QVChartRecord* record) const
    {
        const std::shared_ptr<const TechLines> lines = m_current.load();
        auto item = std::make_shared<T>();
        for (size_t k = 0; k < kLines; ++k) {
            const TechLine* line = lines->lines[k].get();
            if (Layout::kMembers[k])
                (*item).*Layout::kMembers[k] = techValueAt(line, index, lines->formats[k]);
            else if constexpr (requires { item->trend; })
                item->trend = line && index < line->size() ? qint64((*line)[index]) : 0;
        }
        if constexpr (requires { item->date; }) {
            if (record)
                item->date = record->date;
        }
        return item;
    }

    // The values at `index` line by line into out (up to count lines; nothing for a line without a
    // value; the SAR's trend as its number), without making the value object.
    void lineValues(size_t index, std::optional<double>* out, size_t count) const
    {
        lineValuesIn(*m_current.load(), index, out, count);
    }
    // The same from columns loaded before (see current()).
    static void lineValuesIn(const TechLines& lines, size_t index, std::optional<double>* out, size_t count)
    {
        for (size_t k = 0; k < kLines && k < count; ++k) {
            const TechLine* line = lines.lines[k].get();
            if (line && index < line->size() && !isNoTechValue((*line)[index]))
                out[k] = (*line)[index];
            else
                out[k].reset();
        }
    }
    // The columns in effect (held: a later run does not write them).
    std::shared_ptr<const TechLines> current() const { return m_current.load(); }

    // A column of `count` values for line k, to be filled by the run (its old contents are
    // arbitrary); published by the next publish().
    double* beginLine(size_t k, size_t count, TechValue::Format format = TechValue::Format::General)
    {
        std::shared_ptr<TechLine>& spare = m_spare[k];
        if (!spare || spare.use_count() > 1)
            spare = std::make_shared<TechLine>();
        spare->resize(count);
        m_written[k] = true;
        m_formats[k] = format;
        return spare->data();
    }

    // Puts the lines written since the last call in effect; the other lines keep their values.
    void publish()
    {
        const std::shared_ptr<const TechLines> old = m_current.load();
        auto next = std::make_shared<TechLines>(*old);
        for (size_t k = 0; k < kLines; ++k) {
            if (!m_written[k])
                continue;
            next->lines[k] = m_spare[k];
            next->formats[k] = m_formats[k];
            // The column it replaces becomes the spare once no reader holds it.
            m_spare[k] = std::const_pointer_cast<TechLine>(old->lines[k]);
            m_written[k] = false;
        }
        m_current.store(std::move(next));
    }

private:
    std::atomic<std::shared_ptr<const TechLines>> m_current;
    std::array<std::shared_ptr<TechLine>, kLines> m_spare;
    std::array<bool, kLines> m_written{};
    std::array<TechValue::Format, kLines> m_formats{};
};

// What a bound record holds: the series, its index in it and the record itself (alive while its
// reference is read).
template <class T>
class TechSeriesLink final : public RefSource<T> {
public:
    std::shared_ptr<T> object() const override { return m_series->object(m_index, m_record); }
    bool lineValues(std::optional<double>* out, size_t count) const override
    {
        m_series->lineValues(m_index, out, count);
        return true;
    }
    const TechSeries<T>* m_series = nullptr;
    size_t m_index = 0;
    const QVChartRecord* m_record = nullptr;
    // The links of one binding lie side by side, link i at index i: this many of them.
    size_t m_blockSize = 0;
};

// The values of a record's value reference line by line (nothing for a line without a value; the
// SAR's trend as its number), as its value object holds them, read without making the object when
// the record is bound to a series; nothing when the record has no value object.
template <class T>
using TechLineValues = std::array<std::optional<double>, TechItemLayout<T>::kLines>;

template <class T>
std::optional<TechLineValues<T>> techLineValuesOf(const RefSource<T>& source)
{
    using Layout = TechItemLayout<T>;
    TechLineValues<T> out;
    if (source.lineValues(out.data(), out.size()))
        return out;
    const std::shared_ptr<T> item = source.object();
    if (!item)
        return std::nullopt;
    for (size_t k = 0; k < Layout::kLines; ++k) {
        if (Layout::kMembers[k])
            out[k] = ((*item).*Layout::kMembers[k]).number();
        else if constexpr (requires { item->trend; })
            out[k] = double(item->trend);
    }
    return out;
}

template <class T>
std::optional<TechLineValues<T>> techLineValues(const AtomicRef<T>& ref)
{
    const std::shared_ptr<const RefSource<T>> source = ref.loadSource();
    if (!source)
        return std::nullopt;
    return techLineValuesOf(*source);
}

// techLineValues() for the references of many records read in a row (the visible bars of a
// redraw): the columns of the series the records are bound to are loaded once for the reader, not
// once per record, so one reader sees one run's values. A reference with another source is read
// as techLineValues() reads it. The reader holds the block of links of the binding it last met,
// so a reference pointing into that block is read from the address it shows, with no count
// touched. One thread; a reader lives for one pass over the records.
template <class T>
class TechLineReader {
public:
    std::optional<TechLineValues<T>> operator()(const AtomicRef<T>& ref)
    {
        if (const TechSeriesLink<T>* link = heldLink(ref.peek()))
            return valuesOf(*link);
        std::shared_ptr<const RefSource<T>> source = ref.loadSource();
        if (!source)
            return std::nullopt;
        const RefSource<T>& s = *source;
        if (typeid(s) != typeid(TechSeriesLink<T>))
            return techLineValuesOf(s);
        const auto& link = static_cast<const TechSeriesLink<T>&>(s);
        if (link.m_series != m_series) {
            m_series = link.m_series;
            m_lines = m_series->current();
        }
        // The link's binding keeps its series alive, so the pointer above names no other.
        if (!heldLink(&s)) {
            m_first = &link - link.m_index;
            m_count = link.m_blockSize;
            m_held = std::move(source);
        }
        return valuesOf(link);
    }

private:
    // The link of the held block at address raw, or null.
    const TechSeriesLink<T>* heldLink(const RefSource<T>* raw) const
    {
        if (!raw || !m_first)
            return nullptr;
        const auto at = reinterpret_cast<std::uintptr_t>(raw);
        const auto first = reinterpret_cast<std::uintptr_t>(static_cast<const RefSource<T>*>(m_first));
        if (at < first)
            return nullptr;
        const std::uintptr_t offset = at - first;
        if (offset % sizeof(TechSeriesLink<T>) != 0 || offset / sizeof(TechSeriesLink<T>) >= m_count)
            return nullptr;
        const TechSeriesLink<T>* link = m_first + offset / sizeof(TechSeriesLink<T>);
        return link->m_series == m_series && static_cast<const RefSource<T>*>(link) == raw ? link : nullptr;
    }
    std::optional<TechLineValues<T>> valuesOf(const TechSeriesLink<T>& link) const
    {
        TechLineValues<T> out;
        TechSeries<T>::lineValuesIn(*m_lines, link.m_index, out.data(), out.size());
        return out;
    }

    const TechSeries<T>* m_series = nullptr;
    std::shared_ptr<const TechLines> m_lines;
    // The block of links last met (held through one of them) and where its links lie.
    std::shared_ptr<const RefSource<T>> m_held;
    const TechSeriesLink<T>* m_first = nullptr;
    size_t m_count = 0;
};

// Binds records to a series: record i reads the series' index i. `slot` picks the record's
// reference; records for which `take` says no are left as they are. The links of one binding share
// one block, which keeps the series alive.
template <class T, class Record, class Slot, class Take>
void bindTechSeriesWhere(const std::shared_ptr<TechSeries<T>>& series, const std::vector<Record*>& records, Slot slot,
                         Take take)
{
    struct Block {
        std::shared_ptr<TechSeries<T>> series;
        std::vector<TechSeriesLink<T>> links;
    };
    auto block = std::make_shared<Block>();
    block->series = series;
    block->links.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!take(i))
            continue;
        block->links[i].m_series = series.get();
        block->links[i].m_index = i;
        block->links[i].m_record = records[i];
        block->links[i].m_blockSize = records.size();
        (records[i]->*slot)().bind(std::shared_ptr<const RefSource<T>>(block, &block->links[i]));
    }
}

template <class T, class Record, class Slot>
void bindTechSeries(const std::shared_ptr<TechSeries<T>>& series, const std::vector<Record*>& records, Slot slot)
{
    bindTechSeriesWhere(series, records, slot, [](size_t) { return true; });
}

} // namespace qv
