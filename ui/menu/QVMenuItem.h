#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>

#include <memory>

class QVMenuWindowCtr;

// One row of a menu window: its texts, icons, kind and an optional submenu that opens beside it.
// Owners build the list at every opening; the menu keeps its own copy of the list.
class QVMenuItem {
public:
    enum ItemType { Default = 0, Search = 1, DetailClick = 2, Separator = 3, EditLine = 4 };
    static inline const QString kSeparatorTitle = QStringLiteral("--[SEPERATOR]--");

    explicit QVMenuItem(const QString& title = {});
    // A search row: the code as title, with name and market.
    QVMenuItem(const QString& code, const QString& name, const QString& market);
    static std::shared_ptr<QVMenuItem> seperatorItem();
    static std::shared_ptr<QVMenuItem> drawEditLineItem(int lineIdx, double lineWidth);

    bool isSeparatorItem() const { return itemType == Separator; }
    // The sub-title as shown: a non-empty text, else nothing.
    QString shownSubTitle() const;

    QString title;
    QVariant subTitle;
    QIcon image, highlightedImage, detailImage, highlightedDetailImage;
    bool showIcon = false;
    bool showDetailIcon = false;
    bool enabled = true;
    std::shared_ptr<QVMenuWindowCtr> submenu;
    qint64 tag = 0;
    int itemType = Default;
    QString name, market;
    double lineWidth = 0;
    int lineIdx = 0;
};

using QVMenuItemList = QList<std::shared_ptr<QVMenuItem>>;
