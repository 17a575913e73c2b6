/*
 * Builds the small widgets of the settings pages and colours them from the current skin. A widget
 * given a colour by name carries that name as a dynamic property; when the page's palette is
 * applied, the property is read back and the colour looked up again, so no page has to list its
 * labels. Only widgets that are already children of the page at that moment are reached. The
 * helpers that show a stored value change check states with signals blocked, so the change does
 * not look like a user's choice.
 */
#include "ui/settings/QVSettingsKit.h"

#include "core/config/QVClientConfig.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/settings/QVSettingsResources.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QFontMetrics>

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qv::settings {

namespace {
constexpr char kColorProperty[] = "qvSettingsColor";

// Sets the three foreground roles together, so one call serves labels (WindowText) as well as
// buttons (ButtonText).
void setTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}
} // namespace

// Colours the widget at once as well as storing the name, so a widget made after applyPalette ran
// is right too.
void setColorName(QWidget* widget, const char* themeName)
{
    widget->setProperty(kColorProperty, QString::fromLatin1(themeName));
    setTextColor(widget, skinColor(QString::fromLatin1(themeName)));
}

void applyPalette(QWidget* page)
{
    QPalette p = page->palette();
    const QColor text = skinColor(QString::fromLatin1(kTextColor));
    const QColor page_ = skinColor(QString::fromLatin1(kPageColor));
    p.setColor(QPalette::Window, page_);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Button, skinColor(QStringLiteral("kTheme_btnc_nor")));
    p.setColor(QPalette::Base, skinColor(QStringLiteral("kTheme_edit_bg")));
    p.setColor(QPalette::Highlight, skinColor(QStringLiteral("kTheme_t_link")));
    p.setColor(QPalette::HighlightedText, skinColor(QStringLiteral("kTheme_t_white")));
    p.setColor(QPalette::Mid, skinColor(QStringLiteral("kTheme_l_main")));
    p.setColor(QPalette::Dark, skinColor(QStringLiteral("kTheme_l_main")));
    // The calls above without a colour group set a role for every group, disabled included. These
    // three must therefore come after them, or disabled texts would get the normal text colour.
    p.setColor(QPalette::Disabled, QPalette::WindowText, skinColor(QString::fromLatin1(kNoteColor)));
    p.setColor(QPalette::Disabled, QPalette::Text, skinColor(QString::fromLatin1(kNoteColor)));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, skinColor(QString::fromLatin1(kNoteColor)));
    page->setPalette(p);
    // The check marks in the skin's colours (the platform style draws them for a light window).
    initResources();
    const auto name = [](const char* theme) { return skinColor(QString::fromLatin1(theme)).name(); };
    const QString edit = name("kTheme_edit_bg"), line = name("kTheme_t_gray"), mark = name("kTheme_t_link"),
                  textColor = name(kTextColor), off = name(kNoteColor);
    // The indicator is 12px plus a 1px border on each side, 14px in all, so a radius of 7px makes
    // it a circle. The check box rules are appended after arg() has run, with their own numbers
    // already filled in.
    page->setStyleSheet(QStringLiteral(
        "QRadioButton, QCheckBox { color: %4; spacing: 6px; }"
        "QRadioButton:disabled, QCheckBox:disabled { color: %5; }"
        "QRadioButton::indicator { width: 12px; height: 12px; border: 1px solid %2; background: %1; border-radius: 7px; }"
        "QRadioButton::indicator:checked { border-color: %3; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %3, stop:0.42 %3, stop:0.5 %1, stop:1 %1); }"
        "QRadioButton::indicator:disabled, QCheckBox::indicator:disabled { border-color: %5; }"
        "QRadioButton:focus, QCheckBox:focus { outline: none; }"
        "QRadioButton::indicator:focus, QCheckBox::indicator:focus { border-color: %3; }")
                            .arg(edit, line, mark, textColor, off)
                        + checkBoxSheet(QColor(edit), QColor(line), QColor(mark)));
    const auto children = page->findChildren<QWidget*>();
    // A widget with text colours of its own does not take these roles from the page's palette.
    // Without this loop it would keep the previous skin's colour.
    for (QWidget* w : children) {
        const QString name = w->property(kColorProperty).toString();
        if (!name.isEmpty())
            setTextColor(w, skinColor(name));
    }
    page->update();
}

// The size goes to qv::setFontPixels and is not set as a QFont point size.
QLabel* label(QWidget* parent, const QString& text, const char* colorName, int pointSize)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    qv::setFontPixels(f, pointSize);
    l->setFont(f);
    setColorName(l, colorName);
    return l;
}

// No colour name is stored here: the text colour comes from the style sheet that applyPalette sets
// on the page. The same holds for check().
QRadioButton* radio(QWidget* parent, const QString& text)
{
    auto* b = new QRadioButton(text, parent);
    QFont f = b->font();
    qv::setFontPixels(f, 10);
    b->setFont(f);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QCheckBox* check(QWidget* parent, const QString& text)
{
    auto* b = new QCheckBox(text, parent);
    QFont f = b->font();
    qv::setFontPixels(f, 10);
    b->setFont(f);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The resources are initialised first because the rules load the check mark from a resource path.
// QColor::name() writes #rrggbb, so any transparency in the colours is dropped.
QString checkBoxSheet(const QColor& field, const QColor& border, const QColor& accent)
{
    initResources();
    return QStringLiteral("QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid %2; border-radius: 2px; "
                          "background: %1; }"
                          "QCheckBox::indicator:checked { border-color: %3; background: %3; "
                          "image: url(:/images/QVSetter_check.svg); }")
        .arg(field.name(), border.name(), accent.name());
}

QVSegmentView* segmentBar(QWidget* parent, const QStringList& titles, int totalWidth, QVSegmentViewDelegate* delegate)
{
    QVSegmentView::Style style;
    style.font = parent->font();
    qv::setFontPixels(style.font, 10);
    style.fontColor = ThemeColor::named(QString::fromLatin1(kTextColor));
    style.selectColor = ThemeColor::named(QStringLiteral("kTheme_t_white"));
    style.backgroundColor = ThemeColor::named(QStringLiteral("kTheme_btnc_nor"));
    style.selectBackgroundColor = ThemeColor::named(QStringLiteral("kTheme_t_link"));
    style.borderColor = ThemeColor::named(QStringLiteral("kTheme_btnc_over"));
    // Wide enough for the longest title in the running language, within the page.
    const QFontMetrics metrics(style.font);
    int widest = 0;
    for (const QString& t : titles)
        widest = std::max(widest, metrics.horizontalAdvance(t));
    // The page margins and a window frame of a few points.
    const int room = (QVClientConfig::shareClientConfig().localizedType() == 2 ? 588 : 508) - 44;
    // totalWidth is a minimum here: long titles widen the bar, and the room limits it. With five
    // titles, the widest 90, and totalWidth 400, the titles need 5 * (90 + 16) = 530; that fits
    // the room of 544 (588 - 44) but is cut to 464 (508 - 44) in the other case. The 588 and 508
    // repeat QVSetterWindowCtr's kEnglishWidth and kChineseWidth and must change with them.
    const int width = std::min(room, std::max(totalWidth, int(titles.size()) * (widest + 16)));
    auto* bar = new QVSegmentView(titles, style, delegate, parent);
    bar->setFixedSize(width, 26);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is off during the loop
// and restored afterwards. With buttons 0, 1 and 2 and id 7, target is null, no button equals it
// and all end unchecked. Both the group and each button are blocked, since either can have
// handlers connected.
void selectInGroup(QButtonGroup* group, int id)
{
    QAbstractButton* target = group->button(id);
    const QSignalBlocker block(group);
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) {
        const QSignalBlocker blockButton(b);
        b->setChecked(b == target);
    }
    group->setExclusive(exclusive);
}

// Only the button's own signals are held back; for buttons in a QButtonGroup use selectInGroup,
// which blocks the group too.
void setCheckedQuietly(QAbstractButton* button, bool on)
{
    const QSignalBlocker block(button);
    button->setChecked(on);
}

Panel::Panel(QWidget* parent) : QWidget(parent) {}

// The colour is looked up at every paint, so a repaint is enough to show a new skin. The corners
// outside the rounded path stay unpainted and show the page behind.
void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4.0, 4.0);
    p.fillPath(path, skinColor(QString::fromLatin1(kPanelColor)));
}

ErrorLine::ErrorLine(QWidget* parent) : QLabel(parent)
{
    setWordWrap(true);
    QFont f = font();
    qv::setFontPixels(f, 10);
    setFont(f);
    setColorName(this, kErrorColor);
    // An explicit hide() keeps the line hidden when the page around it is shown.
    hide();
}

// An empty text hides the line, just as clearError does.
void ErrorLine::showError(const QString& text)
{
    setText(text);
    setVisible(!text.isEmpty());
}

void ErrorLine::clearError()
{
    clear();
    hide();
}

} // namespace qv::settings
