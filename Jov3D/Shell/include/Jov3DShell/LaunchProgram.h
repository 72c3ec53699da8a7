#pragma once

#include <string>

// Starts program without waiting, at idle priority, with argument as its one argument (none
// when it is empty); no shell is involved, so blanks, quotes and "$" reach it unchanged. A
// program file that does not exist is named to the user with string 162 and gives false, as
// does a program that could not be started.
bool LaunchProgram(const std::string& program, const std::string& argument);
