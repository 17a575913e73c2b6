#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBaseView;

// A trade tool window with a themed title bar of a height its owner chooses: a bar in
// "kTheme_pop_tit" with the title centred on it in "kTheme_entrust_tit" and a separator line along its bottom,
// over the owner's content. The window manager keeps its own frame buttons (close, minimise,
// zoom, as the owner allows them); no other title-bar button is offered. The window is built
// when first shown (or by loadWindow), which applies the frame given at creation; the title may
// be set before or after that. Owners create it once and reuse it; closing only hides it.
class QVTradModOrdeWindow : public QWidget {
    Q_OBJECT
public:
    QVTradModOrdeWindow(const QRect& frame, double titleBarHeight, QWidget* parent = nullptr);
    ~QVTradModOrdeWindow() override;

    // Shows the title at once once the bar exists, else when the window loads.
    void setTitleName(const QString& title);
    QString titleName() const { return m_titleName; }
    // Builds the bar again (after the owner changed the window's layout).
    void resetTitBarViewFrame();
    // Applies the frame and builds the bar (once).
    void loadWindow();
    bool isWindowLoaded() const { return m_loaded; }

    double titleBarHeight() const { return m_height; }
    void setTitleBarHeight(double height);
    // The bar, its title and the area below it for the owner's content.
    QVBaseView* barView() const { return m_barView; }
    QLabel* titleLabel() const { return m_label; }
    QWidget* contentView() const { return m_contentView; }
    // The title bar's rectangle (window coordinates).
    QRect titleBarRect() const;
    // A close button at the bar's right end, and Escape closing the window: for owners whose
    // content has no cancel of its own (the window manager's frame is not always there).
    void setCloseButtonShown(bool on);
    QToolButton* closeButton() const { return m_closeBtn; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Builds the bar: background, title, separator and the frame buttons.
    virtual void setUpTitleBar();

private:
    void layoutBar();
    void styleCloseButton();

    QRect m_frame;
    double m_height = 0;
    QString m_titleName;
    bool m_loaded = false;
    QVBaseView* m_barView = nullptr;
    QLabel* m_label = nullptr;
    QVBaseView* m_line = nullptr;
    QToolButton* m_closeBtn = nullptr;
    bool m_closeShown = false;
    QWidget* m_contentView = nullptr;
};
