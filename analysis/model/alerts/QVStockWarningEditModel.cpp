/*
 * Turns what the member picks and types into one alert record that stays ready to save. Choosing a
 * kind resets the inputs, typed text passes through textDidChange into checkValue, and checkValue
 * alone decides whether the record gets a value, on which the Save state then depends. The
 * security must be set before resetContainUI or setRemindModel, because groups, units, price hints
 * and check boxes are derived from its market and type. A later snapshot runs the check again. The
 * session ticks live outside the record until save writes them in.
 */
#include "analysis/model/alerts/QVStockWarningEditModel.h"

#include "analysis/model/alerts/QVStockWarningKinds.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Read from the current user on each call, so a change of the white list shows up at the next
// rebuild or visibility check.
bool bidAskRight()
{
    return UserModel::currentUser().whiteList().supportStockWarningAskBid;
}

// Digits with at most one inner point: "12" and "12.5" pass, while "12.", ".5" and "-1" fail. A
// sign never passes, so checked values are zero or more.
bool isValidNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+([.]{0,1}[0-9]+){0,1}$"));
    return !text.isEmpty() && number.match(text).hasMatch();
}

bool oneOf(int k, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// Kinds whose extra-session price changes may fire them.
bool sessionKind(int k)
{
    return (k >= 1 && k <= 4) || (k >= 6 && k <= 14);
}

} // namespace

// A new alert starts as kind 1, frequency 1 and status 1, matching the member defaults m_kind = 1
// and m_frequencyPosition = 0.
QVStockWarningEditModel::QVStockWarningEditModel()
{
    m_record.set_remindtype(1);
    m_record.set_remindfreq(1);
    m_record.set_status(1);
}

// Without a security this gives 0, which is also a real market code. Code that must tell the two
// apart tests m_stockEntity itself, as the support functions below do.
int QVStockWarningEditModel::market() const
{
    return m_stockEntity ? int(m_stockEntity->marketType()) : 0;
}

int QVStockWarningEditModel::stockType() const
{
    return m_stockEntity ? int(m_stockEntity->stockType()) : 0;
}

void QVStockWarningEditModel::setStockEntity(std::shared_ptr<QVStockModel> stock)
{
    m_stockEntity = std::move(stock);
    // A price that arrives later gives the hint and the Save state the value lacked.
    if (m_kind == 5)
        return;
    // A value already accepted is checked again for a fresh hint. An empty one may have been held
    // back for want of a price, so the field's text goes through the whole typing path again, with
    // the decimals of the new security.
    if (!m_record.remindvalue().empty())
        checkValue(QString::fromStdString(m_record.remindvalue()));
    else
        textDidChange(m_fieldText);
}

// Call it after setStockEntity: with no security, the groups are built for market 0 and type 0.
// The first kind offered becomes current, so an option that is offered 1009 first starts on 1009.
void QVStockWarningEditModel::resetContainUI()
{
    const int m = market();
    const int t = stockType();
    m_arrTypes = {
        {QVLocalizedString("股价提醒"), QVStockWarningKinds::priceWarningProperties(m, t)},
        {QVLocalizedString("盘口提醒"), QVStockWarningKinds::panKouWarningProperties(m, t, bidAskRight())},
        {QVLocalizedString("事件提醒"), QVStockWarningKinds::eventWarningProperties(m, t)},
    };
    // Kinds without tips are never offered.
    for (Group& g : m_arrTypes)
        g.types.removeIf([&](int k) { return !QVStockWarningKinds::tipsForWarnProperty(k, m, t, false); });
    // Taken after the removal above, so first().types.first() is never read from an empty list.
    const QList<Group> groups = menuGroups();
    m_kind = groups.isEmpty() ? 1 : groups.first().types.first();
    resetRemindParam();
    refreshBoxEnabling();
}

QList<QVStockWarningEditModel::Group> QVStockWarningEditModel::menuGroups() const
{
    QList<Group> out;
    for (const Group& g : m_arrTypes)
        if (!g.types.isEmpty())
            out << g;
    return out;
}

// Sections are numbered over the non-empty groups, as the menu draws them. If the middle group is
// empty, the event group is section 1, not 2.
std::optional<QVStockWarningEditModel::Place> QVStockWarningEditModel::placeOfKind(int k) const
{
    const QList<Group> groups = menuGroups();
    for (int s = 0; s < groups.size(); ++s) {
        const qsizetype i = groups[s].types.indexOf(k);
        if (i >= 0)
            return Place{s, int(i)};
    }
    return std::nullopt;
}

// Uses m_kind for the remind type, so the kind has to be set first. The session ticks are left
// alone; refreshBoxEnabling deals with them.
void QVStockWarningEditModel::resetRemindParam()
{
    m_frequencyPosition = 0;
    m_fieldText.clear();
    m_hint.clear();
    m_hintIsError = false;
    // Cleared here because checkValue returns at once for kind 5 and would leave the old value in
    // the record.
    m_record.set_remindvalue("");
    m_record.set_remindtype(QVStockWarningKinds::remindTypeForType(m_kind));
    m_record.set_status(1);
    m_record.set_remindfreq(1);
    checkValue(QString());
}

// Choosing the current kind again also empties the field and puts the frequency back to the first
// entry.
void QVStockWarningEditModel::chooseKind(int k)
{
    if (!placeOfKind(k))
        return;
    m_kind = k;
    resetRemindParam();
    refreshBoxEnabling();
}

void QVStockWarningEditModel::chooseFrequency(int position)
{
    if (position < 0 || position >= kFrequencyCount)
        return;
    m_frequencyPosition = position;
    // The record counts from 1 and the menu from 0: position 2 is stored as 3.
    m_record.set_remindfreq(position + 1);
}

// The order matters: the kind comes first, since the box visibility and the value check depend on
// it, and the ticks are read before refreshBoxEnabling, which clears those the kind does not
// allow.
void QVStockWarningEditModel::setRemindModel(const StockRemindVo* record)
{
    if (record) {
        // A full copy, so record fields that this class never touches come back unchanged from
        // save.
        m_record.CopyFrom(*record);
    } else {
        m_record.Clear();
        m_record.set_remindtype(1);
        m_record.set_remindfreq(1);
    }
    int kind = QVStockWarningKinds::warningPropertyForRemindType(m_record.remindtype());
    if (kind == 0)
        kind = 1;
    // An alert of a kind the security is no longer offered (a feature withdrawn, a security
    // known only by its code) stays of its own kind: its value, unit and Save follow that kind
    // until the member chooses another in the menu, so that saving never turns it into another.
    if (placeOfKind(kind) || (record && QVStockWarningKinds::tipsForWarnProperty(kind, market(), stockType(), false)))
        m_kind = kind;
    // The stored text is shown as it is, without the cut to the allowed decimals that typing gets.
    // It also survives when checkValue empties the record's value, so setStockEntity can try it
    // again once a price is there.
    m_fieldText = QString::fromStdString(m_record.remindvalue());
    const int position = m_record.remindfreq() - 1;
    if (position >= 0 && position < kFrequencyCount) {
        m_frequencyPosition = position;
    } else {
        // An unreadable frequency is shown and saved as the first entry.
        m_frequencyPosition = 0;
        m_record.set_remindfreq(1);
    }
    m_sessionOn = sessionBoxVisible() && m_record.remindperiodflag() == 1;
    m_overnightOn = overnightBoxVisible() && m_record.nighttradeflag() == 1;
    checkValue(m_fieldText);
    refreshBoxEnabling();
}

// Price kinds take the decimals of the security whose price they watch, which can depend on the
// typed price itself. For 1009 and 1010 that is the underlying, or the security itself until the
// underlying is known. Kind 1013 counts days, so it takes none.
int QVStockWarningEditModel::allowedDecimals(double typedValue) const
{
    switch (m_kind) {
    case 1: case 2: case 11: case 12:
        return m_stockEntity ? KLineCommon::priceDecimals(typedValue, m_stockEntity->marketType(),
                                                          m_stockEntity->stockType(), m_stockEntity->securityCode())
                             : 2;
    case 1009: case 1010: {
        const std::shared_ptr<QVStockModel>& s = m_relateStock ? m_relateStock : m_stockEntity;
        return s ? KLineCommon::priceDecimals(typedValue, s->marketType(), s->stockType(), s->securityCode()) : 2;
    }
    case 1013:
        return 0;
    default:
        return 2;
    }
}

// The returned text must be put back into the field, as it may be shorter than what was typed. A
// trailing point, as in "12.", fails the check, so the error shows and the value is empty until
// the next digit.
QString QVStockWarningEditModel::textDidChange(const QString& typed)
{
    m_fieldText = typed;
    if (forbidStockWarningSet(nullptr))
        return m_fieldText;
    const qsizetype point = typed.indexOf(u'.');
    if (point < 0) {
        checkValue(typed);
        return m_fieldText;
    }
    const int allowed = allowedDecimals(qv::textDoubleValue(typed));
    // The field and the record differ here: for kind 1013, typing "5.5" leaves "5.5" in the field
    // and stores "5".
    if (allowed == 0) {
        // Whole units only: the field keeps what was typed.
        checkValue(typed.left(point));
        return m_fieldText;
    }
    // Extra decimals are cut, not rounded: with 2 allowed, "12.345" has 3 after the point at index
    // 2, and left(5) keeps "12.34".
    if (typed.size() - point - 1 > allowed) {
        m_fieldText = typed.left(point + 1 + allowed);
        checkValue(m_fieldText);
        return m_fieldText;
    }
    checkValue(typed);
    return m_fieldText;
}

// Kinds 1009 and 1010 have no fallback to the option's own price, which would give a wrong
// percentage. Until the underlying's snapshot is set they get 0, meaning no price.
double QVStockWarningEditModel::lastPriceFor(int kind) const
{
    const std::shared_ptr<QVStockModel>& s = kind == 1009 || kind == 1010 ? m_relateStock : m_stockEntity;
    return s ? qv::textDoubleValue(s->lastPrice()) : 0;
}

// For US and Singapore futures the daily change is measured from the previous settlement, not from
// the previous close.
double QVStockWarningEditModel::previousClose() const
{
    if (!m_stockEntity)
        return 0;
    const int t = stockType();
    if (CommonTools::isUSFuturesType(t) || CommonTools::isSingapFuturesType(t))
        return qv::textDoubleValue(m_stockEntity->preSettle());
    return qv::textDoubleValue(m_stockEntity->preClosePrice());
}

// Works on local copies and stores value, hint and error flag together at the end, so nothing from
// an earlier check remains. An empty record value means that Save stays off.
void QVStockWarningEditModel::checkValue(const QString& text)
{
    const int k = m_kind;
    if (k == 5)
        return; // no value: only the Save state, which follows the kind
    QString value;
    QString hint;
    bool error = false;
    const bool valid = isValidNumber(text);
    const double v = valid ? text.toDouble() : 0;
    auto fail = [&](const char* message) {
        value.clear();
        hint = QVLocalizedString(message);
        error = true;
    };
    if (text.isEmpty()) {
        // nothing typed: no value, no hint
    } else if (k == 1 || k == 1009 || k == 2 || k == 1010) {
        if (!valid || v <= 0) {
            fail("输入值必须大于0");
        } else {
            // A rise needs a price to divide by, so it is held back while the price is 0. A fall
            // is accepted without one and shows 0.00.
            const double last = lastPriceFor(k);
            const bool rise = k == 1 || k == 1009;
            if (rise && last == 0) {
                // No price yet: no hint and no value until one arrives.
            } else if (rise) {
                value = text;
                // With a last price of 10, typing 12 gives (12 - 10) / 10 * 100, shown as 20.00. A
                // target below the price is still accepted and shows a negative figure.
                hint = QVLocalizedString("较当前价涨%1%").arg(QString::asprintf("%.2lf", (v - last) / last * 100));
            } else {
                value = text;
                // The text already carries the minus sign, hence the absolute value: 9 against a
                // last price of 10 reads -10.00%.
                const double move = last == 0 ? 0 : std::fabs((v - last) / last * 100);
                hint = QVLocalizedString("较当前价跌-%1%").arg(QString::asprintf("%.2f", move));
            }
        }
    } else if (oneOf(k, {3, 1011, 4, 1012, 6, 7, 8, 1013})) {
        if (!valid) {
            fail("输入值必须大于0");
        } else if (v <= 0) {
            fail("输入值需要大于0");
        } else {
            value = text;
            // The hint turns a percentage into a price: with a previous close of 10 and 5 typed,
            // kind 3 shows 10.500 and kind 4 shows 9.500. The other kinds in this branch keep the
            // value without a hint.
            const double close = previousClose();
            if (k == 3)
                hint = QVLocalizedString("股价大于%1").arg(QString::asprintf("%.3lf", close * (1 + v / 100)));
            else if (k == 4)
                hint = QVLocalizedString("股价小于%1%2")
                           .arg(QString::asprintf("%.3lf", close * (1 - v / 100)),
                                QVStockWarningKinds::unitForProperty(1, market(), stockType()));
        }
    } else {
        // Volumes, amounts, bid and ask: zero is a value.
        if (!valid)
            fail("输入值必须大于0");
        else
            value = text;
    }
    m_record.set_remindvalue(value.toStdString());
    m_hint = hint;
    m_hintIsError = error;
}

QString QVStockWarningEditModel::unit() const
{
    return QVStockWarningKinds::unitForProperty(m_kind, market(), stockType());
}

// Kind 5 carries no value, so an empty one must not block it.
bool QVStockWarningEditModel::saveEnabled() const
{
    if (m_kind == 5 || forbidStockWarningSet(nullptr))
        return true;
    return !m_record.remindvalue().empty();
}

// The null check is needed because a missing security reads as market 0 and type 0, which would
// otherwise count as supported.
bool QVStockWarningEditModel::supportBidding() const
{
    const int m = market();
    const int t = stockType();
    return m_stockEntity && ((m == 0 && (t == 0 || t == 4)) || (m == 1 && t == 0));
}

bool QVStockWarningEditModel::supportUSBfAft() const
{
    const int t = stockType();
    return m_stockEntity && market() == 2 && (t == 0 || t == 4 || t == 200 || t == 201);
}

bool QVStockWarningEditModel::supportUSOverNight() const
{
    if (m_overNightOverride)
        return *m_overNightOverride;
    return m_stockEntity && KLineCommon::isUSOverNightStock(*m_stockEntity);
}

QString QVStockWarningEditModel::sessionBoxTitle() const
{
    return QStringLiteral(" ")
        + (supportUSBfAft() ? QVLocalizedString("盘前、盘后时段提醒") : QVLocalizedString("竞价时段提醒"));
}

QString QVStockWarningEditModel::sessionBoxTip() const
{
    return supportUSBfAft() ? QVLocalizedString("开启后，盘前、盘后交易期间产生价格变化时将会触发提醒")
                            : QVLocalizedString("开启后，竞价期间产生价格变化时将会触发提醒");
}

// In markets 0 and 1 the five-minute kinds 6 and 7 hide the box, although refreshBoxEnabling
// leaves it enabled for them. A tick set under kind 1 is thus kept while 6 is chosen and shows
// again on return, but save writes 0 in between.
bool QVStockWarningEditModel::sessionBoxVisible() const
{
    if (!bidAskRight() || !(supportBidding() || supportUSBfAft()))
        return false;
    const int m = market();
    return !((m == 0 || m == 1) && (m_kind == 6 || m_kind == 7));
}

// Must run after each change of kind. A tick is dropped when the new kind disables its box, and
// going back to the earlier kind does not restore it.
void QVStockWarningEditModel::refreshBoxEnabling()
{
    const int k = m_kind;
    if (supportBidding())
        m_sessionEnabled = oneOf(k, {1, 2, 3, 4, 6, 7, 11, 12, 13, 14});
    else if (supportUSBfAft())
        m_sessionEnabled = sessionKind(k);
    else
        m_sessionEnabled = false;
    if (!m_sessionEnabled)
        m_sessionOn = false;
    m_overnightEnabled = supportUSOverNight() && sessionKind(k);
    if (!m_overnightEnabled)
        m_overnightOn = false;
}

void QVStockWarningEditModel::toggleSessionBox()
{
    if (m_sessionEnabled)
        m_sessionOn = !m_sessionOn;
}

void QVStockWarningEditModel::toggleOvernightBox()
{
    if (m_overnightEnabled)
        m_overnightOn = !m_overnightOn;
}

bool QVStockWarningEditModel::forbidStockWarningSet(QString* message) const
{
    return QVStockWarningKinds::forbidStockWarningSet(message, market(), stockType());
}

// Does not test saveEnabled, so the caller has to. The result refers to the working record, which
// later calls change; copy it if it must outlast them.
const StockRemindVo& QVStockWarningEditModel::save()
{
    m_record.set_remindtype(QVStockWarningKinds::remindTypeForType(m_kind));
    m_record.set_status(1);
    // Visibility is tested as well as the tick, so a hidden box is never saved as on.
    m_record.set_remindperiodflag(sessionBoxVisible() && m_sessionOn ? 1 : 0);
    m_record.set_nighttradeflag(overnightBoxVisible() && m_overnightOn ? 1 : 0);
    if (m_kind == 5)
        m_record.set_remindvalue("");
    return m_record;
}
