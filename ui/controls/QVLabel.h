#pragma once

#include "ui/controls/QVThemeColor.h"
#include "ui/common/WeakDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <functional>

class QVLabel;

// Told when a label takes the keyboard focus.
class QVLabelDelegate {
public:
    virtual ~QVLabelDelegate() = default;
    virtual void qvLabelDidBecomeFirstResponder(QVLabel* label) { Q_UNUSED(label); }
};

// The kit's read-only label: no border, clear background, not editable, empty text at
// creation. It can send an action on mouse-down (before the label's own click handling), and,
// when its owner gives it a focus policy, on Space or Return. Plain text is painted by the label
// itself in its text colour (elided as set); a disabled label dims its text.
class QVLabel : public QLabel {
    Q_OBJECT
public:
    explicit QVLabel(QWidget* parent = nullptr);
    explicit QVLabel(const QString& text, QWidget* parent = nullptr);

    // The action is sent only while both a live target and an action are set.
    using Action = std::function<void(QVLabel*)>;
    void setTarget(QObject* target) { m_target = target; }
    QObject* target() const { return m_target; }
    void setAction(Action action) { m_action = std::move(action); }
    void addTarget(QObject* target, Action action);

    void setQvDelegate(QVLabelDelegate* delegate) { m_delegate = delegate; }
    QVLabelDelegate* qvDelegate() const { return m_delegate.get(); }

    // The text colour; unset, the palette's window-text colour.
    void setTextColor(const qv::ThemeColor& color);
    QColor textColor() const;
    // Painted behind the text; unset (the default), nothing.
    void setBackgroundColor(const qv::ThemeColor& color);
    QColor backgroundColor() const { return m_backgroundColor.color(); }
    // How a line too long for the label is cut (none: clipped).
    void setLineBreakMode(Qt::TextElideMode mode);
    Qt::TextElideMode lineBreakMode() const { return m_elide; }
    // Cut at the end (a word-wrapped label cut on the right): the last line ends after the last
    // of these marks that leaves room for the ellipsis, so that the text is cut between its
    // items, not inside one (none, the default: where the room ends).
    void setElideAfter(QChar mark);
    QChar elideAfter() const { return m_elideAfter; }
    // A word-wrapped label breaks its lines at any character, not only between words (so a
    // height reckoned from the text's width holds it).
    void setWrapAnywhere(bool on);
    bool wrapAnywhere() const { return m_wrapAnywhere; }
    // A label turned on its side: the text reads upwards along the label's height, on one line
    // when it fits, else broken between words into lines across the width (a narrow upright strip
    // then shows words whole rather than a letter or two to a line). Off by default.
    void setSideways(bool on);
    bool sideways() const { return m_sideways; }
    // The lines a word-wrapped text is drawn in within a box: as many as its height holds (one
    // at least); when the text does not end there, the last of them ends in the cut mode's
    // ellipsis. A word-wrapped label with a cut mode paints these. Broken anywhere, a line never
    // starts with a closing mark (a comma, a colon, a closing bracket): the character before it
    // goes down with it. Cut on the right with a mark given, the last line ends after the last
    // such mark that leaves room for the ellipsis (where the line has one).
    static QStringList wrappedLines(const QString& text, const QFont& font, const QSize& box, bool anywhere,
                                    Qt::TextElideMode mode, QChar elideAfter = QChar());

    void setStringValue(const QString& text) { setText(text); }
    QString stringValue() const { return text(); }

    bool acceptsFirstMouse() const { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Sends the action when target and action are set; true when sent.
    bool sendAction();

private:
    void initLabel();

    QPointer<QObject> m_target;
    Action m_action;
    qv::WeakDelegate<QVLabelDelegate> m_delegate;
    qv::ThemeColor m_textColor;
    qv::ThemeColor m_backgroundColor;
    Qt::TextElideMode m_elide = Qt::ElideNone;
    QChar m_elideAfter;
    bool m_wrapAnywhere = false;
    bool m_sideways = false;
};
