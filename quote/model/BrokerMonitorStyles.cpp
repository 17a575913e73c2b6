/*
 * Keeps the highlight entries for brokers and seats in the preferences and runs the form that
 * adds, edits and removes them. Saving turns the form into a target text, checks it, and writes
 * the whole list back, which also posts the change notification. Editing fills the form and
 * remembers a row, which the next save overwrites. Each change starts from a freshly read list,
 * and the member list is only a copy reloaded afterwards.
 */
#include "quote/model/BrokerMonitorStyles.h"

#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "proto/basic_data.pb.h"

#include <QRegularExpression>

namespace {

// Leading zeros count: "0120" is a seat, "120" is not.
bool fourDigitSeat(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}$"));
    return re.match(t).hasMatch();
}

// Any language other than 1 or 2 falls back to the simplified name.
QString recordName(const HqBasicDataQueryCurrentSehkEpVo& r, qint64 language)
{
    if (language == 1)
        return QString::fromStdString(r.nametd());
    if (language == 2)
        return QString::fromStdString(r.nameen());
    return QString::fromStdString(r.name());
}

} // namespace

QString BrokerMonitorStyle::brokerCode() const
{
    const qsizetype i = target.indexOf(QStringLiteral("--"));
    return i < 0 ? QString() : target.mid(i + 2);
}

// Single seats are compared as text, ranges as numbers: "0120~0135" marks "0128" because 120 <=
// 128 <= 135. A range with a malformed end marks nothing.
bool BrokerMonitorStyle::matchesSeat(const QString& seat) const
{
    if (isBroker() || !fourDigitSeat(seat))
        return false;
    if (!target.contains(u'~'))
        return target == seat;
    const QString from = target.section(u'~', 0, 0), to = target.section(u'~', 1, 1);
    if (!fourDigitSeat(from) || !fourDigitSeat(to))
        return false;
    const int n = seat.toInt();
    return n >= from.toInt() && n <= to.toInt();
}

// Tolerates short entries: missing parts take defaults and missing colours read as no colour. An
// empty or non-list value yields an entry with an empty target.
BrokerMonitorStyle BrokerMonitorStyle::fromVariant(const QVariant& stored)
{
    BrokerMonitorStyle s;
    const QVariantList e = stored.toList();
    if (e.isEmpty())
        return s;
    s.target = e.value(0).toString();
    const QVariantList style = e.value(1).toList();
    // Fewer than four style parts count as no style, though the parts present are still read.
    s.hasStyle = style.size() >= 4;
    s.bold = style.value(0).toBool();
    s.textColor = style.value(1, BrokerMonitorStyles::kNoColor).toString();
    s.borderColor = style.value(2, BrokerMonitorStyles::kNoColor).toString();
    s.bgColor = style.value(3, BrokerMonitorStyles::kNoColor).toString();
    s.kind = e.value(2).toString();
    return s;
}

QVariant BrokerMonitorStyle::toVariant() const
{
    // The order and nesting must mirror fromVariant(); the broker panel's highlight lookup also
    // expects exactly three elements.
    return QVariantList{target, QVariantList{bold, textColor, borderColor, bgColor}, kind};
}

QList<BrokerMonitorStyle> BrokerMonitorStyles::storedStyles()
{
    QList<BrokerMonitorStyle> out;
    for (const QVariant& v : QVPreferenceManager::getPreferenceValueByKey(kStyleKey).toList())
        out << BrokerMonitorStyle::fromVariant(v);
    return out;
}

void BrokerMonitorStyles::storeStyles(const QList<BrokerMonitorStyle>& list)
{
    QVariantList stored;
    for (const BrokerMonitorStyle& s : list)
        stored << s.toVariant();
    QVPreferenceManager::setPreferenceValue(stored, kStyleKey);
    // Posted after the write, so a listener that reads the preferences at once finds the new list.
    QVNotificationCenter::defaultCenter().postNotification(kAlterSetKey);
}

// Drops everything but the digits 0 to 9 and stops at the fourth: "01,2345" becomes "0123".
QString BrokerMonitorStyles::filterSeatText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out += c;
        if (out.size() == 4)
            break;
    }
    return out;
}

// Builds "0120~0135" from two ordered seats, and a single seat when both are equal or the second
// is empty. On failure it writes through warningKey, which must therefore not be null.
QString BrokerMonitorStyles::seatTarget(const QString& f, const QString& s, QString* warningKey)
{
    if (fourDigitSeat(f) && fourDigitSeat(s) && f.toInt() <= s.toInt())
        return f == s ? f : QStringLiteral("%1~%2").arg(f, s);
    if (fourDigitSeat(f) && s.isEmpty())
        return f;
    // The length check comes first, so "12" is reported as invalid whatever the other field holds.
    // Past it, "0135" with "0120" is an order error, and an empty first field gets the last
    // warning.
    if ((!f.isEmpty() && f.size() < 4) || (!s.isEmpty() && s.size() < 4))
        *warningKey = QStringLiteral("您输入的席位号非法，请重新输入。");
    else if (!f.isEmpty() && !s.isEmpty() && f.toInt() > s.toInt())
        *warningKey = QStringLiteral("您的第一个席位号大于第二个席位号。");
    else
        *warningKey = QStringLiteral("您的第一个席位号为空。");
    return QString();
}

void BrokerMonitorStyles::warn(const QString& key) const
{
    if (onWarning)
        onWarning(key);
}

void BrokerMonitorStyles::load()
{
    setStyleArr = storedStyles();
}

QString BrokerMonitorStyles::nameInLanguage(const QString& code) const
{
    const auto it = table().constFind(code);
    // An unknown code and a null record both give an empty name.
    return it == table().constEnd() || !it.value() ? QString() : recordName(*it.value(), localizedType);
}

std::optional<QString> BrokerMonitorStyles::codeOfName(const QString& name) const
{
    if (name.isEmpty())
        return std::nullopt;
    // Searches by name through the whole table, normal or grey-market as isPreIpo selects; when
    // records share a name, the first in table order wins.
    for (auto it = table().constBegin(); it != table().constEnd(); ++it)
        if (it.value() && recordName(*it.value(), localizedType) == name)
            return QString::fromStdString(it.value()->brokercode());
    return std::nullopt;
}

// Nothing is stored until every check has passed, so a false return leaves both the preferences
// and the form's fields as the user typed them, apart from a broker code that may have been
// refreshed.
bool BrokerMonitorStyles::save()
{
    QString target, kind;
    if (brokerMode) {
        const std::optional<QString> foundCode = codeOfName(brokerText);
        if (!foundCode) {
            warn(QStringLiteral("券商名称不正确"));
            return false;
        }
        // A name typed in full without a pick (or after picking another) takes the code of the
        // record it names.
        if (brokerCode.isEmpty() || nameInLanguage(brokerCode) != brokerText)
            brokerCode = *foundCode;
        target = brokerText + QStringLiteral("--") + brokerCode;
        kind = QStringLiteral("0");
    } else {
        QString warning;
        target = seatTarget(filterSeatText(firstSeat), filterSeatText(secondSeat), &warning);
        if (target.isEmpty()) {
            warn(warning);
            return false;
        }
        kind = QStringLiteral("1");
    }
    QList<BrokerMonitorStyle> list = storedStyles();
    // Skipped while editing, because an entry whose target was left unchanged would collide with
    // itself. Whole targets are compared, so "0120" and "0120~0135" can stand side by side.
    if (!m_editing) {
        bool duplicate = false;
        for (const BrokerMonitorStyle& s : std::as_const(list)) {
            if (s.target == target) {
                warn(QStringLiteral("设置列表中已有重复对象。"));
                duplicate = true;
            }
        }
        if (duplicate)
            return false;
    }
    BrokerMonitorStyle entry;
    entry.target = target;
    entry.bold = needBold;
    entry.textColor = txtColorStr;
    entry.borderColor = borderColorStr;
    entry.bgColor = bgColorStr;
    entry.kind = kind;
    if (m_editing) {
        // Without a selected row (or one gone meanwhile) the edit cannot land: nothing is lost.
        if (selectSetRow < 0 || selectSetRow >= list.size()) {
            return false;
        }
        list[selectSetRow] = entry;
    } else {
        list.append(entry);
    }
    storeStyles(list);
    // Reloads the copy the view lists; the reset that follows also leaves editing mode, so the
    // next save adds an entry.
    setStyleArr = storedStyles();
    reset();
    return true;
}

bool BrokerMonitorStyles::edit(int row)
{
    const QList<BrokerMonitorStyle> list = storedStyles();
    if (row < 0 || row >= list.size())
        return false;
    // This row is an index into the stored list, and save() checks it again because the list may
    // have shrunk by then.
    selectSetRow = row;
    m_editing = true;
    const BrokerMonitorStyle& e = list[row];
    if (e.isBroker()) {
        brokerMode = true;
        brokerText = e.displayName();
        brokerCode = e.brokerCode();
    } else {
        brokerMode = false;
        // The fixed offsets rely on four-digit ends: in "0120~0135" the second seat starts at
        // position 5.
        if (e.target.contains(u'~')) {
            firstSeat = e.target.mid(0, 4);
            secondSeat = e.target.mid(5, 4);
        } else {
            firstSeat = e.target;
            secondSeat.clear();
        }
    }
    needBold = e.bold;
    txtColorStr = e.textColor;
    borderColorStr = e.borderColor;
    bgColorStr = e.bgColor;
    return true;
}

bool BrokerMonitorStyles::remove(int row)
{
    QList<BrokerMonitorStyle> list = storedStyles();
    if (row < 0 || row >= list.size())
        return false;
    selectSetRow = row;
    // Ends any edit in progress, since its remembered row could point at a different entry once
    // the list shifts.
    reset();
    list.removeAt(row);
    storeStyles(list);
    setStyleArr = storedStyles();
    return true;
}

// The selected row is left as it is; save() ignores it outside editing.
void BrokerMonitorStyles::reset()
{
    m_editing = false;
    brokerText.clear();
    brokerCode.clear();
    firstSeat.clear();
    secondSeat.clear();
    needBold = false;
    txtColorStr = borderColorStr = bgColorStr = kNoColor;
}
