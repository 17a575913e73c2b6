#pragma once

#include "app/mainwindow/QVNavigationPath.h"

#include <QList>
#include <QVariantMap>

#include <optional>

// Where the user has been in the main window: the recently shown places (the last one is on
// screen now) and the back stack that Escape returns through. One instance for the process,
// kept across logout; each list holds at most three paths, each an independent copy of what was
// handed in. Main thread only.
class QVStackArea {
public:
    static QVStackArea& shareStackManager();
    static void resetForTesting();

    QVStackArea() = default;

    // A path; empty menus and model leave their keys out.
    static QVariantMap paramViewWithModuleType(int moduleType, const QVariant& firstMenu = {},
                                               const QVariant& secondMenu = {}, const QVariant& thirdMenu = {},
                                               const QVariant& model = {});

    // Records a newly shown place; anything that is not a dictionary is ignored.
    void pushPreView(const QVariant& path);
    // The place on screen now.
    std::optional<QVariantMap> getCurrentViewInstance() const;
    // The top of the back stack, left in place.
    std::optional<QVariantMap> getTop() const;
    std::optional<QVariantMap> pop();
    // Pushes onto the back stack; a path that is not a dictionary with at least one key is ignored.
    void push(const QVariant& path);
    void _pushForEsc(const QVariant& path) { push(path); }

    bool isNilStack() const { return m_stackArray.isEmpty(); }
    bool isPreViewArrNil() const { return m_preViewArrM.isEmpty(); }
    const QList<QVariantMap>& stackArray() const { return m_stackArray; }
    const QList<QVariantMap>& preViewArrM() const { return m_preViewArrM; }
    int escStackLength() const { return m_escStackLength; }

    // Two paths show the same place: same module, and for market paths the menu-code rule below.
    static bool _isPathSame(const QVariantMap& first, const QVariantMap& second);
    // A market path's model as a menu code: a dictionary's "menuCode", a security's code.
    static std::optional<QString> _marketMenuCode(const QVariant& model);

private:
    int m_escStackLength = 3;
    QList<QVariantMap> m_stackArray;
    QList<QVariantMap> m_preViewArrM;
};
