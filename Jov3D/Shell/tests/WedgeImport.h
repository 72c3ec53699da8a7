#pragma once
// The small solid the window tests import from an STL file: a wedge of two facets, and the
// answer to the import dialog that names it.
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DImport/DlgInsertSolid.h>

#include <QDialog>

#include <filesystem>
#include <fstream>

// Writes wedge.stl into the folder and makes the next import dialogs take it as "Wedge".
inline std::filesystem::path AnswerImportWithWedge(const std::filesystem::path& folder)
{
    const std::filesystem::path stl = folder / "wedge.stl";
    std::ofstream(stl) << "solid wedge\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 10 0 0\n"
                          "   vertex 0 10 0\n  endloop\n endfacet\n facet normal 0 -1 0\n  outer loop\n"
                          "   vertex 0 0 0\n   vertex 0 0 5\n   vertex 10 0 0\n  endloop\n endfacet\nendsolid wedge\n";
    CJov3DDocManager::SetModalRunner([stl](QDialog& dialog) {
        if (auto* insert = dynamic_cast<CDlgInsertSolid*>(&dialog))
        {
            insert->_filePath = stl.string();
            insert->_solidName = "Wedge";
            insert->_referential = 1;
        }
        return static_cast<int>(QDialog::Accepted);
    });
    return stl;
}
