#include "ui/main_window.h"

#include "terrain/Cell.h"
#include "ui/analysis_progress.h"
#include "ui/analysis_views.h"
#include "ui/cell_grid.h"
#include "ui/classic_look.h"
#include "ui/drag_controller.h"
#include "ui/drawing_document.h"
#include "ui/edge_image.h"
#include "ui/large_change_scroll_bar.h"
#include "ui/matrix_window.h"
#include "ui/node_control.h"
#include "ui/node_layer.h"
#include "ui/passive_label.h"
#include "ui/pointer_router.h"
#include "ui/result_list.h"
#include "ui/route_overlay.h"
#include "ui/texts.h"
#include "ui/toolbar_images.h"
#include "ui/unsaved_drawing.h"
#include "ui/window_commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QUndoStack>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr QSize kFormSize(800, 600);
constexpr int kToolBarHeight = 30;
constexpr QSize kToolButtonSize(27, 26);
constexpr int kPanelEdge = 2;
constexpr int kFontPixels = 10;
constexpr int kBoldHintPixels = 11;

// Places a label as laid out for its first font; where the font that serves is wider, the
// label grows to its text rather than cutting it.
QLabel *addLabel(QWidget *parent, const char *objectName, const char *caption, const QRect &at)
{
    auto *label = new QLabel(ui::text(caption), parent);
    label->setObjectName(objectName);
    label->setGeometry(at);
    label->resize(std::max(at.width(), label->sizeHint().width()), at.height());
    return label;
}

QGroupBox *addGroup(QWidget *parent, const char *objectName, const char *caption, const QRect &at)
{
    auto *group = new QGroupBox(ui::text(caption), parent);
    group->setObjectName(objectName);
    group->setGeometry(at);
    return group;
}

QToolButton *addToolButton(QWidget *toolBar, const char *objectName, const QIcon &image,
    const QPoint &at, const char *toolTip)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(objectName);
    button->setGeometry(QRect(at, kToolButtonSize));
    button->setIcon(image);
    button->setIconSize(QSize(ui::kToolImageSide, ui::kToolImageSide));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(ui::text(toolTip));
    return button;
}

// Every node created hands its pointer events to the form's node handlers.
ui::NodeLayer::Handlers nodeHandlersOf(TForm1 &form)
{
    return {
        [&form](ui::NodeControl &n, QMouseEvent *e) { form.NodeMouseDown(n, e); },
        [&form](ui::NodeControl &n, QMouseEvent *e) { form.NodeMouseMove(n, e); },
        [&form](ui::NodeControl &n, QMouseEvent *e) { form.NodeMouseUp(n, e); },
    };
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    ui::UseClassicLook();
    createControls();
    FormCreate();
    // The document, the views of the analysis and the other commands, wired to the controls.
    document_ = std::make_unique<ui::DrawingDocument>(*this, Nodes, *cellGrid_, *panelClient_);
    views_ = new ui::AnalysisViews(Nodes, *DataView, *routeOverlay_, *this);
    connect(views_, &ui::AnalysisViews::matrixAvailable, TB_matrix, &QToolButton::setEnabled);
    connect(TB_matrix, &QToolButton::clicked, views_, &ui::AnalysisViews::showMatrix);
    commands_ = new ui::WindowCommands(*this, *panelClient_, Nodes, *cellGrid_, *document_);
    connect(TB_help, &QToolButton::clicked, commands_, &ui::WindowCommands::showHelp);
    connect(TB_picture, &QToolButton::clicked, commands_, &ui::WindowCommands::savePictureDialog);
    connect(TB_webPage, &QToolButton::clicked, commands_, &ui::WindowCommands::saveWebPageDialog);
    createFileShortcuts();
    createHistoryButtons();
}

void TForm1::createHistoryButtons()
{
    QUndoStack &steps = history();
    connect(&steps, &QUndoStack::canUndoChanged, TB_undo, &QToolButton::setEnabled);
    connect(&steps, &QUndoStack::canRedoChanged, TB_redo, &QToolButton::setEnabled);
    connect(&steps, &QUndoStack::indexChanged, this, &TForm1::showHistoryTips);
    connect(&steps, &QUndoStack::cleanChanged, this, &TForm1::showHistoryTips);
    auto *undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &TForm1::UndoStep);
    for (const QKeySequence &keys :
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) }) {
        auto *redo = new QShortcut(keys, this);
        connect(redo, &QShortcut::activated, this, &TForm1::RedoStep);
    }
    panelClient_->installEventFilter(this);
}

// Each button names the step it would take, or its keys when there is none.
void TForm1::showHistoryTips()
{
    const QUndoStack &steps = history();
    TB_undo->setToolTip(steps.canUndo() ? ui::text(ui::texts::kUndoStepTip).arg(steps.undoText())
                                        : ui::text(ui::texts::kUndoTip));
    TB_redo->setToolTip(steps.canRedo() ? ui::text(ui::texts::kRedoStepTip).arg(steps.redoText())
                                        : ui::text(ui::texts::kRedoTip));
}

void TForm1::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        ++stroke_;
    QWidget::keyReleaseEvent(event);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panelClient_ && event->type() == QEvent::Leave)
        ++stroke_;
    return QWidget::eventFilter(watched, event);
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::createControls()
{
    setObjectName("Form1");
    setWindowTitle(ui::text(ui::texts::kFormCaption));
    move(0, 0);
    resize(kFormSize);
    QFont windowFont = font();
    windowFont.setFamily(QString::fromLatin1(ui::kWindowFontFamily));
    windowFont.setPixelSize(kFontPixels);
    setFont(windowFont);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);

    ImageList1 = { ui::findPathImage(), ui::clearImage() };
    createToolBar();
    createDrawingPanel();
    createResultList();
    createCellsGroup();
    createDataGroup();
    createNodesGroup();
    setTabOrder(DataView, sb_Zellen);
    setTabOrder(sb_Zellen, B_DataDelete);
}

void TForm1::createToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(0, 0, width(), kToolBarHeight);
    ToolButton3 = new QWidget(ToolBar1);
    ToolButton3->setObjectName("ToolButton3");
    ToolButton3->setGeometry(0, 2, 8, kToolButtonSize.height());
    ToolButton1
        = addToolButton(ToolBar1, "ToolButton1", ImageList1[1], QPoint(8, 2), ui::texts::kClearTip);
    TB_findPath = addToolButton(
        ToolBar1, "TB_findPath", ImageList1[0], QPoint(35, 2), ui::texts::kFindPathTip);
    TB_findPath->setText(ui::text(ui::texts::kFindPath));
    connect(ToolButton1, &QToolButton::clicked, this, &TForm1::ToolButton1Click);
    connect(TB_findPath, &QToolButton::clicked, this, &TForm1::TB_findPathClick);
    // The file commands and the help follow in groups, each after an 8-pixel gap as wide as
    // the separator that starts the row; with the desktop's icons where its theme has them.
    TB_open = addToolButton(ToolBar1, "TB_open",
        QIcon::fromTheme(QStringLiteral("document-open"), ui::openImage()), QPoint(70, 2),
        ui::texts::kOpenTip);
    TB_save = addToolButton(ToolBar1, "TB_save",
        QIcon::fromTheme(QStringLiteral("document-save"), ui::saveImage()), QPoint(97, 2),
        ui::texts::kSaveTip);
    connect(TB_open, &QToolButton::clicked, this, &TForm1::openNetworkDialog);
    connect(TB_save, &QToolButton::clicked, this, &TForm1::saveNetworkDialog);
    // The drawing's history, a group of its own after the files.
    TB_undo = addToolButton(ToolBar1, "TB_undo",
        QIcon::fromTheme(QStringLiteral("edit-undo"), ui::undoImage()), QPoint(132, 2),
        ui::texts::kUndoTip);
    TB_redo = addToolButton(ToolBar1, "TB_redo",
        QIcon::fromTheme(QStringLiteral("edit-redo"), ui::redoImage()), QPoint(159, 2),
        ui::texts::kRedoTip);
    TB_undo->setEnabled(false);
    TB_redo->setEnabled(false);
    connect(TB_undo, &QToolButton::clicked, this, &TForm1::UndoStep);
    connect(TB_redo, &QToolButton::clicked, this, &TForm1::RedoStep);
    TB_help = addToolButton(ToolBar1, "TB_help",
        QIcon::fromTheme(QStringLiteral("help-contents"), ui::helpImage()), QPoint(194, 2),
        ui::texts::kHelpTip);
    // The pictures to take away, a group of their own after the help.
    TB_picture = addToolButton(ToolBar1, "TB_picture",
        QIcon::fromTheme(QStringLiteral("image-x-generic"), ui::pictureImage()), QPoint(229, 2),
        ui::texts::kPictureTip);
    TB_matrix = addToolButton(
        ToolBar1, "TB_matrix", ui::matrixImage(), QPoint(256, 2), ui::texts::kMatrixTip);
    TB_matrix->setEnabled(false); // until there is an analysis to show
    // The drawing to take away into a browser, after the pictures.
    TB_webPage = addToolButton(ToolBar1, "TB_webPage",
        QIcon::fromTheme(QStringLiteral("text-html"), ui::webPageImage()), QPoint(283, 2),
        ui::texts::kSaveWebPage);
}

void TForm1::createDrawingPanel()
{
    ZeichenPanel = new QFrame(this);
    ZeichenPanel->setObjectName("ZeichenPanel");
    ZeichenPanel->setGeometry(8, 33, 500, 400);
    ZeichenPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ZeichenPanel->setLineWidth(kPanelEdge);
    ZeichenPanel->setAutoFillBackground(true);
    // Qt places a frame's children from its outer corner; this child is the client area, and
    // it clips what lies beyond the edge, as the last row and column of cells.
    panelClient_ = new QWidget(ZeichenPanel);
    panelClient_->setObjectName("ZeichenPanelClient");
    panelClient_->setGeometry(ZeichenPanel->contentsRect());
}

void TForm1::createResultList()
{
    DataView = new ui::ResultList(this);
    DataView->setObjectName("DataView");
    DataView->setGeometry(518, 32, 267, 401);
    DataView->setReportView(true);
    DataView->setGridLines(true);
    DataView->addColumn(ui::text(ui::texts::kObjectColumn), graph::Alignment::Left, 38);
    DataView->addColumn(ui::text(ui::texts::kPropertyColumn), graph::Alignment::Left, 60);
    DataView->addColumn(ui::text(ui::texts::kValueColumn), graph::Alignment::Left, 68);
}

void TForm1::createCellsGroup()
{
    GB_Zellen = addGroup(this, "GB_Zellen", ui::texts::kCellsGroup, QRect(6, 442, 219, 79));
    Lbl_ZellTest1
        = addLabel(GB_Zellen, "Lbl_ZellTest1", ui::texts::kCellHintShift, QRect(6, 17, 121, 12));
    Lbl_ZellTest2
        = addLabel(GB_Zellen, "Lbl_ZellTest2", ui::texts::kCellHintRight, QRect(6, 32, 124, 12));
    sb_Zellen = new ui::LargeChangeScrollBar(Qt::Horizontal, GB_Zellen);
    sb_Zellen->setObjectName("sb_Zellen");
    sb_Zellen->setGeometry(6, 54, 91, 13);
    sb_Zellen->setRange(0, 100);
    sb_Zellen->setPageStep(2);
    sb_Zellen->setSingleStep(1);
    sb_Zellen->setLargeChange(5);
    sb_Zellen->setValue(60);
    sb_Zellen->setFocusPolicy(Qt::StrongFocus);
    connect(sb_Zellen, &QScrollBar::valueChanged, this, &TForm1::sb_ZellenChange);
    lbl_zM = addLabel(GB_Zellen, "lbl_zM", "", QRect(102, 54, 27, 12));
}

void TForm1::createDataGroup()
{
    GB_Data = addGroup(this, "GB_Data", ui::texts::kDataGroup, QRect(518, 442, 267, 79));
    B_DataDelete = new QPushButton(ui::text(ui::texts::kDeleteEntries), GB_Data);
    B_DataDelete->setObjectName("B_DataDelete");
    B_DataDelete->setGeometry(6, 18, 79, 19);
    connect(B_DataDelete, &QPushButton::clicked, this, &TForm1::B_DataDeleteClick);
}

void TForm1::createNodesGroup()
{
    BG_Nodes = addGroup(this, "BG_Nodes", ui::texts::kNodesGroup, QRect(240, 442, 265, 79));
    Lbl_NodeText1
        = addLabel(BG_Nodes, "Lbl_NodeText1", ui::texts::kNodeHintCreate, QRect(4, 17, 170, 12));
    Lbl_NodeText2
        = addLabel(BG_Nodes, "Lbl_NodeText2", ui::texts::kNodeHintMove, QRect(4, 32, 162, 12));
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(kBoldHintPixels);
    Lbl_NodeText3
        = addLabel(BG_Nodes, "Lbl_NodeText3", ui::texts::kNodeHintConnect, QRect(4, 53, 233, 13));
    Lbl_NodeText3->setFont(bold);
    Lbl_NodeText3->resize(std::max(233, Lbl_NodeText3->sizeHint().width()), 13);
}

void TForm1::FormCreate()
{
    Nodes = graph::NodeList();
    Search = graph::SearchPair();
    cellGrid_ = std::make_unique<ui::CellGrid>(panelClient_, ZeichenPanel->size());
    sb_ZellenChange();
    BuildCellGrid();
    CreateEdgeLayer();
    routeOverlay_ = new ui::RouteOverlay(ZeichenPanel->size(), panelClient_);
    // The nodes come after the layer they are dragged and joined on; no drag is on at first.
    nodeLayer_ = std::make_unique<ui::NodeLayer>(Nodes, panelClient_, nodeHandlersOf(*this));
    dragController_ = std::make_unique<ui::DragController>(Nodes, *nodeLayer_, *EdgeLayer, *this);
    // The panel needs no double buffering of its own: Qt draws every widget off-screen first.
    router_ = new ui::PointerRouter(panelClient_, this);
}

void TForm1::FormDestroy()
{
    // The router looks into the panel, so it goes first.
    if (windowHandle())
        windowHandle()->removeEventFilter(router_);
    delete router_;
    router_ = nullptr;
    delete EdgeLayer;
    EdgeLayer = nullptr;
    nodeLayer_->clear();
    delete ZeichenPanel;
    ZeichenPanel = nullptr;
    panelClient_ = nullptr;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!document_->maySetAside()) {
        event->ignore();
        return;
    }
    document_->keepUnsaved();
    // The watch, the help and the matrix are windows of their own: they go with this one, and
    // so the program ends.
    views_->closeWindows();
    commands_->closeHelp();
    QWidget::closeEvent(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    windowHandle()->installEventFilter(router_);
    if (shown_)
        return;
    shown_ = true;
    fitFrame();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitFrame();
}

void TForm1::fitFrame()
{
    // 800 x 600 is the outer size. A window manager's frame is taken off the client once it is
    // known, which may be only when the manager has framed the window and moved it; without a
    // window manager there is no frame, and the client is the whole 800 x 600.
    if (frameFitted_ || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    frameFitted_ = true;
    resize(kFormSize.shrunkBy(frame));
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The toolbar is aligned to the top; nothing else follows the window's size.
    ToolBar1->resize(width(), kToolBarHeight);
}

void TForm1::BuildCellGrid()
{
    cellGrid_->build([this](TCell &cell, QMouseEvent *e) { CellMouseMove(cell, e); },
        [this](TCell &cell, QMouseEvent *e) { CellMouseUp(cell, e); });
}

void TForm1::CellMouseMove(TCell &cell, QMouseEvent *event)
{
    if (!(event->modifiers() & Qt::ShiftModifier))
        ++stroke_;
    const auto valueOf = [&cell] {
        return cell.isPainted() ? std::optional<int32_t>(cell.ColourValue) : std::nullopt;
    };
    const std::optional<int32_t> before = valueOf();
    cellGrid_->pointerMoved(cell, event, ui::CellGrid::strengthAt(sb_Zellen->value()));
    const std::optional<int32_t> after = valueOf();
    if (after == before)
        return;
    const auto &cells = cellGrid_->cells();
    const auto index
        = static_cast<int32_t>(std::find(cells.begin(), cells.end(), &cell) - cells.begin());
    document_->record(ui::PaintedStep(*this, stroke_, { index, before, after }));
}

void TForm1::CellMouseUp(TCell &cell, QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::RightButton:
        ShowCellProperties(cell);
        break;
    case Qt::LeftButton:
        CreateNodeAtPointer();
        break;
    default:
        break;
    }
}

void TForm1::ShowCellProperties(TCell &cell) { ui::CellGrid::showProperties(cell, *DataView); }

void TForm1::CreateNodeAtPointer()
{
    const QPoint centre(cellGrid_->PointerX, cellGrid_->PointerY);
    placeNode(centre);
    document_->record(ui::PlacedStep(*this, static_cast<int32_t>(Nodes.size()) - 1, centre));
}

void TForm1::CreateEdgeLayer()
{
    EdgeLayer = new ui::EdgeImage(ZeichenPanel->size(), panelClient_);
    EdgeLayer->show();
}

void TForm1::NodeMouseDown(ui::NodeControl &node, QMouseEvent *) { dragController_->press(node); }

void TForm1::NodeMouseMove(ui::NodeControl &node, QMouseEvent *event)
{
    const graph::TNode &moved = node.Node();
    const QPoint before(moved.CentreX, moved.CentreY);
    dragController_->move(node, event);
    if (QPoint(moved.CentreX, moved.CentreY) != before)
        dragOrigins_.emplace(moved.Number, before);
}

void TForm1::NodeMouseUp(ui::NodeControl &node, QMouseEvent *event)
{
    const int32_t source = dragController_->DragSource;
    const bool named = source >= 0 && source < static_cast<int32_t>(Nodes.size());
    const std::vector<int32_t> sourceBefore = named ? Nodes[source]->Links : std::vector<int32_t>();
    dragController_->release(node, event);
    recordDrag(sourceBefore, named ? source : -1);
}

void TForm1::recordDrag(const std::vector<int32_t> &sourceBefore, int32_t source)
{
    std::vector<QUndoCommand *> steps;
    for (const auto &[moved, from] : std::exchange(dragOrigins_, {})) {
        // A drag whose release reaches no node goes on until one does, and the nodes it moved
        // may be gone by then.
        if (moved >= static_cast<int32_t>(Nodes.size()))
            continue;
        const QPoint to(Nodes[moved]->CentreX, Nodes[moved]->CentreY);
        if (to != from)
            steps.push_back(ui::MovedStep(*this, moved, from, to));
    }
    // A join appends each node to the other's links.
    if (source >= 0 && Nodes[source]->Links.size() > sourceBefore.size()) {
        const int32_t target = Nodes[source]->Links.back();
        std::vector<int32_t> targetBefore = Nodes[target]->Links;
        targetBefore.pop_back();
        steps.push_back(ui::JoinedStep(*this, source, target, sourceBefore, std::move(targetBefore),
            Nodes[source]->Links, Nodes[target]->Links));
    }
    if (steps.size() == 1) {
        document_->record(steps.front());
    } else if (steps.size() > 1) {
        // One drag, one step, whatever it moved and joined.
        history().beginMacro(steps.back()->text());
        for (QUndoCommand *step : steps)
            document_->record(step);
        history().endMacro();
    }
}

void TForm1::sb_ZellenChange()
{
    lbl_zM->setText(QString::number(ui::CellGrid::strengthAt(sb_Zellen->value())));
    lbl_zM->adjustSize();
}

void TForm1::TB_findPathClick()
{
    ZeichenPanel->update();
    // The searches first, on every core; a long run shows its progress and can be cancelled,
    // which leaves the window as it was.
    const std::optional<graph::HopMatrix> hops
        = ui::BuildHopMatrixWithProgress(Nodes, analysisSettings_, this);
    if (!hops)
        return;
    // Nothing on the panel is shown before the analysis ends, so its labels, numbers and links
    // are painted once when it does, also when it ends by an exception: the layer is drawn
    // once, and the panel's repaint requests are gathered into one.
    analysing_ = true;
    panelClient_->setUpdatesEnabled(false);
    auto showPanel = [this] {
        analysing_ = false;
        panelClient_->setUpdatesEnabled(true);
        if (std::exchange(edgesStale_, false))
            DrawEdges();
    };
    graph::ResultTable table;
    try {
        table = graph::TabulateReachability(
            Nodes, *hops, Search, *this, QLocale::system().decimalPoint().toStdString());
    } catch (...) {
        showPanel();
        throw;
    }
    showPanel();
    views_->analysed(table, std::move(*hops), document_->nodeNames());
}

void TForm1::ToolButton1Click()
{
    if (!document_->maySetAside())
        return;
    // Emptied, the drawing of no file is kept aside as ever; the cross is a step that undo takes
    // back, the nodes and the file they belong to with it.
    document_->keepUnsaved();
    views_->nodesGone();
    // An empty drawing of no file has nothing to take back; its layer is wiped all the same.
    if (Nodes.empty() && document_->file().isEmpty()) {
        DrawEdges();
        return;
    }
    document_->record(ui::ClearedStep(*this));
}

void TForm1::clearDrawing()
{
    dragOrigins_.clear();
    document_->keepUnsaved();
    document_->cleared();
    views_->nodesGone();
    nodeLayer_->clear();
    ZeichenPanel->update();
    EdgeLayer->FillWhite();
}

void TForm1::B_DataDeleteClick() { views_->clearEntries(); }

bool TForm1::OpenNetworkFile(const QString &path)
{
    std::optional<ui::Drawing> drawing = document_->read(path);
    if (!drawing)
        return false;
    clearDrawing();
    std::vector<network::NodeId> ids = std::move(drawing->Ids);
    const ui::Drawing read { {}, {}, {}, drawing->Fitted, drawing->LaidOut, drawing->Outside,
        drawing->DirectedEdges };
    showDrawing(std::move(*drawing));
    document_->opened(path, std::move(ids), read);
    nodeLayer_->showNames(document_->nodeNames());
    if (read.Outside > 0 && document_->offerFit(read.Outside))
        fitDrawing();
    return true;
}

void TForm1::fitDrawing()
{
    std::vector<QPoint> from;
    for (const auto &node : Nodes)
        from.emplace_back(node->CentreX, node->CentreY);
    document_->record(ui::FittedStep(*this, std::move(from), document_->fittedCentres()));
}

void TForm1::showDrawing(ui::Drawing drawing)
{
    // Painted once when the whole drawing is there; the nodes come as the file joined them.
    panelClient_->setUpdatesEnabled(false);
    if (drawing.Cells)
        cellGrid_->restore(*drawing.Cells);
    nodeLayer_->adopt(std::move(drawing.Nodes));
    panelClient_->setUpdatesEnabled(true);
    DrawEdges();
}

bool TForm1::SaveNetworkFile(const QString &path) { return document_->save(path); }

bool TForm1::OpenUnsavedDrawing()
{
    if (!document_->maySetAside())
        return false;
    std::optional<ui::Drawing> read = document_->read(ui::UnsavedDrawingPath());
    if (!read)
        return false;
    ui::DrawingState before = drawing();
    before.Cells = cellGrid_->values();
    // Still a drawing of no file, kept again when it goes; the one it replaces is kept first.
    ui::DrawingState after;
    for (const auto &node : read->Nodes)
        after.Nodes.push_back(*node);
    after.Labelled.assign(after.Nodes.size(), false);
    after.Ids = std::move(read->Ids);
    after.Cells = std::move(read->Cells);
    document_->keepUnsaved();
    views_->nodesGone();
    document_->record(ui::ReplacedStep(
        *this, ui::text(ui::texts::kRestoreStep), std::move(before), std::move(after)));
    return true;
}

void TForm1::UndoStep()
{
    if (!dragController_->Dragging)
        history().undo();
}

void TForm1::RedoStep()
{
    if (!dragController_->Dragging)
        history().redo();
}

QUndoStack &TForm1::history() { return document_->history(); }

void TForm1::placeNode(QPoint centre)
{
    nodeLayer_->create(centre.x(), centre.y());
    // A placed node may take an integer that is not its number, where a file's ids have that.
    nodeLayer_->showNames(document_->nodeNames());
}

void TForm1::removeLastNode()
{
    dragOrigins_.erase(static_cast<int32_t>(Nodes.size()) - 1);
    nodeLayer_->removeLast();
    views_->nodesRemoved();
}

void TForm1::moveNode(int32_t node, QPoint centre)
{
    graph::MoveNode(*Nodes[node], centre.x(), centre.y());
    nodeLayer_->controls()[node]->syncGeometry();
    if (!Nodes[node]->ReachCounts.empty())
        nodeLayer_->ShowTotalLabel(*Nodes[node]);
}

void TForm1::setLinks(int32_t node, std::vector<int32_t> links)
{
    Nodes[node]->Links = std::move(links);
}

void TForm1::setCell(int32_t cell, std::optional<int32_t> value)
{
    cellGrid_->setValue(cell, value);
}

ui::DrawingState TForm1::drawing() const
{
    ui::DrawingState state;
    state.Nodes.reserve(Nodes.size());
    for (const auto &node : Nodes) {
        state.Nodes.push_back(*node);
        state.Nodes.back().Predecessor = nullptr;
        const ui::PassiveLabel *label = nodeLayer_->control(*node).TotalLabel();
        state.Labelled.push_back(label && !label->isHidden());
    }
    state.Ids = document_->keptIds();
    state.File = document_->file();
    return state;
}

void TForm1::showDrawing(const ui::DrawingState &state)
{
    // Painted once when the whole drawing is there; a drag still on moved nodes now gone. The
    // panel is hidden meanwhile: each node shown on a visible panel would have Qt subtract its
    // siblings from what it covers, which takes a second for thousands of nodes.
    dragOrigins_.clear();
    const bool shown = panelClient_->isVisible();
    panelClient_->hide();
    graph::NodeList nodes;
    nodes.reserve(state.Nodes.size());
    for (const graph::TNode &node : state.Nodes)
        nodes.push_back(std::make_unique<graph::TNode>(node));
    nodeLayer_->adopt(std::move(nodes));
    for (size_t n = 0; n < state.Labelled.size(); ++n) {
        if (state.Labelled[n])
            nodeLayer_->ShowTotalLabel(*Nodes[n]);
    }
    if (state.Cells)
        cellGrid_->restore(*state.Cells);
    document_->restore(state.File, state.Ids);
    nodeLayer_->showNames(document_->nodeNames());
    views_->nodesRemoved();
    DrawEdges();
    panelClient_->setVisible(shown);
}

void TForm1::drawn() { DrawEdges(); }

ui::ClearedDrawing TForm1::takeDrawing()
{
    dragOrigins_.clear();
    ui::ClearedDrawing taken { nodeLayer_->detach(), document_->keptIds(), document_->file() };
    document_->restore(QString(), {});
    views_->nodesRemoved();
    DrawEdges();
    return taken;
}

void TForm1::giveBackDrawing(ui::ClearedDrawing drawing)
{
    dragOrigins_.clear();
    // Hidden while its nodes come back, as in showDrawing.
    const bool shown = panelClient_->isVisible();
    panelClient_->hide();
    nodeLayer_->attach(std::move(drawing.Nodes));
    document_->restore(drawing.File, std::move(drawing.Ids));
    DrawEdges();
    panelClient_->setVisible(shown);
}

const QString &TForm1::drawingFile() const { return document_->file(); }

std::vector<network::NodeId> TForm1::nodeIds() const { return document_->nodeIds(); }

bool TForm1::drawingChanged() const { return document_->changed(); }

void TForm1::showPairRoute(int32_t start, int32_t target) { views_->showPairRoute(start, target); }

ui::SearchWatch *TForm1::watchPair(int32_t start, int32_t target)
{
    return views_->watchPair(start, target);
}

bool TForm1::saveMatrixPicture(const QString &path, bool detours, QString &error) const
{
    return views_->saveMatrixPicture(path, detours, error);
}

ui::MatrixWindow *TForm1::matrixWindow() const { return views_->matrixWindow(); }

void TForm1::createFileShortcuts()
{
    auto *picture = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(picture, &QShortcut::activated, commands_, &ui::WindowCommands::savePictureDialog);
    auto *open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &TForm1::openNetworkDialog);
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TForm1::saveNetworkDialog);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, commands_, &ui::WindowCommands::showHelp);
    auto *openUnsaved = new QAction(ui::text(ui::texts::kOpenUnsaved), this);
    openUnsaved->setObjectName("openUnsavedDrawing");
    openUnsaved->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(openUnsaved, &QAction::triggered, this, &TForm1::OpenUnsavedDrawing);
    addAction(openUnsaved);
}

void TForm1::openNetworkDialog()
{
    if (!document_->maySetAside())
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, ui::text(ui::texts::kOpenNetwork), QString(), ui::text(ui::texts::kNetworkFilter));
    if (!path.isEmpty())
        OpenNetworkFile(path);
}

void TForm1::saveNetworkDialog()
{
    const QString path = QFileDialog::getSaveFileName(
        this, ui::text(ui::texts::kSaveNetwork), QString(), ui::text(ui::texts::kNetworkFilter));
    if (!path.isEmpty())
        SaveNetworkFile(path);
}

void TForm1::DrawEdges()
{
    if (analysing_) {
        edgesStale_ = true;
        return;
    }
    EdgeLayer->DrawEdges(Nodes);
}

void TForm1::ShowTotalLabel(graph::TNode &node) { nodeLayer_->ShowTotalLabel(node); }

void TForm1::DrawNumber(graph::TNode &node) { nodeLayer_->DrawNumber(node); }
