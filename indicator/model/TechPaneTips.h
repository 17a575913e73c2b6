#pragma once

// The header of a sub-chart indicator pane without widgets: which line each of its four value tips
// stands for, whether a tip is on, shown and in which colour, the tip texts for a record, and the
// switching of a line by clicking its tip. Switches and colours are read and written by name
// through the parameter model's field table; a name the model lacks is logged and reads off.

#include <QColor>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QVChartRecord;
class QVTechIndexBaseModel;

namespace qv {

// Posted after a line of an indicator was switched on or off from a pane, as the settings window
// posts its edits (QVTechConfigView::postChangeTechPerfer: the type under "object"); every pane of
// that type refreshes its tips, the charts redraw.
inline const QString kTechPreferChangedNotification = QStringLiteral("KQVNotificationChangeTechPerfer");

// The switch and colour field names of line n (1 to 4) of a type; nothing when the type has no
// such line (types outside 0 to 21 have none).
struct TechPaneLineFields {
    QLatin1StringView flag;
    QLatin1StringView colour;
};
std::optional<TechPaneLineFields> techPaneLineFields(qint64 type, int n);

// What a tip shows besides its text.
struct TechPaneTipState {
    bool hasLine = false;
    bool enabled = false; // the line is on
    bool visible = true;
    // The tip's colour: its line's, at alpha 0.3 when the line is off; invalid: keep the colour.
    QColor colour;
};
std::array<TechPaneTipState, 4> techPaneTipStates(qint64 type, const QVTechIndexBaseModel* model);

// The four tip texts for a record (null: values read 0, "--" where the tip guards its value).
std::array<QString, 4> techPaneTipTexts(qint64 type, const QVChartRecord* record, const QVTechIndexBaseModel* model);

// Line n's switch of the model by name (off, and logged, when the model lacks it).
bool techPaneLineOn(const QVTechIndexBaseModel* model, qint64 type, int n);

// Flips line n's switch in the account's stored model of the type and files the model again;
// false (nothing changed) when the type has no line n.
bool techPaneToggleLine(qint64 type, int n);

// Where the shown tips stand in a header's tips area of a given width. Each tip takes a slot of
// 115 points (wider for a longer text) in the tips' 11-pixel font while they all fit; where they
// do not (a narrow chart beside the chip distribution, a side panel's chart), they close up, the
// room they leave shared out after each as a gap of at least 8 points, and then take smaller
// fonts a pixel at a time down to 9 pixels. Only what does not fit even so is left out, from the
// last tip on. advance(tip, pixels) measures tip 0 to 3's text at a font size.
inline constexpr double kTechPaneTipSlot = 115;
inline constexpr int kTechPaneTipPixels = 11;
inline constexpr int kTechPaneTipLeastPixels = 9;
inline constexpr double kTechPaneTipLeastGap = 8;
struct TechPaneTipPlace {
    int x = 0;
    int width = 0;
    bool shown = false;
};
struct TechPaneTipsLayout {
    int pixels = kTechPaneTipPixels;
    std::array<TechPaneTipPlace, 4> places;
};
TechPaneTipsLayout techPaneTipsLayout(const std::array<bool, 4>& shown, double room,
                                      const std::function<double(int tip, int pixels)>& advance);

} // namespace qv
