#pragma once

#include <Shell/CJovGEOMDoc.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class CXmlDocumentWrapper;

// The XML batch command file of the XML start mode, as read before anything runs: a table of
// paths by identifier and a list of tasks, each one drawing and its typed sub-tasks. Names and
// sub-task types are matched exactly.
struct BatchSubTask
{
    std::string type;   // xsi:type
    std::string id;     // ID
    std::string filter; // filter (attribute-filter text)
    std::string penFrom, penTo;
    std::string technicalSheetPathRef;
    // Field children: key (name in lower case) and value, in file order.
    std::vector<std::pair<std::string, MappingValue>> fields;
    // The first Center, Corner and Fold children; 0 for what is missing.
    float centreGap = 0, centreLength = 0, centreWidth = 0, centreDiameter = 0;
    float cornerGap = 0, cornerLength = 0, foldLength = 0;
    std::vector<std::string> outputPathRefs; // Output pathRef, in file order
};

struct BatchTask
{
    std::string taskId, inputFileId, outputFileId;
    bool acceptDamaged = false; // acceptDamaged="true" here or on Tasks: a damaged drawing is read
    std::vector<BatchSubTask> subTasks;
    bool subTasksReadable = true; // false when the SubTask elements could not be selected
};

struct BatchCommandFile
{
    bool hasPathes = false;
    std::map<std::string, std::string> paths; // the first PathItem of an identifier counts
    bool hasTasks = false;
    bool quit = false; // Tasks quit is exactly "true"
    std::vector<BatchTask> tasks;

    // The path of the identifier; empty for an identifier the table lacks.
    std::string Lookup(const std::string& id) const;
};

class CXmlNodeWrapper;
// The drawing statistics of the current base as the first child "DrawingData" of result: the
// model (lengths, bendings, area and rule length summed over the groups, each group's figures
// times its positions) and one "GroupData" per group with positions. Nothing when the
// statistics cannot be computed (a drawing without geometry): false.
bool InsertDrawingData(CXmlNodeWrapper& result);

// Reads the elements under the document element (whatever its name).
void ReadBatchCommandDocument(const CXmlDocumentWrapper& document, BatchCommandFile& file);
