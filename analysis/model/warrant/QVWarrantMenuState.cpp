/*
 * Holds the filters and range rows of a warrant menu and turns them into screening conditions, or
 * into a plan record and back. The constructor fills both lists from the catalogue; the other
 * methods change choices, issuer items, bounds and the list of enabled rows. configWithTypes has
 * to run before warrantConditions, because until then no row counts as enabled and only the four
 * filters come out. Issuer items have to be in place before applyPlan: a plan's issuers are
 * matched by id against the items present, and reloadIssuers puts the choice back to item 0.
 */
#include "analysis/model/warrant/QVWarrantMenuState.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVMarketTool.h"
#include "proto/screener.pb.h"
#include "models/strategy/QVStockPickerRules.h"

#include <QJsonArray>

namespace {

// Rows that apply only to some kinds of warrant.
const QStringList kCallPutRows{QStringLiteral("leverage"), QStringLiteral("impliedVolatili")};
const QStringList kCbbcRows{QStringLiteral("recoveryPrice"), QStringLiteral("recoveryPriceRate")};
const QStringList kInlineRows{QStringLiteral("lowerStrike"), QStringLiteral("upperStrike"),
                              QStringLiteral("nearLowerStrike"), QStringLiteral("nearUpperStrike")};
const QStringList kNotInlineRows{QStringLiteral("premium"), QStringLiteral("strikePrice"),
                                 QStringLiteral("priceInOutType")};

HqPickerConditionVo pickerCondition(const QString& key, const char* type)
{
    HqPickerConditionVo c;
    c.set_key(key.toStdString());
    c.set_pickfieldtype(type);
    return c;
}

void setDateRange(HqPickerConditionVo* c, qint64 dateType)
{
    const QStringList range = QVMarketTool::shareTool().convertDateToDateArrayWithType(dateType);
    // value() gives an empty string past the end of the list, so a result with fewer than two
    // dates leaves that bound empty.
    c->set_minval(range.value(0).toStdString());
    c->set_maxval(range.value(1).toStdString());
}

// A plan value as text: text as it is, a whole number as its decimals, anything else empty.
QString planText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // Fifteen significant digits keep 12345678 as it is; the default of six would give
    // 1.23457e+07, which matches no id.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

} // namespace

QStringList QVWarrantMenuState::Choice::selectedIds() const
{
    QStringList ids;
    for (int i : selected)
        if (i >= 0 && i < row.items.size() && !row.items.at(i).itemID().isEmpty())
            ids << row.items.at(i).itemID();
    return ids;
}

// The test for a full set subtracts one for the leading item, which has no id. With "全部" and three
// issuers, three chosen ids equal 4 - 1 and give false, while two give true. For a single choice
// the result is simply whether the index is not the default.
bool QVWarrantMenuState::Choice::differsFromDefault() const
{
    if (selected.isEmpty() || selected == QList<int>{defaultIndex})
        return false;
    // Every issuer ticked is no choice either.
    if (row.isMulti && selectedIds().size() == row.items.size() - 1)
        return false;
    return true;
}

QString QVWarrantMenuState::Choice::selectedId() const
{
    // An empty selection becomes -1, which fails the range test below and yields an empty id.
    const int i = selected.value(0, -1);
    return i >= 0 && i < row.items.size() ? row.items.at(i).itemID() : QString();
}

QVWarrantMenuState::QVWarrantMenuState()
{
    for (const QVStrategyWarrantBaseRow& row : QVStrategyShareInfo::getWarrantBaseInfo()) {
        Choice c;
        c.row = row;
        bool ok = false;
        const uint index = row.defaultItemIdx.toUInt(&ok);
        // The catalogue gives the default as text. With five items "2" becomes 2, while "7", an
        // empty text or a non-number falls back to 0. A multi-select row starts at 0 whatever its
        // text says.
        c.defaultIndex = !row.isMulti && ok && !row.defaultItemIdx.isEmpty() && index < uint(row.items.size()) ? int(index) : 0;
        c.selected = {c.defaultIndex};
        m_choices.append(c);
    }
    m_rows = QVStrategyShareInfo::getWarrantConditonInfo();
}

// The pointer refers into m_choices, so it must not be kept across a change to that list. Callers
// have to handle null for an unknown key.
QVWarrantMenuState::Choice* QVWarrantMenuState::choice(const QString& key)
{
    for (Choice& c : m_choices)
        if (c.row.rowId == key)
            return &c;
    return nullptr;
}

QVStrategyConditionModelPtr QVWarrantMenuState::row(const QString& conditionId) const
{
    for (const QVStrategyConditionModelPtr& m : m_rows)
        if (m && m->conditionId() == conditionId)
            return m;
    return nullptr;
}

// Cleans the indexes before comparing them: for a single choice of five items, {9, 2, 2, 1} loses
// 9 and the second 2, then shrinks to {2}. The order of ticking is kept, so {1, 2} and {2, 1}
// count as different choices.
bool QVWarrantMenuState::select(const QString& key, const QList<int>& indexes)
{
    Choice* c = choice(key);
    if (!c)
        return false;
    QList<int> kept;
    for (int i : indexes)
        if (i >= 0 && i < c->row.items.size() && !kept.contains(i))
            kept << i;
    if (!c->isMulti() && kept.size() > 1)
        kept = {kept.first()};
    // Only a multi-select filter may end up with nothing chosen; a single choice keeps its present
    // item.
    if (kept.isEmpty() && !c->isMulti())
        return false;
    if (kept == c->selected)
        return false;
    c->selected = kept;
    return true;
}

void QVWarrantMenuState::reloadIssuers(const QList<QVDropDownMenuItem>& issuers)
{
    Choice* c = choice(QStringLiteral("issuers"));
    if (!c)
        return;
    // The first item has an empty id on purpose: selectedIds leaves it out and differsFromDefault
    // counts on it being there.
    QList<QVDropDownMenuItem> items{QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("全部"), QString())};
    for (QVDropDownMenuItem item : issuers) {
        item.setTitle(QString(item.title()).remove(u'\n'));
        items << item;
    }
    c->row.items = items;
    // The old indexes pointed into the replaced items and could now name other issuers.
    c->selected = {0};
}

// Each special group stays only when its kind is on alone. With bs alone the call/put and
// not-inline rows stay; with bs and cb both on only the not-inline rows do; inside together with
// another kind, or no kind at all, turns off all four groups. Rows in none of the groups are
// enabled for every combination.
QStringList QVWarrantMenuState::configWithTypes(bool bs, bool cb, bool inside)
{
    QStringList off;
    if (!(bs && !cb && !inside))
        off << kCallPutRows;
    if (!(cb && !bs && !inside))
        off << kCbbcRows;
    if (!(inside && !bs && !cb))
        off << kInlineRows;
    if (inside || (!bs && !cb))
        off << kNotInlineRows;
    m_enabled.clear();
    for (const QVStrategyConditionModelPtr& m : m_rows) {
        if (off.contains(m->conditionId())) {
            // Clearing the bounds keeps a value typed for another kind out of the plan record,
            // since packagePlan writes disabled rows too.
            m->setMinStr({});
            m->setMaxStr({});
        } else {
            m_enabled << m->conditionId();
        }
    }
    return m_enabled;
}

// Tags count from 1 and the result from 0, so the tag itself is the index of the next row. With
// three rows, tag 1 gives 1, tag 3 wraps to 0 and tag 4 gives -1.
int QVWarrantMenuState::nextFocusPosition(int tag) const
{
    if (m_enabled.isEmpty())
        return -1;
    if (tag == m_enabled.size())
        return 0;
    return tag >= 0 && tag < m_enabled.size() ? tag : -1;
}

QList<HqPickerConditionVo> QVWarrantMenuState::warrantConditions() const
{
    QList<HqPickerConditionVo> out;
    const auto byKey = [this](const char* key) -> const Choice* {
        for (const Choice& c : m_choices)
            if (c.row.rowId == QLatin1String(key))
                return &c;
        return nullptr;
    };
    HqPickerConditionVo status = pickerCondition(QStringLiteral("securityStatus"), "1");
    // Without a status id the condition still goes out, just with no value.
    if (const Choice* c = byKey("securityStatus"); c && !c->selectedId().isEmpty())
        status.add_value(c->selectedId().toStdString());
    out << status;
    HqPickerConditionVo issuers = pickerCondition(QStringLiteral("issuers"), "2");
    // An untouched issuer filter is likewise sent without values instead of listing every issuer.
    if (const Choice* c = byKey("issuers"); c && c->differsFromDefault())
        for (const QString& id : c->selectedIds())
            issuers.add_value(id.toStdString());
    out << issuers;
    HqPickerConditionVo due = pickerCondition(QStringLiteral("dueDate"), "6");
    const Choice* dueChoice = byKey("dueDate");
    // An empty or non-numeric id converts to 0, the same date type as when the filter is missing.
    setDateRange(&due, dueChoice ? dueChoice->selectedId().toLongLong() : 0);
    out << due;
    HqPickerConditionVo listing = pickerCondition(QStringLiteral("listingDate"), "6");
    const QString listingId = byKey("listingDate") ? byKey("listingDate")->selectedId() : QString();
    // Listing ids need translating to date types, unlike due dates, whose id is the type itself:
    // "2" becomes 1003, and an empty or unknown id becomes 0.
    setDateRange(&listing, listingId == u"1" ? 1 : listingId == u"2" ? 1003 : listingId == u"3" ? 1004 : 0);
    out << listing;
    for (const QVStrategyConditionModelPtr& m : m_rows) {
        if (!m_enabled.contains(m->conditionId()))
            continue;
        HqPickerConditionVo c = pickerCondition(m->conditionId(), "6");
        if (!m->unitString().isEmpty())
            c.set_unitval(m->unitString().toStdString());
        c.set_minval(m->minStr().toStdString());
        c.set_maxval(m->maxStr().toStdString());
        out << c;
    }
    return out;
}

QJsonObject QVWarrantMenuState::packagePlan(const QString& code, const QString& name, const QStringList& types) const
{
    QJsonObject plan;
    plan.insert(QStringLiteral("ZG"), code);
    plan.insert(QStringLiteral("ZGNAME"), name);
    plan.insert(QStringLiteral("WT"), QJsonArray::fromStringList(types));
    // The filters are read by position here, so this relies on the catalogue order of kChoiceKeys;
    // at() requires all four to exist.
    const Choice& status = m_choices.at(0);
    const QString statusId = status.selected.isEmpty() ? QStringLiteral("-") : status.selectedId();
    plan.insert(QStringLiteral("ZT"), QVStrategyShareInfo::warrantPlanStatusCode(statusId));
    const Choice& issuers = m_choices.at(1);
    plan.insert(QStringLiteral("FXR"),
                QJsonArray::fromStringList(issuers.differsFromDefault() ? issuers.selectedIds() : QStringList()));
    plan.insert(QStringLiteral("DQR"), m_choices.at(2).selectedId());
    plan.insert(QStringLiteral("SSRQ"), QVStrategyShareInfo::warrantPlanListingCode(m_choices.at(3).selectedId()));
    // Each row is written as a pair of minimum and maximum, empty or not, which applyPlan reads
    // back as the first and last element.
    for (const QVStrategyConditionModelPtr& m : m_rows)
        plan.insert(planKeyOf(m->conditionId()), QJsonArray{m->minStr(), m->maxStr()});
    return plan;
}

void QVWarrantMenuState::configStatus(const QString& code)
{
    const char* title = code.isEmpty() || code == u"0" ? "全部"
                        : code == u"1"                  ? "正常"
                        : code == u"2"                  ? "停牌"
                        : code == u"3"                  ? "已回收"
                        : code == u"4"                  ? "待上市"
                                                        : nullptr;
    Choice* c = choice(QStringLiteral("securityStatus"));
    if (!title || !c)
        return;
    // Items are found by their localized title, not by id, so the item titles have to be in the
    // language QVLocalizedString uses now. If no title matches, the choice stays.
    const QString wanted = QVLocalizedString(title);
    for (int i = 0; i < c->row.items.size(); ++i)
        if (c->row.items.at(i).title() == wanted) {
            c->selected = {i};
            return;
        }
}

void QVWarrantMenuState::setRowBounds(const QString& conditionId, const QString& minText, const QString& maxText)
{
    if (conditionId.isEmpty())
        return;
    if (const QVStrategyConditionModelPtr m = row(conditionId)) {
        // Both bounds are cut to the row's own number of decimals before they are stored. Whether
        // the row is enabled is not checked.
        m->setMinStr(qv::picker::cutToDecimalDigits(minText, m->decimalDigits()));
        m->setMaxStr(qv::picker::cutToDecimalDigits(maxText, m->decimalDigits()));
    }
}

void QVWarrantMenuState::applyPlan(const QJsonObject& plan)
{
    // A status the plan does not name (a missing key included) leaves the choice.
    if (plan.contains(u"ZT"))
        configStatus(planText(plan.value(u"ZT")));
    if (Choice* issuers = choice(QStringLiteral("issuers"))) {
        const QJsonValue fxr = plan.value(u"FXR");
        // A missing or empty list returns the filter to its default. A list whose ids are all
        // unknown leaves the present choice alone.
        if (fxr.isArray() && !fxr.toArray().isEmpty()) {
            QList<int> chosen;
            for (const QJsonValue& v : fxr.toArray())
                for (int i = 0; i < issuers->row.items.size(); ++i)
                    if (!planText(v).isEmpty() && issuers->row.items.at(i).itemID() == planText(v)) {
                        if (!chosen.contains(i))
                            chosen << i;
                        break;
                    }
            if (!chosen.isEmpty())
                issuers->selected = chosen;
        } else if (issuers->differsFromDefault()) {
            issuers->selected = {issuers->defaultIndex};
        }
    }
    // Picks the first item with the given id and leaves the choice as it is when there is none.
    // With emptyIsZero an item without an id answers to "0".
    const auto selectById = [this](const QString& key, const QString& id, bool emptyIsZero) {
        Choice* c = choice(key);
        if (!c)
            return;
        for (int i = 0; i < c->row.items.size(); ++i) {
            const QString itemId = c->row.items.at(i).itemID();
            if ((emptyIsZero && itemId.isEmpty() ? QStringLiteral("0") : itemId) == id) {
                c->selected = {i};
                return;
            }
        }
    };
    if (plan.contains(u"DQR"))
        selectById(QStringLiteral("dueDate"), planText(plan.value(u"DQR")), false);
    if (plan.contains(u"SSRQ"))
        selectById(QStringLiteral("listingDate"), QString::number(planText(plan.value(u"SSRQ")).toInt() - 1), true);
    for (const QVStrategyConditionModelPtr& m : m_rows) {
        const QJsonValue v = plan.value(planKeyOf(m->conditionId()));
        if (!v.isArray() || v.toArray().isEmpty())
            continue;
        const QJsonArray a = v.toArray();
        setRowBounds(m->conditionId(), planText(a.first()), planText(a.last()));
    }
}

// Issuer items and the enabled rows are left alone, so the menu can be used again without another
// configWithTypes.
void QVWarrantMenuState::reset()
{
    for (Choice& c : m_choices)
        c.selected = {c.defaultIndex};
    for (const QVStrategyConditionModelPtr& m : m_rows) {
        m->setMinStr({});
        m->setMaxStr({});
    }
}
