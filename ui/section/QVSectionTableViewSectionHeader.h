#pragma once

#include <QColor>
#include <QWidget>

// The base of a section table's section header views: a background colour, the owner's section
// index, and whether the table has pinned it to the top of the rows (style 1). Subclasses
// build their content in their constructors and may react to pinning in the two hooks.
class QVSectionTableViewSectionHeader : public QWidget {
    Q_OBJECT
public:
    explicit QVSectionTableViewSectionHeader(QWidget* parent = nullptr);

    void setBgColor(const QColor& color);
    const QColor& bgColor() const { return m_bgColor; }
    void setSectionIdx(int index) { m_sectionIdx = index; }
    int sectionIdx() const { return m_sectionIdx; }
    // Calls the hook matching a change, then stores the value.
    void setPinnedToViewport(bool pinned);
    bool isPinnedToViewport() const { return m_pinned; }

protected:
    virtual void headerWillBecomePinned() { update(); }
    virtual void headerWillBecomeUnpinned() { update(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_bgColor;
    int m_sectionIdx = 0;
    bool m_pinned = false;
};
