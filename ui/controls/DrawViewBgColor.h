#pragma once

#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DrawViewBgColor;
class QAction;
class QMenu;
class QMouseEvent;

// Click notices of a background view. Both optional.
class QVDrawViewiewDelegate {
public:
    virtual ~QVDrawViewiewDelegate() = default;
    // After the view's own press handling.
    virtual void DrawViewClick(DrawViewBgColor* view, QMouseEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
    // First, on every right-button release.
    virtual void drawViewActionRightMouseUp(DrawViewBgColor* view, QMouseEvent* event)
    {
        Q_UNUSED(view);
        Q_UNUSED(event);
    }
};

// A plain coloured background used behind and between many trade, quote-panel and status-bar
// views. As the background of a panel-workspace card it offers "复制" (copy) and "粘贴" (paste)
// on a right click and posts the choice as "DealClipboardName" for the workspace to carry out.
class DrawViewBgColor : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDealClipboardName = "DealClipboardName";

    // With no colour the skin's "kTheme_f_main" (following skin changes).
    explicit DrawViewBgColor(QWidget* parent = nullptr);
    explicit DrawViewBgColor(const QColor& bgColor, QWidget* parent = nullptr);
    ~DrawViewBgColor() override;

    QColor bgColor() const;
    void setBgColor(const QColor& color);

    void setDelegate(QVDrawViewiewDelegate* delegate) { m_delegate.set(delegate); }
    QVDrawViewiewDelegate* delegate() const { return m_delegate.get(); }

    bool needRightMouseMenu() const { return m_needRightMouseMenu; }
    void setNeedRightMouseMenu(bool need) { m_needRightMouseMenu = need; }

    // Supplies the card's description: its "control" list holds the card's class name first.
    using PanelCreateNeedDataBlock = std::function<QVariantMap()>;
    void setPanelCreateNeedDataBlock(PanelCreateNeedDataBlock block) { m_panelBlock = std::move(block); }
    const PanelCreateNeedDataBlock& panelCreateNeedDataBlock() const { return m_panelBlock; }

    // A free text the owner keeps on the view (not drawn).
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    // The right-click menu, made on first use and reused.
    QMenu* minutesKMenu();

    // The card's class name from its description; empty when there is none.
    QString currentFatherClassName() const;

    // The action of both menu items: posts the card's "control" list with the new card frame
    // inserted at index 1 (tag 0 copy, 1 paste).
    void minutesItemClick(QAction* item);

    // The frame of a pasted card [x, y, w, h]: the card's size grown by 4, centred in the canvas
    // (the card's grandparent's parent).
    static QVariantList pastedCardFrame(const QSize& cardSize, const QSize& canvasSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showCardMenu(QMouseEvent* event);

    QColor m_bgColor;
    qv::WeakDelegate<QVDrawViewiewDelegate> m_delegate;
    bool m_needRightMouseMenu = false;
    PanelCreateNeedDataBlock m_panelBlock;
    QString m_text;
    QPointer<QMenu> m_menu;
};
