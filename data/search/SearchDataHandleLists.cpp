// Search of short lists that screens hold themselves (brokers, investment notes).
#include "core/common/CommonTools.h"
#include "data/search/SearchDataHandle.h"

#include "data/search/TextMatch.h"

#include <QSet>

namespace {

const QString kName = QStringLiteral("name");
const QString kNameTd = QStringLiteral("nameTd");
const QString kNameEn = QStringLiteral("nameEn");
const QString kSpell = QStringLiteral("cnSpell");
const QString kSpellAbbr = QStringLiteral("cnSpellAbbr");
const QString kCode = QStringLiteral("code");
const QString kTitle = QStringLiteral("Title");
const QString kGuid = QStringLiteral("Guid");


using Indexes = QList<qsizetype>;
using Reader = SearchDataHandle::PropertyReader;

// Appends to the target the matches whose key text it does not hold yet, in the order of the
// matches, until it has maxCount entries. With target [4], maxCount 2 and matches [4, 7, 9] of
// different keys, 4 is skipped, 7 is added and 9 is not reached. Rows whose key reads as empty
// count as one and the same entry.
void mergeBy(Indexes& target, qsizetype maxCount, const Indexes& matches, const Reader& read, const QString& key)
{
    // The loop below tests the size only after an append, so a target that is already full has to
    // leave here.
    if (target.size() >= maxCount || matches.isEmpty())
        return;
    QSet<QString> held;
    for (qsizetype i : target)
        held.insert(read(i, key));
    for (qsizetype m : matches) {
        const QString id = read(m, key);
        if (held.contains(id))
            continue;
        // Remembering the new key as well drops repeats within the matches themselves, not just
        // those against the target.
        held.insert(id);
        target.append(m);
        if (target.size() >= maxCount)
            break;
    }
}

// Names that begin with the text rank first. Codes fill what is left, from the closest match to
// the loosest, and merging by code keeps a row from coming back in a later round.
Indexes searchNumbersImpl(const QString& text, qsizetype count, const Reader& read, qsizetype n)
{
    using H = SearchDataHandle;
    Indexes r = H::_fullHZMatch(count, read, kName, text, H::MatchBegins);
    if (r.size() >= n)
        return r.mid(0, n);
    for (int position : {H::MatchEquals, H::MatchBegins, H::MatchContains}) {
        // The size is tested before the search runs, so a full result costs no further pass over
        // the list.
        if (r.size() < n)
            H::_goalArray(r, n, H::_fullHZMatch(count, read, kCode, text, position), read);
    }
    if (r.size() >= n)
        return r;
    H::_goalArray(r, n, H::_fullHZMatch(count, read, kCode, text, H::MatchEnds), read);
    return r;
}

// Runs name searches: the first step fills R, the others merge while R is not full, the last
// runs only when R is still not full; every step drops repeated names.
Indexes searchNames(const QString& text, qsizetype count, const Reader& read, qsizetype n,
                    const QList<std::pair<QString, int>>& steps)
{
    using H = SearchDataHandle;
    // Exact names go in first and therefore stay ahead of whatever the steps add.
    Indexes r = H::removeTheSameName(H::_fullHZMatch(count, read, kName, text, H::MatchEquals), n, read);
    if (r.size() >= n)
        return r.mid(0, n);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (r.size() >= n)
            return r;
        H::_goalArray(r, n, H::_fullHZMatch(count, read, steps.at(i).first, text, steps.at(i).second), read);
        // Merging goes by code, so rows with different codes but one name can still get in
        // together. Dropping them here may free places for the next step: with n = 3 and A held,
        // two new rows both named B leave A and B, and the next step still runs for one place.
        r = H::removeTheSameName(r, n, read);
    }
    return r;
}

// The order of the steps is the order of the results: the nameTd field is read only when matches
// on the name field leave places free.
Indexes searchChineseImpl(const QString& text, qsizetype count, const Reader& read, qsizetype n)
{
    using H = SearchDataHandle;
    return searchNames(text, count, read, n,
                       {{kName, H::MatchBegins},
                        {kName, H::MatchContains},
                        {kNameTd, H::MatchEquals},
                        {kNameTd, H::MatchBegins},
                        {kNameTd, H::MatchContains}});
}

// The begins-with steps of all three fields come before the contains steps, so a match at the
// start of any of them outranks a match in the middle of another.
Indexes searchOtherImpl(const QString& text, qsizetype count, const Reader& read, qsizetype n)
{
    using H = SearchDataHandle;
    return searchNames(text, count, read, n,
                       {{kSpellAbbr, H::MatchBegins},
                        {kSpell, H::MatchBegins},
                        {kNameEn, H::MatchBegins},
                        {kSpellAbbr, H::MatchContains},
                        {kNameEn, H::MatchContains},
                        {kSpell, H::MatchContains}});
}

// A map without the key gives an empty text, so it needs no separate check when texts are compared
// or merged.
QString variantReader(const QVariantMap& map, const QString& key) { return map.value(key).toString(); }

} // namespace

QList<qsizetype> SearchDataHandle::_searchArrayForNumStr(const QString& text, qsizetype count,
                                                        const PropertyReader& read, qsizetype maxCount)
{
    return searchNumbersImpl(text, count, read, maxCount);
}

QList<qsizetype> SearchDataHandle::_searchArrayForChinesStr(const QString& text, qsizetype count,
                                                           const PropertyReader& read, qsizetype maxCount)
{
    return searchChineseImpl(text, count, read, maxCount);
}

QList<qsizetype> SearchDataHandle::_searchArrayForOtherStr(const QString& text, qsizetype count,
                                                          const PropertyReader& read, qsizetype maxCount)
{
    return searchOtherImpl(text, count, read, maxCount);
}

// Takes any text, not just digits: searchUseNotesWithStock passes its text on without looking at
// its kind. Titles that begin with the text come before those that hold it further in. Later
// rounds merge by Guid, so two notes with the same title can both stay.
QList<qsizetype> SearchDataHandle::_searchNotesArrayForNumStr(const QString& text, qsizetype count,
                                                             const PropertyReader& read, qsizetype maxCount)
{
    Indexes r = _fullHZMatch(count, read, kTitle, text, MatchBegins);
    if (r.size() < maxCount)
        _notesGoalArray(r, maxCount, _fullHZMatch(count, read, kTitle, text, MatchContains), read);
    if (r.size() < maxCount)
        _notesGoalArray(r, maxCount, _fullHZMatch(count, read, kTitle, text, MatchEnds), read);
    return r;
}

// Tests the rows from 0 to count - 1 one by one and returns the indexes that match, in ascending
// order. The searches rely on this: within one step, rows keep the order of the caller's list.
QList<qsizetype> SearchDataHandle::_fullHZMatch(qsizetype count, const PropertyReader& read, const QString& key,
                                                const QString& value, int matchingPosition)
{
    Indexes out;
    int direction;
    switch (matchingPosition) {
    case MatchEquals: direction = qv::TextMatch::Exact; break;
    case MatchBegins: direction = qv::TextMatch::BeginsWith; break;
    case MatchContains: direction = qv::TextMatch::Contains; break;
    case MatchEnds: direction = qv::TextMatch::EndsWith; break;
    // An unknown position matches nothing; leaving here also means direction is always set when
    // the loop reads it.
    default: return out;
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (qv::TextMatch::matches(read(i, key), value, direction, true))
            out.append(i);
    }
    return out;
}

QString SearchDataHandle::stringDeleSpecCharacter(const QString& text)
{
    // Built once and shared by later calls. The ASCII hyphen and the straight double quote are not
    // in the list, so they stay in the text: "A-B (C)" becomes "A-BC".
    static const QString removed = QStringLiteral("\n\r\t `@!#$%&'()*+,./:;<=>?[\\]^_{|}~！￥…—（）【】‘’“”；：。，、？");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!removed.contains(c))
            out.append(c);
    }
    return out;
}

void SearchDataHandle::_goalArray(QList<qsizetype>& target, qsizetype maxCount, const QList<qsizetype>& matches,
                                  const PropertyReader& read)
{
    mergeBy(target, maxCount, matches, read, kCode);
}

void SearchDataHandle::_notesGoalArray(QList<qsizetype>& target, qsizetype maxCount, const QList<qsizetype>& matches,
                                       const PropertyReader& read)
{
    mergeBy(target, maxCount, matches, read, kGuid);
}

// Keeps the first index of each name and the order of the rest, so the better ranked of two equal
// names survives. Names A, B, A at 0, 1, 2 give 0, 1. Rows with an empty name count as sharing one
// name.
QList<qsizetype> SearchDataHandle::removeTheSameName(const QList<qsizetype>& array, qsizetype maxCount,
                                                     const PropertyReader& read)
{
    Indexes out;
    QSet<QString> names;
    for (qsizetype i : array) {
        if (out.size() >= maxCount)
            break;
        const QString name = read(i, kName);
        if (names.contains(name))
            continue;
        names.insert(name);
        out.append(i);
    }
    return out;
}

// No value means there was nothing to search for; an empty list means the search ran and found
// nothing. Callers can tell the two apart.
std::optional<QList<qsizetype>> SearchDataHandle::searchUseBrokersWithStock(const QString& text, qsizetype count,
                                                                            const PropertyReader& read,
                                                                            qsizetype maxCount)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\\'));
    // Tested before the count, so an empty text gives no value even when the list is empty too.
    if (cleaned.isEmpty())
        return std::nullopt;
    const QString s = cleaned.toUpper();
    if (count <= 0)
        return Indexes();
    // The kind of text decides which fields are read: numbers go to name and code, Chinese text to
    // name and nameTd, anything else to the spelling and English fields after exact names.
    if (CommonTools::validateNumberString(s))
        return _searchArrayForNumStr(s, count, read, maxCount);
    if (CommonTools::existChineseString(s))
        return _searchArrayForChinesStr(s, count, read, maxCount);
    return _searchArrayForOtherStr(s, count, read, maxCount);
}

// Unlike searchUseBrokersWithStock, this has no branch for numbers: digits too are compared with
// names and spellings, and code serves only to drop repeats when merging.
std::optional<QList<qsizetype>> SearchDataHandle::searchNameUseBrokersWithStock(const QString& text, qsizetype count,
                                                                                const PropertyReader& read,
                                                                                qsizetype maxCount)
{
    const QString cleaned = stringDeleSpecCharacter(text);
    // A text made up only of removed characters, such as "(*)", ends here as nothing to search
    // for.
    if (cleaned.isEmpty())
        return std::nullopt;
    const QString s = cleaned.toUpper();
    if (count <= 0)
        return Indexes();
    return CommonTools::existChineseString(s) ? _searchArrayForChinesStr(s, count, read, maxCount)
                                  : _searchArrayForOtherStr(s, count, read, maxCount);
}

std::optional<QList<qsizetype>> SearchDataHandle::searchUseNotesWithStock(const QString& text, qsizetype count,
                                                                          const PropertyReader& read,
                                                                          qsizetype maxCount)
{
    // Titles are searched with the cleaned text but are not cleaned themselves, so only the typed
    // side loses its spaces and punctuation.
    const QString cleaned = stringDeleSpecCharacter(text);
    if (cleaned.isEmpty())
        return std::nullopt;
    const QString s = cleaned.toUpper();
    if (count <= 0)
        return Indexes();
    return _searchNotesArrayForNumStr(s, count, read, maxCount);
}

std::optional<QList<QVariantMap>> SearchDataHandle::searchUseBrokersWithStock(const QString& text,
                                                                              const QList<QVariantMap>& array,
                                                                              qsizetype maxCount)
{
    // The maps are read through variantReader, by the same text keys the index-based searches use.
    return searchUseBrokersWithStock(text, array, maxCount, variantReader);
}

std::optional<QList<QVariantMap>> SearchDataHandle::searchNameUseBrokersWithStock(const QString& text,
                                                                                  const QList<QVariantMap>& array,
                                                                                  qsizetype maxCount)
{
    return searchNameUseBrokersWithStock(text, array, maxCount, variantReader);
}

std::optional<QList<QVariantMap>> SearchDataHandle::searchUseNotesWithStock(const QString& text,
                                                                            const QList<QVariantMap>& array,
                                                                            qsizetype maxCount)
{
    return searchUseNotesWithStock(text, array, maxCount, variantReader);
}
