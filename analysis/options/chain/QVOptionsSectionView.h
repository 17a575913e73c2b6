#pragma once

#include "ui/section/QVSectionTableRowView.h"
#include "ui/section/QVSectionTableViewSectionHeader.h"

#include <functional>
#include <memory>

class QLabel;
class QVLabel;
class QVOptionDateModel;

// The header of one expiry section of the option chain in list mode: the expand arrow and the
// expiry's title (in the focus colour while a leg of it is picked); a press runs the click
// closure with the section index.
class QVOptionsSectionView : public QVSectionTableViewSectionHeader {
    Q_OBJECT
public:
    explicit QVOptionsSectionView(QWidget* parent = nullptr);
    ~QVOptionsSectionView() override;

    void setModel(const std::shared_ptr<QVOptionDateModel>& model);
    const std::shared_ptr<QVOptionDateModel>& model() const { return m_model; }
    QVLabel* dateLabel() const { return m_dateLabel; }
    QLabel* expandImgView() const { return m_expandImgView; }
    void setClickBlock(std::function<void(int section)> block) { m_clickBlock = std::move(block); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<QVOptionDateModel> m_model;
    QVLabel* m_dateLabel = nullptr;
    QLabel* m_expandImgView = nullptr;
    QWidget* m_line = nullptr;
    std::function<void(int)> m_clickBlock;
};

// A row of the combination builder's side tables: the row, then a 1.5-point frame in the colour
// the table gives its index path (a picked leg's), none without one.
class QVOptsChainRowView : public QVSectionTableRowView {
    Q_OBJECT
public:
    explicit QVOptsChainRowView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
