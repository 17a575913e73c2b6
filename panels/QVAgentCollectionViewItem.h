#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

// One cell of the template gallery: the thumbnail, the name under it, the kind badge, and for
// custom templates a delete and an edit button shown while the pointer is over the cell, with the
// name edited in place. A press with a click count of two or more reports a double click (a
// triple click reports two); a press first commits a running rename.
class QVAgentCollectionViewItem : public QWidget {
    Q_OBJECT
public:
    explicit QVAgentCollectionViewItem(QWidget* parent = nullptr);

    void setCustomPanelType(qint64 kind);
    qint64 customPanelType() const { return m_customPanelType; }
    void setSupportEdit(bool on);
    bool supportEdit() const { return m_supportEdit; }
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    bool isHoverIn() const { return m_hover; }
    void setName(const QString& name);
    QString name() const;
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    void setThumbnail(const QImage& image);

    void editAction();
    void endEditingAction();
    bool isEditing() const;

    QToolButton* btnDel() const { return m_btnDel; }
    QToolButton* btnEdit() const { return m_btnEdit; }
    QLabel* badge() const { return m_badge; }
    QLineEdit* tmpEdit() const { return m_tmpEdit; }
    // The border colour's theme name now.
    QString borderThemeName() const;

    std::function<void(QVAgentCollectionViewItem*)> doubleClickBlock;
    std::function<void(QVAgentCollectionViewItem*)> deleteBlock;
    std::function<void(QVAgentCollectionViewItem*)> editFinishedBlock;
    std::function<void(QVAgentCollectionViewItem*)> pressBlock;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void handlePress(QMouseEvent* event);
    void hoverChanged();
    // The label's and the badge's colours of the current skin.
    void applySkinColours();

    qint64 m_customPanelType = -1;
    bool m_supportEdit = false;
    bool m_selected = false;
    bool m_hover = false;
    QString m_identifier;
    QImage m_thumb;
    QLabel* m_label = nullptr;
    QLabel* m_badge = nullptr;
    QToolButton* m_btnDel = nullptr;
    QToolButton* m_btnEdit = nullptr;
    QLineEdit* m_tmpEdit = nullptr;
    quint64 m_lastPressTime = 0;
    QPointF m_lastPressPos;
    int m_clickCount = 0;
};
