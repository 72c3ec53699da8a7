/*
 * Test double that logs the callbacks it receives and keeps the data passed to them. Callbacks
 * with a record go through Keep, which logs the name and then appends a copy to the list for that
 * type; those without data go straight to Note. Because Note can throw for a chosen name, a test
 * can also see how the caller copes with a failing callback. The members are public so that tests
 * read them directly, and nothing resets them, so one instance gathers the calls of everything run
 * through it.
 */
#pragma once

#include <Interchange/DES_CreationAdapter.h>

#include <stdexcept>
#include <string>
#include <vector>

// Keeps every callback's name in order and a copy of every record it was given.
class RecordingAdapter : public deslib::DES_CreationAdapter
{
public:
    // The only record of order across different types, since the lists below each hold a single
    // type. While nothing has thrown, the nth "AddArc" in here belongs to the nth entry of arcs.
    std::vector<std::string> calls;
    // Compared with the logged name, not the C++ method name; the two differ for one AddBitmap
    // overload. Every call with that name throws for as long as this is set.
    std::string throwIn; // name of a callback that throws
    // Holds the latest header only; a repeated one overwrites it, though both calls stay in the
    // log.
    deslib::DES_SuperBaseHeader header;
    // Corner values in the order SetViewWindow receives them: x0, y0, x1, y1.
    double window[4] = {};
    // Empty until Set3D is called, then 32 values: the first argument's at 0 to 15 and the
    // second's at 16 to 31.
    std::vector<double> matrices;
    std::vector<deslib::DES_GroupLayerSet> groupLayers;
    std::vector<deslib::DES_Point> points;
    std::vector<deslib::DES_Segment> segments;
    std::vector<deslib::DES_Arc> arcs;
    std::vector<deslib::DES_Bezier> beziers;
    std::vector<deslib::DES_Ellipse> ellipses;
    std::vector<deslib::DES_Surface> surfaces;
    std::vector<deslib::DES_Pose> poses;
    std::vector<deslib::DES_Text> texts;
    std::vector<deslib::DES_Bitmap2> bitmaps2;
    std::vector<deslib::DES_Bitmap> bitmaps;
    std::vector<deslib::DES_Nurb> nurbs;
    std::vector<deslib::DES_Block> blocks;
    std::vector<deslib::DES_BlockRef> blockRefs;
    std::vector<deslib::DES_ShapeFoldable> foldables;
    std::vector<deslib::DES_ShapeTessellated> tessellated;
    std::vector<deslib::DES_ShapeAsset> assets;
    std::vector<deslib::DES_ShapeRevolution> revolutions;
    std::vector<deslib::DES_ShapeExtrusion> extrusions;
    std::vector<deslib::DES_ShapeRepetition> repetitions;
    std::vector<deslib::DES_ShapeComposite> composites;
    std::vector<deslib::DES_ShapeAssembly> shapeAssemblies;
    std::vector<deslib::DES_Assembly> assemblies;
    std::vector<deslib::DES_Solid> solids;
    std::vector<deslib::DES_Dimension> dimensions;
    std::vector<deslib::DES_CameraPositions> cameras;
    std::vector<deslib::DES_ImageStore> imageStores;

    void onBegin() override { Note("onBegin"); }
    void onEnd() override { Note("onEnd"); }
    void AddSuperBaseHeader(const deslib::DES_SuperBaseHeader& h) override
    {
        // Logged first, so if this callback is the one set to throw, header keeps its earlier
        // value.
        Note("AddSuperBaseHeader");
        header = h;
    }
    void AddGroupLayerSet(const deslib::DES_GroupLayerSet& r) override { Keep("AddGroupLayerSet", groupLayers, r); }
    void AddPoint(const deslib::DES_Point& r) override { Keep("AddPoint", points, r); }
    void AddSegment(const deslib::DES_Segment& r) override { Keep("AddSegment", segments, r); }
    void AddArc(const deslib::DES_Arc& r) override { Keep("AddArc", arcs, r); }
    void AddBezier(const deslib::DES_Bezier& r) override { Keep("AddBezier", beziers, r); }
    void AddEllipse(const deslib::DES_Ellipse& r) override { Keep("AddEllipse", ellipses, r); }
    void AddSurface(const deslib::DES_Surface& r) override { Keep("AddSurface", surfaces, r); }
    void AddPose(const deslib::DES_Pose& r) override { Keep("AddPose", poses, r); }
    // There is no record to keep for this kind of callback, so the log entry is the only trace of
    // it.
    void AddCartImpose() override { Note("AddCartImpose"); }
    void AddCotRadiusInner() override { Note("AddCotRadiusInner"); }
    void AddCotRadiusOuter() override { Note("AddCotRadiusOuter"); }
    void AddCotDiameterInner() override { Note("AddCotDiameterInner"); }
    void AddCotDiameterOuter() override { Note("AddCotDiameterOuter"); }
    void AddCotCylinder() override { Note("AddCotCylinder"); }
    void AddCotDistance() override { Note("AddCotDistance"); }
    void AddCotAngle() override { Note("AddCotAngle"); }
    void AddCotArrow() override { Note("AddCotArrow"); }
    void AddText(const deslib::DES_Text& r) override { Keep("AddText", texts, r); }
    void AddQuestion() override { Note("AddQuestion"); }
    void AddHatchings() override { Note("AddHatchings"); }
    void AddWoodImpose() override { Note("AddWoodImpose"); }
    // The two overloads share a C++ name but are logged apart, as "AddBitmap2" for DES_Bitmap2 and
    // "AddBitmap" for DES_Bitmap. To make this one fail, throwIn has to be "AddBitmap2".
    void AddBitmap(const deslib::DES_Bitmap2& r) override { Keep("AddBitmap2", bitmaps2, r); }
    void AddBitmap(const deslib::DES_Bitmap& r) override { Keep("AddBitmap", bitmaps, r); }
    void AddProfil() override { Note("AddProfil"); }
    void AddEffectiveSurface() override { Note("AddEffectiveSurface"); }
    void AddBrise() override { Note("AddBrise"); }
    void AddMember() override { Note("AddMember"); }
    void AddElfacet() override { Note("AddElfacet"); }
    void AddSubDrawing() override { Note("AddSubDrawing"); }
    void AddQuestionForm() override { Note("AddQuestionForm"); }
    void AddNurbs(const deslib::DES_Nurb& r) override { Keep("AddNurbs", nurbs, r); }
    void AddBlock(const deslib::DES_Block& r) override { Keep("AddBlock", blocks, r); }
    void AddBlockRef(const deslib::DES_BlockRef& r) override { Keep("AddBlockRef", blockRefs, r); }
    void AddShapeFoldable(const deslib::DES_ShapeFoldable& r) override { Keep("AddShapeFoldable", foldables, r); }
    void AddShapeTessellated(const deslib::DES_ShapeTessellated& r) override
    {
        Keep("AddShapeTessellated", tessellated, r);
    }
    void AddShapeAsset(const deslib::DES_ShapeAsset& r) override { Keep("AddShapeAsset", assets, r); }
    void AddShapeRevolution(const deslib::DES_ShapeRevolution& r) override
    {
        Keep("AddShapeRevolution", revolutions, r);
    }
    void AddShapeExtrusion(const deslib::DES_ShapeExtrusion& r) override { Keep("AddShapeExtrusion", extrusions, r); }
    void AddShapeRepetition(const deslib::DES_ShapeRepetition& r) override
    {
        Keep("AddShapeRepetition", repetitions, r);
    }
    void AddShapeComposite(const deslib::DES_ShapeComposite& r) override { Keep("AddShapeComposite", composites, r); }
    void AddShapeAssembly(const deslib::DES_ShapeAssembly& r) override { Keep("AddShapeAssembly", shapeAssemblies, r); }
    void AddAssembly(const deslib::DES_Assembly& r) override { Keep("AddAssembly", assemblies, r); }
    void AddSolid(const deslib::DES_Solid& r) override { Keep("AddSolid", solids, r); }
    void AddDimension(const deslib::DES_Dimension& r) override { Keep("AddDimension", dimensions, r); }
    void AddCameraPositions(const deslib::DES_CameraPositions& r) override { Keep("AddCameraPositions", cameras, r); }
    void AddAssociation() override { Note("AddAssociation"); }
    void Set2D() override { Note("Set2D"); }
    void Set3D(const double* a, const double* b) override
    {
        Note("Set3D");
        // Both pointers must refer to at least sixteen doubles. assign discards the values of an
        // earlier call, so the size stays at 32 however often this runs.
        matrices.assign(a, a + 16);
        matrices.insert(matrices.end(), b, b + 16);
    }
    void SetViewWindow(double x0, double y0, double x1, double y1) override
    {
        Note("SetViewWindow");
        window[0] = x0;
        window[1] = y0;
        window[2] = x1;
        window[3] = y1;
    }
    void LoadImageStore(const deslib::DES_ImageStore& r) override { Keep("LoadImageStore", imageStores, r); }
    void Finish() override { Note("Finish"); }

    // The calls after the fixed opening (onBegin, window, 2D/3D, header) and before Finish/onEnd.
    std::vector<std::string> RecordCalls() const
    {
        // Filters by name and not by position, so a listed name is dropped even if it arrives
        // between records. For example onBegin, Set2D, AddSegment, AddArc, Finish, onEnd gives
        // AddSegment, AddArc. LoadImageStore is not on the list and stays in the result.
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c != "onBegin" && c != "onEnd" && c != "SetViewWindow" && c != "Set2D" && c != "Set3D" &&
                c != "AddSuperBaseHeader" && c != "Finish")
                out.push_back(c);
        return out;
    }

private:
    // The name is stored before the check, so a callback that throws still shows up as the last
    // entry in calls. The exception leaves through the callback into the code that called it.
    void Note(const std::string& name)
    {
        calls.push_back(name);
        if (name == throwIn)
            throw std::runtime_error("refused by the test");
    }
    // V is the std::vector that matches R. The copy lets a test look at the record after the
    // caller's own object is gone. If Note throws, nothing is appended, so calls then has one more
    // entry of that name than the list has records.
    template <class V, class R>
    void Keep(const std::string& name, V& list, const R& r)
    {
        Note(name);
        list.push_back(r);
    }
};
