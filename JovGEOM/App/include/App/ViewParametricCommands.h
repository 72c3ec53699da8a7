#pragma once

#include <App/ViewCommands.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The view's parametric design commands: formulas (33468), parameter values (33469), parameter
// definitions (33511), removal of the parametric definition (33492), component generation
// (33619) and the component editor (33626).
void AddParametricViewCommands(ViewCommandTable& table);

// The program that turns a generated component source into a component, under the install root.
std::string ComponentGeneratorClient();
// The client's arguments for a source file and a drawing path: the source, then the drawing's
// path without its file name's extension as the component's name and folder.
std::vector<std::string> ComponentGeneratorArguments(const std::string& source, const std::string& drawingPath);
// path without the extension of its file name: only a dot inside the file name, not its first
// character, begins one.
std::string PathWithoutExtension(std::string_view path);
