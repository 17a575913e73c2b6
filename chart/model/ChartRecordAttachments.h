#pragma once

#include <atomic>
#include <memory>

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

// An indicator value reference that the parser thread may write while a painter reads it.
template <class T>
class AtomicRef {
public:
    AtomicRef() = default;
    AtomicRef(const AtomicRef&) = delete;
    AtomicRef& operator=(const AtomicRef&) = delete;

    std::shared_ptr<T> get() const { return m_value.load(); }
    void set(std::shared_ptr<T> value) { m_value.store(std::move(value)); }

private:
    std::atomic<std::shared_ptr<T>> m_value;
};

} // namespace qv
