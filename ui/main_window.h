#pragma once

// The main window: the drawing panel tiled with terrain cells, the result list, the toolbar,
// three group boxes of controls and hints. It owns the network and the search state and is
// what the analysis draws on. Its handlers are the entry points of every command and
// gesture; the cell grid, the node layer and the drag controller do the work, the document
// keeps the drawing's file, and the views of the analysis and the window's other commands
// are controllers of their own that the form wires to its controls.

#include "graph/Node.h"
#include "graph/reachability.h"
#include "network/network_file.h"
#include "ui/analysis_progress.h"
#include "ui/drawing_file.h"
#include "ui/drawing_history.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QToolButton;
class QUndoStack;
class TCell;

namespace ui {
class CellGrid;
class DragController;
class EdgeImage;
class LargeChangeScrollBar;
class NodeControl;
class NodeLayer;
class AnalysisViews;
class DrawingDocument;
class MatrixWindow;
class PointerRouter;
class SearchWatch;
class RouteOverlay;
class ResultList;
class WindowCommands;
} // namespace ui

class TForm1 : public QWidget, public graph::AnalysisDisplay, private ui::DrawingEditor
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    QWidget *ToolBar1 = nullptr;
    QWidget *ToolButton3 = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *TB_findPath = nullptr;
    // The commands that have a shortcut, as buttons: Ctrl+O, Ctrl+S and F1.
    QToolButton *TB_open = nullptr;
    QToolButton *TB_save = nullptr;
    // The drawing's history: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y.
    QToolButton *TB_undo = nullptr;
    QToolButton *TB_redo = nullptr;
    QToolButton *TB_help = nullptr;
    // The pictures: the drawing (Ctrl+E) and the last analysis's matrix; and the drawing as a
    // web page.
    QToolButton *TB_picture = nullptr;
    QToolButton *TB_matrix = nullptr;
    QToolButton *TB_webPage = nullptr;
    QFrame *ZeichenPanel = nullptr;
    ui::ResultList *DataView = nullptr;
    QGroupBox *GB_Zellen = nullptr;
    QLabel *Lbl_ZellTest1 = nullptr;
    QLabel *Lbl_ZellTest2 = nullptr;
    ui::LargeChangeScrollBar *sb_Zellen = nullptr;
    QLabel *lbl_zM = nullptr;
    QGroupBox *GB_Data = nullptr;
    QPushButton *B_DataDelete = nullptr;
    QGroupBox *BG_Nodes = nullptr;
    QLabel *Lbl_NodeText1 = nullptr;
    QLabel *Lbl_NodeText2 = nullptr;
    QLabel *Lbl_NodeText3 = nullptr;
    std::vector<QPixmap> ImageList1;
    ui::EdgeImage *EdgeLayer = nullptr;

    graph::NodeList Nodes;
    graph::SearchPair Search; // the last pair the analysis searched
    // The threads of "fP" and how long it runs before it shows its progress.
    ui::AnalysisSettings &analysisSettings() { return analysisSettings_; }

    // The client area of ZeichenPanel, inside its sunken edge: the parent of the cells and of
    // everything else on the panel, so that a child's position is its panel position.
    QWidget *panelClient() const { return panelClient_; }
    // The cells with PointerX and PointerY; the nodes' controls, kept in step with Nodes;
    // Dragging and DragSource.
    ui::CellGrid &cellGrid() const { return *cellGrid_; }
    ui::NodeLayer &nodeLayer() const { return *nodeLayer_; }
    ui::DragController &dragController() const { return *dragController_; }

    void FormCreate();
    void FormDestroy();
    void TB_findPathClick();
    void ToolButton1Click();
    void B_DataDeleteClick();
    void sb_ZellenChange();
    void BuildCellGrid();
    void CellMouseMove(TCell &cell, QMouseEvent *event);
    void CellMouseUp(TCell &cell, QMouseEvent *event);
    void ShowCellProperties(TCell &cell);
    // Creates a node centred at (PointerX, PointerY).
    void CreateNodeAtPointer();
    void CreateEdgeLayer();
    void NodeMouseDown(ui::NodeControl &node, QMouseEvent *event);
    void NodeMouseMove(ui::NodeControl &node, QMouseEvent *event);
    void NodeMouseUp(ui::NodeControl &node, QMouseEvent *event);

    // Replaces the drawing, as the clear command does, with the network and cells of the file,
    // which is read and checked whole first; false, after the message, when it cannot be. The
    // window is then the file's, and its title names it.
    bool OpenNetworkFile(const QString &path);
    // Writes the network and the cells; false, after the message, when it cannot be saved. The
    // old file stays whole then. Saved, the window is the file's.
    bool SaveNetworkFile(const QString &path);
    // Ctrl+Shift+O: the drawing last kept unsaved, in place of this one, still never saved; one
    // step of the history, which undo takes back.
    bool OpenUnsavedDrawing();
    // The last step of the drawing's history taken back, and taken again; nothing while a drag
    // is on or where there is no step.
    void UndoStep();
    void RedoStep();
    QUndoStack &history();

    // The file the drawing was last opened from or saved to; empty when there is none, or
    // since the clear command.
    const QString &drawingFile() const;
    // The nodes' ids, one per node: a file's as it gave them, a placed node's its number.
    std::vector<network::NodeId> nodeIds() const;
    // The drawing of that file has had a node placed, moved or joined, or a cell painted, since
    // it was opened or saved.
    bool drawingChanged() const;

    // What a hop count's hover and double click show, for a pair of the last analysis: its
    // route on the panel, and the window that replays its search with its marks on the panel,
    // made but not shown (nullptr when there is no analysis of the nodes shown).
    void showPairRoute(int32_t start, int32_t target);
    ui::SearchWatch *watchPair(int32_t start, int32_t target);
    // The last analysis's matrix, or its detours, saved as a picture; false, with a line in
    // error, when it cannot be, or when there is no analysis.
    bool saveMatrixPicture(const QString &path, bool detours, QString &error) const;
    ui::MatrixWindow *matrixWindow() const;

    void DrawEdges() override;
    void ShowTotalLabel(graph::TNode &node) override;
    void DrawNumber(graph::TNode &node) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The drawing's history changes the drawing through these.
    void placeNode(QPoint centre) override;
    void removeLastNode() override;
    void moveNode(int32_t node, QPoint centre) override;
    void setLinks(int32_t node, std::vector<int32_t> links) override;
    void setCell(int32_t cell, std::optional<int32_t> value) override;
    ui::DrawingState drawing() const override;
    void showDrawing(const ui::DrawingState &state) override;
    void drawn() override;
    ui::ClearedDrawing takeDrawing() override;
    void giveBackDrawing(ui::ClearedDrawing drawing) override;
    // The moves of the drag that a release ends, and the join it made, as one step.
    void recordDrag(const std::vector<int32_t> &sourceBefore, int32_t source);
    void createHistoryButtons();
    void showHistoryTips();

    void createControls();
    void fitFrame();
    void createToolBar();
    void createDrawingPanel();
    void createResultList();
    void createCellsGroup();
    void createDataGroup();
    void createNodesGroup();
    // Ctrl+O and Ctrl+S ask for a file and open or save the drawing; F1 shows the help.
    void createFileShortcuts();
    void openNetworkDialog();
    void saveNetworkDialog();
    // The clear command's work: a drawing that belongs to no file is kept first.
    void clearDrawing();
    // The nodes and cells of a drawing read from a file, in place of the cleared ones.
    void showDrawing(ui::Drawing drawing);
    // Brings every node onto the panel as a file's centres are fitted, links and numbers kept.
    void fitDrawing();

    QWidget *panelClient_ = nullptr;
    std::unique_ptr<ui::CellGrid> cellGrid_;
    std::unique_ptr<ui::NodeLayer> nodeLayer_;
    std::unique_ptr<ui::DragController> dragController_;
    ui::PointerRouter *router_ = nullptr;
    ui::RouteOverlay *routeOverlay_ = nullptr;
    std::unique_ptr<ui::DrawingDocument> document_;
    ui::AnalysisViews *views_ = nullptr;
    ui::WindowCommands *commands_ = nullptr;
    ui::AnalysisSettings analysisSettings_;
    bool shown_ = false;
    bool frameFitted_ = false;
    // While an analysis runs, its redraws of the links after every search only mark the layer
    // stale: nothing moves and nothing is shown until it ends, so one drawing at the end
    // leaves the same picture.
    bool analysing_ = false;
    bool edgesStale_ = false;
    // Where each node the drag has moved was when it began.
    std::map<int32_t, QPoint> dragOrigins_;
    // The cells a Shift-stroke paints are one step: the stroke's number goes up when Shift is
    // released, a move comes without it, or the pointer leaves the panel.
    int32_t stroke_ = 0;
};
