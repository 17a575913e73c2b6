#pragma once

#include <QString>

#include <memory>

// One option of a select view: its title and whether it is the chosen one.
class QVSelectModel {
public:
    QVSelectModel() = default;
    static std::shared_ptr<QVSelectModel> modelWithTitle(const QString& title);

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    bool selected() const { return m_selected; }
    void setSelected(bool on) { m_selected = on; }

private:
    QString m_title;
    bool m_selected = false;
};

using QVSelectModelPtr = std::shared_ptr<QVSelectModel>;
