/*
 * Pairs the count label's text with the span to highlight, and reads and writes two page settings
 * through the preference manager, holding no state itself.
 */
#include "analysis/model/ipo/QVNewStockAnalyzerPageState.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"

QVNewStockAnalyzerPageState::CountText QVNewStockAnalyzerPageState::countText(qint64 count,
                                                                             const std::optional<QString>& stockName)
{
    CountText out;
    if (stockName) {
        out.text = QVLocalizedString("与\"%1\"类似的新股，共有%2只符合条件").arg(*stockName).arg(count);
        // An empty name is ruled out first, because indexOf finds an empty text at position 0
        // instead of reporting -1.
        out.focusStart = stockName->isEmpty() ? -1 : out.text.indexOf(*stockName);
        out.focusLength = out.focusStart < 0 ? 0 : stockName->size();
    } else {
        const QString number = QString::number(count);
        out.text = QVLocalizedString("共有%1只股票满足筛选条件").arg(count);
        // Searched in the finished text because a translation may move the number; untranslated, a
        // count of 12 starts at 2 with length 2.
        out.focusStart = out.text.indexOf(number);
        out.focusLength = out.focusStart < 0 ? 0 : number.size();
    }
    return out;
}

bool QVNewStockAnalyzerPageState::leftExpanded()
{
    // Nothing stored (the store's default, or no account yet): expanded.
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(kExpandBtnStatusKey);
    return !v.isValid() || qv::preferenceBool(v);
}

void QVNewStockAnalyzerPageState::storeLeftExpanded(bool expanded)
{
    QVPreferenceManager::setPreferenceValue(expanded, kExpandBtnStatusKey);
}

QString QVNewStockAnalyzerPageState::storedMode()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(kListTypeKey);
    return v.isValid() ? qv::preferenceString(v) : QString();
}

void QVNewStockAnalyzerPageState::storeMode(qint64 mode)
{
    // Kept as decimal text, the form storedMode reads back: 1 is stored as "1".
    QVPreferenceManager::setPreferenceValue(QString::number(mode), kListTypeKey);
}
