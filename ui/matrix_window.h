#pragma once

// A window beside the main one that shows the last analysis's hop matrix as a picture
// (ui/matrix_picture.h), or its detours, and saves it as SVG or PNG. A tooltip names the pair
// under the pointer and its value; a double click on a pair asks for its search step by step.
// It keeps copies of the matrices, so it outlives a new analysis or a closed drawing.

#include "graph/hop_matrix.h"
#include "ui/matrix_picture.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QHelpEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QScrollArea;

namespace ui {

class MatrixWindow : public QWidget
{
    Q_OBJECT

public:
    // detours in the shape of hops, as graph::DetourMatrix gives them.
    MatrixWindow(graph::HopMatrix hops, graph::HopMatrix detours, QWidget *owner);

    MatrixPicture picture() const;
    bool showsDetours() const;
    void setShowDetours(bool detours);

    // Saves the picture as shown to path, reporting a failure through ui::ReportError.
    bool savePicture(const QString &path);
    // Asks for a file and saves the picture there.
    void savePictureAs();

    // The text of the tooltip over the pair's square; empty on the diagonal.
    QString pairText(int32_t start, int32_t target) const;

    QLabel *pictureView() const { return view_; }
    QCheckBox *detoursBox() const { return detours_; }
    QPushButton *saveButton() const { return save_; }

signals:
    void searchRequested(int32_t start, int32_t target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void placeBeside(const QWidget *owner);
    void showPicture();
    void showPairTip(QHelpEvent *event);
    void requestSearch(QMouseEvent *event);

    const graph::HopMatrix hopMatrix_;
    const graph::HopMatrix detourMatrix_;

    QCheckBox *detours_ = nullptr;
    QPushButton *save_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QLabel *view_ = nullptr;
};

} // namespace ui
