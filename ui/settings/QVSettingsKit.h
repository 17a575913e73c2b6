#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QRadioButton;
class QVSegmentView;
class QVSegmentViewDelegate;

// The small pieces every settings page is built from: skin-coloured labels, radio buttons and
// check boxes, the rounded group panel, the error line, and the one rule for showing a value in
// a radio group (a value outside the offered ones selects no button).
namespace qv::settings {

// Colour names of the pages.
inline constexpr char kTextColor[] = "kTheme_t_main";
inline constexpr char kNoteColor[] = "kTheme_t_gray";
inline constexpr char kErrorColor[] = "kTheme_t_err";
inline constexpr char kPanelColor[] = "kTheme_src_nor";
inline constexpr char kPageColor[] = "kTheme_trade_bg";

// Texts in a colour of the skin: the label or button keeps the colour name and takes the
// colour again whenever the page's palette is applied.
void setColorName(QWidget* widget, const char* themeName);
// Gives the page and its children the skin's palette (texts, fields, check marks) and the named
// colours of setColorName. Pages call it when built and on every skin change.
void applyPalette(QWidget* page);

QLabel* label(QWidget* parent, const QString& text, const char* colorName = kTextColor, int pointSize = 11);
QRadioButton* radio(QWidget* parent, const QString& text);
QCheckBox* check(QWidget* parent, const QString& text);
// Style sheet rules that draw a check box's box and mark in the given colours: the box filled with
// `field` and edged with `border`, a checked box filled with `accent` and marked in white. A
// window with a style sheet of its own otherwise shows no box on a skin's dark or light ground.
QString checkBoxSheet(const QColor& field, const QColor& border, const QColor& accent);

// The tab bar of a page: equal segments over the given total width, 26 points high, in the
// skin's colours; takes the keyboard focus so that Left and Right move between tabs.
QVSegmentView* segmentBar(QWidget* parent, const QStringList& titles, int totalWidth, QVSegmentViewDelegate* delegate);

// Checks the group's button with the id, or unchecks every button when no button has it.
void selectInGroup(QButtonGroup* group, int id);
// Sets a button's check state without running its handlers.
void setCheckedQuietly(QAbstractButton* button, bool on);

// The rounded panel that holds a group of settings ("kTheme_src_nor", corner radius 4).
class Panel : public QWidget {
public:
    explicit Panel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The page's one-line report of a failed save; hidden while empty.
class ErrorLine : public QLabel {
public:
    explicit ErrorLine(QWidget* parent = nullptr);
    void showError(const QString& text);
    void clearError();
};

} // namespace qv::settings
