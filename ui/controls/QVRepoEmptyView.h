#pragma once

#include <QWidget>

class QVLabel;
class QVMobileImgView;

// The "暂无数据" view: an 80-point image centred in the view and a text 5 points below it.
class QVRepoEmptyView : public QWidget {
    Q_OBJECT
public:
    explicit QVRepoEmptyView(QWidget* parent = nullptr);

    // An empty text keeps the shown one.
    void setTitle(const QString& title);
    void setImage(const QPixmap& image);
    QVMobileImgView* imageView() const { return m_imageView; }
    QVLabel* titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVMobileImgView* m_imageView = nullptr;
    QVLabel* m_titleLabel = nullptr;
};
