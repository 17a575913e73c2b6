#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;

// One row of the shortcut help: the key (or number code) on the left, its meaning on the right.
class QVShortcutKeyHelpCell : public QWidget {
    Q_OBJECT
public:
    explicit QVShortcutKeyHelpCell(QWidget* parent = nullptr);

    // {"shortkey", "info"}; a label keeps its text when its value is not a non-empty text.
    void setObjDict(const QVariantMap& row);
    const QVariantMap& objDict() const { return m_objDict; }
    QLabel* leftLabel() const { return m_leftLabel; }
    QLabel* rightLabel() const { return m_rightLabel; }
    // Black on a plain row, white on the chosen one.
    void setTextColor(const QColor& color);

private:
    QLabel* m_leftLabel;
    QLabel* m_rightLabel;
    QVariantMap m_objDict;
};
