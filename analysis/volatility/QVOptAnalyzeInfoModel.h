#pragma once

#include <QColor>
#include <QString>

#include <memory>

// One row of the option charts' hover box: a label, a value and, when the box shows them, the
// colour of the square that names the row's series. The hosts build the rows afresh on every
// pointer move; the box keeps the list it was last given.
class QVOptAnalyzeInfoModel {
public:
    QString leftTitle;
    QString rightTitle;
    // Invalid (none) leaves the square transparent.
    QColor colorPiece;

    static std::shared_ptr<QVOptAnalyzeInfoModel> modelWithTitle(const QString& title, const QString& subTitle)
    {
        auto model = std::make_shared<QVOptAnalyzeInfoModel>();
        model->leftTitle = title;
        model->rightTitle = subTitle;
        return model;
    }
};
using QVOptAnalyzeInfoModelPtr = std::shared_ptr<QVOptAnalyzeInfoModel>;
