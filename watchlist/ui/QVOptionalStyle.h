#pragma once

#include <QColor>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// The looks of the watchlist windows. The pop-up keeps one light look whatever the skin; the
// settings window keeps it in the white skin and takes the skin's colours in the others; the name,
// invalid-stock and remark windows follow the skin.
namespace qv::optionalstyle {

// Colours of the light look.
inline const QColor kTabText{0x29, 0x29, 0x29};
// The white skin's accent: its texts and its white on it read at 3:1 and more on white.
inline const QColor kAccent{0xCC, 0x66, 0x00};
inline const QColor kSeparator{0xDA, 0xDA, 0xDA};
inline const QColor kHeaderText{0x69, 0x69, 0x69};
inline const QColor kSelectedRow{0xD9, 0xE9, 0xFC};
inline const QColor kSearchBorder{0xCF, 0xCF, 0xCF};
inline const QColor kRowText{0x18, 0x18, 0x18};
inline const QColor kPopupBackground{0xF0, 0xF0, 0xF0};
// The hover line of the management rows ("#FF7DC4FF": alpha first).
inline const QColor kHoverLine{0x7D, 0xC4, 0xFF};

// The colours of the management window: the light look above in the white skin, the skin's own
// page, text, line and selection colours in the others.
struct SettingsLook {
    QColor background;
    QColor text;
    QColor rowText;
    QColor headerText;
    QColor separator;
    QColor selectedRow;
    QColor searchBorder;
    QColor field;
    QColor boxBorder;
};
SettingsLook settingsLook();

// Fixed light palette and check boxes for a window and its children.
void applyLightLook(QWidget* window);
// The management window's palette and check boxes in the current skin's look, with the window's
// own rules after them.
void applySettingsLook(QWidget* window, const QString& extraSheet = {});
// The skin's palette and check boxes, again at every skin change.
void applySkinLook(QWidget* window);

// A push button: the accent filled one for the main action, a plain one otherwise.
QPushButton* button(QWidget* parent, const QString& title, bool primary, bool followSkin);
QCheckBox* checkBox(QWidget* parent, const QString& title);
// A label in a fixed colour or, with an empty colour, in the palette's text colour.
QLabel* label(QWidget* parent, const QString& text, int pointSize, const QColor& color = QColor());
// A text colour that holds under the window's style sheet (which re-polishes palettes).
void setTextColor(QWidget* widget, const QColor& color);

} // namespace qv::optionalstyle
