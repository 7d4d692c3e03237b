#include "ui/main_window.h"

#include "terrain/Cell.h"
#include "ui/edge_image.h"
#include "ui/large_change_scroll_bar.h"
#include "ui/node_control.h"
#include "ui/pointer_router.h"
#include "ui/result_list.h"
#include "ui/texts.h"
#include "ui/toolbar_images.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QSize kFormSize(800, 600);
constexpr int kToolBarHeight = 30;
constexpr QSize kToolButtonSize(27, 26);
constexpr int kPanelEdge = 2;
constexpr int kStrengthOffset = 50; // the slider's position minus this is the paint strength
constexpr int kMinColour = 0;
constexpr int kMaxColour = 255;
constexpr int kFontPixels = 10;
constexpr int kBoldHintPixels = 11;

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Places a label as laid out for its first font; where the font that serves is wider, the
// label grows to its text rather than cutting it.
QLabel *addLabel(QWidget *parent, const char *objectName, const char *caption, const QRect &at)
{
    auto *label = new QLabel(text(caption), parent);
    label->setObjectName(objectName);
    label->setGeometry(at);
    label->resize(std::max(at.width(), label->sizeHint().width()), at.height());
    return label;
}

QGroupBox *addGroup(QWidget *parent, const char *objectName, const char *caption, const QRect &at)
{
    auto *group = new QGroupBox(text(caption), parent);
    group->setObjectName(objectName);
    group->setGeometry(at);
    return group;
}

QToolButton *addToolButton(
    QWidget *toolBar, const char *objectName, const QPixmap &image, const QPoint &at)
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(objectName);
    button->setGeometry(QRect(at, kToolButtonSize));
    button->setIcon(image);
    button->setIconSize(QSize(ui::kToolImageSide, ui::kToolImageSide));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Whole pixels as a real number's integer conversion gives them: halves go to the even side.
int32_t roundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    createControls();
    FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::createControls()
{
    setObjectName("Form1");
    setWindowTitle(text(ui::texts::kFormCaption));
    move(0, 0);
    resize(kFormSize);
    QFont windowFont = font();
    windowFont.setFamily("Tahoma");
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
    ToolButton1 = addToolButton(ToolBar1, "ToolButton1", ImageList1[1], QPoint(8, 2));
    TB_findPath = addToolButton(ToolBar1, "TB_findPath", ImageList1[0], QPoint(35, 2));
    TB_findPath->setText(text(ui::texts::kFindPath));
    connect(ToolButton1, &QToolButton::clicked, this, &TForm1::ToolButton1Click);
    connect(TB_findPath, &QToolButton::clicked, this, &TForm1::TB_findPathClick);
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
    DataView->addColumn(text(ui::texts::kObjectColumn), graph::Alignment::Left, 38);
    DataView->addColumn(text(ui::texts::kPropertyColumn), graph::Alignment::Left, 60);
    DataView->addColumn(text(ui::texts::kValueColumn), graph::Alignment::Left, 68);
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
    B_DataDelete = new QPushButton(text(ui::texts::kDeleteEntries), GB_Data);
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
    Module.GridCols = roundToInt(ZeichenPanel->width() / double(kCellSide));
    Module.GridRows = roundToInt(ZeichenPanel->height() / double(kCellSide));
    sb_ZellenChange();
    Module.Dragging = false;
    BuildCellGrid();
    CreateEdgeLayer();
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
    destroyNodeControls();
    graph::Clear(Nodes);
    delete ZeichenPanel;
    ZeichenPanel = nullptr;
    panelClient_ = nullptr;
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
    for (int32_t r = 0; r < Module.GridRows; ++r)
        for (int32_t c = 0; c < Module.GridCols; ++c) {
            auto *cell = new TCell(panelClient_);
            cell->setObjectName(QStringLiteral("tc%1").arg(Module.CellCounter));
            ++Module.CellCounter;
            cell->drawOutline();
            cell->move(c * kCellSide, r * kCellSide);
            cell->OnMouseMove = [this](TCell &sender, QMouseEvent *e) { CellMouseMove(sender, e); };
            cell->OnMouseUp = [this](TCell &sender, QMouseEvent *e) { CellMouseUp(sender, e); };
            cell->show();
        }
}

void TForm1::CellMouseMove(TCell &cell, QMouseEvent *event)
{
    if (event->modifiers() & Qt::ShiftModifier) {
        const int32_t strength = sb_Zellen->value() - kStrengthOffset;
        cell.ColourValue = std::clamp(cell.ColourValue - strength, kMinColour, kMaxColour);
        cell.rePaint();
    }
    const QPoint panel = cell.mapTo(panelClient_, event->position().toPoint());
    Module.PointerX = panel.x();
    Module.PointerY = panel.y();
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

void TForm1::ShowCellProperties(TCell &cell)
{
    DataView->removeAllColumns();
    DataView->removeAllRows();
    DataView->addColumn(text(ui::texts::kObjectColumn), graph::Alignment::Left);
    DataView->addColumn(text(ui::texts::kPropertyColumn), graph::Alignment::Left);
    DataView->addColumn(text(ui::texts::kValueColumn), graph::Alignment::Left);
    DataView->setGridLines(true);
    DataView->setReportView(true);
    const int row = DataView->addRow(cell.objectName());
    DataView->appendText(row, text(ui::texts::kColourValue));
    DataView->appendText(row, QString::number(cell.ColourValue));
}

void TForm1::CreateNodeAtPointer()
{
    graph::TNode &node = graph::AddNode(Nodes, Module.PointerX, Module.PointerY);
    auto *control = new ui::NodeControl(node, panelClient_);
    control->OnMouseMove = [this](ui::NodeControl &n, QMouseEvent *e) { NodeMouseMove(n, e); };
    control->OnMouseUp = [this](ui::NodeControl &n, QMouseEvent *e) { NodeMouseUp(n, e); };
    control->OnMouseDown = [this](ui::NodeControl &n, QMouseEvent *e) { NodeMouseDown(n, e); };
    NodeControls.push_back(control);
    control->show();
}

void TForm1::CreateEdgeLayer()
{
    EdgeLayer = new ui::EdgeImage(ZeichenPanel->size(), panelClient_);
    EdgeLayer->show();
}

void TForm1::NodeMouseDown(ui::NodeControl &node, QMouseEvent *)
{
    Module.Dragging = true;
    Module.DragSource = node.Node().Number;
}

void TForm1::NodeMouseMove(ui::NodeControl &control, QMouseEvent *event)
{
    if (!Module.Dragging)
        return;
    // Drawn with the node where it still is, so the lines trail the node by one move.
    DrawEdges();
    const QPoint panel = control.mapTo(panelClient_, event->position().toPoint());
    graph::TNode &node = control.Node();
    if (event->modifiers() & Qt::AltModifier) {
        EdgeLayer->FillWhite();
        DrawEdges();
        EdgeLayer->DrawRubberBand(
            QPoint(node.Left + graph::kHalfSide, node.Top + graph::kHalfSide), panel);
    } else {
        node.Top = panel.y() - graph::kHalfSide;
        node.Left = panel.x() - graph::kHalfSide;
        control.syncGeometry();
    }
    node.UpdateCentre();
    if (!node.ReachCounts.empty())
        control.ShowTotalLabel(panelClient_);
}

void TForm1::NodeMouseUp(ui::NodeControl &control, QMouseEvent *event)
{
    const QPoint panel = control.mapTo(panelClient_, event->position().toPoint());
    Module.Dragging = false;
    // Nodes are tried first, by their whole square; any other control under the pointer
    // ends the gesture without a redraw, leaving a rubber band where it is.
    const ui::NodeControl *found = nodeSquareAt(panel);
    if (found == nullptr)
        return;
    const int32_t target = found->Node().Number;
    if (target != Module.DragSource) {
        // After a clear the last pressed node may be gone; such a release joins nothing.
        if (Module.DragSource < 0 || Module.DragSource >= static_cast<int32_t>(Nodes.size()))
            return;
        graph::Connect(Nodes, Module.DragSource, target);
    }
    DrawEdges();
}

ui::NodeControl *TForm1::nodeSquareAt(const QPoint &panel) const
{
    for (auto it = NodeControls.rbegin(); it != NodeControls.rend(); ++it) {
        const graph::TNode &node = (*it)->Node();
        if ((*it)->isVisible() && (*it)->isEnabled() && panel.x() >= node.Left
            && panel.x() <= node.Left + graph::kNodeSide - 1 && panel.y() >= node.Top
            && panel.y() <= node.Top + graph::kNodeSide - 1)
            return *it;
    }
    return nullptr;
}

void TForm1::destroyNodeControls()
{
    // Each control takes its total label with it.
    for (ui::NodeControl *control : NodeControls)
        delete control;
    NodeControls.clear();
}

void TForm1::sb_ZellenChange()
{
    lbl_zM->setText(QString::number(sb_Zellen->value() - kStrengthOffset));
    lbl_zM->adjustSize();
}

void TForm1::TB_findPathClick()
{
    ZeichenPanel->update();
    graph::AnalysisOptions options;
    options.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
    options.Jobs = 1;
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
        table = graph::AnalyseReachability(Nodes, Search, *this, options);
    } catch (...) {
        showPanel();
        throw;
    }
    showPanel();
    DataView->setTable(table);
}

void TForm1::ToolButton1Click()
{
    destroyNodeControls();
    graph::Clear(Nodes);
    ZeichenPanel->update();
    EdgeLayer->FillWhite();
}

void TForm1::B_DataDeleteClick() { DataView->removeAllRows(); }

void TForm1::DrawEdges()
{
    if (analysing_) {
        edgesStale_ = true;
        return;
    }
    EdgeLayer->DrawEdges(Nodes);
}

void TForm1::ShowTotalLabel(graph::TNode &node)
{
    NodeControls.at(node.Number)->ShowTotalLabel(panelClient_);
}

void TForm1::DrawNumber(graph::TNode &node) { NodeControls.at(node.Number)->DrawNumber(); }
