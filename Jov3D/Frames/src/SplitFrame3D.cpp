/*
 * Builds a window of two panes, a 3D view and a form, and carries out the commands that concern
 * them. The splitter reports each resize to the frame, which gives the form the size from
 * LowerPaneHeight and the view the rest. A command is first checked by HandlesCommand; OnCommand
 * then does the plane views and exports itself and passes the rest to the view. The shape windows
 * supply view, form and pane height to this common base, and the foldable one adds a command of
 * its own.
 */
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DWidgets/DlgLineProjAlgorithm.h>
#include <Jov3DFrames/FormViewPlayer.h>
#include <Jov3DFrames/FormViews.h>

#include <Jov3DImport/DlgExportMaterials.h>
#include <Jov3DImport/DocumentExports.h>

#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovBasics/_3dmath/vector.h>

#include <algorithm>

#include <QResizeEvent>

namespace
{
// The lower pane's height of the foldable shape window after a resize.
constexpr int kFoldableFormHeight = 260;
} // namespace

// ---- splitter

CSplitterWnd::CSplitterWnd(CSplitFrame3D* frame, Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent), m_frame(frame)
{
}

// The base class goes first, so OnSize divides a splitter that has already taken its new size.
void CSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    m_frame->OnSize();
}

// ---- base

CSplitFrame3D::CSplitFrame3D(CJov3DDoc* document, QWidget* parent) : CJov3DFrame(document, parent) {}

CSplitFrame3D::~CSplitFrame3D() = default;

QWidget* CSplitFrame3D::GetActiveView() const { return GetView3D(); }

// Called from the constructor of a derived class, so PaneOrientation and LowerPaneHeight resolve
// to that class and not to one derived further. Whatever they read must be set before the call.
// Without a view or a form nothing is built and the result is false.
bool CSplitFrame3D::OnCreateClient(CJov3DView* view, QWidget* form)
{
    if (view == nullptr || form == nullptr)
        return false;
    m_splitter = new CSplitterWnd(this, PaneOrientation(), nullptr);
    m_splitter->setObjectName(QString::number(kFirstPaneId));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(view);
    m_splitter->addWidget(form);
    // Extra room goes to the view; the form, with factor 0, keeps its size.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // An explicit minimum overrides the form's own size hint, so the splitter may make the pane
    // smaller than the form would like.
    form->setMinimumHeight(1);
    form->setMinimumWidth(1);
    setWidget(m_splitter);
    // A horizontal splitter puts its panes side by side, so there the width is divided, and
    // LowerPaneHeight serves as the width of the second pane.
    const bool columns = PaneOrientation() == Qt::Horizontal;
    const int extent = columns ? m_splitter->width() : m_splitter->height();
    const int second = columns ? LowerPaneHeight() : kInitialFormHeight;
    m_splitter->setSizes({std::max(extent - second, 1), second});
    AddView(view);
    // Set last: until then OnSize returns, so resize events during the setup do not divide the
    // panes.
    m_ready = true;
    return true;
}

// Gives the form its size again after each resize, which also replaces a division the user dragged
// by hand. A minimized window or an empty splitter is left alone, as its size says nothing useful.
void CSplitFrame3D::OnSize()
{
    if (m_splitter == nullptr || !m_ready || isMinimized())
        return;
    const int width = m_splitter->width();
    const int height = m_splitter->height();
    if (width <= 0 || height <= 0)
        return;
    // The handle takes its share of the client area: the second pane keeps exactly N.
    const int lower = LowerPaneHeight();
    // With a height of 600, a handle of 5 and a form of 260, the view gets 335. If the form wants
    // more than there is, 0 is asked for the view, not a negative size.
    const int available = (m_splitter->orientation() == Qt::Horizontal ? width : height) - m_splitter->handleWidth();
    m_splitter->setSizes({std::max(available - lower, 0), lower});
}

void CSplitFrame3D::OnInitialUpdate()
{
    if (CJov3DView* view = GetView3D())
        view->OnInitialUpdate();
}

// A shape view brings its own title and is tested first; other views take the document's title.
// Without a document the title stays as it was.
void CSplitFrame3D::OnUpdateFrameTitle()
{
    CJov3DView* view = GetView3D();
    if (auto* shapeView = dynamic_cast<CJov3DViewShape*>(view))
        setWindowTitle(QString::fromStdString(shapeView->GetViewTitle()));
    else if (view != nullptr && view->GetDocument() != nullptr)
    {
        std::string title = view->GetDocument()->GetTitle();
        // Cuts at the last dot only: box.v2.dat becomes box.v2, and a title without a dot is kept
        // whole.
        if (const std::size_t dot = title.rfind('.'); dot != std::string::npos)
            title.erase(dot);
        setWindowTitle(QString::fromStdString(title));
    }
}

// kind goes to the document unchanged, so the numbers in OnCommand must agree with those the
// document expects.
void CSplitFrame3D::ExportShape(int kind)
{
    CJov3DView* view = GetView3D();
    if (view == nullptr || view->GetDocument() == nullptr)
        return;
    view->GetDocument()->ExportShape(kind, view);
}

// ID_XY_PLANE has no case of its own: like an unknown id, it gets the default rotation.
_3dmath::unitquaternion CSplitFrame3D::PlaneRotation(int id)
{
    using _3dmath::unitquaternion;
    switch (id)
    {
    case ID_YZ_PLANE:
        return unitquaternion(_3dmath::G_HALF_PI, _3dmath::Y_AXIS);
    case ID_ZX_PLANE:
        return unitquaternion(-_3dmath::G_HALF_PI, _3dmath::X_AXIS);
    case ID_ISO_VIEW:
    {
        // Two turns of 45 degrees, half of G_HALF_PI each, about X and about Y. The order of the
        // product matters, as turns about different axes cannot be swapped without changing the
        // view.
        unitquaternion rotation(-_3dmath::G_HALF_PI / 2, _3dmath::X_AXIS);
        rotation *= unitquaternion(_3dmath::G_HALF_PI / 2, _3dmath::Y_AXIS);
        return rotation;
    }
    default:
        return unitquaternion();
    }
}

bool CSplitFrame3D::OnCommand(int id)
{
    CJov3DView* view = GetView3D();
    // The qualified name asks this class even if a subclass accepts more ids. An id known only to
    // the subclass gives false here instead of reaching the view through the default case.
    if (view == nullptr || !CSplitFrame3D::HandlesCommand(id))
        return false;
    switch (id)
    {
    case ID_XY_PLANE:
    case ID_YZ_PLANE:
    case ID_ZX_PLANE:
    case ID_ISO_VIEW:
        view->GetTrackBall().SetRotation(PlaneRotation(id));
        view->RedrawNow();
        view->FitWidthCenter();
        view->update();
        return true;
    case ID_EXPORT_PDF3D:
        ExportShape(0);
        return true;
    case ID_EXPORT_DAE:
        ExportShape(2);
        return true;
    case ID_EXPORT_ZAE:
        ExportShape(3);
        return true;
    case ID_EXPORT_FBX:
        ExportShape(4);
        return true;
    case ID_EXPORT_OBJ:
        ExportShape(5);
        return true;
    case ID_EXPORT_STL:
        ExportShape(6);
        return true;
    case ID_EXPORT_2D_PLANS:
        if (view->GetDocument() != nullptr)
            OnExportByGroup(*view->GetDocument());
        return true;
    case ID_EXPORT_MATERIALS:
        // Materials belong to an assembly, so the cast both tests the kind of view and supplies
        // the assembly's id.
        if (auto* assemblyView = dynamic_cast<CJov3DViewAssembly*>(view); assemblyView && view->GetDocument())
            view->GetDocument()->On3dtoolsExportMaterials(assemblyView->GetAssemblyId());
        return true;
    default:
        // The drawing modes, display flags, projections, fit, picture and clipboard: the view's.
        view->OnCommand(id);
        return true;
    }
}

bool CSplitFrame3D::IsCommandChecked(int id) const
{
    CJov3DView* view = GetView3D();
    if (view == nullptr)
        return false;
    // One comparison serves both ids: in an orthographic view ID_ORTHOGRAPHIC gives true == true
    // and is checked, while ID_PERSPECTIVE gives true == false and is not.
    if (id == CJov3DView::ID_ORTHOGRAPHIC || id == CJov3DView::ID_PERSPECTIVE)
        return view->IsOrthographic() == (id == CJov3DView::ID_ORTHOGRAPHIC);
    return view->IsCommandChecked(id);
}

bool CSplitFrame3D::HandlesCommand(int id) const
{
    if (GetView3D() == nullptr || !Takes(id))
        return false;
    // Material export is offered for assembly views only; the other listed ids need just a view.
    return id != ID_EXPORT_MATERIALS || dynamic_cast<CJov3DViewAssembly*>(GetView3D()) != nullptr;
}

// The list that decides what OnCommand sees. A new command has to be entered here as well as in
// the switch there, or it is turned away before the switch.
bool CSplitFrame3D::Takes(int id)
{
    switch (id)
    {
    case ID_XY_PLANE:
    case ID_YZ_PLANE:
    case ID_ZX_PLANE:
    case ID_ISO_VIEW:
    case CJov3DView::ID_FIT:
    case CJov3DView::ID_EXPORT_BITMAP:
    case CJov3DView::ID_CLIPBOARD:
    case CJov3DView::ID_TRIHEDRONS:
    case CJov3DView::ID_FOLDS:
    case CJov3DView::ID_BOUNDING_BOXES:
    case CJov3DView::ID_SHADED:
    case CJov3DView::ID_SHADED_EDGES:
    case CJov3DView::ID_WIREFRAME:
    case CJov3DView::ID_HIDDEN_EDGES:
    case CJov3DView::ID_ORTHOGRAPHIC:
    case CJov3DView::ID_PERSPECTIVE:
    case ID_EXPORT_PDF3D:
    case ID_EXPORT_DAE:
    case ID_EXPORT_ZAE:
    case ID_EXPORT_FBX:
    case ID_EXPORT_OBJ:
    case ID_EXPORT_STL:
    case ID_EXPORT_2D_PLANS:
    case ID_EXPORT_MATERIALS:
        return true;
    default:
        return false;
    }
}

// ---- shape windows

CSplitFrameShape::CSplitFrameShape(CJov3DDoc* document, CShapeFormView* form, int lowerPaneHeight, bool linkSheet,
                                   QWidget* parent)
    : CSplitFrame3D(document, parent), m_view(new CJov3DViewShape(document)), m_form(form),
      m_lowerPaneHeight(lowerPaneHeight)
{
    // View, form and pane height are initialised before this call because it asks for
    // LowerPaneHeight, which reads the form and the height.
    OnCreateClient(m_view, m_form);
    // View and form learn of each other only now, when both are in the splitter.
    m_view->SetForm(m_form);
    m_form->SetView(m_view);
    if (linkSheet && m_form->GetPropertySheet() != nullptr)
        m_form->GetPropertySheet()->SetShapeView(m_view);
}

// Released here and not in the base destructor, where a virtual call would no longer reach this
// class's GetView3D.
CSplitFrameShape::~CSplitFrameShape() { ReleaseViews(); }

CJov3DView* CSplitFrameShape::GetView3D() const { return m_view; }

// Takes the larger of the set height and the form's hint, but at most two thirds of the splitter,
// unless that falls below the set height. With 260 set and a hint of 500, a splitter of 600 gives
// 400, one of 300 gives 260, and one of 200 gives 200, its full height.
int CSplitFrameShape::LowerPaneHeight() const
{
    const int needed = std::max(m_lowerPaneHeight, m_form->minimumSizeHint().height());
    const QSplitter* splitter = GetSplitter();
    if (splitter == nullptr || splitter->height() <= 0)
        return needed;
    return std::max(std::min(needed, splitter->height() * 2 / 3), std::min(m_lowerPaneHeight, splitter->height()));
}

CSplitFrameShapeFoldable::CSplitFrameShapeFoldable(CJov3DDoc* document, QWidget* parent)
    : CSplitFrameShape(document, new CFormViewFoldSteps(), kFoldableFormHeight, true, parent)
{
}

// Turns the projected lines of the shape into a new flat document. Once the id matches the result
// is true, even when the dialog is cancelled, since the command was meant for this window.
bool CSplitFrameShapeFoldable::OnCommand(int id)
{
    if (id != ID_PROJECTED_WIREFRAME)
        return CSplitFrameShape::OnCommand(id);
    auto* view = dynamic_cast<CJov3DViewShape*>(GetView3D());
    CJov3DDocManager* manager = CJov3DDocManager::Get();
    if (view == nullptr || manager == nullptr)
        return true;
    CDlgLineProjAlgorithm dialog(this);
    if (CJov3DDocManager::RunModal(dialog) != QDialog::Accepted)
        return true;
    const std::vector<Segment_2> segments = view->GenerateProjectedWireframe(
        dialog.m_projectionAlgorithm, dialog.m_showFullTriangles, dialog.m_showHiddenLines != 0);
    std::vector<std::pair<Point_2, Point_2>> lines;
    // Each segment becomes the pair of its end points, in the same order, as CreateFlat2DDocument
    // takes plain point pairs.
    lines.reserve(segments.size());
    for (const Segment_2& segment : segments)
        lines.emplace_back(segment.source(), segment.target());
    manager->CreateFlat2DDocument(lines, "Group 0", "Layer 0");
    return true;
}

// Adds the one id that Takes does not list; it is accepted without asking for a view, which
// OnCommand checks itself.
bool CSplitFrameShapeFoldable::HandlesCommand(int id) const
{
    return id == ID_PROJECTED_WIREFRAME || CSplitFrameShape::HandlesCommand(id);
}

// The constructors from here on differ only in the form they create; each starts with
// kInitialFormHeight and links the property sheet to the view.
CSplitFrameAsset::CSplitFrameAsset(CJov3DDoc* document, QWidget* parent)
    : CSplitFrameShape(document, new CFormViewAsset(), kInitialFormHeight, true, parent)
{
}

CSplitFrameRevolution::CSplitFrameRevolution(CJov3DDoc* document, QWidget* parent)
    : CSplitFrameShape(document, new CFormViewShapeRevolution(), kInitialFormHeight, true, parent)
{
}

CSplitFrameExtrusion::CSplitFrameExtrusion(CJov3DDoc* document, QWidget* parent)
    : CSplitFrameShape(document, new CFormViewShapeExtrusion(), kInitialFormHeight, true, parent)
{
}

CSplitFrameShapeRepetition::CSplitFrameShapeRepetition(CJov3DDoc* document, QWidget* parent)
    : CSplitFrameShape(document, new CFormViewShapeRepetition(), kInitialFormHeight, true, parent)
{
}
