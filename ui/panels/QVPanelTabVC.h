#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QScrollArea;

// One style of the style picker: its image, drawn marked while it is the current style; a press
// reports its index.
class QVPanelTabItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 100;
    explicit QVPanelTabItem(QWidget* parent = nullptr);

    void setSelState(bool on);
    bool selState() const { return m_selState; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    void setImageName(const QString& name);
    QString imageName() const { return m_imageName; }
    std::function<void(const QString& identifier)> itemSelIndexBlock;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_selState = false;
    QString m_identifier;
    QString m_imageName;
};

// The small grid of style images from which a module's display style is picked: it marks the
// current style and reports the index pressed (the host's action runs before the grid redraws).
class QVPanelTabVC : public QWidget {
    Q_OBJECT
public:
    static QVPanelTabVC* createPanelTabWithImageArray(const QStringList& images, QWidget* parent = nullptr);
    explicit QVPanelTabVC(const QStringList& images, QWidget* parent = nullptr);

    int selectIndex() const { return m_selectIndex; }
    void setSelectIndex(int index) { m_selectIndex = index; }
    void setItemSelIndexBlock(std::function<void(int)> block) { m_itemSelIndexBlock = std::move(block); }
    void selectItemReloadData(int index);
    void reloadData();
    const QList<QVPanelTabItem*>& items() const { return m_items; }
    const QStringList& imageArray() const { return m_imageArray; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItems();

    QStringList m_imageArray;
    int m_selectIndex = 0;
    std::function<void(int)> m_itemSelIndexBlock;
    QList<QVPanelTabItem*> m_items;
};
