#pragma once

#include <QImage>
#include <QString>
#include <QVariantList>

// A panel template as the template gallery hands it to the workspace: a custom template (kind 0)
// carries its stored card entry as compact JSON text; the system kinds carry only their name and
// kind. A plain value; the card made from it is built by QVPanelPreConverter.
class QVPanelModel {
public:
    // The stored card entry of a custom template (kind 0); empty for the other kinds.
    QString moduleOriginJsonData() const { return m_moduleOriginJsonData; }
    void setModuleOriginJsonData(const QString& v) { m_moduleOriginJsonData = v; }
    // The template's name; becomes the card's name.
    QString panelName() const { return m_panelName; }
    void setPanelName(const QString& v) { m_panelName = v; }
    // Template kind (0 custom, 1000 blank, 1002-1005 trade layouts, 2000 multi-stock, 2001 detail).
    qint64 customPanelType() const { return m_customPanelType; }
    void setCustomPanelType(qint64 v) { m_customPanelType = v; }
    QImage thumbImg() const { return m_thumbImg; }
    void setThumbImg(const QImage& v) { m_thumbImg = v; }

    // Declared with the record and kept with it; nothing reads them.
    qint64 transferShow() const { return m_transferShow; }
    void setTransferShow(qint64 v) { m_transferShow = v; }
    QVariantList moduleArr() const { return m_moduleArr; }
    void setModuleArr(const QVariantList& v) { m_moduleArr = v; }
    QString subTitle() const { return m_subTitle; }
    void setSubTitle(const QString& v) { m_subTitle = v; }

private:
    QString m_moduleOriginJsonData;
    QString m_panelName;
    qint64 m_customPanelType = 0;
    QImage m_thumbImg;
    qint64 m_transferShow = 0;
    QVariantList m_moduleArr;
    QString m_subTitle;
};
