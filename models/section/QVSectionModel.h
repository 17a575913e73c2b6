#pragma once

#include <QString>
#include <QVariantList>

// A section of a sectioned list as its owner keeps it: the title, whether it is open, and the
// models of its rows.
class QVSectionModel {
public:
    QVSectionModel() = default;
    QVSectionModel(const QString& title, bool expand) : m_sectionTitle(title), m_expand(expand) {}
    virtual ~QVSectionModel() = default;

    const QString& sectionTitle() const { return m_sectionTitle; }
    void setSectionTitle(const QString& title) { m_sectionTitle = title; }
    bool expand() const { return m_expand; }
    void setExpand(bool on) { m_expand = on; }
    const QVariantList& cellModels() const { return m_cellModels; }
    void setCellModels(const QVariantList& models) { m_cellModels = models; }

private:
    QString m_sectionTitle;
    bool m_expand = false;
    QVariantList m_cellModels;
};
