#pragma once

// The ImageMagick peer of the imaging tests: fixtures made at test time and pixel probes of the
// files our code wrote. Programs run with an argument list, never through a shell.

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ImageMagick
{
inline std::string Program(const std::string& name) { return "/usr/bin/" + name; }

// The standard output of the program (stderr too when mergeErrors), or "" after a failure.
inline std::string Run(const std::string& name, const std::vector<std::string>& arguments, bool mergeErrors = false,
                       int* exitCode = nullptr)
{
    QStringList list;
    for (const std::string& a : arguments)
        list << QString::fromStdString(a);
    QProcess process;
    if (mergeErrors)
        process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(Program(name)), list);
    if (!process.waitForFinished(60000))
        return std::string();
    if (exitCode != nullptr)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput().toStdString();
}

// Makes a file with convert; true when it exists afterwards.
inline bool Convert(const std::vector<std::string>& arguments)
{
    Run("convert", arguments);
    return std::filesystem::exists(arguments.back());
}

// identify's format text, for example "%m %w %h".
inline std::string Identify(const std::string& path, const std::string& format)
{
    return Run("identify", {"-format", format, path});
}

// "r,g,b" of one pixel, 8 bits per channel.
inline std::string Pixel(const std::string& path, int x, int y)
{
    const std::string p = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
    return Run("convert",
               {path, "-alpha", "off", "-depth", "8", "-format",
                "%[fx:int(255*" + p + ".r+0.5)],%[fx:int(255*" + p + ".g+0.5)],%[fx:int(255*" + p + ".b+0.5)]",
                "info:"});
}

// The number of pixels that differ by more than fuzz between two pictures; -1 when compare fails.
inline long DifferentPixels(const std::string& a, const std::string& b, const std::string& fuzz)
{
    const std::string out = Run("compare", {"-metric", "AE", "-fuzz", fuzz, a, b, "null:"}, true);
    try
    {
        return out.empty() ? -1 : static_cast<long>(std::stod(out));
    }
    catch (...)
    {
        return -1;
    }
}
} // namespace ImageMagick
