// The XML mapping file of the QLX mode and the questionnaire and bill-of-materials texts it
// feeds.
#include <Shell/XmlMapping.h>

#include <Compound/CBddQuestionnaire.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Files/DrawingInsertion.h>
#include <Services/StringHelpers.h>
#include <Database/CurrentBase.h>
#include <Compound/TextVariables.h>
#include <Framework/DocumentFrame.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TextFormat.h>
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeListWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <QString>

#include <algorithm>
#include <filesystem>
#include <set>

namespace
{
constexpr int kTextMappingUnreadable = 233;
constexpr int kTextMappingUnwritable = 329;
constexpr int32_t kTypeText = 34;
constexpr int32_t kTypeQuestionnaire = 4000;
// IsBomText tests this many leading digits and CollectBomTexts cuts the same number off as the id,
// so both must use one value.
constexpr int kBomIdLength = 10;
constexpr float kBomTextHeight = 3.0f;
constexpr float kBomTextStep = 10.0f;

// ExportXmlMapping looks up mapping and bomlist in this skeleton and fills them, so both elements
// must stay in it under the root.
constexpr const char* kMappingTemplate = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                         "<jovalen>\n"
                                         "\t<mapping>\n"
                                         "\t</mapping>\n"
                                         "\t<bomlist>\n"
                                         "\t</bomlist>\n"
                                         "</jovalen>\n";

// The walk goes on after a hit, so with several live questionnaires the one with the highest key
// is returned. Keys run from 1 to GetCount() inclusive; empty slots and erased entities are
// skipped. Null means there is none.
CBddQuestionnaire* FindQuestionnaire()
{
    CSuperBase* base = BddSupprGetBase();
    CBddQuestionnaire* found = nullptr;
    for (int32_t key = 1; key <= base->GetCount(); ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (entity && entity->GetType() == kTypeQuestionnaire && !entity->IsErased())
            found = static_cast<CBddQuestionnaire*>(entity);
    }
    return found;
}

} // namespace

// An empty path or a missing file gives false silently, because having no such file is an ordinary
// case. The message box appears only when the file exists but does not load.
bool LoadOutsideXmlFile(const std::string& path, CXmlDocumentWrapper& document, int unreadableMessage)
{
    // With an error code, exists() reports a failing file system as false instead of throwing.
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return false;
    if (document.Load(path))
        return true;
    AskNumberedMessage(unreadableMessage, path, MB_OK | MB_ICONSTOP);
    return false;
}

// Gives the matches in list order; an invalid parent gives an empty vector, so callers can pass
// the result of SelectNode without testing it first.
std::vector<CXmlNodeWrapper> ChildElements(const CXmlNodeWrapper& parent, const char* name)
{
    std::vector<CXmlNodeWrapper> nodes;
    if (!parent.IsValid())
        return nodes;
    CXmlNodeListWrapper list(parent.SelectNodes(name));
    for (int i = 0; i < list.GetCount(); ++i)
        nodes.emplace_back(list.GetItem(i));
    return nodes;
}

namespace
{
// "0000000012/Box" counts as a bill-of-materials text, "12/Box" does not: the first ten characters
// must be digits, and whatever follows them is not looked at.
bool IsBomText(const std::string& text)
{
    if (text.size() < static_cast<std::size_t>(kBomIdLength))
        return false;
    return std::all_of(text.begin(), text.begin() + kBomIdLength, [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

std::string LowerText(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

// Brings a question to the form used as key in m_mapping: "Length ? " is cut at its last question
// mark to "Length ", trimmed to "Length" and lowered to "length". Text after the mark is dropped
// too.
std::string QuestionKey(const std::string& question)
{
    std::string text = question;
    const std::size_t mark = text.rfind('?');
    if (mark != std::string::npos)
        text.erase(mark);
    return LowerText(std::string(strings::Trim(text, strings::kSpacesAndTabs)));
}

// The name comes back lowered through key. hasValue tells an element without a value attribute
// from one whose value is empty.
MappingValue ReadMappingValue(const CXmlNodeWrapper& element, std::string& key)
{
    key = LowerText(element.GetValue("name"));
    MappingValue entry;
    // Attribute names are compared in lower case, so "Value" is accepted like "value"; the first
    // match in attribute order wins.
    for (int i = 0; i < element.GetAttribCount(); ++i)
        if (LowerText(element.GetAttribName(i)) == "value")
        {
            entry.hasValue = true;
            entry.value = element.GetAttribValue(i);
            break;
        }
    entry.readOnly = LowerText(element.GetValue("readonly")) == "true";
    return entry;
}

// A drawing without a path yields an empty string, which makes both the import and the export stop
// with false.
std::string CJovGEOMDoc::GetMappingFilePath() const
{
    return m_path.empty() ? std::string() : Pathes::ChangeExtension(m_path, "xml");
}

// Starts from an empty content, so nothing of an earlier read survives. Sections that are absent
// leave their lists empty.
void ReadMappingDocument(const CXmlDocumentWrapper& document, MappingFileContent& content)
{
    content = MappingFileContent();
    const CXmlNodeWrapper root(document.GetRootElement());
    // The values keep their case: only the names are compared without it.
    for (const CXmlNodeWrapper& attribute : ChildElements(CXmlNodeWrapper(root.SelectNode("mapping")), "attribute"))
    {
        std::string key;
        const MappingValue entry = ReadMappingValue(attribute, key);
        // A name that occurs twice, in whatever case, keeps its last entry.
        content.mapping[key] = entry;
    }
    for (const CXmlNodeWrapper& format : ChildElements(CXmlNodeWrapper(root.SelectNode("archiving")), "format"))
    {
        const std::string extension = format.GetValue("fileExtension");
        if (!extension.empty())
            content.archiveFormats.push_back(extension);
    }
    // The lines carry no place in the drawing, hence the position of 0; InsertBomTexts chooses the
    // height itself.
    for (const CXmlNodeWrapper& line : ChildElements(CXmlNodeWrapper(root.SelectNode("bomlist")), "bomline"))
        content.billOfMaterials.emplace_back(line.GetValue("id"), line.GetValue("name"), 0.0f);
    const CXmlNodeWrapper dataSheet(root.SelectNode("DataSheet"));
    content.hasDataSheet = dataSheet.IsValid();
    if (content.hasDataSheet)
        content.templateName = CXmlNodeWrapper(dataSheet.SelectNode("Template")).GetValue("name");
}

// The result is that of the last step: false without a questionnaire, even though the mapping, the
// archive formats and the bill of materials have been taken over by then.
bool CJovGEOMDoc::ImportXmlMapping()
{
    // Cleared before loading, so a missing or unreadable file leaves no mapping of an earlier
    // import behind.
    m_archiveFormats.clear();
    m_mapping.clear();
    CXmlDocumentWrapper document;
    if (!LoadOutsideXmlFile(GetMappingFilePath(), document, kTextMappingUnreadable))
        return false;
    MappingFileContent content;
    ReadMappingDocument(document, content);
    m_mapping = std::move(content.mapping);
    m_archiveFormats = std::move(content.archiveFormats);
    // Rows are appended to those already held. InsertBomTexts gets the whole list and passes over
    // ids it finds in the drawing.
    m_billOfMaterials.insert(m_billOfMaterials.end(), content.billOfMaterials.begin(), content.billOfMaterials.end());
    InsertBomTexts(m_billOfMaterials);
    // The file names the template; only a drawing file is read, never a device or a folder.
    std::error_code error;
    // The template goes in before the mapping is applied, because the questionnaire is searched in
    // the same base and may arrive with the template.
    if (content.hasDataSheet && std::filesystem::is_regular_file(content.templateName, error))
    {
        DocumentView* view = GetActiveDocumentView();
        InsertDrawingFile(view ? view->GetWindow() : nullptr, view ? view->GetEngine() : nullptr, BddSupprGetBase(),
                          -2.0f, content.templateName, std::string());
    }
    return ApplyMappingToQuestionnaire();
}

// Questions without an entry in m_mapping keep their answer and their lock. A match sets both, so
// an entry that is not read-only also unlocks the answer.
bool CJovGEOMDoc::ApplyMappingToQuestionnaire()
{
    CBddQuestionnaire* questionnaire = FindQuestionnaire();
    if (!questionnaire)
        return false;
    for (int32_t i = 1; i <= questionnaire->GetCount(); ++i)
    {
        const auto found = m_mapping.find(QuestionKey(questionnaire->GetQuestion(i)));
        if (found == m_mapping.end())
            continue;
        questionnaire->SetAnswer(i, found->second.value);
        questionnaire->SetAnswerLocked(i, found->second.readOnly ? 1 : 0);
    }
    // Done once after the loop, when the answers have their final values.
    questionnaire->SyncLinkedTexts(0);
    return true;
}

// The reverse of ApplyMappingToQuestionnaire. Without a questionnaire the mapping ends up empty
// and the result is false; questions that reduce to the same key, such as "Length ?" and "length",
// keep the last answer.
bool CJovGEOMDoc::ExtractMappingFromQuestionnaire()
{
    m_mapping.clear();
    CBddQuestionnaire* questionnaire = FindQuestionnaire();
    if (!questionnaire)
        return false;
    for (int32_t i = 1; i <= questionnaire->GetCount(); ++i)
    {
        MappingValue entry;
        entry.value = questionnaire->GetAnswer(i);
        entry.hasValue = true;
        entry.readOnly = questionnaire->IsAnswerLocked(i) != 0;
        m_mapping[QuestionKey(questionnaire->GetQuestion(i))] = entry;
    }
    return true;
}

// Unlike FindQuestionnaire, this reaches each live questionnaire, not just the last. A base of two
// entities or fewer is left alone and still counts as success.
bool CJovGEOMDoc::UpdateQuestionnaireTexts()
{
    CSuperBase* base = BddSupprGetBase();
    if (base->GetCount() <= 2)
        return true;
    for (int32_t key = 1; key <= base->GetCount(); ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (entity && entity->GetType() == kTypeQuestionnaire && !entity->IsErased())
            static_cast<CBddQuestionnaire*>(entity)->SyncLinkedTexts(1);
    }
    return true;
}

// Replaces the contents of rows with the live texts that pass IsBomText, ordered by rising Y.
void CJovGEOMDoc::CollectBomTexts(std::vector<BOMLine>& rows)
{
    rows.clear();
    CSuperBase* base = BddSupprGetBase();
    for (int32_t key = 1; key <= base->GetCount(); ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (!entity || entity->GetType() != kTypeText || entity->IsErased())
            continue;
        const std::string& text = static_cast<CBddText*>(entity)->GetText();
        if (!IsBomText(text))
            continue;
        // The first slash separates: "0000000012/Box/Lid" gives the id "0000000012" and the name
        // "Box/Lid". Without a slash the name is empty.
        const std::size_t slash = text.find('/');
        rows.emplace_back(text.substr(0, kBomIdLength),
                          slash == std::string::npos ? std::string() : text.substr(slash + 1), entity->GetY());
    }
    // The stable sort keeps texts at the same height in base order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BOMLine& a, const BOMLine& b) { return a.position < b.position; });
}

bool CJovGEOMDoc::InsertBomTexts(const std::vector<BOMLine>& rows)
{
    CSuperBase* base = BddSupprGetBase();
    // Must precede CollectBomTexts, which walks the same base at once.
    if (!base)
        return false;
    std::vector<BOMLine> existing;
    CollectBomTexts(existing);
    std::set<std::string> ids;
    for (const BOMLine& row : existing)
        ids.insert(row.id);
    float y = 0.0f;
    for (const BOMLine& row : rows)
    {
        if (ids.count(row.id))
            continue;
        // The text has the form id, slash, name, which CollectBomTexts takes apart again.
        auto* text = new CBddText(0.0f, y, 0.0f, kBomTextHeight, 0, CListAsso(), 0, LineTypes::PerfoCrease, 0, 0.0f, 0,
                                  0, row.id + "/" + row.name, "Courier New", 400, 0);
        // CollectBomTexts filters on this type, so the new text is found by the next collection.
        text->SetType(kTypeText);
        base->AddEntity(text);
        // Moves on for added rows only: of three rows whose second is already in the drawing, the
        // others land at 0 and 10.
        y += kBomTextStep;
    }
    return true;
}

// Without a questionnaire the file is still written, with an empty mapping. The rows come from the
// caller and are not collected here.
bool CJovGEOMDoc::ExportXmlMapping(const std::vector<BOMLine>& rows)
{
    const std::string path = GetMappingFilePath();
    if (path.empty())
        return false;
    CXmlDocumentWrapper document;
    document.LoadFromText(kMappingTemplate);
    const CXmlNodeWrapper root(document.GetRootElement());
    CXmlNodeWrapper mapping(root.SelectNode("mapping"));
    CXmlNodeWrapper bomlist(root.SelectNode("bomlist"));
    if (CBddQuestionnaire* questionnaire = FindQuestionnaire())
        for (int32_t i = 1; i <= questionnaire->GetCount(); ++i)
        {
            CXmlNodeWrapper attribute(mapping.InsertElementAt(0, "attribute"));
            attribute.SetValue("name", questionnaire->GetQuestion(i));
            // A copy, so the text variables are replaced in the file while the questionnaire keeps
            // its answer with the variables in it.
            std::string value = questionnaire->GetAnswer(i);
            SubstituteTextVariables(value, GetTextVariableContext());
            attribute.SetValue("value", value);
        }
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        CXmlNodeWrapper line(bomlist.InsertElementAt(0, "bomline"));
        line.SetValue("id", rows[i].id);
        // Rows 0, 1 and 2 get 10, 20 and 30, so their order can be read from the attribute
        // whatever the place of the element.
        line.SetValue("sequence", static_cast<int32_t>(10 * (i + 1)));
    }
    // Both saves replace the old file only once the new one is whole.
    if (document.SaveIndented(path) || document.Save(path))
        return true;
    // Reached when the indented save and then the plain one have both failed.
    AskNumberedMessage(kTextMappingUnwritable, path, MB_OK | MB_ICONSTOP);
    return false;
}
