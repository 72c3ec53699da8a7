// The dimension, hatch and text pages on a sheet: what each reads from its entity and writes
// back, the stretch of the drawing a typed dimension value asks for, the hatch's saved types and
// refused values, the refused empty text and the text made a title-block text, the picture's
// proportions, unreadable file and size lock.
#include "EntityPageTestSupport.h"

#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Database/CBddDib.h>
#include <Database/CImage.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/DimensionPage.h>
#include <DialogWidgets/EntitySheetPages.h>
#include <DialogWidgets/HatchDialogs.h>
#include <DialogWidgets/HatchPage.h>
#include <DialogWidgets/PicturePage.h>
#include <DialogWidgets/TextPage.h>
#include <Input/TextSettings.h>
#include <Services/ProgramProfile.h>
#include <Output/CEG.h>
#include <Input/CInputView.h>
#include <Database/CurrentBase.h>
#include <Operations/EntityDialogs.h>
#include <Operations/PictureCommands.h>
#include <Operations/PropertySheetCommands.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/ScopedTempDir.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>
#include <memory>

namespace
{
// Shared state for the page tests: a view over an empty drawing, a throwaway profile file, and the
// globals through which the pages reach both. Each test gets its own instance, so saved hatch
// types do not carry over from one test to the next.
class AnnotationPages : public ::testing::Test
{
protected:
    AnnotationPages()
    {
        // The window spans 400 by 300 drawing units on a 400 by 300 device, so both have the same
        // proportions and the origin sits in the middle.
        engine.SetDeviceSize(400, 300, 400.0f);
        engine.SetWindow(-200, -150, 200, 150);
        // The profile and the drawing are registered by address, so both must stay alive until the
        // destructor body has withdrawn them.
        SetProgramProfile(&profile);
        GestBddAttachBase(&drawing);
    }
    ~AnnotationPages() override
    {
        // This runs before the members are destroyed, so neither global ever points at a dead
        // object.
        GestBddDetachBase();
        SetProgramProfile(nullptr);
        // Tests install askers that capture their own local variables by reference, so none may
        // stay behind for the next test.
        CPropHachures::SetNewTypeAsker(nullptr);
    }
    // A page given the view and engine of the drawing.
    template <class Page>
    Page* OnView(Page* page)
    {
        // The pointer comes back with its own type, so the call can stand directly in the page
        // list given to RunSheet and the caller can still use the page's own setters.
        page->SetView(&view);
        page->SetEngine(&engine);
        return page;
    }

    // Members are built in declaration order, and the order matters: the application must exist
    // before the widget, the folder before the profile placed in it, and the engine, drawing and
    // widget before the view that takes their addresses.
    QApplication& application = WidgetApplication();
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    QWidget widget;
    CEG engine;
    CSuperBase drawing;
    CInputView view{&engine, &drawing, &widget, 400, 300};
};

// A distance dimension of half length 50 at (0, 50): direction 0 measures 100 along x.
CBddCoteDistance* Dimension(int32_t direction, float angle = 0.0f)
{
    auto* dimension = new CBddCoteDistance;
    dimension->SetX(0);
    dimension->SetY(50);
    dimension->SetRadius(50);
    dimension->SetAngle(angle);
    dimension->SetDirection(direction);
    dimension->SetText("old");
    dimension->SetOption2(1);
    // Five is more than the page's field shows: it displays the remainder by 4, which is 1.
    dimension->SetDecimals(5);
    dimension->SetScale(2);
    return dimension;
}
} // namespace

// Each field is first read and then changed inside the sheet. RunSheet's last argument names the
// button that closes it: "1" accepts the changes, "2" cancels them.
TEST_F(AnnotationPages, DimensionTextDecimalsAndScaleAreWrittenBack)
{
    CBddCoteDistance* dimension = Dimension(0);
    drawing.AddEntity(dimension);
    auto* page = OnView(new CPropCote);
    page->SetDatabase(&drawing);
    RunSheet(
        *dimension, {page},
        [](QWidget* sheet) {
            EXPECT_EQ(EditText(sheet, "1470"), "old");
            EXPECT_EQ(Control<QSpinBox>(sheet, "1565")->value(), 1) << "the decimals' remainder by 4";
            EXPECT_EQ(EditText(sheet, "1567"), "2");
            // The value is twice the half length, 2 x 50 = 100. The scale of 2 plays no part in
            // it, as the stretch test confirms with a typed value in plain drawing units.
            EXPECT_EQ(EditText(sheet, "1647"), "100");
            EXPECT_EQ(Control<QLineEdit>(sheet, "1470")->maxLength(), 80);
            Type(sheet, "1470", "");
            Control<QSpinBox>(sheet, "1565")->setValue(3);
            Type(sheet, "1567", "0.5");
            Control<QCheckBox>(sheet, "1041")->click();
        },
        "1");
    // The checks on the entity wait until the sheet has closed, because they are about what was
    // written back and not about what the fields show.
    EXPECT_EQ(dimension->GetText(), "");
    EXPECT_EQ(dimension->GetOption2(), 0) << "an empty text clears option 2";
    EXPECT_EQ(dimension->GetDecimals(), 3);
    EXPECT_FLOAT_EQ(dimension->GetScale(), 0.5f);
    EXPECT_EQ(dimension->GetTextMode(), 1);
    EXPECT_FLOAT_EQ(dimension->GetRadius(), 50.0f) << "an unchanged value stretches nothing";
}

// Two upright segments stand at the ends of the dimension, x = -50 and x = 50, so any stretch
// along x shows in their positions.
TEST_F(AnnotationPages, TypedValueStretchesTheDrawingAtTheDimension)
{
    CBddSeg* left = new CBddSeg(-50, 0, 90, 20, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
    CBddSeg* right = new CBddSeg(50, 0, 90, 20, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
    drawing.AddEntity(left);
    drawing.AddEntity(right);
    CBddCoteDistance* dimension = Dimension(0);
    drawing.AddEntity(dimension);
    auto* page = OnView(new CPropCote);
    // The page needs the drawing as well as its own entity here, because a typed value moves other
    // entities.
    page->SetDatabase(&drawing);
    RunSheet(
        *dimension, {page}, [](QWidget* sheet) { Type(sheet, "1647", "120"); }, "1");
    // The typed 120 is 20 more than the measured 100, and the difference is shared by both sides:
    // the left segment goes from -50 to -60 and the right one from 50 to 60.
    EXPECT_FLOAT_EQ(left->GetX(), -60.0f);
    EXPECT_FLOAT_EQ(right->GetX(), 60.0f);
}

// Direction 2 has neither the value field nor its label, and accepting the sheet must then leave
// the length alone.
TEST_F(AnnotationPages, AlignedDimensionShowsNoValue)
{
    CBddCoteDistance* dimension = Dimension(2, 30.0f);
    drawing.AddEntity(dimension);
    // Starting from true makes the test fail if the lambda never runs.
    bool shown = true;
    RunSheet(
        *dimension, {OnView(new CPropCote)},
        [&](QWidget* sheet) {
            shown = Control<QLineEdit>(sheet, "1647")->isVisible() || Control<QLabel>(sheet, "1646")->isVisible();
        },
        "1");
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(dimension->GetRadius(), 50.0f);
}

namespace
{
// Two saved types: "Fine" 45 degrees, spacing 5, line type 8; "Wide" 30 degrees, 10, line type 2.
void SaveTwoTypes(Profile::CProfile& profile)
{
    // The count is stored apart from the entries, whose keys start at 1. The fields of an entry
    // are name, angle, spacing, style and line type.
    profile.WriteProfileInt("Hachures", "Nb Hachure Types", 2);
    profile.WriteProfileString("Hachures", "Hachure type 1", "Fine;45;5;1;8");
    profile.WriteProfileString("Hachures", "Hachure type 2", "Wide;30;10;2;2");
}

// The hatches are not added to the drawing, so the test owns them. The default style 4 is the last
// row of the style list, which counts from 0.
std::unique_ptr<CBddHachure> Hatch(float angle, float spacing, LineType lineType, int32_t style = 4)
{
    auto hatch = std::make_unique<CBddHachure>();
    hatch->SetHatchAngle(angle);
    hatch->SetSpacing(spacing);
    hatch->SetLineType(lineType);
    hatch->SetAttribute1(style);
    return hatch;
}

void Choose(QWidget* sheet, const char* id, int index)
{
    auto* list = Control<QComboBox>(sheet, id);
    list->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to imitate one.
    emit list->activated(index);
}
} // namespace

TEST_F(AnnotationPages, HatchOpensOnItsSavedTypeAndChoosingOneFillsTheFields)
{
    SaveTwoTypes(profile);
    // An asker that returns false stands for a cancelled dialog, so no real one can open and block
    // the test.
    CPropHachures::SetNewTypeAsker([](QWidget*, StructHatchType&) { return false; });
    auto matching = Hatch(30, 10, 2);
    RunSheet(
        *matching, {new CPropHachures},
        [](QWidget* sheet) {
            // Angle 30, spacing 10 and line type 2 match "Wide" in row 1. The hatch's style 4
            // differs from that type's 2, so the match does not depend on the style, and the style
            // list still shows the hatch's own.
            EXPECT_EQ(Control<QComboBox>(sheet, "1675")->currentIndex(), 1);
            EXPECT_FALSE(Control<QPushButton>(sheet, "1343")->isVisible());
            EXPECT_EQ(Control<QComboBox>(sheet, "1083")->currentIndex(), 3) << "the last style";
        },
        "2");

    auto other = Hatch(10, 3, 1);
    RunSheet(
        *other, {new CPropHachures},
        [](QWidget* sheet) {
            // No saved type has angle 10 and spacing 3, yet the list stands on row 0. The visible
            // button 1343, not the row, is what tells that the values match no type.
            EXPECT_EQ(Control<QComboBox>(sheet, "1675")->currentIndex(), 0);
            EXPECT_TRUE(Control<QPushButton>(sheet, "1343")->isVisible());
            Choose(sheet, "1675", 1);
            EXPECT_EQ(EditText(sheet, "1085"), "30");
            // Choosing a type leaves this button disabled, but closing with "1" still writes the
            // type's values to the hatch.
            EXPECT_FALSE(Control<QPushButton>(sheet, "12321")->isEnabled());
        },
        "1");
    EXPECT_FLOAT_EQ(other->GetHatchAngle(), 30.0f);
    EXPECT_FLOAT_EQ(other->GetSpacing(), 10.0f);
    // The style follows the chosen type too: the entry "Wide;30;10;2;2" has 2 as its fourth field.
    EXPECT_EQ(other->GetAttribute1(), 2);
    EXPECT_EQ(other->GetLineType(), 2);
}

// One value is refused per round, a spacing of 60 and then an angle of -1, so each refusal is seen
// on its own.
TEST_F(AnnotationPages, HatchValuesOutOfRangeKeepTheSheetOpen)
{
    // The recorder answers every message box with IDOK and keeps its text, so a refusal does not
    // stop the test waiting for a user.
    TestSupport::MessageRecorder boxes{IDOK};
    auto hatch = Hatch(45, 5, 8);
    std::vector<bool> open;
    RunSheet(
        *hatch, {new CPropHachures},
        [&](QWidget* sheet) {
            for (const char* field : {"1084", "1085"})
            {
                const std::string before = EditText(sheet, field);
                // Comparing with a std::string compares the characters; two const char pointers
                // would only compare addresses.
                Type(sheet, field, field == std::string("1084") ? "60" : "-1");
                Click(sheet, "1");
                open.push_back(sheet->isVisible());
                // The valid value is put back so that the next round fails on its own field only.
                Type(sheet, field, before.c_str());
            }
        },
        "2");
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    // Two refusals give exactly two messages, and the final Cancel adds none.
    EXPECT_EQ(boxes.Texts().size(), 2u);
    EXPECT_FLOAT_EQ(hatch->GetSpacing(), 5.0f);
}

// The asker plays the part of the dialog: it receives the page's current values, changes the name
// and spacing and accepts.
TEST_F(AnnotationPages, NewHatchTypeIsStoredAtOnceEvenWhenTheSheetIsCancelled)
{
    SaveTwoTypes(profile);
    StructHatchType asked;
    CPropHachures::SetNewTypeAsker([&](QWidget*, StructHatchType& type) {
        // The copy is taken before the edits, so the checks below see what the page passed in:
        // angle 15, style 3 and line type 1.
        asked = type;
        type.name = "Mine";
        type.spacing = 7;
        return true;
    });
    auto hatch = Hatch(15, 3, 1, 3);
    RunSheet(
        *hatch, {new CPropHachures},
        [](QWidget* sheet) {
            Click(sheet, "1343");
            auto* types = Control<QComboBox>(sheet, "1675");
            EXPECT_EQ(types->count(), 3);
            EXPECT_EQ(types->currentText(), QStringLiteral("Mine"));
            EXPECT_EQ(EditText(sheet, "1084"), "7");
            // The new type now matches the page's values, so there is nothing left to save and the
            // button goes away.
            EXPECT_FALSE(Control<QPushButton>(sheet, "1343")->isVisible());
        },
        "2");
    EXPECT_FLOAT_EQ(asked.angle, 15.0f);
    EXPECT_EQ(asked.style, 3);
    EXPECT_EQ(asked.lineType, 1);
    // The table is loaded afresh instead of being read from the page, which shows that the type
    // was stored although the sheet was cancelled.
    const HatchTypeTable stored = LoadHatchTypes({});
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].name, "Mine");
    EXPECT_FLOAT_EQ(hatch->GetSpacing(), 3.0f) << "the hatch itself is not written on Cancel";
}

TEST_F(AnnotationPages, NewHatchTypeDialogOpensWithThePagesValuesAndStoresWhatIsEntered)
{
    CPropHachures::SetNewTypeAsker(AskHatchType);
    SaveTwoTypes(profile);
    auto hatch = Hatch(15, 3, 4, 2);
    std::string shownAngle, shownSpacing;
    int shownKind = -1;
    RunSheet(
        *hatch, {new CPropHachures},
        [&](QWidget* sheet) {
            // The handler is set up before the click on 1343, because that click does not return
            // until the dialog has closed.
            WhenModal([&](QWidget* dialog) {
                // The dialog uses the same control numbers as the page, so each lookup starts from
                // the dialog and not from the sheet.
                shownAngle = EditText(dialog, "1085");
                shownSpacing = EditText(dialog, "1084");
                shownKind = Control<QComboBox>(dialog, "1083")->currentIndex();
                Control<QLineEdit>(dialog, "3081")->setText("Narrow");
                Control<QLineEdit>(dialog, "1084")->setText("4");
                // Row 0 of this list is stored as line type 1, replacing the 4 the hatch came
                // with.
                Control<QComboBox>(dialog, "1006")->setCurrentIndex(0);
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            Click(sheet, "1343");
            EXPECT_EQ(Control<QComboBox>(sheet, "1675")->currentText(), QStringLiteral("Narrow"));
            EXPECT_EQ(EditText(sheet, "1084"), "4");
        },
        "2");
    EXPECT_EQ(shownAngle, "15");
    EXPECT_EQ(shownSpacing, "3");
    EXPECT_EQ(shownKind, 1) << "style 2 is the second kind";
    const HatchTypeTable stored = LoadHatchTypes({});
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[2].name, "Narrow");
    EXPECT_FLOAT_EQ(stored[2].angle, 15.0f);
    EXPECT_FLOAT_EQ(stored[2].spacing, 4.0f);
    EXPECT_EQ(stored[2].style, 2);
    EXPECT_EQ(stored[2].lineType, 1);
}

namespace
{
// The layer 2, group 3 and crease line type given here are what the title-block test looks for on
// the replacement. The height is what GetRadius returns.
CBddText* Text(const char* string, float height = 5.0f)
{
    return new CBddText(10, 20, 30, height, 0, CListAsso(), 2, LineTypes::Crease, 3, 0.0f, 1, 0, string, "Arial", 700,
                        1);
}

PropertySheetRequest Request(CBdd& entity, CSuperBase& drawing)
{
    PropertySheetRequest request;
    // The plan is made first and the remaining fields are set after it, so nothing it writes to
    // the request can replace them.
    PlanEntityDialog(entity, request);
    request.entity = &entity;
    request.documentBase = &drawing;
    request.callerBase = &drawing;
    return request;
}
} // namespace

// The sheet is opened through the entity's own plan and not with a hand-picked page, so the tab it
// starts on is checked as well.
TEST_F(AnnotationPages, TextOpensOnItsPageAndWritesItsValues)
{
    CBddText* text = Text("first\r\nsecond", 1234.5f);
    drawing.AddEntity(text);
    WhenModal([](QWidget* sheet) {
        EXPECT_EQ(sheet->findChild<QTabWidget*>()->currentIndex(), 1);
        // The height 1234.5 gives 1234 as a whole number, and 1234 modulo 1000 is 234.
        EXPECT_EQ(Control<QSpinBox>(sheet, "1142")->value(), 234) << "the height modulo 1000";
        // The entity separates lines with CR LF while the Qt editor uses a single LF, so the page
        // converts on opening and again on writing.
        EXPECT_EQ(Control<QPlainTextEdit>(sheet, "1470")->toPlainText(), QStringLiteral("first\nsecond"));
        EXPECT_EQ(Control<QLabel>(sheet, "1468")->text(), QStringLiteral("Arial"));
        Type(sheet, "1138", "12");
        Control<QRadioButton>(sheet, "1134")->click();
        Control<QRadioButton>(sheet, "1137")->click();
        Control<QPlainTextEdit>(sheet, "1470")->setPlainText(QStringLiteral("one\ntwo"));
        Click(sheet, "1");
    });
    CBdd* edited = nullptr;
    EXPECT_TRUE(RunEntityPropertySheet(Request(*text, drawing), edited));
    // A plain edit hands back the same entity; only the title-block box puts another in its place.
    EXPECT_EQ(edited, text);
    EXPECT_EQ(text->GetText(), "one\r\ntwo");
    EXPECT_FLOAT_EQ(text->GetRadius(), 12.0f);
    // The slant of -15 and the option value 3 come from the two radio buttons clicked above.
    EXPECT_FLOAT_EQ(text->GetSlant(), -15.0f);
    EXPECT_EQ(text->GetOption1(), 3);
    EXPECT_EQ(text->GetFontName(), "Arial");
    EXPECT_EQ(text->GetFontWeight(), 700);
}

TEST_F(AnnotationPages, EmptyTextIsRefusedAndAStrokeFontClearsTheFace)
{
    CBddText* text = Text("kept");
    drawing.AddEntity(text);
    bool stayedOpen = false;
    RunSheet(
        *text, {new CPropTexte},
        [&](QWidget* sheet) {
            Control<QPlainTextEdit>(sheet, "1470")->clear();
            Click(sheet, "1");
            stayedOpen = sheet->isVisible();
            // A valid text is put back, otherwise the closing click would be refused as well and
            // the sheet would stay open.
            Control<QPlainTextEdit>(sheet, "1470")->setPlainText(QStringLiteral("kept"));
            Control<QCheckBox>(sheet, "1467")->click();
            // This button opens the font dialog, which has no use once the text is drawn with a
            // stroke font.
            EXPECT_FALSE(Control<QPushButton>(sheet, "1345")->isEnabled());
        },
        "1");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(text->GetText(), "kept");
    EXPECT_EQ(text->GetFontName(), "");
    // The entity now has no face of its own, so the label falls back on the face in the global
    // text settings and is shown disabled.
    TextSettings.faceName = "Courier New";
    RunSheet(
        *text, {new CPropTexte},
        [](QWidget* sheet) {
            EXPECT_EQ(Control<QLabel>(sheet, "1468")->text(), QStringLiteral("Courier New"));
            EXPECT_FALSE(Control<QLabel>(sheet, "1468")->isEnabled());
        },
        "2");
    // The settings are global and outlive the fixture, so they are reset for the tests that
    // follow.
    TextSettings = CTextSettings();
}

// A text five thousand million high, past what an int holds: the font dialog opens at a size of
// its own, and cancelled leaves the height as it was.
TEST_F(AnnotationPages, TheFontDialogOfATextTooHighForAnIntOpensAtASizeOfItsOwn)
{
    CBddText* text = Text("tall", 5.0e9f);
    drawing.AddEntity(text);
    // Zero means that no font dialog was seen, since the value is only set from one.
    int points = 0;
    RunSheet(
        *text, {new CPropTexte},
        [&](QWidget* sheet) {
            WhenModal([&](QWidget* dialog) {
                if (auto* fonts = qobject_cast<QFontDialog*>(dialog))
                {
                    points = fonts->currentFont().pointSize();
                    // Rejecting ends the dialog's own event loop, which lets the click on 1345
                    // return.
                    fonts->reject();
                }
            });
            Click(sheet, "1345");
        },
        "2");
    EXPECT_GT(points, 0) << "no font dialog opened";
    EXPECT_FLOAT_EQ(text->GetRadius(), 5.0e9f);
}

// Ticking the title-block box replaces the text in the drawing by a title-block text of the same
// number and values; the lock byte, erase state and the associations naming it come along, and
// the lock page applies to the new entity.
TEST_F(AnnotationPages, TitleBlockBoxReplacesTheText)
{
    // This segment takes position 1 and puts the text at position 2. It also carries the
    // association that has to follow the replacement.
    drawing.AddEntity(new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0));
    CBddText* text = Text("title");
    text->SetLocks(0x01 | 0x02);
    drawing.AddEntity(text);
    // The number is read beforehand, so the check does not have to go through the replaced text.
    const int32_t number = text->GetNumber();
    CBdd* linked = drawing.GetEntityAt(1);
    linked->GetAssoList().Add(5, text);
    WhenModal([](QWidget* sheet) {
        Control<QCheckBox>(sheet, "1629")->click();
        ShowTab(sheet, 2);
        // The text has locks 0x03, and this click clears bit 0x02. The result of 0x01 shows that
        // the locks were copied first and the page's change was applied to the copy.
        Control<QCheckBox>(sheet, "1264")->click();
        Click(sheet, "1");
    });
    CBdd* edited = nullptr;
    EXPECT_TRUE(RunEntityPropertySheet(Request(*text, drawing), edited));
    ASSERT_NE(edited, nullptr);
    // Type 35 is the title-block text, and the static_cast below relies on it.
    EXPECT_EQ(edited->GetType(), 35);
    EXPECT_EQ(edited->GetNumber(), number);
    EXPECT_EQ(drawing.GetEntityAt(2), edited);
    EXPECT_EQ(edited->GetLayer(), 2);
    EXPECT_EQ(edited->GetGroup(), 3);
    EXPECT_EQ(edited->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(static_cast<CBddTextCartouche*>(edited)->GetText(), "title");
    EXPECT_EQ(edited->GetLocks(), 0x01) << "the lock page wrote to the new entity";
    // The link was made to the old text, so finding the new entity here shows that associations
    // held by other entities are redirected.
    EXPECT_EQ(linked->GetAssoList().PeekTargetAt(1), edited);
}

namespace
{
// A picture of 100 x 50 units at (0, 0) showing an image file of w x h pixels written to folder.
std::unique_ptr<CBddDib> Picture(const std::filesystem::path& folder, int w, int h, std::string& file)
{
    file = (folder / "square.png").string();
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    // EXPECT is used because an ASSERT macro needs a function returning void. The callers check
    // the returned picture for null themselves.
    EXPECT_TRUE(image.save(QString::fromStdString(file)));
    return std::unique_ptr<CBddDib>(GestBddCreeImage(nullptr, 0, nullptr, file, 0.0f, 0.0f, 100.0f, 50.0f));
}
} // namespace

// A square image sits in a picture of 100 by 50, so the proportions are wrong at first. Ticking
// 1274 keeps the width of 100 and raises the height from 50 to 100.
TEST_F(AnnotationPages, PictureKeepsTheImageProportionsAndRefusesAFileWithoutPicture)
{
    TestSupport::MessageRecorder boxes{IDOK};
    std::string file;
    std::unique_ptr<CBddDib> picture = Picture(dir.Path(), 200, 200, file);
    ASSERT_NE(picture, nullptr);
    const std::string missing = (dir.Path() / "missing.png").string();
    RunSheet(
        *picture, {new CPropImage},
        [&](QWidget* sheet) {
            EXPECT_EQ(EditText(sheet, "1283"), "100");
            Type(sheet, "1081", missing.c_str());
            Control<QCheckBox>(sheet, "1274")->click();
        },
        "1");
    // ASSERT stops the test here if there are no messages, so the index below is valid.
    ASSERT_EQ(boxes.Texts().size(), 2u) << "told on leaving the field and again on Apply";
    EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(174) + missing);
    EXPECT_EQ(picture->GetFileName(), file) << "the picture keeps its image";
    ASSERT_NE(picture->GetImage(), nullptr);
    EXPECT_FLOAT_EQ(picture->GetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(picture->GetHeight(), 100.0f) << "the smaller side grows to the image's proportions";
}

// The page takes a metafile as it takes any picture: no message, and the picture shows it.
TEST_F(AnnotationPages, PictureTakesAMetafile)
{
    TestSupport::MessageRecorder boxes{IDOK};
    std::string file;
    std::unique_ptr<CBddDib> picture = Picture(dir.Path(), 200, 200, file);
    ASSERT_NE(picture, nullptr);
    // Both formats go through the same picture in turn, so the second also replaces a metafile
    // already shown.
    for (const char* name : {"picture.wmf", "picture.emf"})
    {
        SCOPED_TRACE(name);
        const std::string metafile = std::string(JOV_SOURCE_DIR) + "/Platform/MetafilePicture/tests/data/" + name;
        RunSheet(
            *picture, {new CPropImage}, [&](QWidget* sheet) { Type(sheet, "1081", metafile.c_str()); }, "1");
        // The streamed text is only evaluated when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
        EXPECT_EQ(picture->GetFileName(), metafile);
        ASSERT_NE(picture->GetImage(), nullptr);
        const PictureSize pixels = picture->GetImage()->GetPixelSize();
        // A height of zero would make the division below meaningless, so the test stops first.
        ASSERT_GT(pixels.cy, 0);
        EXPECT_NEAR(static_cast<double>(pixels.cx) / pixels.cy, 2.0, 0.1);
    }
}

TEST_F(AnnotationPages, PictureSizeLockRestoresTheSize)
{
    TestSupport::MessageRecorder boxes{IDOK};
    std::string file;
    // An image of 20 by 10 has the same proportions as the picture of 100 by 50, so only the lock
    // can affect the size.
    std::unique_ptr<CBddDib> picture = Picture(dir.Path(), 20, 10, file);
    ASSERT_NE(picture, nullptr);
    // Bit 0x02 locks the size but not the position: the typed width 30 is answered with a message
    // and goes back to 100, while the typed x of 7 is accepted.
    picture->SetLocks(0x02);
    RunSheet(
        *picture, {new CPropImage},
        [](QWidget* sheet) {
            Type(sheet, "1283", "30");
            EXPECT_EQ(EditText(sheet, "1283"), "100");
            EXPECT_FALSE(Control<QPushButton>(sheet, "12321")->isEnabled());
            Type(sheet, "1265", "7");
        },
        "1");
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{LanguageLibrary::GetText(120)}));
    EXPECT_FLOAT_EQ(picture->GetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(picture->GetX(), 7.0f);
}
