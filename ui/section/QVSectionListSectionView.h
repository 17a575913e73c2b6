#pragma once

#include "ui/common/WeakDelegate.h"
#include "models/section/QVPickerSectionModel.h"

#include <QColor>
#include <QWidget>

#include <memory>

class QLabel;
class QVButton;
class QVLabel;
class QVSectionListSectionView;

// Told when the user opens or closes a section.
class QVSectionListSectionViewDelegate {
public:
    virtual ~QVSectionListSectionViewDelegate() = default;
    virtual void sectionHeaderViewDidClickExpandEvent(QVSectionListSectionView* header, bool expanded)
    {
        Q_UNUSED(header); Q_UNUSED(expanded);
    }
};

// The collapsible header of a sectioned list's section: its title with the number of changed
// rows, and a fold icon; a click (or Space and Return with the focus) opens or closes the
// section, writes the state into the section's model and tells the delegate.
class QVSectionListSectionView : public QWidget {
    Q_OBJECT
public:
    explicit QVSectionListSectionView(QWidget* parent = nullptr);
    ~QVSectionListSectionView() override;

    void setExpand(bool on);
    bool expand() const { return m_expand; }
    void setSection(qint64 section) { m_section = section; }
    qint64 section() const { return m_section; }
    void setBackgroundColor(const QColor& color);
    const QColor& backgroundColor() const { return m_backgroundColor; }
    // Title (with "(n)" for n changed rows) and open state come from the model.
    void setSectionModel(std::shared_ptr<QVPickerSectionModel> model);
    const std::shared_ptr<QVPickerSectionModel>& sectionModel() const { return m_sectionModel; }
    void setDelegate(QVSectionListSectionViewDelegate* d) { m_delegate = d; }
    QVSectionListSectionViewDelegate* delegate() const { return m_delegate.get(); }

    void expandBtnClick();
    // Opens the section and reports it, also when it was open.
    void expandSectionView();

    QVLabel* titleLabel() const { return m_titleLabel; }
    QLabel* iconView() const { return m_iconView; }
    QVButton* expandBtn() const { return m_expandBtn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void report();
    void updateIcon();

    bool m_expand = false;
    qint64 m_section = 0;
    QColor m_backgroundColor;
    std::shared_ptr<QVPickerSectionModel> m_sectionModel;
    qv::WeakDelegate<QVSectionListSectionViewDelegate> m_delegate;
    QVLabel* m_titleLabel = nullptr;
    QLabel* m_iconView = nullptr;
    QVButton* m_expandBtn = nullptr;
};
