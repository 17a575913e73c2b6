#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;

// The kit's base view: a background colour painted behind its content, a settable tag found
// again with viewWithTag, and a draw block that replaces the view's own drawing. Plain instances
// serve as separator lines and coloured panels; buttons, bars and charts derive from it and
// paint in paintContent(). Repaints when the skin changes, so named colours follow it.
class QVBaseView : public QWidget {
    Q_OBJECT
public:
    explicit QVBaseView(QWidget* parent = nullptr);
    ~QVBaseView() override;

    // The colour behind the content; an unset colour paints nothing.
    void setBackgroundColor(const qv::ThemeColor& color);
    QColor backgroundColor() const { return m_backgroundColor.color(); }
    const qv::ThemeColor& backgroundThemeColor() const { return m_backgroundColor; }

    void setTag(qint64 tag);
    qint64 tag() const;
    // This view or the first descendant carrying the tag; null when none does.
    QWidget* viewWithTag(qint64 tag);

    // When set, the block draws the content instead of paintContent(); the background is still
    // painted first.
    using DrawBlock = std::function<void(QPainter& painter)>;
    void setDrawBlock(DrawBlock block);
    const DrawBlock& drawBlock() const { return m_drawBlock; }

    // Opacity of the view and its children, 0...1 (1 until set).
    void setAlpha(double alpha);
    double alphaValue() const { return m_alpha; }

    // Clicks in an inactive window reach the view (always so with Qt).
    bool acceptsFirstMouse() const { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The view's own drawing, after the background. Nothing by default.
    virtual void paintContent(QPainter& painter);

private:
    qv::ThemeColor m_backgroundColor;
    DrawBlock m_drawBlock;
    double m_alpha = 1.0;
    QGraphicsOpacityEffect* m_opacity = nullptr;
};
