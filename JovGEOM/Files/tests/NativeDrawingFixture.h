/*
 * Builds sample drawings and carries them to and from files for the native drawing tests.
 * SampleEntity makes an entity from its type code, and RecordTypes lists the codes it can be asked
 * for. A test hands the released entities to a CSuperBase, then Save and Load move that base
 * through a CFicDes99 at a path in the test's folder. FileBytes and WriteFileBytes work below that
 * level, so a test can change single bytes of a saved file and read it again.
 */
#pragma once

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddProfil.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSurfUtile.h>
#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <DatabaseFixtures.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Des99Format/Des99Format.h>
#include <Files/CFicDes99.h>
#include <Compound/EntityRecordClasses.h>
#include <RecordBytes.h>
#include <TestSupport/MessageRecorder.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A sample entity of each class the native file builds, with values away from the defaults.
inline std::unique_ptr<CBdd> SampleEntity(EntityTypeCode type)
{
    // Static, so this owner outlives the entities the function returns.
    static CSuperBase maker; // the owner a register mark is made with, until a drawing takes it
    // The lookup result is used unchecked, so type must be a code for which FindEntityRecordClass
    // gives a class, as those from RecordTypes do.
    std::unique_ptr<CBdd> e(FindEntityRecordClass(type)->make(maker));
    const float bridges[2] = {2.0f, 0.5f};
    // The casts below are separate tests, not an else chain: an entity that derives from several
    // of these classes passes through each matching block.
    if (auto* seg = dynamic_cast<CBddSeg*>(e.get()))
        seg->SetBridges(1, bridges);
    if (auto* arc = dynamic_cast<CBddArc*>(e.get()))
    {
        arc->SetSweepAngle(40.0f);
        arc->SetBridges(1, bridges);
    }
    if (auto* ellipse = dynamic_cast<CBddEllipse*>(e.get()))
    {
        ellipse->SetStartAngle(10.0f);
        ellipse->SetSweepAngle(90.0f);
        ellipse->SetAxisRatio(0.5f);
    }
    if (auto* surface = dynamic_cast<CBddSurface*>(e.get()))
        surface->SetArea(42.0f);
    if (auto* text = dynamic_cast<CBddText*>(e.get()))
    {
        // The bytes C3 89 are a capital E with acute accent in UTF-8, so the text holds a
        // character outside ASCII.
        text->SetText("\xC3\x89tiquette");
        text->SetFontName("Sans");
        text->SetFontWeight(700);
    }
    if (auto* text = dynamic_cast<CBddTextCartouche*>(e.get()))
    {
        text->SetText("Client");
        text->SetQuestionLink(4);
    }
    if (auto* cote = dynamic_cast<CBddCote*>(e.get()))
    {
        cote->SetText("12,5");
        cote->SetDecimals(2);
        cote->SetOption1(3);
        cote->SetOffset(-4.0f);
    }
    if (auto* arrow = dynamic_cast<CBddCoteFleche*>(e.get()))
        arrow->SetArrowStyle(2);
    if (auto* hatch = dynamic_cast<CBddHachure*>(e.get()))
    {
        hatch->SetHatchAngle(30.0f);
        hatch->SetSpacing(2.5f);
        hatch->SetAttribute1(2);
        // A boundary copied from a segment the hatch then lets go of.
        CBddSeg edge(5.0f, 5.0f, 45.0f, 3.0f, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0);
        hatch->SetAssoTarget(1, &edge);
        // edge is a local that dies at the closing brace, so the association list is emptied here,
        // before its target is gone.
        hatch->SetAssoList(CListAsso());
    }
    if (auto* profile = dynamic_cast<CBddProfil*>(e.get()))
        profile->SetProfileNumber(2);
    if (auto* format = dynamic_cast<CBddImposedFormat*>(e.get()))
    {
        format->SetSizeX(500.0f);
        format->SetSizeY(300.0f);
    }
    if (auto* picture = dynamic_cast<CBddDib*>(e.get()))
    {
        picture->SetFileName("missing-picture.bmp");
        picture->SetWidth(20.0f);
        picture->SetHeight(10.0f);
    }
    if (auto* chain = dynamic_cast<CBddStructureChain*>(e.get()))
    {
        chain->SetName("B1");
        // The six coordinates of the two nodes all differ, so a swapped or lost value shows up in
        // a comparison.
        chain->SetNode(CNoeud("N1", 1.0f, 2.0f, 3.0f));
        chain->SetNode(CNoeud("N2", 4.0f, 5.0f, 6.0f));
    }
    if (auto* typed = dynamic_cast<CBddStructureTyped*>(e.get()))
        typed->SetTypeName("POUTRE");
    // One weight goes with each control point; the middle 0.5 makes the curve differ from one with
    // equal weights.
    if (auto* nurbs = dynamic_cast<CBddNurbs*>(e.get()))
        nurbs->SetControlPoints({CJovPoint(0, 0), CJovPoint(5, 8), CJovPoint(10, 0)}, {1.0, 0.5, 1.0});
    if (auto* pose = dynamic_cast<CBddPose*>(e.get()))
        pose->SetPlacement(2, 50.0f, -60.0f);
    if (auto* sub = dynamic_cast<CBddSousDessin*>(e.get()))
    {
        sub->SetFileName("box.des");
        sub->SetCatalogueRef(3, 7);
        sub->SetTitleBlockAnswers("A\\B\\");
        sub->SetMirrored(1);
        // Contents as a read leaves them: already in the sub-drawing's line type.
        auto* contents = new CSuperBase;
        // Line type 5 is the same value that SetLineType gives the sub-drawing itself at the end
        // of this function.
        contents->AddEntity(new CBddSeg(1.0f, 2.0f, 0.0f, 5.0f, 0, CListAsso(), 1, 5, 0, -1, -1));
        contents->SetFilterText("NIV= 4");
        sub->SetBase(contents);
    }
    if (auto* questionnaire = dynamic_cast<CBddQuestionnaire*>(e.get()))
    {
        // Questions are numbered from 1. The second one gets no answer, so both an answered and an
        // unanswered question are present.
        questionnaire->SetCount(2);
        questionnaire->SetQuestion(1, "Longueur /v mm", 4);
        questionnaire->SetAnswer(1, "120");
        questionnaire->SetQuestion(2, "Client", -1);
    }
    // A register mark's record holds nothing: it keeps its defaults.
    if (type == des99::kTypeRegisterMark)
        return e;
    // These shared fields are set last, for the other types alike. 12.5 and -3.25 are exact in
    // binary, so tests may compare them with plain equality.
    e->SetX(12.5f);
    e->SetY(-3.25f);
    e->SetAngle(30.0f);
    e->SetRadius(7.0f);
    e->SetLayer(3);
    e->SetGroup(2);
    e->SetLineType(5);
    return e;
}

// Every type code the file builds, in table order.
inline std::vector<EntityTypeCode> RecordTypes()
{
    std::vector<EntityTypeCode> types;
    // The upper bound is included, and codes without a class are skipped. A type numbered above
    // kTypeQuestionnaire would stay out of the list until this bound is raised.
    for (EntityTypeCode t = 1; t <= des99::kTypeQuestionnaire; ++t)
        if (FindEntityRecordClass(t))
            types.push_back(t);
    return types;
}

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty vector.
inline std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content, so a shorter vector leaves no tail of the former file.
inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A test with its own settings and folder, whose boxes are recorded.
class NativeDrawingTest : public ProgramProfileTest
{
protected:
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    // Writes db to the file; Write's answer.
    int32_t Save(CSuperBase& db, const std::string& path, int32_t saveStamp = 1)
    {
        CFicDes99 file(path, &db);
        // PrepareSave comes before Write on the same CFicDes99; the tests expect 1 from Write on
        // success.
        file.PrepareSave(1, 0, 0);
        return file.Write(saveStamp, 0);
    }

    // Uses a fresh CFicDes99, which is gone on return. A test that needs the header values, such
    // as the view matrix, has to make its own.
    int32_t Load(CSuperBase& db, const std::string& path)
    {
        CFicDes99 file(path, &db);
        return file.Read(0);
    }

    // As a member it is in place before the test body starts and stays until the fixture is
    // destroyed.
    TestSupport::MessageRecorder boxes;
};
