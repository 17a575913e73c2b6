/*
 * Field text passes through a filter and a cap, becomes a preview, and the add methods turn that
 * preview into a stored preset. Both add methods judge the preview as well as or instead of the
 * raw field, so what is saved is what was shown. Nothing is stored unless the result has saved
 * set.
 */
#include "trade/model/quantity/QVDealSetNumModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "models/trade/rules/QVDealCommon.h"

#include <numeric>

QString QVDealSetNumModel::filterField(const QString& text) const
{
    QString out = QVDealCommon::onlyInputNumTextField(text, marketType());
    out.remove(u'-');
    return out;
}

QString QVDealSetNumModel::capFractionField(const QString& text)
{
    if (qv::textLongLongValue(text) > 999999)
        return text.left(6);
    return text;
}

QString QVDealSetNumModel::capNumberField(const QString& text)
{
    // Separators go first so that only digits are counted: "12,345" has six characters but passes
    // as five digits, while "123456" is cut to "12345".
    QString plain = text;
    plain.remove(u',');
    if (plain.size() >= 6)
        return QVDealCommon::thousandsFromString(plain.left(5), false);
    return plain;
}

QString QVDealSetNumModel::emptyFractionPreview() const
{
    return QStringLiteral("-/-") + QVLocalizedString("仓位");
}

QString QVDealSetNumModel::fractionPreview(const QString& numerator, const QString& denominator) const
{
    const qint64 a = qv::textLongLongValue(numerator);
    const qint64 b = qv::textLongLongValue(denominator);
    // A zero part gives the placeholder, which addPosition() compares against; it also keeps the
    // divisor g below from being 0.
    if (a == 0 || b == 0)
        return emptyFractionPreview();
    // Reduced to lowest terms, so 6 and 8 show, and are later stored, as 3/4.
    const qint64 g = std::gcd(a, b);
    return QStringLiteral("%1/%2").arg(a / g).arg(b / g) + QVLocalizedString("仓位");
}

QString QVDealSetNumModel::numberPreview(const QString& field)
{
    return field.isEmpty() ? QStringLiteral("--") : field;
}

QString QVDealSetNumModel::entryOfPreview(const QString& preview) const
{
    const QString word = QVLocalizedString("仓位");
    if (!preview.contains(word))
        return preview;
    // The stored form is read back by the fills, which know the position word of the Chinese
    // tables only: an English preview is stored with the simplified word.
    if (language == 2)
        return QString(preview).replace(word, QStringLiteral("仓"));
    // Dropping the last character of the two-character position word leaves "3/4仓". Number
    // previews lack the word and were returned unchanged above.
    return preview.left(preview.size() - 1);
}

QVDealSetNumModel::Result QVDealSetNumModel::addPosition(const QString& numerator, const QString& denominator)
{
    const double a = qv::textDoubleValue(numerator);
    const double b = qv::textDoubleValue(denominator);
    const QString preview = fractionPreview(numerator, denominator);
    Result r;
    // The fraction must be strictly below one; the whole position is already a system row.
    if (preview != emptyFractionPreview() && b > a) {
        r.saved = true;
        r.message = QVLocalizedString("添加成功!");
        QVDealNumLockModel::append(tradeType, entryOfPreview(preview));
        return r;
    }
    r.red = true;
    // The order picks the message: 0 over 0 reports the numerator, and the final branch is left
    // with equal values such as 5/5.
    if (a == 0)
        r.message = QVLocalizedString("分子不能为空！");
    else if (b == 0)
        r.message = QVLocalizedString("分母不能为空！");
    else if (a > b)
        r.message = QVLocalizedString("分子不能大于分母！");
    else
        r.message = QVLocalizedString("分子不能等于分母！");
    return r;
}

QVDealSetNumModel::Result QVDealSetNumModel::addNumber(const QString& field)
{
    const QString preview = numberPreview(field);
    Result r;
    // Commas are removed for the zero test only; the entry is stored with its grouping.
    if (qv::textDoubleValue(QString(preview).remove(u',')) != 0) {
        r.saved = true;
        r.message = QVLocalizedString("添加成功!");
        QVDealNumLockModel::append(tradeType, preview);
        return r;
    }
    r.red = true;
    r.message = QVLocalizedString("数量不能为空！");
    return r;
}
