/*
 * Builds the fixed directory of CCASS participants once, on first use, and serves it as a list, as
 * a lookup from code to index and as a protobuf answer. Constant tables of name stems become
 * participants through one builder for each kind, which adds that kind's words to the stem. The
 * order of the list matters beyond display: a participant's index is its position there, and the
 * queries read holdings by the same index.
 */
#include "backend/ccass/CcassParticipants.h"

#include "proto/ccass.pb.h"

#include <QHash>

#include <iterator>

namespace backend::ccass {

namespace {

// One name in three forms. It holds either a firm's stem or the words that follow it, so that
// named() can join two of them field by field.
struct Stem {
    const char* cn;
    const char* tw;
    const char* en; // upper case, as the firms register their English names
};

// Invented firm names: the reference data's brokers first (under their seat codes), then others.
struct SeatStem {
    const char* seat;
    Stem stem;
};
constexpr SeatStem kReferenceBrokers[] = {
    {"1021", {"砚池", "硯池", "YANCHI"}},     {"1146", {"岫云", "岫雲", "XIUYUN"}},
    {"2237", {"北辰启明", "北辰啟明", "BEICHEN QIMING"}}, {"3318", {"舟帆", "舟帆", "ZHOUFAN"}},
    {"5563", {"晨曦", "晨曦", "CHENXI"}},     {"6674", {"青松竹柏", "青松竹柏", "QINGSONG ZHUBAI"}},
    {"6998", {"瑞曦", "瑞曦", "RUIXI"}},      {"7785", {"澄岚", "澄嵐", "CHENGLAN"}},
    {"8896", {"栖梧", "棲梧", "QIWU"}},
};

constexpr Stem kCustodians[] = {
    {"澄湾", "澄灣", "Chengwan"}, {"岚峰", "嵐峰", "Lanfeng"}, {"溪岳", "溪嶽", "Xiyue"},
    {"青榕", "青榕", "Qingrong"}, {"枫屿", "楓嶼", "Fengyu"},  {"朗泽", "朗澤", "Langze"},
    {"霁川", "霽川", "Jichuan"},  {"桐岭", "桐嶺", "Tongling"}, {"墨渚", "墨渚", "Mozhu"},
    {"澜汀", "瀾汀", "Lanting"},
};
// Paired with kCustodians by position, so both tables need the same length and order.
constexpr const char* kCustodianCodes[] = {"C00019", "C00010", "C00016", "C00039", "C00042",
                                           "C00074", "C00093", "C00100", "C00387", "C00501"};

constexpr Stem kBrokers[] = {
    {"云樾", "雲樾", "YUNYUE"},   {"松岑", "松岑", "SONGCEN"},  {"柏涧", "柏澗", "BAIJIAN"},
    {"星垣", "星垣", "XINGYUAN"}, {"芦湾", "蘆灣", "LUWAN"},    {"鹭洲", "鷺洲", "LUZHOU"},
    {"泓屿", "泓嶼", "HONGYU"},   {"禾岚", "禾嵐", "HELAN"},    {"岱川", "岱川", "DAICHUAN"},
    {"沁峦", "沁巒", "QINLUAN"},  {"梧汀", "梧汀", "WUTING"},   {"砺石", "礪石", "LISHI"},
    {"岩枫", "岩楓", "YANFENG"},  {"渚云", "渚雲", "ZHUYUN"},   {"棠溪", "棠溪", "TANGXI"},
    {"翠屏", "翠屏", "CUIPING"},  {"雁汀", "雁汀", "YANTING"},  {"溯川", "溯川", "SUCHUAN"},
    {"青岫", "青岫", "QINGXIU"},  {"澹园", "澹園", "DANYUAN"},  {"栎山", "櫟山", "LISHAN"},
    {"汀兰", "汀蘭", "TINGLAN"},  {"霞屿", "霞嶼", "XIAYU"},    {"岑湾", "岑灣", "CENWAN"},
    {"峤南", "嶠南", "QIAONAN"},  {"涧松", "澗松", "JIANSONG"}, {"沅芷", "沅芷", "YUANZHI"},
};

constexpr Stem kOthers[] = {
    {"琼枝", "瓊枝", "Qiongzhi"}, {"鸣泉", "鳴泉", "Mingquan"}, {"晴岚", "晴嵐", "Qinglan"},
    {"翠微", "翠微", "Cuiwei"},
};

// Adding or removing a firm means changing kParticipantCount too: 10 custodians, 9 + 27 brokers
// and 4 others make 50.
static_assert(std::size(kCustodians) + std::size(kReferenceBrokers) + std::size(kBrokers) + std::size(kOthers)
                  == size_t(kParticipantCount),
              "the directory lists kParticipantCount participants");

QString u8(const char* s) { return QString::fromUtf8(s); }

// A participant named after its stem: the full names and the short names end in the words of
// its kind.
Participant named(const QString& code, const Stem& s, const Stem& full, const Stem& brief, Participant::Kind kind)
{
    // The values follow the field order of Participant; two strings swapped here would still
    // compile and mix up the names. The English endings bring their own leading space: "Chengwan"
    // gives "Chengwan Bank".
    return {code,
            u8(s.cn) + u8(full.cn),
            u8(s.tw) + u8(full.tw),
            u8(s.en) + u8(full.en),
            u8(s.cn) + u8(brief.cn),
            u8(s.tw) + u8(brief.tw),
            u8(s.en) + u8(brief.en),
            kind};
}

Participant custodian(const char* code, const Stem& s)
{
    return named(u8(code), s, {"银行(托管)有限公司", "銀行(託管)有限公司", " Bank Custody Services Limited"},
                 {"银行", "銀行", " Bank"}, Participant::Custodian);
}

Participant broker(const QString& code, const Stem& s)
{
    return named(code, s, {"证券有限公司", "證券有限公司", " SECURITIES LIMITED"}, {"证券", "證券", " SEC"},
                 Participant::Broker);
}

Participant other(const QString& code, const Stem& s)
{
    return named(code, s, {"结算代理有限公司", "結算代理有限公司", " Clearing Agency Limited"}, {"结算", "結算", " Clearing"},
                 Participant::OtherIntermediary);
}

QList<Participant> makeParticipants()
{
    // The order of these loops fixes every index; the custodians go first so that "C00019" gets
    // index 0.
    QList<Participant> all;
    for (int i = 0; i < int(std::size(kCustodians)); ++i)
        all.append(custodian(kCustodianCodes[i], kCustodians[i]));
    for (const SeatStem& b : kReferenceBrokers)
        all.append(broker(QStringLiteral("B0") + u8(b.seat), b.stem));
    // Steps of 37 from 1200 give "B01200" to "B02162" for the 27 stems, which fall between the
    // reference seats 1146 and 2237, so no code repeats.
    for (int i = 0; i < int(std::size(kBrokers)); ++i)
        all.append(broker(QStringLiteral("B0%1").arg(1200 + i * 37, 4, 10, QLatin1Char('0')), kBrokers[i]));
    // A single digit completes the code, "A00001" to "A00004"; a tenth firm would make it longer
    // than the others.
    for (int i = 0; i < int(std::size(kOthers)); ++i)
        all.append(other(QStringLiteral("A0000%1").arg(i + 1), kOthers[i]));
    return all;
}

} // namespace

const QList<Participant>& participants()
{
    // Initialised once even when threads race to the first call; later calls return the same list.
    static const QList<Participant> all = makeParticipants();
    return all;
}

int participantIndex(const QString& code)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // If a code were listed twice, the later index would replace the earlier one.
        const QList<Participant>& all = participants();
        for (int i = 0; i < all.size(); ++i)
            h.insert(all.at(i).code, i);
        return h;
    }();
    // The match is exact, including case. Callers must check for -1 before using the result as an
    // index.
    return index.value(code, -1);
}

void fillDirectory(AllBrokerCodeNameListResponse* answer)
{
    // Rows are appended to whatever the answer already holds, in index order; the kind is not
    // sent.
    for (const Participant& p : participants()) {
        BrokerVo* b = answer->add_brokerlist();
        b->set_code(p.code.toStdString());
        b->set_name(p.name.toStdString());
        b->set_hkname(p.hkName.toStdString());
        b->set_enname(p.enName.toStdString());
        b->set_shortname(p.shortName.toStdString());
        b->set_shorthkname(p.shortHkName.toStdString());
        b->set_shortenname(p.shortEnName.toStdString());
    }
}

} // namespace backend::ccass
