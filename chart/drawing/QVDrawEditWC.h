#pragma once

// The drawing edit window of one chart: a small draggable window floating over the chart's
// window while a drawing is selected, holding the bar that fits the drawing (marks, text notes,
// every other tool). A bar's report becomes the chart's report, and each style choice is kept as
// the account's last drawing style ("QVKDrawPre") for the next drawing. Dragging the window
// closes any open menu. Main thread only.

#include "chart/drawing/QVDrawEditView.h"
#include "chart/model/QVKDrawItem.h"
#include "ui/common/WeakDelegate.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QVDrawEditWC;
#include "ui/windows/QVMobileEditWin.h"

class QVDrawEditWCDelegate {
public:
    virtual ~QVDrawEditWCDelegate() = default;
    virtual void kDrawEditWcClickColor(QVDrawEditWC*, const QColor&) {}
    virtual void kDrawEditWcClickLineWidth(QVDrawEditWC*, double) {}
    virtual void kDrawEditWcClickLineType(QVDrawEditWC*, qint64) {}
    virtual void kDrawEditWcClickFontSize(QVDrawEditWC*, double) {}
    virtual void kDrawEditWcClickEdit(QVDrawEditWC*) {}
    virtual void kDrawEditClickedDelete(QVDrawEditWC*) {}
};

class QVDrawEditWC : public QObject, public EditViewDelegate {
    Q_OBJECT
public:
    // `parentWindow`: the chart's window the edit window floats over.
    explicit QVDrawEditWC(QWidget* parentWindow = nullptr);
    ~QVDrawEditWC() override;

    void setDelegate(QVDrawEditWCDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<QVKDrawItem>& drawItem() const { return m_item; }
    // Shows the drawing in its bar; the window takes the bar's size, keeping its origin.
    void setDrawItem(const std::shared_ptr<QVKDrawItem>& item);
    // The bar for the current drawing.
    QVDrawEditView* content() const;
    QVDrawEditView* lineEditView() const { return m_line; }
    QVDrawEditView* txtEditView() const { return m_txt; }
    QVDrawEditView* upDownEditView() const { return m_upDown; }
    QVMobileEditWin* window() const { return m_window; }
    void closeAllMenu();
    // Shows the window over the chart's window (placed once, above the chart's top-right part
    // and clear of keepClear, the drawing palette's place on the screen; then where the user left
    // it), the keyboard staying with the chart.
    void showOver(QWidget* chart, const QRect& keepClear = {});
    void closeWindow();
    bool isShown() const;

    // EditViewDelegate
    void editViewClickColor(QVDrawEditView*, const QColor& color) override;
    void editViewClickLineWidth(QVDrawEditView*, double width) override;
    void editViewClickLineType(QVDrawEditView*, qint64 type) override;
    void editViewClickFontSize(QVDrawEditView*, double size) override;
    void editViewClickEdit(QVDrawEditView*) override;
    bool editViewClickDelete(QVDrawEditView*) override;

private:
    void storeStyle(const char* key, const QVariant& value);

    qv::WeakDelegate<QVDrawEditWCDelegate> m_delegate;
    std::shared_ptr<QVKDrawItem> m_item;
    QPointer<QVMobileEditWin> m_window;
    QVDrawEditView* m_line = nullptr;
    QVDrawEditView* m_txt = nullptr;
    QVDrawEditView* m_upDown = nullptr;
    bool m_placed = false;
};
