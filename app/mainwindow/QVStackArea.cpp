/*
 * Keeps the main window's navigation history in two short lists and converts loose QVariant values
 * into module indices and securities. pushPreView() is where the lists meet: a new place is
 * appended to the recent list and the one it replaces moves to the back stack, while the same
 * place only refreshes the last entry. Both lists rely on _isPathSame() to tell places apart and
 * drop their oldest entries beyond the limit.
 */
#include "app/mainwindow/QVStackArea.h"

#include "core/base/QVSingleton.h"

namespace qv {

int pathModuleType(const QVariant& value)
{
    // A null value of a number type could otherwise convert to 0, which is a real module index.
    if (!value.isValid() || value.isNull())
        return -1;
    bool ok = false;
    // The text "3" gives 3 and "abc" gives -1. The range is not checked here, so a caller can also
    // get a number that names no module.
    const int n = value.toInt(&ok);
    return ok ? n : -1;
}

std::optional<QVStockItem> stockFromVariant(const QVariant& value)
{
    if (isStockVariant(value))
        return value.value<QVStockItem>();
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = value.toMap();
        const QString code = m.value(QStringLiteral("securityCode")).toString();
        // A dictionary counts as a security only with a code; a name alone gives nothing.
        if (code.isEmpty())
            return std::nullopt;
        return QVStockItem::itemWithCode(code, m.value(QStringLiteral("name")).toString(),
                                         m.value(QStringLiteral("dataType")).toString());
    }
    // A bare text fills in the code only; the item's other fields keep their defaults.
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) {
        QVStockItem item;
        item.setSecurityCode(value.toString());
        return item;
    }
    return std::nullopt;
}

} // namespace qv

namespace {

// A missing path or value counts as module 0.
int moduleOf(const QVariantMap& path)
{
    const int n = qv::pathModuleType(path.value(qv::kPathModuleType));
    return n < 0 ? 0 : n;
}

bool isGiven(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    // In Qt 6 QVariant::isNull() does not look inside the string, so a null text is tested here.
    // An empty text that is not null still counts as given and keeps its key.
    if (v.typeId() == QMetaType::QString)
        return !v.toString().isNull();
    return true;
}

} // namespace

QVStackArea& QVStackArea::shareStackManager()
{
    return qv::Singleton<QVStackArea>::instance();
}

void QVStackArea::resetForTesting()
{
    qv::Singleton<QVStackArea>::resetForTesting();
}

QVariantMap QVStackArea::paramViewWithModuleType(int moduleType, const QVariant& firstMenu, const QVariant& secondMenu,
                                                 const QVariant& thirdMenu, const QVariant& model)
{
    // The module key is always present, so the result is never empty and push() does not reject
    // it.
    QVariantMap path{{qv::kPathModuleType, moduleType}};
    if (isGiven(firstMenu))
        path.insert(qv::kPathFirstMenu, firstMenu);
    if (isGiven(secondMenu))
        path.insert(qv::kPathSecondMenu, secondMenu);
    if (isGiven(thirdMenu))
        path.insert(qv::kPathThirdMenu, thirdMenu);
    if (isGiven(model))
        path.insert(qv::kPathModel, model);
    return path;
}

// No value means the model names no menu at all, while an empty text means it carries an empty
// code; _isPathSame() treats both as unnamed.
std::optional<QString> QVStackArea::_marketMenuCode(const QVariant& model)
{
    if (model.typeId() == QMetaType::QVariantMap) {
        const QVariant code = model.toMap().value(QStringLiteral("menuCode"));
        if (!code.isValid())
            return std::nullopt;
        return code.toString();
    }
    if (qv::isStockVariant(model))
        return model.value<QVStockItem>().securityCode();
    return std::nullopt;
}

// The order of the arguments matters: the first is the stored path, the second the new one.
// Outside the market module equal modules are enough, whatever the menus or model. For market
// paths with models, going from code "" to "A" is a new place, but "A" to "" or "A" to "B" is the
// same one.
bool QVStackArea::_isPathSame(const QVariantMap& first, const QVariantMap& second)
{
    const int a = moduleOf(first);
    if (a != moduleOf(second))
        return false;
    if (a != 0)
        return true;
    if (!first.contains(qv::kPathModel))
        return true;
    // Two market pages differ only when the first names no menu and the second names one.
    const std::optional<QString> firstCode = _marketMenuCode(first.value(qv::kPathModel));
    const std::optional<QString> secondCode = _marketMenuCode(second.value(qv::kPathModel));
    const bool firstEmpty = !firstCode || firstCode->isEmpty();
    const bool secondNamed = secondCode && !secondCode->isEmpty();
    return !(firstEmpty && secondNamed);
}

std::optional<QVariantMap> QVStackArea::getCurrentViewInstance() const
{
    if (m_preViewArrM.isEmpty())
        return std::nullopt;
    return m_preViewArrM.last();
}

std::optional<QVariantMap> QVStackArea::getTop() const
{
    if (m_stackArray.isEmpty())
        return std::nullopt;
    return m_stackArray.last();
}

std::optional<QVariantMap> QVStackArea::pop()
{
    if (m_stackArray.isEmpty())
        return std::nullopt;
    return m_stackArray.takeLast();
}

void QVStackArea::push(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap path = value.toMap();
    if (path.isEmpty())
        return;
    // The same place on top is replaced, not stacked twice, so the newer menus and model win.
    if (!m_stackArray.isEmpty() && _isPathSame(m_stackArray.last(), path))
        m_stackArray.last() = path;
    else
        m_stackArray.append(path);
    // With the limit of 3, pushing D onto A, B, C leaves B, C, D.
    while (m_stackArray.size() > m_escStackLength)
        m_stackArray.removeFirst();
}

void QVStackArea::pushPreView(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap path = value.toMap();
    // Copied before the append below, which would make the new path the last entry; this copy is
    // what goes onto the back stack. Showing module 1 and then 4 leaves 1, 4 in the recent list
    // and 1 on the back stack.
    const std::optional<QVariantMap> current = getCurrentViewInstance();
    if (!current || !_isPathSame(*current, path)) {
        m_preViewArrM.append(path);
        while (m_preViewArrM.size() > m_escStackLength)
            m_preViewArrM.removeFirst();
        if (current)
            push(*current);
        return;
    }
    m_preViewArrM.last() = path;
    // A back stack top that matches the place on screen would make going back lead nowhere, so it
    // is taken off.
    if (const std::optional<QVariantMap> top = getTop(); top && _isPathSame(*top, path))
        pop();
}
