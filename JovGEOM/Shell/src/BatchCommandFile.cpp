// The XML batch command file: read whole first, then run task by task on the document.
#include <Shell/BatchCommandFile.h>

#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Compound/AttributeFilter.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Edit/TechnicalSheetRemoval.h>
#include <Files/DrawingInsertion.h>
#include <Files/GestFic.h>
#include <Services/ProgramProfile.h>
#include <Database/CurrentBase.h>
#include <Compound/LineStatistics.h>
#include <Framework/DocumentFrame.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/TextFormat.h>
#include <Shell/XmlMapping.h>
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeListWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

namespace
{
constexpr int kTextCommandFileUnreadable = 328;

// NewResults looks up "Results" under the root of this text and hangs the task's element there, so
// the element names here and there must agree.
constexpr const char* kResultsTemplate = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                         "<XmlForJovalen>\n"
                                         "\t<Results>\n"
                                         "\t</Results>\n"
                                         "</XmlForJovalen>\n";

float NumberOf(const CXmlNodeWrapper& element, const char* name)
{
    return static_cast<float>(ParseLeadingReal(element.GetValue(name)));
}

// Reads the attributes of every kind of sub-task whatever the type says; RunSubTask later picks
// the ones its type uses. A new kind needs its attributes read here and a branch there.
BatchSubTask ReadSubTask(const CXmlNodeWrapper& element)
{
    BatchSubTask task;
    task.type = element.GetValue("xsi:type");
    task.id = element.GetValue("ID");
    task.filter = element.GetValue("filter");
    task.penFrom = element.GetValue("penFrom");
    task.penTo = element.GetValue("penTo");
    task.technicalSheetPathRef = element.GetValue("technicalSheetPathRef");
    // Kept as a list in file order, repeated keys included. When the list is copied into the
    // document's mapping, the later of two equal keys wins.
    for (const CXmlNodeWrapper& field : ChildElements(element, "Field"))
    {
        std::string key;
        MappingValue value = ReadMappingValue(field, key);
        task.fields.emplace_back(std::move(key), std::move(value));
    }
    const CXmlNodeWrapper centre(element.SelectNode("Center"));
    task.centreGap = NumberOf(centre, "gap");
    task.centreLength = NumberOf(centre, "length");
    task.centreWidth = NumberOf(centre, "width");
    task.centreDiameter = NumberOf(centre, "diameter");
    const CXmlNodeWrapper corner(element.SelectNode("Corner"));
    task.cornerGap = NumberOf(corner, "gap");
    task.cornerLength = NumberOf(corner, "length");
    task.foldLength = NumberOf(CXmlNodeWrapper(element.SelectNode("Fold")), "length");
    for (const CXmlNodeWrapper& output : ChildElements(element, "Output"))
        task.outputPathRefs.push_back(output.GetValue("pathRef"));
    return task;
}

// The local time as "year/month/day hour:minute:second", 19 characters for a four-digit year and
// so well within the buffer. strftime returns the length without the terminator.
std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(text, n);
}

// The log beside the command file, one line per event.
class BatchLog
{
public:
    // Empties the log of an earlier run. When the file cannot be created the stream is false and
    // Line does nothing, so the batch runs on without a log.
    explicit BatchLog(const std::string& path) : m_out(path, std::ios::out | std::ios::trunc | std::ios::binary) {}
    // Flushed after each line, so that the lines written so far are in the file even if a later
    // step brings the program down.
    void Line(std::string_view text)
    {
        if (m_out)
            (m_out << text << '\n').flush();
    }
    void Close() { m_out.close(); }

private:
    std::ofstream m_out;
};

// No box may wait for a user during a batch: each one goes to the log and takes the default
// button of its style.
class BatchAnswerer : public MessageBoxAnswerer
{
public:
    // Installs itself for as long as the object lives and puts the earlier answerer back in the
    // destructor, whichever way the caller returns. The log is held by reference and must outlive
    // this object.
    explicit BatchAnswerer(BatchLog& log) : m_log(log), m_previous(GetMessageBoxAnswerer())
    {
        SetMessageBoxAnswerer(this);
    }
    ~BatchAnswerer() override { SetMessageBoxAnswerer(m_previous); }
    BatchAnswerer(const BatchAnswerer&) = delete;
    BatchAnswerer& operator=(const BatchAnswerer&) = delete;

    int32_t Answer(const MessageBoxRequest& request) override
    {
        std::string text = request.text;
        // Keeps one event on one line of the log; a "\r\n" pair becomes two blanks.
        for (char& c : text)
            if (c == '\n' || c == '\r')
                c = ' ';
        // Both conditions count: a Yes/No box outside the opening, or a box of another style
        // during it, takes the default answer below.
        if (m_opening && (request.style & MB_TYPEMASK) == MB_YESNO)
        {
            // The reader asks whether to go on with a damaged drawing: only a command file that
            // says so gets a part of a drawing exported.
            m_damaged = true;
            m_log.Line(std::string(m_acceptDamaged ? "Warning : Damaged drawing read on request : "
                                                   : "Error : Damaged drawing refused : ") +
                       text);
            return m_acceptDamaged ? IDYES : IDNO;
        }
        m_log.Line("Warning : Message answered by default : " + text);
        // Kept for Export, which uses it as the reason when a file could not be written. Questions
        // about damaged drawings return earlier and are not kept.
        m_lastMessage = text;
        return DefaultAnswer(request.style);
    }

    // The text of the last box answered by default since the previous call; empty when none.
    std::string TakeLastMessage() { return std::exchange(m_lastMessage, std::string()); }

    // Around the opening of a task's drawing: the questions of its reader and what they told.
    void BeginOpening(bool acceptDamaged)
    {
        m_opening = true;
        m_acceptDamaged = acceptDamaged;
        // Cleared for each drawing, so that damage found in one task's file is not charged to the
        // next.
        m_damaged = false;
    }
    // True when the reader found the drawing damaged.
    bool EndOpening()
    {
        m_opening = false;
        return m_damaged;
    }

private:
    BatchLog& m_log;
    MessageBoxAnswerer* m_previous;
    bool m_opening = false;
    bool m_acceptDamaged = false;
    bool m_damaged = false;
    std::string m_lastMessage;
};

void SetPenLengths(CXmlNodeWrapper& parent, const float lengths[7])
{
    // In the same order as the values RowLengths fills in; changing one list without the other
    // would put lengths under the wrong type.
    static const char* const kinds[7] = {"CUT", "PERFO", "PERFO-CREASE", "HALF-CUT", "CREASE", "AXIS", "DIMENSION"};
    for (int i = 0; i < 7; ++i)
    {
        CXmlNodeWrapper pen(parent.InsertElementAt(-1, "PenLength"));
        pen.SetValue("type", kinds[i]);
        pen.SetValue("length", FormatFixed(lengths[i], 3));
    }
}

// Copies the seven lengths of a row into an array, so that totals and single groups can share
// SetPenLengths. lengths must have room for seven values.
void RowLengths(const LineStatisticsRow& row, float lengths[7])
{
    const float values[7] = {row.cut, row.perfo, row.perfoCrease, row.halfCut, row.crease, row.axis, row.dimension};
    std::copy(values, values + 7, lengths);
}

// Each number takes at least eight characters: 12.5 and 300 give "  12.500, 300.000".
std::string PairText(float a, float b) { return FixedText(a, 8, 3) + "," + FixedText(b, 8, 3); }

} // namespace

// Adds a "DrawingData" element to result with the totals of the whole drawing in "ModelData" and
// one "GroupData" for each group in use. The statistics are computed before anything is inserted,
// so on false result is unchanged.
bool InsertDrawingData(CXmlNodeWrapper& result)
{
    LineStatistics stats{};
    if (!ComputeLineStatistics(&stats))
        return false;
    CXmlNodeWrapper data(result.InsertElementAt(0, "DrawingData"));
    data.SetValue("noModels", static_cast<int16_t>(stats.groupCount));
    data.SetValue("formatCardboard", PairText(stats.boardX, stats.boardY));
    data.SetValue("formatWood", PairText(stats.woodX, stats.woodY));

    int32_t positions = 0;
    int32_t bendings = 0;
    float area = 0.0f;
    float rule = 0.0f;
    float lengths[7] = {};
    for (const LineStatisticsRow& row : stats.rows)
    {
        // A multiplicity of 0 marks a row that is not in use; the loop over the groups below
        // leaves out the same rows.
        if (row.multiplicity == 0)
            continue;
        const int32_t n = row.multiplicity;
        positions = n;
        // A row describes one copy of its group, so its figures are weighted by the number of
        // copies: 3 arcs at multiplicity 4 add 12 bendings. Area, total and the seven lengths are
        // summed in the same way.
        bendings += n * row.arcCount;
        area += static_cast<float>(n) * row.surfaceArea;
        rule += static_cast<float>(n) * row.total;
        float own[7];
        RowLengths(row, own);
        for (int i = 0; i < 7; ++i)
            lengths[i] += static_cast<float>(n) * own[i];
    }
    CXmlNodeWrapper model(data.InsertElementAt(-1, "ModelData"));
    model.SetValue("boundingBox", PairText(stats.xmax - stats.xmin, stats.ymax - stats.ymin));
    // The outline of the wood format plus all the rule: 600 by 400 with 1500 of rule gives 1200 +
    // 1500 + 800 = "3500.000".
    model.SetValue("sawingLength", FormatFixed(2.0f * stats.woodX + rule + 2.0f * stats.woodY, 3));
    model.SetValue("noPositions", positions);
    model.SetValue("noBendings", bendings);
    model.SetValue("filetLength", FormatFixed(rule, 3));
    model.SetValue("area", FormatFixed(area, 3));
    SetPenLengths(model, lengths);

    // The figures here are those of a single copy, not multiplied as in the totals above. groupId
    // is the row's index, so unused rows leave gaps: with rows 0 and 2 in use the ids are 0 and 2.
    for (int32_t group = 0; group < LineStatisticsGroups; ++group)
    {
        const LineStatisticsRow& row = stats.rows[group];
        if (row.multiplicity == 0)
            continue;
        CXmlNodeWrapper element(data.InsertElementAt(-1, "GroupData"));
        element.SetValue("groupId", group);
        element.SetValue("noPositions", row.multiplicity);
        element.SetValue("noBendings", row.arcCount);
        // Written without padding and with a blank after the comma, unlike the pairs PairText
        // makes for the totals.
        element.SetValue("boundingBox",
                         FormatFixed(row.xmax - row.xmin, 3) + ", " + FormatFixed(row.ymax - row.ymin, 3));
        element.SetValue("filetLength", FormatFixed(row.total, 3));
        element.SetValue("area", FormatFixed(row.surfaceArea, 3));
        float own[7];
        RowLengths(row, own);
        SetPenLengths(element, own);
    }
    return true;
}

namespace
{
// The stored filter and the sub-task's, as one filter text: terms are separated by ';'.
std::string JoinFilters(const std::string& kept, const std::string& added)
{
    // Adds a separator only where one is needed: "A" and "B" give "A;B", "A;" and "B" give the
    // same, and an empty side leaves the other as it is. The empty test must stay first, since
    // back() needs a character.
    if (kept.empty() || added.empty() || kept.back() == ';')
        return kept + added;
    return kept + ";" + added;
}

// Carries out one command file that has been read already. It holds references only, so the
// document, file, log and answerer must outlive it. m_ok starts true and is only ever set to
// false, so one failure anywhere decides the result of Run.
class BatchRun
{
public:
    BatchRun(CJovGEOMDoc& doc, const BatchCommandFile& file, BatchLog& log, BatchAnswerer& answerer)
        : m_doc(doc), m_file(file), m_log(log), m_answerer(answerer)
    {
    }

    // Runs every task; false when anything failed.
    bool Run()
    {
        // A failed task does not end the loop; the next one opens its own drawing. The position in
        // the file is passed on for the task's result element.
        for (std::size_t j = 0; j < m_file.tasks.size(); ++j)
            RunTask(m_file.tasks[j], static_cast<int>(j));
        return m_ok;
    }

private:
    // Opens the task's drawing, runs its sub-tasks in order and saves their results. Each early
    // return first goes through FailTask or FailSubTasks, so that the failure is counted and,
    // where a results file is named, answered in it.
    void RunTask(const BatchTask& task, int index)
    {
        std::string input;
        std::string output;
        // A missing id is only a warning at this point. Without an input id the path stays empty
        // and the test below fails the task; without an output id the task can still run, but
        // SaveResults writes nothing.
        if (task.inputFileId.empty())
            m_log.Line("Warning : Attribute \"inputFileID\" not defined for task " + task.taskId);
        else
            input = m_file.Lookup(task.inputFileId);
        if (task.outputFileId.empty())
            m_log.Line("Warning : Attribuate \"outputFileID\" not defined for task " + task.taskId);
        else
            output = m_file.Lookup(task.outputFileId);

        std::error_code error;
        if (input.empty() || !std::filesystem::exists(input, error))
        {
            m_log.Line("Error : Input file not found : " + input);
            FailTask(task, index, output, "Input file not found : " + input);
            return;
        }
        // A folder is no drawing: said as such, not as a file the system refused.
        if (std::filesystem::is_directory(input, error))
        {
            m_log.Line("Error : The input " + input + " is a folder, not a drawing file");
            FailTask(task, index, output, "The input is a folder, not a drawing file : " + input);
            return;
        }
        // The bracket covers the opening alone, since within it each Yes/No box is taken as the
        // reader's question about damage.
        m_answerer.BeginOpening(task.acceptDamaged);
        const bool opened = m_doc.OnOpenDocument(input);
        // EndOpening stands first in the condition so that it is called in every case and ends the
        // opening state. Damage is tested before opened, so a refused drawing is reported as
        // damaged and not as a file that failed to open.
        if (m_answerer.EndOpening() && !task.acceptDamaged)
        {
            m_log.Line("Error : Damaged drawing " + input);
            FailTask(task, index, output, "Damaged drawing : " + input);
            return;
        }
        if (!opened)
        {
            m_log.Line("Error : Failed to open file " + input);
            FailTask(task, index, output, "Failed to open file : " + input);
            return;
        }
        m_log.Line("Info : Successfully opened file " + input);
        CXmlDocumentWrapper results;
        CXmlNodeWrapper taskResult = NewResults(results, task, index);
        DocumentView* view = GetActiveDocumentView();
        if (!view)
        {
            // Nothing can be drawn or written without the view: the task fails, the batch goes on.
            m_log.Line("Error : No view to process file " + input);
            FailSubTasks(task, taskResult, "No view");
            SaveResults(results, output);
            return;
        }
        view->OnInitialUpdate();
        view->RedrawNow();
        BddRecadrer(view->GetEngine());
        view->RedrawNow();
        // Not a failure in itself: the loop below then has nothing to run and the results are
        // saved without sub-task entries.
        if (!task.subTasksReadable)
            m_log.Line("Element \"SubTask\" could not be found.");
        // All sub-tasks work on the same open document, so their order matters: an export writes
        // what the earlier ones made of the drawing. A failed sub-task does not stop those after
        // it.
        for (std::size_t k = 0; k < task.subTasks.size(); ++k)
        {
            const BatchSubTask& sub = task.subTasks[k];
            m_log.Line("Info : Processing SubTask ID=" + sub.id + " (type = \"" + sub.type + "\")");
            CXmlNodeWrapper result(taskResult.InsertElementAt(static_cast<int>(k), "subTaskResult"));
            result.SetValue("subTaskID", sub.id);
            result.SetValue("timeStart", LocalTimeText());
            // Stays empty on success; any text in it makes Finish report the sub-task as failed.
            std::string failure;
            RunSubTask(sub, *view, result, failure);
            Finish(result, failure);
        }
        SaveResults(results, output);
    }

    // Fills the caller's document from the template and returns the element the sub-task results
    // go under. The document is passed in because the caller still has to save it after adding to
    // that element.
    CXmlNodeWrapper NewResults(CXmlDocumentWrapper& results, const BatchTask& task, int index)
    {
        results.LoadFromText(kResultsTemplate);
        CXmlNodeWrapper list(CXmlNodeWrapper(results.GetRootElement()).SelectNode("Results"));
        CXmlNodeWrapper taskResult(list.InsertElementAt(index, "TaskRes"));
        taskResult.SetValue("taskID", task.taskId);
        return taskResult;
    }

    // Closes a sub-task's result element. A non-empty failure becomes the error message and also
    // makes the whole batch count as failed.
    void Finish(CXmlNodeWrapper& result, const std::string& failure)
    {
        result.SetValue("timeEnd", LocalTimeText());
        result.SetValue("status", failure.empty() ? "SUCCESS" : "FAILED");
        if (!failure.empty())
        {
            result.SetValue("errorMessage", failure);
            m_ok = false;
        }
    }

    // Gives every sub-task of a task that could not be processed its own failed result, so the
    // results file has an entry for each id that was asked for.
    void FailSubTasks(const BatchTask& task, CXmlNodeWrapper& taskResult, const std::string& why)
    {
        for (std::size_t k = 0; k < task.subTasks.size(); ++k)
        {
            CXmlNodeWrapper result(taskResult.InsertElementAt(static_cast<int>(k), "subTaskResult"));
            result.SetValue("subTaskID", task.subTasks[k].id);
            result.SetValue("timeStart", LocalTimeText());
            Finish(result, why);
        }
        // Needed for a task without sub-tasks, where the loop never reaches Finish.
        m_ok = false;
    }

    // A task whose drawing cannot be processed still answers, when it names its results file.
    void FailTask(const BatchTask& task, int index, const std::string& output, const std::string& why)
    {
        // Set before the early return, so that a task without a results file still makes the batch
        // fail.
        m_ok = false;
        if (output.empty())
            return;
        CXmlDocumentWrapper results;
        CXmlNodeWrapper taskResult = NewResults(results, task, index);
        FailSubTasks(task, taskResult, why);
        SaveResults(results, output);
    }

    void SaveResults(const CXmlDocumentWrapper& results, const std::string& output)
    {
        // Having no results file is allowed and does not count as a failure; a file that cannot be
        // written does.
        if (output.empty())
            return;
        if (results.SaveIndented(output))
            m_log.Line("Info : Results written to " + output);
        else
        {
            m_log.Line("Error : Failed to write results file " + output);
            m_ok = false;
        }
    }

    // Chooses the work by the exact text of the type. A branch reports an error by setting failure
    // and delivers data by adding to result; the caller adds times and status to both.
    void RunSubTask(const BatchSubTask& sub, DocumentView& view, CXmlNodeWrapper& result, std::string& failure)
    {
        CSuperBase* base = m_doc.GetDatabase();
        CEG* engine = view.GetEngine();
        if (sub.type == "subTaskCollectDrawingData")
            InsertDrawingData(result);
        else if (sub.type == "subTaskReplacePenAttribute")
            ReplacePen(sub, base, failure);
        else if (sub.type == "subTaskRemoveTechnicalSheet")
        {
            if (!RefreshQuestionnaires(view.GetWindow(), engine, base, 0))
                failure = "Failed to remove technical sheet!";
        }
        else if (sub.type == "subTaskInsertTechnicalSheet")
        {
            // An unknown reference gives an empty path and is reported as a file not found, as is
            // a folder.
            const std::string path = m_file.Lookup(sub.technicalSheetPathRef);
            std::error_code error;
            if (path.empty() || !std::filesystem::is_regular_file(path, error))
                failure = "File not found = " + path;
            else if (!InsertDrawingFile(view.GetWindow(), engine, base, -2.0f, path, std::string()))
                failure = "Failed to insert technical sheet : " + path;
        }
        else if (sub.type == "subTaskUpdateTechnicalSheetData")
        {
            // This is the document's own mapping, not a copy. It is emptied first, so that values
            // left by an earlier extraction or update are not applied along with these fields.
            MappingMap& map = m_doc.GetMapping();
            map.clear();
            for (const auto& [key, value] : sub.fields)
                map[key] = value;
            if (!m_doc.ApplyMappingToQuestionnaire())
                failure = "No technical sheet in the drawing";
        }
        else if (sub.type == "subTaskExtractTechnicalSheetData")
        {
            // Goes through the document's mapping as well, so the fields listed below are read
            // back from GetMapping after this call.
            m_doc.ExtractMappingFromQuestionnaire();
            for (const auto& [key, value] : m_doc.GetMapping())
            {
                CXmlNodeWrapper field(result.InsertElementAt(-1, "Field"));
                field.SetValue("name", key);
                field.SetValue("value", value.value);
                field.SetValue("readonly", value.readOnly);
            }
        }
        else if (sub.type == "subTaskInsertLayoutFormat")
        {
            auto* mark =
                new CBddJapaneseStyleRegisterMark(sub.centreGap, sub.centreLength, sub.centreWidth, sub.centreDiameter,
                                                  sub.cornerGap, sub.cornerLength, sub.foldLength);
            mark->SetSuperBase(base);
            base->AddEntity(mark);
            view.ReapplyCurrentAttributes();
        }
        else if (sub.type == "subTaskExport")
            Export(sub, engine, base, failure);
    }

    // Gives every entity of one line type another. Both names must be known, or nothing is
    // changed.
    void ReplacePen(const BatchSubTask& sub, CSuperBase* base, std::string& failure)
    {
        const LineType from = LineTypeFromName(sub.penFrom);
        const LineType to = LineTypeFromName(sub.penTo);
        // An unknown name would retype every entity without a line type, or take every line's.
        if (from == LineTypes::None || to == LineTypes::None)
        {
            // With both names unknown the message names penFrom.
            failure = "Unknown line type : " + (from == LineTypes::None ? sub.penFrom : sub.penTo);
            return;
        }
        // Entity positions run from 1 to the count inclusive, and a position may hold no entity.
        // Whether an entity is hidden or erased is not looked at.
        for (int32_t key = 1; key <= base->GetCount(); ++key)
            if (CBdd* entity = base->GetEntityAt(key); entity && entity->GetLineType() == from)
                entity->SetLineType(to);
    }

    // Writes the drawing to each referenced path with the sub-task's filter added to the stored
    // one. One output that fails does not keep the others from being written.
    void Export(const BatchSubTask& sub, CEG* engine, CSuperBase* base, std::string& failure)
    {
        // Read before the filter changes and applied again at the end, so that the added terms do
        // not carry over into later sub-tasks. A return added in between would have to restore it
        // too.
        const std::string kept = base->GetFilterText();
        ApplyAttributeFilter(JoinFilters(kept, sub.filter), base);
        for (const std::string& ref : sub.outputPathRefs)
        {
            const std::string path = m_file.Lookup(ref);
            // Throws away a message left by an earlier step or output, so that the reason read
            // after a failure belongs to this file.
            m_answerer.TakeLastMessage();
            if (!path.empty() && GestFicWrite(engine, path, 0))
                m_log.Line("Info : File written " + path);
            else
            {
                // The writer's own message, when it gave one, is the reason.
                const std::string reason = m_answerer.TakeLastMessage();
                failure = "Failed to generate file : " + path + (reason.empty() ? "" : " : " + reason);
            }
        }
        ApplyAttributeFilter(kept, base);
    }

    CJovGEOMDoc& m_doc;
    const BatchCommandFile& m_file;
    BatchLog& m_log;
    BatchAnswerer& m_answerer;
    bool m_ok = true;
};
} // namespace

// Uses find, so that asking for an unknown id adds nothing. The empty string stands for "no such
// path", and the callers test for it.
std::string BatchCommandFile::Lookup(const std::string& id) const
{
    const auto found = paths.find(id);
    return found == paths.end() ? std::string() : found->second;
}

// Turns the XML into plain data without running anything or checking that ids refer to a path;
// missing parts are recorded in hasPathes, hasTasks and subTasksReadable for the caller to report.
void ReadBatchCommandDocument(const CXmlDocumentWrapper& document, BatchCommandFile& file)
{
    file = BatchCommandFile();
    const CXmlNodeWrapper root(document.GetRootElement());
    const CXmlNodeWrapper pathes(root.SelectNode("Pathes"));
    file.hasPathes = pathes.IsValid();
    for (const CXmlNodeWrapper& item : ChildElements(pathes, "PathItem"))
        file.paths.emplace(item.GetValue("pathID"), item.GetValue("path")); // the first one stays
    const CXmlNodeWrapper tasks(root.SelectNode("Tasks"));
    file.hasTasks = tasks.IsValid();
    // The flags are compared exactly: "True" or "1" counts as false.
    file.quit = tasks.GetValue("quit") == "true";
    const bool acceptDamaged = tasks.GetValue("acceptDamaged") == "true";
    for (const CXmlNodeWrapper& element : ChildElements(tasks, "Task"))
    {
        BatchTask task;
        task.taskId = element.GetValue("taskID");
        task.inputFileId = element.GetValue("inputFileID");
        task.outputFileId = element.GetValue("outputFileID");
        // Either place can switch it on, but a task cannot switch it off: "true" on "Tasks" with
        // "false" on a "Task" still gives true.
        task.acceptDamaged = acceptDamaged || element.GetValue("acceptDamaged") == "true";
        CXmlNodeListWrapper list(element.SelectNodes("SubTask"));
        task.subTasksReadable = list.IsValid();
        for (int i = 0; i < list.GetCount(); ++i)
            task.subTasks.push_back(ReadSubTask(CXmlNodeWrapper(list.GetItem(i))));
        file.tasks.push_back(std::move(task));
    }
}

// Reads the command file, runs its tasks and then refreshes the view. False means that the file
// could not be loaded or that some part of the batch failed.
bool CJovGEOMDoc::LoadCommandXML(const std::string& path)
{
    // The log takes the command file's name with another extension: "jobs/run.xml" gives
    // "jobs/run.log".
    BatchLog log(Pathes::ChangeExtension(path, "log"));
    // Declared after the log, so it is destroyed first and never holds a dead log. It is installed
    // before the file is loaded, so that a message about an unreadable file does not wait for a
    // user either.
    BatchAnswerer answerer(log);
    log.Line("Info : Processing file " + path);
    // Reset before loading, so that an unreadable file does not leave the values of an earlier one
    // behind.
    m_commandFileRead = false;
    m_commandFileQuit = false;
    CXmlDocumentWrapper document;
    if (!LoadOutsideXmlFile(path, document, kTextCommandFileUnreadable))
        return false;
    BatchCommandFile file;
    ReadBatchCommandDocument(document, file);
    m_commandFileRead = file.hasTasks;
    m_commandFileQuit = file.quit;
    // The run goes on, but each lookup now gives an empty path, so every task fails for want of
    // its input file.
    if (!file.hasPathes)
        log.Line("Error : Element \"Pathes\" not found");
    // Stays true when there is no "Tasks" element; that case shows in m_commandFileRead, set from
    // hasTasks above.
    bool ok = true;
    if (!file.hasTasks)
    {
        log.Line("Element \"Tasks\" could not be found!");
    }
    else
        ok = BatchRun(*this, file, log, answerer).Run();
    log.Line("Info : Closing...");
    // The answerer stays installed until the function returns. Boxes raised from here on are still
    // answered, but no longer logged.
    log.Close();
    DocumentFrame* frame = GetDocumentFrame();
    if (file.quit && frame)
        frame->PostExit();
    // Asked for again here, because the tasks may have opened other drawings since; without an
    // active view there is nothing to refresh.
    if (DocumentView* view = GetActiveDocumentView())
    {
        view->OnInitialUpdate();
        view->RedrawNow();
        BddRecadrer(view->GetEngine());
        view->RedrawNow();
    }
    return ok;
}
