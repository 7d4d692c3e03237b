#include "ui/main_window.h"

#include "graph/detours.h"
#include "terrain/Cell.h"
#include "ui/analysed_routes.h"
#include "ui/analysis_progress.h"
#include "ui/cell_grid.h"
#include "ui/classic_look.h"
#include "ui/drag_controller.h"
#include "ui/drawing_file.h"
#include "ui/drawing_page.h"
#include "ui/drawing_picture.h"
#include "ui/edge_image.h"
#include "ui/help_window.h"
#include "ui/large_change_scroll_bar.h"
#include "ui/matrix_window.h"
#include "ui/node_control.h"
#include "ui/node_layer.h"
#include "ui/pointer_router.h"
#include "ui/result_list.h"
#include "ui/route_overlay.h"
#include "ui/search_watch.h"
#include "ui/texts.h"
#include "ui/toolbar_images.h"
#include "ui/unsaved_drawing.h"
#include "ui/velmora_application.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <set>
#include <utility>
#include <variant>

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
    createFileShortcuts();
    connect(DataView, &ui::ResultList::hoveredRouteChanged, this, &TForm1::showHoveredRoute);
    connect(DataView, &ui::ResultList::searchRequested, this, &TForm1::watchSearch);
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
    TB_help = addToolButton(ToolBar1, "TB_help",
        QIcon::fromTheme(QStringLiteral("help-contents"), ui::helpImage()), QPoint(132, 2),
        ui::texts::kHelpTip);
    connect(TB_open, &QToolButton::clicked, this, &TForm1::openNetworkDialog);
    connect(TB_save, &QToolButton::clicked, this, &TForm1::saveNetworkDialog);
    connect(TB_help, &QToolButton::clicked, this, &TForm1::showHelp);
    // The pictures to take away, a group of their own after the help.
    TB_picture = addToolButton(ToolBar1, "TB_picture",
        QIcon::fromTheme(QStringLiteral("image-x-generic"), ui::pictureImage()), QPoint(167, 2),
        ui::texts::kPictureTip);
    TB_matrix = addToolButton(
        ToolBar1, "TB_matrix", ui::matrixImage(), QPoint(194, 2), ui::texts::kMatrixTip);
    TB_matrix->setEnabled(false); // until there is an analysis to show
    connect(TB_picture, &QToolButton::clicked, this, &TForm1::savePictureDialog);
    connect(TB_matrix, &QToolButton::clicked, this, &TForm1::showMatrix);
    // The drawing to take away into a browser, after the pictures.
    TB_webPage = addToolButton(ToolBar1, "TB_webPage",
        QIcon::fromTheme(QStringLiteral("text-html"), ui::webPageImage()), QPoint(221, 2),
        ui::texts::kSaveWebPage);
    connect(TB_webPage, &QToolButton::clicked, this, &TForm1::saveWebPageDialog);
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
    if (!maySetDrawingAside()) {
        event->ignore();
        return;
    }
    keepUnsavedDrawing();
    // The watch, the help and the matrix are windows of their own: they go with this one, and
    // so the program ends.
    closeWatchedSearch();
    if (help_)
        help_->close();
    if (matrix_)
        matrix_->close();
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
    const int32_t value = cell.ColourValue;
    const bool painted = cell.isPainted();
    cellGrid_->pointerMoved(cell, event, ui::CellGrid::strengthAt(sb_Zellen->value()));
    if (cell.ColourValue != value || cell.isPainted() != painted)
        noteDrawingChanged();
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
    nodeLayer_->create(cellGrid_->PointerX, cellGrid_->PointerY);
    noteDrawingChanged();
}

std::vector<network::NodeId> TForm1::nodeIds() const
{
    // A node placed here takes its number as its id, or the next integer no node has: the ids
    // of a file stay as they were, and those of a drawing begun here are its numbers.
    std::vector<network::NodeId> ids(nodeIds_.begin(),
        nodeIds_.begin() + static_cast<std::ptrdiff_t>(std::min(nodeIds_.size(), Nodes.size())));
    std::set<int64_t> taken;
    for (const network::NodeId &id : ids) {
        if (const auto *number = std::get_if<int64_t>(&id))
            taken.insert(*number);
    }
    for (auto next = static_cast<int64_t>(ids.size()); ids.size() < Nodes.size(); ++next) {
        if (taken.insert(next).second)
            ids.emplace_back(next);
    }
    return ids;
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
    const QPoint before(moved.Left, moved.Top);
    dragController_->move(node, event);
    if (QPoint(moved.Left, moved.Top) != before)
        noteDrawingChanged();
}

void TForm1::NodeMouseUp(ui::NodeControl &node, QMouseEvent *event)
{
    auto links = [this] {
        size_t count = 0;
        for (const auto &n : Nodes)
            count += n->Links.size();
        return count;
    };
    const size_t before = links();
    dragController_->release(node, event);
    if (links() != before)
        noteDrawingChanged();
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
    closeWatchedSearch();
    DataView->setTable(table);
    analysedRoutes_ = std::make_shared<ui::AnalysedRoutes>(Nodes);
    DataView->setRoutes(analysedRoutes_);
    analysedNodesShown_ = true;
    analysedHops_ = std::make_shared<const graph::HopMatrix>(std::move(*hops));
    TB_matrix->setEnabled(true);
    if (matrix_)
        showMatrix(); // the new analysis in place of the old
}

void TForm1::ToolButton1Click()
{
    if (maySetDrawingAside())
        clearDrawing();
}

void TForm1::clearDrawing()
{
    keepUnsavedDrawing();
    setDrawingFile(QString());
    // The nodes the routes ran through are gone; their numbers may be given to new ones.
    analysedNodesShown_ = false;
    closeWatchedSearch();
    routeOverlay_->clearRoute();
    nodeLayer_->clear();
    nodeIds_.clear();
    ZeichenPanel->update();
    EdgeLayer->FillWhite();
}

void TForm1::B_DataDeleteClick()
{
    closeWatchedSearch();
    DataView->removeAllRows();
    // The matrix goes with the table it is a picture of.
    analysedHops_.reset();
    TB_matrix->setEnabled(false);
    if (matrix_)
        matrix_->close();
}

bool TForm1::OpenNetworkFile(const QString &path)
{
    QString error;
    std::optional<ui::Drawing> drawing = ui::ReadDrawing(
        path, static_cast<int32_t>(cellGrid_->cells().size()), panelClient_->size(), error);
    if (!drawing) {
        ui::ReportError(error);
        return false;
    }
    clearDrawing();
    nodeIds_ = std::move(drawing->Ids);
    // Painted once when the whole drawing is there.
    panelClient_->setUpdatesEnabled(false);
    if (drawing->Cells)
        cellGrid_->restore(*drawing->Cells);
    for (const auto &node : drawing->Nodes)
        nodeLayer_->create(node->CentreX, node->CentreY);
    // The reader joined the links in the file's order, as releases over the nodes would have.
    for (size_t i = 0; i < Nodes.size(); ++i)
        Nodes[i]->Links = drawing->Nodes[i]->Links;
    panelClient_->setUpdatesEnabled(true);
    DrawEdges();
    setDrawingFile(path);
    // The file's own centres are not on the panel: the drawing differs from it until saved.
    if (drawing->Fitted) {
        setWindowModified(true);
        ui::ReportNotice(ui::text(ui::texts::kFittedToPanel));
    }
    return true;
}

bool TForm1::SaveNetworkFile(const QString &path)
{
    QString error;
    if (!ui::WriteDrawing(path, Nodes, cellGrid_->values(), nodeIds(), error)) {
        ui::ReportError(error);
        return false;
    }
    setDrawingFile(path);
    return true;
}

bool TForm1::OpenUnsavedDrawing()
{
    if (!maySetDrawingAside() || !OpenNetworkFile(ui::UnsavedDrawingPath()))
        return false;
    // Still a drawing of no file, kept again when it goes.
    setDrawingFile(QString());
    return true;
}

bool TForm1::maySetDrawingAside()
{
    if (drawingFile_.isEmpty() || !isWindowModified())
        return true;
    QMessageBox box(QMessageBox::Question, ui::text(ui::texts::kFormCaption),
        ui::text(ui::texts::kSaveChanges).arg(QFileInfo(drawingFile_).fileName()),
        QMessageBox::NoButton, this);
    QPushButton *save = box.addButton(ui::text(ui::texts::kSave), QMessageBox::AcceptRole);
    QPushButton *discard
        = box.addButton(ui::text(ui::texts::kDiscard), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(ui::text(ui::texts::kCancel), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveNetworkFile(drawingFile_);
    return box.clickedButton() == discard;
}

void TForm1::keepUnsavedDrawing()
{
    if (drawingFile_.isEmpty() && !Nodes.empty())
        ui::KeepUnsavedDrawing(Nodes, cellGrid_->values(), nodeIds());
}

void TForm1::setDrawingFile(const QString &path)
{
    drawingFile_ = path;
    setWindowTitle(path.isEmpty()
            ? ui::text(ui::texts::kFormCaption)
            : ui::text(ui::texts::kFileCaption).arg(QFileInfo(path).fileName()));
    setWindowModified(false);
}

void TForm1::showHoveredRoute(const std::vector<int32_t> &route)
{
    if (route.empty() || !analysedNodesShown_) {
        routeOverlay_->clearRoute();
        return;
    }
    // Between the nodes' centres where they are now.
    QVector<QPoint> centres;
    for (const int32_t n : route)
        centres << QPoint(Nodes[n]->CentreX, Nodes[n]->CentreY);
    routeOverlay_->showRoute(std::move(centres));
}

void TForm1::watchSearch(int32_t start, int32_t target)
{
    if (!openWatch(start, target))
        return;
    watch_->show();
    watch_->activateWindow(); // its keys work at once
}

bool TForm1::openWatch(int32_t start, int32_t target)
{
    closeWatchedSearch();
    // Without the analysed nodes there is nothing to mark the search on.
    if (!analysedRoutes_ || !analysedNodesShown_)
        return false;
    watch_ = new ui::SearchWatch(
        analysedRoutes_->search(), start, target,
        [this](int32_t n) { return QPoint(Nodes[n]->CentreX, Nodes[n]->CentreY); }, this);
    connect(watch_, &ui::SearchWatch::marksChanged, routeOverlay_, &ui::RouteOverlay::showMarks);
    // Closed by its own close box; closeWatchedSearch() cuts these ties first, since a window
    // closed for another is deleted only after the other has drawn its marks.
    connect(watch_, &QObject::destroyed, routeOverlay_, &ui::RouteOverlay::clearMarks);
    routeOverlay_->showMarks(watch_->marks());
    return true;
}

void TForm1::closeWatchedSearch()
{
    if (!watch_)
        return;
    disconnect(watch_, nullptr, routeOverlay_, nullptr);
    routeOverlay_->clearMarks();
    watch_->close();
}

void TForm1::showPairRoute(int32_t start, int32_t target)
{
    showHoveredRoute(
        analysedRoutes_ ? analysedRoutes_->route(start, target) : std::vector<int32_t>());
}

ui::SearchWatch *TForm1::watchPair(int32_t start, int32_t target)
{
    return openWatch(start, target) ? watch_.data() : nullptr;
}

void TForm1::savePictureDialog()
{
    // Taken before the dialog opens, which takes the pointer and with it the route under it.
    const ui::DrawingPicture picture = ui::TakeDrawingPicture(*panelClient_);
    QString filter;
    const QString svg = ui::text(ui::texts::kSvgFilter);
    const QString png = ui::text(ui::texts::kPngFilter);
    QString path = QFileDialog::getSaveFileName(this, ui::text(ui::texts::kSavePicture), QString(),
        svg + QStringLiteral(";;") + png, &filter);
    if (path.isEmpty())
        return;
    // The chosen filter's extension, where the name has none of its own.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == png ? QStringLiteral(".png") : QStringLiteral(".svg");
    QString error;
    if (!picture.save(path, 0, error))
        ui::ReportError(error);
}

void TForm1::saveWebPageDialog()
{
    QString path = QFileDialog::getSaveFileName(
        this, ui::text(ui::texts::kSaveWebPage), QString(), ui::text(ui::texts::kWebPageFilter));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".html");
    QString error;
    if (!ui::WriteDrawingPage(
            path, ui::WebPagePath(), Nodes, cellGrid_->values(), nodeIds(), error))
        ui::ReportError(error);
}

ui::MatrixPicture TForm1::matrixPicture(bool detours, graph::HopMatrix &detourMatrix) const
{
    if (!analysedHops_)
        return {};
    if (detours)
        detourMatrix = graph::DetourMatrix(analysedRoutes_->search(), *analysedHops_);
    return { analysedHops_.get(), detours ? &detourMatrix : nullptr, detours };
}

bool TForm1::saveMatrixPicture(const QString &path, bool detours, QString &error) const
{
    graph::HopMatrix detourMatrix;
    const ui::MatrixPicture picture = matrixPicture(detours, detourMatrix);
    return picture.Hops && ui::SaveMatrixPicture(path, picture, error);
}

ui::MatrixWindow *TForm1::matrixWindow() const { return matrix_; }

void TForm1::showMatrix()
{
    if (!analysedHops_)
        return;
    const QPoint at = matrix_ ? matrix_->pos() : QPoint();
    const bool detours = matrix_ && matrix_->showsDetours();
    if (matrix_)
        matrix_->close();
    graph::HopMatrix detourMatrix;
    matrixPicture(true, detourMatrix);
    matrix_ = new ui::MatrixWindow(*analysedHops_, std::move(detourMatrix), this);
    connect(matrix_, &ui::MatrixWindow::searchRequested, this, &TForm1::watchSearch);
    if (!at.isNull()) {
        matrix_->move(at);
        matrix_->setShowDetours(detours);
    }
    matrix_->show();
}

void TForm1::createFileShortcuts()
{
    auto *picture = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(picture, &QShortcut::activated, this, &TForm1::savePictureDialog);
    auto *open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &TForm1::openNetworkDialog);
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TForm1::saveNetworkDialog);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm1::showHelp);
    auto *openUnsaved = new QAction(ui::text(ui::texts::kOpenUnsaved), this);
    openUnsaved->setObjectName("openUnsavedDrawing");
    openUnsaved->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(openUnsaved, &QAction::triggered, this, &TForm1::OpenUnsavedDrawing);
    addAction(openUnsaved);
}

void TForm1::openNetworkDialog()
{
    if (!maySetDrawingAside())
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

void TForm1::showHelp()
{
    if (!help_)
        help_ = new ui::HelpWindow(this);
    help_->show();
    help_->raise();
    help_->activateWindow();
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
