/*
 * Compares the face loop search with networkx on several boards. NetworkxAgrees writes the folds
 * as graph edges and the loops found from each face to two text files, then lets a Python script
 * decide; its exit code is the answer. The inner block closes both files before the script starts,
 * so that it reads complete data.
 */
#include "LoopBoards.h"

#include <JovFactory/JovFoldRuleBreak.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace LoopBoards;

namespace
{
// Whether networkx's cycle enumeration on the board's face-adjacency graph finds, for every
// face, exactly the shortest loops the search finds through it.
bool NetworkxAgrees(const FoldBoard& board)
{
    TestSupport::ScopedTempDir dir;
    const auto edgesPath = dir.Path() / "edges.txt";
    const auto loopsPath = dir.Path() / "loops.txt";
    {
        std::ofstream edges(edgesPath);
        // Folds that carry a rule are left out, so networkx cannot run a cycle across them.
        for (const auto& fold : board.Folds())
            if (!fold->HasFoldRule())
                edges << fold->GetFace1()->GetId() << ' ' << fold->GetFace2()->GetId() << '\n';
        std::ofstream loops(loopsPath);
        // A loop of distinct faces cannot be longer than the number of faces, so this limit cuts
        // off none.
        const unsigned int count = static_cast<unsigned int>(board.Faces().size());
        for (const auto& face : board.Faces())
        {
            // One line per face: its id, then each loop as comma-separated ids after a space, in
            // the form "1 1,2,3,4,5". A face without loops still gets its line.
            loops << face->GetId();
            const JovEntities::JovLoopCollector found = face->GetFaceLoops(count);
            for (const JovEntities::JovFaceLoop& loop : found.GetLoops())
            {
                loops << ' ';
                const std::vector<unsigned int> ids = loop.FaceIndexes();
                for (std::size_t k = 0; k < ids.size(); ++k)
                    loops << (k ? "," : "") << ids[k];
            }
            loops << '\n';
        }
    }
    const std::string script = std::string(JOV_TEST_DATA_DIR) + "/networkx_face_loops.py";
    return TestSupport::RunProcess({TestSupport::Python3(), script, edgesPath.string(), loopsPath.string()}) == 0;
}
} // namespace

TEST(JovFaceLoopSearch, AgreesWithNetworkxOnCreaseGrids)
{
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(NetworkxAgrees(*FoldBoard::CreaseGrid(n))) << n << " x " << n << " crossings";
}

TEST(JovFaceLoopSearch, AgreesWithNetworkxOnOtherBoards)
{
    // These two boards are single rings, of five and of six faces, so their only cycle runs
    // through every face.
    EXPECT_TRUE(NetworkxAgrees(*GussetCorner()));
    EXPECT_TRUE(NetworkxAgrees(*SlitLadder()));
    // A grid whose centre crossing is broken by a rule: its faces' shortest loops grow.
    const auto grid = FoldBoard::CreaseGrid(3);
    JovEntities::JovFold* fold = grid->Face(6)->GetFoldToFace(grid->Face(7));
    fold->SetFoldRule(new JovEntities::JovFoldRuleBreak(JovEntities::JovFaceLoop(), fold));
    EXPECT_TRUE(NetworkxAgrees(*grid));
}
