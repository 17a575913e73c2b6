#pragma once

#include "strategy/model/similar/QVKSimilarFormatHandler.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The small window shown while a pattern pick runs: an icon, the tip, a progress indicator (in
// tenths of a percent) and Cancel. It floats one level above normal windows and is not modal.
class QVKSimilarProgressWC : public QWidget, public QVKSimilarProgressView {
    Q_OBJECT
public:
    explicit QVKSimilarProgressWC(QWidget* parent = nullptr);

    void showInFront() override;
    void close() override { QWidget::close(); }
    bool isVisible() const override { return QWidget::isVisible(); }
    void setProgress(double percent) override;
    void stopAnimation() override;
    void setCancelBlock(std::function<void()> block) override { m_cancelBlock = std::move(block); }

    QLabel* lblTips() const { return m_lblTips; }
    QProgressBar* progress() const { return m_progress; }
    QPushButton* btnCancel() const { return m_btnCancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void cancelAction();
    void applySkin();

    QLabel* m_imgIcon = nullptr;
    QLabel* m_lblTips = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_btnCancel = nullptr;
    std::function<void()> m_cancelBlock;
};
