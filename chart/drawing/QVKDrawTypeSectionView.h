#pragma once

// One section of the drawing palette: a separator line, an optional title and one tool button
// per tool code. Tagged 's','e','c','t' + its index; built and laid out by QVKDrawTypesView.

#include "ui/controls/QVBaseView.h"

#include <QList>

class QVLabel;
class QVSelTipsButton;

class QVKDrawTypeSectionView : public QVBaseView {
    Q_OBJECT
public:
    // Tags of the section, its separator and its title ('sect', 'line', 'titl').
    static constexpr qint64 kSectionTag = 1936024436;
    static constexpr qint64 kLineTag = 1818848869;
    static constexpr qint64 kTitleTag = 1953068140;

    explicit QVKDrawTypeSectionView(QWidget* parent = nullptr);

    QVBaseView* lineView() const { return m_line; }
    QVLabel* titleLabel() const { return m_title; }
    void setTitle(const QString& title);
    void addButton(QVSelTipsButton* button);
    const QList<QVSelTipsButton*>& buttons() const { return m_buttons; }

private:
    QVBaseView* m_line = nullptr;
    QVLabel* m_title = nullptr;
    QList<QVSelTipsButton*> m_buttons;
};
