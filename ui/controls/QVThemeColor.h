#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace qv {

// A colour a control paints with: either a fixed colour set by its owner, or a skin colour
// named by its "kTheme_" name and looked up again at every paint, so it follows a skin switch.
// An unset ThemeColor is "none": the control falls back to its own default.
class ThemeColor {
public:
    ThemeColor() = default;
    ThemeColor(const QColor& fixed) : m_fixed(fixed) {} // NOLINT: owners pass plain colours
    ThemeColor(Qt::GlobalColor fixed) : m_fixed(fixed) {} // NOLINT
    static ThemeColor named(const QString& themeName);

    bool isSet() const { return !m_name.isEmpty() || m_fixed.isValid(); }
    const QString& name() const { return m_name; }
    // The colour of the moment: the skin's for a named colour, the fixed one otherwise; an
    // invalid colour when unset.
    QColor color() const;
    // color(), or `fallback` when unset.
    QColor colorOr(const QColor& fallback) const;
    QColor colorOr(const ThemeColor& fallback) const;

    bool operator==(const ThemeColor& other) const = default;

private:
    QString m_name;
    QColor m_fixed;
};

// The current skin's colour of a theme name.
QColor skinColor(const QString& themeName);

// Repaints `widget` whenever the skin changes, and runs `reload` first when given (for state
// read from the skin, such as images). The connection lives as long as the widget.
void followTheme(QWidget* widget, std::function<void()> reload = {});

} // namespace qv
