#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

// What chart records carry but do not own the meaning of: the indicator engine's value objects,
// the drawing layer's trade and order tags and the corporate-event records. Records only hold
// them; the owning subsystems define them.
class RSIItem;
class MACDItem;
class KDJItem;
class VolMAItem;
class MAItem;
class BollItem;
class EMAItem;
class SARItem;
class VWAPItem;
class BBIItem;
class ArBrItem;
class DMAItem;
class EMVItem;
class MTMItem;
class OBVItem;
class PSYItem;
class VOLVItem;
class VRItem;
class WRItem;
class DMIItem;
class ATRItem;
class HVItem;
class IVItem;
class KTimeTradeInfoObj;
class KTimeEntrustInfoObj;
struct ChartFinreportVo;
struct ChartBulletinVo;
struct ChartDividendVo;
class RepurchaseDataVo;

namespace qv {

// Where a record's indicator value object comes from: an object set on the record, or the
// indicator engine's series of the record's entity (which builds the object from the values of its
// last run when it is read).
template <class T>
class RefSource {
public:
    virtual ~RefSource() = default;
    virtual std::shared_ptr<T> object() const = 0;
    // The object's values line by line into out (count entries; nothing for a line without a
    // value) without making the object, where the source can; false where it cannot (read
    // object() then).
    virtual bool lineValues(std::optional<double>* out, size_t count) const
    {
        (void)out;
        (void)count;
        return false;
    }
};

// An indicator value reference that the computing thread may write while a painter reads it.
// set() hangs one object on the record; bind() hands the record to a series, whose runs publish
// every record's values at once, so a run writes nothing per record.
template <class T>
class AtomicRef {
public:
    AtomicRef() = default;
    AtomicRef(const AtomicRef&) = delete;
    AtomicRef& operator=(const AtomicRef&) = delete;

    std::shared_ptr<T> get() const
    {
        const std::shared_ptr<const RefSource<T>> source = m_source.load();
        return source ? source->object() : nullptr;
    }
    void set(std::shared_ptr<T> value) { store(value ? std::make_shared<const Held>(std::move(value)) : nullptr); }
    void bind(std::shared_ptr<const RefSource<T>> source) { store(std::move(source)); }
    // The source now in effect (compared by the engine, never dereferenced by it).
    const RefSource<T>* source() const { return m_source.load().get(); }
    // The source now in effect, held (for readers that read its values without the object).
    std::shared_ptr<const RefSource<T>> loadSource() const { return m_source.load(); }
    // The address of the source now in effect, not held and possibly already replaced: only for
    // telling whether it lies in something the caller holds by other means (a reader holding the
    // block of sources it points into). Reading it writes nothing, so readers on several threads
    // do not take the record's memory from one another.
    const RefSource<T>* peek() const { return m_peek.load(std::memory_order_acquire); }

private:
    void store(std::shared_ptr<const RefSource<T>> source)
    {
        const RefSource<T>* raw = source.get();
        m_source.store(std::move(source));
        m_peek.store(raw, std::memory_order_release);
    }

    struct Held final : RefSource<T> {
        explicit Held(std::shared_ptr<T> v) : value(std::move(v)) {}
        std::shared_ptr<T> object() const override { return value; }
        std::shared_ptr<T> value;
    };
    std::atomic<std::shared_ptr<const RefSource<T>>> m_source;
    std::atomic<const RefSource<T>*> m_peek{nullptr};
};

} // namespace qv
