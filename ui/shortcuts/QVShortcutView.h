#pragma once

#include "data/shortcuts/QVShortcutDataCenter.h"
#include "data/shortcuts/QVShortCut.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QVShortcutValidator;

// The control in which the user records the key combination of one hot-key table entry. It shows
// the entry's combination; a click starts recording, the next suitable key press becomes the
// entry's combination (checked by the validator, registered at once), the clear mark removes it.
// It edits the entry object it is given (the data centre's own). At most one recorder records at
// a time in the process; starting one ends the other. While recording, every key press of the
// application passes the recorder first (after the application hot keys), and the recording ends
// when its window stops being the active one.
class QVShortcutView : public QWidget {
    Q_OBJECT
public:
    enum Style { Default = 0, TexturedRect = 1, Rounded = 2, Flat = 3 };
    using ShortcutCallback = std::function<void(const QVShortCutRef& entry)>;
    using ConflictCallback = std::function<void(const QVShortCut& recorded, const QVShortCut& holder)>;

    explicit QVShortcutView(QWidget* parent = nullptr);
    ~QVShortcutView() override;

    void setShortcutValue(const QVShortCutRef& entry);
    const QVShortCutRef& shortcutValue() const { return m_entry; }
    void setShortcutValidator(QVShortcutValidator* validator) { m_validator = validator; }
    QVShortcutValidator* shortcutValidator() const { return m_validator; }
    void setShortcutValueChange(ShortcutCallback callback) { m_valueChange = std::move(callback); }
    void setConfictCallback(ConflictCallback callback) { m_confictCallback = std::move(callback); }

    bool isRecording() const { return m_recording; }
    void setRecording(bool recording);
    bool isEnabledRecorder() const { return m_enabled; }
    void setEnabledRecorder(bool enabled);
    int style() const { return m_style; }
    void setStyle(int style);
    QString shortcutPlaceholder() const { return m_placeholder; }
    void setShortcutPlaceholder(const QString& placeholder);
    bool isHinting() const { return m_hinting; }
    void setHinting(bool hinting);
    bool showsDeleteButton() const { return m_showsDeleteButton; }
    void setShowsDeleteButton(bool shows);
    bool acceptsFirstResponder() const { return m_acceptsFirstResponder; }
    void setAcceptsFirstResponder(bool accepts);

    // The recorder that is recording in this process (null when none).
    static QVShortcutView* currentRecorder();
    // Ends whatever recording is going on.
    static void endCurrentRecording();
    // Tests count refusals here; the system beep otherwise.
    static void setBeeper(std::function<void()> beeper);

    // The areas of the control: the hint strip at the right edge and the rest.
    QRect shortcutRect() const;
    QRect hintRect() const;
    int hintWidth() const;
    // The texts drawn now, for the owner and tests: the centred title and the right-hand mark.
    QString titleText() const;
    QString markText() const;

    // The press as the application's key filter hands it over; answers whether it was taken.
    bool handleRecordingKey(QKeyEvent* event);
    // Applies a change of the entry to the registration and reports it.
    void shortcutDidChanged(const QVShortCut* recorded);
    void registWithShortcut(const QVShortCut& shortcut);
    void unRegistWithShortcut(const QVShortCut& shortcut);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activateEventMonitoring(bool on);
    void activateResignObserver(bool on);
    void clearEntry();
    void resetToolTips();
    void updateAccessibleTexts();
    void showTakenAlert(const QVShortCut& recorded, const QString& explanation);

    QVShortCutRef m_entry;
    QVShortcutValidator* m_validator = nullptr;
    ShortcutCallback m_valueChange;
    ConflictCallback m_confictCallback;
    int m_style = Default;
    QString m_placeholder;
    bool m_recording = false;
    bool m_enabled = true;
    bool m_hinting = false;
    bool m_showsDeleteButton = true;
    bool m_acceptsFirstResponder = false;
    QPointer<QWidget> m_observedWindow;
};
