/*
 * Gives the watchlist windows their colours and builds their small controls. Each look is applied
 * to a whole window as a style sheet followed by a palette, in that order, and the child buttons
 * and boxes take their appearance from that sheet. There are three ways in: a fixed light look, a
 * look read from the current skin at the time of the call, and a skin look that is also registered
 * for theme changes. Buttons carry a dynamic property that the sheet's selectors test, which ties
 * the control builders to the sheets.
 */
#include "watchlist/ui/QVOptionalStyle.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/settings/QVSettingsKit.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qv::optionalstyle {

namespace {

// Must stay the same text as the attribute name in the selectors of buttonSheet, or primary
// buttons would be drawn as ordinary ones.
constexpr char kPrimaryProperty[] = "qvOptionalPrimary";

// The order of the rules matters. A disabled primary button matches all four: the third comes
// after the plain disabled rule and equals it in weight, so the text stays white, while the fourth
// turns background and border grey. QColor::name() gives #RRGGBB, so any transparency in the
// colours is dropped.
QString buttonSheet(const QColor& text, const QColor& background, const QColor& border, const QColor& accent)
{
    return QStringLiteral(
               "QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 2px; padding: 2px 10px; }"
               "QPushButton:disabled { color: %5; }"
               "QPushButton[qvOptionalPrimary=\"true\"] { color: #FFFFFF; background: %4; border-color: %4; }"
               "QPushButton[qvOptionalPrimary=\"true\"]:disabled { background: %5; border-color: %5; }")
        .arg(text.name(), background.name(), border.name(), accent.name(), QColor(0xB4, 0xB4, 0xB4).name());
}

void applySkin(QWidget* window)
{
    qv::settings::applyPalette(window);
    const QColor text = skinColor(QStringLiteral("kTheme_t_main"));
    const QColor edit = skinColor(QStringLiteral("kTheme_edit_bg"));
    const QColor border = skinColor(QStringLiteral("kTheme_t_gray"));
    // The sheet just set has been read already (its children took it at once); a window not yet
    // polished would go on reading that first sheet and never the rules added below, which left
    // a newly made window's field and buttons in the platform's light look. Polished, the window
    // takes the whole sheet.
    window->ensurePolished();
    // Adds to the sheet that applyPalette left on the window instead of replacing it, so that its
    // rules stay in force.
    window->setStyleSheet(window->styleSheet() + buttonSheet(text, edit, border, kAccent)
                          + QStringLiteral("QLineEdit, QTextEdit { color: %1; background: %2; border: 1px solid %3; }")
                                .arg(text.name(), edit.name(), border.name()));
    // Setting the style sheet again re-polishes the window, which may bring back the palette of an
    // earlier skin: the skin's ground and texts go on last.
    QPalette p = window->palette();
    p.setColor(QPalette::Window, skinColor(QString::fromLatin1(qv::settings::kPageColor)));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, edit);
    window->setPalette(p);
}

// The values are matched by position, so their order must follow the members of SettingsLook, as
// in settingsLook.
SettingsLook lightLook()
{
    return {Qt::white, kTabText, kRowText, kHeaderText, kSeparator, kSelectedRow, kSearchBorder, Qt::white,
            QColor(0xB4, 0xB4, 0xB4)};
}

void applyLook(QWidget* window, const SettingsLook& look, const QString& extraSheet = {})
{
    // The style sheet first: setting it again re-polishes the window, which restores an older palette.
    window->setStyleSheet(
        QStringLiteral("QCheckBox { color: %2; spacing: 6px; }"
                       "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid %4; "
                       "border-radius: 2px; background: %3; }"
                       "QCheckBox::indicator:checked { border-color: %1; background: %1; "
                       "image: url(:/images/QVSetter_check.svg); }"
                       "QCheckBox::indicator:indeterminate { border-color: %1; background: qlineargradient("
                       "x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:0.38 %3, stop:0.39 %1, "
                       "stop:0.61 %1, stop:0.62 %3, stop:1 %3); }"
                       "QCheckBox:focus { outline: none; }")
            .arg(kAccent.name(), look.text.name(), look.field.name(), look.boxBorder.name())
        + buttonSheet(look.text, look.field, look.searchBorder, kAccent) + extraSheet);
    // The palette covers what the sheet has no rule for, such as the window's ground and the
    // selection colours.
    QPalette p = window->palette();
    p.setColor(QPalette::Window, look.background);
    p.setColor(QPalette::WindowText, look.text);
    p.setColor(QPalette::Text, look.text);
    p.setColor(QPalette::ButtonText, look.text);
    p.setColor(QPalette::Base, look.field);
    p.setColor(QPalette::Highlight, look.selectedRow);
    p.setColor(QPalette::HighlightedText, look.rowText);
    window->setPalette(p);
}

} // namespace

// The white skin gets the fixed light colours; other skins are looked up by key. The result is a
// snapshot, so callers have to ask again after a skin change.
SettingsLook settingsLook()
{
    if (QVSkinThemeManager::shareSkinManager().skinID() == QVSkinThemeManager::kWhiteSkinID)
        return lightLook();
    const auto c = [](const char* name) { return skinColor(QString::fromLatin1(name)); };
    return {c("kTheme_trade_bg"), c("kTheme_t_main"), c("kTheme_t_main"), c("kTheme_t_gray"), c("kTheme_l_main"),
            c("kTheme_grid_selected"), c("kTheme_l_main"), c("kTheme_edit_bg"), c("kTheme_t_gray")};
}

void applyLightLook(QWidget* window)
{
    applyLook(window, lightLook());
}

// Applies the current skin's colours once and registers nothing, so the window must call it again
// when the skin changes. The extra sheet goes last, which lets its rules win over equally specific
// ones before it.
void applySettingsLook(QWidget* window, const QString& extraSheet)
{
    applyLook(window, settingsLook(), extraSheet);
}

// Applies the skin at once, then registers the same step for later theme changes. One call per
// window is enough, as each call registers again.
void applySkinLook(QWidget* window)
{
    applySkin(window);
    qv::followTheme(window, [window] { applySkin(window); });
}

QPushButton* button(QWidget* parent, const QString& title, bool primary, bool followSkin)
{
    (void)followSkin;
    auto* b = new QPushButton(title, parent);
    // Set before the button is first polished, so the sheet's primary selectors match from the
    // start. Changing the property later would need a re-polish to show.
    b->setProperty(kPrimaryProperty, primary);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& title)
{
    auto* b = new QCheckBox(title, parent);
    QFont f = b->font();
    qv::setFontPixels(f, 12);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The size goes to setFontPixels, so 12 means 12 pixels despite the parameter's name. An invalid
// colour leaves the label with the colour it inherits.
QLabel* label(QWidget* parent, const QString& text, int pointSize, const QColor& color)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    qv::setFontPixels(f, pointSize);
    l->setFont(f);
    if (color.isValid())
        setTextColor(l, color);
    return l;
}

// Sets the colour in the palette and in the widget's own sheet, because a colour rule in a
// window's sheet would override the palette alone. This replaces any sheet the widget had, and the
// rule, having no selector, reaches its children too.
void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

} // namespace qv::optionalstyle
